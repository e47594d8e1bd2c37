// The debug drawings of the stages: EPS files numbered by the process-wide counter in the debug
// output directory, and the drawing ranks of the area types.
#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapClusterer/PolygonDumpWriter.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapPolygon.h"
#include "Projects/QVXCreator/Statistics/DebugExportCounter.h"
#include "Projects/QVXCreator/Statistics/EpsExporter.h"
#include "Projects/QVXCreator/Statistics/PolygonDrawingRank.h"
#include "Projects/WkCommon/Geometry/MapMercatorPolyLine.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace debug_drawing_test {

// A number is used up by a numbered export that succeeds. From 41, the empty drawing leaves the
// counter alone, two numbered exports take 41 and 42 and leave 43, and neither the unnumbered
// export nor the one that cannot open its file moves it.
TEST(EpsExporter, NumberedFilesInTheDebugFolder)
{
    TempFolder folder("eps");
    g_mapDumpFolder = ZtString::FromUtf8(folder.path().string().c_str());
    LogCapture log;
    // The counter belongs to the whole process, so the test sets a known start instead of relying
    // on what earlier tests left.
    DebugExportCounter::Set(41);

    EpsExporter empty;
    EXPECT_FALSE(empty.Export(ZtString("nothing"), true));
    EXPECT_TRUE(log.Has("EpsExporter::Export: Bounding rectangle is empty."));
    EXPECT_EQ(DebugExportCounter::Get(), 41u) << "an empty drawing takes no number";

    EpsExporter drawing;
    MapMercatorPolyLine line;
    line.Add(WkPolygonPoint(0, 0));
    line.Add(WkPolygonPoint(1000, 500));
    EXPECT_TRUE(drawing.AddLine()->SetGeometry(line));
    EpsText* text = drawing.AddText();
    // Parentheses delimit a PostScript string and the backslash escapes within it, so these
    // characters must each reach the file with a backslash in front.
    text->m_text = ZtString("(a) \\ b");
    // An extension already in the name is not doubled: the number goes before it, giving
    // situation0041.eps, and the bare name below gets both number and extension.
    EXPECT_TRUE(drawing.Export(ZtString("situation.eps"), true));
    EXPECT_TRUE(drawing.Export(ZtString("situation"), true));
    EXPECT_TRUE(drawing.Export(ZtString("plain"), false));
    EXPECT_EQ(DebugExportCounter::Get(), 43u);
    for (const char* name : { "situation0041.eps", "situation0042.eps", "plain.eps" })
        EXPECT_TRUE(std::filesystem::exists(folder.file(name))) << name;
    std::ifstream in(folder.file("plain.eps"));
    const std::string eps((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Searching from position 0 and expecting 0 makes this a prefix test. The 1000 by 500 line is
    // scaled to 150 by 75, and a margin of 5 on each side gives 160 by 85.
    EXPECT_EQ(eps.rfind("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 160 85\n", 0), 0u) << eps.substr(0, 60);
    EXPECT_NE(eps.find("(\\(a\\) \\\\ b) show"), std::string::npos);

    // This folder is never created, so opening the file fails. The export must report that by its
    // result and in the log.
    g_mapDumpFolder = ZtString::FromUtf8(folder.file("missing").c_str());
    log.Clear();
    EXPECT_FALSE(drawing.Export(ZtString("lost"), true));
    EXPECT_TRUE(log.Mentions("Could not open file"));
    EXPECT_EQ(DebugExportCounter::Get(), 43u);
    g_mapDumpFolder = ZtString();
}

// The debug files replace their old selves as one step: a disk that fills up keeps the old file
// whole, and a name that is a FIFO is refused at once, never written into (which would block).
TEST(DebugFiles, AFullDiskKeepsTheOldFileAndAFifoIsNeverWritten)
{
    TempFolder folder("debugfiles");
    g_mapDumpFolder = ZtString::FromUtf8(folder.path().string().c_str());
    PolygonDumpWriter& dumps = PolygonDumpWriter::Instance();
    // The dump writer is a single shared instance with a folder of its own, apart from the global
    // one the drawings use. Its old value is kept here and put back at the end.
    const ZtString dumpFolder = dumps.GetFolder();
    dumps.SetFolder(ZtString::FromUtf8(folder.path().string().c_str()));
    MapPolygon polygon;
    // 400 points make either output far longer than the 200 bytes allowed below, so the write
    // cannot finish within the limit.
    for (int i = 0; i < 400; i++)
        polygon.m_geometry.Add(WkPolygonPoint(i * 1000, (i % 7) * 1000));
    polygon.m_numBoundaries = 1;
    const WkRect rect { 0, 0, 400000, 7000 };

    struct Writer {
        const char* name;
        std::function<bool(const char*)> write;
    } const writers[] = {
        { "drawing.eps",
            [&](const char* name) {
                EpsExporter drawing;
                MapMercatorPolyLine line;
                for (int i = 0; i < 400; i++)
                    line.Add(WkPolygonPoint(i * 10, (i % 5) * 10));
                // Export adds the extension itself, so the last four characters are cut off first:
                // drawing.eps is passed as drawing.
                return drawing.AddLine()->SetGeometry(line)
                    && drawing.Export(ZtString(name).Left(ZtString(name).GetLength() - 4), false);
            } },
        { "dump.csv",
            [&](const char* name) {
                return dumps.WritePolygonDump(ZtString(name), ZtString("title"), 6, 1, rect, polygon);
            } },
    };
    // Each writer meets two obstacles under the same name: first an earlier file with a limit on
    // file size, then a FIFO. The child turns the writer's result into its exit code, 0 for
    // success and 3 for a reported failure, so 3 is the expected outcome both times.
    for (const Writer& w : writers) {
        const std::string path = folder.file(w.name);
        std::ofstream(path) << "the earlier file";
        // A child whose files may not grow past 200 bytes: the write fails half-way.
        const pid_t child = ::fork();
        // Going over the limit raises SIGXFSZ, which would kill the child by default. With the
        // signal ignored, the write returns an error that the writer has to handle.
        if (child == 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            // The limit is set in the child, so the test process itself stays unrestricted.
            // Leaving by _exit also skips destructors and exit handlers, so the child does not
            // clean up objects it shares with its parent, such as the temporary folder.
            const rlimit limit { 200, 200 };
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::_exit(w.write(w.name) ? 0 : 3);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // Checking WIFEXITED first tells a reported failure from a child ended by a signal.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << w.name << " " << status;
        std::ifstream in(path);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the earlier file") << w.name;

        // The name must be free, since mkfifo fails on a path that exists.
        std::filesystem::remove(path);
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        // A blocked writer would hang the whole test run. In a child it is ended by the alarm,
        // which shows as a signal and not as exit code 3.
        const pid_t writer = ::fork();
        if (writer == 0) {
            ::alarm(10); // a write into the FIFO would wait for a reader for ever
            ::_exit(w.write(w.name) ? 0 : 3);
        }
        ::waitpid(writer, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << w.name << " " << status;
        // The FIFO must still be there: replacing it by a regular file would also count as a
        // failure.
        EXPECT_TRUE(std::filesystem::is_fifo(path)) << w.name;
        std::filesystem::remove(path);
        // With the FIFO gone the folder should be empty, so any entry is a leftover of one of the
        // two failed writes.
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            ADD_FAILURE() << "left behind: " << entry.path();
    }
    dumps.SetFolder(dumpFolder);
    g_mapDumpFolder = ZtString();
}

// The position in the table is the area type and the value its rank: type 2 has rank 11 and type
// 32 rank 7. Each rank from 0 to 32 occurs once, so no two of these types tie.
TEST(EpsExporter, DrawingRanksOfAreaTypes)
{
    const uint32_t ranks[] = { 0, 1, 11, 12, 13, 14, 15, 16, 20, 21, 22, 32, 19, 9, 10, 2, 8, 18, 3, 4, 6, 17, 5, 31,
        30, 29, 28, 27, 26, 25, 24, 23, 7 };
    for (uint32_t type = 0; type < 33; type++)
        EXPECT_EQ(GetPolygonDrawingRank(type), ranks[type]) << type;
    // A type beyond the table is its own rank.
    EXPECT_EQ(GetPolygonDrawingRank(40), 40u);
}

TEST(EpsExporter, PointMarkersWithTheirTexts)
{
    TempFolder folder("eps");
    g_mapDumpFolder = ZtString::FromUtf8(folder.path().string().c_str());
    EpsExporter drawing;
    EpsPoint* marker = drawing.AddPoint(WkPolygonPoint(0, 0), ZtString("node (1)"));
    marker->m_radius = 3.0f;
    marker->SetColor(1.0, 0.0, 0.0);
    drawing.AddPoint(WkPolygonPoint(1000, 500), ZtString());
    ASSERT_TRUE(drawing.Export(ZtString("points"), false));
    std::ifstream in(folder.file("points.eps"));
    const std::string eps((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(eps.rfind("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 160 85\n", 0), 0u) << "the markers span the box";
    // The marker at (0, 0) lands on the margin corner (5, 5), while its radius of 3 is written
    // unscaled.
    EXPECT_NE(eps.find("newpath 5.000 5.000 3.000 0 360 arc stroke"), std::string::npos) << eps;
    EXPECT_NE(eps.find("(node \\(1\\)) show"), std::string::npos);
    EXPECT_EQ(eps.find("() show"), std::string::npos) << "a marker without text shows none";
    g_mapDumpFolder = ZtString();
}

} // namespace debug_drawing_test
