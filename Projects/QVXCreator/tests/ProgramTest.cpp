// The compiler as a process: command lines, messages and exit statuses.
#include "QVXFileReader.h"
#include "TestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOI.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOICluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace program_test {

// The address sanitizer, as GCC and clang announce it.
#if defined(__SANITIZE_ADDRESS__)
#define PROGRAM_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PROGRAM_TEST_ASAN 1
#endif
#endif

namespace {

struct ProgramRun {
    int status = -1;
    std::string output;
    // The output's lines without their time prefix.
    std::vector<std::string> lines;

    bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    bool ShowsUsage() const { return Has("Examples:\n") && Has("QVXCreatorCustomerApp -help"); }
};

std::string ProgramPath()
{
    char self[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path(self, length > 0 ? static_cast<size_t>(length) : 0);
    return path.substr(0, path.find_last_of('/') + 1) + "QVXCreatorCustomerApp";
}

// Runs the program in folder with the arguments and TMPDIR set to tempFolder; with an address space
// limit in bytes (not under the address sanitizer, which needs far more address space).
ProgramRun RunProgram(const std::vector<std::string>& arguments, const std::string& folder,
    const std::string& tempFolder, rlim_t addressSpace = 0)
{
    ProgramRun run;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return run;
    const std::string program = ProgramPath();
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], 1);
        dup2(pipeEnds[1], 2);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        if (chdir(folder.c_str()) != 0)
            _exit(127);
        setenv("TMPDIR", tempFolder.c_str(), 1);
#if !defined(PROGRAM_TEST_ASAN)
        if (addressSpace != 0) {
            const rlimit limit { addressSpace, addressSpace };
            setrlimit(RLIMIT_AS, &limit);
        }
#endif
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    char buffer[4096];
    ssize_t count = 0;
    while ((count = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        run.output.append(buffer, static_cast<size_t>(count));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Lines are "hh:mm:ss message"; a message may end with a line feed of its own.
    size_t start = 0;
    while (start < run.output.size()) {
        size_t end = run.output.find('\n', start);
        if (end == std::string::npos)
            end = run.output.size();
        std::string line = run.output.substr(start, end - start);
        start = end + 1;
        if (line.size() > 9 && line[2] == ':' && line[5] == ':' && line[8] == ' ') {
            line = line.substr(9);
        } else if (line.empty() && !run.lines.empty()) {
            run.lines.back() += "\n";
            continue;
        }
        run.lines.push_back(line);
    }
    return run;
}

// The exit status the system reports for a result code.
int StatusOf(int result)
{
    return result & 0xFF;
}

class ProgramTest : public ::testing::Test {
protected:
    ProgramRun Run(const std::vector<std::string>& arguments, rlim_t addressSpace = 0)
    {
        return RunProgram(arguments, m_work.path().string(), m_temp.path().string(), addressSpace);
    }
    std::string WorkFile(const std::string& name) const { return m_work.file(name); }
    std::vector<std::string> TempEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_temp.path()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    TempFolder m_work;
    TempFolder m_temp;
};

} // namespace

TEST_F(ProgramTest, HelpAndNoArgumentsShowTheUsage)
{
    const std::vector<std::vector<std::string>> commandLines = { {}, { "-help" }, { "-HELP" }, { "-?" } };
    for (const auto& arguments : commandLines) {
        const ProgramRun run = Run(arguments);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(run.ShowsUsage()) << run.output;
        ASSERT_FALSE(run.lines.empty());
        EXPECT_EQ(run.lines.front(), "Creates a physical storage format (QVX) file from one or more input files. \n");
        EXPECT_FALSE(run.Has("Supported QVX version: 50")) << "the usage comes before the banner";
    }
    const ProgramRun run = Run({ "-help" });
    EXPECT_TRUE(run.Has("\t-ma          Set this major content version in the QVX\n"));
    EXPECT_TRUE(run.Has("QVXCreatorCustomerApp -i c:\\folder\\speedcams.csv -o c:\\folder\\speedcams.qvx -w 0"));
}

TEST_F(ProgramTest, BadCommandLinesEndWithTheirMessageAndResult)
{
    WriteTextFile(WorkFile("pois.csv"), StandardPoiFile());
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
        int result;
    };
    const Case cases[] = {
        { { "-i", "pois.csv", "-o", "out.qvx" }, "# Error: missing command switch -w", -5 },
        { { "-o", "out.qvx", "-w", "0" }, "# Error: missing command switch -i", -5 },
        { { "-help", "-i", "pois.csv", "-o", "out.qvx", "-w", "0" },
            "# Error: The parameter for switch \"-help\" was not found!", -4 },
        { { "-i", "pois.csv", "-o", "out.qvx", "-w", "-1" }, "# Error: The parameter for switch \"-w\" was not found!",
            -4 },
        { { "-i", "pois.csv", "-o", "out.qvx", "-w", "0", "-x", "1" }, "# Error: unknown switch \"-x\"", -3 },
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

TEST_F(ProgramTest, ACompilationRunsWithAPrivateClusterDatabaseThatItRemoves)
{
    WriteTextFile(WorkFile("pois.csv"), StandardPoiFile());
    const ProgramRun run = Run({ "-I", "pois.csv,400,49", "-o", "out.qvx", "-W", "3", "-MA", "2007", "-mi", "x", "-mt",
        "0X10", "-supplier", "17", "-media", "1" });
    EXPECT_EQ(run.status, 0) << run.output;
    // Switch names are read without regard to case.
    EXPECT_TRUE(run.Has("major version: 2007")) << run.output;
    EXPECT_TRUE(run.Has("# WARNING: invalid minor version: x, using default minor version: 0"));
    EXPECT_TRUE(run.Has("# WARNING: invalid master type: 0X10, using default master type: 0"));
    EXPECT_TRUE(run.Has("Warning: invalid supplier value: 17"));
    EXPECT_FALSE(run.ShowsUsage());
    EXPECT_TRUE(TempEntries().empty()) << "the run's private cluster database is gone";
}

TEST_F(ProgramTest, ACompilationWritesItsQvxFileOrFailsWithTheFileNamed)
{
    WriteTextFile(WorkFile("pois.csv"), StandardPoiFile());
    ProgramRun run = Run({ "-i", "pois.csv", "-o", "out.qvx", "-w", "0" });
    EXPECT_EQ(run.status, 0) << run.output;
    const QVXFileReader file(WorkFile("out.qvx"));
    ASSERT_TRUE(file.Valid()) << run.output;
    EXPECT_EQ(file.U32(2), 50u);
    EXPECT_EQ(file.U32(6), 506u);
    EXPECT_EQ(file.U32(10), 506u) << "the index block follows the header";
    EXPECT_EQ(file.U32(313), 364u);
    EXPECT_EQ(file.Text(162), "out.qvx");
    // A run without -db names its cluster database "db.dbs", not its private path: two runs on the
    // same input write the same file.
    EXPECT_EQ(file.Text(34), "db.dbs");
    run = Run({ "-i", "pois.csv", "-o", "out.qvx", "-w", "0" });
    EXPECT_EQ(run.status, 0) << run.output;
    std::vector<uint8_t> again = QVXFileReader(WorkFile("out.qvx")).bytes;
    std::vector<uint8_t> first = file.bytes;
    // Apart from the creation time and the cluster database's unique id, which each run makes anew.
    for (std::vector<uint8_t>* bytes : { &first, &again }) {
        ASSERT_GE(bytes->size(), 376u);
        std::fill(bytes->begin() + 345, bytes->begin() + 349, 0);
        std::fill(bytes->begin() + 368, bytes->begin() + 376, 0);
    }
    EXPECT_TRUE(first == again);
    const uint32_t metaOffset = file.U32(386);
    const uint32_t metaSize = file.U32(390);
    EXPECT_GE(metaOffset, 870u);
    EXPECT_GT(metaSize, 0u);
    EXPECT_EQ(static_cast<size_t>(metaOffset) + metaSize, file.bytes.size());
    OnBFormatConfigSet set;
    EXPECT_TRUE(file.ParseMetaData(set));
    EXPECT_EQ(set.GetPOIConfig()->m_clusterHeadSize, 17) << "the POI layout of the file";

    run = Run({ "-i", "pois.csv", "-o", "missing/out.qvx", "-w", "0" });
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_TRUE(run.Has("ERROR: Cannot create file missing/out.qvx!")) << run.output;
    EXPECT_TRUE(run.Has("Export failed!")) << run.output;
    EXPECT_FALSE(std::filesystem::exists(WorkFile("missing")));
}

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
    EXPECT_FALSE(run.Has("Backup of cluster database (cluster.dbs.bak) already exists and will be deleted."));
    run = Run(arguments);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Has("Backup of cluster database (cluster.dbs.bak) already exists and will be deleted."))
        << run.output;
    EXPECT_TRUE(run.Has("Moved existing cluster database cluster.dbs to *.bak"));
}

