#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/Database/tests/ObjectDbFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace object_db_interrupted_build_test {

// A database file written by a process that is killed: a file that the process created (without a
// rollback journal) must not open afterwards, a file that it only changed must open with what was
// committed.

namespace {

using Keys = std::vector<int64_t>;

void insertPlace(int64_t key)
{
    TestPlace place;
    place.m_key = key;
    insert(place);
}

enum class Start { NewFile, TruncatedFile, ExistingFile };
enum class End { KilledAfterCommit, ClosedCleanly };

class ObjectDbInterruptedBuildTest : public ObjectDbTest {
protected:
    std::string builtFile() const { return folder.file("built.dbs"); }

    // Runs a writer process on builtFile(): it opens the file as start says, inserts keys 1 and 2,
    // commits, inserts key 3 and then ends as end says. Returns false when the writer did not end
    // that way.
    bool runWriter(Start start, End end)
    {
        db.close();
        int ready[2];
        if (pipe(ready) != 0)
            return false;
        const pid_t child = fork();
        if (child == -1)
            return false;
        if (child == 0) {
            close(ready[0]);
            dbDatabase::OpenParameters parameters;
            parameters.databaseName = builtFile();
            parameters.fileOpenFlags = start == Start::TruncatedFile ? dbFileTruncate : 0;
            if (!db.open(parameters))
                _exit(2);
            insertPlace(1);
            insertPlace(2);
            db.commit();
            insertPlace(3);
            if (end == End::ClosedCleanly) {
                db.close();
                _exit(0);
            }
            const char committed = 'c';
            if (write(ready[1], &committed, 1) != 1)
                _exit(3);
            for (;;)
                pause();
        }
        close(ready[1]);
        bool asPlanned = true;
        if (end == End::KilledAfterCommit) {
            char committed = 0;
            asPlanned = read(ready[0], &committed, 1) == 1 && committed == 'c';
            kill(child, SIGKILL);
        }
        close(ready[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (end == End::KilledAfterCommit)
            return asPlanned && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    Keys storedKeys()
    {
        Keys keys;
        dbCursor<TestPlace> cursor;
        cursor.select();
        for (TestPlace* p = cursor.get(); p; p = cursor.next())
            keys.push_back(p->m_key);
        return keys;
    }
};

} // namespace

TEST_F(ObjectDbInterruptedBuildTest, FileCreatedByAKilledWriterIsRefusedUntilBuiltAgain)
{
    struct Case {
        const char* what;
        Start start;
        End end;
        bool opens;
        Keys keys; // when it opens
    } cases[] = {
        { "new file, writer killed after a commit", Start::NewFile, End::KilledAfterCommit, false, {} },
        { "truncated file, writer killed after a commit", Start::TruncatedFile, End::KilledAfterCommit, false, {} },
        { "new file, closed cleanly", Start::NewFile, End::ClosedCleanly, true, { 1, 2, 3 } },
        { "truncated file, closed cleanly", Start::TruncatedFile, End::ClosedCleanly, true, { 1, 2, 3 } },
        // A file that existed is written with a rollback journal: the commit survives, the rest is lost.
        { "existing file, writer killed after a commit", Start::ExistingFile, End::KilledAfterCommit, true,
            { 0, 1, 2 } },
    };
    const std::string refusal
        = "Database file " + builtFile() + " was not closed cleanly while it was built; build it again.";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db.close();
        std::remove(builtFile().c_str());
        if (c.start != Start::NewFile) {
            // A finished file, built and closed by this process.
            ASSERT_TRUE(db.open(builtFile())) << db.lastOpenError;
            insertPlace(0);
            db.close();
        }
        ASSERT_TRUE(runWriter(c.start, c.end));

        for (dbDatabase::dbAccessType access : { dbDatabase::dbReadOnly, dbDatabase::dbAllAccess }) {
            db.lastOpenError.clear();
            EXPECT_EQ(db.open(builtFile(), access), c.opens) << "access " << access;
            if (c.opens) {
                EXPECT_EQ(storedKeys(), c.keys);
            } else {
                EXPECT_EQ(db.lastOpenError, refusal);
                EXPECT_FALSE(db.isOpen());
            }
            db.close();
        }

        // Building it again starts from an empty file, and that file opens once it is closed.
        dbDatabase::OpenParameters parameters;
        parameters.databaseName = builtFile();
        parameters.fileOpenFlags = dbFileTruncate;
        ASSERT_TRUE(db.open(parameters)) << db.lastOpenError;
        EXPECT_EQ(storedKeys(), Keys());
        insertPlace(7);
        db.close();
        ASSERT_TRUE(db.open(builtFile(), dbDatabase::dbReadOnly)) << db.lastOpenError;
        EXPECT_EQ(storedKeys(), Keys({ 7 }));
        db.close();
    }
}

} // namespace object_db_interrupted_build_test
