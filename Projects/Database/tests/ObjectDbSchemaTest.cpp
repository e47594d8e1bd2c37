/*
 * Exercises how an object database keeps its SQLite schema in step with record classes, and how it
 * treats foreign or damaged files. Tests attach table descriptors to a database, open a file,
 * insert records, close, and then open the same file again with other classes or parameters.
 * Results are checked both through cursors and by reading SQLite directly, so a fault hidden by
 * the cursor layer still shows in the file. A descriptor is attached before the open that should
 * see its table, and the tests that attach their own detach them again at the end. Helpers below
 * list schema names, read raw bytes and add indexes at run time.
 */
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbSpatialIndex.h"
#include "Projects/Database/ObjectDb/dbTable.h"
#include "Projects/Database/tests/ObjectDbFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace object_db_schema_test {

namespace {

// Expected both when a table is absent from the file and when its stored layout differs from the
// class, since either needs a write that a read-only open cannot make.
const char* const readOnlyMessage = "New table definition can not be added to read only database";

// Collects tables and indexes alike, because sqlite_master lists both. If the prepare fails, stmt
// stays null, the step does not return SQLITE_ROW and the set comes back empty.
std::set<std::string> schemaNames(sqlite3* db)
{
    std::set<std::string> names;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master", -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        names.insert(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return names;
}

// Binary mode keeps the bytes as stored, so two results can be compared exactly. A file that
// cannot be opened yields an empty string.
std::string fileContents(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Adds an index that the record class does not declare. It returns void because the ASSERT macros
// leave through a plain return; a failure therefore ends this helper only, and the calling test
// goes on.
void createIndex(dbDatabase& db, const char* table, const char* path)
{
    dbFieldPath field;
    size_t failed = 0;
    dbTable* t = db.findTable(table);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->findField({ path }, field, failed), dbTable::LookupResult::Found);
    t->createIndex(field);
}

} // namespace

// The layout of one table as an older build stored it, and as the record class is now: fields
// reordered, widened, added and dropped, array elements changed.
struct OldLabel {
    const char16_t* m_text = nullptr;
    int32_t m_weight = 0;
    DB_STRUCT_CLASS();
};
// The layout the file is first written with. Against NewLayout, m_id and m_count are narrower,
// m_gone has no counterpart, and m_name stands after m_count instead of before it.
class OldLayout {
public:
    int32_t m_id = 0;
    int16_t m_count = 0;
    const char16_t* m_name = nullptr;
    bool m_gone = false;
    dbArray<OldLabel> m_labels;
    dbRectangle m_rect;
    DB_RECORD_CLASS();
};
struct NewLabel {
    int64_t m_weight = 0;
    const char16_t* m_text = nullptr;
    int8_t m_extra = 0;
    DB_STRUCT_CLASS();
};
// The layout the same table is opened with later. m_added has no stored value to take over, so the
// test expects 0 there, as it does for m_extra in the array elements.
class NewLayout {
public:
    int64_t m_id = 0;
    const char16_t* m_name = nullptr;
    int32_t m_count = 0;
    int32_t m_added = 0;
    dbArray<NewLabel> m_labels;
    dbRectangle m_rect;
    DB_RECORD_CLASS();
};
// Each list names the fields in the order in which the struct or class declares them.
DB_DESCRIBE(OldLabel, DB_FIELD(m_text), DB_FIELD(m_weight))
DB_DESCRIBE(OldLayout, DB_FIELD(m_id), DB_FIELD(m_count), DB_FIELD(m_name), DB_FIELD(m_gone), DB_FIELD(m_labels),
    DB_FIELD(m_rect))
DB_DESCRIBE(NewLabel, DB_FIELD(m_weight), DB_FIELD(m_text), DB_FIELD(m_extra))
DB_DESCRIBE(NewLayout, DB_FIELD(m_id), DB_FIELD(m_name), DB_FIELD(m_count), DB_FIELD(m_added), DB_FIELD(m_labels),
    DB_FIELD(m_rect))
dbTableDescriptor& OldLayout::dbTable()
{
    // The same table name as in NewLayout::dbTable is what makes the later open meet a changed
    // table and not an additional one. The static lasts until the program ends, so its link to a
    // database has to be undone by hand.
    static dbTableDescriptor table("Converted", &dbClassOf<OldLayout>);
    return table;
}
dbTableDescriptor& NewLayout::dbTable()
{
    static dbTableDescriptor table("Converted", &dbClassOf<NewLayout>);
    return table;
}

