/*
 * Checks dbCursor selections against fixed lists of the keys that a walk must yield. The fixture
 * fills the TestPlace table with twelve known places, and a shared table of queries with expected
 * keys serves several tests, some of which run again once m_int has an index. Later tests walk a
 * few records, then write, commit or reopen the database, and demand that the rest of the walk and
 * the count stay as they were at the select. Records removed ahead by another cursor are the
 * exception: reaching one raises dbInvalidReference. StatementLog records the SQL of the
 * connection to show when a count runs.
 */
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbTable.h"
#include "Projects/Database/tests/ObjectDbFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace object_db_selection_test {

// How a cursor walks its selection: its count, its order, several cursors on one table, and what a
// selection shows when records are written, committed or the database closed while it is walked.

namespace {

using Keys = std::vector<int64_t>;

// Twelve places, inserted with falling keys: key 12 has the smallest object id. m_int runs 0, 1, 2,
// 0, 1, 2, ... so that an order by m_int has ties; places with an even key point at tag "AT", the
// others at tag "BX"; every third place has a label "north".
class ObjectDbSelectionTest : public ObjectDbTest {
protected:
    void SetUp() override
    {
        // The tags go in before the places for two reasons: fill() stores their references in
        // m_tag, and the span test uses the id of at as a bound below the places.
        ObjectDbTest::SetUp();
        TestTag tag;
        tag.m_code = u"AT";
        at = insert(tag);
        tag.m_code = u"BX";
        bx = insert(tag);
        fill();
    }

    // Replaces the places by the twelve of the description above.
    void fill()
    {
        // Only places are removed, so at and bx stay valid however often a test calls fill(). The
        // tags are not reset here: a test that changes one has to restore it itself.
        dbCursor<TestPlace>(dbCursorForUpdate).removeAll();
        refs.clear();
        for (int64_t key = 12; key >= 1; --key) {
            TestPlace place;
            place.m_key = key;
            // Key 12 gives 0, key 11 gives 1, key 10 gives 2 and key 9 gives 0 again. The value 0
            // thus falls on keys 12, 9, 6 and 3, which are also the places labelled "north" below,
            // so both conditions have the same expected keys.
            place.m_int = static_cast<int32_t>((12 - key) % 3);
            place.m_tag = key % 2 == 0 ? at : bx;
            TestLabel label;
            label.m_text = key % 3 == 0 ? u"north" : u"south";
            place.m_labels.append(label);
            refs.push_back(insert(place));
        }
    }

    // Indexes the field of TestPlace that path names. A failed ASSERT_EQ returns from this helper
    // only, so the calling test would go on without the index.
    void createIndex(const char* path)
    {
        dbTable* table = db.findTable("TestPlace");
        dbFieldPath field;
        size_t failed = 0;
        ASSERT_EQ(table->findField({ path }, field, failed), dbTable::LookupResult::Found);
        table->createIndex(field);
    }

    // The keys of the rest of the walk, from the current record on.
    static Keys walkOn(dbCursor<TestPlace>& cursor)
    {
        // The walk begins with get(), not next(), so the record that the cursor already stands on
        // is part of the result. A caller that has noted three of twelve keys and stepped on after
        // each gets the other nine.
        Keys keys;
        for (TestPlace* p = cursor.get(); p; p = cursor.next())
            keys.push_back(p->m_key);
        return keys;
    }

