/*
 * Checks how a parameter interval is built, tested for membership and read from text. The
 * constructor and read() report trouble as text, so the cases run them inside captureReports and,
 * where the wording matters, compare the result with errorReport. Table rows sit close to either
 * side of the 1e-6 tolerance, so a changed limit shows up as a failing row.
 */
#include "geometry/curves/Domain1D.h"

#include "CurveTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace domain1_d_test {

using curve_test::captureReports;
using curve_test::errorReport;

TEST(Domain1DTest, EndsCloserThanTheToleranceGiveTheUnitInterval)
{
    const std::string identical = errorReport("Domain1D::Domain1D()", "Start and end point are identical");
    struct Case {
        double start, end;
        double expectedStart, expectedEnd;
        bool reported;
    } cases[] = {
        { 2.0, 2.0, 0.0, 1.0, true },
        { 0.0, 0.0000005, 0.0, 1.0, true },
        { 3.0, 3.0 - 0.9e-6, 0.0, 1.0, true },
        { 0.0, 0.0000011, 0.0, 0.0000011, false },
        { 1.0, 0.0, 1.0, 0.0, false },
        { -2.5, 7.0, -2.5, 7.0, false },
    };
    for (const Case& c : cases) {
        // Made on the heap because the object has to outlive the lambda that captures its reports.
        // Its reference count stays at 0, so the test deletes it itself.
        Domain1D* d = nullptr;
        const std::string reports = captureReports([&] { d = new Domain1D(c.start, c.end); });
        EXPECT_EQ(reports, c.reported ? identical : "") << c.start << " " << c.end;
        EXPECT_EQ(d->start, c.expectedStart);
        EXPECT_EQ(d->end, c.expectedEnd);
        EXPECT_EQ(d->getRefCount(), 0);
        delete d;
    }
    const Domain1D unit;
    EXPECT_EQ(unit.start, 0.0);
    EXPECT_EQ(unit.end, 1.0);
}

TEST(Domain1DTest, InsideTestTakesTheSmallerEndAsLowerBoundWithAStrictBand)
{
    // Both directions must give the same answers, since 0 is the smaller end of each. At that end
    // -0.9e-6 still counts as inside, while -1e-6 is already outside.
    const Domain1D forward(0.0, 1.0);
    const Domain1D backward(1.0, 0.0);
    struct Case {
        double t;
        int inside;
    } cases[] = {
        { 0.5, 1 },
        { 0.0, 1 },
        { 1.0, 1 },
        { -0.9e-6, 1 },
        { 1.0 + 0.9e-6, 1 },
        { -1e-6, 0 },
        { 1.0 + 1.1e-6, 0 },
        { -0.5, 0 },
        { 2.0, 0 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(forward.isInside(c.t), c.inside) << c.t;
        EXPECT_EQ(backward.isInside(c.t), c.inside) << c.t;
    }
}

TEST(Domain1DTest, FullCircleIntervalIsTheStoredLiteral)
{
    EXPECT_EQ(fullCircleDomain.start, 0.0);
    EXPECT_EQ(fullCircleDomain.end, 6.28318530718);
}

TEST(Domain1DTest, ReadsItsTextFormAndRefusesAnotherWord)
{
    {
        // Leading blanks, a line break between the ends and an exponent are all accepted, and
        // reading stops right after the second number.
        std::istringstream in("  Domain1D 0.25\n-3.5e2 rest");
        Domain1D d;
        EXPECT_EQ(d.read(in), &in);
        EXPECT_EQ(d.start, 0.25);
        EXPECT_EQ(d.end, -350.0);
        std::string next;
        in >> next;
        EXPECT_EQ(next, "rest");
    }
    {
        std::istringstream in("Domain2D 0 1");
        Domain1D d(2.0, 3.0);
        // Starts out non-null, so the null checked below can only have come from read().
        std::istream* result = &in;
        EXPECT_EQ(captureReports([&] { result = d.read(in); }),
            errorReport("Domain1D::read", "no Domain1D-Info found in file"));
        EXPECT_EQ(result, nullptr);
        // A wrong word sets both ends to 0, unlike unreadable numbers, which keep the old ends.
        EXPECT_EQ(d.start, 0.0);
        EXPECT_EQ(d.end, 0.0);
    }
    {
        // The word must be exactly the class name.
        std::istringstream in("Domain1Dx 0 1");
        Domain1D d;
        EXPECT_NE(captureReports([&] { EXPECT_EQ(d.read(in), nullptr); }), "");
    }
    {
        std::istringstream in("");
        Domain1D d;
        EXPECT_NE(captureReports([&] { EXPECT_EQ(d.read(in), nullptr); }), "");
    }
    {
        // Ends that are not numbers leave the interval as it was and the stream failed.
        std::istringstream in("Domain1D 0.5 abc");
        Domain1D d(2.0, 3.0);
        EXPECT_EQ(d.read(in), &in);
        EXPECT_TRUE(in.fail());
        EXPECT_EQ(d.start, 2.0);
        EXPECT_EQ(d.end, 3.0);
    }
}

TEST(Domain1DTest, ReadsDecimalPointsWhateverTheStreamLocale)
{
    std::istringstream in("Domain1D 1.5 2.75");
    const std::locale german = curve_test::decimalCommaLocale();
    in.imbue(german);
    Domain1D d;
    EXPECT_EQ(d.read(in), &in);
    EXPECT_EQ(d.start, 1.5);
    EXPECT_EQ(d.end, 2.75);
    // read() has to leave the stream with the locale it came with, whatever it uses while parsing.
    EXPECT_EQ(in.getloc(), german);
}

} // namespace domain1_d_test