TEST_F(ProgramTest, ADbSwitchNamingAnInputOrAFolderIsRefusedBeforeAnythingIsTouched)
{
    WriteTextFile(WorkFile("pois.csv"), StandardPoiFile());
    WriteTextFile(WorkFile("more.csv"), StandardPoiFile());
    WriteTextFile(WorkFile("old.dbs.bak"), StandardPoiFile());
    std::filesystem::create_directory(WorkFile("store"));
    WriteTextFile(WorkFile("store/keep.txt"), "kept");
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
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
    for (const char* name : { "pois.csv.bak", "more.csv.bak", "store.bak", "out.qvx", "old.dbs" })
        EXPECT_FALSE(std::filesystem::exists(WorkFile(name))) << name;
    EXPECT_TRUE(std::filesystem::exists(WorkFile("store/keep.txt")));
}

TEST_F(ProgramTest, ValidatingAFileWithoutLineFeedsEndsAtTheLineLimit)
{
    // /dev/zero has no line feed: its first line would take all memory. 256 MiB of address space
    // hold the program and a line of 1 MiB.
    for (const char* option : { "-vs", "-v" }) {
        const ProgramRun run = Run({ option, "/dev/zero" }, rlim_t(256) << 20);
        EXPECT_EQ(run.status, StatusOf(-4003)) << option << "\n" << run.output;
        EXPECT_TRUE(run.Has("ERROR: line 1 is longer than 1048576 bytes!")) << option << "\n" << run.output;
        EXPECT_TRUE(run.Has("Validation Failed!")) << option;
    }
}