    // Set once in SetUp() and kept through each refill, unlike refs, which fill() rebuilds because
    // its references name removed records.
    dbReference<TestTag> at, bx;
    std::vector<dbReference<TestPlace>> refs; // by insertion: refs[0] has key 12
};

// One query with the walk it must give on the places of fill(). The size of keys doubles as the
// expected count.
struct Selection {
    const char* query;
    Keys keys; // in the order of the walk
};

// Other tests take entries 3 and 4, the two orders by m_int, by their index, so new rows belong
// after them. A limit applies to what is left after condition and order: tag "BX" leaves the odd
// keys, ordered by m_int as 9, 3, 11, 5, 7, 1, and limit 3 keeps 9, 3, 11.
const Selection selections[] = {
    { "", { 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1 } },
    { "m_key <= 4", { 4, 3, 2, 1 } },
    { "m_key > 100", {} },
    // Ties of the order go by object id, that is by insertion.
    { "order by m_int", { 12, 9, 6, 3, 11, 8, 5, 2, 10, 7, 4, 1 } },
    { "order by m_int desc", { 10, 7, 4, 1, 11, 8, 5, 2, 12, 9, 6, 3 } },
    { "m_int = 1 order by m_key", { 2, 5, 8, 11 } },
    { "order by m_int desc limit 5", { 10, 7, 4, 1, 11 } },
    // Conditions tested in memory, with and without a limit.
    { "exists i: (m_labels[i].m_text = 'north')", { 12, 9, 6, 3 } },
    { "m_tag.m_code = 'AT' and m_int <> 0", { 10, 8, 4, 2 } },
    { "m_tag.m_code = 'BX' order by m_int limit 3", { 9, 3, 11 } },
    { "m_tag.m_code = 'nothing'", {} },
};

} // namespace

TEST_F(ObjectDbSelectionTest, CountIsExactWhenReadBeforeDuringOrAfterTheWalk)
{
    // When the count is read: 0 before the first step, 1 after one step, 2 after the walk, 3 never.
    for (int pass = 0; pass < 2; ++pass) {
        // The second pass repeats the same selections with an index on m_int, created at the end
        // of the first. The expected keys do not change, so the index may affect how records are
        // found but not their order.
        for (const Selection& s : selections) {
            for (int when = 0; when < 4; ++when) {
                SCOPED_TRACE(
                    std::string(s.query) + ", count read at " + std::to_string(when) + (pass ? ", indexed" : ""));
                dbCursor<TestPlace> cursor;
                // The cursor is new for each value of when, so that a number found in one round
                // cannot serve the next.
                const dbSelectCount count = cursor.select(s.query);
                // Whether the selection has any record must be known before the first step, in
                // agreement with isEmpty().
                EXPECT_EQ(static_cast<bool>(count), !s.keys.empty());
                EXPECT_EQ(cursor.isEmpty(), s.keys.empty());
                Keys walked;
                if (when == 0) {
                    EXPECT_EQ(cursor.getNumberOfRecords(), static_cast<int>(s.keys.size()));
                }
                // After select() the cursor already stands on the first record, so get() fetches
                // it and next() moves on from there. An empty selection yields null and skips the
                // walk.
                if (TestPlace* p = cursor.get()) {
                    walked.push_back(p->m_key);
                    if (when == 1) {
                        // Read while the walk is under way, and the loop below must still deliver
                        // the remaining keys: counting may not move the cursor.
                        EXPECT_EQ(count, static_cast<int>(s.keys.size()));
                    }
                    while ((p = cursor.next()))
                        walked.push_back(p->m_key);
                }
                if (when == 2) {
                    EXPECT_EQ(cursor.getNumberOfRecords(), static_cast<int>(s.keys.size()));
                }
                EXPECT_EQ(walked, s.keys);
                // Runs for each value of when. With 3 it is the first request for the number, made
                // after the walk has ended; with the others it must repeat the earlier answer.
                EXPECT_EQ(count, static_cast<int>(s.keys.size()));
            }
        }
        // Ties are where an index could show. Read from its end, it would meet the places with
        // m_int 2 as 1, 4, 7, 10, but the descending order still expects 10, 7, 4, 1.
        if (pass == 0)
            createIndex("m_int");
    }
}

