// The compiler as a process, on the files it must not destroy: targets that are no regular file or
// the map itself, planted temporaries, a database another run is using or an interrupted run left,
// and on what it tells the user about its inputs.
#include "ProgramRunner.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOI.h"
#include "testsupport/UnprivilegedUser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace program_safety_test {

using namespace program_runner;

namespace {

// What a file-system entry is, as far as a run could change it: its kind, node, device numbers and,
// for a regular file, its bytes.
struct Entry {
    bool exists = false;
    mode_t kind = 0;
    ino_t inode = 0;
    dev_t device = 0;
    std::string bytes;

    bool operator==(const Entry& other) const
    {
        return exists == other.exists && kind == other.kind && inode == other.inode && device == other.device
            && bytes == other.bytes;
    }
};

Entry Look(const std::string& path)
{
    Entry entry;
    struct stat status = {};
    if (lstat(path.c_str(), &status) != 0)
        return entry;
    entry.exists = true;
    entry.kind = status.st_mode & S_IFMT;
    entry.inode = status.st_ino;
    entry.device = status.st_rdev;
    if (S_ISREG(status.st_mode))
        entry.bytes = ReadFile(path);
    return entry;
}

std::string Describe(const Entry& entry)
{
    if (!entry.exists)
        return "(none)";
    switch (entry.kind) {
    case S_IFREG:
        return std::to_string(entry.bytes.size()) + "-byte file";
    case S_IFIFO:
        return "FIFO";
    case S_IFSOCK:
        return "socket";
    case S_IFCHR:
        return "character device";
    case S_IFLNK:
        return "link";
    case S_IFDIR:
        return "folder";
    default:
        return "other";
    }
}

// A socket bound to name in folder, closed again (the node stays). Bound by its short name from
// inside the folder: a socket's path is limited to 107 bytes.
bool MakeSocket(const std::string& folder, const std::string& name)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    if (chdir(folder.c_str()) != 0)
        return false;
    const int handle = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.c_str(), std::min(name.size() + 1, sizeof address.sun_path - 1));
    const bool bound = handle >= 0 && bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (handle >= 0)
        close(handle);
    std::filesystem::current_path(previous);
    return bound;
}

class ProgramSafetyTest : public ProgramTest { };

} // namespace

