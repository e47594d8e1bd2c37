// Records read by id come from the table's cache of rows read or written lately: what a cursor reads
// by id must always be what the file holds, as a selection reads it from SQLite, through writes,
// removals, projections and more rows than the cache keeps. An update compares the record with the
// cached row (or the row read ahead) and leaves out what it finds unchanged: the file must end as
// the statements write it.
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbException.h"
#include "Projects/Database/ObjectDb/dbRowCache.h"
#include "Projects/Database/ObjectDb/dbTable.h"
#include "Projects/Database/tests/ObjectDbFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <map>
#include <string>
#include <vector>

// A record of more columns than an SQL function takes arguments (127): 129.
struct WideCorners {
    dbRectangle m_a, m_b, m_c, m_d, m_e, m_f, m_g, m_h;
    DB_STRUCT_CLASS();
};
class WidePlace {
public:
    int32_t m_key = 0;
    WideCorners m_first, m_second, m_third, m_fourth;
    DB_RECORD_CLASS();
};
DB_DESCRIBE(WideCorners, DB_FIELD(m_a), DB_FIELD(m_b), DB_FIELD(m_c), DB_FIELD(m_d), DB_FIELD(m_e), DB_FIELD(m_f),
    DB_FIELD(m_g), DB_FIELD(m_h))
DB_DESCRIBE(WidePlace, DB_FIELD(m_key), DB_FIELD(m_first), DB_FIELD(m_second), DB_FIELD(m_third), DB_FIELD(m_fourth))
DB_REGISTER_TABLE(WidePlace)

namespace object_db_row_cache_test {

namespace {

// What a test compares of a place: the key, the name, the numbers and the tag.
struct Seen {
    int64_t key = 0;
    std::u16string name;
    std::vector<int32_t> numbers;
    oid_t tag = 0;

    bool operator==(const Seen& o) const
    {
        return key == o.key && name == o.name && numbers == o.numbers && tag == o.tag;
    }
};

Seen Of(const TestPlace& place)
{
    Seen seen;
    seen.key = place.m_key;
    seen.name = text(place.m_name);
    seen.numbers.assign(place.m_numbers.begin(), place.m_numbers.end());
    seen.tag = place.m_tag.getOid();
    return seen;
}

// The place as a cursor reads it by id (through the cache).
Seen ById(dbReference<TestPlace> place)
{
    dbCursor<TestPlace> cursor;
    return Of(*cursor.at(place));
}

// The place as a selection reads it from the file (of the places with the key, when given).
Seen FromFile(dbReference<TestPlace> place, const int64_t* key = nullptr)
{
    dbCursor<TestPlace> cursor;
    dbQuery query;
    if (key)
        query = "m_key =", *key;
    for (TestPlace* p = cursor.select(query) ? cursor.get() : nullptr; p; p = cursor.next()) {
        if (cursor.currentId() == place)
            return Of(*p);
    }
    ADD_FAILURE() << "no place " << place.getOid() << " in the file";
    return Seen();
}

dbReference<TestPlace> InsertPlace(int64_t key, const char16_t* name, size_t numbers)
{
    TestPlace place;
    place.m_key = key;
    place.m_name = name;
    for (size_t i = 0; i < numbers; i++)
        place.m_numbers.append(static_cast<int32_t>(key * 1000 + static_cast<int64_t>(i)));
    return insert(place);
}

// A row of the cache unit cases: its bytes tell the id and the version, and its length changes
// with the version.
std::string RowOf(oid_t oid, int version)
{
    std::string row = std::to_string(oid) + ":" + std::to_string(version) + ":";
    row.append(static_cast<size_t>(version % 7) * 5 + oid % 3, static_cast<char>('a' + version % 26));
    return row;
}

// Every table of the file (the spatial index's own tables too), every row in the order of its id,
// every value with its type; then what SQLite's check of the file and its indexes finds.
std::string FileDump(const std::string& file)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return "cannot open " + file;
    }
    std::vector<std::string> tables;
    sqlite3_stmt* list = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name", -1, &list, nullptr);
    while (sqlite3_step(list) == SQLITE_ROW)
        tables.push_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
    sqlite3_finalize(list);
    std::string dump;
    for (const std::string& table : tables) {
        dump += "table " + table + "\n";
        sqlite3_stmt* rows = nullptr;
        std::string quoted = "\"";
        for (const char c : table)
            quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        quoted += "\"";
        if (sqlite3_prepare_v2(db, ("SELECT * FROM " + quoted + " ORDER BY rowid").c_str(), -1, &rows, nullptr)
            != SQLITE_OK) {
            dump += "unreadable\n";
            sqlite3_finalize(rows);
            continue;
        }
        while (sqlite3_step(rows) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(rows); c++) {
                const int type = sqlite3_column_type(rows, c);
                dump += std::to_string(type) + "=";
                if (type == SQLITE_INTEGER) {
                    dump += std::to_string(sqlite3_column_int64(rows, c));
                } else if (type == SQLITE_FLOAT) {
                    char number[32];
                    std::snprintf(number, sizeof number, "%.17g", sqlite3_column_double(rows, c));
                    dump += number;
                } else if (type != SQLITE_NULL) {
                    const unsigned char* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(rows, c));
                    const int size = sqlite3_column_bytes(rows, c);
                    for (int i = 0; i < size; i++) {
                        char hex[3];
                        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
                        dump += hex;
                    }
                }
                dump += " ";
            }
            dump += "\n";
        }
        sqlite3_finalize(rows);
    }
    // Whether every ordered index holds each row as the table does: an update that keeps the
    // indexed values runs a statement that leaves the indexes alone.
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    dump += "integrity";
    while (sqlite3_step(check) == SQLITE_ROW)
        dump += std::string(" ") + reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    sqlite3_finalize(check);
    dump += "\n";
    sqlite3_close(db);
    return dump;
}