TEST_F(ObjectDbSelectionTest, SpansSelectTheRecordsOfTheirIdsInOrderWithTheCursorsFields)
{
    // Spans by places in refs (refs[0] has the smallest id); -1 stands for an id below all places
    // (a tag's), 99 for one above them.
    const struct {
        // Both bounds are inclusive: 3 to 5 gives refs[3], refs[4] and refs[5], which are keys 9,
        // 8 and 7. A bound need not be the id of a place, and a first bound above the last, as in
        // 5 to 3, selects nothing.
        int first;
        int last;
        Keys keys;
    } spans[] = {
        { 0, 11, { 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1 } },
        { 3, 5, { 9, 8, 7 } },
        { 4, 4, { 8 } },
        { -1, 1, { 12, 11 } },
        { 10, 99, { 2, 1 } },
        { 5, 3, {} },
    };
    // Turns a place of the table above into an object id. Negative places become the id of the tag
    // inserted before the places, and places past the end become an id ten above that of the last
    // place.
    auto id = [this](int place) -> oid_t {
        if (place < 0)
            return at.getOid();
        return place < static_cast<int>(refs.size()) ? refs[static_cast<size_t>(place)].getOid()
                                                     : refs.back().getOid() + 10;
    };
    // The second pass reads m_key alone. setFields() comes before selectSpan(), and the labels of
    // each record must then be empty instead of holding the one that fill() appended.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& span : spans) {
            SCOPED_TRACE(std::to_string(span.first) + " to " + std::to_string(span.last) + (pass ? ", key alone" : ""));
            dbCursor<TestPlace> cursor;
            if (pass)
                cursor.setFields("m_key");
            const dbSelectCount count = cursor.selectSpan(id(span.first), id(span.last));
            EXPECT_EQ(static_cast<bool>(count), !span.keys.empty());
            Keys walked;
            for (TestPlace* p = cursor.get(); p; p = cursor.next()) {
                walked.push_back(p->m_key);
                // A field left out is not read.
                EXPECT_EQ(p->m_labels.size(), pass ? 0u : 1u);
            }
            EXPECT_EQ(walked, span.keys);
            EXPECT_EQ(count, static_cast<int>(span.keys.size()));
        }
    }
}

// A dbSelectCount must keep the number of its own select whatever the cursor does next, even after
// the cursor is gone. Both queries select keys 12 to 7, which makes 6; the tag condition of the
// second holds for each place, since the codes are "AT" and "BX".
TEST_F(ObjectDbSelectionTest, CountOfASelectStaysAfterTheCursorMovesOn)
{
    struct Case {
        const char* what;
        // Runs with the cursor on the second record, key 11. The last case does nothing here
        // because the cursor is destroyed after each action anyway.
        std::function<void(dbCursor<TestPlace>&)> after;
    } cases[] = {
        { "selected again", [](dbCursor<TestPlace>& c) { c.select("m_key = 1"); } },
        { "positioned on a reference", [this](dbCursor<TestPlace>& c) { c.at(refs[0]); } },
        { "reset", [](dbCursor<TestPlace>& c) { c.reset(); } },
        { "current record removed", [](dbCursor<TestPlace>& c) { c.remove(); } },
        { "selection removed", [](dbCursor<TestPlace>& c) { c.removeAllSelected(); } },
        { "cursor destroyed", [](dbCursor<TestPlace>&) {} },
    };
    // One selection that SQLite counts, one whose conditions are tested in memory.
    const char* const queries[] = { "m_key > 6", "m_key > 6 and m_tag.m_code <> 'none'" };
    for (const Case& c : cases) {
        for (const char* query : queries) {
            // Two of the cases remove places, so each round needs a fresh set.
            fill();
            std::unique_ptr<dbCursor<TestPlace>> cursor(new dbCursor<TestPlace>(dbCursorForUpdate));
            const dbSelectCount count = cursor->select(query);
            ASSERT_NE(cursor->next(), nullptr);
            c.after(*cursor);
            // This resets the unique_ptr and so destroys the cursor, unlike the c.reset() among
            // the cases, which resets the cursor itself. The count is compared only afterwards.
            cursor.reset();
            EXPECT_EQ(count, 6) << c.what << ", " << query;
        }
    }
}

namespace {

// The statements that SQLite starts on a connection while the log lives, as their texts.
class StatementLog {
public:
    explicit StatementLog(sqlite3* db)
        : m_db(db)
    {
        // SQLite keeps the raw pointer to this object and passes it to started(). That is why the
        // class cannot be copied and why the destructor has to unregister the callback. A
        // connection has one trace callback, so a second log on the same connection would replace
        // the first.
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &StatementLog::started, this);
    }
    ~StatementLog() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    StatementLog(const StatementLog&) = delete;
    StatementLog& operator=(const StatementLog&) = delete;

