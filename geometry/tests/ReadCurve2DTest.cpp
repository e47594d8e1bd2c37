/*
 * Feeds curve text to readCurve2D and checks the concrete class, the geometry and the stream
 * position that result. The leading word selects the class, and the caller owns the returned
 * object, so each successful result goes straight into a unique_ptr. The last test closes the
 * loop: curves are written one after another with an interval behind each and read back from the
 * same stream, so every read has to stop exactly where the next item starts.
 */
#include "geometry/curves/ReadCurve2D.h"
#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"
#include "geometry/curves/BSplineCurve2D.h"
#include "geometry/curves/Circle2D.h"
#include "geometry/curves/Domain1D.h"
#include "geometry/curves/Knots1D.h"
#include "geometry/curves/ParamLine2D.h"
#include "geometry/curves/PolygonalLine2D.h"
#include "geometry/meshes/Polygon2D.h"
#include "geometry/meshes/Polygon3D.h"

#include "CurveTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace read_curve2_d_test {

using curve_test::captureReports;
using curve_test::errorReport;

TEST(ReadCurve2DTest, ReadsTheClassTheTextHolds)
{
    {
        std::istringstream in("ParamLine2D\n(0,0) (1,2)");
        std::unique_ptr<ParamCurve2D> curve(readCurve2D(in));
        ASSERT_TRUE(curve);
        ASSERT_TRUE(dynamic_cast<ParamLine2D*>(curve.get()));
        EXPECT_EQ(curve->getStartPoint(), P2D(0, 0));
        EXPECT_EQ(curve->getEndPoint(), P2D(1, 2));
        // Without an interval until the caller gives it one.
        EXPECT_EQ(captureReports([&] { EXPECT_EQ(curve->getPoly(3), nullptr); }),
            errorReport("ParamCurve2D::getPoly", "Parameters not set"));
    }
    {
        std::istringstream in("Circle2D\n(1,1) 2");
        std::unique_ptr<ParamCurve2D> curve(readCurve2D(in));
        ASSERT_TRUE(curve);
        Circle2D* circle = dynamic_cast<Circle2D*>(curve.get());
        ASSERT_TRUE(circle);
        EXPECT_EQ(circle->getCenter(), P2D(1, 1));
        EXPECT_EQ(circle->getRadius(), 2.0);
        double start = -1, end = -1;
        circle->getDomain(start, end);
        EXPECT_EQ(start, 0.0);
        // Compared exactly with a twelve-digit literal. A domain computed from a full-precision pi
        // would end about 4e-13 lower and fail here.
        EXPECT_EQ(end, 6.28318530718);
    }
    {
        std::istringstream in("PolygonalLine2D\nPolygon2D\n3\n0  (0,0)\n1  (1,0)\n2  (1,1)\n");
        std::unique_ptr<ParamCurve2D> curve(readCurve2D(in));
        ASSERT_TRUE(curve);
        PolygonalLine2D* line = dynamic_cast<PolygonalLine2D*>(curve.get());
        ASSERT_TRUE(line);
        // Two unit steps, (0,0) to (1,0) to (1,1). The line stays open: an edge back to the start
        // would add the square root of 2.
        EXPECT_EQ(line->getLength(), 2.0);
        EXPECT_EQ(line->getEndPoint(), P2D(1, 1));
    }
    {
        std::istringstream in("BSplineCurve2D\nDegree 2\nRational 0\nknots-size-values 6\n  0 0 0 2 2 2\n"
                              "Polygon3D\n3\n0  (1,0,1)\n1  (1,1,1)\n2  (0,1,1)\n");
        std::unique_ptr<ParamCurve2D> curve(readCurve2D(in));
        ASSERT_TRUE(curve);
        ASSERT_TRUE(dynamic_cast<BSplineCurve2D*>(curve.get()));
        // The interval runs from the first knot to the last.
        EXPECT_EQ(curve->getEndPoint(), P2D(0, 1));
        // Halfway through the interval 0 to 2 the quadratic weights are 1/4, 1/2, 1/4, so x = 0.25
        // + 0.5 + 0 and y = 0 + 0.5 + 0.25.
        EXPECT_EQ(curve->getPoint(1.0), P2D(0.75, 0.75));
    }
}

