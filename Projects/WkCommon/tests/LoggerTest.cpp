/*
 * Drives Logger, the wide formatter, the line helpers and MessageSummary with a clock the test
 * moves by hand, so that whole output lines, time prefix included, can be compared. Output is
 * caught by a collector in place of the console, read back from the log file or captured from the
 * standard streams. Message codes and masks carry a channel in their top four bits and flags in
 * the other 28. The fake clock and the process logger are shared by the whole process, so their
 * helper objects take back what they installed when a test ends. The clock is created before the
 * logger that reads it.
 */
#include "testsupport/TempFolder.h"

#include "Projects/WkCommon/UtilProcs/LogFormat.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"
#include "Projects/WkCommon/UtilProcs/MessageSummary.h"
#include "Projects/WkCommon/UtilProcs/TickCount.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace logger_test {

namespace {

// In milliseconds. It is a global because the tick source is a plain function pointer, which
// cannot carry an object.
uint32_t g_ticks = 0;
uint32_t FakeTicks()
{
    return g_ticks;
}

// Lets the test move the clock of the loggers it opens.
class FakeClock {
public:
    FakeClock()
    {
        // The start is not 0, so a prefix that showed the raw tick count instead of the time since
        // the start would be a second off.
        g_ticks = 1000;
        SetTickCountSource(&FakeTicks);
    }
    // Takes FakeTicks out again, so that later tests do not read a clock that stands still.
    ~FakeClock() { SetTickCountSource(nullptr); }
    // The sum wraps at 32 bits, which lets a test also turn the clock back.
    void Advance(uint32_t milliseconds) { g_ticks += milliseconds; }
};

class LineCollector : public LogConsoleCallback {
public:
    // The text is copied, so the collected lines stay valid after the call. They hold the bare
    // line without a line ending.
    void WriteLine(const char16_t* line) override
    {
        lines.push_back(Utf16ToUtf8(line, std::char_traits<char16_t>::length(line)));
    }
    std::vector<std::string> lines;
};

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps the carriage returns and the byte order mark visible. A file that cannot
    // be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string FormatW(const char16_t* format, ...)
{
    // The compiler does not check these arguments against the format; each case has to pass the
    // type its conversion reads.
    va_list arguments;
    va_start(arguments, format);
    std::u16string text = FormatWide(format, arguments);
    va_end(arguments);
    return Utf16ToUtf8(text.data(), text.size());
}

// The process logger, opened on a collector with only the given masks.
struct ProcessLoggerOnCollector {
    ProcessLoggerOnCollector()
    {
        // A mask argument that holds a channel number and no flags clears that channel. After the
        // loop nothing passes on any of the 16 channels, whatever an earlier test left behind.
        for (uint32_t channel = 0; channel < 16; channel++)
            GetLogger()->SetMasks(channel << 28, channel << 28);
        // Opens channel 1 with all 28 flags for the collector and none for the file.
        GetLogger()->SetMasks(0x1FFFFFFF, 0x10000000);
        GetLogger()->Open(&collector, ZtString());
    }
    // This body runs before the member collector is destroyed, so the process logger does not keep
    // a pointer to a dead object. The masks stay as they were set.
    ~ProcessLoggerOnCollector() { GetLogger()->Open(nullptr, ZtString()); }
    LineCollector collector;
};

} // namespace

TEST(Logger, WritesOnlyWhatTheChannelMasksLetThrough)
{
    FakeClock clock;
    Logger logger;
    LineCollector console;
    logger.SetMasks(0x10001000, 0x10000000); // the entry point's masks
    logger.Print(0x10001000, "before open");
    logger.Open(&console, ZtString());
    clock.Advance(7000);

    struct Case {
        uint32_t code;
        bool shown;
    };
    // A code passes when its channel matches and at least one flag is shared: 0x10003000 has
    // 0x1000 in common with the mask, 0x10000001 has nothing. The last two rows carry the right
    // flag on channels 2 and 0, which let nothing through.
    const Case cases[] = { { 0x10001000, true }, { 0x10000001, false }, { 0x10003000, true }, { 0x20001000, false },
        { 0x00001000, false } };
    for (const Case& c : cases) {
        console.lines.clear();
        logger.Print(c.code, "message %d", 5);
        EXPECT_EQ(console.lines.size(), c.shown ? 1u : 0u) << std::hex << c.code;
        if (c.shown && !console.lines.empty()) {
            EXPECT_EQ(console.lines[0], "00:00:07 message 5");
        }
    }

    // Each argument names its own channel: the first sets the console mask of channel 2, the
    // second sets the file mask of channel 1 to nothing. The console mask of channel 1 is not
    // touched.
    logger.SetMasks(0x20000200, 0x10000000);
    EXPECT_EQ(logger.GetConsoleMask(2), 0x200u);
    EXPECT_EQ(logger.GetConsoleMask(1), 0x1000u) << "other channels keep their masks";
    EXPECT_EQ(logger.GetFileMask(1), 0u);
}