    long containing(const std::string& text) const
    {
        // Counts statements, not occurrences, and compares case: the text must be spelled as in
        // the SQL that is run.
        return std::count_if(m_sql.begin(), m_sql.end(),
            [&text](const std::string& sql) { return sql.find(text) != std::string::npos; });
    }

private:
    static int started(unsigned, void* log, void*, void* sql)
    {
        // For this event SQLite passes the statement's text as the last argument. It is copied
        // because the text belongs to the statement, which may be gone when the log is read.
        static_cast<StatementLog*>(log)->m_sql.emplace_back(static_cast<const char*>(sql));
        return 0;
    }

    sqlite3* m_db;
    std::vector<std::string> m_sql;
};

} // namespace

// Combines each kind of selection with each way of ending it, once with the count kept in a
// variable and once with it dropped. Counting costs a statement of its own, so it may run only for
// a count that somebody still holds.
TEST_F(ObjectDbSelectionTest, ASelectCountThatNobodyHoldsIsNotCounted)
{
    // Selections that SQLite counts when their first record has been read: more records are left
    // than the few steps that a count tries first.
    const struct {
        const char* what;
        int count;
        std::function<dbSelectCount(dbCursor<TestPlace>&)> select;
    } selects[] = {
        { "all", 12, [](dbCursor<TestPlace>& c) { return c.select(); } },
        { "condition", 11, [](dbCursor<TestPlace>& c) { return c.select("m_key > 1"); } },
        { "open-ended span", 12,
            [this](dbCursor<TestPlace>& c) { return c.selectSpan(refs.front().getOid(), refs.back().getOid() + 10); } },
    };
    const struct {
        const char* what;
        std::function<void(dbCursor<TestPlace>&)> after;
    } ends[] = {
        { "selected again", [](dbCursor<TestPlace>& c) { c.select("m_key = 1"); } },
        { "positioned on a reference", [this](dbCursor<TestPlace>& c) { c.at(refs[0]); } },
        { "fields set", [](dbCursor<TestPlace>& c) { c.setFields("m_key"); } },
        { "reset", [](dbCursor<TestPlace>& c) { c.reset(); } },
        { "cursor destroyed", [](dbCursor<TestPlace>&) {} },
    };
    for (const auto& end : ends) {
        for (const auto& s : selects) {
            for (const bool held : { true, false }) {
                SCOPED_TRACE(std::string(s.what) + ", " + end.what + (held ? ", count held" : ", count dropped"));
                std::unique_ptr<dbCursor<TestPlace>> cursor(new dbCursor<TestPlace>);
                // Created before the select, so that a count made by the select itself would be
                // logged too.
                const StatementLog log(db.getConnection());
                if (held) {
                    const dbSelectCount count = s.select(*cursor);
                    ASSERT_NE(cursor->next(), nullptr);
                    end.after(*cursor);
                    cursor.reset();
                    // Compared after the cursor is destroyed, so the number must have been
                    // obtained by then. The log below then shows a single count(*) for it.
                    EXPECT_EQ(count, s.count);
                } else {
                    // The returned count is a temporary that dies at the end of this statement,
                    // before the cursor moves. From then on nobody can ask for the number.
                    s.select(*cursor);
                    ASSERT_NE(cursor->next(), nullptr);
                    end.after(*cursor);
                    cursor.reset();
                }
                // A held count is counted once, when its selection ends.
                EXPECT_EQ(log.containing("count(*)"), held ? 1 : 0);
            }
        }
    }
}

