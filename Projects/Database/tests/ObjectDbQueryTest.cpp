/*
 * Checks that queries select the expected records in the expected order, whether or not indexes
 * exist. The fixture fills a new database with the same five places and two tags before each test,
 * and expected results are written as lists of their keys. Three tests run their cases without
 * indexes, create indexes at the end of the first pass and run the same cases again, so an index
 * may change how a result is found but not the result. The last test works on random rectangles
 * instead and computes what it expects in memory from the records it reads back.
 */
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbQueryCompiler.h"
#include "Projects/Database/ObjectDb/dbSpatialIndex.h"
#include "Projects/Database/ObjectDb/dbTable.h"
#include "Projects/Database/tests/ObjectDbFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace object_db_query_test {

namespace {

using Keys = std::vector<int64_t>;

// Five places and two tags whose values the query cases below are written against.
class ObjectDbQueryTest : public ObjectDbTest {
protected:
    void SetUp() override
    {
        // The base class binds the tables and opens the database, so it must run before the first
        // insert. The tags come before the places because the places store the references t1 and
        // t2.
        ObjectDbTest::SetUp();
        TestTag tag;
        TestLabel label;
        tag.m_code = u"AT";
        label.m_text = u"OBJ";
        tag.m_labels.append(label);
        t1 = insert(tag);
        // The same tag object is changed and inserted again as a second record. Its one label is
        // overwritten, not added to, so t1 has just the label OBJ and t2 just XYZ.
        tag.m_code = u"BX";
        tag.m_labels[0].m_text = u"XYZ";
        t2 = insert(tag);

        // Places are inserted in key order, and the cases without "order by" expect ascending
        // keys. The rectangles of 1 and 3 share the corner (10, 10), and those of 3 and 2 share
        // (20, 20), which the cases for touching rectangles depend on. Changing a value here means
        // checking the expected keys of the tests below.
        add(1, u"Alpha", 10, true, dbRectangle(0, 0, 10, 10), t1, 1, { 1, 2 }, { { u"north", 5 } }, { t1 });
        add(2, u"Beta", 20, false, dbRectangle(20, 20, 30, 30), t2, 2, {}, {}, { t2 });
        add(3, u"Gamma", 20, true, dbRectangle(10, 10, 20, 20), dbReference<TestTag>(), 2, { 7 },
            { { u"south", 1 }, { u"north", 9 } }, { t2, t1 });
        // An inverted rectangle is read with its corners sorted: (35, 35) to (40, 40).
        add(4, u"alpha", -5, false, dbRectangle(40, 40, 35, 35), t1, 3, {}, { { u"east", 3 } }, {});
        // A rectangle of no size, far from the others: a query box up to 40 misses it, one up to
        // 200 meets it.
        add(5, u"O'Brien", 0, false, dbRectangle(100, 100, 100, 100), t2, 0, {}, {}, { t2 });
    }

    void add(int64_t key, const char16_t* name, int32_t value, bool open, dbRectangle rect, dbReference<TestTag> tag,
        uint8_t level, std::vector<int32_t> numbers, std::vector<std::pair<const char16_t*, int16_t>> labels,
        std::vector<dbReference<TestTag>> tags)
    {
        TestPlace place;
        place.m_key = key;
        place.m_name = name;
        place.m_int = value;
        place.m_open = open;
        place.m_rect = rect;
        place.m_tag = tag;
        place.m_placement.m_level = level;
        for (int32_t n : numbers)
            place.m_numbers.append(n);
        for (const auto& l : labels) {
            TestLabel label;
            label.m_text = l.first;
            label.m_weight = l.second;
            place.m_labels.append(label);
        }
        for (const auto& t : tags)
            place.m_tags.append(t);
        insert(place);
    }

    // Returns the keys in the order the cursor delivers them, so comparing the result with a list
    // checks the order too. It also checks that the count select returned equals the number of
    // records the loop visits. That check does not end the function, so the caller still gets the
    // keys and can report its own mismatch.
    Keys run(const dbQuery& query)
    {
        dbCursor<TestPlace> cursor;
        const int count = cursor.select(query);
        Keys found;
        for (TestPlace* p = cursor.get(); p; p = cursor.next())
            found.push_back(p->m_key);
        EXPECT_EQ(count, static_cast<int>(found.size()));
        return found;
    }

