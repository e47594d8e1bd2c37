// The compiler as a process: command lines, messages and exit statuses.
#include "ProgramRunner.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOI.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOICluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace program_test {

using namespace program_runner;

// Help is a successful outcome: no arguments, "-help", "-HELP" and "-?" give the same usage with
// status 0, so letter case plays no part. That holds for a help switch standing alone. Followed by
// other switches it is read as a switch that lacks its parameter, which the next test expects to
// end with -4.
TEST_F(ProgramTest, HelpAndNoArgumentsShowTheUsage)
{
    const std::vector<std::vector<std::string>> commandLines = { {}, { "-help" }, { "-HELP" }, { "-?" } };
    for (const auto& arguments : commandLines) {
        const ProgramRun run = Run(arguments);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(run.ShowsUsage()) << run.output;
        // ASSERT instead of EXPECT: front() on an empty vector is undefined behaviour, so a run
        // without output has to end the test here.
        ASSERT_FALSE(run.lines.empty());
        // The comparison is exact, including the space and the line feed at the end, so a change
        // to the usage's first line must be repeated here character for character.
        EXPECT_EQ(run.lines.front(), "Creates a physical storage format (QVX) file from one or more input files. \n");
        EXPECT_FALSE(run.Has("Supported QVX version: 50")) << "the usage comes before the banner";
    }
    const ProgramRun run = Run({ "-help" });
    EXPECT_TRUE(run.Has("\t-ma          Set this major content version in the QVX\n"));
    EXPECT_TRUE(run.Has("QVXCreatorCustomerApp -i c:\\folder\\speedcams.csv -o c:\\folder\\speedcams.qvx -w 0"));
}

// Runs faulty command lines one after the other in the same work folder and checks that each is
// refused with its own message and result, with the usage shown as well. The checks on leftovers
// come after the loop, so a file left by one of the cases makes them fail.
TEST_F(ProgramTest, BadCommandLinesEndWithTheirMessageAndResult)
{
    // With this file in place, a case that names pois.csv fails for the fault it is about and not
    // because its input is missing.
    WriteTextFile(WorkFile("pois.csv"), StandardPoiFile());
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
        // The program's own result code. It is negative, and values such as -4002 do not fit the 8
        // bits a POSIX exit status carries, so it is compared through StatusOf and not directly.
        int result;
    };
    // The results tell the faults apart: -5 a required switch is absent, -4 a switch has no
    // parameter, -3 the switch is unknown, -2 the input's extra fields are wrong, -4002 there is
    // no usable input file. "-w -1" ends like "-help -i": the word after the switch begins with a
    // dash and is not accepted as its parameter. "pois.csv,1,2,3" has one field more than file,
    // type and country code; " ,1,2" has a blank file name.
    const Case cases[] = {
        { { "-i", "pois.csv", "-o", "out.qvx" }, "# Error: missing command switch -w", -5 },
        { { "-o", "out.qvx", "-w", "0" }, "# Error: missing command switch -i", -5 },
        { { "-help", "-i", "pois.csv", "-o", "out.qvx", "-w", "0" },
            "# Error: The parameter for switch \"-help\" was not found!", -4 },
        { { "-i", "pois.csv", "-o", "out.qvx", "-w", "-1" }, "# Error: The parameter for switch \"-w\" was not found!",
            -4 },
        { { "-i", "pois.csv", "-o", "out.qvx", "-w", "0", "-x", "1" }, "# Error: unknown switch \"-x\"", -3 },
        // An unknown switch of 100,000 characters is repeated by its first 40.
        { { "-i", "pois.csv", "-o", "out.qvx", "-w", "0", "-" + std::string(99999, 'x'), "1" },
            "# Error: unknown switch \"-" + std::string(39, 'x') + "... (100000 characters)\"", -3 },
        { { "-i", "pois.csv,1,2,3", "-o", "out.qvx", "-w", "0" },
            "# Error: incorrect Type or CountryCode for input file", -2 },
        { { "-i", " ,1,2", "-o", "out.qvx", "-w", "0" },
            "# ERROR: no input file is specified. QVX will not be created.", -4002 },
        { { "-i", "missing.csv", "-o", "out.qvx", "-w", "0" }, "# Error: Input file (missing.csv) not found!", -4002 },
    };
    for (const Case& c : cases) {
        const ProgramRun run = Run(c.arguments);
        EXPECT_EQ(run.status, StatusOf(c.result)) << c.message << "\n" << run.output;
        EXPECT_TRUE(run.Has(c.message)) << c.message << "\n" << run.output;
        EXPECT_TRUE(run.Has("################################################")) << c.message;
        EXPECT_TRUE(run.ShowsUsage()) << c.message;
        EXPECT_TRUE(run.Has("QVXCreatorCustomerApp version: 136.0 (Rev. 0, Build 25)")) << c.message;
    }
    EXPECT_FALSE(std::filesystem::exists(WorkFile("out.qvx")));
    EXPECT_TRUE(TempEntries().empty()) << "no cluster database is made for a bad command line";
}

// Unusable values of optional switches do not stop a compilation. "x", "0X10" and "17" are each
// answered with a warning and the run still ends with 0, unlike a missing or unknown switch, which
// ends it with an error and the usage.
TEST_F(ProgramTest, ACompilationRunsWithAPrivateClusterDatabaseThatItRemoves)
{
    WriteTextFile(WorkFile("pois.csv"), StandardPoiFile());
    // The input is given with its type 400 and country code 49 after the file name. The valid
    // major version 2007 is expected to be taken over, while "0X10" shows that hexadecimal
    // notation is not accepted for the master type.
    const ProgramRun run = Run({ "-i", "pois.csv,400,49", "-o", "out.qvx", "-w", "3", "-ma", "2007", "-mi", "x", "-mt",
        "0X10", "-supplier", "17", "-media", "1" });
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Has("major version: 2007")) << run.output;
    EXPECT_TRUE(run.Has("# WARNING: invalid minor version: x, using default minor version: 0"));
    EXPECT_TRUE(run.Has("# WARNING: invalid master type: 0X10, using default master type: 0"));
    EXPECT_TRUE(run.Has("Warning: invalid supplier value: 17"));
    EXPECT_FALSE(run.ShowsUsage());
    EXPECT_TRUE(TempEntries().empty()) << "the run's private cluster database is gone";
}