TEST_F(ObjectDbSelectionTest, StepsBackAndToTheEndsFindTheRecordsOfTheSelection)
{
    // n next, p prev, f first, l last; after each move the cursor must stand where a list of the
    // selection's keys says, and isFirst and isLast must agree with it.
    const char* const scripts[] = { "nnnppnnnnnnnnnnnnnnp", "lppf", "npnplnf", "pnnnnnnnnnl" };
    // For the keys 4, 3, 2, 1 the script "lppf" must visit 1, 2, 3 and then 4. The first script
    // runs past the end of even the longest selection and then takes one step back, which has to
    // land on the last record but one.
    for (const Selection& s : selections) {
        for (const char* script : scripts) {
            SCOPED_TRACE(std::string(s.query) + ", moves " + script);
            dbCursor<TestPlace> cursor;
            cursor.select(s.query);
            // Without records there is no position to follow, so only the moves to the two ends
            // are tried, and both must return null.
            if (s.keys.empty()) {
                EXPECT_EQ(cursor.first(), nullptr);
                EXPECT_EQ(cursor.last(), nullptr);
                continue;
            }
            // The model of the cursor: an index into s.keys, starting at 0 because select() leaves
            // the cursor on the first record.
            size_t position = 0;
            for (const char* move = script; *move; ++move) {
                TestPlace* p = nullptr;
                bool moves = true;
                switch (*move) {
                case 'n':
                    // Decided before the cursor moves. A step beyond either end must return null
                    // and leave the cursor where it was, so position stays too; for 'p' this also
                    // keeps the unsigned position from wrapping below 0.
                    moves = position + 1 < s.keys.size();
                    p = cursor.next();
                    position += moves ? 1 : 0;
                    break;
                case 'p':
                    moves = position > 0;
                    p = cursor.prev();
                    position -= moves ? 1 : 0;
                    break;
                case 'f':
                    p = cursor.first();
                    position = 0;
                    break;
                case 'l':
                    p = cursor.last();
                    position = s.keys.size() - 1;
                    break;
                }
                EXPECT_EQ(p != nullptr, moves) << "move " << (move - script);
                // Fatal, because the next check dereferences the cursor.
                ASSERT_TRUE(cursor.hasCurrent());
                EXPECT_EQ(cursor->m_key, s.keys[position]) << "move " << (move - script);
                EXPECT_EQ(cursor.isFirst(), position == 0) << "move " << (move - script);
                EXPECT_EQ(cursor.isLast(), position + 1 == s.keys.size()) << "move " << (move - script);
            }
        }
    }
}

TEST_F(ObjectDbSelectionTest, SeveralCursorsWalkOneTableAtOnce)
{
    // Taken by index from the shared table, so entry 3 has to remain the order by m_int.
    const Keys all = selections[3].keys; // order by m_int
    // Nested: for each record, the records with the same m_int, and the whole selection again.
    Keys outerWalk;
    dbCursor<TestPlace> outer;
    outer.select("order by m_int");
    for (TestPlace* p = outer.get(); p; p = outer.next()) {
        outerWalk.push_back(p->m_key);
        dbCursor<TestPlace> sameValue;
        dbQuery q;
        // The assignment binds before the commas, so it starts the query, and the comma operators
        // then add the value and the rest of the text.
        q = "m_int =", p->m_int, "order by m_key";
        Keys expected;
        // Rebuilds the formula of fill() with rising keys to match the order by m_key. For m_int 0
        // it gives 3, 6, 9, 12. A change to the formula in fill() has to be made here as well.
        for (int64_t key = 1; key <= 12; ++key) {
            if ((12 - key) % 3 == p->m_int)
                expected.push_back(key);
        }
        sameValue.select(q);
        EXPECT_EQ(walkOn(sameValue), expected) << "inside key " << p->m_key;
        dbCursor<TestPlace> again;
        again.select("order by m_int");
        EXPECT_EQ(walkOn(again), all) << "inside key " << p->m_key;
        dbCursor<TestTag> tag;
        EXPECT_EQ(tag.at(p->m_tag)->m_code[0], p->m_key % 2 == 0 ? u'A' : u'B');
        // p points to the record of the outer cursor. The three cursors opened inside the loop
        // must not have overwritten it.
        EXPECT_EQ(p->m_key, outerWalk.back()) << "the outer record is still the one it stands on";
    }
    EXPECT_EQ(outerWalk, all);

    // Interleaved: two cursors over the same selection, one step each in turn.
    dbCursor<TestPlace> a, b;
    a.select("order by m_int");
    b.select("order by m_int");
    Keys fromA, fromB;
    // Goes on until both cursors are done, so a walk that ended too early would show as a shorter
    // list instead of cutting the other one off.
    for (TestPlace *pa = a.get(), *pb = b.get(); pa || pb; pa = a.next(), pb = b.next()) {
        if (pa)
            fromA.push_back(pa->m_key);
        if (pb)
            fromB.push_back(pb->m_key);
    }
    EXPECT_EQ(fromA, all);
    EXPECT_EQ(fromB, all);
}

