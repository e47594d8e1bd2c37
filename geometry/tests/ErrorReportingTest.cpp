/*
 * Pins down the text, the threshold and the destination of error reports, and the exception that
 * writes its message when it is made. The reporter takes ERRORLEVEL and ERROUT from the
 * environment when initErrorReporting() runs, so a case has to set the variables first and run the
 * set-up afterwards. Captured output is compared as a whole, so the empty line before a heading
 * and the line end after the message are part of what is fixed here.
 */
#include "geometry/base/ErrorReporting.h"
#include "geometry/base/SharedException.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace error_reporting_test {

namespace {

// Binary mode keeps the line ends as they are on disk. A file that can't be opened also gives an
// empty string, so emptiness alone doesn't prove that the file exists.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool fileExists(const std::string& path)
{
    return ::access(path.c_str(), F_OK) == 0;
}

// Each case sets the environment and runs the reporter's set-up again, so cases do not depend on
// the order in which they run; the reporter is put back to its defaults afterwards.
class ErrorReportingTest : public ::testing::Test {
protected:
    // The variables go first because the set-up reads them. Running it again takes the reporter
    // off the test's file before that file is removed.
    void TearDown() override
    {
        unsetenv("ERRORLEVEL");
        unsetenv("ERROUT");
        initErrorReporting();
        if (!errFile.empty())
            std::remove(errFile.c_str());
    }

    // A null argument unsets the variable, which is different from setting it to an empty string.
    void setUpReporter(const char* errorLevel, const char* errOut)
    {
        if (errorLevel)
            setenv("ERRORLEVEL", errorLevel, 1);
        else
            unsetenv("ERRORLEVEL");
        if (errOut)
            setenv("ERROUT", errOut, 1);
        else
            unsetenv("ERROUT");
        initErrorReporting();
    }

    // The process number keeps test programs running side by side apart. The name is kept for
    // TearDown, which removes only the latest one, so a test should ask for a single name.
    std::string tempName(const char* stem)
    {
        const char* dir = std::getenv("TMPDIR");
        errFile = std::string(dir ? dir : "/tmp") + "/" + stem + "-" + std::to_string(::getpid());
        std::remove(errFile.c_str());
        return errFile;
    }

    static std::string reportToStderr(int level, const char* where, const char* message)
    {
        testing::internal::CaptureStderr();
        // The message goes through "%s", so a percent sign in it would be printed and not taken as
        // a format.
        reportError(level, where, "%s", message);
        return testing::internal::GetCapturedStderr();
    }

    std::string errFile;
};

TEST_F(ErrorReportingTest, DefaultThresholdDropsLevelsBelowTwoAndWritesHeadingsByClass)
{
    setUpReporter(nullptr, nullptr);
    struct Case {
        int level;
        // Levels 0 and 1 are dropped, 2 is a warning, 3 to 5 are errors and 6 to 8 fatal errors.
        // The table stops at 8 because level 9 would end the test program.
        const char* expected;
    } cases[] = {
        { 0, "" },
        { 1, "" },
        { 2, "\nWarning in V2D::getNormalized(): Can't normalize a null-vector\n" },
        { 3, "\nError in V2D::getNormalized(): Can't normalize a null-vector\n" },
        { 4, "\nError in V2D::getNormalized(): Can't normalize a null-vector\n" },
        { 5, "\nError in V2D::getNormalized(): Can't normalize a null-vector\n" },
        { 6, "\nFatal Error in V2D::getNormalized(): Can't normalize a null-vector\n" },
        { 8, "\nFatal Error in V2D::getNormalized(): Can't normalize a null-vector\n" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reportToStderr(c.level, "V2D::getNormalized()", "Can't normalize a null-vector"), c.expected)
            << "level " << c.level;
    }
}

TEST_F(ErrorReportingTest, ErrorLevelVariableSetsTheThreshold)
{
    setUpReporter("5", nullptr);
    for (int level = 0; level <= 4; ++level)
        EXPECT_EQ(reportToStderr(level, "X::f()", "m"), "") << "level " << level;
    EXPECT_EQ(reportToStderr(5, "X::f()", "m"), "\nError in X::f(): m\n");
    for (int level = 6; level <= 8; ++level)
        EXPECT_EQ(reportToStderr(level, "X::f()", "m"), "\nFatal Error in X::f(): m\n");
}

TEST_F(ErrorReportingTest, NonNumericErrorLevelWritesEveryLevelFromZero)
{
    // A word without a number counts as threshold 0: level 0 now appears, under the warning
    // heading, while -1 is still dropped.
    setUpReporter("verbose", nullptr);
    EXPECT_EQ(reportToStderr(0, "Mesh::normals()", "not a polygon"), "\nWarning in Mesh::normals(): not a polygon\n");
    EXPECT_EQ(reportToStderr(-1, "Mesh::normals()", "hidden"), "");
}

TEST_F(ErrorReportingTest, NegativeLevelWritesTheMessageAlone)
{
    // The threshold has to be below zero for a negative level to get through at all. Such a report
    // has neither heading nor place, and no empty line in front.
    setUpReporter("-3", nullptr);
    EXPECT_EQ(reportToStderr(-2, "Mesh::read()", "plain text"), "plain text\n");
}

TEST_F(ErrorReportingTest, MessageWithItsOwnLineEndIsFollowedByAnEmptyLine)
{
    // The reporter adds its own line end without looking at the message, so one that brings its
    // own gets two.
    setUpReporter(nullptr, nullptr);
    EXPECT_EQ(reportToStderr(4, "Tr2D::Tr2D()", "Triangle degenerated\n"),
        "\nError in Tr2D::Tr2D(): Triangle degenerated\n\n");
}

TEST_F(ErrorReportingTest, FormatArgumentsAreFilledIn)
{
    setUpReporter(nullptr, nullptr);
    testing::internal::CaptureStderr();
    reportError(4, "MeshElN::MeshElN()", "More than %d vertices in mesh element", 64);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "\nError in MeshElN::MeshElN(): More than 64 vertices in mesh element\n");
}