using PlaceChange = void (*)(TestPlace& place);

// The updates of the cases, one sequence for each place (places after them keep their rows), and
// the fields they change, which a cursor that writes some fields reads and writes.
struct UpdateSequence {
    const char* what;
    std::vector<PlaceChange> changes;
    const char* fields;
};

const UpdateSequence kRowCacheUpdateSequences[] = {
    { "written back unchanged", { [](TestPlace&) {} }, "m_int" },
    { "written back unchanged twice", { [](TestPlace&) {}, [](TestPlace&) {} }, "m_name, m_numbers" },
    { "a field that no index holds", { [](TestPlace& p) { p.m_int += 7; } }, "m_int" },
    { "the indexed key", { [](TestPlace& p) { p.m_key += 100; } }, "m_key" },
    { "an indexed field of a structure", { [](TestPlace& p) { p.m_placement.m_level += 1; } }, "m_placement" },
    { "a text and an array growing",
        { [](TestPlace& p) {
             p.m_name = u"Stadt";
             p.m_numbers.append(42);
         },
            [](TestPlace& p) { p.m_numbers.append(43); } },
        "m_numbers, m_name" },
    { "the rectangle moved", { [](TestPlace& p) { p.m_rect = dbRectangle(50, 50, 60, 60); } }, "m_rect" },
    { "the rectangle's corners swapped", { [](TestPlace& p) {
         p.m_rect = dbRectangle(p.m_rect.boundary[2], p.m_rect.boundary[3], p.m_rect.boundary[0], p.m_rect.boundary[1]);
     } },
        "m_int, m_rect" },
    { "arrays emptied, then written back unchanged",
        { [](TestPlace& p) {
             p.m_numbers.clear();
             p.m_words.clear();
         },
            [](TestPlace&) {} },
        "m_words,m_numbers" },
};

// The places of the update cases and one more, with a spatial index on their rectangles, in a new
// file; the alteration is SQL run on the file before the updates.
std::vector<dbReference<TestPlace>> PreparePlaces(QuietDatabase& db, const std::string& file, const char* alteration)
{
    db.close();
    dbDatabase::OpenParameters parameters;
    parameters.databaseName = file;
    parameters.fileOpenFlags = dbFileTruncate;
    EXPECT_TRUE(db.open(parameters)) << db.lastOpenError;
    // Three places before them, by whose reads in the order of their ids the others are read ahead.
    for (int32_t key = 1; key <= 3; key++) {
        TestPlace place;
        place.m_key = key;
        place.m_rect = dbRectangle(-100, -100, -95, -95);
        insert(place);
    }
    std::vector<dbReference<TestPlace>> places;
    for (size_t i = 0; i <= std::size(kRowCacheUpdateSequences); i++) {
        const int32_t at = static_cast<int32_t>(i);
        TestPlace place;
        place.m_key = 10 + at;
        place.m_name = u"Ort";
        place.m_int = 100 * at;
        place.m_rect = dbRectangle(at, at, at + 5, at + 5);
        place.m_placement.m_level = static_cast<uint8_t>(i);
        place.m_numbers.append(at);
        place.m_words.append(u"Wort");
        places.push_back(insert(place));
    }
    dbFieldPath rect;
    size_t failed = 0;
    dbTable& table = db.getTable(TestPlace::dbTable());
    EXPECT_EQ(table.findField({ "m_rect" }, rect, failed), dbTable::LookupResult::Found);
    table.createIndex(rect);
    db.close();
    if (alteration)
        ExecuteSql(file, alteration);
    EXPECT_TRUE(db.open(file)) << db.lastOpenError;
    return places;
}

// Runs the update sequences on a file of its own: with each record read twice before it is
// updated, so that its row is in the table's cache (warm), or with the database opened anew before
// each update, so that the update runs its statements without a cached row. Returns the file's
// dump.
// Where the row of the record that an update writes is when it is written: in the row cache (read
// twice), in no memory (the database opened anew), or read ahead (the database opened anew and the
// records before it read in the order of their ids).
enum class RowBefore { Cached, Unread, ReadAhead };
// How the writer writes: the whole record, or the fields of the sequence that it reads.
enum class Written { Record, ReadFields };