// Only TestTag is attached at the first open, so the file is made without a table for TestPlace.
// Attaching TestPlace afterwards creates the mismatch that the two kinds of open handle
// differently.
TEST(ObjectDbSchemaTest, ReadOnlyOpenFailsOnAMissingTableAndAWritableOpenAddsIt)
{
    TemporaryFolder folder;
    QuietDatabase db;
    const std::string file = folder.file("missing.dbs");
    TestTag::dbTable().setDatabase(&db);
    ASSERT_TRUE(db.open(file));
    TestTag tag;
    tag.m_code = u"AT";
    insert(tag);
    db.close();

    TestPlace::dbTable().setDatabase(&db);
    EXPECT_FALSE(db.open(file, dbDatabase::dbReadOnly));
    EXPECT_EQ(db.lastOpenError, readOnlyMessage);
    EXPECT_FALSE(db.isOpen());

    EXPECT_TRUE(db.open(file)) << db.lastOpenError;
    db.close();
    // The same read-only open that failed before now succeeds, which shows that the writable open
    // stored the new table in the file. The select then checks that the older record came through.
    EXPECT_TRUE(db.open(file, dbDatabase::dbReadOnly)) << db.lastOpenError;
    dbCursor<TestTag> cursor;
    EXPECT_EQ(cursor.select("m_code = 'AT'"), 1);
    db.close();
    TestTag::dbTable().setDatabase(nullptr);
    TestPlace::dbTable().setDatabase(nullptr);
}

// Writes two records with OldLayout, reopens the file with NewLayout, and checks values, object
// ids, array elements and run-time indexes after the conversion.
TEST(ObjectDbSchemaTest, ChangedRecordClassIsConvertedOnAWritableOpen)
{
    TemporaryFolder folder;
    QuietDatabase db;
    const std::string file = folder.file("converted.dbs");
    OldLayout::dbTable().setDatabase(&db);
    ASSERT_TRUE(db.open(file));
    OldLayout old;
    old.m_id = 7;
    old.m_count = -3;
    old.m_name = u"kept";
    old.m_gone = true;
    // 70000 does not fit in 16 bits, and the negative weight and count must keep their sign when
    // widened to 64 and 32 bits.
    old.m_labels.append(OldLabel { u"first", 70000 });
    old.m_labels.append(OldLabel { u"second", -1 });
    old.m_rect = dbRectangle(0, 0, 5, 5);
    const oid_t first = insert(old).getOid();
    // The same object is reused, so the second record also has m_count -3 and the name "kept";
    // only the id, the labels and the rectangle differ.
    old.m_id = 8;
    old.m_labels.clear();
    old.m_rect = dbRectangle(50, 50, 60, 60);
    const oid_t second = insert(old).getOid();
    // Neither index is declared by the class, so finding them later shows that the conversion
    // carried them over.
    createIndex(db, "Converted", "m_count");
    createIndex(db, "Converted", "m_rect");
    db.close();
    // The old descriptor is detached first, so that just one class describes "Converted" at the
    // next open.
    OldLayout::dbTable().setDatabase(nullptr);

    NewLayout::dbTable().setDatabase(&db);
    EXPECT_FALSE(db.open(file, dbDatabase::dbReadOnly));
    EXPECT_EQ(db.lastOpenError, readOnlyMessage);
    ASSERT_TRUE(db.open(file)) << db.lastOpenError;
    // Reopening read-only makes the checks below read what the conversion stored in the file, and
    // shows that the layout now matches without further writing.
    db.close();
    ASSERT_TRUE(db.open(file, dbDatabase::dbReadOnly)) << db.lastOpenError;

    dbCursor<NewLayout> cursor;
    ASSERT_EQ(cursor.select(), 2);
    EXPECT_EQ(cursor.currentOid(), first);
    EXPECT_EQ(cursor->m_id, 7);
    EXPECT_EQ(text(cursor->m_name), u"kept");
    EXPECT_EQ(cursor->m_count, -3);
    EXPECT_EQ(cursor->m_added, 0);
    ASSERT_EQ(cursor->m_labels.length(), 2u);
    EXPECT_EQ(cursor->m_labels[0].m_weight, 70000);
    EXPECT_EQ(text(cursor->m_labels[0].m_text), u"first");
    EXPECT_EQ(cursor->m_labels[1].m_weight, -1);
    EXPECT_EQ(cursor->m_labels[1].m_extra, 0);
    EXPECT_EQ(cursor.next()->m_id, 8);
    EXPECT_EQ(cursor.currentOid(), second);

    const std::set<std::string> names = schemaNames(db.getConnection());
    EXPECT_TRUE(names.count("Converted.m_count"));
    EXPECT_TRUE(names.count("Converted.m_rect"));
    dbQuery q;
    // Assignment binds tighter than the comma, so q first takes the text and the overloaded commas
    // then append the rectangle and the rest. Both records have m_count -3, but the point 55,55
    // lies only in the rectangle 50..60 of record 8, hence one match.
    q = "m_rect overlaps", dbRectangle(55, 55, 55, 55), "and m_count = -3";
    EXPECT_EQ(cursor.select(q), 1);
    EXPECT_EQ(cursor->m_id, 8);
    db.close();
    NewLayout::dbTable().setDatabase(nullptr);
}