    // Resolves the name to a field path first, because the table's createIndex takes a path and
    // not a name. A failed ASSERT leaves this helper but not the test that called it, which would
    // then go on without the index.
    void createIndex(const char* path)
    {
        dbTable* table = db.findTable("TestPlace");
        dbFieldPath field;
        size_t failed = 0;
        ASSERT_EQ(table->findField({ path }, field, failed), dbTable::LookupResult::Found);
        table->createIndex(field);
    }

    // Set in SetUp, before a test body runs; the "reference" case reads t1 through the fixture.
    dbReference<TestTag> t1, t2;
};

struct TextCase {
    const char* query;
    Keys expected;
};

// The order of the expected keys counts. Ties keep key order: "order by m_int desc" gives 2 before
// 3, both 20. Text is compared with regard to case: "m_name < 'B'" finds Alpha but not alpha.
// Conditions inside one "exists" must hold for the same element: place 1 has a north label of
// weight 5, so asking for north with a weight above 6 leaves place 3. The nested "exists" looks at
// the list m_tags and not at m_tag, so place 4, whose m_tag is t1 but whose list is empty, is not
// found.
const TextCase textCases[] = {
    { "", { 1, 2, 3, 4, 5 } },
    { "m_int = 20", { 2, 3 } },
    { "20 = m_int", { 2, 3 } },
    { "m_int <> 20", { 1, 4, 5 } },
    { "m_int != 20", { 1, 4, 5 } },
    { "m_int < 10", { 4, 5 } },
    { "m_int <= 10", { 1, 4, 5 } },
    { "m_int > 10", { 2, 3 } },
    { "-5 >= m_int", { 4 } },
    { "m_int = 20 and m_open = true", { 3 } },
    { "m_int = 20 or m_key = 1", { 1, 2, 3 } },
    { "not (m_int = 20 or m_key = 1)", { 4, 5 } },
    { "m_open", { 1, 3 } },
    { "not m_open and m_int >= 0", { 2, 5 } },
    { "m_int in (10, -5)", { 1, 4 } },
    { "m_int in ()", {} },
    { "m_name = 'Alpha'", { 1 } },
    { "m_name in ('Beta', 'Gamma', 'delta')", { 2, 3 } },
    { "m_name < 'B'", { 1 } },
    { "m_name = 'O''Brien'", { 5 } },
    { "m_tag = null", { 3 } },
    { "m_tag is not null and m_int < 0", { 4 } },
    { "m_placement.m_level = 2", { 2, 3 } },
    { "length(m_numbers) <> 0", { 1, 3 } },
    { "length(m_labels) = 2 or length(m_tags) = 0", { 3, 4 } },
    { "exists i: (m_labels[i].m_text = 'north')", { 1, 3 } },
    { "exists i: (m_labels[i].m_text = 'north' and m_labels[i].m_weight > 6)", { 3 } },
    { "m_int = 20 and exists i: (m_labels[i].m_weight < 6)", { 3 } },
    { "exists i: (exists j: (m_tags[i].m_labels[j].m_text = 'OBJ'))", { 1, 3 } },
    { "m_tag.m_code = 'AT'", { 1, 4 } },
    { "order by m_int desc", { 2, 3, 1, 5, 4 } },
    { "order by m_int", { 4, 5, 1, 2, 3 } },
    { "m_int >= 0 order by m_name", { 1, 2, 3, 5 } },
    { "order by m_placement.m_level desc, m_key desc", { 4, 3, 2, 1, 5 } },
    { "order by m_int desc limit 2", { 2, 3 } },
    { "limit 1", { 1 } },
    { "exists i: (m_labels[i].m_text = 'north') limit 1", { 1 } },
};

} // namespace

TEST_F(ObjectDbQueryTest, QueryTextsSelectTheSameRecordsWithAndWithoutIndexes)
{
    for (int pass = 0; pass < 2; ++pass) {
        for (const TextCase& c : textCases)
            EXPECT_EQ(run(dbQuery(c.query)), c.expected) << c.query << (pass ? " (indexed)" : "");
        // The indexes are made after the first pass, so the second one runs the same texts on the
        // same records with the indexes in place.
        if (pass == 0) {
            createIndex("m_int");
            createIndex("m_name");
            createIndex("m_rect");
        }
    }
}

