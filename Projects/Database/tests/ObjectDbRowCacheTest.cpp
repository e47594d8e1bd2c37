// Records read by id come from the table's cache of rows read or written lately: what a cursor reads
// by id must always be what the file holds, as a selection reads it from SQLite, through writes,
// removals, projections and more rows than the cache keeps.
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbException.h"
#include "Projects/Database/ObjectDb/dbRowCache.h"
#include "Projects/Database/tests/ObjectDbFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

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

} // namespace

TEST_F(ObjectDbTest, RecordsReadByIdAreWhatTheFileHoldsThroughEveryChange)
{
    const dbReference<TestPlace> place = InsertPlace(1, u"eins", 3);
    const dbReference<TestPlace> other = InsertPlace(2, u"zwei", 2);
    struct Step {
        const char* what;
        void (*change)(dbReference<TestPlace> place, dbReference<TestPlace> other);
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
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(place, other);
        for (const dbReference<TestPlace>& p : { place, other }) {
            EXPECT_EQ(ById(p), FromFile(p));
            EXPECT_EQ(ById(p), FromFile(p));
        }
    }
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

} // namespace object_db_row_cache_test