// Checks the written file at fixed byte positions, then compiles the same input again to show that
// the output is reproducible, and last tries a target in a folder that does not exist. A change to
// the layout of the header moves these positions and has to be followed here.
TEST_F(ProgramTest, ACompilationWritesItsQvxFileOrFailsWithTheFileNamed)
{
    WriteTextFile(WorkFile("pois.csv"), StandardPoiFile());
    ProgramRun run = Run({ "-i", "pois.csv", "-o", "out.qvx", "-w", "0" });
    EXPECT_EQ(run.status, 0) << run.output;
    // The file is read here, before the second run writes to the same path. From then on
    // file.bytes is the sole copy of the first result, which the comparison below needs.
    const QVXFileReader file(WorkFile("out.qvx"));
    // The positions read below have a meaning only in a file that was read and recognised, so the
    // test stops here if it was not.
    ASSERT_TRUE(file.Valid()) << run.output;
    EXPECT_EQ(file.U32(2), 50u);
    EXPECT_EQ(file.U32(6), 506u);
    EXPECT_EQ(file.U32(10), 506u) << "the index block follows the header";
    EXPECT_EQ(file.U32(313), 364u);
    EXPECT_EQ(file.Text(162), "out.qvx");
    // A run without -db names its cluster database "db.dbs", not its private path: two runs on the
    // same input write the same file.
    EXPECT_EQ(file.Text(34), "db.dbs");
    // Same arguments and same target name on purpose: the target's name is stored in the file at
    // position 162, so another name would make the two results differ.
    run = Run({ "-i", "pois.csv", "-o", "out.qvx", "-w", "0" });
    EXPECT_EQ(run.status, 0) << run.output;
    std::vector<uint8_t> again = QVXFileReader(WorkFile("out.qvx")).bytes;
    std::vector<uint8_t> first = file.bytes;
    // Apart from the creation time and the cluster database's unique id, which each run makes anew.
    for (std::vector<uint8_t>* bytes : { &first, &again }) {
        // The fills below write up to byte 375. A shorter file would make them run past the end of
        // the vector, so the size is asserted first.
        ASSERT_GE(bytes->size(), 376u);
        // Blanks 4 bytes at 345 to 348 and, on the next line, 8 bytes at 368 to 375, in both
        // copies. A difference in any other byte still fails the comparison.
        std::fill(bytes->begin() + 345, bytes->begin() + 349, 0);
        std::fill(bytes->begin() + 368, bytes->begin() + 376, 0);
    }
    EXPECT_TRUE(first == again);
    // The header holds the place of the metadata as two neighbouring 32-bit values: the offset at
    // 386 and the size at 390.
    const uint32_t metaOffset = file.U32(386);
    const uint32_t metaSize = file.U32(390);
    // 870 is 506 + 364, the values checked above at positions 10 and 313. The metadata may
    // therefore begin right behind the index block, but not inside it.
    EXPECT_GE(metaOffset, 870u);
    EXPECT_GT(metaSize, 0u);
    // The metadata is the last block: its end is the end of the file, so bytes appended behind it
    // or a file cut short would show here. The cast makes the addition run in size_t, where two
    // 32-bit values cannot wrap around on a 64-bit system.
    EXPECT_EQ(static_cast<size_t>(metaOffset) + metaSize, file.bytes.size());
    // Parsing fills the configuration set from the metadata, and the POI layout is then read from
    // that set. This shows that the block can be used, not just that its place and size agree.
    OnBFormatConfigSet set;
    EXPECT_TRUE(file.ParseMetaData(set));
    EXPECT_EQ(set.GetPOIConfig()->m_clusterHeadSize, 17) << "the POI layout of the file";

    // A target folder that does not exist is told before anything is imported.
    run = Run({ "-i", "pois.csv", "-o", "missing/out.qvx", "-w", "0" });
    EXPECT_EQ(run.status, StatusOf(-8)) << run.output;
    EXPECT_TRUE(run.Has("# Error: The folder of the target file (missing/out.qvx) does not exist!")) << run.output;
    EXPECT_FALSE(std::filesystem::exists(WorkFile("missing")));
}

// Runs the same command three times, since each run meets another state. The first finds no
// database and makes no backup. The second moves cluster.dbs to cluster.dbs.bak. The third finds a
// backup as well, deletes it and then moves the database. The order of the runs is what the test
// is about, so none can be left out or moved.
TEST_F(ProgramTest, AClusterDatabaseNamedWithDbIsKeptAndBackedUp)
{
    WriteTextFile(WorkFile("pois.csv"), StandardPoiFile());
    const std::vector<std::string> arguments = { "-i", "pois.csv", "-o", "out.qvx", "-w", "0", "-db", "cluster.dbs" };
    ProgramRun run = Run(arguments);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(QVXFileReader(WorkFile("out.qvx")).Text(34), "cluster.dbs") << "the file names the database as given";
    EXPECT_TRUE(std::filesystem::exists(WorkFile("cluster.dbs")));
    EXPECT_FALSE(std::filesystem::exists(WorkFile("cluster.dbs.bak")));
    EXPECT_FALSE(run.Has("Moved existing cluster database cluster.dbs to *.bak")) << run.output;
    run = Run(arguments);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(WorkFile("cluster.dbs")));
    EXPECT_TRUE(std::filesystem::exists(WorkFile("cluster.dbs.bak")));
    // Moving the database aside, and deleting an older backup, are shown.
    EXPECT_TRUE(run.Has("Moved existing cluster database cluster.dbs to *.bak")) << run.output;
    // The second run has no older backup to delete, so it must not announce a deletion. The same
    // message is required after the third run.
    EXPECT_FALSE(run.Has("Backup of cluster database (cluster.dbs.bak) already exists and will be deleted."));
    run = Run(arguments);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Has("Backup of cluster database (cluster.dbs.bak) already exists and will be deleted."))
        << run.output;
    EXPECT_TRUE(run.Has("Moved existing cluster database cluster.dbs to *.bak"));
}