TEST(Logger, TimePrefixAndLongMessages)
{
    FakeClock clock;
    Logger logger;
    LineCollector console;
    logger.SetMasks(0x1FFFFFFF, 0x10000000);
    logger.Open(&console, ZtString());

    clock.Advance(3723000); // 1 h 2 min 3 s
    logger.Print(0x10000001, "x");
    // Brings the clock to exactly 100 hours after the opening. The prefix is nine characters wide
    // either way, "00:00:00 " or "100:00:00", so the third digit of the hours pushes out the
    // blank.
    clock.Advance(100u * 3600000u - 3723000u);
    logger.Print(0x10000001, "late");
    logger.Print(0x10000001, "%s", "");
    logger.PrintW(0x10000001, u"%s", u"wide");
    ASSERT_EQ(console.lines.size(), 4u);
    EXPECT_EQ(console.lines[0], "01:02:03 x");
    EXPECT_EQ(console.lines[1], "100:00:00late") << "from 100 hours on the message takes the blank's place";
    EXPECT_EQ(console.lines[2], "100:00:00");
    EXPECT_EQ(console.lines[3], "100:00:00wide");

    console.lines.clear();
    // Adding the negated value wraps around and puts the clock back to the time of opening, so the
    // prefix is 00:00:00 again.
    clock.Advance(0u - 100u * 3600000u);
    std::string longText(5000, 'm');
    std::u16string longWide(5000, u'w');
    logger.Print(0x10000001, "%s", longText.c_str());
    logger.PrintW(0x10000001, u"%s", longWide.c_str());
    ASSERT_EQ(console.lines.size(), 2u);
    // A line holds at most 4095 characters with its prefix: 9 for the prefix leave 4086 of the
    // 5000. Narrow and wide messages are cut at the same place.
    EXPECT_EQ(console.lines[0], "00:00:00 " + std::string(4086, 'm'));
    EXPECT_EQ(console.lines[1], "00:00:00 " + std::string(4086, 'w'));
}

TEST(Logger, LogFileIsUtf8WithByteOrderMarkAndCrLfLines)
{
    FakeClock clock;
    TempFolder folder;
    std::string path = folder.file("run.log");
    {
        // The block ends the life of the logger before the file is read for the last time.
        Logger logger;
        LineCollector console;
        // The console gets flag 0x1000 and the file flags 1 and 2, so in this part no message
        // reaches both.
        logger.SetMasks(0x10001000, 0x10000003);
        logger.Open(&console, ZtString(path.c_str()));
        EXPECT_TRUE(logger.HasLogFile());
        EXPECT_EQ(ReadFile(path), "\xEF\xBB\xBF");
        // The literal is split because a hex escape takes in all hex digits that follow: "\xDFe"
        // would be read as one character.
        logger.Print(0x10000001,
            "Stra\xDF"
            "e %u",
            7u); // Latin-1 text
        EXPECT_EQ(ReadFile(path),
            "\xEF\xBB\xBF"
            "00:00:00 Stra\xC3\x9F"
            "e 7\r\n")
            << "flushed at once";
        clock.Advance(61000);
        // The line break inside the message becomes CR LF too, and the text after it gets no time
        // prefix of its own.
        logger.PrintW(0x10000002, u"%s and %hs\nnext", u"\u20AC", "plain");
        logger.Print(0x10001000, "console only");
        EXPECT_EQ(console.lines, (std::vector<std::string> { "00:01:01 console only" }));
        // The same message now goes to both targets, and byte 0x80 is decoded in two ways: the
        // file gets the code point U+0080, the console the euro sign.
        logger.SetMasks(0x10000001, 0x10000001);
        logger.Print(0x10000001, "\x80 5");
        EXPECT_EQ(console.lines.back(), "00:01:01 \xE2\x82\xAC 5") << "the console decodes the local code page";
    }
    EXPECT_EQ(ReadFile(path),
        "\xEF\xBB\xBF"
        "00:00:00 Stra\xC3\x9F"
        "e 7\r\n"
        "00:01:01 \xE2\x82\xAC and plain\r\nnext\r\n"
        "00:01:01 \xC2\x80 5\r\n");

    Logger unwritable;
    unwritable.Open(nullptr, ZtString(folder.file("missing/dir/run.log").c_str()));
    EXPECT_FALSE(unwritable.HasLogFile());
}