// A target, statistics file or cluster database that exists and is no regular file (a node the
// test makes in its own folder), the statistics file naming the map, and a statistics file that
// cannot be written, are refused before any work, and every such file stays as it was.
TEST_F(ProgramSafetyTest, TargetsThatMustNotBeWrittenAreRefusedBeforeAnyWorkAndLeftAsTheyWere)
{
    WriteTextFile(WorkFile("pois.csv"), StandardPoiFile());
    WriteTextFile(WorkFile("map.qvx"), "the earlier map");
    ASSERT_EQ(mkfifo(WorkFile("fifo").c_str(), 0644), 0);
    ASSERT_EQ(mkfifo(WorkFile("old.dbs.bak").c_str(), 0644), 0);
    WriteTextFile(WorkFile("old.dbs"), "a database");
    ASSERT_TRUE(MakeSocket(m_work.path().string(), "sock"));
    std::filesystem::create_symlink("fifo", WorkFile("tofifo.qvx"));
    std::filesystem::create_directory(WorkFile("folder"));
    const bool root = geteuid() == 0;
    // /dev/null's numbers: what `-o /dev/null` would replace on a system run as root.
    if (root) {
        EXPECT_EQ(mknod(WorkFile("null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    }
    struct Case {
        std::vector<std::string> switches;
        std::string victim;
        std::string message;
        bool needsRoot;
        int result = -8;
    };
    const std::vector<Case> cases = {
        { { "-o", "map.qvx", "-s", "map.qvx" }, "map.qvx",
            "# Error: The statistics file (map.qvx) is the target file map.qvx!", false },
        { { "-o", "./sub/../map.qvx", "-s", "map.qvx" }, "map.qvx",
            "# Error: The statistics file (map.qvx) is the target file ./sub/../map.qvx!", false },
        { { "-o", "fifo" }, "fifo", "# Error: The target file (fifo) is not a regular file!", false },
        { { "-o", "tofifo.qvx" }, "fifo", "# Error: The target file (tofifo.qvx) is not a regular file!", false },
        { { "-o", "out.qvx", "-s", "fifo" }, "fifo", "# Error: The statistics file (fifo) is not a regular file!",
            false },
        { { "-o", "out.qvx", "-db", "fifo" }, "fifo", "# Error: The cluster database (fifo) is not a regular file!",
            false },
        { { "-o", "out.qvx", "-db", "old.dbs" }, "old.dbs.bak",
            "# Error: The backup of the cluster database (old.dbs.bak) is not a regular file: the existing database "
            "cannot be moved there!",
            false, -14 },
        { { "-o", "sock" }, "sock", "# Error: The target file (sock) is not a regular file!", false },
        { { "-o", "out.qvx", "-db", "sock" }, "sock", "# Error: The cluster database (sock) is not a regular file!",
            false },
        { { "-o", "null" }, "null", "# Error: The target file (null) is not a regular file!", true },
        { { "-o", "out.qvx", "-s", "null" }, "null", "# Error: The statistics file (null) is not a regular file!",
            true },
        { { "-o", "out.qvx", "-db", "null" }, "null", "# Error: The cluster database (null) is not a regular file!",
            true },
        { { "-o", "out.qvx", "-s", "folder" }, "folder", "# Error: The statistics file (folder) is a folder!", false },
        { { "-o", "out.qvx", "-s", "missing/stats.xml" }, "missing",
            "# Error: The folder of the statistics file (missing/stats.xml) does not exist!", false },
    };
    std::filesystem::create_directory(WorkFile("sub"));
    for (const Case& c : cases) {
        if (c.needsRoot && !root)
            continue; // a character device is made by root only
        const Entry before = Look(WorkFile(c.victim));
        std::vector<std::string> arguments = { "-i", "pois.csv", "-w", "0" };
        arguments.insert(arguments.end(), c.switches.begin(), c.switches.end());
        const ProgramRun run = Run(arguments);
        EXPECT_EQ(run.status, StatusOf(c.result)) << c.message << "\n" << run.output;
        EXPECT_TRUE(run.Has(c.message)) << c.message << "\n" << run.output;
        EXPECT_FALSE(run.Has("Validating with ZPA-Standard-Format...")) << "refused before any work\n" << run.output;
        const Entry after = Look(WorkFile(c.victim));
        EXPECT_TRUE(after == before) << c.message << ": " << Describe(before) << " became " << Describe(after);
        EXPECT_FALSE(std::filesystem::exists(WorkFile(c.victim + ".bak")) && c.victim != "old.dbs.bak") << c.message;
    }
    EXPECT_FALSE(std::filesystem::exists(WorkFile("out.qvx")));
    EXPECT_TRUE(TempEntries().empty());
}

// A target or statistics file that the user may not write, in a folder where the user may make files,
// is refused before any work with the system's reason, and stays as it was; as root the program runs
// as a user without root's rights (root's read-only map, run by another user).
TEST_F(ProgramSafetyTest, FilesTheUserMayNotWriteAreRefusedBeforeAnyWork)
{
    if (!UnprivilegedUser::mayReach(ProgramPath()))
        GTEST_SKIP() << "the user without root's rights cannot reach " << ProgramPath();
    WriteTextFile(WorkFile("pois.csv"), StandardPoiFile());
    for (const char* name : { "map.qvx", "stats.xml" }) {
        WriteTextFile(WorkFile(name), std::string("the earlier ") + name);
        ASSERT_EQ(chmod(WorkFile(name).c_str(), 0444), 0);
    }
    ASSERT_TRUE(UnprivilegedUser::openToEveryone(m_work.path().string()));
    ASSERT_TRUE(UnprivilegedUser::openToEveryone(m_temp.path().string()));
    struct Case {
        std::vector<std::string> switches;
        std::string victim;
        std::string message;
    };
    const Case cases[] = {
        { { "-o", "map.qvx" }, "map.qvx", "# Error: The target file (map.qvx) cannot be written: Permission denied!" },
        { { "-o", "out.qvx", "-s", "stats.xml" }, "stats.xml",
            "# Error: The statistics file (stats.xml) cannot be written: Permission denied!" },
    };
    for (const Case& c : cases) {
        const Entry before = Look(WorkFile(c.victim));
        std::vector<std::string> arguments = { "-i", "pois.csv", "-w", "0" };
        arguments.insert(arguments.end(), c.switches.begin(), c.switches.end());
        ProgramRun run;
        {
            UnprivilegedUser user;
            ASSERT_TRUE(user.active()) << "root could not give up its rights";
            run = Run(arguments);
        }
        EXPECT_EQ(run.status, StatusOf(-8)) << c.message << "\n" << run.output;
        EXPECT_TRUE(run.Has(c.message)) << c.message << "\n" << run.output;
        EXPECT_FALSE(run.Has("Validating with ZPA-Standard-Format...")) << "refused before any work\n" << run.output;
        const Entry after = Look(WorkFile(c.victim));
        EXPECT_TRUE(after == before) << c.message << ": " << Describe(before) << " became " << Describe(after);
    }
    EXPECT_FALSE(std::filesystem::exists(WorkFile("out.qvx")));
    EXPECT_TRUE(TempEntries().empty());
}

// Every file of the folder, as a run could change it (the folder's own entry left out).
std::map<std::string, Entry> Snapshot(const std::filesystem::path& folder)
{
    std::map<std::string, Entry> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        entries[std::filesystem::relative(entry.path(), folder).string()] = Look(entry.path().string());
    return entries;
}

// The rows of a snapshot that differ from another, for a message.
std::string Changes(const std::map<std::string, Entry>& before, const std::map<std::string, Entry>& after)
{
    std::string text;
    for (const auto& [name, entry] : before) {
        const auto found = after.find(name);
        const Entry now = found == after.end() ? Entry() : found->second;
        if (!(now == entry))
            text += name + ": " + Describe(entry) + " became " + Describe(now) + "\n";
    }
    for (const auto& [name, entry] : after)
        if (before.find(name) == before.end())
            text += name + ": new " + Describe(entry) + "\n";
    return text;
}

// Before anything is moved, the -db database and the files beside it are checked as the target file
// is, as root and as a user without root's rights, and a refused run leaves every file byte for byte:
// a database or backup the user may not write (it was moved to the backup, and deleted by the next
// run, where -o was refused), a -db file that is no cluster database (it was moved aside and deleted
// by the next run), a backup that is none (it was replaced), an input whose name gives no layout (the
// good database had become the backup, and the older backup was gone), outputs named like the
// database's journals (the next run deleted them), a folder at the journal's name ("cannot open db
// file. Check rights!" without naming it).
TEST_F(ProgramSafetyTest, TheDatabaseAndTheFilesBesideItAreCheckedBeforeAnythingMoves)
{
    WriteTextFile(WorkFile("seed.csv"), StandardPoiFile());
    ASSERT_EQ(Run({ "-i", "seed.csv", "-o", "seed.qvx", "-w", "0", "-db", "older.dbs" }).status, 0);
    std::string other = StandardPoiFile();
    other.replace(other.find("Blitzer"), 7, "Radar");
    WriteTextFile(WorkFile("seed.csv"), other);
    ASSERT_EQ(Run({ "-i", "seed.csv", "-o", "seed.qvx", "-w", "0", "-db", "newer.dbs" }).status, 0);
    const std::string database = ReadFile(WorkFile("newer.dbs"));
    const std::string backup = ReadFile(WorkFile("older.dbs"));
    const std::string map = ReadFile(WorkFile("seed.qvx"));
    ASSERT_NE(database, backup);
    const bool reachable = UnprivilegedUser::mayReach(ProgramPath());
    const bool root = geteuid() == 0;

    struct Case {
        std::string name;
        std::function<void()> make; // after pois.csv, c.dbs and c.dbs.bak are in place
        std::vector<std::string> switches; // after -w 0
        int result; // as a user without root's rights
        std::string message;
        int resultAsRoot; // root may write any file: the run may go on
        bool onlyAsUser = false; // a file of root's is another user's only for that user
    };
    const auto readOnly = [this](const std::string& name) { ASSERT_EQ(chmod(WorkFile(name).c_str(), 0444), 0); };
    const auto write
        = [this](const std::string& name, const std::string& bytes) { WriteTextFile(WorkFile(name), bytes); };
    const std::vector<std::string> compile = { "-i", "pois.csv", "-o", "out.qvx", "-db", "c.dbs" };
    auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> switches = compile;
        switches.insert(switches.end(), extra.begin(), extra.end());
        return switches;
    };
    const std::vector<Case> cases = {
        { "a read-only database", [&] { readOnly("c.dbs"); }, compile, -8,
            "# Error: The cluster database (c.dbs) cannot be written: Permission denied!", 0 },
        { "another user's database", [this] { chown(WorkFile("c.dbs").c_str(), 0, 0); }, compile, -8,
            "# Error: The cluster database (c.dbs) cannot be written: Permission denied!", 0, true },
        { "a read-only backup", [&] { readOnly("c.dbs.bak"); }, compile, -8,
            "# Error: The backup of the cluster database (c.dbs.bak) cannot be written: Permission denied!", 0 },
        { "-db naming an old QVX file", [&] { write("old.qvx", map); },
            { "-i", "pois.csv", "-o", "out.qvx", "-db", "old.qvx" }, -14,
            "# Error: The cluster database (old.qvx) is a file of another kind, no cluster database: it is neither "
            "moved aside nor replaced!",
            -14 },
        { "-db naming a CSV file", [&] { write("mine.csv", StandardPoiFile()); },
            { "-i", "pois.csv", "-o", "out.qvx", "-db", "mine.csv" }, -14,
            "# Error: The cluster database (mine.csv) is a file of another kind, no cluster database: it is neither "
            "moved aside nor replaced!",
            -14 },
        { "-db naming a file of NUL bytes", [&] { write("zeros.dbs", std::string(8192, '\0')); },
            { "-i", "pois.csv", "-o", "out.qvx", "-db", "zeros.dbs" }, -14,
            "# Error: The cluster database (zeros.dbs) is a file of another kind, no cluster database: it is "
            "neither moved aside nor replaced!",
            -14 },
        { "-db naming an empty file", [&] { write("empty.dbs", ""); },
            { "-i", "pois.csv", "-o", "out.qvx", "-db", "empty.dbs" }, -14,
            "# Error: The cluster database (empty.dbs) is an empty file, no cluster database: it is neither moved "
            "aside nor replaced!",
            -14 },
        { "a backup that is a CSV file", [&] { write("c.dbs.bak", StandardPoiFile()); }, compile, -14,
            "# Error: The backup of the cluster database (c.dbs.bak) is a file of another kind, no cluster database: "
            "the existing database would replace it; it is left alone!",
            -14 },
        { "an input whose name gives no layout", [&] { write("pois.asc", StandardPoiFile()); },
            { "-i", "pois.asc", "-o", "out.qvx", "-db", "c.dbs" }, -4000,
            "ERROR: The POI file pois.asc is read by its name's ending: .csv for a CSV file, .xml for a POI document "
            "(in any letter case).",
            -4000 },
        { "an input that is the database's journal", [&] { write("c.dbs-journal", StandardPoiFile()); },
            { "-i", "c.dbs-journal", "-o", "out.qvx", "-db", "c.dbs" }, -14,
            "# Error: The rollback journal of the cluster database (c.dbs-journal) is the input file c.dbs-journal!",
            -14 },
        { "-o named like the rollback journal", [] {}, { "-i", "pois.csv", "-o", "c.dbs-journal", "-db", "c.dbs" }, -8,
            "# Error: The target file (c.dbs-journal) is the rollback journal of the cluster database c.dbs!", -8 },
        { "-o named like the write-ahead log", [] {}, { "-i", "pois.csv", "-o", "c.dbs-wal", "-db", "c.dbs" }, -8,
            "# Error: The target file (c.dbs-wal) is the write-ahead log of the cluster database c.dbs!", -8 },
        { "-s named like the shared-memory file", [] {}, with({ "-s", "c.dbs-shm" }), -8,
            "# Error: The statistics file (c.dbs-shm) is the shared-memory file of the cluster database c.dbs!", -8 },
        { "a folder at the journal's name",
            [&] {
                std::filesystem::create_directory(WorkFile("c.dbs-journal"));
                write("c.dbs-journal/notes", "a user's notes");
            },
            compile, -14,
            "# Error: The rollback journal of the cluster database (c.dbs-journal) is a folder: the cluster database "
            "cannot be built beside it; it is left alone!",
            -14 },
    };
    for (const bool asUser : { false, true }) {
        if (asUser && !reachable) {
            std::printf(
                "the rows as a user without root's rights are skipped: it cannot reach %s\n", ProgramPath().c_str());
            continue;
        }
        for (const Case& c : cases) {
            if (c.onlyAsUser && !(asUser && root))
                continue;
            SCOPED_TRACE(c.name + (asUser ? " (as a user without root's rights)" : ""));
            for (const auto& entry : std::filesystem::directory_iterator(m_work.path()))
                std::filesystem::remove_all(entry.path());
            WriteTextFile(WorkFile("pois.csv"), StandardPoiFile());
            WriteTextFile(WorkFile("c.dbs"), database);
            WriteTextFile(WorkFile("c.dbs.bak"), backup);
            // The user's own files, in folders open to it.
            for (const auto& entry : std::filesystem::directory_iterator(m_work.path()))
                ASSERT_TRUE(UnprivilegedUser::giveToUser(entry.path().string()));
            c.make();
            // What the row made is the user's own too, but for a file it gave another user.
            for (const auto& entry : std::filesystem::recursive_directory_iterator(m_work.path()))
                ASSERT_TRUE(c.onlyAsUser || UnprivilegedUser::giveToUser(entry.path().string()));
            if (asUser) {
                ASSERT_TRUE(UnprivilegedUser::openToEveryone(m_work.path().string()));
                ASSERT_TRUE(UnprivilegedUser::openToEveryone(m_temp.path().string()));
            }
            const std::map<std::string, Entry> before = Snapshot(m_work.path());
            std::vector<std::string> arguments = c.switches;
            arguments.insert(arguments.end(), { "-w", "0" });
            ProgramRun run;
            bool privileged = false;
            {
                std::unique_ptr<UnprivilegedUser> user(asUser ? new UnprivilegedUser() : nullptr);
                ASSERT_TRUE(!user || user->active()) << "root could not give up its rights";
                privileged = geteuid() == 0;
                run = Run(arguments);
            }
            const int result = privileged ? c.resultAsRoot : c.result;
            EXPECT_EQ(run.status, StatusOf(result)) << run.output;
            if (result != 0) {
                EXPECT_TRUE(run.Has(c.message)) << c.message << "\n" << run.output;
                EXPECT_FALSE(run.Has("Validating with ZPA-Standard-Format...")) << "refused before any work\n"
                                                                                << run.output;
                EXPECT_EQ(Changes(before, Snapshot(m_work.path())), "");
            } else {
                // Root's rights pass the file's permissions: the database went to its backup.
                EXPECT_TRUE(run.Has("Backup of cluster database (c.dbs.bak) already exists and will be deleted."))
                    << run.output;
                EXPECT_EQ(ReadFile(WorkFile("c.dbs.bak")), database);
                EXPECT_EQ(ClusterNames("c.dbs"), std::vector<std::string> { "Blitzer" });
            }
        }
    }
    EXPECT_TRUE(TempEntries().empty());
}

// A second run through another name of the database that a first run is building (a hard link) is
// refused as in use, as root and as a user without root's rights: it moved the first run's
// half-built database to its own backup and named that the last good one. Both runs' files stay.
TEST_F(ProgramSafetyTest, ADatabaseInUseThroughAnotherNameIsRefused)
{
    WriteTextFile(WorkFile("many.csv"), ManyPoisFile(60000));
    WriteTextFile(WorkFile("pois.csv"), StandardPoiFile());
    ASSERT_TRUE(UnprivilegedUser::openToEveryone(m_work.path().string()));
    ASSERT_TRUE(UnprivilegedUser::openToEveryone(m_temp.path().string()));
    for (const bool asUser : { false, true }) {
        if (asUser && !UnprivilegedUser::mayReach(ProgramPath()))
            continue;
        SCOPED_TRACE(asUser ? "as a user without root's rights" : "as the test's user");
        for (const char* name : { "live.dbs", "live.dbs.lock", "other.dbs", "first.qvx" })
            std::filesystem::remove(WorkFile(name));
        std::unique_ptr<UnprivilegedUser> user(asUser ? new UnprivilegedUser() : nullptr);
        ASSERT_TRUE(!user || user->active());
        RunningProgram first({ "-i", "many.csv", "-o", "first.qvx", "-w", "0", "-db", "live.dbs" },
            m_work.path().string(), m_temp.path().string());
        ASSERT_TRUE(first.WaitFor("Importing with ZPA-Standard-Format...")) << first.Output();
        first.Signal(SIGSTOP);
        std::filesystem::create_hard_link(WorkFile("live.dbs"), WorkFile("other.dbs"));
        const std::map<std::string, Entry> before = Snapshot(m_work.path());
        const ProgramRun second = Run({ "-i", "pois.csv", "-o", "second.qvx", "-w", "0", "-db", "other.dbs" });
        EXPECT_EQ(second.status, StatusOf(-8)) << second.output;
        EXPECT_TRUE(second.Has("# Error: The cluster database (other.dbs) is in use by another run!")) << second.output;
        EXPECT_FALSE(second.Has("Validating with ZPA-Standard-Format...")) << second.output;
        EXPECT_EQ(Changes(before, Snapshot(m_work.path())), "");
        first.Signal(SIGCONT);
        EXPECT_EQ(first.Wait(), 0) << first.Output();
        EXPECT_TRUE(QVXFileReader(WorkFile("first.qvx")).Valid()) << first.Output();
    }
}

// The temporary of the QVX file and of the statistics file is a new file of its own: neither a link
// planted under the old temporary name nor a user's file of that name is written into, and a target
// that is a link stays a link to the file that gets the map.
TEST_F(ProgramSafetyTest, TemporariesAreNewFilesOfTheirOwn)
{
    WriteTextFile(WorkFile("pois.csv"), StandardPoiFile());
    WriteTextFile(WorkFile("victim"), "someone else's file");
    std::filesystem::create_symlink("victim", WorkFile("out.qvx.part"));
    WriteTextFile(WorkFile("stats.xml.part"), "a user's own file");
    WriteTextFile(WorkFile("real.qvx"), "the earlier map");
    std::filesystem::create_symlink("real.qvx", WorkFile("linked.qvx"));
    struct Case {
        std::string target;
        std::string written; // the file that holds the map after the run
    };
    const Case cases[] = { { "out.qvx", "out.qvx" }, { "linked.qvx", "real.qvx" } };
    for (const Case& c : cases) {
        const ProgramRun run = Run({ "-i", "pois.csv", "-o", c.target, "-w", "0", "-s", "stats.xml" });
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(QVXFileReader(WorkFile(c.written)).Valid()) << c.target << "\n" << run.output;
        EXPECT_EQ(ReadFile(WorkFile("victim")), "someone else's file") << c.target;
        EXPECT_TRUE(std::filesystem::is_symlink(WorkFile("out.qvx.part")));
        EXPECT_EQ(ReadFile(WorkFile("stats.xml.part")), "a user's own file") << c.target;
        EXPECT_EQ(ReadFile(WorkFile("stats.xml")).rfind("<?xml", 0), 0u) << c.target;
        EXPECT_TRUE(std::filesystem::is_symlink(WorkFile("linked.qvx")));
        // Nothing of the run's own temporaries is left.
        EXPECT_EQ(FilesStartingWith(m_work.path(), c.target + ".part.").size(), 0u) << c.target;
        EXPECT_EQ(FilesStartingWith(m_work.path(), "stats.xml.part.").size(), 0u) << c.target;
    }
}

// A second run on the database that a first run is building is refused before it touches anything;
// the first run's database stays as it is and that run ends well.
TEST_F(ProgramSafetyTest, ASecondRunOnADatabaseInUseIsRefused)
{
    WriteTextFile(WorkFile("many.csv"), ManyPoisFile(60000));
    WriteTextFile(WorkFile("pois.csv"), StandardPoiFile());
    RunningProgram first({ "-i", "many.csv", "-o", "first.qvx", "-w", "0", "-db", "live.dbs" }, m_work.path().string(),
        m_temp.path().string());
    ASSERT_TRUE(first.WaitFor("Importing with ZPA-Standard-Format...")) << first.Output();
    // Held still, so that its database can be compared byte for byte.
    first.Signal(SIGSTOP);
    const Entry database = Look(WorkFile("live.dbs"));
    ASSERT_TRUE(database.exists);
    const ProgramRun second = Run({ "-i", "pois.csv", "-o", "second.qvx", "-w", "0", "-db", "live.dbs" });
    EXPECT_EQ(second.status, StatusOf(-8)) << second.output;
    EXPECT_TRUE(second.Has("# Error: The cluster database (live.dbs) is in use by another run!")) << second.output;
    EXPECT_FALSE(second.Has("Validating with ZPA-Standard-Format...")) << second.output;
    EXPECT_TRUE(Look(WorkFile("live.dbs")) == database) << "the live database was touched";
    EXPECT_FALSE(std::filesystem::exists(WorkFile("live.dbs.bak")));
    EXPECT_FALSE(std::filesystem::exists(WorkFile("second.qvx")));
    first.Signal(SIGCONT);
    EXPECT_EQ(first.Wait(), 0) << first.Output();
    EXPECT_TRUE(QVXFileReader(WorkFile("first.qvx")).Valid()) << first.Output();
    EXPECT_FALSE(std::filesystem::exists(WorkFile("live.dbs.lock"))) << "the lock goes with the run";
    // Free again.
    const ProgramRun third = Run({ "-i", "pois.csv", "-o", "third.qvx", "-w", "0", "-db", "live.dbs" });
    EXPECT_EQ(third.status, 0) << third.output;
}

// After a run with -db was killed, its backup holds the database from before it: the next run keeps
// that backup and replaces the unfinished database instead of moving it over the backup.
TEST_F(ProgramSafetyTest, TheBackupOfAKilledRunsDatabaseIsKept)
{
    WriteTextFile(WorkFile("many.csv"), ManyPoisFile(60000));
    WriteTextFile(WorkFile("pois.csv"), StandardPoiFile());
    ProgramRun run = Run({ "-i", "pois.csv", "-o", "out.qvx", "-w", "0", "-db", "cluster.dbs" });
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string before = ReadFile(WorkFile("cluster.dbs"));
    ASSERT_FALSE(before.empty());
    {
        RunningProgram killed({ "-i", "many.csv", "-o", "out.qvx", "-w", "0", "-db", "cluster.dbs" },
            m_work.path().string(), m_temp.path().string());
        ASSERT_TRUE(killed.WaitFor("Importing with ZPA-Standard-Format...")) << killed.Output();
        killed.Signal(SIGKILL);
        killed.Wait();
    }
    EXPECT_EQ(ReadFile(WorkFile("cluster.dbs.bak")), before);
    run = Run({ "-i", "pois.csv", "-o", "out.qvx", "-w", "0", "-db", "cluster.dbs" });
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Has("The cluster database cluster.dbs was left unfinished by an earlier run that ended "
                        "abnormally: it is replaced, its backup cluster.dbs.bak is kept."))
        << run.output;
    EXPECT_EQ(ReadFile(WorkFile("cluster.dbs.bak")), before) << run.output;
    EXPECT_EQ(ClusterNames("cluster.dbs"), std::vector<std::string> { "Blitzer" });
    EXPECT_FALSE(std::filesystem::exists(WorkFile("cluster.dbs.lock")));
    // After a run that ended well, the database is backed up as before.
    const std::string good = ReadFile(WorkFile("cluster.dbs"));
    run = Run({ "-i", "pois.csv", "-o", "out.qvx", "-w", "0", "-db", "cluster.dbs" });
    EXPECT_TRUE(run.Has("Moved existing cluster database cluster.dbs to *.bak")) << run.output;
    EXPECT_EQ(ReadFile(WorkFile("cluster.dbs.bak")), good);
}

// A terminal's signal mid-run does what a failed run does: the unfinished database and its lock go,
// the backup stays byte for byte, and the run says so (it said "the run's temporary files are
// removed" and left the unfinished database, its lock and nothing said of the backup). The next run
// finds nothing left unfinished.
TEST_F(ProgramSafetyTest, ASignalMidRunRemovesTheUnfinishedDatabaseAndNamesTheLastGoodOne)
{
    WriteTextFile(WorkFile("many.csv"), ManyPoisFile(60000));
    WriteTextFile(WorkFile("pois.csv"), StandardPoiFile());
    struct Case {
        int signalNumber;
        bool backup; // a good database stands before the run
        std::string line;
        std::string said;
    };
    const std::string kept = "The unfinished cluster database cluster.dbs was removed; the last good cluster database "
                             "is kept as cluster.dbs.bak.";
    const Case cases[] = {
        { SIGTERM, true, "Terminated (SIGTERM): the run's temporary files are removed, exit status 143", kept },
        { SIGINT, true, "Interrupted (SIGINT): the run's temporary files are removed, exit status 130", kept },
        { SIGHUP, true, "Hung up (SIGHUP): the run's temporary files are removed, exit status 129", kept },
        { SIGTERM, false, "Terminated (SIGTERM): the run's temporary files are removed, exit status 143",
            "The unfinished cluster database cluster.dbs was removed; there is no earlier cluster database." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        for (const char* name : { "cluster.dbs", "cluster.dbs.bak" })
            std::filesystem::remove(WorkFile(name));
        if (c.backup) {
            ASSERT_EQ(Run({ "-i", "pois.csv", "-o", "out.qvx", "-w", "0", "-db", "cluster.dbs" }).status, 0);
        }
        const std::string good = ReadFile(WorkFile("cluster.dbs"));
        int status = 0;
        std::string output;
        {
            RunningProgram interrupted({ "-i", "many.csv", "-o", "out.qvx", "-w", "0", "-db", "cluster.dbs" },
                m_work.path().string(), m_temp.path().string());
            ASSERT_TRUE(interrupted.WaitFor("Importing with ZPA-Standard-Format...")) << interrupted.Output();
            interrupted.Signal(c.signalNumber);
            status = interrupted.Wait();
            output = interrupted.Output();
        }
        EXPECT_EQ(status, 128 + c.signalNumber) << output;
        EXPECT_NE(output.find(c.line + "\n" + c.said + "\n"), std::string::npos) << output;
        EXPECT_FALSE(std::filesystem::exists(WorkFile("cluster.dbs")));
        EXPECT_FALSE(std::filesystem::exists(WorkFile("cluster.dbs.lock")));
        EXPECT_EQ(std::filesystem::exists(WorkFile("cluster.dbs.bak")), c.backup);
        if (c.backup) {
            EXPECT_EQ(ReadFile(WorkFile("cluster.dbs.bak")), good);
        }
        const ProgramRun next = Run({ "-i", "pois.csv", "-o", "out.qvx", "-w", "0", "-db", "cluster.dbs" });
        EXPECT_EQ(next.status, 0) << next.output;
        EXPECT_FALSE(HasLine(next, "The cluster database cluster.dbs was left unfinished", "")) << next.output;
    }
    EXPECT_TRUE(TempEntries().empty());
}

// An input is told as it is: missing, a folder, unreadable; a file of a pattern that cannot be
// opened is named; a file without a byte-order mark in no encoding that can be told is refused
// with that reason.
TEST_F(ProgramSafetyTest, InputsThatCannotBeReadAreToldAsTheyAre)
{
    std::filesystem::create_directory(WorkFile("folder.csv"));
    WriteTextFile(WorkFile("closed.csv"), StandardPoiFile());
    chmod(WorkFile("closed.csv").c_str(), 0);
    std::filesystem::create_directory(WorkFile("in"));
    WriteTextFile(WorkFile("in/a.csv"), StandardPoiFile());
    std::filesystem::create_symlink("gone.csv", WorkFile("in/b.csv"));
    std::string utf16;
    for (const char c : StandardPoiFile())
        utf16 += std::string(1, c) + '\0';
    WriteTextFile(WorkFile("utf16.csv"), utf16);
    struct Case {
        std::string input;
        int result;
        std::string message;
        bool readable; // root reads every file
    };
    const Case cases[] = {
        { "missing.csv", -4002, "# Error: Input file (missing.csv) not found!", true },
        { "folder.csv", -4002, "# Error: Input file (folder.csv) is a folder!", true },
        { "closed.csv", -4002, "# Error: Input file (closed.csv) is not readable!", false },
        { "in/*.csv", -4001, "ERROR: The POI file in/b.csv does not exist!", true },
        { "utf16.csv", -4010,
            "ERROR: The encoding of the POI file utf16.csv could not be recognised: it has no byte-order mark and "
            "holds NUL bytes (UTF-16 without a byte-order mark?)! Save it as UTF-8 or with a byte-order mark.",
            true },
    };
    for (const Case& c : cases) {
        if (!c.readable && geteuid() == 0)
            continue;
        const ProgramRun run = Run({ "-i", c.input, "-o", "out.qvx", "-w", "0" });
        EXPECT_EQ(run.status, StatusOf(c.result)) << c.input << "\n" << run.output;
        EXPECT_TRUE(run.Has(c.message)) << c.message << "\n" << run.output;
        EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), c.message), 1) << "said once\n" << run.output;
        EXPECT_FALSE(run.Has("ERROR: line 3: Wrong number of parameter!")) << run.output;
    }
    chmod(WorkFile("closed.csv").c_str(), 0644);
}