TEST_F(ObjectDbSelectionTest, WritesAndCommitsDuringAWalkLeaveTheSelectionAsSelected)
{
    // Declared ahead of the cases because the "index created" case captures it by reference. The
    // loop below reuses this variable, so the case indexes m_short in the first pass and m_ushort
    // in the second, a field without that index each time.
    int pass = 0;
    struct Case {
        const char* what;
        const char* query;
        // By the time this runs, three keys are noted and the cursor has stepped on to the fourth
        // record. In the order by m_int those are 12, 9 and 6, with the cursor on 3, so removing
        // the current record drops key 3 from the walk. The rest then begins at 11, and the count
        // stays 12.
        std::function<void(dbCursor<TestPlace>& walking)> write; // after three records
        Keys keys; // the whole walk
        int count; // of the select
    } cases[] = {
        { "record inserted into the walked table", "",
            [](dbCursor<TestPlace>&) {
                TestPlace place;
                place.m_key = 100;
                insert(place);
            },
            { 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1 }, 12 },
        // Key 2 fails the condition only after the select; key 1, after it in id order, fails it
        // all along.
        { "record ahead changed to fail the condition, one inserted that meets it", "m_int <> 2",
            [](dbCursor<TestPlace>&) {
                dbCursor<TestPlace> writer(dbCursorForUpdate);
                writer.select("m_key = 2");
                writer->m_int = 2;
                writer.update();
                TestPlace place;
                place.m_key = 100;
                insert(place);
            },
            { 12, 11, 9, 8, 6, 5, 3, 2 }, 8 },
        { "record inserted into another table", "order by m_int", [](dbCursor<TestPlace>&) { insert(TestTag()); },
            selections[3].keys, 12 },
        { "record ahead moved to the front of the order", "order by m_int",
            [](dbCursor<TestPlace>&) {
                dbCursor<TestPlace> writer(dbCursorForUpdate);
                writer.select("m_key = 1");
                writer->m_int = -1;
                writer.update();
            },
            selections[3].keys, 12 },
        { "record behind moved to the end of the order", "order by m_int",
            [](dbCursor<TestPlace>&) {
                dbCursor<TestPlace> writer(dbCursorForUpdate);
                writer.select("m_key = 12");
                writer->m_int = 9;
                writer.update();
            },
            selections[3].keys, 12 },
        { "current record removed by the walking cursor", "order by m_int",
            [](dbCursor<TestPlace>& walking) { walking.remove(); }, { 12, 9, 6, 11, 8, 5, 2, 10, 7, 4, 1 }, 12 },
        { "tag of the condition changed", "m_tag.m_code = 'AT'",
            [this](dbCursor<TestPlace>&) {
                dbCursor<TestTag> writer(dbCursorForUpdate);
                writer.at(at)->m_code = u"XX";
                writer.update();
            },
            { 12, 10, 8, 6, 4, 2 }, 6 },
        { "committed", "order by m_int", [this](dbCursor<TestPlace>&) { db.commit(); }, selections[3].keys, 12 },
        { "committed after an insert", "m_int = 0",
            [this](dbCursor<TestPlace>&) {
                TestPlace place;
                place.m_key = 100;
                insert(place);
                db.commit();
            },
            { 12, 9, 6, 3 }, 4 },
        { "index created", "order by m_int",
            [this, &pass](dbCursor<TestPlace>&) { createIndex(pass == 0 ? "m_short" : "m_ushort"); },
            selections[3].keys, 12 },
        { "database closed and opened again", "order by m_int desc", [this](dbCursor<TestPlace>&) { reopen(); },
            selections[4].keys, 12 },
    };
    // Once as SQLite reads the table, once through an index on the field of the orders (m_key has one).
    for (pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (pass ? ", indexed" : ""));
            fill();
            // One case renames this tag, and fill() leaves tags alone, so the code is put back
            // before each round. Otherwise the query for 'AT' would select nothing the next time
            // that case runs.
            dbCursor<TestTag> tags(dbCursorForUpdate);
            tags.at(at)->m_code = u"AT";
            tags.update();

            dbCursor<TestPlace> walking(dbCursorForUpdate);
            const dbSelectCount count = walking.select(c.query);
            Keys walked;
            // Each key is noted before stepping on, which leaves the fourth record for walkOn() to
            // begin with. The queries above therefore need at least four records.
            for (int i = 0; i < 3; ++i) {
                ASSERT_TRUE(walking.hasCurrent());
                walked.push_back(walking->m_key);
                walking.next();
            }
            c.write(walking);
            const Keys rest = walkOn(walking);
            walked.insert(walked.end(), rest.begin(), rest.end());
            EXPECT_EQ(walked, c.keys);
            EXPECT_EQ(count, c.count);
        }
        if (pass == 0)
            createIndex("m_int");
    }
}