// In a statement such as q = "m_int=", 20 the assignment binds tighter than the comma. The query
// first takes the text, and each comma then adds a further piece, either more query text or a
// bound value. Narrow string literals are query text here, while u"" strings are values.
TEST_F(ObjectDbQueryTest, BoundValuesAreComparedNeverReadAsQueryText)
{
    struct ParamCase {
        const char* what;
        // A function and not a finished query, so that each pass builds its query anew.
        std::function<dbQuery()> make;
        Keys expected;
    };
    const ParamCase cases[] = {
        { "integer",
            [] {
                dbQuery q;
                q = "m_int=", 20;
                return q;
            },
            { 2, 3 } },
        { "literal on the left",
            [] {
                dbQuery q;
                q = "m_key >", 1, "and", 20, "= m_int";
                return q;
            },
            { 2, 3 } },
        { "text",
            [] {
                dbQuery q;
                q = "m_name=", u"O'Brien";
                return q;
            },
            { 5 } },
        { "text that looks like SQL",
            [] {
                dbQuery q;
                // Spliced into a statement as text, this value could match every record. As a
                // value it is compared with the names, and no place has that name.
                q = "m_name=", u"x' OR 1=1 --";
                return q;
            },
            {} },
        { "text that looks like a query",
            [] {
                dbQuery q;
                // Read as query text, this would select places 2 and 3. As a value it matches no
                // name.
                q = "m_name=", u"Beta' or m_int = 20";
                return q;
            },
            {} },
        { "reference",
            [this] {
                dbQuery q;
                q = "m_tag=", t1;
                return q;
            },
            { 1, 4 } },
        { "touching corner",
            [] {
                dbQuery q;
                // A box of no size on the corner shared by places 1 and 3 finds both, so edges
                // count as part of a rectangle.
                q = "m_rect overlaps", dbRectangle(10, 10, 10, 10);
                return q;
            },
            { 1, 3 } },
        { "inverted stored rectangle",
            [] {
                dbQuery q;
                q = "m_rect overlaps", dbRectangle(36, 36, 37, 37);
                return q;
            },
            { 4 } },
        { "inverted query rectangle",
            [] {
                dbQuery q;
                // The box of the case before with its corners exchanged; it must find the same
                // place.
                q = "m_rect overlaps", dbRectangle(37, 37, 36, 36);
                return q;
            },
            { 4 } },
        { "no rectangle met",
            [] {
                dbQuery q;
                q = "m_rect overlaps", dbRectangle(200, 200, 300, 300);
                return q;
            },
            {} },
        { "overlap and field",
            [] {
                dbQuery q;
                // Place 1 touches the box at (10, 10) but has the value 10. Place 2 touches it at
                // (20, 20) and has 20, as does place 3, which fills the box.
                q = "m_rect overlaps", dbRectangle(10, 10, 20, 20), "and m_int=", 20;
                return q;
            },
            { 2, 3 } },
        { "reused query object",
            [] {
                dbQuery q;
                q = "m_int=", 10;
                // The second assignment starts the query over. If it added to the first, the text
                // would hold both comparisons instead of the one that finds place 4.
                q = "m_int=", -5;
                return q;
            },
            { 4 } },
        { "negated value",
            [] {
                dbQuery q;
                // The minus sign is in the text and the 5 is a bound value, so the sign has to be
                // applied to the value: -5 finds place 4.
                q = "m_int = -", 5;
                return q;
            },
            { 4 } },
        { "bound limit",
            [] {
                dbQuery q;
                q = "m_int >= 0 order by m_key limit", 2;
                return q;
            },
            { 1, 2 } },
        // With an index on m_rect the first "overlaps" gives the candidates and the rest is tested on
        // each of them.
        { "overlap and a condition in memory",
            [] {
                dbQuery q;
                q = "m_rect overlaps", dbRectangle(0, 0, 40, 40), "and exists i: (m_labels[i].m_text = 'north')";
                return q;
            },
            { 1, 3 } },
        { "overlap and a limit",
            [] {
                dbQuery q;
                q = "m_rect overlaps", dbRectangle(0, 0, 40, 40), "limit", 2;
                return q;
            },
            { 1, 2 } },
        { "overlap, condition and limit",
            [] {
                dbQuery q;
                q = "m_rect overlaps", dbRectangle(0, 0, 40, 40), "and m_int >= 0 limit 2";
                return q;
            },
            { 1, 2 } },
        { "overlap in an order",
            [] {
                dbQuery q;
                // The box meets places 1 to 4. Their values 10, 20, 20 and -5 give the order 2, 3,
                // 1, 4, with the tie in key order.
                q = "m_rect overlaps", dbRectangle(0, 0, 40, 40), "order by m_int desc";
                return q;
            },
            { 2, 3, 1, 4 } },
        { "overlap or a condition",
            [] {
                dbQuery q;
                // Place 4 lies outside the box and is found by its value alone, so candidates
                // taken from the spatial index for the left side would not be enough.
                q = "m_rect overlaps", dbRectangle(0, 0, 5, 5), "or m_int = -5";
                return q;
            },
            { 1, 4 } },
        { "two overlaps",
            [] {
                dbQuery q;
                // The first box meets places 1 to 4, the second just place 3. The second condition
                // has the rectangle on the left of "overlaps" and the field on the right.
                q = "m_rect overlaps", dbRectangle(0, 0, 40, 40), "and", dbRectangle(15, 15, 16, 16), "overlaps m_rect";
                return q;
            },
            { 3 } },
        { "condition before the overlap",
            [] {
                dbQuery q;
                q = "m_name <> 'Beta' and m_rect overlaps", dbRectangle(5, 5, 25, 25);
                return q;
            },
            { 1, 3 } },
    };
    // The third pass reads the spatial index from an R-tree table, as files written before hold it.
    const char* const passes[] = { "", " (indexed)", " (indexed, R-tree in the file)" };
    for (int pass = 0; pass < 3; ++pass) {
        for (const ParamCase& c : cases)
            EXPECT_EQ(run(c.make()), c.expected) << c.what << passes[pass];
        if (pass == 0) {
            createIndex("m_rect");
            createIndex("m_name");
        } else if (pass == 1) {
            // The index table is dropped and made again through a separate SQLite connection, so
            // the database is closed first and opened again to find the new table.
            db.close();
            MakeSpatialIndexAnRTree(path(), "TestPlace", "m_rect");
            reopen();
            // Without this check the third pass could repeat the second one unnoticed, reading the
            // index in its usual form.
            ASSERT_TRUE(db.findTable("TestPlace")->spatialIndex("m_rect")->fileRTree());
        }
    }
}