std::string RunUpdateSequences(QuietDatabase& db, const std::string& file, const char* alteration, RowBefore before,
    Written written = Written::Record)
{
    const std::vector<dbReference<TestPlace>> places = PreparePlaces(db, file, alteration);
    for (size_t round = 0; round < 2; round++) {
        for (size_t i = 0; i < std::size(kRowCacheUpdateSequences); i++) {
            const UpdateSequence& sequence = kRowCacheUpdateSequences[i];
            if (round >= sequence.changes.size())
                continue;
            if (before == RowBefore::Cached) {
                dbCursor<TestPlace> reader;
                reader.at(places[i]);
                reader.at(places[i]);
            } else {
                db.close();
                EXPECT_TRUE(db.open(file)) << db.lastOpenError;
            }
            if (before == RowBefore::ReadAhead) {
                // The three places before the first: the third miss in order reads the rows after it.
                dbCursor<TestPlace> reader;
                for (oid_t oid = places[0].getOid() - 3; oid < places[0].getOid(); oid++)
                    reader.at(dbReference<TestPlace>(oid));
            }
            dbCursor<TestPlace> writer(dbCursorForUpdate);
            if (written == Written::ReadFields)
                writer.setFields(sequence.fields);
            sequence.changes[round](*writer.at(places[i]));
            if (written == Written::ReadFields)
                writer.updateReadFields();
            else
                writer.update();
        }
    }
    // The spatial index answers as the file holds it: the moved rectangle is found at its new place.
    dbCursor<TestPlace> found;
    dbQuery query;
    query = "m_rect overlaps", dbRectangle(55, 55, 55, 55);
    EXPECT_EQ(found.select(query), 1);
    db.close();
    const std::string dump = FileDump(file);
    EXPECT_NE(dump.find("\nintegrity ok\n"), std::string::npos) << dump.substr(dump.rfind("integrity"));
    return dump;
}

} // namespace

TEST_F(ObjectDbTest, RecordsReadByIdAreWhatTheFileHoldsThroughEveryChange)
{
    const dbReference<TestPlace> place = InsertPlace(1, u"eins", 3);
    const dbReference<TestPlace> other = InsertPlace(2, u"zwei", 2);
    struct Step {
        const char* what;
        void (*change)(dbReference<TestPlace> place, dbReference<TestPlace> other);
        bool dropCaches = false; // the database's row caches dropped after the change
    } const steps[] = {
        { "read once", [](dbReference<TestPlace>, dbReference<TestPlace>) {} },
        { "read again", [](dbReference<TestPlace>, dbReference<TestPlace>) {} },
        { "written through another cursor",
            [](dbReference<TestPlace> p, dbReference<TestPlace>) {
                dbCursor<TestPlace> writer(dbCursorForUpdate);
                writer.at(p)->m_name = u"neu";
                writer->m_numbers.append(42);
                writer.update();
            } },
        { "its key changed",
            [](dbReference<TestPlace> p, dbReference<TestPlace>) {
                dbCursor<TestPlace> writer(dbCursorForUpdate);
                writer.at(p)->m_key = 11;
                writer.update();
            } },
        { "written twice between reads",
            [](dbReference<TestPlace> p, dbReference<TestPlace> o) {
                dbCursor<TestPlace> writer(dbCursorForUpdate);
                writer.at(p)->m_numbers.clear();
                writer.update();
                writer.at(o)->m_tag = dbReference<TestTag>(7);
                writer.update();
                writer.at(p)->m_name = u"";
                writer.update();
            } },
        { "the other one read by some fields only, then written",
            [](dbReference<TestPlace>, dbReference<TestPlace> o) {
                dbCursor<TestPlace> reader;
                reader.setFields("m_key");
                EXPECT_EQ(reader.at(o)->m_key, 2);
                dbCursor<TestPlace> writer(dbCursorForUpdate);
                writer.at(o)->m_key = 22;
                writer.update();
                EXPECT_EQ(reader.at(o)->m_key, 22);
            } },
        { "written, then the row caches dropped",
            [](dbReference<TestPlace> p, dbReference<TestPlace>) {
                dbCursor<TestPlace> writer(dbCursorForUpdate);
                writer.at(p)->m_key = 33;
                writer.update();
            },
            true },
    };
    // One cursor reads both, each over what the other left in its record (its arrays emptied too).
    dbCursor<TestPlace> kept;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(place, other);
        if (step.dropCaches) {
            db.dropRowCaches();
            EXPECT_EQ(kept.at(place)->m_key, 33);
        }
        for (const dbReference<TestPlace>& p : { place, other }) {
            EXPECT_EQ(ById(p), FromFile(p));
            EXPECT_EQ(ById(p), FromFile(p));
            EXPECT_EQ(Of(*kept.at(p)), FromFile(p));
        }
    }
    // The writer that emptied the numbers read the other place, which has some, before it read this
    // one again to write its name.
    EXPECT_TRUE(FromFile(place).numbers.empty());
    // Some fields read from a row held in the cache.
    dbCursor<TestPlace> names;
    names.setFields("m_name");
    EXPECT_EQ(text(names.at(place)->m_name), u"");
    EXPECT_EQ(names->m_key, 0) << "a field not asked for keeps its value";

    // A removed record is gone for reads by id, also when it was read lately.
    {
        dbCursor<TestPlace> writer(dbCursorForUpdate);
        writer.at(place);
        writer.remove();
    }
    dbCursor<TestPlace> reader;
    EXPECT_THROW(reader.at(place), dbException);
    EXPECT_EQ(ById(other), FromFile(other));
    {
        dbCursor<TestPlace> writer(dbCursorForUpdate);
        writer.removeAll();
    }
    EXPECT_THROW(reader.at(other), dbException);
}