// The database named with -db is moved aside to a .bak file when it exists, so naming an input
// there would take the input away and naming X.dbs would replace an input called X.dbs.bak. These
// clashes and a folder under that name have to end with -14 before the first file is moved.
TEST_F(ProgramTest, ADbSwitchNamingAnInputOrAFolderIsRefusedBeforeAnythingIsTouched)
{
    WriteTextFile(WorkFile("pois.csv"), StandardPoiFile());
    WriteTextFile(WorkFile("more.csv"), StandardPoiFile());
    // The input of the fourth case. The database old.dbs does not exist, but the name of its
    // backup would be exactly this file.
    WriteTextFile(WorkFile("old.dbs.bak"), StandardPoiFile());
    std::filesystem::create_directory(WorkFile("store"));
    // A file inside the folder, so that the end of the test can tell an untouched folder from one
    // that was emptied or made anew.
    WriteTextFile(WorkFile("store/keep.txt"), "kept");
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // The comparison has to be about files and not about spelling: "./sub/../pois.csv" is another
    // string for the same file. With the pattern "*.csv" the clash is with one of the matched
    // files, so the check has to work on the expanded list and its message names more.csv, not the
    // pattern.
    const Case cases[] = {
        { { "-i", "pois.csv", "-o", "out.qvx", "-w", "0", "-db", "pois.csv" },
            "# Error: The cluster database (pois.csv) is the input file pois.csv!" },
        { { "-i", "pois.csv", "-o", "out.qvx", "-w", "0", "-db", "./sub/../pois.csv" },
            "# Error: The cluster database (./sub/../pois.csv) is the input file pois.csv!" },
        { { "-i", "*.csv", "-o", "out.qvx", "-w", "0", "-db", "more.csv" },
            "# Error: The cluster database (more.csv) is the input file more.csv!" },
        { { "-i", "old.dbs.bak", "-o", "out.qvx", "-w", "0", "-db", "old.dbs" },
            "# Error: The backup of the cluster database (old.dbs.bak) is the input file old.dbs.bak!" },
        { { "-i", "pois.csv", "-o", "out.qvx", "-w", "0", "-db", "store" },
            "# Error: The cluster database (store) is a folder!" },
    };
    // On POSIX systems "sub/.." can be resolved only when sub exists. Without this folder the
    // second case would name a path that cannot be opened.
    std::filesystem::create_directory(WorkFile("sub"));
    for (const Case& c : cases) {
        const ProgramRun run = Run(c.arguments);
        EXPECT_EQ(run.status, StatusOf(-14)) << run.output;
        EXPECT_TRUE(run.Has(c.message)) << c.message << "\n" << run.output;
        EXPECT_FALSE(run.Has("Creating cluster database: pois.csv")) << run.output;
    }
    // Nothing was moved, replaced or written.
    for (const char* name : { "pois.csv", "more.csv", "old.dbs.bak" }) {
        std::ifstream in(WorkFile(name));
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, StandardPoiFile()) << name;
    }
    // No backup, target or database may appear. A .bak file here would mean that the move happened
    // before the refusal.
    for (const char* name : { "pois.csv.bak", "more.csv.bak", "store.bak", "out.qvx", "old.dbs" })
        EXPECT_FALSE(std::filesystem::exists(WorkFile(name))) << name;
    EXPECT_TRUE(std::filesystem::exists(WorkFile("store/keep.txt")));
}

// Both ways of validating must stop at the limit of 1048576 bytes and not collect the line until
// memory runs out. The file has 2 << 20 = 2097152 bytes, twice the limit, so the limit is reached
// long before the end of the file.
TEST_F(ProgramTest, ValidatingAFileWithoutLineFeedsEndsAtTheLineLimit)
{
    // A file of 2 MiB without a line feed: a reader without a limit would take it whole as its first
    // line. 256 MiB of address space hold the program and a line of 1 MiB.
    WriteTextFile(WorkFile("oneline.csv"), std::string(2 << 20, 'x'));
    // The option -v goes on to a second layout when the first does not fit, as the next test
    // shows, while -vs knows one layout. The overlong line ends both with the same -4003.
    for (const char* option : { "-vs", "-v" }) {
        const ProgramRun run
            = Run({ "-i", "none*.csv", "-o", "out.qvx", "-w", "0", option, "oneline.csv" }, rlim_t(256) << 20);
        EXPECT_EQ(run.status, StatusOf(-4003)) << option << "\n" << run.output;
        EXPECT_TRUE(run.Has("ERROR: line 1 is longer than 1048576 bytes!")) << option << "\n" << run.output;
        EXPECT_TRUE(run.Has("Validation Failed!")) << option;
    }
}

// A validation needs the switches of a compilation, with an input pattern that matches no file.
TEST_F(ProgramTest, ValidationRunsWhenTheInputPatternMatchesNoFile)
{
    WriteTextFile(WorkFile("standard.csv"), StandardPoiFile());
    WriteTextFile(WorkFile("free.csv"), "; longitude,latitude,name\n11.5,48.1,Blitzer\n");
    WriteTextFile(WorkFile("broken.csv"), "11.5,,Blitzer\n");
    struct Case {
        std::vector<std::string> arguments;
        int result;
        // Texts that must all appear in the output. Their order in the output is not checked.
        std::vector<std::string> messages;
    };
    // In the "-v free.csv" case both "Validation Failed!" and "Validation OK!" are expected, the
    // first from the standard layout and the second from the free one. The failure text alone is
    // therefore no sign of a failed run; the status decides. The "2 lines processed" include the
    // line that begins with a semicolon. broken.csv lacks its latitude and fits neither layout,
    // which gives -4008.
    const Case cases[] = {
        { { "-vs", "standard.csv" }, 0,
            { "Validating with ZPA-Standard-Format...", "File standard.csv", "Validation OK!" } },
        { { "-vs", "free.csv" }, -4003, { "File free.csv", "Validation Failed!" } },
        { { "-v", "free.csv" }, 0,
            { "Validation Failed!", "Validating with NON-ZPA-Standard-Format...", "2 lines processed",
                "Validation OK!" } },
        { { "-v", "broken.csv" }, -4008, { "ERROR in line 1!", "Validation Failed!" } },
        { { "-vs", "missing.csv" }, -4001, { "Error: Validation failed! Could not open file!" } },
    };
    for (const Case& c : cases) {
        // The three required switches come first, because a validation without them is refused for
        // a missing switch. The switch under test is appended to them.
        std::vector<std::string> arguments = { "-i", "none*.csv", "-o", "out.qvx", "-w", "0" };
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ProgramRun run = Run(arguments);
        EXPECT_EQ(run.status, StatusOf(c.result)) << run.output;
        for (const std::string& message : c.messages)
            EXPECT_TRUE(run.Has(message)) << message << "\n" << run.output;
        EXPECT_FALSE(std::filesystem::exists(WorkFile("out.qvx")));
    }
    // With an input that exists the run compiles it, and the file to check is not looked at.
    const ProgramRun compiled = Run({ "-i", "standard.csv", "-o", "out.qvx", "-w", "0", "-vs", "broken.csv" });
    EXPECT_EQ(compiled.status, 0) << compiled.output;
    EXPECT_TRUE(std::filesystem::exists(WorkFile("out.qvx")));
    EXPECT_FALSE(compiled.Has("File broken.csv")) << compiled.output;
    EXPECT_FALSE(compiled.Has("Validation Failed!")) << compiled.output;
}

