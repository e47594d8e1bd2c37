// Stage timers and progress lines.
#include "TestSupport.h"

#include "Projects/QVXCreator/Timing/ProgressXlog.h"
#include "Projects/QVXCreator/Timing/TimeKeeper.h"
#include "Projects/WkCommon/UtilProcs/TickCount.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace timing_test {

namespace {

uint32_t g_ticks = 0;
uint32_t FakeTicks()
{
    return g_ticks;
}

// Moves the clock behind the tick count by hand.
struct FakeClock {
    FakeClock()
    {
        g_ticks = 5000;
        SetTickCountSource(&FakeTicks);
    }
    ~FakeClock() { SetTickCountSource(nullptr); }
};

class TimingTest : public ::testing::Test {
protected:
    void Advance(uint32_t milliseconds) { g_ticks += milliseconds; }

    FakeClock m_clock; // before the log, whose time prefix runs on it
    LogCapture m_log;
};

std::string Text(const ZtString& text)
{
    const ZtByteArray bytes = text.ToLatin1();
    return bytes.GetConstData();
}

} // namespace

TEST_F(TimingTest, DurationTexts)
{
    EXPECT_EQ(Text(TimeKeeper::FormatDuration(3723000)), " 0d  1h  2m  3s");
    EXPECT_EQ(Text(TimeKeeper::FormatDuration(2 * 86400000u + 999)), " 2d  0h  0m  0s");
    EXPECT_EQ(Text(ProgressXlog::FormatRemaining(65000)), " 1m  5s ");
    EXPECT_EQ(Text(ProgressXlog::FormatRemaining(999)), " 0s ");
    EXPECT_EQ(Text(ProgressXlog::FormatRemaining(86400000u + 3600000u)), " 1d  1h  0m  0s ");
}

TEST_F(TimingTest, NestedStagesLogTheirSharesWhenTheyStop)
{
    TimeKeeper keeper;
    keeper.Start(ZtString("Import"));
    keeper.Start(ZtString("POIs"));
    Advance(30000);
    keeper.Stop();
    keeper.Start(ZtString("Map"));
    Advance(90000);
    keeper.Stop();
    keeper.Stop();
    keeper.Stop(); // nothing runs: ignored
    EXPECT_EQ(keeper.GetDepth(), -1);
    const std::vector<std::string> expected = {
        "TimeKeeper starting ::Import",
        "TimeKeeper starting ::Import::POIs",
        "TimeKeeper stopping ::Import::POIs, took  0d  0h  0m 30s",
        "TimeKeeper starting ::Import::Map",
        "TimeKeeper stopping ::Import::Map, took  0d  0h  1m 30s",
        "TimeKeeper stopping ::Import, took  0d  0h  2m  0s",
        "TimeKeeper (25%:  0d  0h  0m 30s  POIs)",
        "TimeKeeper (75%:  0d  0h  1m 30s  Map)",
    };
    EXPECT_EQ(m_log.Lines(), expected);
}

TEST_F(TimingTest, StagesStillRunningStopWithTheirKeeper)
{
    {
        TimeKeeper keeper;
        keeper.Start(ZtString("Import"));
        keeper.Start(ZtString("Empty"));
    }
    EXPECT_TRUE(m_log.Has("TimeKeeper stopping ::Import::Empty, took  0d  0h  0m  0s"));
    EXPECT_TRUE(m_log.Has("TimeKeeper ( 0%:  0d  0h  0m  0s  Empty)")) << "a stage of 0 ms has shares of 0";
}

TEST_F(TimingTest, ProgressLinesAtEveryReportStep)
{
    ProgressXlog progress(0x10000004);
    progress.SetText(ZtString("POIs"));
    progress.Start(1000, 10, 0);
    for (int32_t i = 0; i < 1000; i++) {
        Advance(10);
        progress.Step(i, false);
    }
    ASSERT_EQ(m_log.Lines().size(), 10u) << "lines at 100, 200, ... 900 and the finish";
    EXPECT_EQ(m_log.Lines()[0], " POIs  10.1%, remaining  8s ");
    EXPECT_EQ(m_log.Lines()[8], " POIs  90.1%, remaining  0s ");
    EXPECT_EQ(m_log.Lines()[9], " POIs 100.0%, FINISHED");
    m_log.Clear();
    progress.Step(5, true);
    EXPECT_TRUE(m_log.Lines().empty()) << "a finished run prints nothing";
}

