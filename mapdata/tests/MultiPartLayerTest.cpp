/*
 * Drives the multi-part file layer at two levels. The lower tests call the layer's file operations
 * directly with parts of 100 bytes and compare what they return with the sizes of the files on
 * disk. The upper tests run real SQL through SQLiteConnection with parts of 64 KiB, so that
 * database, journal and temporary files go through the same code. Both fixtures register the
 * layers and set the part size before a file is opened, and the part size is put back after each
 * test. Part 0 carries the plain file name and part k the suffix k - 1, so part 2 of map.db is
 * map.db-001.
 */
#include "mapdata/db/MultiPartLayer.h"
#include "mapdata/db/SQLDataSet.h"
#include "mapdata/db/SQLiteConnection.h"
#include "mapdata/db/SingleFileLayer.h"

#include "mapdata/tests/DatabaseTestSupport.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace multi_part_layer_test {

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// Test bytes that show misplaced data. Since 251 is prime, the values repeat only every 251 bytes,
// so neighbouring parts of 100 never look alike: bytes 0 and 100 differ by 700 % 251 = 198.
// Another seed shifts the whole sequence, which tells an overwrite from what was there before.
Bytes pattern(size_t n, int seed)
{
    Bytes b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = uint8_t((i * 7 + size_t(seed) * 13) % 251);
    return b;
}

// One file of a layer opened directly, as SQLite would: the tests drive the file operations.
class LayerFile {
public:
    // The initialisers rely on the member order: vfs first, then storage sized from it, then file
    // pointing into storage. The layer must already be registered, as the lookup result is used at
    // once. The vector starts zeroed, so pMethods is null until xOpen sets it.
    LayerFile(const char* layer, const std::string& path, int flags)
        : vfs(sqlite3_vfs_find(layer))
        , storage(size_t(vfs->szOsFile))
        , file(reinterpret_cast<sqlite3_file*>(storage.data()))
    {
        // Kept as a member because SQLite promises a layer that the name stays valid until xClose.
        // The extra zero and the one from c_str() together form an empty parameter list.
        name = path;
        name.push_back('\0'); // the layers may look behind the terminator for parameters
        openResult = vfs->xOpen(vfs, name.c_str(), file, flags, &outFlags);
    }
    ~LayerFile() { close(); }
    LayerFile(const LayerFile&) = delete;
    LayerFile& operator=(const LayerFile&) = delete;

    // By SQLite's convention, pMethods tells whether xClose is due, even after an xOpen that
    // returned an error.
    bool isOpen() const { return file->pMethods != nullptr; }
    // May be called again: pMethods is cleared after the first close, so the destructor's call
    // then does nothing and gets SQLITE_OK.
    int close()
    {
        int rc = SQLITE_OK;
        if (file->pMethods)
            rc = file->pMethods->xClose(file);
        file->pMethods = nullptr;
        return rc;
    }
    // This and the operations below go through pMethods unchecked, so they need a file that
    // opened.
    int write(int64_t offset, const Bytes& bytes)
    {
        return file->pMethods->xWrite(file, bytes.data(), int(bytes.size()), offset);
    }
    // The size of out decides how many bytes are asked for, so the caller sizes it first.
    int read(int64_t offset, Bytes& out) { return file->pMethods->xRead(file, out.data(), int(out.size()), offset); }
    int64_t size()
    {
        // The result code is dropped; -1 remains if the layer reports no size, and no expected
        // size matches that.
        sqlite3_int64 n = -1;
        file->pMethods->xFileSize(file, &n);
        return n;
    }
    int truncate(int64_t n) { return file->pMethods->xTruncate(file, n); }

    sqlite3_vfs* vfs;
    int openResult = SQLITE_ERROR;
    int outFlags = 0;

private:
    std::string name;
    std::vector<uint64_t> storage; // aligned room for the layer's file record
    sqlite3_file* file;
};

constexpr int kMainReadWrite = SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

class MultiPartLayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        dbtest::registerLayers();
        // Must come before a test opens its first file, since the expected part sizes are all
        // worked out from kPart.
        setMultiPartSize(kPart);
    }
    // The part size is not held by the fixture, so without this it would carry over into later
    // tests in the same process.
    void TearDown() override { setMultiPartSize(kDefaultMultiPartSize); }

    // The sizes of the files map.db, map.db-000, map.db-001, ... that exist, in part order.
    std::vector<int64_t> partSizes(const std::string& path) const
    {
        // The list stops at the first missing suffix: with map.db, map.db-000 and map.db-002 it
        // has two entries. Without the plain file it is empty even if numbered files remain, so an
        // empty list alone does not prove that the parts are gone.
        std::vector<int64_t> sizes;
        if (!fs::exists(path))
            return sizes;
        sizes.push_back(int64_t(fs::file_size(path)));
        for (int k = 0; k < 1000; ++k) {
            char suffix[8];
            std::snprintf(suffix, sizeof suffix, "-%03d", k);
            if (!fs::exists(path + suffix))
                break;
            sizes.push_back(int64_t(fs::file_size(path + suffix)));
        }
        return sizes;
    }

    // Small and round, so that seams can be read off the offsets: byte 250 is byte 50 of part 2.
    static constexpr int64_t kPart = 100;
    TempFolder folder { "multipart" };
};

TEST_F(MultiPartLayerTest, WritesAndReadsAcrossSeams)
{
    const std::string path = folder.file("map.db");
    LayerFile f(kMultiPartLayerName, path, kMainReadWrite);
    ASSERT_EQ(f.openResult, SQLITE_OK);
    EXPECT_EQ(f.outFlags & SQLITE_OPEN_READWRITE, SQLITE_OPEN_READWRITE);

    // Exactly one part's worth is one part; the next byte creates map.db-000.
    ASSERT_EQ(f.write(0, pattern(100, 1)), SQLITE_OK);
    EXPECT_EQ(partSizes(path), (std::vector<int64_t> { 100 }));
    ASSERT_EQ(f.write(100, pattern(1, 2)), SQLITE_OK);
    EXPECT_EQ(partSizes(path), (std::vector<int64_t> { 100, 1 }));

    // A write over two seams and the reads of every stretch of it.
    const Bytes data = pattern(250, 3);
    // Covers bytes 30 to 279: 70 go to part 0, 100 to part 1 and 80 to part 2. Bytes 0 to 29 keep
    // the first pattern.
    ASSERT_EQ(f.write(30, data), SQLITE_OK);
    EXPECT_EQ(partSizes(path), (std::vector<int64_t> { 100, 100, 80 }));
    EXPECT_EQ(f.size(), 280);
    struct Case {
        int64_t offset;
        size_t length;
    };
    // In turn: everything, 8 bytes on each side of a seam, one byte on each side, exactly part 1,
    // from mid-part to the very end, and a single byte. The offsets are those of the file, so 30
    // is taken off to index data.
    for (const Case& c :
        { Case { 30, 250 }, Case { 92, 16 }, Case { 99, 2 }, Case { 100, 100 }, Case { 150, 130 }, Case { 30, 1 } }) {
        Bytes got(c.length);
        ASSERT_EQ(f.read(c.offset, got), SQLITE_OK) << c.offset;
        EXPECT_EQ(got, Bytes(data.begin() + (c.offset - 30), data.begin() + (c.offset - 30) + int64_t(c.length)))
            << c.offset;
    }
    // Reading past the end is short and zero-filled, and creates no part.
    Bytes tail(40, 0xAA);
    // The file ends at 280, so 20 of the 40 bytes exist; they are data[230] to data[249]. The 0xAA
    // filling shows that the other 20 were really set to zero, which SQLite requires of a short
    // read.
    EXPECT_EQ(f.read(260, tail), SQLITE_IOERR_SHORT_READ);
    EXPECT_EQ(Bytes(tail.begin(), tail.begin() + 20), Bytes(data.begin() + 230, data.end()));
    EXPECT_EQ(Bytes(tail.begin() + 20, tail.end()), Bytes(20, 0));
    Bytes far(10, 0xAA);
    // Offset 1000 would lie in part 10, far beyond the last part present.
    EXPECT_EQ(f.read(1000, far), SQLITE_IOERR_SHORT_READ);
    EXPECT_EQ(far, Bytes(10, 0));
    EXPECT_EQ(partSizes(path).size(), 3u);
}