TEST_F(ObjectDbTest, MoreRowsThanTheCacheKeepsReadBackAsStored)
{
    // Rows of about 16 kB: the cache keeps a few hundred of them, the test writes twice that.
    const size_t rows = 2 * (2 * dbRowCache::kGenerationBytes) / (4000 * 4);
    std::vector<dbReference<TestPlace>> places;
    for (size_t i = 0; i < rows; i++)
        places.push_back(InsertPlace(static_cast<int64_t>(i), u"Ort", 4000));
    // Read twice (a row is kept from its second read on), changed, then read in another order.
    for (int pass = 0; pass < 2; pass++) {
        for (const dbReference<TestPlace>& place : places)
            ById(place);
    }
    {
        dbCursor<TestPlace> writer(dbCursorForUpdate);
        for (size_t i = 0; i < rows; i += 3) {
            writer.at(places[i])->m_numbers.append(-1);
            writer.update();
        }
    }
    for (size_t i = rows; i-- > 0;) {
        const Seen seen = ById(places[i]);
        const int64_t key = static_cast<int64_t>(i);
        ASSERT_EQ(seen, FromFile(places[i], &key)) << i;
        ASSERT_EQ(seen.numbers.size(), i % 3 == 0 ? 4001u : 4000u) << i;
    }
}