// Imports a folder that holds a standard CSV file, a free CSV file and an XML document, then opens
// the database that was kept with -db to see what was stored. At the end a file that fits neither
// CSV layout is given as the sole input, which must fail.
TEST_F(ProgramTest, CustomPOIFilesOfEveryKindAreImportedAndClustered)
{
    std::filesystem::create_directory(WorkFile("in"));
    WriteTextFile(WorkFile("in/a.csv"), StandardPoiFile());
    // Two forms of the free layout: the type 700 followed by a country code, and the type as the
    // last column. Both lines must give a POI, hence the "2 POIs created" below.
    WriteTextFile(WorkFile("in/b.csv"), "11.6,48.2,Kiosk,700,DEU\n11.7,48.3,Type in the last column,700\n");
    WriteTextFile(WorkFile("in/data.xml"),
        "<POIDocument supplier=\"7\"><Config><coordinateSystem>0</coordinateSystem></Config>"
        "<POIElement><countryCode>49</countryCode><type>34</type>"
        "<names><name languageCode=\"3\" nameStr=\"Tankstelle\"/></names>"
        "<longitude>11.55</longitude><latitude>48.15</latitude></POIElement></POIDocument>\n");
    ProgramRun run = Run({ "-i", "in/*", "-o", "out.qvx", "-w", "0", "-db", "cluster.dbs" });
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Has("2 POIs created")) << run.output;
    EXPECT_TRUE(run.Has("1 POIs created")) << run.output;
    {
        // The test opens the database in its own process after the program has ended, and
        // read-only. GetClusterDatabase hands out a reference to an object that lives outside this
        // test, so it has to be closed again before the block ends.
        ProDatabase& cluster = ProDatabase::GetClusterDatabase();
        ASSERT_TRUE(cluster.open(WorkFile("cluster.dbs"), dbDatabase::dbReadOnly));
        std::vector<std::pair<uint16_t, bool>> pois; // type, clustered
        dbCursor<DbPOI> poiCursor;
        // select() returns the number of records found. get() is called only when there is at
        // least one, and next() ends the loop with a null pointer, so an empty table gives an
        // empty list and no access through null.
        for (DbPOI* poi = poiCursor.select() > 0 ? poiCursor.get() : nullptr; poi != nullptr; poi = poiCursor.next())
            pois.emplace_back(poi->m_type, !poi->m_cluster.isNull());
        // The order of the records depends on the import, so the list is sorted by type before it
        // is compared. The four entries are the XML element with 34, the standard file with 400
        // and the two free lines with 700. The second value must be true for each: a POI without a
        // cluster means that the clustering left it out.
        std::sort(pois.begin(), pois.end());
        EXPECT_EQ(pois,
            (std::vector<std::pair<uint16_t, bool>> { { 34, true }, { 400, true }, { 700, true }, { 700, true } }));
        dbCursor<DbPOICluster> clusters;
        EXPECT_GE(clusters.select(), 1);
        dbCursor<DbClusterConfig> configs;
        configs.select();
        EXPECT_EQ(configs->m_supplier, 7) << "the POI document's supplier";
        cluster.close();
    }

    // A CSV file of neither layout is skipped; as the only input it leaves nothing to compile.
    WriteTextFile(WorkFile("bad.csv"), "11.5,48.1\n");
    run = Run({ "-i", "bad.csv", "-o", "bad.qvx", "-w", "0" });
    EXPECT_EQ(run.status, StatusOf(-4010)) << run.output;
    EXPECT_TRUE(run.Has("WARNING: POI file bad.csv fits neither CSV layout (-4003), it is skipped.")) << run.output;
    EXPECT_FALSE(std::filesystem::exists(WorkFile("bad.qvx")));
}

// The target, the statistics file and the cluster database must not be one of the inputs, and the
// target must not be the database or its backup. Otherwise the run would write over a file that it
// reads or needs. The clashes are refused with -8, and afterwards the files must have their old
// contents.
TEST_F(ProgramTest, ATargetThatIsAnInputIsRefusedAndTheInputKept)
{
    WriteTextFile(WorkFile("pois.csv"), StandardPoiFile());
    WriteTextFile(WorkFile("more.csv"), StandardPoiFile());
    std::filesystem::create_directory(WorkFile("sub"));
    // The link's target is relative and is resolved from the folder of the link, so it leads to
    // pois.csv beside it.
    std::filesystem::create_symlink("pois.csv", WorkFile("link.qvx"));
    // A hard link is a second name for the same file. Resolving the path does not reveal this,
    // unlike with the symbolic link; the two names have to be compared as files, for example by
    // device and inode.
    std::filesystem::create_hard_link(WorkFile("pois.csv"), WorkFile("hard.qvx"));
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // The last two cases name files that do not exist yet, so a comparison of existing files finds
    // nothing there. The clash has to be seen from the paths alone, with "sub/../new.dbs" reduced
    // to new.dbs and ".bak" added for the backup.
    const Case cases[] = {
        { { "-i", "pois.csv", "-o", "pois.csv", "-w", "0" },
            "# Error: The target file (pois.csv) is the input file pois.csv!" },
        { { "-i", "pois.csv", "-o", "./sub/../pois.csv", "-w", "0" },
            "# Error: The target file (./sub/../pois.csv) is the input file pois.csv!" },
        { { "-i", "pois.csv", "-o", "link.qvx", "-w", "0" },
            "# Error: The target file (link.qvx) is the input file pois.csv!" },
        { { "-i", "pois.csv", "-o", "hard.qvx", "-w", "0" },
            "# Error: The target file (hard.qvx) is the input file pois.csv!" },
        { { "-i", "*.csv", "-o", "more.csv", "-w", "0" },
            "# Error: The target file (more.csv) is the input file more.csv!" },
        { { "-i", "pois.csv", "-o", "out.qvx", "-w", "0", "-s", "pois.csv" },
            "# Error: The statistics file (pois.csv) is the input file pois.csv!" },
        { { "-i", "pois.csv", "-o", "cluster.dbs", "-w", "0", "-db", "cluster.dbs" },
            "# Error: The target file (cluster.dbs) is the cluster database cluster.dbs or its backup!" },
        // The run would make them.
        { { "-i", "pois.csv", "-o", "sub/../new.dbs", "-w", "0", "-db", "new.dbs" },
            "# Error: The target file (sub/../new.dbs) is the cluster database new.dbs or its backup!" },
        { { "-i", "pois.csv", "-o", "new.dbs.bak", "-w", "0", "-db", "new.dbs" },
            "# Error: The target file (new.dbs.bak) is the cluster database new.dbs or its backup!" },
    };
    // This is plain text and no real database. The case that uses it must be refused by name, and
    // the unchanged text at the end shows that the file was neither moved nor replaced.
    WriteTextFile(WorkFile("cluster.dbs"), "a database");
    for (const Case& c : cases) {
        const ProgramRun run = Run(c.arguments);
        EXPECT_EQ(run.status, StatusOf(-8)) << c.message << "\n" << run.output;
        EXPECT_TRUE(run.Has(c.message)) << c.message << "\n" << run.output;
        EXPECT_FALSE(run.Has("Validating with ZPA-Standard-Format...")) << "refused before any work";
    }
    for (const char* name : { "pois.csv", "more.csv" })
        EXPECT_EQ(ReadFile(WorkFile(name)), StandardPoiFile()) << name;
    EXPECT_EQ(ReadFile(WorkFile("cluster.dbs")), "a database");
    // new.dbs was named as database and as target, but a refused run may create neither.
    EXPECT_FALSE(std::filesystem::exists(WorkFile("new.dbs")));
    EXPECT_TRUE(TempEntries().empty());
}