TEST_F(MultiPartLayerTest, WriteBeyondTheEndFillsTheLowerParts)
{
    const std::string path = folder.file("map.db");
    LayerFile f(kMultiPartLayerName, path, kMainReadWrite);
    ASSERT_EQ(f.write(0, pattern(10, 1)), SQLITE_OK);
    // Part 0 is filled from 10 to 100 bytes, parts 1 and 2 are made whole, and part 3 gets 10 zero
    // bytes before the 5 written.
    ASSERT_EQ(f.write(310, pattern(5, 2)), SQLITE_OK);
    // Every part but the last holds a whole part, so the logical size is the sum of the parts.
    EXPECT_EQ(partSizes(path), (std::vector<int64_t> { 100, 100, 100, 15 }));
    EXPECT_EQ(f.size(), 315);
    Bytes gap(300);
    // Bytes 10 to 309 are all inside the file by now, so this is a full read and not a short one.
    EXPECT_EQ(f.read(10, gap), SQLITE_OK);
    EXPECT_EQ(gap, Bytes(300, 0));
}

TEST_F(MultiPartLayerTest, Truncation)
{
    struct Case {
        const char* what;
        int64_t to;
        std::vector<int64_t> parts;
    };
    // Each file starts with parts of 100, 100 and 80. A cut at the seam 200 keeps part 2 as an
    // empty file, a cut to 150 removes it, and a size beyond the end changes nothing.
    const Case cases[] = {
        { "into the middle part", 150, { 100, 50 } },
        { "within the last part", 260, { 100, 100, 60 } },
        { "to a seam", 200, { 100, 100, 0 } },
        { "to zero", 0, { 0 } },
        { "beyond the end", 900, { 100, 100, 80 } },
    };
    for (const Case& c : cases) {
        // The index comes from the address of c within cases, so the loop variable has to stay a
        // reference. Each case gets its own file, untouched by the cuts before it.
        const std::string path = folder.file(std::string("t") + std::to_string(&c - cases) + ".db");
        LayerFile f(kMultiPartLayerName, path, kMainReadWrite);
        ASSERT_EQ(f.write(0, pattern(280, 4)), SQLITE_OK);
        ASSERT_EQ(f.truncate(c.to), SQLITE_OK) << c.what;
        EXPECT_EQ(partSizes(path), c.parts) << c.what;
        int64_t sum = 0;
        for (int64_t s : c.parts)
            sum += s;
        EXPECT_EQ(f.size(), sum) << c.what;
        // The file grows again across the seams that were cut.
        ASSERT_EQ(f.write(250, pattern(70, 5)), SQLITE_OK) << c.what;
        Bytes got(70);
        EXPECT_EQ(f.read(250, got), SQLITE_OK);
        EXPECT_EQ(got, pattern(70, 5)) << c.what;
        // 250 + 70, whatever the cut left: after the cut to zero the write also has to refill
        // parts 0 and 1.
        EXPECT_EQ(f.size(), 320) << c.what;
    }
}

TEST_F(MultiPartLayerTest, OpeningFindsThePartsThatFollowEachOther)
{
    const std::string path = folder.file("map.db");
    {
        // The scope closes the file, so the next open has to find the parts on disk.
        LayerFile f(kMultiPartLayerName, path, kMainReadWrite);
        ASSERT_EQ(f.write(0, pattern(230, 6)), SQLITE_OK);
    }
    {
        LayerFile f(kMultiPartLayerName, path, SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_READONLY);
        ASSERT_EQ(f.openResult, SQLITE_OK);
        EXPECT_EQ(f.outFlags & SQLITE_OPEN_READONLY, SQLITE_OPEN_READONLY);
        EXPECT_EQ(f.size(), 230);
        Bytes all(230);
        EXPECT_EQ(f.read(0, all), SQLITE_OK);
        // 230 bytes are parts of 100, 100 and 30, so the read passes both seams.
        EXPECT_EQ(all, pattern(230, 6));
        // A file opened for reading never gets a part.
        EXPECT_EQ(f.write(300, pattern(5, 1)), SQLITE_FULL);
        EXPECT_FALSE(fs::exists(path + "-002"));
    }
    // Without map.db-000, map.db-001 is not part of the file.
    fs::rename(path + "-000", folder.file("aside"));
    {
        LayerFile f(kMultiPartLayerName, path, kMainReadWrite);
        ASSERT_EQ(f.openResult, SQLITE_OK);
        EXPECT_EQ(f.size(), 100);
        // Growing again into part 2 starts that part afresh instead of adopting the stale file.
        ASSERT_EQ(f.write(100, pattern(120, 7)), SQLITE_OK);
        // The stale map.db-001 still held 30 bytes from the first write. Had it been adopted, the
        // last part would be 30 long and the size 230.
        EXPECT_EQ(partSizes(path), (std::vector<int64_t> { 100, 100, 20 }));
        EXPECT_EQ(f.size(), 220);
    }
}