TEST_F(ObjectDbTest, UpdatesFoundUnchangedInTheCacheLeaveTheFileAsTheirStatementsWriteIt)
{
    // Values that no record writes back as they are (a wider number, a number of another type, a
    // text in a BLOB column, a null) are not kept as cached rows: an update that writes the record
    // as read changes them in the file as its statement does. Values at the ends of their fields'
    // ranges are written back as they are.
    struct Case {
        const char* what;
        const char* alteration;
        bool writtenBack; // a whole record writes the altered values back as they are
    } const cases[] = {
        { "rows as the layer writes them", nullptr, true },
        { "values beyond their fields",
            "UPDATE \"TestPlace\" SET \"m_small\"=300, \"m_open\"=2, \"m_tag\"=8589934593, \"m_uint\"=-1", false },
        // One value a row: a row is kept only when all of its values are exact.
        { "a bool of -1", "UPDATE \"TestPlace\" SET \"m_open\"=-1", false },
        { "a signed byte one below its range", "UPDATE \"TestPlace\" SET \"m_small\"=-129", false },
        { "an unsigned byte one above its range", "UPDATE \"TestPlace\" SET \"m_byte\"=256", false },
        { "a signed 16-bit value one above its range", "UPDATE \"TestPlace\" SET \"m_short\"=32768", false },
        { "an unsigned 16-bit value one below its range", "UPDATE \"TestPlace\" SET \"m_ushort\"=-1", false },
        { "a signed 32-bit value one above its range", "UPDATE \"TestPlace\" SET \"m_int\"=2147483648", false },
        { "an unsigned 32-bit value one above its range", "UPDATE \"TestPlace\" SET \"m_uint\"=4294967296", false },
        { "values at the ends of their fields' ranges",
            "UPDATE \"TestPlace\" SET \"m_open\"=1, \"m_small\"=-128, \"m_byte\"=255, \"m_short\"=-32768, "
            "\"m_ushort\"=65535, \"m_int\"=-2147483648, \"m_uint\"=4294967295, \"m_big\"=-1, \"m_tag\"=4294967295",
            true },
        { "a real number", "UPDATE \"TestPlace\" SET \"m_int\"=2.5", false },
        { "a text in a BLOB column", "UPDATE \"TestPlace\" SET \"m_name\"='Text'", false },
        { "a null", "UPDATE \"TestPlace\" SET \"m_name\"=NULL", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string warm = RunUpdateSequences(db, folder.file("warm.dbs"), c.alteration, RowBefore::Cached);
        const std::string cold = RunUpdateSequences(db, folder.file("cold.dbs"), c.alteration, RowBefore::Unread);
        const std::string ahead = RunUpdateSequences(db, folder.file("ahead.dbs"), c.alteration, RowBefore::ReadAhead);
        EXPECT_EQ(warm, cold);
        EXPECT_EQ(ahead, cold);
        EXPECT_NE(warm.find("table TestPlace.m_rect\n"), std::string::npos) << "the spatial index is in the dump";
        // Writing the changed fields alone: the other columns keep what the file holds, also the
        // values that a whole record would write back otherwise.
        const std::string someWarm = RunUpdateSequences(
            db, folder.file("some-warm.dbs"), c.alteration, RowBefore::Cached, Written::ReadFields);
        const std::string someCold = RunUpdateSequences(
            db, folder.file("some-cold.dbs"), c.alteration, RowBefore::Unread, Written::ReadFields);
        const std::string someAhead = RunUpdateSequences(
            db, folder.file("some-ahead.dbs"), c.alteration, RowBefore::ReadAhead, Written::ReadFields);
        EXPECT_EQ(someWarm, someCold);
        EXPECT_EQ(someAhead, someCold);
        if (c.writtenBack)
            EXPECT_EQ(someCold, cold);
        else
            EXPECT_NE(someCold, cold);
    }
    ASSERT_TRUE(db.open(path())) << db.lastOpenError;
}

TEST(ObjectDbRowCache, KeepsRowsAtTheirFirstReadWhereRowsAreReadTwiceAsARule)
{
    // Each pattern reads 20000 new ids after a start of 20000; the share of their first reads
    // that are kept tells the rule the cache chose.
    struct Case {
        const char* what;
        int readsOfEachId; // one after the other
        bool keptAtFirstRead;
    } const cases[] = {
        { "read once", 1, false },
        { "read twice", 2, true },
        { "read three times", 3, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dbRowCache cache;
        oid_t next = 1;
        auto readNewIds = [&](int count) {
            int keptFirst = 0;
            for (int i = 0; i < count; i++, next++) {
                keptFirst += cache.admit(next);
                for (int again = 1; again < c.readsOfEachId; again++)
                    EXPECT_TRUE(cache.admit(next)) << "an id read lately is always kept";
            }
            return keptFirst;
        };
        readNewIds(20000);
        const int kept = readNewIds(20000);
        if (c.keptAtFirstRead)
            EXPECT_GT(kept, 20000 * 8 / 10);
        else
            EXPECT_EQ(kept, 0);
    }
    // A table that turns from one pattern to the other follows it.
    dbRowCache cache;
    for (oid_t id = 1; id <= 20000; id++) {
        cache.admit(id);
        cache.admit(id);
    }
    int kept = 0;
    for (oid_t id = 20001; id <= 60000; id++) {
        const bool admitted = cache.admit(id);
        kept += id > 40000 && admitted;
    }
    EXPECT_LT(kept, 20000 / 10);
}

TEST(ObjectDbRowCache, HoldsTheRowLastPutUnderEveryIdItFinds)
{
    // Blocks of ids as far apart as the cache's index is long fall on the same slots; rows grow
    // and shrink as they are put again; some are erased and put anew.
    std::vector<oid_t> ids;
    for (oid_t block = 0; block < 8; block++) {
        for (oid_t i = 1; i <= 600; i++)
            ids.push_back(block * 65536 + i);
    }
    dbRowCache cache;
    std::map<oid_t, std::string> latest;
    for (int version = 0; version < 12; version++) {
        for (size_t k = 0; k < ids.size(); k++) {
            const oid_t oid = ids[k];
            if ((k + static_cast<size_t>(version)) % 11 == 0) {
                cache.erase(oid);
                latest.erase(oid);
                continue;
            }
            const std::string row = RowOf(oid, version + static_cast<int>(k % 5));
            cache.put(oid, row.data(), row.size());
            latest[oid] = row;
        }
        // Everything put fits into the cache: every row is there, as put last.
        for (const oid_t oid : ids) {
            const auto expected = latest.find(oid);
            const dbRowCache::Row peeked = cache.peek(oid);
            const dbRowCache::Row found = cache.find(oid);
            ASSERT_EQ(cache.holds(oid), expected != latest.end()) << oid << " in round " << version;
            if (expected == latest.end()) {
                ASSERT_FALSE(found) << oid;
                ASSERT_FALSE(peeked) << oid;
                continue;
            }
            ASSERT_TRUE(found) << oid << " in round " << version;
            ASSERT_EQ(std::string(found.bytes, found.size), expected->second) << oid;
        }
    }
    // More than the cache keeps: what it still finds is the row put last.
    std::string wide(4096, 'w');
    const oid_t wideRows = static_cast<oid_t>(4 * dbRowCache::kGenerationBytes / wide.size());
    for (oid_t oid = 1; oid <= wideRows; oid++) {
        wide[0] = static_cast<char>(oid % 128);
        cache.put(oid, wide.data(), wide.size());
        latest[oid] = wide;
    }
    size_t held = 0;
    for (const auto& entry : latest) {
        const dbRowCache::Row found = cache.find(entry.first);
        if (!found)
            continue;
        ++held;
        ASSERT_EQ(std::string(found.bytes, found.size), entry.second) << entry.first;
    }
    EXPECT_GT(held, 0u);
    EXPECT_LT(held, latest.size());
    cache.clear();
    EXPECT_FALSE(cache.find(ids.front()));
}

TEST_F(ObjectDbTest, RecordsWrittenOneAfterAnotherStoreTheirOwnValues)
{
    // The statements that write records keep what was bound to them and bind again only the values
    // that differ from the record written before: texts of the same length but other code units, the
    // same values again, values that return to an earlier one, an empty text after a long one.
    struct Written {
        int64_t key;
        const char16_t* name;
        size_t numbers;
    } const cases[] = {
        { 1, u"eins", 2 },
        { 2, u"zwei", 2 },
        { 2, u"zwei", 2 },
        { 3, u"drei", 3 },
        { 1, u"eins", 2 },
        { 4, u"", 0 },
        { 4, u"vierhundertvierundvierzig", 1 },
    };
    std::vector<dbReference<TestPlace>> places;
    for (const Written& w : cases)
        places.push_back(InsertPlace(w.key, w.name, w.numbers));
    // Each one written back with the key and name of the next, in the other order.
    for (size_t i = std::size(cases); i-- > 0;) {
        const Written& next = cases[(i + 1) % std::size(cases)];
        dbCursor<TestPlace> writer(dbCursorForUpdate);
        writer.at(places[i])->m_key = next.key;
        writer->m_name = next.name;
        writer.update();
    }
    for (size_t i = 0; i < std::size(cases); i++) {
        SCOPED_TRACE(i);
        const Written& next = cases[(i + 1) % std::size(cases)];
        const Seen stored = FromFile(places[i]);
        EXPECT_EQ(stored.key, next.key);
        EXPECT_EQ(stored.name, std::u16string(next.name));
        EXPECT_EQ(stored.numbers.size(), cases[i].numbers);
        EXPECT_EQ(ById(places[i]), stored);
    }
}

TEST_F(ObjectDbTest, UpdatesOfACachedRowWriteEveryCombinationOfChangedFields)
{
    // An update of a cached row compares it column by column and writes it only when some column
    // differs: eight fields changed in each of their 255 combinations, the file read after each
    // update.
    const dbReference<TestPlace> place = InsertPlace(1, u"eins", 2);
    sqlite3* connection = db.getTable(TestPlace::dbTable()).connection();
    sqlite3_stmt* stored = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(connection,
                  "SELECT m_open, m_small, m_byte, m_short, m_ushort, m_int, m_uint, m_big, m_key FROM TestPlace "
                  "WHERE \"#oid\"=?1",
                  -1, &stored, nullptr),
        SQLITE_OK)
        << sqlite3_errmsg(connection);
    for (int64_t form = 1; form < 256; form++) {
        SCOPED_TRACE(form);
        dbCursor<TestPlace> writer(dbCursorForUpdate);
        TestPlace& p = *writer.at(place);
        if (form & 1)
            p.m_open = !p.m_open;
        if (form & 2)
            p.m_small = static_cast<int8_t>(-form);
        if (form & 4)
            p.m_byte = static_cast<uint8_t>(form);
        if (form & 8)
            p.m_short = static_cast<int16_t>(-300 * form);
        if (form & 16)
            p.m_ushort = static_cast<uint16_t>(250 * form);
        if (form & 32)
            p.m_int = static_cast<int32_t>(-100000 * form);
        if (form & 64)
            p.m_uint = static_cast<uint32_t>(16000000 * form);
        if (form & 128)
            p.m_big = static_cast<uint64_t>(form) << 40;
        const int64_t expected[] = { p.m_open ? 1 : 0, p.m_small, p.m_byte, p.m_short, p.m_ushort, p.m_int,
            static_cast<int64_t>(p.m_uint), static_cast<int64_t>(p.m_big), 1 };
        writer.update();
        sqlite3_reset(stored);
        sqlite3_bind_int64(stored, 1, place.getOid());
        ASSERT_EQ(sqlite3_step(stored), SQLITE_ROW);
        for (int column = 0; column < static_cast<int>(std::size(expected)); column++)
            EXPECT_EQ(sqlite3_column_int64(stored, column), expected[column]) << "column " << column;
    }
    sqlite3_finalize(stored);
    EXPECT_EQ(ById(place), FromFile(place));
}

TEST_F(ObjectDbTest, RecordsReadByIdInTheOrderOfTheirIdsAreWhatTheFileHolds)
{
    // Places interleaved with tags, as the records of tables written together get their ids; read
    // by id in order they are read ahead, also while records ahead of the reader change (near it,
    // and far ahead, where only a read ahead that grew over the walk reaches).
    std::vector<dbReference<TestPlace>> places;
    for (int i = 0; i < 1000; i++) {
        places.push_back(InsertPlace(i, u"Ort", static_cast<size_t>(i % 5)));
        if (i % 3 == 0) {
            TestTag tag;
            tag.m_value = i;
            insert(tag);
        }
    }
    struct Walk {
        const char* what;
        size_t stride;
        bool someFields;
        // Done to the place of this key steps ahead before each read (selected by its key, not
        // read by id); true when it removed the place.
        bool (*ahead)(int64_t key);
        size_t steps = 10;
    } const walks[] = {
        { "every place", 1, false, nullptr },
        { "every third place", 3, false, nullptr },
        { "some fields of every place", 1, true, nullptr },
        { "every place, the one ten ahead written before", 1, false,
            [](int64_t key) {
                dbCursor<TestPlace> writer(dbCursorForUpdate);
                EXPECT_EQ(writer.selectByKey("m_key", key), 1);
                writer->m_name = u"neu";
                writer->m_numbers.append(7);
                writer.update();
                return false;
            } },
        { "every place, the tags of the one ten ahead and the next written by one update of many before", 1, false,
            [](int64_t key) {
                dbCursor<TestPlace> writer;
                std::vector<oid_t> ids;
                std::vector<TestPlace> records;
                for (const int64_t k : { key, key + 1 }) {
                    if (writer.selectByKey("m_key", k) != 1)
                        continue;
                    ids.push_back(writer.currentId().getOid());
                    records.push_back(*writer.get());
                    records.back().m_tag = dbReference<TestTag>(static_cast<oid_t>(1000 + k));
                }
                dbTable& places = TestPlace::dbTable().getDatabase()->getTable(TestPlace::dbTable());
                places.update(ids.size(), ids.data(), reinterpret_cast<const char*>(records.data()), sizeof(TestPlace),
                    places.projection("m_tag"));
                return false;
            } },
        { "every place, the one 200 ahead written before", 1, false,
            [](int64_t key) {
                dbCursor<TestPlace> writer(dbCursorForUpdate);
                EXPECT_EQ(writer.selectByKey("m_key", key), 1);
                writer->m_name = u"weit";
                writer.update();
                return false;
            },
            200 },
        { "every second place, the one ten ahead removed before", 2, false,
            [](int64_t key) {
                dbCursor<TestPlace> writer(dbCursorForUpdate);
                EXPECT_EQ(writer.selectByKey("m_key", key), 1);
                writer.remove();
                return true;
            } },
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.what);
        reopen();
        std::vector<bool> removed(places.size(), false);
        dbCursor<TestPlace> some;
        some.setFields("m_key, m_name");
        for (size_t i = 0; i < places.size(); i += walk.stride) {
            const size_t ahead = i + walk.steps * walk.stride;
            if (walk.ahead && ahead < places.size() && !removed[ahead])
                removed[ahead] = walk.ahead(static_cast<int64_t>(ahead));
            if (removed[i]) {
                dbCursor<TestPlace> reader;
                EXPECT_THROW(reader.at(places[i]), dbException) << i;
                continue;
            }
            const int64_t key = static_cast<int64_t>(i);
            const Seen stored = FromFile(places[i], &key);
            if (walk.someFields) {
                const TestPlace& read = *some.at(places[i]);
                ASSERT_EQ(read.m_key, stored.key) << i;
                ASSERT_EQ(text(read.m_name), stored.name) << i;
            } else {
                ASSERT_EQ(ById(places[i]), stored) << i;
            }
        }
    }
}