// Index names have the form table.field, with dots for nested fields. The test creates m_int and
// m_rect itself; the other three expected names come from the class declarations.
TEST_F(ObjectDbTest, DeclaredIndexesAreMadeAndRunTimeIndexesSurviveReopening)
{
    createIndex(db, "TestPlace", "m_int");
    createIndex(db, "TestPlace", "m_rect");
    reopen();
    std::set<std::string> names = schemaNames(db.getConnection());
    for (const char* name :
        { "TestPlace.m_key", "TestPlace.m_placement.m_level", "TestTag.m_code", "TestPlace.m_int", "TestPlace.m_rect" })
        EXPECT_TRUE(names.count(name)) << name;
    // A structure field without its own flag, and fields of array elements, get no index.
    for (const char* name :
        { "TestPlace.m_placement.m_anchor", "TestPlace.m_placement.m_anchor.m_x", "TestPlace.m_placement" })
        EXPECT_FALSE(names.count(name)) << name;

    db.close();
    dbDatabase::OpenParameters parameters;
    parameters.databaseName = path();
    // With this off, the open drops the two indexes made at run time and keeps the declared one on
    // m_key.
    parameters.keepUndeclaredIndexes = false;
    ASSERT_TRUE(db.open(parameters));
    names = schemaNames(db.getConnection());
    EXPECT_TRUE(names.count("TestPlace.m_key"));
    EXPECT_FALSE(names.count("TestPlace.m_int"));
    EXPECT_FALSE(names.count("TestPlace.m_rect"));
}