TEST_F(MultiPartLayerTest, PartThatWillNotOpenFailsTheOpen)
{
    struct Case {
        const char* what;
        bool readOnly;
    };
    // A folder will not open for writing; a link to nothing will not open at all.
    for (const Case& c : { Case { "folder in its place", false }, Case { "link to nothing", true } }) {
        // A folder per case, because the obstacle put in place of map.db-000 is left behind.
        TempFolder own("multipart");
        const std::string path = own.file("map.db");
        {
            LayerFile f(kMultiPartLayerName, path, kMainReadWrite);
            ASSERT_EQ(f.write(0, pattern(250, 8)), SQLITE_OK);
        }
        fs::remove(path + "-000");
        if (c.readOnly)
            fs::create_symlink(own.file("nothing"), path + "-000");
        else
            fs::create_directory(path + "-000");
        // The link is tried read-only because on POSIX an open that may create files can create
        // the target of a dangling link. The folder needs read-write, since a plain read-only open
        // of a folder can succeed.
        const int flags = c.readOnly ? SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_READONLY : kMainReadWrite;
        LayerFile f(kMultiPartLayerName, path, flags);
        EXPECT_EQ(f.openResult, SQLITE_CANTOPEN) << c.what;
        // A failed open must leave no methods set, or SQLite would call xClose on a file that was
        // never opened.
        EXPECT_FALSE(f.isOpen()) << c.what;

        // The same obstacle seen through a connection: the layer's error code has to arrive there
        // unchanged.
        SQLiteConnection connection;
        connection.setPath(path.c_str());
        connection.setMultiPart(true);
        connection.setReadOnly(c.readOnly);
        EXPECT_FALSE(connection.open()) << c.what;
        EXPECT_EQ(connection.getLastResult(), SQLITE_CANTOPEN) << c.what;
    }
}