// A target that cannot be written must be found out before the import, since otherwise a long run
// would fail at its last step. The absence of the validation's message shows that the check comes
// first.
TEST_F(ProgramTest, AMissingOrClosedTargetFolderIsToldBeforeTheImport)
{
    WriteTextFile(WorkFile("pois.csv"), StandardPoiFile());
    std::filesystem::create_directory(WorkFile("folder.qvx"));
    std::filesystem::create_directory(WorkFile("closed"));
    // Mode 0555 allows listing and entering the folder but not creating a file in it.
    chmod(WorkFile("closed").c_str(), 0555);
    struct Case {
        std::string target;
        std::string message;
    };
    // A vector and not an array like in the other tests, because the case of the closed folder is
    // added only when the permission has an effect.
    std::vector<Case> cases = {
        { "missing/out.qvx", "# Error: The folder of the target file (missing/out.qvx) does not exist!" },
        { "folder.qvx", "# Error: The target file (folder.qvx) is a folder!" },
    };
    // The system's administrator writes into any folder.
    if (geteuid() != 0)
        cases.push_back(
            { "closed/out.qvx", "# Error: The folder of the target file (closed/out.qvx) cannot be written!" });
    for (const Case& c : cases) {
        const ProgramRun run = Run({ "-i", "pois.csv", "-o", c.target, "-w", "0" });
        EXPECT_EQ(run.status, StatusOf(-8)) << run.output;
        EXPECT_TRUE(run.Has(c.message)) << c.message << "\n" << run.output;
        EXPECT_FALSE(run.Has("Validating with ZPA-Standard-Format...")) << run.output;
    }
    chmod(WorkFile("closed").c_str(), 0755);
    EXPECT_TRUE(TempEntries().empty());
}

// What is wrong with an input line is told in the user's words, with the line and the file; the
// failed check of the library, where one is reported, follows with its name.
TEST_F(ProgramTest, FaultsOfAnInputLineAreToldInWordsAndKeepTheResult)
{
    const std::string header = "Country;Type;Name;Zip;City;Street;No;Lon;Lat;Phone;Imp;Id;CT;C\n";
    const std::string good = "DEU;400;Blitzer;80331;Muenchen;Hauptstrasse;1;11.5;48.1;+49 89;1;;;\n";
    struct Case {
        const char* name;
        std::string content;
        std::string message;
        std::string check; // the failed check that follows, "" for none
    };
    const Case cases[] = {
        { "country.csv", header + good + "XXX;400;Blitzer;80331;Muenchen;Hauptstrasse;1;11.5;48.1;+49 89;1;;;\n",
            "WARNING: line 3 of country.csv: the country code 'XXX' is not known, the POI gets no country",
            "DbCountryCode" },
        // A file name that is no UTF-8 (Latin-1) is named with its byte, as every other message names it.
        { "M\xFCller.csv", header + good + "XXX;400;Blitzer;80331;Muenchen;Hauptstrasse;1;11.5;48.1;+49 89;1;;;\n",
            "WARNING: line 3 of M\\xFCller.csv: the country code 'XXX' is not known, the POI gets no country",
            "DbCountryCode" },
        { "sourceid.csv", header + good + "DEU;400;Blitzer;80331;Muenchen;Hauptstrasse;1;11.5;48.1;+49 89;1;abc;;\n",
            "WARNING: line 3 of sourceid.csv: the source id 'abc' is not a whole number", "StdCsvHandler" },
        // No POI cluster holds a position at the pole: refused with its line, not found by the clustering.
        { "pole.csv", header + good + "DEU;400;Blitzer;80331;Muenchen;Hauptstrasse;1;11.5;90;+49 89;1;;;\n",
            "# ERROR: wrong latitude or longitude in line 3, no POI will be created for this line.", "" },
        { "pole.xml",
            "<POIDocument>\n<POIElement><type>4</type><longitude>11.5</longitude><latitude>48.1</latitude></"
            "POIElement>\n"
            "<POIElement><type>4</type><longitude>11.5</longitude><latitude>89.9</latitude></POIElement>\n"
            "</POIDocument>\n",
            "WARNING: line 3 of pole.xml: the POI lies too near a pole to be stored (latitude 89.9), it is left out",
            "" },
        { "place.xml",
            "<POIDocument>\n<POIElement><type>4</type><longitude>11.5</longitude><latitude>48.1</latitude>\n"
            "<extensionType>T</extensionType></POIElement>\n</POIDocument>\n",
            "WARNING: line 3 of place.xml: <extensionType> is out of place in a <POIElement>", "StdXMLHandler" },
    };
    for (const Case& c : cases) {
        WriteTextFile(WorkFile(c.name), c.content);
        const ProgramRun run = Run({ "-i", c.name, "-o", "out.qvx", "-w", "0" });
        EXPECT_EQ(run.status, 0) << c.name << "\n" << run.output;
        EXPECT_TRUE(run.Has(c.message)) << c.message << "\n" << run.output;
        if (c.check.empty()) {
            // Without a named check the output must hold no such line at all. This also catches a
            // check that is reported where the plain message was meant to be enough.
            EXPECT_FALSE(HasLine(run, "WARNING: failed check ", "")) << c.name << "\n" << run.output;
        } else {
            // The place of the message is needed here and not just its presence, because the line
            // after it is examined. The two assertions keep the test from reading past the end
            // when the message is missing or is the last line.
            const auto message = std::find(run.lines.begin(), run.lines.end(), c.message);
            ASSERT_NE(message, run.lines.end());
            ASSERT_NE(message + 1, run.lines.end());
            // rfind with position 0 looks at the start of the text alone, so a result of 0 means
            // "begins with". The source line behind ", line " is left open, since it changes with
            // edits to the library.
            EXPECT_EQ((message + 1)->rfind("WARNING: failed check " + c.check + ", line ", 0), 0u)
                << "the check follows the words\n"
                << run.output;
            // The summary at the end must count the same single failure that was reported beside
            // the message. A second failed check caused by the good record would raise the number.
            EXPECT_TRUE(run.Has("WARNING: 1 failed checks were reported during the run:")) << run.output;
            EXPECT_TRUE(HasLine(run, "WARNING:   " + c.check + ", line ", ": 1 times")) << run.output;
        }
        EXPECT_TRUE(QVXFileReader(WorkFile("out.qvx")).Valid()) << c.name;
    }
}