TEST(ReadCurve2DTest, AnotherWordLeavesTheStreamAtIt)
{
    for (const char* text : { "Spiral2D\n(0,0) 1", "  Polygon2D\n2\n0  (0,0)\n1  (1,1)\n", "" }) {
        std::istringstream in(text);
        ParamCurve2D* curve = nullptr;
        captureReports([&] { curve = readCurve2D(in); });
        EXPECT_EQ(curve, nullptr) << text;
        // The next word is compared with the first word of a fresh stream. This also fails if the
        // reader leaves an error state behind, because the extraction would then yield nothing.
        // For the empty text both words stay empty.
        std::string word;
        in >> word;
        std::istringstream original(text);
        std::string expected;
        original >> expected;
        EXPECT_EQ(word, expected);
    }
}

TEST(ReadCurve2DTest, ReadsABorderListOfCurvesAndIntervalsInTurn)
{
    // Curves as the domain geometry block holds them: each followed by its interval.
    Polygon2D polygon;
    polygon.addPoint(P2D(0, 0));
    polygon.addPoint(P2D(4, 0));
    polygon.addPoint(P2D(4, 3));
    PolygonalLine2D polygonal(polygon);
    ParamLine2D segment(P2D(4, 3), P2D(0, 3));
    Circle2D circle;
    std::istringstream circleText("Circle2D (2,1.5) 0.5");
    ASSERT_EQ(circle.read(circleText), 1);
    Domain1D* knotsDomain = new Domain1D(0.0, 1.0);
    Knots1D* knots = new Knots1D(6);
    for (int i = 3; i < 6; ++i)
        knots->setKnot(i, 1.0);
    Polygon3D* controls = new Polygon3D(3, 1);
    controls->setPoint(0, P3D(0, 3, 1));
    controls->setPoint(1, P3D(-1, 1.5, 1));
    controls->setPoint(2, P3D(0, 0, 1));
    BSplineCurve2D spline(knotsDomain, knots, controls, 0);
    // The locals give up their references here although the spline is still written and measured
    // below, so it has to hold its own.
    knotsDomain->unref();
    knots->unref();
    controls->unref();

    std::stringstream text;
    text.imbue(curve_test::decimalCommaLocale());
    const ParamCurve2D* written[] = { &polygonal, &segment, &spline, &circle };
    for (const ParamCurve2D* curve : written) {
        curve->write(text);
        // Inserted as text, so the decimal points stay whatever the stream's locale says; the
        // interval's read has to accept them.
        text << "Domain1D 0.0 1.5\n";
    }
    for (const ParamCurve2D* curve : written) {
        std::unique_ptr<ParamCurve2D> read(readCurve2D(text));
        ASSERT_TRUE(read) << text.str();
        EXPECT_EQ(read->getTypeId(), curve->getTypeId());
        Domain1D* interval = new Domain1D();
        ASSERT_EQ(interval->read(text), &text);
        read->setDomain(interval);
        interval->unref();
        // Read after the local reference is gone, which relies on the curve holding the interval
        // since setDomain.
        EXPECT_EQ(interval->end, 1.5);
        const BBox2D a = read->getBoundingBox2D();
        const BBox2D b = curve->getBoundingBox2D();
        // The curves in the list never received the 1.5 interval, yet the boxes must match
        // exactly, so a box may not depend on the interval.
        EXPECT_EQ(a.min, b.min);
        EXPECT_EQ(a.max, b.max);
    }
    std::string rest;
    EXPECT_FALSE(text >> rest);
}

} // namespace read_curve2_d_test