TEST_F(ObjectDbSelectionTest, UpdatingEveryRecordOfAWalkVisitsEachOnce)
{
    // With an index on the order, a statement still walking the index would meet the updated
    // records again further on.
    createIndex("m_int");
    dbCursor<TestPlace> cursor(dbCursorForUpdate);
    cursor.select("m_int >= 0 order by m_int");
    Keys walked;
    // The bound of 100 ends the loop if updated records keep coming back. The comparison with the
    // twelve expected keys then fails instead of the test running forever.
    for (TestPlace* p = cursor.get(); p && walked.size() < 100; p = cursor.next()) {
        walked.push_back(p->m_key);
        // Turns the values 0 to 2 into 10 to 12. Each record still meets the condition but moves
        // behind the ones not yet visited, which is what could bring it round again.
        p->m_int += 10;
        cursor.update();
    }
    EXPECT_EQ(walked, selections[3].keys);
    EXPECT_EQ(cursor.select("m_int >= 10"), 12);
}

TEST_F(ObjectDbSelectionTest, RecordsRemovedAheadOfAWalkRaiseAnErrorWhenReached)
{
    struct Case {
        const char* what;
        std::function<void()> remove;
    } cases[] = {
        { "one record",
            [] {
                dbCursor<TestPlace> c(dbCursorForUpdate);
                c.select("m_key = 6");
                c.remove();
            } },
        { "all records", [] { dbCursor<TestPlace>(dbCursorForUpdate).removeAll(); } },
    };
    for (const Case& c : cases) {
        fill();
        dbCursor<TestPlace> walking;
        // Selects keys 12 to 4, nine records. The step that follows puts the cursor on key 11
        // before anything is removed.
        const dbSelectCount count = walking.select("m_key > 3");
        walking.next();
        c.remove();
        Keys walked;
        try {
            // Begins with next(), so key 11 is not noted. With only key 6 removed, the loop
            // collects 10, 9, 8 and 7 and then throws; with all records removed, the first step
            // throws and nothing is collected.
            while (walking.next())
                walked.push_back(walking->m_key);
            ADD_FAILURE() << c.what << ": walked on to the end";
        } catch (const dbException& e) {
            EXPECT_EQ(e.getErrCode(), dbInvalidReference) << c.what;
        }
        // The expected keys are chosen by the first letter of the case's name, 'o' for "one
        // record". Renaming a case can change what is expected of it.
        EXPECT_EQ(walked, c.what[0] == 'o' ? Keys({ 10, 9, 8, 7 }) : Keys()) << c.what;
        // The count held since the select remains 9 although the walk ended in an exception.
        EXPECT_EQ(count, 9) << c.what;
    }
}