// Four inputs exist but yield no POI, each for another reason. The run has to fail with -4010 and
// leave an earlier target as it was. A pattern without a match is a different matter and ends with
// 0, while a plain name that does not exist ends with -4002.
TEST_F(ProgramTest, ARunThatImportsNothingSaysSoAndFails)
{
    std::string utf16;
    // Writes each character as its byte followed by a zero byte, which is UTF-16 with the low byte
    // first: "11.5" becomes 8 bytes. The zero is appended as a char; a string literal "\0" would
    // count as empty and add nothing.
    for (const char c : std::string("11.5,48.1,Blitzer\n"))
        utf16 += std::string(1, c) + '\0';
    WriteTextFile(WorkFile("utf16.csv"), utf16); // no byte-order mark: read as 8-bit text
    WriteTextFile(WorkFile("empty.xml"), "");
    WriteTextFile(
        WorkFile("nopoi.xml"), "<POIDocument><Config><coordinateSystem>0</coordinateSystem></Config></POIDocument>\n");
    WriteTextFile(WorkFile("neither.csv"), "11.5,48.1\n");
    // Stands for the result of an earlier run. Its unchanged text after each input shows that the
    // target is not emptied or deleted before there is something to write.
    WriteTextFile(WorkFile("out.qvx"), "the earlier map");
    for (const char* input : { "utf16.csv", "empty.xml", "nopoi.xml", "neither.csv" }) {
        const ProgramRun run = Run({ "-i", input, "-o", "out.qvx", "-w", "0" });
        EXPECT_EQ(run.status, StatusOf(-4010)) << input << "\n" << run.output;
        EXPECT_TRUE(run.Has("ERROR: No POI could be imported from the input files. QVX will not be created."))
            << input << "\n"
            << run.output;
        EXPECT_EQ(ReadFile(WorkFile("out.qvx")), "the earlier map") << input;
    }
    EXPECT_TRUE(TempEntries().empty());

    // A pattern that matches nothing shows the usage and ends with 0, as a run without input does.
    const ProgramRun run = Run({ "-i", "none*.csv", "-o", "out.qvx", "-w", "0" });
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Has("Warning: no input file matches none*.csv, no QVX is created.")) << run.output;
    EXPECT_TRUE(run.ShowsUsage());
}

// A document that is not well-formed ends the run with -4003. An empty or POI-less document is
// treated differently: it gives -4010 in the test before.
TEST_F(ProgramTest, BrokenXmlNamesTheFileTheLineAndTheReason)
{
    WriteTextFile(WorkFile("cut.xml"), "<POIDocument>\n<POIElement><type>400</ty");
    WriteTextFile(WorkFile("tags.xml"), "<POIDocument>\n<POIElement>\n</POIDocument>\n");
    WriteTextFile(WorkFile("binary.xml"), std::string("\x01\x02\x03\xff\xfe", 5));
    struct Case {
        const char* name;
        std::string reason;
    };
    const Case cases[] = {
        { "cut.xml", "ERROR: line 2, column 22: unclosed token" },
        { "tags.xml", "ERROR: line 3, column 3: mismatched tag" },
        { "binary.xml", "ERROR: line 1, column 1: not well-formed (invalid token)" },
    };
    for (const Case& c : cases) {
        const ProgramRun run = Run({ "-i", c.name, "-o", "out.qvx", "-w", "0" });
        EXPECT_EQ(run.status, StatusOf(-4003)) << run.output;
        EXPECT_TRUE(run.Has(std::string("Error: parsing XML file failed (malformat?): ") + c.name)) << run.output;
        EXPECT_TRUE(run.Has(c.reason)) << c.reason << "\n" << run.output;
        EXPECT_FALSE(HasLine(run, "WARNING: failed check ", "")) << "the reader's parts are no matter of the user's\n"
                                                                 << run.output;
        EXPECT_FALSE(std::filesystem::exists(WorkFile("out.qvx")));
    }
}

// Names arrive whole: 8-bit files are Windows-1252, a byte-order mark chooses UTF-8 or UTF-16.
TEST_F(ProgramTest, NamesOfEveryEncodingArriveWhole)
{
    const std::string header = "Country;Type;Name;Zip;City;Street;No;Lon;Lat;Phone;Imp;Id;CT;C\n";
    auto standard = [&header](const std::string& name) {
        return header + "DEU;400;" + name + ";80331;Muenchen;Hauptstrasse;1;11.5;48.1;+49 89;1;;;\n";
    };
    auto free = [](const std::string& name) { return "11.5,48.1," + name + "\n"; };
    // UTF-16 of UTF-8 text (ASCII and Latin-1 letters here).
    auto utf16 = [](const std::string& text, bool bigEndian) {
        // Goes through 16-bit units, so the byte order is decided in the loop below and does not
        // depend on the machine the test runs on.
        const std::u16string units = ZtString::FromUtf8(text.c_str()).ToUtf16();
        // The byte-order mark itself is written in the chosen order: FE FF for high byte first, FF
        // FE for low byte first.
        std::string bytes = bigEndian ? "\xfe\xff" : "\xff\xfe";
        for (const char16_t unit : units) {
            const char high = static_cast<char>(unit >> 8);
            const char low = static_cast<char>(unit & 0xFF);
            // The letter U+00FC has the high byte 00 and the low byte FC, so it is written as 00
            // FC or as FC 00. The braces build a string of these two characters, zero bytes
            // included; with round brackets the first value would be taken as a count.
            bytes += bigEndian ? std::string { high, low } : std::string { low, high };
        }
        return bytes;
    };
    struct Case {
        const char* file;
        std::string bytes;
        std::string name; // as stored, UTF-8
    };
    // Byte 80 is the euro sign in Windows-1252 and a control character in Latin-1, so the first
    // case tells these two apart. Byte FC cannot occur in UTF-8, which is why the two cp1252 files
    // are not taken for it although they have no mark.
    const Case cases[] = {
        { "cp1252.csv", standard("M\xfcller \x80"), "M\xc3\xbcller \xe2\x82\xac" },
        // Without a mark, a file that is valid UTF-8 is read as UTF-8: the usual form of a text file.
        { "utf8nomark.csv", standard("M\xc3\xbcnchen"), "M\xc3\xbcnchen" },
        { "utf8nomarkfree.csv", free("M\xc3\xbcnchen \xe2\x82\xac"), "M\xc3\xbcnchen \xe2\x82\xac" },
        { "cp1252free.csv", free("M\xfcller"), "M\xc3\xbcller" },
        { "utf8.csv", "\xef\xbb\xbf" + standard("M\xc3\xbcller"), "M\xc3\xbcller" },
        { "utf8free.csv", "\xef\xbb\xbf" + free("M\xc3\xbcller"), "M\xc3\xbcller" },
        { "utf16le.csv", utf16(standard("M\xc3\xbcller"), false), "M\xc3\xbcller" },
        { "utf16be.csv", utf16(free("M\xc3\xbcller"), true), "M\xc3\xbcller" },
    };
    for (const Case& c : cases) {
        WriteTextFile(WorkFile(c.file), c.bytes);
        const ProgramRun run = Run({ "-i", c.file, "-o", "out.qvx", "-w", "0", "-db", "cluster.dbs" });
        EXPECT_EQ(run.status, 0) << c.file << "\n" << run.output;
        // The runs share one database name. A run moves the database of the run before to the
        // backup, so exactly one name is expected, and a second one would mean that old data was
        // kept.
        EXPECT_EQ(ClusterNames("cluster.dbs"), std::vector<std::string> { c.name }) << c.file;
    }
}