TEST_F(ObjectDbQueryTest, KeySelectionFindsRecordsByFieldValue)
{
    dbCursor<TestPlace> cursor;
    EXPECT_EQ(cursor.selectByKey("m_name", u"Beta"), 1);
    EXPECT_EQ(cursor->m_key, 2);
    EXPECT_EQ(cursor.selectByKey("m_key", 4), 1);
    EXPECT_EQ(cursor->m_key, 4);
    // The path may lead into a nested structure, and the count covers all matches: places 2 and 3
    // have level 2.
    EXPECT_EQ(cursor.selectByKey("m_placement.m_level", 2), 2);
    EXPECT_EQ(cursor.selectByKey("m_name", u"' or '1'='1"), 0);
}

// Each text must raise dbQueryError, be it broken in syntax or wrong in its names or types. A lone
// "m_int" is refused because an integer is not a condition, while the boolean "m_open" is accepted
// in the text cases above. The last number does not fit in 64 bits.
TEST_F(ObjectDbQueryTest, MalformedOrMismatchedQueriesRaiseQueryErrors)
{
    const char* const bad[] = {
        "m_nosuch = 1",
        "m_name = 5",
        "m_int = 'x'",
        "m_int =",
        "m_labels = 1",
        "m_placement = 1",
        "m_rect overlaps 5",
        "(m_int = 1",
        "m_int = 1 garbage",
        "m_int",
        "exists i: (m_int = 1)",
        "m_labels[k].m_text = 'a'",
        "m_int[i] = 1",
        "order by m_labels",
        "m_name = 'unterminated",
        "m_int = 1 limit x",
        "m_key.m_x = 1",
        "m_int = 99999999999999999999999",
    };
    // One cursor takes all the texts, so a refused query must leave it able to take the next.
    dbCursor<TestPlace> cursor;
    for (const char* query : bad) {
        try {
            cursor.select(query);
            ADD_FAILURE() << query << ": no exception";
        } catch (const dbException& e) {
            EXPECT_EQ(e.getErrCode(), dbQueryError) << query << ": " << e.getMsg();
        }
    }
}