// A log file name that is no regular file is refused at once and nothing is written into it: a FIFO
// that no one reads (the open waited for ever), one that someone reads (it received the log), a
// folder. The refusal says which file and why.
TEST(Logger, ALogFileThatIsNoRegularFileIsRefusedWithoutWaiting)
{
    TempFolder folder;
    const std::string fifo = folder.file("run.log");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    std::filesystem::create_directory(folder.file("folder.log"));

    // In a child of its own, which a blocked open cannot hold past its alarm.
    const pid_t child = fork();
    if (child == 0) {
        // If Open blocks, SIGALRM ends the child after ten seconds. It then did not exit normally,
        // and the parent sees that in the status instead of hanging.
        alarm(10);
        Logger logger;
        logger.Open(nullptr, ZtString(fifo.c_str()));
        // _exit runs neither destructors nor exit handlers, so the child leaves the temporary
        // folder and the buffered output of the parent alone. Code 2 means that the FIFO was taken
        // as a log file.
        _exit(logger.HasLogFile() ? 2 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the open of a FIFO without a reader waited";

    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        { fifo, "is not a regular file (a FIFO)" },
        { folder.file("folder.log"), "is a folder" },
    };
    for (const Case& c : cases) {
        // A reader of the FIFO: what the logger writes would reach it.
        const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        Logger logger;
        // The refusal is written during Open, so the capture has to start before it.
        testing::internal::CaptureStderr();
        logger.SetMasks(0x10001000, 0x10001000);
        logger.Open(nullptr, ZtString(c.path.c_str()));
        logger.Print(0x10001000, "a line");
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(logger.HasLogFile()) << c.path;
        EXPECT_EQ(said, "The log file " + c.path + " " + c.reason + "; no log file is written.\n");
        char bytes[16];
        // Read gives 0 when no writer has the FIFO open and -1 when one has it open but wrote
        // nothing. Both mean that no byte arrived.
        EXPECT_LE(read(reader, bytes, sizeof bytes), 0) << "written into the FIFO";
        close(reader);
    }
    // The refusal must not have replaced the FIFO by a file of its own.
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

TEST(Logger, StandardOutputWithoutCallback)
{
    FakeClock clock;
    Logger logger;
    logger.SetMasks(0x10001000, 0x10000000);
    logger.Open(nullptr, ZtString());
    testing::internal::CaptureStdout();
    logger.Print(0x10001000, "Usage: \xE9");
    logger.PrintW(0x10001000, u"%d files", 3);
    // Standard output gets UTF-8 as well, but a bare line feed where the log file has CR LF.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "00:00:00 Usage: \xC3\xA9\n00:00:00 3 files\n");
}

TEST(LogFormat, WideFormatsMapToTheCLibrary)
{
    struct Case {
        std::string got;
        std::string expected;
    };
    // %s and %ls take wide text, %hs and %S narrow text. %hd keeps the low 16 bits, so 70000 -
    // 65536 gives 4464, and the tie 2.25 rounds to the even digit, 2.2. An unknown conversion such
    // as %y and a lone % at the end are copied as they stand.
    const Case cases[] = {
        { FormatW(u"%s|%-6s|%6s|%.2s", u"ab", u"cd", u"ef", u"ghij"), "ab|cd    |    ef|gh" },
        { FormatW(u"%hs %S", "narrow", "too"), "narrow too" },
        { FormatW(u"%ls %ws", u"long", u"wide"), "long wide" },
        { FormatW(u"%d %5d %-3d| %+d %05i", -12, 34, 5, 6, 7), "-12    34 5  | +6 00007" },
        { FormatW(u"%u %x %X %o %#x", 4000000000u, 255u, 255u, 8u, 16u), "4000000000 ff FF 10 0x10" },
        { FormatW(u"%I64u %I64d %lld %I32d", 18446744073709551615ull, -5ll, 1ll << 40, 9),
            "18446744073709551615 -5 1099511627776 9" },
        { FormatW(u"%ld %zu %hd", -70000L, size_t(3), 70000), "-70000 3 4464" },
        { FormatW(u"%.3f %e %g %6.1f", 3.14159, 1500.0, 0.5, 2.25), "3.142 1.500000e+03 0.5    2.2" },
        { FormatW(u"%c%lc%C %%", u'\u00E4', u'\u20AC', 'z'),
            "\xC3\xA4\xE2\x82\xAC"
            "z %" },
        { FormatW(u"%*d|%-*d|%.*s", 4, 1, 3, 2, 2, u"xyz"), "   1|2  |xy" },
        { FormatW(u"%s %hs", static_cast<const char16_t*>(nullptr), static_cast<const char*>(nullptr)),
            "(null) (null)" },
        { FormatW(u"100%y and %"), "100%y and %" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(LogLines, SeparatorAndCentredLines)
{
    FakeClock clock;
    ProcessLoggerOnCollector log;
    LogIndentedLine(0x10000004, u'-', 0, 50);
    LogIndentedLine(0x10000004, u'=', 4, 10);
    LogIndentedLine(0x10000004, u'=', 10, 10);
    LogCenteredText(0x10000004, ZtString("abc"), u'*', 0, 50);
    LogCenteredText(0x10000004, ZtString("Import"), u'-', 2, 20);
    LogCenteredText(0x10000004, ZtString("a text longer than the line"), u'-', 0, 10);
    ASSERT_EQ(log.collector.lines.size(), 6u);
    // The width counts one more than is printed: 50 gives 49 characters. The indent is part of it,
    // so 4 and 10 give 4 blanks and 5 signs.
    EXPECT_EQ(log.collector.lines[0], "00:00:00 " + std::string(49, '-'));
    EXPECT_EQ(log.collector.lines[1], "00:00:00     =====");
    EXPECT_EQ(log.collector.lines[2], "00:00:00           ");
    EXPECT_EQ(log.collector.lines[3], "00:00:00 " + std::string(22, '*') + " abc " + std::string(22, '*'));
    // Of the 19 characters the indent takes 2 and the text with its blanks 8. The 9 left are split
    // into 4 before and 5 after, so the odd one goes to the right.
    EXPECT_EQ(log.collector.lines[4], "00:00:00   ---- Import -----");
    // Text wider than the line is printed whole, with its blanks and without any fill.
    EXPECT_EQ(log.collector.lines[5], "00:00:00  a text longer than the line ");
}

TEST(MessageSummary, PrintsTheThreeSummariesWithTheirEntries)
{
    FakeClock clock;
    // The summary is a local object, but it prints through the process logger, so that one has to
    // be on the collector.
    ProcessLoggerOnCollector log;
    MessageSummary summary;
    summary.PrintSummaries();
    EXPECT_EQ(log.collector.lines,
        (std::vector<std::string> { "00:00:00 ", "00:00:00 " + std::string(49, '-'),
            "00:00:00 WARNING SUMMARY:", "00:00:00 ERROR SUMMARY:", "00:00:00 CRITICAL ERROR SUMMARY:" }))
        << "a run that recorded nothing prints the headings alone";

    // Equal texts share one entry with a count, which is why the warning appears once with "2
    // times".
    summary.RecordWarning(ZtString("no name"));
    summary.RecordWarning(ZtString("no name"));
    summary.RecordError(ZtString("bad \xFC"));
    summary.RecordCriticalError(ZtString("disk full"));
    // Message lines are a list of their own: they show up in GetMessageLines, not in the printed
    // summaries or the summary text.
    summary.AddMessageLine(ZtString("first"));
    summary.AddMessageLine(ZtString("second"));
    log.collector.lines.clear();
    summary.PrintSummaries();
    EXPECT_EQ(log.collector.lines,
        (std::vector<std::string> { "00:00:00 ", "00:00:00 " + std::string(49, '-'), "00:00:00 WARNING SUMMARY:",
            "00:00:00 'no name' occured 2 times", "00:00:00 ERROR SUMMARY:", "00:00:00 'bad \xC3\xBC' occured 1 times",
            "00:00:00 CRITICAL ERROR SUMMARY:", "00:00:00 'disk full' occured 1 times" }));
    // Printing does not use up the entries, so the text still has them. It keeps the Latin-1 byte
    // that the log turned into UTF-8.
    EXPECT_TRUE(summary.GetSummaryText()
        == ZtString("Warnings:\n\n'no name' occured 2 times.\nErrors:\n\n'bad \xFC' occured 1 times.\n"
                    "Critical Errors:\n\n'disk full' occured 1 times.\n"));
    EXPECT_TRUE(summary.GetMessageLines() == ZtString("first\nsecond\n"));
    EXPECT_EQ(GetMessageSummary(), GetMessageSummary());
}

} // namespace logger_test