// A line that cannot be decoded costs its own POI and not the file. It is reported as a warning
// and as an error, the run ends with 0, and the POIs of the valid lines are stored.
TEST_F(ProgramTest, ALineNotValidInItsEncodingIsToldWithItsNumber)
{
    // The second line ends with C3, which starts a sequence of two bytes, but a line feed follows
    // instead of the second byte. The mark is a literal of its own because the digits "11" after
    // \xbf would otherwise be read as part of the escape.
    WriteTextFile(WorkFile("utf8.csv"),
        "\xef\xbb\xbf"
        "11.5,48.1,M\xc3\xbcller\n11.6,48.2,Cut \xc3\n11.7,48.3,Ok\n");
    std::string utf16 = "\xff\xfe";
    for (const char c : std::string("11.5,48.1,A\n11.6,48.2,"))
        utf16 += std::string(1, c) + '\0';
    // The bytes 00 D8 are the unit D800 with the low byte first. It needs a partner from DC00 to
    // DFFF, but a line feed follows. The lengths are given because both literals contain a zero
    // byte, at which the string would otherwise end.
    utf16 += std::string("\x00\xd8", 2) + std::string("\n\0", 2); // a lone high surrogate
    WriteTextFile(WorkFile("utf16.csv"), utf16);
    struct Case {
        const char* file;
        std::string warning;
        std::string error;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        { "utf8.csv", "WARNING: line 2 is not valid UTF-8!", "ERROR: line 2 is not valid UTF-8! No POI created!",
            { "M\xc3\xbcller", "Ok" } },
        { "utf16.csv", "WARNING: line 2 is not valid UTF-16!", "ERROR: line 2 is not valid UTF-16! No POI created!",
            { "A" } },
    };
    for (const Case& c : cases) {
        const ProgramRun run = Run({ "-i", c.file, "-o", "out.qvx", "-w", "0", "-db", "cluster.dbs" });
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(run.Has(c.warning)) << run.output;
        EXPECT_TRUE(run.Has(c.error)) << run.output;
        EXPECT_EQ(ClusterNames("cluster.dbs"), c.names) << c.file;
    }
}

// The unfit file lies between two good ones, so the test shows that the import goes on after it.
// The -4003 appears in the warning's text but must not become the status of the run. As the sole
// input, a file like this leads to -4010.
TEST_F(ProgramTest, AFileOfAPatternFittingNeitherLayoutIsSkipped)
{
    std::filesystem::create_directory(WorkFile("in"));
    WriteTextFile(WorkFile("in/a.csv"), StandardPoiFile());
    WriteTextFile(WorkFile("in/b.csv"), "11.5,48.1\n");
    WriteTextFile(WorkFile("in/c.csv"), "11.6,48.2,Kiosk,700,DEU\n");
    const ProgramRun run = Run({ "-i", "in/*.csv", "-o", "out.qvx", "-w", "0", "-db", "cluster.dbs" });
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Has("WARNING: POI file in/b.csv fits neither CSV layout (-4003), it is skipped.")) << run.output;
    EXPECT_EQ(ClusterNames("cluster.dbs"), (std::vector<std::string> { "Blitzer", "Kiosk" }));
    EXPECT_TRUE(QVXFileReader(WorkFile("out.qvx")).Valid());
}

// Checks the statistics against counts that can be worked out from the input: one POI of type 400
// and two of type 700 make 3, all with country 49. House number and telephone are counted once, as
// the free lines have neither.
TEST_F(ProgramTest, TheStatisticsSwitchWritesTheStatisticsFile)
{
    std::filesystem::create_directory(WorkFile("in"));
    WriteTextFile(WorkFile("in/a.csv"), StandardPoiFile());
    WriteTextFile(WorkFile("in/b.csv"), "11.6,48.2,Kiosk,700,DEU\n11.7,48.3,Kiosk,700,DEU\n");
    const ProgramRun run = Run({ "-i", "in/*.csv", "-o", "out.qvx", "-w", "0", "-s", "stats.xml" });
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Has("Statistics of the cluster database written to stats.xml")) << run.output;
    const std::string text = ReadFile(WorkFile("stats.xml"));
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ClusterStatistics database=\"\">\n", 0), 0u)
        << text;
    EXPECT_NE(text.find("<POIs count=\"3\" real=\"3\" virtual=\"0\" withEdge=\"0\" withOfficialName=\"3\" "
                        "withHouseNumber=\"1\" withTelephone=\"1\" clusters=\"1\">"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("<Type type=\"400\" count=\"1\"/>"), std::string::npos) << text;
    EXPECT_NE(text.find("<Type type=\"700\" count=\"2\"/>"), std::string::npos) << text;
    EXPECT_NE(text.find("<Country id=\"49\" count=\"3\"/>"), std::string::npos) << text;
    // The name with .part must be gone after a successful run, leaving the finished file alone.
    EXPECT_FALSE(std::filesystem::exists(WorkFile("stats.xml.part")));

    // A statistics file that cannot be written is told before anything is imported, as the target's
    // folder is.
    const ProgramRun failed = Run({ "-i", "in/a.csv", "-o", "out.qvx", "-w", "0", "-s", "missing/stats.xml" });
    EXPECT_EQ(failed.status, StatusOf(-8)) << failed.output;
    EXPECT_TRUE(failed.Has("# Error: The folder of the statistics file (missing/stats.xml) does not exist!"))
        << failed.output;
    EXPECT_FALSE(failed.Has("Validating with ZPA-Standard-Format...")) << failed.output;
}

// Switch names are recognised without regard to case, but the three required switches must be
// written in lower case, and only the lower-case switches' values are used.
TEST_F(ProgramTest, UpperCaseSwitchesAndValidationsFollowTheirRules)
{
    WriteTextFile(WorkFile("pois.csv"), StandardPoiFile());
    struct Case {
        std::vector<std::string> arguments;
        int result;
        std::vector<std::string> messages;
        // Whether the usage is expected. It does not follow from the result: the "-V" case ends
        // with 0 and still shows it, because no input file was found.
        bool usage;
    };
    const Case cases[] = {
        { { "-I", "pois.csv", "-o", "out.qvx", "-w", "0" }, -5, { "# Error: missing command switch -i" }, true },
        { { "-i", "pois.csv", "-o", "out.qvx", "-W", "0" }, -5, { "# Error: missing command switch -w" }, true },
        { { "-i", "pois.csv", "-o", "out.qvx", "-w", "0", "-MA", "5" }, 0,
            { "major version not specified, using default major version: 0" }, false },
        { { "-vs", "pois.csv" }, -5, { "# Error: missing command switch -i" }, true },
        { { "-v", "pois.csv" }, -5, { "# Error: missing command switch -i" }, true },
        { { "-i", "none*.csv", "-o", "out.qvx", "-w", "0", "-V", "pois.csv" }, 0, {}, true },
    };
    for (const Case& c : cases) {
        const ProgramRun run = Run(c.arguments);
        EXPECT_EQ(run.status, StatusOf(c.result)) << run.output;
        for (const std::string& message : c.messages)
            EXPECT_TRUE(run.Has(message)) << message << "\n" << run.output;
        EXPECT_EQ(run.ShowsUsage(), c.usage) << run.output;
        // Checked for every case, though only one passes the 5: its value must not reach the
        // version although the switch itself is accepted.
        EXPECT_FALSE(run.Has("major version: 5")) << run.output;
        EXPECT_FALSE(run.Has("Validation OK!")) << run.output;
    }
}