TEST_F(MultiPartLayerTest, DeletingAFileDeletesItsParts)
{
    const std::string path = folder.file("map.db-journal");
    std::ofstream(folder.file("map.db")) << ""; // a journal takes its database's permissions
    {
        LayerFile f(kMultiPartLayerName, path, SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        ASSERT_EQ(f.openResult, SQLITE_OK);
        ASSERT_EQ(f.write(0, pattern(320, 9)), SQLITE_OK);
        // The 320 bytes made four files; cutting at the seam leaves three, the last of them empty.
        // Deletion must not take an empty part for the end of the list.
        ASSERT_EQ(f.truncate(200), SQLITE_OK); // leaves an empty last part
    }
    EXPECT_EQ(partSizes(path), (std::vector<int64_t> { 100, 100, 0 }));
    sqlite3_vfs* vfs = sqlite3_vfs_find(kMultiPartLayerName);
    EXPECT_EQ(vfs->xDelete(vfs, path.c_str(), 0), SQLITE_OK);
    EXPECT_TRUE(partSizes(path).empty());
    // With the database file out of the way, an empty folder shows that the numbered parts went
    // too, which partSizes cannot tell once the plain file is missing.
    fs::remove(folder.file("map.db"));
    EXPECT_TRUE(fs::is_empty(folder.path()));
    // Deleting what is not there succeeds.
    EXPECT_EQ(vfs->xDelete(vfs, path.c_str(), 0), SQLITE_OK);

    // The single-file layer: the same for a missing file.
    sqlite3_vfs* single = sqlite3_vfs_find(kSingleFileLayerName);
    EXPECT_EQ(single->xDelete(single, folder.file("none").c_str(), 0), SQLITE_OK);
}

TEST_F(MultiPartLayerTest, SparseFileAtTheRealPartSize)
{
    // Replaces the 100 bytes from SetUp, and has to do so before the file is opened.
    setMultiPartSize(kDefaultMultiPartSize);
    const int64_t gib = int64_t(1) << 30;
    const std::string path = folder.file("big.db");
    LayerFile f(kMultiPartLayerName, path, kMainReadWrite);
    ASSERT_EQ(f.openResult, SQLITE_OK);
    // 16 bytes at 2^30 - 8: 8 at the end of part 0, 8 at the start of part 1.
    const Bytes sixteen = pattern(16, 10);
    ASSERT_EQ(f.write(gib - 8, sixteen), SQLITE_OK);
    EXPECT_EQ(partSizes(path), (std::vector<int64_t> { gib, 8 }));
    Bytes got(16);
    ASSERT_EQ(f.read(gib - 8, got), SQLITE_OK);
    EXPECT_EQ(got, sixteen);
    // Parts of 2^30, 2^30 and 5,000 bytes make 2,147,488,648.
    ASSERT_EQ(f.write(2 * gib + 4999, pattern(1, 11)), SQLITE_OK);
    EXPECT_EQ(partSizes(path), (std::vector<int64_t> { gib, gib, 5000 }));
    EXPECT_EQ(f.size(), 2147488648LL);
    ASSERT_EQ(f.truncate(gib + gib / 2), SQLITE_OK);
    EXPECT_EQ(partSizes(path), (std::vector<int64_t> { gib, gib / 2 }));
}

// A split database through SQLite with parts of 64 KiB: pages, journal and temporary files all
// cross seams.
class SplitDatabaseTest : public MultiPartLayerTest {
protected:
    // Replaces the base SetUp rather than adding to it, so the layers are registered here again;
    // the inherited TearDown still restores the part size. A part holds 16 pages of 4096 bytes.
    void SetUp() override
    {
        dbtest::registerLayers();
        setMultiPartSize(64 * 1024);
    }

    // Returns the first column of the first row. A failed or empty query is recorded as a test
    // failure and gives -1; ASSERT macros cannot be used in a function that returns a value. The
    // error text is tested for null before it is streamed.
    int64_t scalar(SQLiteConnection& c, const char* sql)
    {
        std::unique_ptr<SQLDataSet> rows(c.query(sql));
        EXPECT_TRUE(rows && !rows->isEof()) << sql << ": " << (c.getLastError() ? c.getLastError() : "");
        return rows && !rows->isEof() ? rows->getInt64(0) : -1;
    }
};

TEST_F(SplitDatabaseTest, DatabaseGrowsShrinksAndReopensAcrossParts)
{
    const std::string path = folder.file("map.db");
    // Depends on each row's id, length and one of its characters, so lost, swapped or damaged rows
    // change the sum.
    const char* checksum = "SELECT sum(length(data) * id + unicode(substr(data, 100, 1))) FROM blobs";
    int64_t expected = 0;
    {
        SQLiteConnection c;
        c.setPath(path.c_str());
        c.setMultiPart(true);
        ASSERT_TRUE(c.open());
        // The page size has to be set before the first table is created. The 120 rows hold 3001 to
        // 3120 characters, 367,260 in all, which already needs six parts of 65,536. The cache of
        // 10 pages is far smaller than the table, so pages keep moving to and from the files.
        ASSERT_TRUE(c.execute("PRAGMA page_size = 4096; PRAGMA cache_size = 10;"
                              "CREATE TABLE blobs(id INTEGER PRIMARY KEY, data TEXT);"
                              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 120)"
                              " INSERT INTO blobs SELECT i, printf('%.*c', 3000 + i, char(65 + i % 26)) FROM n;"))
            << c.getLastError();
        expected = scalar(c, checksum);
        // One transaction whose journal outgrows a part; at commit the journal and its parts go.
        ASSERT_TRUE(c.execute("BEGIN; UPDATE blobs SET data = data || 'x';")) << c.getLastError();
        EXPECT_TRUE(fs::exists(path + "-journal-000"));
        ASSERT_TRUE(c.execute("COMMIT")) << c.getLastError();
        // Taken again because each row grew by one character, which adds its id to the sum: 1 + 2
        // + ... + 120 = 7,260 more.
        expected = scalar(c, checksum);
        EXPECT_FALSE(fs::exists(path + "-journal"));
        EXPECT_FALSE(fs::exists(path + "-journal-000"));
        // Temporary files (unnamed) go through the layer as well.
        ASSERT_TRUE(c.execute("PRAGMA temp_store = FILE; CREATE TEMP TABLE copy AS SELECT * FROM blobs;"));
        EXPECT_EQ(scalar(c, "SELECT count(*) FROM copy"), 120);
        c.close();
    }
    std::vector<int64_t> sizes = partSizes(path);
    ASSERT_GE(sizes.size(), 5u);
    // Offsets map to parts by division, so a short part anywhere but at the end would shift what
    // follows.
    for (size_t i = 0; i + 1 < sizes.size(); ++i)
        EXPECT_EQ(sizes[i], 64 * 1024) << "part " << i;

    {
        SQLiteConnection reader;
        reader.setPath(path.c_str());
        reader.setMultiPart(true);
        reader.setReadOnly(true);
        ASSERT_TRUE(reader.open());
        EXPECT_EQ(scalar(reader, checksum), expected);
        std::unique_ptr<SQLDataSet> check(reader.query("PRAGMA integrity_check"));
        ASSERT_TRUE(check);
        EXPECT_STREQ(check->getText(0), "ok");
    }
    {
        SQLiteConnection c;
        c.setPath(path.c_str());
        c.setMultiPart(true);
        ASSERT_TRUE(c.open());
        // DELETE by itself leaves free pages inside the file; VACUUM rewrites the database and
        // truncates it, which must remove whole parts.
        ASSERT_TRUE(c.execute("DELETE FROM blobs WHERE id > 10; VACUUM;")) << c.getLastError();
        EXPECT_EQ(scalar(c, "SELECT count(*) FROM blobs"), 10);
    }
    const std::vector<int64_t> after = partSizes(path);
    EXPECT_LT(after.size(), sizes.size());
    EXPECT_FALSE(fs::exists(path + "-journal"));
    // Nothing but the parts of the database is left in the folder.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        // rfind with position 0 tests whether the name starts with map.db.
        EXPECT_EQ(entry.path().filename().string().rfind("map.db", 0), 0u) << entry.path();
        ++files;
    }
    // partSizes stops at a gap while this loop counts every entry, so a leftover part with a
    // higher number makes the two differ.
    EXPECT_EQ(files, int(after.size()));
}

