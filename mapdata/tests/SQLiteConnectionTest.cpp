/*
 * Runs SQLiteConnection, its data sets and its prepared commands against real files in a temporary
 * folder and checks both what the caller gets and what getLastResult() and getLastError() hold
 * afterwards. Path and flags are set first, then open(); query() and prepare() return objects the
 * tests own through unique_ptr. A data set already stands on its first row when it is returned, so
 * the loops test isEof() before reading and call next() after. Data sets and commands are declared
 * after their connection and so are destroyed before it.
 */
#include "mapdata/db/SQLiteConnection.h"
#include "mapdata/db/SQLDataSet.h"
#include "mapdata/db/SQLPreparedCommand.h"

#include "mapdata/tests/DatabaseTestSupport.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

namespace sq_lite_connection_test {

namespace {

using dbtest::LayerSpy;

class SQLiteConnectionTest : public testing::Test {
protected:
    void SetUp() override { dbtest::registerLayers(); }

    // A database with the given statements run on it, closed again.
    void createDatabase(const std::string& path, const char* sql)
    {
        SQLiteConnection c;
        c.setPath(path.c_str());
        ASSERT_TRUE(c.open());
        ASSERT_TRUE(c.execute(sql)) << c.getLastError();
        c.close();
    }

    TempFolder folder { "sqlite" };
};

// One combination of file state and flags with its expected outcome. A row with opens set needs a
// layer as well, because the test compares it with a std::string, which must not be given a null
// pointer.
struct OpenCase {
    const char* what;
    bool exists;
    bool readOnly;
    bool multiPart;
    bool useCustomVfs;
    bool opens;
    const char* layer; // the layer that opened the main file, or null
};

// In these rows an existing file goes to the single-file layer or, with multiPart, to the
// multi-part one. A missing file fails when read-only and is created otherwise. Plain creation,
// the last row, is the one case that ends up in "unix".
const OpenCase kOpenCases[] = {
    { "existing", true, false, false, false, true, "singleFileWin32" },
    { "existing, custom layer asked", true, false, false, true, true, "singleFileWin32" },
    { "existing, read-only", true, true, false, false, true, "singleFileWin32" },
    { "existing, split", true, false, true, false, true, "multiPartWin32" },
    { "existing, split, read-only", true, true, true, false, true, "multiPartWin32" },
    { "missing, read-only", false, true, false, false, false, nullptr },
    { "missing, split, read-only", false, true, true, false, false, nullptr },
    { "missing, split", false, false, true, false, true, "multiPartWin32" },
    { "missing, custom layer", false, false, false, true, true, "singleFileWin32" },
    { "missing", false, false, false, false, true, "unix" },
};

TEST_F(SQLiteConnectionTest, OpenChoosesFlagsAndLayer)
{
    for (const OpenCase& c : kOpenCases) {
        // The case's index in the table names its file, db0.dbc to db9.dbc, so a file left by one
        // row cannot turn a later "missing" row into an existing one.
        const std::string path = folder.file(std::string("db") + std::to_string(&c - kOpenCases) + ".dbc");
        if (c.exists)
            createDatabase(path, "CREATE TABLE t(x); INSERT INTO t VALUES(1);");
        // Starts after createDatabase(), whose own open creates the file through "unix"; if
        // recorded, that open would stand at the front and be mistaken for the one under test.
        LayerSpy spy;
        SQLiteConnection connection;
        connection.setPath(path.c_str());
        connection.setReadOnly(c.readOnly);
        connection.setMultiPart(c.multiPart);
        connection.setUseCustomVfs(c.useCustomVfs);
        EXPECT_EQ(connection.open(), c.opens) << c.what;
        EXPECT_EQ(connection.isOpen(), c.opens) << c.what;
        if (!c.opens) {
            // Nothing was created and no result recorded.
            EXPECT_FALSE(std::filesystem::exists(path)) << c.what;
            EXPECT_EQ(connection.getLastResult(), 0) << c.what;
            EXPECT_EQ(connection.getLastError(), nullptr) << c.what;
            EXPECT_TRUE(spy.mainOpens.empty()) << c.what;
            continue;
        }
        ASSERT_FALSE(spy.mainOpens.empty()) << c.what;
        EXPECT_EQ(spy.mainOpens.front(), c.layer) << c.what;
        // Read-only connections refuse writes; the others take them.
        EXPECT_EQ(connection.execute("CREATE TABLE u(y)"), !c.readOnly) << c.what;
        if (c.readOnly) {
            EXPECT_EQ(connection.getLastResult(), SQLITE_READONLY) << c.what;
        }
        connection.close();
        EXPECT_FALSE(connection.isOpen());
    }
}

TEST_F(SQLiteConnectionTest, DatabaseCreatedByTheDefaultLayerReopensThroughTheSingleFileLayer)
{
    const std::string path = folder.file("bookmark.dbc");
    LayerSpy spy;
    SQLiteConnection first;
    first.setPath(path.c_str());
    ASSERT_TRUE(first.open());
    ASSERT_TRUE(first.execute("CREATE TABLE b(name TEXT)"));
    first.close();
    SQLiteConnection second;
    second.setPath(path.c_str());
    ASSERT_TRUE(second.open());
    EXPECT_EQ(spy.mainOpens, (std::vector<std::string> { "unix", "singleFileWin32" }));
    EXPECT_EQ(second.getTableNames(), std::vector<std::string> { "b" });
}

TEST_F(SQLiteConnectionTest, OpenTwiceKeepsTheConnectionAndFailuresReleaseTheHandle)
{
    const std::string path = folder.file("a.dbc");
    SQLiteConnection c;
    EXPECT_FALSE(c.open()); // no path yet
    c.setPath(path.c_str());
    c.setPath(nullptr); // leaves the path as it is
    ASSERT_TRUE(c.open());
    ASSERT_TRUE(c.execute("CREATE TABLE t(x)"));
    EXPECT_TRUE(c.open());
    EXPECT_EQ(c.getTableNames(), std::vector<std::string> { "t" });
    EXPECT_EQ(c.getDatabaseType(), 2);
    c.close();
    c.close();

    SQLiteConnection broken;
    // SQLite creates files but no directories, so the open fails in the missing folder, this time
    // with a recorded result, unlike a missing file opened read-only.
    broken.setPath(folder.file("no/such/folder/x.dbc").c_str());
    EXPECT_FALSE(broken.open());
    EXPECT_EQ(broken.getLastResult(), SQLITE_CANTOPEN);
    ASSERT_NE(broken.getLastError(), nullptr);
    EXPECT_FALSE(broken.isOpen());
    // A failed open must not leave a half-open state behind; otherwise this call could pass for a
    // repeated open, which returns true as shown above.
    EXPECT_FALSE(broken.open());
}

TEST_F(SQLiteConnectionTest, ClosedConnectionAnswersNothing)
{
    SQLiteConnection c;
    c.setPath(folder.file("never.dbc").c_str());
    EXPECT_EQ(c.query("SELECT 1"), nullptr);
    EXPECT_EQ(c.prepare("SELECT 1"), nullptr);
    EXPECT_TRUE(c.getTableNames().empty());
    EXPECT_FALSE(c.execute("CREATE TABLE t(x)"));
    EXPECT_EQ(c.getLastResult(), SQLITE_MISUSE);
    EXPECT_FALSE(std::filesystem::exists(folder.file("never.dbc")));
}

TEST_F(SQLiteConnectionTest, TypeNames)
{
    SQLiteConnection c;
    // Codes 1 to 4 match SQLite's column types, but NULL differs: SQLite uses 5, while
    // getColumnType() gives 0 and 5 is a second REAL here. SQLite's code passed through unchanged
    // would label a NULL column REAL.
    const struct {
        int code;
        const char* name;
    } cases[] = { { 0, nullptr }, { 1, "INTEGER" }, { 2, "REAL" }, { 3, "TEXT" }, { 4, "BLOB" }, { 5, "REAL" },
        { 6, "INTEGER" }, { 7, nullptr }, { -1, nullptr } };
    for (const auto& t : cases) {
        if (t.name)
            EXPECT_STREQ(c.typeName(t.code), t.name) << t.code;
        else
            EXPECT_EQ(c.typeName(t.code), nullptr) << t.code;
    }
}

TEST_F(SQLiteConnectionTest, QueriesAndTheirFailures)
{
    const std::string path = folder.file("q.dbc");
    SQLiteConnection c;
    c.setPath(path.c_str());
    ASSERT_TRUE(c.open());
    ASSERT_TRUE(c.execute("CREATE TABLE zeta(a); CREATE TABLE alpha(b); CREATE INDEX ia ON alpha(b);"
                          "CREATE VIEW v AS SELECT * FROM alpha; CREATE TABLE mid(c);"));
    EXPECT_EQ(c.getTableNames(), (std::vector<std::string> { "alpha", "mid", "zeta" }));

    struct Case {
        const char* sql;
        bool dataSet;
        int result;
        const char* error; // part of the error text, or null for none
    };
    // Empty text and a lone comment compile to no statement, which SQLite reports as SQLITE_OK. A
    // null data set is therefore no proof of an error; getLastResult() tells the two apart.
    const Case cases[] = {
        { "SELECT a FROM zeta", true, SQLITE_DONE, nullptr }, // the data set's first step found no row
        { "", false, SQLITE_OK, nullptr },
        { "-- only a comment", false, SQLITE_OK, nullptr },
        { "SELEKT 1", false, SQLITE_ERROR, "syntax error" },
        { "SELECT nope FROM zeta", false, SQLITE_ERROR, "no such column" },
    };
    // The cases share one connection, so a result must not linger: the empty text has to replace
    // the first row's SQLITE_DONE with SQLITE_OK.
    for (const Case& q : cases) {
        std::unique_ptr<SQLDataSet> rows(c.query(q.sql));
        EXPECT_EQ(rows != nullptr, q.dataSet) << q.sql;
        EXPECT_EQ(c.getLastResult(), q.result) << q.sql;
        if (q.error) {
            ASSERT_NE(c.getLastError(), nullptr);
            EXPECT_NE(std::string(c.getLastError()).find(q.error), std::string::npos) << c.getLastError();
        }
        if (rows) {
            // An empty result is at its end at once and stays there.
            EXPECT_TRUE(rows->isEof());
            EXPECT_FALSE(rows->next(0));
            EXPECT_EQ(rows->getConnection(), &c);
        }
    }
    EXPECT_EQ(c.prepare("SELEKT"), nullptr);
    EXPECT_EQ(c.getLastResult(), SQLITE_ERROR);
    EXPECT_FALSE(c.execute("INSERT INTO nowhere VALUES(1)"));
    EXPECT_NE(std::string(c.getLastError()).find("no such table"), std::string::npos);
}

TEST_F(SQLiteConnectionTest, GettersReadEveryType)
{
    SQLiteConnection c;
    c.setPath(folder.file("g.dbc").c_str());
    ASSERT_TRUE(c.open());
    ASSERT_TRUE(c.execute("CREATE TABLE t(i INTEGER, big INTEGER, r REAL, s TEXT, b BLOB, n)"));
    // The literal is split after \xdf because a hex escape takes in all hex digits that follow,
    // and the e would become part of the number.
    ASSERT_TRUE(c.execute("INSERT INTO t VALUES(-7, 5000000000, 0.1, 'Stra\xdf"
                          "e', x'00FF10', NULL)"));
    std::unique_ptr<SQLDataSet> rows(c.query("SELECT i, big, r, s, b, n FROM t"));
    ASSERT_TRUE(rows);
    ASSERT_FALSE(rows->isEof());
    EXPECT_EQ(rows->getColumnCount(), 6);
    EXPECT_EQ(rows->getColumnName(3), "s");
    EXPECT_EQ(rows->getColumnName(17), "");
    const int types[] = { 1, 1, 2, 3, 4, 0 };
    for (int col = 0; col < 6; ++col)
        EXPECT_EQ(rows->getColumnType(col), types[col]) << col;
    EXPECT_EQ(rows->getInt(0), -7);
    EXPECT_EQ(rows->getInt64(1), 5000000000LL);
    EXPECT_DOUBLE_EQ(rows->getDouble(2), 0.1);
    EXPECT_EQ(rows->getFloat(2), 0.1f);
    EXPECT_STREQ(rows->getText(3),
        "Stra\xdf"
        "e"); // Latin-1 bytes pass unchanged
    // Six bytes, as ß is a single byte in Latin-1; in UTF-8 it would take two and make seven.
    EXPECT_EQ(rows->getBytes(3), 6);
    ASSERT_EQ(rows->getBytes(4), 3);
    EXPECT_EQ(std::memcmp(rows->getBlob(4), "\x00\xFF\x10", 3), 0);
    EXPECT_EQ(rows->getText(5), nullptr);
    EXPECT_FALSE(rows->next(0));
    EXPECT_TRUE(rows->isEof());
}

// Holds 100005 rows, five more than the limit of 100000 used below, so a loop can reach the limit
// with rows still left.
class RowLimitTest : public SQLiteConnectionTest {
protected:
    void SetUp() override
    {
        SQLiteConnectionTest::SetUp();
        connection.setPath(folder.file("rows.dbc").c_str());
        ASSERT_TRUE(connection.open());
        ASSERT_TRUE(
            connection.execute("CREATE TABLE t(x INTEGER);"
                               "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 100005)"
                               " INSERT INTO t SELECT x FROM c;"));
    }
    SQLiteConnection connection;
};

// next(n) with n above 0 ends the data set once more than n steps have been taken, and 0 sets no
// limit. After three steps next(2) ends it, since 3 > 2; after two, next(5) moves on.
TEST_F(RowLimitTest, RowNumberBelowTheRowsFetchedEndsTheDataSet)
{
    {
        // Three steps taken (the first at construction), then row number 2: the end.
        std::unique_ptr<SQLDataSet> rows(connection.query("SELECT x FROM t ORDER BY x"));
        ASSERT_TRUE(rows->next(0));
        ASSERT_TRUE(rows->next(0));
        EXPECT_EQ(rows->getInt(0), 3);
        EXPECT_FALSE(rows->next(2));
        EXPECT_TRUE(rows->isEof());
        EXPECT_FALSE(rows->next(0)); // at the end for good
    }
    {
        // Two steps taken, then row number 5: one step.
        std::unique_ptr<SQLDataSet> rows(connection.query("SELECT x FROM t ORDER BY x"));
        ASSERT_TRUE(rows->next(0));
        EXPECT_TRUE(rows->next(5));
        EXPECT_EQ(rows->getInt(0), 3);
    }
    {
        // A loop with the search engines' limit reads at most limit + 1 rows.
        std::unique_ptr<SQLDataSet> rows(connection.query("SELECT x FROM t"));
        int read = 0;
        while (!rows->isEof()) {
            ++read;
            rows->next(100000);
        }
        // The step at construction gives row 1. After 100000 steps next(100000) still moves on, as
        // the count is not above the limit, and yields row 100001; the following call sees 100001
        // > 100000 and ends.
        EXPECT_EQ(read, 100001);
    }
    {
        // Without a limit every row is read, and a finished data set never starts over.
        std::unique_ptr<SQLDataSet> rows(connection.query("SELECT x FROM t WHERE x > 100000"));
        int read = 0;
        while (!rows->isEof()) {
            ++read;
            rows->next(0);
        }
        EXPECT_EQ(read, 5);
        // sqlite3_step() called again after SQLITE_DONE restarts the statement, so the data set
        // has to remember its end instead of stepping once more.
        EXPECT_FALSE(rows->next(0));
        EXPECT_FALSE(rows->next(0));
        EXPECT_TRUE(rows->isEof());
    }
}

// Parameters count from 0 here, while SQLite's own start at 1, so the six placeholders of the
// INSERT are 0 to 5.
TEST_F(SQLiteConnectionTest, PreparedCommandsBindRunAndReset)
{
    SQLiteConnection c;
    c.setPath(folder.file("cmd.dbc").c_str());
    ASSERT_TRUE(c.open());
    ASSERT_TRUE(c.execute("CREATE TABLE t(id INTEGER PRIMARY KEY, i, big, f, d, s, b)"));
    std::unique_ptr<SQLPreparedCommand> insert(c.prepare("INSERT INTO t(i, big, f, d, s, b) VALUES(?, ?, ?, ?, ?, ?)"));
    ASSERT_TRUE(insert);
    EXPECT_EQ(insert->getConnection(), &c);
    EXPECT_EQ(insert->getParameterCount(), 6);

    char text[16] = "first";
    unsigned char blob[3] = { 1, 2, 3 };
    // SQLite refuses to bind on a statement that was stepped and not reset, hence the resets
    // between rounds; on a new command the call must succeed too.
    ASSERT_TRUE(insert->reset());
    EXPECT_TRUE(insert->bindInt(0, -5));
    EXPECT_TRUE(insert->bindInt64(1, -9000000000LL));
    EXPECT_TRUE(insert->bindFloat(2, 0.1f));
    EXPECT_TRUE(insert->bindDouble(3, 2.5));
    EXPECT_TRUE(insert->bindText(4, text));
    EXPECT_TRUE(insert->bindBlob(5, blob, 3));
    // The caller's buffers change right after binding: the bound values do not.
    std::strcpy(text, "changed");
    blob[0] = 99;
    EXPECT_TRUE(insert->execute());
    EXPECT_EQ(insert->getLastInsertId(), 1);

    // Bindings stay in force after a reset.
    ASSERT_TRUE(insert->reset());
    EXPECT_TRUE(insert->bindText(4, nullptr));
    EXPECT_TRUE(insert->execute());
    EXPECT_EQ(insert->getLastInsertId(), 2);

    // Out of range parameters and bad blobs are refused.
    ASSERT_TRUE(insert->reset());
    EXPECT_FALSE(insert->bindInt(6, 1));
    EXPECT_EQ(c.getLastResult(), SQLITE_RANGE);
    EXPECT_FALSE(insert->bindInt(-1, 1));
    EXPECT_FALSE(insert->bindBlob(5, blob, -1));
    EXPECT_FALSE(insert->bindBlob(5, nullptr, 3));
    EXPECT_TRUE(insert->bindBlob(5, nullptr, 0));

    std::unique_ptr<SQLPreparedCommand> select(c.prepare("SELECT i, big, f, d, s, b FROM t WHERE id = ?"));
    ASSERT_TRUE(select);
    ASSERT_TRUE(select->bindInt(0, 1));
    {
        std::unique_ptr<SQLDataSet> rows(select->query());
        ASSERT_FALSE(rows->isEof());
        EXPECT_EQ(rows->getInt(0), -5);
        EXPECT_EQ(rows->getInt64(1), -9000000000LL);
        EXPECT_EQ(rows->getDouble(2), double(0.1f)); // bound as the float's double value
        EXPECT_EQ(rows->getDouble(3), 2.5);
        EXPECT_STREQ(rows->getText(4), "first");
        ASSERT_EQ(rows->getBytes(5), 3);
        EXPECT_EQ(std::memcmp(rows->getBlob(5), "\x01\x02\x03", 3), 0);
    }
    // The data set did not own the statement: the command runs again after a reset.
    ASSERT_TRUE(select->reset());
    ASSERT_TRUE(select->bindInt(0, 2));
    {
        std::unique_ptr<SQLDataSet> rows(select->query());
        ASSERT_FALSE(rows->isEof());
        EXPECT_EQ(rows->getText(4), nullptr);
    }
    // A statement that yields a row does not count as executed.
    ASSERT_TRUE(select->reset());
    // The parameter is still 2 after the reset, so the SELECT finds that row and its step gives
    // SQLITE_ROW rather than SQLITE_DONE.
    EXPECT_FALSE(select->execute());
    EXPECT_EQ(c.getLastResult(), SQLITE_ROW);
}

TEST_F(SQLiteConnectionTest, DamagedDatabaseImageIsAnError)
{
    const std::string path = folder.file("damaged.dbc");
    {
        SQLiteConnection c;
        c.setPath(path.c_str());
        ASSERT_TRUE(c.open());
        // The page size must be set before the first table is written. 400 rows of 100 padded
        // characters exceed 40000 bytes, so the first and last rows lie on different 1024-byte
        // pages.
        ASSERT_TRUE(c.execute("PRAGMA page_size = 1024; CREATE TABLE t(x INTEGER PRIMARY KEY, pad TEXT);"
                              "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 400)"
                              " INSERT INTO t SELECT x, printf('%0100d', x) FROM c;"));
        c.close();
    }
    // The last page of the file holds the last rows; its page type byte becomes nonsense.
    const auto size = std::filesystem::file_size(path);
    {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        // A b-tree page other than the file's first begins with its type byte, which is 2, 5, 10
        // or 13 in SQLite's format; 0x7F is none of these.
        f.seekp(std::streamoff(size - 1024));
        f.put(char(0x7F));
    }
    SQLiteConnection c;
    c.setPath(path.c_str());
    c.setReadOnly(true);
    ASSERT_TRUE(c.open());
    std::unique_ptr<SQLPreparedCommand> command(c.prepare("SELECT x FROM t ORDER BY x"));
    ASSERT_TRUE(command);
    {
        std::unique_ptr<SQLDataSet> rows(command->query());
        int read = 0;
        // An error ends this loop just as the last row would, because isEof() turns true in both
        // cases. getLastResult() tells them apart: SQLITE_CORRUPT here, SQLITE_DONE after a
        // complete read.
        while (!rows->isEof()) {
            ++read;
            rows->next(0);
        }
        EXPECT_GT(read, 0);
        EXPECT_LT(read, 400);
        EXPECT_EQ(c.getLastResult(), SQLITE_CORRUPT);
        ASSERT_NE(c.getLastError(), nullptr);
        EXPECT_NE(std::string(c.getLastError()).find("malformed"), std::string::npos) << c.getLastError();
    }
    // sqlite3_reset() returns the error of the step before it, so the failure is reported again
    // here although the reset itself does no reading.
    EXPECT_FALSE(command->reset());
    EXPECT_EQ(c.getLastResult(), SQLITE_CORRUPT);
}

TEST_F(SQLiteConnectionTest, ThreadsShareOneConnection)
{
    SQLiteConnection c;
    c.setPath(folder.file("threads.dbc").c_str());
    ASSERT_TRUE(c.open());
    ASSERT_TRUE(c.execute("PRAGMA synchronous = OFF; CREATE TABLE t(worker INTEGER, n INTEGER)"));
    constexpr int kWorkers = 4;
    constexpr int kRows = 300;
    std::vector<std::thread> workers;
    // One slot for each worker: the threads write to different elements and need no lock, and the
    // main thread reads them after the joins.
    std::vector<int> failures(kWorkers, 0);
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            std::unique_ptr<SQLPreparedCommand> insert(c.prepare("INSERT INTO t VALUES(?, ?)"));
            for (int n = 0; n < kRows; ++n) {
                if (!insert || !insert->reset() || !insert->bindInt(0, w) || !insert->bindInt(1, n)
                    || !insert->execute())
                    ++failures[size_t(w)];
                std::unique_ptr<SQLDataSet> rows(c.query("SELECT count(*) FROM t"));
                if (!rows || rows->isEof())
                    ++failures[size_t(w)];
            }
        });
    }
    for (std::thread& t : workers)
        t.join();
    EXPECT_EQ(failures, std::vector<int>(kWorkers, 0));
    // With n below 1000 each pair gives its own number: worker 2 with n 17 is 2017. Both counts at
    // 1200 mean that no row was lost and none was inserted twice.
    std::unique_ptr<SQLDataSet> rows(c.query("SELECT count(*), count(DISTINCT worker * 1000 + n) FROM t"));
    EXPECT_EQ(rows->getInt(0), kWorkers * kRows);
    EXPECT_EQ(rows->getInt(1), kWorkers * kRows);
}

} // namespace

} // namespace sq_lite_connection_test