TEST_F(ProgramTest, ValidationRunsOnItsOwn)
{
    WriteTextFile(WorkFile("standard.csv"), StandardPoiFile());
    WriteTextFile(WorkFile("free.csv"), "; longitude,latitude,name\n11.5,48.1,Blitzer\n");
    WriteTextFile(WorkFile("broken.csv"), "11.5,,Blitzer\n");
    struct Case {
        std::vector<std::string> arguments;
        int result;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        { { "-vs", "standard.csv" }, 0,
            { "Validating with ZPA-Standard-Format...", "File standard.csv", "Validation OK!" } },
        { { "-vs", "free.csv" }, -4003, { "File free.csv", "Validation Failed!" } },
        { { "-v", "free.csv" }, 0,
            { "Validation Failed!", "Validating with NON-ZPA-Standard-Format...", "2 lines processed",
                "Validation OK!" } },
        { { "-V", "broken.csv" }, -4008, { "ERROR in line 1!", "Validation Failed!" } },
        { { "-vs", "missing.csv" }, -4001, { "Error: Validation failed! Could not open file!" } },
    };
    for (const Case& c : cases) {
        const ProgramRun run = Run(c.arguments);
        EXPECT_EQ(run.status, StatusOf(c.result)) << run.output;
        for (const std::string& message : c.messages)
            EXPECT_TRUE(run.Has(message)) << message << "\n" << run.output;
    }
}

TEST_F(ProgramTest, CustomPOIFilesOfEveryKindAreImportedAndClustered)
{
    std::filesystem::create_directory(WorkFile("in"));
    WriteTextFile(WorkFile("in/a.csv"), StandardPoiFile());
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
        ProDatabase& cluster = ProDatabase::GetClusterDatabase();
        ASSERT_TRUE(cluster.open(WorkFile("cluster.dbs"), dbDatabase::dbReadOnly));
        std::vector<std::pair<uint16_t, bool>> pois; // type, clustered
        dbCursor<DbPOI> poiCursor;
        for (DbPOI* poi = poiCursor.select() > 0 ? poiCursor.get() : nullptr; poi != nullptr; poi = poiCursor.next())
            pois.emplace_back(poi->m_type, !poi->m_cluster.isNull());
        std::sort(pois.begin(), pois.end());
        EXPECT_EQ(pois, (std::vector<std::pair<uint16_t, bool>> { { 34, true }, { 400, true }, { 700, true }, { 700, true } }));
        dbCursor<DbPOICluster> clusters;
        EXPECT_GE(clusters.select(), 1);
        dbCursor<DbClusterConfig> configs;
        configs.select();
        EXPECT_EQ(configs->m_supplier, 7) << "the POI document's supplier";
        cluster.close();
    }

    // A CSV file of neither layout ends the run with its code: -4003, exit status 93.
    WriteTextFile(WorkFile("bad.csv"), "11.5,48.1\n");
    run = Run({ "-i", "bad.csv", "-o", "bad.qvx", "-w", "0" });
    EXPECT_EQ(run.status, StatusOf(-4003)) << run.output;
    EXPECT_EQ(run.status, 93);
    EXPECT_FALSE(std::filesystem::exists(WorkFile("bad.qvx")));
}

} // namespace program_test