TEST_F(ErrorReportingTest, ErrOutFileIsCreatedAtSetUpEvenBeforeAnythingIsWritten)
{
    const std::string path = tempName("errout-created");
    {
        // The old text shows that the set-up empties the file and doesn't merely create it. The
        // inner block closes the stream, so the text is on disk before the reporter opens the
        // file.
        std::ofstream old(path);
        old << "left over from an earlier run";
    }
    setenv("ERROUT", path.c_str(), 1);
    unsetenv("ERRORLEVEL");
    // The first report runs the set-up; it is below the threshold, but the file is emptied anyway.
    initErrorReporting();
    testing::internal::CaptureStderr();
    reportError(1, "X::f()", "below threshold");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Has to come before the comparison, because readFile gives "" for a missing file too.
    ASSERT_TRUE(fileExists(path));
    EXPECT_EQ(readFile(path), "");
}

TEST_F(ErrorReportingTest, ErrOutFileReceivesEachReportCompleteAndNothingGoesToStderr)
{
    const std::string path = tempName("errout-append");
    setUpReporter(nullptr, path.c_str());
    testing::internal::CaptureStderr();
    reportError(4, "A::a()", "first %d", 1);
    // Complete on disk as soon as reportError returns.
    EXPECT_EQ(readFile(path), "\nError in A::a(): first 1\n");
    reportError(7, "B::b()", "second");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The second report is added after the first: the file is emptied at set-up, not for each
    // report.
    EXPECT_EQ(readFile(path), "\nError in A::a(): first 1\n\nFatal Error in B::b(): second\n");
}

TEST_F(ErrorReportingTest, UnwritableErrOutFallsBackToStderr)
{
    // The folder doesn't exist, so the file can't be created; the report must still come out, in
    // its usual form.
    setUpReporter(nullptr, "/nonexistent-folder/errors.txt");
    EXPECT_EQ(reportToStderr(4, "A::a()", "m"), "\nError in A::a(): m\n");
}

TEST_F(ErrorReportingTest, EnvironmentIsReadOnlyOnce)
{
    setUpReporter("5", nullptr);
    EXPECT_EQ(reportToStderr(4, "A::a()", "dropped"), "");
    // Changes the environment without running the set-up again, so the threshold of 5 stays in
    // force and level 4 is still dropped.
    setenv("ERRORLEVEL", "0", 1);
    EXPECT_EQ(reportToStderr(4, "A::a()", "still dropped"), "");
}

TEST(ErrorReportingDeathTest, LevelNineWritesWithoutHeadingAndEndsTheProcess)
{
    // In this style the test program is started afresh for the child process. The statement sets
    // up the reporter itself, and what it changes ends with the child, so no fixture is needed.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            unsetenv("ERRORLEVEL");
            unsetenv("ERROUT");
            initErrorReporting();
            reportError(9, "Numerics::solve()", "gave up");
        },
        testing::ExitedWithCode(1), "^ in Numerics::solve\\(\\): gave up\n$");
}

TEST(SharedExceptionTest, MessageIsWrittenToStderrWhenMadeAndKeptForWhat)
{
    testing::internal::CaptureStderr();
    // The text gets its "Exception: " prefix on construction, both on stderr and in what(), and
    // the code is kept where the static lastCode() finds it.
    SharedException e("Out of memory", -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Exception: Out of memory\n");
    EXPECT_STREQ(e.what(), "Exception: Out of memory");
    EXPECT_EQ(SharedException::lastCode(), -1);

    // Only one capture can run at a time; the one above ended when its text was fetched.
    testing::internal::CaptureStderr();
    try {
        // Two nested blocks are needed because an exception thrown from a handler isn't caught by
        // the same try, only by an enclosing one.
        try {
            throw SharedException("Error opening TrueType font /x.ttf", -1);
        } catch (const SharedException& inner) {
            throw SharedException(inner); // rethrown as a copy, as the annotation drawable does
        }
    } catch (const std::exception& outer) {
        EXPECT_STREQ(outer.what(), "Exception: Error opening TrueType font /x.ttf");
    }
    // Only the construction writes; the copy does not write again.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Exception: Error opening TrueType font /x.ttf\n");
}

} // namespace

} // namespace error_reporting_test