TEST_F(ObjectDbTest, ASpatialIndexMadeOverStoredRecordsHoldsEachRectangleSortedInTheFileAndInMemory)
{
    // More records than one statement of the index's inserts takes, some rectangles inverted.
    const int count = 600;
    // Holds the expected form of each rectangle, minimum before maximum, whichever way round it
    // was inserted.
    std::vector<dbRectangle> sorted;
    for (int i = 0; i < count; ++i) {
        // 37 and 1000 share no factor, so all 600 x values differ; they lie in -500..499, and the
        // same holds for y with 91. For i = 1 this gives x = -463, y = -409, w = 2 and the
        // rectangle -463,-409 to -461,-405.
        const int32_t x = (i * 37) % 1000 - 500;
        const int32_t y = (i * 91) % 1000 - 500;
        const int32_t w = i % 7 + 1;
        TestPlace place;
        place.m_key = i;
        // Every third rectangle, starting with i = 0, is given with its corners swapped, so the
        // index has to sort the bounds.
        place.m_rect = i % 3 ? dbRectangle(x, y, x + w, y + 2 * w) : dbRectangle(x + w, y + 2 * w, x, y);
        insert(place);
        sorted.push_back(dbRectangle(x, y, x + w, y + 2 * w));
    }
    createIndex(db, "TestPlace", "m_rect");

    std::vector<std::string> expectedRows;
    for (int i = 0; i < count; ++i) {
        const dbRectangle& r = sorted[static_cast<size_t>(i)];
        // Ids are expected to count from 1 in insertion order. The bounds go x pair first, then y
        // pair, to match the column order of the SELECT: i = 0 gives "1:-500,-499,-500,-498".
        expectedRows.push_back(std::to_string(i + 1) + ":" + std::to_string(r.boundary[dbRectangle::minX]) + ","
            + std::to_string(r.boundary[dbRectangle::maxX]) + "," + std::to_string(r.boundary[dbRectangle::minY]) + ","
            + std::to_string(r.boundary[dbRectangle::maxY]));
    }
    std::vector<std::string> rows;
    sqlite3_stmt* stmt = nullptr;
    // The index name contains a dot, so it needs the double quotes; without them SQLite would read
    // it as a table in a schema called TestPlace.
    ASSERT_EQ(sqlite3_prepare_v2(db.getConnection(),
                  "SELECT id, minX, maxX, minY, maxY FROM \"TestPlace.m_rect\" ORDER BY id", -1, &stmt, nullptr),
        SQLITE_OK);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::string row = std::to_string(sqlite3_column_int64(stmt, 0)) + ":";
        for (int c = 1; c < 5; ++c)
            row += std::to_string(sqlite3_column_int(stmt, c)) + (c < 4 ? "," : "");
        rows.push_back(row);
    }
    sqlite3_finalize(stmt);
    EXPECT_EQ(rows, expectedRows);

    // The copy made with the table answers as the one read from the file after reopening.
    const dbRectangle boxes[] = { dbRectangle(-500, -500, 500, 500), dbRectangle(0, 0, 0, 0),
        dbRectangle(-100, 50, 120, 300), dbRectangle(499, -490, 520, -480), dbRectangle(600, 600, 700, 700) };
    // Pass 0 queries the index as just created, pass 1 after reopening. The first box meets all
    // 600 rectangles and the last meets none, as no bound exceeds 513.
    for (int pass = 0; pass < 2; ++pass) {
        for (const dbRectangle& box : boxes) {
            std::vector<int64_t> expected;
            for (int i = 0; i < count; ++i) {
                const dbRectangle& r = sorted[static_cast<size_t>(i)];
                // Bounds are inclusive, so rectangles that merely touch the box count as
                // overlapping.
                if (r.boundary[dbRectangle::minX] <= box.boundary[dbRectangle::maxX]
                    && box.boundary[dbRectangle::minX] <= r.boundary[dbRectangle::maxX]
                    && r.boundary[dbRectangle::minY] <= box.boundary[dbRectangle::maxY]
                    && box.boundary[dbRectangle::minY] <= r.boundary[dbRectangle::maxY])
                    expected.push_back(i);
            }
            dbCursor<TestPlace> cursor;
            dbQuery q;
            q = "m_rect overlaps", box;
            std::vector<int64_t> found;
            for (TestPlace* p = cursor.select(q) ? cursor.get() : nullptr; p; p = cursor.next())
                found.push_back(p->m_key);
            // The expected keys are in ascending order, while the query promises no order for its
            // results.
            std::sort(found.begin(), found.end());
            EXPECT_EQ(found, expected) << (pass ? "after reopening" : "as created");
        }
        if (pass == 0)
            reopen();
    }
}