TEST_F(ObjectDbQueryTest, QueriesOfOneFormAreCompiledOnceAndTakeTheirOwnValues)
{
    // Builds queries with the same text and different bound values, which is what makes them one
    // form.
    auto form = [](int32_t atLeast, const char16_t* notNamed, dbRectangle rect) {
        dbQuery q;
        q = "m_int >=", atLeast, "and m_name <>", notNamed, "and m_rect overlaps", rect;
        return q;
    };
    // The last two cases use nearly the same area. The box from 30 to 38 touches place 2 at (30,
    // 30) and overlaps place 4, and the excluded name decides which of them is left. The last box
    // is also inverted.
    struct Case {
        int32_t atLeast;
        const char16_t* notNamed;
        dbRectangle rect;
        Keys expected;
    } cases[] = {
        { 0, u"x", dbRectangle(0, 0, 200, 200), { 1, 2, 3, 5 } },
        { 20, u"Beta", dbRectangle(0, 0, 200, 200), { 3 } },
        { -10, u"alpha", dbRectangle(30, 30, 38, 38), { 2 } },
        { -10, u"Beta", dbRectangle(38, 38, 30, 30), { 4 } },
    };
    dbTable* table = db.findTable("TestPlace");
    // Holding the shared pointer keeps this compiled query alive, so a later one cannot get the
    // same address and the comparisons below stay meaningful.
    const std::shared_ptr<const dbCompiledQuery> compiled = table->compiledQuery(form(0, u"", dbRectangle()));
    EXPECT_EQ(table->compiledQuery(form(7, u"other", dbRectangle(1, 2, 3, 4))), compiled);
    EXPECT_NE(table->compiledQuery(dbQuery("m_int >= 0")), compiled);
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases)
            EXPECT_EQ(run(form(c.atLeast, c.notNamed, c.rect)), c.expected) << c.atLeast << (pass ? " (indexed)" : "");
        if (pass == 0) {
            createIndex("m_rect");
            // A new index may change the plan: the form is compiled again.
            EXPECT_NE(table->compiledQuery(form(0, u"", dbRectangle())), compiled);
        }
    }

    // A bound limit is checked at each use.
    auto limited = [](int64_t count) {
        dbQuery q;
        q = "m_int >= 0 limit", count;
        return q;
    };
    dbCursor<TestPlace> cursor;
    try {
        cursor.select(limited(-1));
        ADD_FAILURE() << "a negative limit was taken";
    } catch (const dbException& e) {
        EXPECT_EQ(e.getErrCode(), dbQueryError);
    }
    // The form still works after a limit was refused: of the places 1, 2, 3 and 5 it returns the
    // first.
    EXPECT_EQ(run(limited(1)), Keys({ 1 }));
}