TEST_F(ObjectDbTest, RecordsOfMoreColumnsThanAnSqlFunctionTakesAreReadAheadAsTheFileHoldsThem)
{
    // Their rows read ahead are selected column by column instead of through the function.
    struct Attached {
        explicit Attached(dbDatabase& db) { WidePlace::dbTable().setDatabase(&db); }
        ~Attached() { WidePlace::dbTable().setDatabase(nullptr); }
    } attached(db);
    reopen();
    const dbTable& table = db.getTable(WidePlace::dbTable());
    ASSERT_GT(table.columns().size() + 1,
        static_cast<size_t>(sqlite3_limit(table.connection(), SQLITE_LIMIT_FUNCTION_ARG, -1)));
    auto placeOf = [](int32_t key) {
        WidePlace place;
        place.m_key = key;
        place.m_first.m_a = dbRectangle(key, key + 1, key + 2, key + 3);
        place.m_third.m_e = dbRectangle(-key, 7, key * 5, 9);
        place.m_fourth.m_h = dbRectangle(key * 3, -key, key * 4, 1);
        return place;
    };
    std::vector<dbReference<WidePlace>> places;
    for (int32_t key = 0; key < 100; key++)
        places.push_back(insert(placeOf(key)));
    reopen();
    dbCursor<WidePlace> reader;
    for (int32_t key = 0; key < 100; key++) {
        const WidePlace& read = *reader.at(places[static_cast<size_t>(key)]);
        const WidePlace stored = placeOf(key);
        ASSERT_EQ(read.m_key, key);
        ASSERT_EQ(read.m_first.m_a, stored.m_first.m_a) << key;
        ASSERT_EQ(read.m_third.m_e, stored.m_third.m_e) << key;
        ASSERT_EQ(read.m_fourth.m_h, stored.m_fourth.m_h) << key;
        ASSERT_EQ(read.m_second.m_b, dbRectangle()) << key;
    }
}