TEST_F(ObjectDbTest, ASpatialIndexHeldAsAnRTreeIsKeptUpToDateAndDroppedWithItsOwnTables)
{
    TestPlace place;
    place.m_rect = dbRectangle(0, 0, 10, 10);
    const dbReference<TestPlace> moved = insert(place);
    place.m_rect = dbRectangle(100, 100, 110, 110);
    insert(place);
    createIndex(db, "TestPlace", "m_rect");
    EXPECT_FALSE(db.findTable("TestPlace")->spatialIndex("m_rect")->fileRTree());
    std::set<std::string> names = schemaNames(db.getConnection());
    EXPECT_FALSE(names.count("TestPlace.m_rect_node")) << "a new index is a plain table";
    db.close();
    // Works on the file by path, so the database is closed first and picks up the changed index
    // when it reopens.
    MakeSpatialIndexAnRTree(path(), "TestPlace", "m_rect");
    reopen();
    ASSERT_TRUE(db.findTable("TestPlace")->spatialIndex("m_rect")->fileRTree());

    // A write moves the entry in the file's R-tree and in the copy in memory.
    dbCursor<TestPlace> cursor(dbCursorForUpdate);
    cursor.at(moved)->m_rect = dbRectangle(200, 200, 205, 205);
    cursor.update();
    // place still holds the rectangle 100..110, so this adds a second record there, which is why
    // the query at 105 expects 2.
    insert(place);
    dbQuery at;
    at = "m_rect overlaps", dbRectangle(201, 201, 202, 202);
    EXPECT_EQ(cursor.select(at), 1);
    EXPECT_EQ(cursor.currentOid(), moved.getOid());
    // Nothing may be found at the old position, so the update must have removed the old entry as
    // well as added the new one.
    at = "m_rect overlaps", dbRectangle(5, 5, 6, 6);
    EXPECT_EQ(cursor.select(at), 0);
    at = "m_rect overlaps", dbRectangle(105, 105, 106, 106);
    EXPECT_EQ(cursor.select(at), 2);
    reopen();
    EXPECT_EQ(cursor.select(at), 2) << "the R-tree in the file holds the inserted entry";
    at = "m_rect overlaps", dbRectangle(201, 201, 202, 202), "or m_int = 1";
    EXPECT_EQ(cursor.select(at), 1) << "SQL searches the R-tree at the entry's new place";

    db.close();
    dbDatabase::OpenParameters parameters;
    parameters.databaseName = path();
    parameters.keepUndeclaredIndexes = false;
    ASSERT_TRUE(db.open(parameters)) << db.lastOpenError;
    names = schemaNames(db.getConnection());
    // SQLite keeps an R-tree's data in three side tables ending in _node, _parent and _rowid;
    // dropping the index has to take them along.
    for (const char* name :
        { "TestPlace.m_rect", "TestPlace.m_rect_node", "TestPlace.m_rect_parent", "TestPlace.m_rect_rowid" })
        EXPECT_FALSE(names.count(name)) << name;
    EXPECT_TRUE(names.count("TestPlace.m_key"));
}

// The select succeeding with 0 records shows that the table exists again after the truncation, but
// without the record inserted before.
TEST_F(ObjectDbTest, TruncatingOpenStartsAnEmptyDatabase)
{
    TestPlace place;
    insert(place);
    db.close();
    dbDatabase::OpenParameters parameters;
    parameters.databaseName = path();
    parameters.fileOpenFlags = dbFileTruncate;
    ASSERT_TRUE(db.open(parameters));
    dbCursor<TestPlace> cursor;
    EXPECT_EQ(cursor.select(), 0);
}

// The pool is given in pages of 8 KiB and holds those bytes in a file of large pages or of small ones;
// a file made elsewhere keeps its pages; records longer than a page read back whole.
TEST_F(ObjectDbTest, ThePoolHoldsItsBytesWhateverThePageSizeOfTheFile)
{
    auto pragma = [this](const char* name) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db.getConnection(), (std::string("PRAGMA ") + name).c_str(), -1, &stmt, nullptr);
        const int64_t value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        return value;
    };
    // The page size asked for takes effect only in a file that is new. The third file already
    // contains a table, which fixes its pages at 4096 bytes, so the request for 65536 changes
    // nothing.
    const struct {
        const char* name;
        const char* madeBy; // SQL of another program that made the file first, or null
        size_t asked; // the pages asked for
        int64_t pageSize; // the file's
    } cases[] = {
        { "large pages.dbs", nullptr, 65536, 65536 },
        { "default pages.dbs", nullptr, dbDatabase::kPoolPageBytes, 8192 },
        { "made elsewhere.dbs", "PRAGMA page_size=4096; CREATE TABLE other(x);", 65536, 4096 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db.close();
        const std::string file = folder.file(c.name);
        if (c.madeBy)
            ExecuteSql(file, c.madeBy);
        dbDatabase::OpenParameters parameters;
        parameters.databaseName = file;
        parameters.poolSize = 10240;
        parameters.filePageBytes = c.asked;
        ASSERT_TRUE(db.open(parameters)) << db.lastOpenError;
        EXPECT_EQ(pragma("page_size"), c.pageSize);
        // SQLite takes a negative cache_size as KiB and a positive one as pages, so the same value
        // holds for every file here: 10240 * 8 = 81920.
        EXPECT_EQ(pragma("cache_size"), -81920); // KiB: 10240 pages of 8 KiB
        TestPlace place;
        place.m_key = 42;
        for (int32_t i = 0; i < 40000; ++i) // 160 KB: over several pages of either size
            place.m_numbers.append(i * 7 - 1000);
        insert(place);
        db.close();
        // The other parameters stay as they were, so the read-only open must report the same page
        // and cache sizes as the writable one.
        parameters.accessType = dbDatabase::dbReadOnly;
        ASSERT_TRUE(db.open(parameters)) << db.lastOpenError;
        EXPECT_EQ(pragma("page_size"), c.pageSize);
        EXPECT_EQ(pragma("cache_size"), -81920);
        dbCursor<TestPlace> cursor;
        ASSERT_EQ(cursor.select(), 1);
        EXPECT_EQ(cursor->m_key, 42);
        ASSERT_EQ(cursor->m_numbers.length(), 40000u);
        EXPECT_EQ(cursor->m_numbers[0], -1000);
        // The last element, 278993, lies at the far end of the data, so a record cut off at a page
        // boundary would be noticed.
        EXPECT_EQ(cursor->m_numbers[39999], 39999 * 7 - 1000);
    }
}

