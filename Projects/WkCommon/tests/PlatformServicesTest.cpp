/*
 * Checks small helpers against fixed values and against what the operating system reports. The
 * clock, the tick count and the status reporter can each be replaced for the whole process, so
 * their tests install a substitute, look at its effect and then pass nullptr to bring the default
 * back. A test that left its substitute in place would change what later tests in the same process
 * see.
 */
#include "Projects/WkCommon/UtilProcs/PlatformServices.h"
#include "Projects/WkCommon/UtilProcs/CompareNoCaseLatin1.h"
#include "Projects/WkCommon/UtilProcs/DateTime.h"
#include "Projects/WkCommon/UtilProcs/StatusReporter.h"
#include "Projects/WkCommon/UtilProcs/Stopwatch.h"
#include "Projects/WkCommon/UtilProcs/TickCount.h"
#include "Projects/WkCommon/UtilProcs/WkIntTriple.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <unistd.h>

namespace platform_services_test {

namespace {

uint32_t g_fakeTicks = 0;
uint32_t FakeTicks()
{
    return g_fakeTicks;
}

// Does no range checks, so that impossible dates such as month 13 or hour 24 reach ToUnixTime as
// they are. The day of the week is not set.
DateTime MakeDate(int year, int month, int day, int hour, int minute, int second)
{
    DateTime date;
    date.m_year = year;
    date.m_month = static_cast<int16_t>(month);
    date.m_day = static_cast<int16_t>(day);
    date.m_hour = static_cast<int16_t>(hour);
    date.m_minute = static_cast<int16_t>(minute);
    date.m_second = static_cast<int16_t>(second);
    return date;
}

} // namespace

TEST(CompareNoCaseLatin1, FoldsLatin1CapitalsAndGivesThePositionOfTheDifference)
{
    struct Case {
        const char16_t* a;
        const char16_t* b;
        int32_t expected;
    };
    // The size of a result is the position of the first difference counted from 1, and its sign
    // tells which side is lower: "ab" ends where "abc" has its third character, hence -3. Null
    // sorts before the empty string. U+00D7 and U+00F7 lie 0x20 apart just like a letter pair, so
    // folding the whole range blindly would make them equal.
    const Case cases[] = {
        { u"\u00C4pfel", u"\u00E4PFEL", 0 },
        { u"ab", u"abc", -3 },
        { u"b", u"a", 1 },
        { u"\u00D7", u"\u00F7", -1 }, // the multiplication sign is not a capital
        { u"\u00DE", u"\u00FE", 0 },
        { u"\u0100", u"\u0101", -1 }, // beyond Latin-1 nothing folds
        { nullptr, nullptr, 0 },
        { nullptr, u"", -1 },
        { u"", nullptr, 1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareNoCaseLatin1(c.a, c.b), c.expected);
}

TEST(DateTime, UnixTimeOfTheStoredFields)
{
    EXPECT_EQ(DateTime().ToUnixTime(), 0) << "unset";
    struct Case {
        DateTime date;
        int64_t expected;
    };
    // -1 marks an invalid date but would also be the last second of 1969, so the case before the
    // epoch uses 23:59:58, which gives -2. The 2038 case is 2^31 and needs the 64-bit result.
    const Case cases[] = {
        { MakeDate(1970, 1, 1, 0, 0, 1), 1 },
        { MakeDate(2000, 2, 29, 12, 30, 15), 951827415 },
        { MakeDate(2038, 1, 19, 3, 14, 8), 2147483648LL },
        { MakeDate(1969, 12, 31, 23, 59, 58), -2 },
        { MakeDate(2001, 2, 29, 0, 0, 0), -1 },
        { MakeDate(2020, 13, 1, 0, 0, 0), -1 },
        { MakeDate(2020, 1, 1, 24, 0, 0), -1 },
        { MakeDate(1600, 1, 1, 0, 0, 0), -1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.date.ToUnixTime(), c.expected) << c.date.m_year << "-" << c.date.m_month << "-" << c.date.m_day;
}

TEST(DateTime, NowIsTheLocalTime)
{
    DateTime now;
    now.SetToNow();
    time_t seconds = time(nullptr);
    struct tm local;
    localtime_r(&seconds, &local);
    // ToUnixTime applies no time zone to its fields. Reading the local fields as UTC here shifts
    // both sides equally, and the tolerance covers a second passing between the two clock
    // readings.
    time_t asIfUtc = timegm(&local);
    EXPECT_NEAR(static_cast<double>(now.ToUnixTime()), static_cast<double>(asIfUtc), 2.0);
    EXPECT_GE(now.m_dayOfWeek, 0);
    EXPECT_LE(now.m_dayOfWeek, 6);

    // An installed source replaces the clock until it is removed again.
    SetDateTimeSource([](DateTime& fixed) { fixed = MakeDate(2000, 1, 1, 0, 0, 7); });
    DateTime replaced;
    replaced.SetToNow();
    EXPECT_EQ(replaced.m_year, 2000);
    EXPECT_EQ(replaced.m_second, 7);
    SetDateTimeSource(nullptr);
    replaced.SetToNow();
    EXPECT_NEAR(static_cast<double>(replaced.ToUnixTime()), static_cast<double>(asIfUtc), 2.0);
}

TEST(Stopwatch, ElapsedIsAnUnsignedDifferenceOfTicks)
{
    // The source must be in place before the watch is built, since construction already takes the
    // starting tick. The counter then goes from 0xFFFFFF00 to 0x200, and the unsigned difference
    // is still 0x300.
    g_fakeTicks = 0xFFFFFF00u;
    SetTickCountSource(&FakeTicks);
    Stopwatch watch;
    g_fakeTicks += 0x300; // wraps past 2^32
    EXPECT_EQ(watch.GetElapsed(), 0x300u);
    EXPECT_EQ(watch.Start(), g_fakeTicks);
    EXPECT_EQ(watch.GetElapsed(), 0u);
    // Without this the next watch would read the frozen fake counter and pass whatever the real
    // clock did.
    SetTickCountSource(nullptr);

    Stopwatch real;
    EXPECT_LT(real.GetElapsed(), 1000u);
}

TEST(WkIntTriple, EqualWhenAllThreeAreEqual)
{
    EXPECT_EQ(WkIntTriple(1, 2, 3), WkIntTriple(1, 2, 3));
    EXPECT_NE(WkIntTriple(1, 2, 3), WkIntTriple(1, 2, 4));
    EXPECT_EQ(WkIntTriple(), WkIntTriple(0, 0, 0));
}

TEST(PlatformServices, NamesAndProgramFolderComeFromTheSystem)
{
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    EXPECT_TRUE(GetComputerName() == ZtString::FromUtf8(host));
    EXPECT_FALSE(GetUserName().IsEmpty());

    char exe[4096] = {};
    // readlink writes no terminator, so the string is built from the returned length.
    ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(length, 0);
    std::string path(exe, static_cast<size_t>(length));
    // The slash is kept: the program folder is expected to end with one.
    std::string folder = path.substr(0, path.rfind('/') + 1);
    ZtByteArray got = GetProgramFolder().ToUtf8();
    EXPECT_EQ(std::string(got.GetConstData(), static_cast<size_t>(got.GetSize())), folder);
}

TEST(StatusReporter, TheDefaultDiscardsAndAnInstalledOneReceives)
{
    struct Recording : StatusReporter {
        void Report(const char* source, ZtString text, int32_t level, bool) override
        {
            last = std::string(source) + ":" + std::to_string(level);
            lastText = text;
        }
        std::string last;
        ZtString lastText;
    };
    StatusReporter* defaultReporter = GetStatusReporter();
    defaultReporter->Report("x", ZtString("ignored"), 1, false);
    Recording recording;
    // Installing returns the previous reporter. The recording is a local object, so it has to be
    // uninstalled before the test ends.
    EXPECT_EQ(SetStatusReporter(&recording), defaultReporter);
    GetStatusReporter()->Report("stage", ZtString("text"), 3, true);
    EXPECT_EQ(recording.last, "stage:3");
    EXPECT_TRUE(recording.lastText == "text");
    SetStatusReporter(nullptr);
    EXPECT_EQ(GetStatusReporter(), defaultReporter);
}

} // namespace platform_services_test