TEST_F(ObjectDbTest, RowsReadAheadForSomeFieldsServeNoOtherReadOrWrite)
{
    // A cursor that reads two fields of the places by id in order reads the rows ahead with those two
    // columns alone. Now and then the next place, which lies among them, is read whole or written
    // whole by another cursor: that read, the update's comparison and the row cache must see the
    // whole row the file holds, never the row of two columns.
    std::vector<dbReference<TestPlace>> places;
    for (int i = 0; i < 200; i++)
        places.push_back(InsertPlace(i, u"Ort", static_cast<size_t>(i % 3 + 1)));
    struct Between {
        const char* what;
        void (*next)(dbReference<TestPlace> place, int64_t key);
    } const cases[] = {
        { "read whole",
            [](dbReference<TestPlace> place, int64_t key) { EXPECT_EQ(ById(place), FromFile(place, &key)); } },
        { "read whole twice, the second read kept by the cache",
            [](dbReference<TestPlace> place, int64_t key) {
                ById(place);
                EXPECT_EQ(ById(place), FromFile(place, &key));
            } },
        { "written whole",
            [](dbReference<TestPlace> place, int64_t key) {
                Seen written = FromFile(place, &key);
                written.name = u"neu";
                written.numbers.push_back(9);
                dbCursor<TestPlace> writer(dbCursorForUpdate);
                writer.at(place);
                writer->m_name = u"neu";
                writer->m_numbers.append(9);
                writer.update();
                EXPECT_EQ(FromFile(place, &key), written);
                EXPECT_EQ(ById(place), written);
            } },
        { "its tag written alone",
            [](dbReference<TestPlace> place, int64_t key) {
                Seen written = FromFile(place, &key);
                written.tag = 77;
                dbCursor<TestPlace> writer(dbCursorForUpdate);
                writer.setFields("m_tag");
                writer.at(place);
                writer->m_tag = dbReference<TestTag>(77);
                writer.updateReadFields();
                EXPECT_EQ(FromFile(place, &key), written);
                EXPECT_EQ(ById(place), written);
            } },
    };
    for (const Between& c : cases) {
        SCOPED_TRACE(c.what);
        reopen();
        dbCursor<TestPlace> some;
        some.setFields("m_key, m_name");
        for (size_t i = 0; i < places.size(); i++) {
            const int64_t key = static_cast<int64_t>(i);
            const Seen stored = FromFile(places[i], &key);
            const TestPlace& read = *some.at(places[i]);
            ASSERT_EQ(read.m_key, stored.key) << i;
            ASSERT_EQ(text(read.m_name), stored.name) << i;
            if (i % 8 == 3 && i + 1 < places.size())
                c.next(places[i + 1], key + 1);
        }
        // Backwards, so that nothing is read ahead and the row cache answers for the rows it holds.
        for (size_t i = places.size(); i-- > 0;) {
            const int64_t key = static_cast<int64_t>(i);
            ASSERT_EQ(ById(places[i]), FromFile(places[i], &key)) << i;
        }
    }
}