TEST_F(TimingTest, ReportStepsRoundAwayFromZeroAndFinishOnlyWhenDue)
{
    ProgressXlog progress(0x10000004);
    progress.Start(3, 50, 0);
    progress.Step(1, false);
    EXPECT_TRUE(m_log.Lines().empty());
    progress.Step(2, false);
    EXPECT_EQ(m_log.Lines(), (std::vector<std::string> { "  100.0%, FINISHED" }));

    m_log.Clear();
    progress.Start(10, 100, 0);
    progress.Step(9, false);
    EXPECT_TRUE(m_log.Lines().empty()) << "the next report step is 10";
    progress.Step(10, false);
    EXPECT_EQ(m_log.Lines(), (std::vector<std::string> { " OVERWOUND ProgressXlog (step 10/10)" }));
    progress.Step(9, true);
    EXPECT_EQ(m_log.Lines().back(), "  100.0%, FINISHED");

    m_log.Clear();
    progress.Start(10, 100, 2);
    Advance(2000);
    progress.Step(4, false);
    ASSERT_EQ(m_log.Lines().size(), 1u) << "the minimum interval has passed";
    EXPECT_EQ(m_log.Lines()[0], "   50.0%, remaining  2s ");

    m_log.Clear();
    progress.Start(0, 10, 0);
    EXPECT_EQ(
        m_log.Lines(), (std::vector<std::string> { "ProgressXlog::Start(0,10) ignored due to invalid parameters." }));
}

// A run whose report steps lie far apart (a line per percent of ten million steps, at least 15
// minutes apart) still writes a line once the process-wide longest interval has passed.
TEST_F(TimingTest, TheLongestIntervalBringsLinesBetweenFarReportSteps)
{
    struct Case {
        int32_t minimumSeconds;
        uint32_t longest;
        uint32_t elapsed;
        size_t lines;
    };
    const Case cases[] = {
        { 900, 0, 5000, 0 },
        { 900, 5000, 4999, 0 },
        { 900, 5000, 5000, 1 },
        { 0, 5000, 5000, 1 },
        { 2, 5000, 2000, 1 },
        { 0, 0, 60000, 0 },
    };
    for (const Case& c : cases) {
        m_log.Clear();
        ProgressXlog::SetMaximumInterval(c.longest);
        ProgressXlog progress(0x10000004);
        progress.SetText(ZtString("clusters"));
        progress.Start(10000000, 1, c.minimumSeconds);
        Advance(c.elapsed);
        progress.Step(10, false);
        EXPECT_EQ(m_log.Lines().size(), c.lines) << c.minimumSeconds << " " << c.longest << " " << c.elapsed;
    }
    ProgressXlog::SetMaximumInterval(0);
    EXPECT_EQ(ProgressXlog::GetMaximumInterval(), 0u);
}

// The remaining time goes by the rate of the whole run: a line that the longest interval brings
// while the count stands still (the work of one step is being done) does not take that one step for
// the rate of the rest, and before a percent of the steps is done there is no estimate.
TEST_F(TimingTest, EstimatesGoByTheRunsRateAndWaitForAPercent)
{
    ProgressXlog::SetMaximumInterval(5000);
    ProgressXlog progress(0x10000004);
    progress.SetText(ZtString("clusters"));
    progress.Start(1000, 10, 0);
    struct Case {
        uint32_t advance;
        int32_t step;
        const char* line; // nullptr: none
    };
    const Case cases[] = {
        { 5000, 0, " clusters   0.1%, remaining unknown" },
        { 5000, 9, " clusters   1.0%, remaining 16m 30s " },
        // The count stands still: the estimate keeps the run's rate.
        { 5000, 9, " clusters   1.0%, remaining 24m 45s " },
        // Lines of the longest interval move the next report step on (now 400).
        { 1000, 99, nullptr },
        { 4000, 99, " clusters  10.0%, remaining  3m  0s " },
        { 4999, 150, nullptr },
        { 1, 989, " clusters  99.0%, remaining  0s " },
    };
    for (const Case& c : cases) {
        m_log.Clear();
        Advance(c.advance);
        progress.Step(c.step, false);
        if (c.line == nullptr)
            EXPECT_TRUE(m_log.Lines().empty()) << c.step;
        else
            EXPECT_EQ(m_log.Lines(), std::vector<std::string> { c.line }) << c.step;
    }
    ProgressXlog::SetMaximumInterval(0);
}

} // namespace timing_test