// Needs enough POIs for the long loops to report in between and not just at their end, hence 3000
// of them.
TEST_F(ProgramTest, ALongRunShowsTheProgressOfItsStages)
{
    WriteTextFile(WorkFile("pois.csv"), ManyPoisFile(3000));
    const ProgramRun run = Run({ "-i", "pois.csv", "-o", "out.qvx", "-w", "0" });
    EXPECT_EQ(run.status, 0) << run.output;
    // The stage timers, the percentage lines of the long loops and the export's steps.
    for (const char* line :
        { "TimeKeeper starting ::Import::POI", "TimeKeeper starting ::Import::Map::Zoom Level 8",
            " Validating pois.csv 100.0%, FINISHED", " Clustering POIs 100.0%, FINISHED", "Creating POI index pass 1" })
        EXPECT_TRUE(run.Has(line)) << line << "\n" << run.output;
    for (const char* loop : { " Validating pois.csv ", " Clustering POIs " }) {
        bool percent = false;
        for (const std::string& line : run.lines)
            percent = percent || (line.rfind(loop, 0) == 0 && line.find("%, remaining ") != std::string::npos);
        EXPECT_TRUE(percent) << loop << "\n" << run.output;
    }
}

// Stops a running compilation with each of three signals. The program has to catch the signal,
// remove its files and exit by itself with 128 plus the signal's number: 128 + 15 = 143 for
// SIGTERM, 130 for SIGINT and 129 for SIGHUP.
TEST_F(ProgramTest, AnInterruptedRunLeavesNoTemporaryFolder)
{
    // 60000 POIs keep the program busy, so that it is still at work when the signal arrives.
    WriteTextFile(WorkFile("pois.csv"), ManyPoisFile(60000));
    const std::pair<int, const char*> signals[]
        = { { SIGTERM, "Terminated (SIGTERM): the run's temporary files are removed, exit status 143" },
              { SIGINT, "Interrupted (SIGINT): the run's temporary files are removed, exit status 130" },
              // A closed terminal.
              { SIGHUP, "Hung up (SIGHUP): the run's temporary files are removed, exit status 129" } };
    for (const auto& signal : signals) {
        RunningProgram program(
            { "-i", "pois.csv", "-o", "out.qvx", "-w", "0" }, m_work.path().string(), m_temp.path().string());
        // Waits for the import to begin, because a signal sent earlier could arrive before there
        // is a folder to remove. The next assertion makes sure of the folder, without which the
        // check for an empty one would prove nothing.
        ASSERT_TRUE(program.WaitFor("Importing with ZPA-Standard-Format...")) << program.Output();
        ASSERT_FALSE(TempEntries().empty()) << "the work folder with its database";
        program.Signal(signal.first);
        EXPECT_EQ(program.Wait(), 128 + signal.first) << program.Output();
        EXPECT_NE(program.Output().find(signal.second), std::string::npos) << program.Output();
        EXPECT_TRUE(TempEntries().empty());
        // Searches by the beginning of the name, so a temporary file called out.qvx with something
        // added is found too.
        EXPECT_EQ(FilesStartingWith(m_work.path(), "out.qvx"), std::vector<std::string>())
            << "neither the file nor its temporary";
    }
}

// SIGKILL cannot be caught, so the killed run has no chance to tidy up, and its folder is left to
// the next run. That run must remove this folder but leave those that it cannot know to be
// abandoned.
TEST_F(ProgramTest, AKilledRunsWorkFolderIsRemovedByTheNextRun)
{
    WriteTextFile(WorkFile("many.csv"), ManyPoisFile(60000));
    WriteTextFile(WorkFile("pois.csv"), StandardPoiFile());
    {
        RunningProgram program(
            { "-i", "many.csv", "-o", "out.qvx", "-w", "0" }, m_work.path().string(), m_temp.path().string());
        ASSERT_TRUE(program.WaitFor("Importing with ZPA-Standard-Format...")) << program.Output();
        program.Signal(SIGKILL);
        // A killed process has no exit status of its own, and Wait gives -1 for it. A run that had
        // already finished would give its status and show here.
        EXPECT_EQ(program.Wait(), -1);
    }
    std::vector<std::string> stale;
    // The name of the folder differs from run to run, so it is read from the disk. This has to
    // happen before the other entries are added, while the killed run's folder is the sole one.
    for (const auto& entry : std::filesystem::directory_iterator(m_temp.path()))
        stale.push_back(entry.path().filename().string());
    ASSERT_EQ(stale.size(), 1u) << "the killed run's folder stays behind";
    // Beside it: a folder without a lock file, one whose lock a live run holds, and a file of the
    // same form.
    std::filesystem::create_directory(m_temp.path() / "QVXCreator-nolock");
    std::filesystem::create_directory(m_temp.path() / "QVXCreator-living");
    WriteTextFile((m_temp.path() / "QVXCreator-living" / "QVXCreator.lock").string(), "");
    // The test plays the living run by holding the lock itself. The kernel drops such a lock when
    // the process that holds it ends, even by SIGKILL, so a lock that can be taken marks a folder
    // whose run is gone. If open fails, flock fails on the invalid descriptor and the assertion
    // ends the test.
    const int held = open((m_temp.path() / "QVXCreator-living" / "QVXCreator.lock").c_str(), O_RDWR);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    WriteTextFile((m_temp.path() / "QVXCreator-afile1").string(), "");

    const ProgramRun run = Run({ "-i", "pois.csv", "-o", "out.qvx", "-w", "0" });
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Has(
        "Removed the work folder " + (m_temp.path() / stale[0]).string() + " of an earlier run that ended abnormally."))
        << run.output;
    EXPECT_FALSE(std::filesystem::exists(m_temp.path() / stale[0]));
    for (const char* kept : { "QVXCreator-nolock", "QVXCreator-living", "QVXCreator-afile1" })
        EXPECT_TRUE(std::filesystem::exists(m_temp.path() / kept)) << kept;
    // The lock is given up only after the checks. Closing the descriptor before the run would
    // release it, and the folder "QVXCreator-living" would look abandoned.
    close(held);
    EXPECT_EQ(ReadFile(WorkFile("pois.csv")), StandardPoiFile());
}

} // namespace program_test