// A file without a byte-order mark that is valid UTF-8 is read as UTF-8, and the run says so once;
// an 8-bit file stays Windows-1252.
TEST_F(ProgramSafetyTest, UTF8WithoutAMarkIsReadAsUTF8AndToldOnce)
{
    const std::string header = "Country;Type;Name;Zip;City;Street;No;Lon;Lat;Phone;Imp;Id;CT;C\n";
    struct Case {
        const char* file;
        std::string name; // as written
        std::string stored; // UTF-8
        bool told;
    };
    const Case cases[] = {
        { "utf8.csv", "M\xc3\xbcnchen", "M\xc3\xbcnchen", true },
        { "cp1252.csv", "M\xfcller", "M\xc3\xbcller", false },
        { "ascii.csv", "Muenchen", "Muenchen", false },
    };
    for (const Case& c : cases) {
        WriteTextFile(
            WorkFile(c.file), header + "DEU;400;" + c.name + ";80331;Muenchen;Hauptstrasse;1;11.5;48.1;+49 89;1;;;\n");
        const ProgramRun run = Run({ "-i", c.file, "-o", "out.qvx", "-w", "0", "-db", "cluster.dbs" });
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(ClusterNames("cluster.dbs"), std::vector<std::string> { c.stored }) << c.file;
        const std::string note = std::string("The POI file ") + c.file
            + " has no byte-order mark and is valid UTF-8: it is read as UTF-8.";
        EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), note), c.told ? 1 : 0) << run.output;
    }
}