TEST_F(SplitDatabaseTest, HotJournalOfACrashedTransactionRollsBackAcrossParts)
{
    const std::string path = folder.file("map.db");
    const char* checksum = "SELECT sum(length(data) * id + unicode(substr(data, 50, 1))) FROM blobs";
    // The copy needs its own folder: in the original one the live connection still holds its lock,
    // and SQLite does not treat a journal as hot while a writer is active.
    TempFolder crashed("multipart");
    int64_t before = 0;
    {
        SQLiteConnection c;
        c.setPath(path.c_str());
        c.setMultiPart(true);
        ASSERT_TRUE(c.open());
        // Five pages of cache cannot hold the transaction below, so SQLite must write changed
        // pages to the database before the commit.
        ASSERT_TRUE(c.execute("PRAGMA page_size = 4096; PRAGMA cache_size = 5;"
                              "CREATE TABLE blobs(id INTEGER PRIMARY KEY, data TEXT);"
                              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100)"
                              " INSERT INTO blobs SELECT i, printf('%.*c', 2000 + i, char(97 + i % 26)) FROM n;"));
        before = scalar(c, checksum);
        // Midway through a transaction whose changed pages already spilled into the database, the
        // files are what a crash would leave: copy them away.
        ASSERT_TRUE(c.execute("BEGIN; UPDATE blobs SET data = upper(data) || 'changed';"));
        ASSERT_TRUE(fs::exists(path + "-journal-000"));
        // Has to run before the ROLLBACK, which restores the pages and removes the journal. The
        // names are kept because SQLite finds a journal by adding -journal to the database name.
        for (const auto& entry : fs::directory_iterator(folder.path()))
            fs::copy_file(entry.path(), crashed.path() / entry.path().filename());
        ASSERT_TRUE(c.execute("ROLLBACK"));
    }
    // The crashed database parts hold changed pages: only the journal can bring the data back.
    auto partsOf = [](const std::string& database) {
        std::string bytes;
        for (const std::string& name : { database, database + "-000", database + "-001", database + "-002" }) {
            std::ifstream in(name, std::ios::binary);
            bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return bytes;
    };
    // Guards the test itself: if no changed page had reached the copied database, the checks below
    // would pass without any rollback.
    ASSERT_NE(partsOf(crashed.file("map.db")), partsOf(path));
    SQLiteConnection c;
    c.setPath(crashed.file("map.db").c_str());
    c.setMultiPart(true);
    ASSERT_TRUE(c.open());
    // The first read finds the hot journal and plays it back before returning rows. Every updated
    // row became upper case and 7 characters longer, so the old sum returns only if all of them
    // are restored.
    EXPECT_EQ(scalar(c, checksum), before);
    std::unique_ptr<SQLDataSet> check(c.query("PRAGMA integrity_check"));
    ASSERT_TRUE(check);
    EXPECT_STREQ(check->getText(0), "ok");
    // SQLite deletes the journal once it is played back; its numbered part has to go with it.
    EXPECT_FALSE(fs::exists(crashed.file("map.db-journal")));
    EXPECT_FALSE(fs::exists(crashed.file("map.db-journal-000")));
}

} // namespace

} // namespace multi_part_layer_test