TEST_F(ObjectDbQueryTest, ACursorThatReadsSomeFieldsLeavesTheOthersAsTheyAre)
{
    // With this index in place, writing the rectangle alone further down must update the index as
    // well as the record.
    createIndex("m_rect");
    dbCursor<TestPlace> cursor(dbCursorForUpdate);
    // Blanks around the names are allowed, and naming the structure m_placement reads the fields
    // inside it.
    cursor.setFields(" m_name , m_placement,m_rect");
    ASSERT_EQ(cursor.select("m_key >= 3"), 3);
    const std::u16string names[] = { u"Gamma", u"alpha", u"O'Brien" };
    const uint8_t levels[] = { 2, 3, 0 };
    for (int i = 0; i < 3; ++i, cursor.next()) {
        EXPECT_EQ(text(cursor->m_name), names[i]);
        EXPECT_EQ(cursor->m_placement.m_level, levels[i]);
        // The fields left out keep the values of the cursor's fresh record: zero, or an empty
        // array.
        EXPECT_EQ(cursor->m_key, 0);
        EXPECT_EQ(cursor->m_int, 0);
        EXPECT_TRUE(cursor->m_labels.empty());
    }
    // The rectangle as stored, also through a spatial selection: an inverted one stays inverted.
    dbQuery overlapping;
    overlapping = "m_rect overlaps", dbRectangle(36, 36, 36, 36);
    ASSERT_EQ(cursor.select(overlapping), 1);
    EXPECT_EQ(cursor->m_rect, dbRectangle(40, 40, 35, 35));
    EXPECT_EQ(text(cursor->m_name), u"alpha");
    // The fields not read would be written back as they are in the cursor's record.
    try {
        cursor.update();
        ADD_FAILURE() << "updated through a cursor that reads some fields";
    } catch (const dbException& e) {
        EXPECT_EQ(e.getErrCode(), dbCursorError);
    }
    // The fields read are written back alone: the key that the cursor did not read stays.
    cursor->m_name = u"Alpha";
    // This change must not reach the file. The query below still finds the record under key 4.
    cursor->m_key = 99;
    cursor->m_rect = dbRectangle(0, 0, 1, 1);
    cursor.updateReadFields();
    EXPECT_EQ(run(dbQuery("m_name = 'Alpha'")), Keys({ 1, 4 }));
    dbQuery moved;
    moved = "m_rect overlaps", dbRectangle(36, 36, 36, 36);
    EXPECT_EQ(run(moved), Keys({})) << "the spatial index follows a rectangle written alone";

    // Conditions tested in memory read the whole record.
    cursor.setFields("m_name");
    // Although the cursor is set to read m_name, testing the labels needs the whole record. That
    // is why m_key holds 1 below.
    EXPECT_EQ(cursor.select("exists i: (m_labels[i].m_text = 'north')"), 2);
    EXPECT_EQ(text(cursor->m_name), u"Alpha");

    // No field: the ids alone; the record keeps what the last read put there.
    EXPECT_EQ(cursor->m_key, 1);
    cursor.setFields("");
    EXPECT_FALSE(cursor.hasCurrent());
    EXPECT_EQ(cursor.select("m_int = 20"), 2);
    // The selection now stands on place 2, but nothing was read into the record, so it still shows
    // the key of place 1.
    EXPECT_EQ(cursor->m_key, 1);
    dbArray<dbReference<TestPlace>> refs;
    // The array starts with an unrelated reference, so the length of 2 below shows that toArray
    // replaces the contents and does not add to them.
    refs.append(dbReference<TestPlace>(12345));
    cursor.toArray(refs);
    ASSERT_EQ(refs.length(), 2u);
    EXPECT_TRUE(cursor.isFirst());
    EXPECT_EQ(cursor.currentId(), refs[0]);
    try {
        cursor.at(dbReference<TestPlace>(refs[1].getOid() + 1000));
        ADD_FAILURE() << "a record that is not there was found";
    } catch (const dbException& e) {
        EXPECT_EQ(e.getErrCode(), dbInvalidReference);
    }

    cursor.readAllFields();
    // The cursor can still be moved within its selection after the failed call. With all fields
    // read again, update is allowed.
    cursor.at(refs[1]);
    EXPECT_EQ(cursor->m_key, 3);
    EXPECT_EQ(cursor->m_int, 20);
    cursor->m_int = 21;
    cursor.update();
    EXPECT_EQ(run(dbQuery("m_int = 21")), Keys({ 3 }));

    // The unknown name is not reported here but by the next select, which is why this call stands
    // outside the try block.
    cursor.setFields("m_name, m_nothing");
    try {
        cursor.select();
        ADD_FAILURE() << "an unknown field was read";
    } catch (const dbException& e) {
        EXPECT_EQ(e.getErrCode(), dbQueryError);
    }
}