// Both kinds of open must fail, and the final comparison shows that the writable attempt changed
// no byte. A read-only open of an absent file must fail too.
TEST(ObjectDbSchemaTest, FileThatIsNoDatabaseIsRefusedAndLeftAlone)
{
    TemporaryFolder folder;
    QuietDatabase db;
    const std::string file = folder.file("notes.txt");
    const std::string contents(3000, 'x');
    std::ofstream(file, std::ios::binary) << contents;
    TestTag::dbTable().setDatabase(&db);
    EXPECT_FALSE(db.open(file, dbDatabase::dbReadOnly));
    EXPECT_FALSE(db.open(file));
    EXPECT_FALSE(db.lastOpenError.empty());
    EXPECT_FALSE(db.open(folder.file("absent.dbs"), dbDatabase::dbReadOnly));
    EXPECT_EQ(fileContents(file), contents);
    TestTag::dbTable().setDatabase(nullptr);
}

TEST_F(ObjectDbTest, MalformedStoredArraysRaiseAnErrorInsteadOfBeingRead)
{
    TestPlace place;
    place.m_key = 1;
    insert(place);
    db.close();
    const char* const malformed[] = {
        "UPDATE TestPlace SET m_numbers = X'05'", // five numbers announced, none there
        "UPDATE TestPlace SET m_numbers = X'8080808080808080808080'", // count never ends
        "UPDATE TestPlace SET m_numbers = X'FFFFFFFF0F00000000'", // a count far beyond the data
        "UPDATE TestPlace SET m_numbers = X'010100000002'", // bytes after the last element
        "UPDATE TestPlace SET m_words = X'01FF01'", // a text longer than the data
        "UPDATE TestPlace SET m_matrix = X'0105'", // inner array cut short
    };
    for (const char* sql : malformed) {
        std::string statement = sql;
        // Puts the table and column names in double quotes, giving for example UPDATE "TestPlace"
        // SET "m_numbers" = X'05'. Names that a statement does not contain are skipped.
        for (const char* name : { "TestPlace", "m_numbers", "m_words", "m_matrix" }) {
            const size_t at = statement.find(name);
            if (at != std::string::npos)
                statement.replace(at, std::string(name).size(), "\"" + std::string(name) + "\"");
        }
        ExecuteSql(path(), statement);
        // The open itself is expected to succeed, because the damage lies in a record's value and
        // is noticed only when select reads that record.
        ASSERT_TRUE(db.open(path(), dbDatabase::dbReadOnly)) << db.lastOpenError;
        dbCursor<TestPlace> cursor;
        try {
            cursor.select();
            // Reached only if select returns normally, which would mean the malformed value was
            // accepted.
            ADD_FAILURE() << sql << ": read without error";
        } catch (const dbException& e) {
            EXPECT_EQ(e.getErrCode(), dbDatabaseCorrupted) << sql;
        }
        db.close();
        // Resets all three array columns, so that each case starts with a single damaged one and
        // its error cannot come from the case before.
        ExecuteSql(path(), "UPDATE \"TestPlace\" SET \"m_numbers\" = X'00', \"m_words\" = X'00', \"m_matrix\" = X'00'");
    }
}

} // namespace object_db_schema_test