TEST_F(ObjectDbSelectionTest, SpatialSelectionsStayAsSelectedWhileRecordsAreWritten)
{
    // Place k lies at x = 10 k; the search box holds them all.
    auto place = [](int64_t key) { return dbRectangle(int32_t(10 * key), 0, int32_t(10 * key + 5), 5); };
    // Puts a place outside the search box and sets m_int to 7, a value that fill() never gives.
    // The place then fails both the overlap and the condition on m_int.
    auto moveAway = [](int64_t key) {
        dbCursor<TestPlace> writer(dbCursorForUpdate);
        writer.selectByKey("m_key", key);
        writer->m_rect = dbRectangle(-500, -500, -400, -400);
        writer->m_int = 7;
        writer.update();
    };
    struct Case {
        const char* what;
        const char* rest; // after "m_rect overlaps <box>"
        std::function<void()> write; // after three records
        Keys keys;
    } cases[] = {
        { "record inserted into the box", "",
            [&] {
                TestPlace inserted;
                inserted.m_key = 100;
                inserted.m_rect = place(1);
                insert(inserted);
            },
            { 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1 } },
        { "record ahead moved out of the box", "", [&] { moveAway(5); }, { 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1 } },
        { "record ahead no longer meets the rest", "and m_int = 0", [&] { moveAway(6); }, { 12, 9, 6, 3 } },
        { "condition in memory", "and exists i: (m_labels[i].m_text = 'north')", [&] { moveAway(3); },
            { 12, 9, 6, 3 } },
        { "database closed and opened again", "and m_int <> 2", [this] { reopen(); }, { 12, 11, 9, 8, 6, 5, 3, 2 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fill();
        {
            // The block ends this cursor before the index is created and the selection under test
            // begins. Without a select of its own, first() starts a walk over the whole table.
            dbCursor<TestPlace> writer(dbCursorForUpdate);
            for (TestPlace* p = writer.first(); p; p = writer.next()) {
                p->m_rect = place(p->m_key);
                writer.update();
            }
        }
        // The index is created in the first round, after the rectangles are set. Later rounds find
        // it in place, so the refill and the updates above run against an existing spatial index.
        if (!db.findTable("TestPlace")->spatialIndex("m_rect"))
            createIndex("m_rect");
        dbQuery query;
        // Place 12 has the largest rectangle position, x from 120 to 125, well within the 1000 of
        // the box. The rest of the case's query is appended to this condition.
        query = "m_rect overlaps", dbRectangle(0, 0, 1000, 10);
        query.append(c.rest);
        dbCursor<TestPlace> walking;
        const dbSelectCount count = walking.select(query);
        Keys walked;
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(walking.hasCurrent());
            walked.push_back(walking->m_key);
            walking.next();
        }
        c.write();
        const Keys rest = walkOn(walking);
        walked.insert(walked.end(), rest.begin(), rest.end());
        EXPECT_EQ(walked, c.keys);
        EXPECT_EQ(count, static_cast<int>(c.keys.size()));
    }

    // A record removed ahead of the walk is an error when the walk reaches it.
    fill();
    // fill() sets no m_rect, so these places carry the rectangle of a newly made TestPlace. The
    // count of 12 asserts that a small box around the origin meets them all.
    dbCursor<TestPlace> walking;
    dbQuery all;
    all = "m_rect overlaps", dbRectangle(-1, -1, 1, 1);
    ASSERT_EQ(walking.select(all), 12);
    {
        dbCursor<TestPlace> remover(dbCursorForUpdate);
        remover.select("m_key = 11");
        remover.remove();
    }
    try {
        // The walk notes key 12, on which the cursor stands, and meets the removed key 11 at its
        // first step. The returned keys are not needed, since only the exception matters.
        walkOn(walking);
        ADD_FAILURE() << "walked over a removed record";
    } catch (const dbException& e) {
        EXPECT_EQ(e.getErrCode(), dbInvalidReference);
    }
}

} // namespace object_db_selection_test