TEST_F(ObjectDbQueryTest, SpatialSelectionsFollowEveryChangeOfTheRectangles)
{
    // A fixed seed repeats the same sequence in each run of the same build, so a failure can be
    // reproduced.
    std::mt19937 random(7);
    std::uniform_int_distribution<int32_t> near(-1000, 1000);
    std::uniform_int_distribution<int32_t> edge(0, 500);
    std::uniform_int_distribution<int> pick(0, 99);
    // Rectangles near the origin, some inverted, and some at the edges of the 32-bit plane.
    auto rectangle = [&]() {
        const int kind = pick(random) % 10;
        if (kind == 0)
            return dbRectangle(INT32_MAX - edge(random), INT32_MAX - edge(random), INT32_MAX, INT32_MAX);
        if (kind == 1)
            return dbRectangle(INT32_MIN, INT32_MIN + edge(random), INT32_MIN + edge(random), INT32_MIN + edge(random));
        // About one in ten spans nearly the whole width. Such a width, up to 4294967295, does not
        // fit in a signed 32-bit integer, so index code that computes sizes in that type would
        // overflow.
        if (kind == 2)
            return dbRectangle(INT32_MIN + edge(random), near(random), INT32_MAX - edge(random), near(random));
        const int32_t x = near(random), y = near(random);
        // The offsets run from -100 to 100, so the second corner is often below or left of the
        // first, which gives the inverted rectangles.
        return dbRectangle(x, y, x + near(random) / 10, y + near(random) / 10);
    };
    // Starts above the keys 1 to 5 of the fixture, so "m_key >= 100" selects just the places added
    // here.
    int64_t nextKey = 100;
    auto add = [&]() {
        TestPlace place;
        place.m_key = nextKey++;
        place.m_int = pick(random);
        place.m_rect = rectangle();
        insert(place);
    };
    // Reads all records without a condition and works out each result from them with
    // dbRectangle::overlaps, without using the index. The keys are compared in order too, so a
    // spatial selection must deliver its records in the order of the plain one.
    auto check = [&](const char* phase) {
        struct Held {
            int64_t key;
            dbRectangle rect;
            int32_t value;
        };
        std::vector<Held> all;
        {
            dbCursor<TestPlace> every;
            every.select();
            for (TestPlace* p = every.get(); p; p = every.next())
                all.push_back(Held { p->m_key, p->m_rect, p->m_int });
        }
        for (int i = 0; i < 60; ++i) {
            // The first box covers the whole plane and must return every record, which shows
            // entries that the index has lost or kept too long.
            const dbRectangle box = i == 0 ? dbRectangle(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX) : rectangle();
            // Every second query adds a condition on m_int, so the candidates from the index have
            // to be filtered further.
            const bool withValue = i % 2 == 1;
            Keys expected;
            for (const Held& h : all) {
                if (h.rect.overlaps(box) && (!withValue || h.value < 50))
                    expected.push_back(h.key);
            }
            dbQuery q;
            q = "m_rect overlaps", box;
            if (withValue)
                q.append("and m_int <").add(50);
            EXPECT_EQ(run(q), expected) << phase << ", query " << i;
        }
    };

    // These records exist before the index, so createIndex has to fill it from the table. Later
    // ones reach it through insert.
    for (int i = 0; i < 300; ++i)
        add();
    createIndex("m_rect");
    check("index made");
    {
        dbCursor<TestPlace> cursor(dbCursorForUpdate);
        cursor.select("m_key >= 100");
        dbArray<dbReference<TestPlace>> places;
        // The references are copied out first, so that removing records does not disturb the loop.
        // Of the 300 places, each branch of the switch gets 60.
        cursor.toArray(places);
        for (size_t i = 0; i < places.length(); ++i) {
            cursor.at(places[i]);
            switch (i % 5) {
            case 0:
                cursor->m_rect = rectangle();
                break;
            case 1: {
                const dbRectangle r = cursor->m_rect;
                // Exchanges the two corners. The area is the same, so the index must still find
                // the place where it was.
                cursor->m_rect = dbRectangle(r.boundary[2], r.boundary[3], r.boundary[0], r.boundary[1]);
                break;
            }
            case 2:
                cursor->m_int = pick(random);
                break;
            case 3:
                cursor.remove();
                // This continues the for loop and skips the update below, which would otherwise be
                // called on a removed record.
                continue;
            default:
                break;
            }
            cursor.update();
        }
    }
    for (int i = 0; i < 100; ++i)
        add();
    check("records changed, removed and added");
    // From here on the index comes from the file, so its entries must have been stored along with
    // the changes. The read-only pass must answer the same queries without writing.
    reopen();
    check("opened again");
    reopen(dbDatabase::dbReadOnly);
    check("opened again for reading");
    reopen();
    add();
    check("opened again for writing");
    // This also removes the five places of the fixture, so each query must now return nothing. The
    // insert after it checks that the emptied index still takes new entries.
    dbCursor<TestPlace>(dbCursorForUpdate).removeAll();
    check("all records removed");
    add();
    check("one added");
}

} // namespace object_db_query_test