// The map holds no POI block: the run says so once, and which switches had no effect.
TEST_F(ProgramSafetyTest, ARunSaysWhatItsMapLacksAndWhichSwitchesDidNothing)
{
    WriteTextFile(WorkFile("pois.csv"), StandardPoiFile());
    struct Case {
        std::vector<std::string> switches;
        std::string unused; // "" when none was given
    };
    const Case cases[] = {
        { {}, "" },
        { { "-idx", "3", "-media", "1" },
            "NOTE: -idx 3 and -media 1 had no effect: no POI index or media block layout is known." },
        { { "-media", "1" }, "NOTE: -media 1 had no effect: no POI index or media block layout is known." },
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = { "-i", "pois.csv", "-o", "out.qvx", "-w", "0" };
        arguments.insert(arguments.end(), c.switches.begin(), c.switches.end());
        const ProgramRun run = Run(arguments);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(),
                      "NOTE: The POIs were imported into the cluster database, but the QVX file out.qvx holds no POI "
                      "block: no POI block layout is known."),
            1)
            << run.output;
        if (c.unused.empty()) {
            EXPECT_FALSE(HasLine(run, "NOTE: -", "")) << run.output;
        } else {
            EXPECT_TRUE(run.Has(c.unused)) << run.output;
        }
    }
}

