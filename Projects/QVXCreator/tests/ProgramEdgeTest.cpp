// The compiler as a process at the edges of its file handling: empty file values, full disks during
// the import and the QVX write, names that are no UTF-8, FIFOs among the inputs, the lock and the
// backup of a -db database reached through links, and a cluster database that cannot be made.
#include "ProgramRunner.h"

#include "testsupport/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace program_edge_test {

using namespace program_runner;

namespace {

// A small file system of its own at a folder: a tmpfs mounted there (as root), removed again at the
// end. Without it (not root, or mounting refused) a test limits the file size instead.
class SmallDisk {
public:
    SmallDisk(const std::string& folder, const std::string& options)
        : m_folder(folder)
    {
        std::filesystem::create_directories(folder);
        m_mounted = geteuid() == 0 && mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            umount2(m_folder.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool Mounted() const { return m_mounted; }

private:
    std::string m_folder;
    bool m_mounted = false;
};

// Fills the file system that holds path with the file at path, up to its last byte, then leaves
// room bytes free again.
void FillDisk(const std::string& path, off_t room = 0)
{
    const int handle = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string block(4096, 'x');
    while (handle >= 0 && write(handle, block.data(), block.size()) > 0) { }
    for (int i = 0; handle >= 0 && i < 4096 && write(handle, "x", 1) == 1; i++) { }
    struct stat filled = {};
    if (handle >= 0 && room > 0 && fstat(handle, &filled) == 0) {
        EXPECT_EQ(ftruncate(handle, std::max<off_t>(0, filled.st_size - room)), 0);
    }
    if (handle >= 0)
        close(handle);
}

// The index of the first line that starts with begin, or the number of lines.
size_t LineIndex(const ProgramRun& run, const std::string& begin)
{
    for (size_t i = 0; i < run.lines.size(); i++)
        if (run.lines[i].compare(0, begin.size(), begin) == 0)
            return i;
    return run.lines.size();
}

size_t CountLines(const ProgramRun& run, const std::string& line)
{
    return static_cast<size_t>(std::count(run.lines.begin(), run.lines.end(), line));
}

// Whether the run's output holds the text anywhere.
bool Says(const ProgramRun& run, const std::string& text)
{
    return run.output.find(text) != std::string::npos;
}

class ProgramEdgeTest : public ProgramTest {
protected:
    // Runs the program with its own TMPDIR.
    ProgramRun RunWithTemp(const std::vector<std::string>& arguments, const std::string& temp)
    {
        return RunProgram(arguments, m_work.path().string(), temp);
    }
};

} // namespace

// An empty value of a switch that names a file the run writes is a switch without a value: told
// framed as empty, with the usage and -4, before anything is made (it ended with SIGABRT).
TEST_F(ProgramEdgeTest, EmptyFileValuesAreSwitchesWithoutAValue)
{
    WriteTextFile(WorkFile("pois.csv"), StandardPoiFile());
    struct Case {
        std::vector<std::string> switches;
        std::string message;
    };
    const Case cases[] = {
        { { "-o", "" }, "# Error: The parameter for switch \"-o\" is empty!" },
        { { "-o", "out.qvx", "-s", "" }, "# Error: The parameter for switch \"-s\" is empty!" },
        { { "-o", "out.qvx", "-db", "" }, "# Error: The parameter for switch \"-db\" is empty!" },
        { { "-o", "out.qvx", "-DB", "  " }, "# Error: The parameter for switch \"-DB\" is empty!" },
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = { "-i", "pois.csv", "-w", "0" };
        arguments.insert(arguments.end(), c.switches.begin(), c.switches.end());
        const ProgramRun run = Run(arguments);
        EXPECT_EQ(run.status, StatusOf(-4)) << c.message << "\n" << run.output;
        EXPECT_TRUE(run.Has(c.message)) << run.output;
        EXPECT_TRUE(run.ShowsUsage()) << run.output;
        EXPECT_FALSE(Says(run, "terminate called")) << run.output;
    }
    EXPECT_EQ(FilesStartingWith(m_work.path(), "").size(), 1u) << "only the input is there";
    EXPECT_TRUE(TempEntries().empty());
}

// A disk that fills while the POIs are imported ends the run with the database's result code, the
// disk and its folder named; the earlier map stays, and no work folder is left (it ended with
// SIGABRT, and the work folder stayed in TMPDIR).
TEST_F(ProgramEdgeTest, DiskThatFillsDuringTheImportEndsTheRunWithItsReason)
{
    WriteTextFile(WorkFile("many.csv"), ManyPoisFile(5000));
    WriteTextFile(WorkFile("map.qvx"), "the earlier map");
    const std::string disk = WorkFile("disk");
    SmallDisk small(disk, "size=1m");
    std::filesystem::create_directories(disk + "/temp");
    struct Case {
        std::vector<std::string> switches;
        std::string temp;
        std::string full; // the folder the message names
    };
    const Case cases[] = {
        { { "-db", "disk/c.dbs" }, m_temp.path().string(), "disk" },
        { {}, disk + "/temp", disk + "/temp (TMPDIR)" },
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = { "-i", "many.csv", "-o", "map.qvx", "-w", "0" };
        arguments.insert(arguments.end(), c.switches.begin(), c.switches.end());
        ProgramRun run;
        if (small.Mounted()) {
            run = RunWithTemp(arguments, c.temp);
        } else {
            FileSizeLimit limit(1536 * 1024); // room for the empty database, not for the POIs
            run = RunWithTemp(arguments, c.temp);
        }
        EXPECT_EQ(run.status, StatusOf(-13)) << run.output;
        EXPECT_FALSE(Says(run, "terminate called")) << run.output;
        EXPECT_TRUE(run.Has("Database Error")) << run.output;
        if (small.Mounted()) {
            EXPECT_TRUE(HasLine(run, "ERROR: No space left on device: the disk of the folder " + c.full + " is full.",
                "could not be built; no QVX file was written."))
                << run.output;
        }
        EXPECT_EQ(ReadFile(WorkFile("map.qvx")), "the earlier map");
        EXPECT_TRUE(std::filesystem::is_empty(disk + "/temp")) << "the work folder is removed";
        std::filesystem::remove(disk + "/c.dbs");
        std::filesystem::remove(disk + "/c.dbs.lock");
    }
}

// A run that fails on a full disk after it moved the good database to its backup removes its partial
// database and its lock, and says that the backup is the last good database: the good database
// survives byte for byte (the third run moved the partial file over it; later the partial file and
// its lock stayed and kept the disk full).
TEST_F(ProgramEdgeTest, FailedRunOnAFullDiskKeepsTheLastGoodDatabase)
{
    WriteTextFile(WorkFile("pois.csv"), StandardPoiFile());
    const std::string disk = WorkFile("disk");
    SmallDisk small(disk, "size=2m");
    const std::vector<std::string> arguments = { "-i", "pois.csv", "-o", "map.qvx", "-w", "0", "-db", "disk/c.dbs" };
    const ProgramRun first = Run(arguments);
    ASSERT_EQ(first.status, 0) << first.output;
    const std::string good = ReadFile(disk + "/c.dbs");
    ASSERT_GT(good.size(), 0u);

    ProgramRun failed;
    if (small.Mounted()) {
        // Room for the lock file, not for a second database.
        FillDisk(disk + "/filler", 256 * 1024);
        failed = Run(arguments);
        std::filesystem::remove(disk + "/filler");
    } else {
        FileSizeLimit limit(good.size() / 4);
        failed = Run(arguments);
    }
    EXPECT_EQ(failed.status, StatusOf(-13)) << failed.output;
    EXPECT_FALSE(Says(failed, "terminate called")) << failed.output;
    if (small.Mounted()) {
        EXPECT_TRUE(HasLine(failed, "ERROR: No space left on device: the disk of the folder disk is full.", ""))
            << failed.output;
    }
    EXPECT_EQ(ReadFile(disk + "/c.dbs.bak"), good) << "the failed run keeps the good database in the backup";
    EXPECT_TRUE(failed.Has("The unfinished cluster database disk/c.dbs was removed; the last good cluster database is "
                           "kept as disk/c.dbs.bak."))
        << failed.output;
    EXPECT_FALSE(std::filesystem::exists(disk + "/c.dbs"));
    EXPECT_FALSE(std::filesystem::exists(disk + "/c.dbs.lock"));

    const ProgramRun third = Run(arguments);
    EXPECT_EQ(third.status, 0) << third.output;
    EXPECT_FALSE(HasLine(third, "The cluster database disk/c.dbs was left unfinished", "")) << third.output;
    EXPECT_TRUE(ReadFile(disk + "/c.dbs.bak") == good) << "the backup is the good database, byte for byte";
    EXPECT_TRUE(QVXFileReader(WorkFile("map.qvx")).Valid());
}

// A full disk while the QVX file is written says so, and where; the earlier map stays.
TEST_F(ProgramEdgeTest, FullDiskDuringTheQvxWriteSaysNoSpaceLeft)
{
    WriteTextFile(WorkFile("pois.csv"), StandardPoiFile());
    const std::string disk = WorkFile("disk");
    SmallDisk small(disk, "size=256k");
    if (!small.Mounted())
        GTEST_SKIP() << "no small file system can be mounted here (not root): the QVX write's reason is not shown";
    WriteTextFile(disk + "/map.qvx", "the earlier map");
    FillDisk(disk + "/filler");
    const ProgramRun run = Run({ "-i", "pois.csv", "-o", "disk/map.qvx", "-w", "0" });
    EXPECT_EQ(run.status, StatusOf(-9)) << run.output;
    EXPECT_TRUE(run.Has("ERROR: QVX file disk/map.qvx not written: write error: No space left on device"))
        << run.output;
    EXPECT_EQ(ReadFile(disk + "/map.qvx"), "the earlier map");
    EXPECT_EQ(FilesStartingWith(disk, "map.qvx").size(), 1u) << "no temporary is left";
}

// Names that are no UTF-8 (Latin-1 bytes, as old archives hold) are read and written under the bytes
// given, also in a pattern's folder, and shown escaped in a message (they were "not found", written
// under U+FFFD, or ended a pattern's run with 95).
TEST_F(ProgramEdgeTest, LatinOneNamesAreOpenedAndWrittenAsGiven)
{
    const std::string name = "M\xFCller";
    WriteTextFile(WorkFile(name + ".csv"), StandardPoiFile());
    const ProgramRun run
        = Run({ "-i", name + ".csv", "-o", name + ".qvx", "-w", "0", "-db", name + ".dbs", "-s", name + ".txt" });
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(QVXFileReader(WorkFile(name + ".qvx")).Valid()) << run.output;
    EXPECT_TRUE(std::filesystem::exists(WorkFile(name + ".dbs")));
    EXPECT_TRUE(std::filesystem::exists(WorkFile(name + ".txt")));
    for (const std::string& file : FilesStartingWith(m_work.path(), ""))
        EXPECT_EQ(file.find("\xEF\xBF\xBD"), std::string::npos) << "a name with U+FFFD: " << file;

    std::filesystem::create_directory(WorkFile("in"));
    const std::vector<std::string> inputs = { "a.csv", "G\xE4rten.csv", "z.csv" };
    for (const std::string& input : inputs)
        WriteTextFile(WorkFile("in/" + input), StandardPoiFile());
    const ProgramRun pattern = Run({ "-i", "in/*.csv", "-o", "in.qvx", "-w", "0" });
    EXPECT_EQ(pattern.status, 0) << pattern.output;
    EXPECT_EQ(CountLines(pattern, "1 POIs created"), inputs.size()) << pattern.output;
    EXPECT_TRUE(pattern.Has("File validation ok: in/G\\xE4rten.csv")) << pattern.output;

    const ProgramRun missing = Run({ "-i", "x\xFCy.csv", "-o", "x.qvx", "-w", "0" });
    EXPECT_EQ(missing.status, StatusOf(-4002)) << missing.output;
    EXPECT_TRUE(missing.Has("# Error: Input file (x\\xFCy.csv) not found!")) << missing.output;
}

// A FIFO among the inputs, named or matched by a pattern, is refused with its name before it is
// opened (a pattern's FIFO was waited on for ever).
TEST_F(ProgramEdgeTest, FifoAmongTheInputsIsRefusedBeforeItIsOpened)
{
    std::filesystem::create_directory(WorkFile("in"));
    WriteTextFile(WorkFile("in/a.csv"), StandardPoiFile());
    ASSERT_EQ(mkfifo(WorkFile("in/b.csv").c_str(), 0644), 0);
    struct Case {
        std::string input;
        std::string message;
    };
    const Case cases[] = {
        { "in/*.csv", "# Error: Input file (in/b.csv) is not a regular file!" },
        { "in/b.csv", "# Error: Input file (in/b.csv) is not a regular file!" },
    };
    for (const Case& c : cases) {
        std::string output;
        const int status = RunWithDeadline({ "-i", c.input, "-o", "out.qvx", "-w", "0" }, 20, output);
        EXPECT_EQ(status, StatusOf(-4002)) << c.input << "\n" << output;
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
        EXPECT_EQ(output.find("Validating with"), std::string::npos) << "refused before any file is read\n" << output;
    }
    EXPECT_FALSE(std::filesystem::exists(WorkFile("out.qvx")));
}

// The lock and the backup of -db follow the file, not the spelling: a link to a database that another
// run holds is refused, a run through a link backs up the file itself and the link stays, and a lock
// file that another name also reaches is never written into.
TEST_F(ProgramEdgeTest, LockAndBackupOfTheDatabaseFollowTheFile)
{
    WriteTextFile(WorkFile("pois.csv"), StandardPoiFile());
    const std::vector<std::string> run = { "-i", "pois.csv", "-o", "out.qvx", "-w", "0", "-db" };
    auto withDatabase = [&](const std::string& database) {
        std::vector<std::string> arguments = run;
        arguments.push_back(database);
        return Run(arguments);
    };
    ASSERT_EQ(withDatabase("real.dbs").status, 0);
    const std::string good = ReadFile(WorkFile("real.dbs"));
    std::filesystem::create_symlink("real.dbs", WorkFile("alias.dbs"));

    {
        // Another run's lock: the file, locked.
        const int held = open(WorkFile("real.dbs.lock").c_str(), O_RDWR | O_CREAT, 0644);
        ASSERT_GE(held, 0);
        ASSERT_EQ(flock(held, LOCK_EX), 0);
        const ProgramRun busy = withDatabase("alias.dbs");
        close(held);
        std::filesystem::remove(WorkFile("real.dbs.lock"));
        EXPECT_EQ(busy.status, StatusOf(-8)) << busy.output;
        EXPECT_TRUE(busy.Has("# Error: The cluster database (alias.dbs) is in use by another run!")) << busy.output;
        EXPECT_EQ(ReadFile(WorkFile("real.dbs")), good);
        EXPECT_FALSE(std::filesystem::exists(WorkFile("real.dbs.bak")));
    }

    const ProgramRun linked = withDatabase("alias.dbs");
    EXPECT_EQ(linked.status, 0) << linked.output;
    EXPECT_TRUE(std::filesystem::is_symlink(WorkFile("alias.dbs")));
    EXPECT_EQ(ReadFile(WorkFile("real.dbs.bak")), good);
    EXPECT_FALSE(std::filesystem::exists(WorkFile("alias.dbs.bak")));
    EXPECT_FALSE(std::filesystem::exists(WorkFile("alias.dbs.lock")));

    struct Case {
        std::string other; // what the lock file is a hard link of
        std::string bytes;
    };
    const Case cases[] = { { "empty", "" }, { "notes", "a user's notes" } };
    for (const Case& c : cases) {
        WriteTextFile(WorkFile(c.other), c.bytes);
        std::filesystem::create_hard_link(WorkFile(c.other), WorkFile("real.dbs.lock"));
        const std::string before = ReadFile(WorkFile("real.dbs"));
        const ProgramRun refused = withDatabase("real.dbs");
        EXPECT_EQ(refused.status, StatusOf(-8)) << refused.output;
        EXPECT_TRUE(refused.Has("# Error: The lock file of the cluster database (real.dbs.lock) is linked elsewhere: "
                                "another name reaches the same file; it is left alone!"))
            << refused.output;
        EXPECT_EQ(ReadFile(WorkFile(c.other)), c.bytes) << c.other << " is written into";
        EXPECT_EQ(ReadFile(WorkFile("real.dbs")), before);
        std::filesystem::remove(WorkFile("real.dbs.lock"));
    }
}

// Messages that name what went wrong: a temporary folder that cannot be used (path, reason, hint), a
// pattern in a missing folder (the folder), a missing file to validate (its error once).
TEST_F(ProgramEdgeTest, MessagesNameThePathAndTheReason)
{
    WriteTextFile(WorkFile("pois.csv"), StandardPoiFile());
    WriteTextFile(WorkFile("plain"), "a file");
    const std::string hint = "Name the cluster database with -db, or set TMPDIR to a folder that can be written.";
    struct TempCase {
        std::string temp;
        std::string reason;
    };
    std::vector<TempCase> temps = {
        { WorkFile("missing"), "No such file or directory" },
        { WorkFile("plain"), "Not a directory" },
    };
    SmallDisk readOnly(WorkFile("readonly"), "size=64k,mode=0755");
    if (readOnly.Mounted()
        && mount("tmpfs", WorkFile("readonly").c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0)
        temps.push_back({ WorkFile("readonly"), "Read-only file system" });
    for (const TempCase& t : temps) {
        const ProgramRun run = RunWithTemp({ "-i", "pois.csv", "-o", "out.qvx", "-w", "0" }, t.temp);
        EXPECT_EQ(run.status, StatusOf(-13)) << run.output;
        EXPECT_TRUE(run.Has("Error: cannot create a temporary folder for the cluster database in " + t.temp + ": "
            + t.reason + ". " + hint))
            << run.output;
    }

    const ProgramRun pattern = Run({ "-i", "nodir/*.csv", "-o", "out.qvx", "-w", "0" });
    EXPECT_EQ(pattern.status, 0) << pattern.output;
    EXPECT_TRUE(pattern.Has("Warning: the folder nodir/ of the input file pattern does not exist, no QVX is created."))
        << pattern.output;

    const ProgramRun validation = Run({ "-i", "nodir/*.csv", "-o", "out.qvx", "-w", "0", "-v", "missing.csv" });
    EXPECT_NE(validation.status, 0) << validation.output;
    EXPECT_EQ(CountLines(validation, "ERROR: The POI file missing.csv does not exist!"), 1u) << validation.output;
    EXPECT_EQ(CountLines(validation, "Validation Failed!"), 1u) << validation.output;
}

// A -db database in a missing or closed folder: the warnings of the other switches come first, then
// the database's error and -13 (it ended with -8 before any warning).
TEST_F(ProgramEdgeTest, DatabaseThatCannotBeMadeIsToldAfterTheSwitchesWarnings)
{
    WriteTextFile(WorkFile("pois.csv"), StandardPoiFile());
    struct Case {
        std::string database;
        std::string message;
    };
    std::vector<Case> cases = {
        { "nodir/db.dbs", "# Error: The folder of the cluster database (nodir/db.dbs) does not exist!" },
    };
    SmallDisk closed(WorkFile("closed"), "size=64k");
    if (closed.Mounted() && mount("tmpfs", WorkFile("closed").c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0)
        cases.push_back(
            { "closed/db.dbs", "# Error: The folder of the cluster database (closed/db.dbs) cannot be written!" });
    else if (geteuid() != 0 && chmod(WorkFile("closed").c_str(), 0555) == 0)
        cases.push_back(
            { "closed/db.dbs", "# Error: The folder of the cluster database (closed/db.dbs) cannot be written!" });
    for (const Case& c : cases) {
        const ProgramRun run = Run({ "-i", "pois.csv,400,300", "-o", "x.qvx", "-w", "0", "-ma", "70000", "-mi", "x",
            "-mt", "0X10", "-idx", "y", "-supplier", "17", "-media", "z", "-db", c.database });
        EXPECT_EQ(run.status, StatusOf(-13)) << run.output;
        const size_t error = LineIndex(run, c.message);
        ASSERT_LT(error, run.lines.size()) << run.output;
        EXPECT_TRUE(run.Has("ERROR: Cannot open db file " + c.database + "!")) << run.output;
        for (const std::string& warning :
            { std::string("Wrong type or country code"), std::string("# WARNING: invalid major version: 70000"),
                std::string("# WARNING: invalid minor version: x"), std::string("# WARNING: invalid master type: 0X10"),
                std::string("# WARNING: invalid index info: y"), std::string("Warning: invalid supplier value: 17"),
                std::string("Warning: invalid value for creating media block: z") })
            EXPECT_LT(LineIndex(run, warning), error) << warning << " before the database's error\n" << run.output;
        EXPECT_FALSE(std::filesystem::exists(WorkFile("x.qvx")));
    }
    chmod(WorkFile("closed").c_str(), 0755);
}

} // namespace program_edge_test