TEST_F(ObjectDbTest, RecordsInsertedAheadOfAReaderByIdInOrderAreReadAsTheFileHoldsThem)
{
    // Ids handed out first and their places inserted while the places before them are read by id in
    // order (read ahead): each is found once it is in the file, one never inserted is not.
    enum Kind { Inserted, InsertedTenAhead, NeverInserted };
    std::vector<dbReference<TestPlace>> places;
    std::vector<Kind> kinds;
    for (int i = 0; i < 300; i++) {
        const Kind kind = i % 8 == 5 ? NeverInserted : i % 4 == 1 && i >= 10 ? InsertedTenAhead : Inserted;
        places.push_back(
            kind == Inserted ? InsertPlace(i, u"Ort", static_cast<size_t>(i % 5)) : reserveReference<TestPlace>());
        kinds.push_back(kind);
    }
    reopen();
    for (size_t i = 0; i < places.size(); i++) {
        const size_t ahead = i + 10;
        if (ahead < places.size() && kinds[ahead] == InsertedTenAhead) {
            TestPlace place;
            place.m_key = static_cast<int64_t>(ahead);
            place.m_name = u"neu";
            place.m_numbers.append(static_cast<int32_t>(ahead));
            db.insert(place, places[ahead]);
        }
        if (kinds[i] == NeverInserted) {
            dbCursor<TestPlace> reader;
            EXPECT_THROW(reader.at(places[i]), dbException) << i;
            continue;
        }
        const int64_t key = static_cast<int64_t>(i);
        ASSERT_EQ(ById(places[i]), FromFile(places[i], &key)) << i;
    }
}

} // namespace object_db_row_cache_test