// A POI document's longitude or latitude of exactly 0 marks its POI invalid: told, not stored.
TEST_F(ProgramSafetyTest, APOIDocumentCoordinateOfZeroLeavesThePOIOut)
{
    auto element = [](const std::string& longitude, const std::string& latitude, const std::string& name) {
        return "<POIElement><countryCode>49</countryCode><type>34</type><names><name nameStr=\"" + name
            + "\"/></names><longitude>" + longitude + "</longitude><latitude>" + latitude
            + "</latitude></POIElement>\n";
    };
    WriteTextFile(WorkFile("pois.xml"),
        "<POIDocument><Config><coordinateSystem>0</coordinateSystem></Config>\n" + element("11.55", "48.15", "Good")
            + element("0", "48.15", "ZeroLongitude") + element("11.55", "0.0", "ZeroLatitude")
            + element("-0.5", "51.5", "West") + "</POIDocument>\n");
    const ProgramRun run = Run({ "-i", "pois.xml", "-o", "out.qvx", "-w", "0", "-db", "cluster.dbs" });
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Has("StdXMLHandler: error parsing longitude '0' in line 3 of pois.xml, the POI is left out"))
        << run.output;
    EXPECT_TRUE(run.Has("StdXMLHandler: error parsing latitude '0.0' in line 4 of pois.xml, the POI is left out"))
        << run.output;
    ProDatabase& cluster = ProDatabase::GetClusterDatabase();
    ASSERT_TRUE(cluster.open(WorkFile("cluster.dbs"), dbDatabase::dbReadOnly));
    {
        dbCursor<DbPOI> pois;
        EXPECT_EQ(pois.select(), 2) << "the good POI and the one west of Greenwich";
    }
    cluster.close();
}

} // namespace program_safety_test
