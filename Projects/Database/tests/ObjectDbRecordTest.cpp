/*
 * Checks that records written through the object layer come back unchanged, and pins down how ids,
 * cursors, followers, batched writes, errors and commits behave. The tests work on the fixture's
 * database db: records go in through insert or insertPlace and are read back through dbCursor,
 * often again after a reopen so that the file is what gets checked. The larger tests do the same
 * work one record at a time and in bulk, gather what each run leaves in a PlaceInserts and compare
 * the two, so the single-record path sets the standard. Followers are handed over to the database,
 * while the tests keep plain pointers to them that hold good until the follower is dropped or the
 * database closes.
 */
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/Database/ObjectDb/dbTable.h"
#include "Projects/Database/ObjectDb/dbTableFollower.h"
#include "Projects/Database/tests/ObjectDbFixture.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace object_db_record_test {

namespace {

// Strings the layer must keep code unit for code unit: a leading byte order mark and unpaired
// surrogates are not valid UTF-16 text, but stored names may hold them.
const char16_t nameWithOddUnits[] = { 0xFEFF, u'A', 0xD800, u'z', 0 };
// A low surrogate is valid UTF-16 just after a high one; here it stands alone. The closing 0 ends
// the text for code that reads it as a string.
const char16_t lonelyLowSurrogate[] = { 0xDFFF, 0 };

// Ids that insertFullPlace was given, kept so that expectFullPlace can compare the references
// inside the place: tag1 is used by the first label and the tag array, tag2 by m_tag and the tag
// array.
struct StoredPlace {
    dbReference<TestPlace> ref;
    dbReference<TestTag> tag1, tag2;
};

// The tags go in first because the place stores their ids. Numbers sit at or near the limits of
// their types, so a lost sign or a narrowed column shows up. Each value here has its counterpart
// in expectFullPlace; change both together.
StoredPlace insertFullPlace()
{
    StoredPlace stored;
    TestTag tag;
    tag.m_code = u"AT";
    tag.m_value = 1;
    stored.tag1 = insert(tag);
    // The same object is inserted twice and gives two records with different ids; m_value stays 1
    // in both.
    tag.m_code = u"BX";
    stored.tag2 = insert(tag);

    TestPlace place;
    place.m_key = -5000000000000LL;
    place.m_open = true;
    place.m_small = -100;
    // 250 does not fit a signed byte: taken for one, it would come back as -6.
    place.m_byte = 250;
    place.m_short = -30000;
    place.m_ushort = 65000;
    place.m_int = INT32_MIN;
    place.m_uint = 4000000000u;
    // SQLite integers are signed and 64 bits wide, so this value lies outside their range and
    // comes back only if the mapping to a column loses nothing.
    place.m_big = UINT64_MAX;
    place.m_name = nameWithOddUnits;
    place.m_tag = stored.tag2;
    place.m_rect = dbRectangle(-5, -6, 7, 8);
    place.m_placement.m_level = 3;
    place.m_placement.m_anchor.m_x = -1;
    place.m_placement.m_anchor.m_y = 2;
    place.m_numbers.append(1);
    place.m_numbers.append(-2);
    place.m_numbers.append(INT32_MAX);
    // An empty text as an item must still count: the array has to come back with three words, this
    // one at index 0.
    place.m_words.append(u"");
    place.m_words.append(u"Zw\u00F6lf");
    place.m_words.append(lonelyLowSurrogate);
    place.m_tags.append(stored.tag1);
    place.m_tags.append(stored.tag2);
    TestLabel label;
    label.m_text = u"L";
    label.m_weight = -9;
    label.m_tag = stored.tag1;
    label.m_points.append(TestPoint { 1, 2 });
    label.m_points.append(TestPoint { 3, -4 });
    place.m_labels.append(label);
    // A label left at its defaults follows a filled one, so that a null text and a null reference
    // inside an array are covered and nothing of the first label may spill into the second.
    place.m_labels.append(TestLabel());
    dbArray<int16_t> row;
    row.append(1);
    row.append(-2);
    place.m_matrix.append(row);
    // The empty row lies between two filled ones. The row lengths 2, 0 and 1 must all come back,
    // so rows may be neither merged nor skipped.
    place.m_matrix.append(dbArray<int16_t>());
    // row is used again for the third matrix row, while the first is still expected to hold 1 and
    // -2: append has to have copied it.
    row.clear();
    row.append(-3);
    place.m_matrix.append(row);
    // This 99 must not come back. The record read is expected to hold 7 here, which this function
    // does not set.
    place.m_notStored = 99;
    stored.ref = insert(place);
    return stored;
}

// Lengths are checked with ASSERT before the items are indexed, since an index past the end raises
// an exception. A failed ASSERT leaves this function but not the test that called it.
void expectFullPlace(const TestPlace& p, const StoredPlace& stored)
{
    EXPECT_EQ(p.m_key, -5000000000000LL);
    EXPECT_TRUE(p.m_open);
    EXPECT_EQ(p.m_small, -100);
    EXPECT_EQ(p.m_byte, 250);
    EXPECT_EQ(p.m_short, -30000);
    EXPECT_EQ(p.m_ushort, 65000);
    EXPECT_EQ(p.m_int, INT32_MIN);
    EXPECT_EQ(p.m_uint, 4000000000u);
    EXPECT_EQ(p.m_big, UINT64_MAX);
    // The constructor reads up to the closing 0, so four units are compared, among them the byte
    // order mark and the unpaired surrogate.
    EXPECT_EQ(text(p.m_name), std::u16string(nameWithOddUnits));
    EXPECT_EQ(p.m_tag, stored.tag2);
    EXPECT_EQ(p.m_rect, dbRectangle(-5, -6, 7, 8));
    EXPECT_EQ(p.m_placement.m_level, 3);
    EXPECT_EQ(p.m_placement.m_anchor.m_x, -1);
    EXPECT_EQ(p.m_placement.m_anchor.m_y, 2);
    ASSERT_EQ(p.m_numbers.length(), 3u);
    EXPECT_EQ(p.m_numbers[1], -2);
    EXPECT_EQ(p.m_numbers[2], INT32_MAX);
    ASSERT_EQ(p.m_words.length(), 3u);
    EXPECT_EQ(text(p.m_words[0]), u"");
    EXPECT_EQ(text(p.m_words[1]), u"Zw\u00F6lf");
    EXPECT_EQ(text(p.m_words[2]), std::u16string(lonelyLowSurrogate));
    ASSERT_EQ(p.m_tags.length(), 2u);
    EXPECT_EQ(p.m_tags[0], stored.tag1);
    EXPECT_EQ(p.m_tags[1], stored.tag2);
    ASSERT_EQ(p.m_labels.length(), 2u);
    EXPECT_EQ(text(p.m_labels[0].m_text), u"L");
    EXPECT_EQ(p.m_labels[0].m_weight, -9);
    EXPECT_EQ(p.m_labels[0].m_tag, stored.tag1);
    ASSERT_EQ(p.m_labels[0].m_points.length(), 2u);
    EXPECT_EQ(p.m_labels[0].m_points[1].m_y, -4);
    // A null text is stored as the empty text.
    EXPECT_EQ(text(p.m_labels[1].m_text), u"");
    EXPECT_TRUE(p.m_labels[1].m_tag.isNull());
    ASSERT_EQ(p.m_matrix.length(), 3u);
    EXPECT_EQ(p.m_matrix[0].length(), 2u);
    EXPECT_EQ(p.m_matrix[0][1], -2);
    EXPECT_EQ(p.m_matrix[1].length(), 0u);
    EXPECT_EQ(p.m_matrix[2][0], -3);
    // Members that the description leaves out are not stored.
    EXPECT_EQ(p.m_notStored, 7);
}

// Walks the selection from its first record whatever the cursor's position was, and so moves the
// cursor: it ends on the last record, because next() at the end returns null without leaving it.
std::vector<int64_t> keys(dbCursor<TestPlace>& cursor)
{
    std::vector<int64_t> found;
    if (cursor.isEmpty())
        return found;
    for (TestPlace* p = cursor.first(); p; p = cursor.next())
        found.push_back(p->m_key);
    return found;
}

// The members not set here keep the defaults of TestPlace. The name is by default the empty text,
// not null.
dbReference<TestPlace> insertPlace(int64_t key, const char16_t* name = u"")
{
    TestPlace place;
    place.m_key = key;
    place.m_name = name;
    return insert(place);
}

} // namespace

// The same expectations run twice: on the database that has just written the record, and on the
// file opened again. A failure in the second alone points at what was stored rather than at how it
// was read.
TEST_F(ObjectDbTest, EveryFieldTypeSurvivesWritingAndReopening)
{
    const StoredPlace stored = insertFullPlace();
    {
        dbCursor<TestPlace> cursor;
        expectFullPlace(*cursor.at(stored.ref), stored);
    }
    // Opening read-only also shows that reading a complete record needs no write to the file.
    reopen(dbDatabase::dbReadOnly);
    dbCursor<TestPlace> cursor;
    ASSERT_EQ(cursor.select(), 1);
    EXPECT_EQ(cursor.currentId(), stored.ref);
    expectFullPlace(*cursor.get(), stored);
}

// With a first id of n, the tag, the place and the second tag get n, n+1 and n+2, although they go
// to two tables. The record with n+2 is then removed, and after the reopen the next insert must
// give n+3. An id worked out from the highest one still stored would be n+2 again, so the file has
// to remember the sequence itself.
TEST_F(ObjectDbTest, ObjectIdsComeFromOneSequenceAndAreNotReusedAfterReopening)
{
    TestTag tag;
    const dbReference<TestTag> first = insert(tag);
    const dbReference<TestPlace> second = insertPlace(1);
    const dbReference<TestTag> third = insert(tag);
    EXPECT_EQ(first.getOid() + 1, second.getOid());
    EXPECT_EQ(second.getOid() + 1, third.getOid());

    dbCursor<TestTag> cursor(dbCursorForUpdate);
    cursor.at(third);
    cursor.remove();
    reopen();
    EXPECT_EQ(insert(tag).getOid(), third.getOid() + 1);
}

// The five inserts move the first file's sequence on. The new file must still begin at 1, so the
// counter may not live on in the database object from one file to the next.
TEST_F(ObjectDbTest, ObjectIdsOfANewFileStartAtOneAfterAnotherFileWasOpen)
{
    TestTag tag;
    for (int i = 0; i < 5; ++i)
        insert(tag);
    ASSERT_TRUE(openNewFile("other.dbs")) << db.lastOpenError;
    EXPECT_EQ(insert(tag).getOid(), 1u);
}

// If before is n, the reserved id is n+1 and after is n+2, so reserving takes an id from the
// sequence just as an insert does. The second reserved id, n+3, gets no record, and the first
// insert after the reopen must give n+4.
TEST_F(ObjectDbTest, AReservedIdIsTheOneAnInsertThenWouldGiveAndItsRecordIsWrittenLater)
{
    TestTag tag;
    const dbReference<TestTag> before = insert(tag);
    const dbReference<TestPlace> reserved = reserveReference<TestPlace>();
    const dbReference<TestTag> after = insert(tag);
    EXPECT_EQ(reserved.getOid(), before.getOid() + 1);
    EXPECT_EQ(after.getOid(), before.getOid() + 2);
    TestPlace place;
    place.m_key = 42;
    // The place refers to a tag whose id is higher than its own, which reserving makes possible: a
    // record can be written after the ones it points to and still keep the earlier id.
    place.m_tag = after;
    EXPECT_EQ(insert(place, reserved), reserved);
    const dbReference<TestPlace> unused = reserveReference<TestPlace>();
    {
        dbCursor<TestPlace> cursor;
        ASSERT_EQ(cursor.select(), 1);
        EXPECT_EQ(cursor.currentId(), reserved);
        EXPECT_EQ(cursor->m_key, 42);
        EXPECT_EQ(cursor->m_tag, after);
    }
    // An id handed out is not handed out again, inserted or not, after a reopen too.
    reopen();
    EXPECT_EQ(insert(tag).getOid(), unused.getOid() + 1);
    dbCursor<TestPlace> cursor;
    EXPECT_EQ(cursor.at(reserved)->m_key, 42);

    // Reserved to learn where the sequence stands: the id just above this one is certain not to
    // have been handed out when the cases run.
    const dbReference<TestPlace> next = reserveReference<TestPlace>();
    // An id is accepted for an insert if it has been handed out and has no record yet. An id
    // outside the sequence is an invalid reference, while one that already has a record fails as a
    // query error.
    struct Case {
        const char* what;
        oid_t oid;
        int errorClass;
    } cases[] = {
        { "id not handed out yet", next.getOid() + 1, dbInvalidReference },
        { "null id", 0, dbInvalidReference },
        { "id of a record already inserted", reserved.getOid(), dbQueryError },
    };
    for (const Case& c : cases) {
        try {
            insert(place, dbReference<TestPlace>(c.oid));
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const dbException& e) {
            EXPECT_EQ(e.getErrCode(), c.errorClass) << c.what;
        }
    }
    // None of the refused inserts may leave a record behind or replace the one already there.
    EXPECT_EQ(cursor.select(), 1);

    // Reserving moves the sequence on, which is a change of the file even without a record, so a
    // read-only database has to refuse it.
    reopen(dbDatabase::dbReadOnly);
    try {
        reserveReference<TestPlace>();
        ADD_FAILURE() << "id handed out by a read-only database";
    } catch (const dbException& e) {
        EXPECT_EQ(e.getErrCode(), dbDatabaseReadOnly);
    }
}

// The four places get keys 1 to 4 in the order of their ids, so the key tells where the cursor
// stands after each step.
TEST_F(ObjectDbTest, CursorStepsThroughTheSelectionAndStopsAtItsEnds)
{
    std::vector<dbReference<TestPlace>> refs;
    for (int64_t key = 1; key <= 4; ++key)
        refs.push_back(insertPlace(key));

    dbCursor<TestPlace> cursor;
    // Before anything is selected there is no current record, and get() says so with null instead
    // of raising.
    EXPECT_EQ(cursor.get(), nullptr);
    ASSERT_EQ(cursor.select(), 4);
    EXPECT_TRUE(cursor.isFirst());
    EXPECT_EQ(cursor->m_key, 1);
    // Stepping before the first record returns null but leaves the cursor where it was, as the
    // next check shows. The same holds at the other end, where next() leaves it on refs[3], so
    // prev() then gives key 3.
    EXPECT_EQ(cursor.prev(), nullptr);
    EXPECT_EQ(cursor->m_key, 1);
    EXPECT_EQ(cursor.next()->m_key, 2);
    EXPECT_EQ(cursor.last()->m_key, 4);
    EXPECT_TRUE(cursor.isLast());
    EXPECT_EQ(cursor.next(), nullptr);
    EXPECT_EQ(cursor.currentId(), refs[3]);
    EXPECT_EQ(cursor.prev()->m_key, 3);

    // at() replaces the selection of four by the one record asked for, so counting and walking
    // afterwards see just that one.
    EXPECT_EQ(cursor.at(refs[1])->m_key, 2);
    EXPECT_EQ(cursor.getNumberOfRecords(), 1);
    EXPECT_EQ(keys(cursor), (std::vector<int64_t> { 2 }));
}

// The cursor outlives the connection it first read from. It has to find the open database anew at
// each select: two places after the reopen, an exception once the database is closed.
TEST_F(ObjectDbTest, CursorKeptAcrossReopeningReadsTheReopenedDatabase)
{
    insertPlace(1);
    dbCursor<TestPlace> cursor;
    ASSERT_EQ(cursor.select(), 1);
    reopen();
    insertPlace(2);
    EXPECT_EQ(cursor.select(), 2);
    db.close();
    EXPECT_THROW(cursor.select(), dbException);
}

// Keys 1 to 5 go in; 4 and 5 are removed one by one, 1 and 2 as a selection, and 3 by clearing the
// table.
TEST_F(ObjectDbTest, UpdateAndRemoveChangeTheStoredRecords)
{
    for (int64_t key = 1; key <= 5; ++key)
        insertPlace(key, u"old");
    dbCursor<TestPlace> cursor(dbCursorForUpdate);
    cursor.select("m_key = 2");
    // Changes made through the cursor are to its current record in memory; update() writes them to
    // the table.
    cursor->m_name = u"new";
    cursor->m_numbers.append(42);
    cursor.update();

    // Removing moves onto the next record, and at the end onto the one before.
    cursor.select("m_key >= 4");
    // The selection is 4 and 5. Removing 4 makes 5 current, and removing 5 leaves no record to
    // move to, so hasCurrent() turns false.
    cursor.remove();
    EXPECT_EQ(cursor->m_key, 5);
    cursor.remove();
    EXPECT_FALSE(cursor.hasCurrent());

    reopen();
    dbCursor<TestPlace> reader;
    reader.select();
    EXPECT_EQ(keys(reader), (std::vector<int64_t> { 1, 2, 3 }));
    reader.select("m_key = 2");
    EXPECT_EQ(text(reader->m_name), u"new");
    ASSERT_EQ(reader->m_numbers.length(), 1u);

    dbCursor<TestPlace> remover(dbCursorForUpdate);
    remover.select("m_key < 3");
    // Removes the places with keys 1 and 2, which the condition selected, and leaves 3.
    remover.removeAllSelected();
    reader.select();
    EXPECT_EQ(keys(reader), (std::vector<int64_t> { 3 }));
    // The last selection took keys below 3, yet the place with key 3 goes too: removeAll works on
    // the whole table and not on the selection.
    remover.removeAll();
    EXPECT_EQ(reader.select(), 0);
}

namespace {

// Writes down what the tables it follows tell it: the key of each place written, the object id of
// each record removed.
class RecordingFollower : public dbTableFollower {
public:
    // Sets alive here and clears it in the destructor, so a test can see when the database
    // destroys the follower without touching the object itself.
    explicit RecordingFollower(bool& alive)
        : m_alive(alive)
    {
        m_alive = true;
    }
    ~RecordingFollower() override { m_alive = false; }

    // The record comes without a type and is read as a TestPlace, so this follower may be added to
    // the table of places only.
    void written(const dbTable& table, oid_t, const void* record) override
    {
        log.push_back(table.name() + " written " + std::to_string(static_cast<const TestPlace*>(record)->m_key));
    }
    void removed(const dbTable& table, oid_t oid) override
    {
        log.push_back(table.name() + " removed " + std::to_string(oid));
    }
    void removedAll(const dbTable& table) override { log.push_back(table.name() + " removed all"); }

    std::vector<std::string> log;

private:
    // Refers to a variable of the test. It has to outlive the follower, since the destructor
    // writes to it.
    bool& m_alive;
};

} // namespace

// One follower stays for the whole test and its log is compared with the exact list of changes. A
// second is dropped after the first insert, to show that the table stops calling it.
TEST_F(ObjectDbTest, FollowersAreToldOfEveryChangeOfTheirTableUntilDroppedOrClosed)
{
    // The addresses of these two variables are the keys under which followers are kept and found;
    // their equal values play no part.
    const char key = 0, otherKey = 0;
    bool alive = false, otherAlive = false;
    // keepFollower takes over ownership, so these pointers are for looking at the followers only
    // and must not be used once the follower is dropped or the database closed.
    RecordingFollower* follower = new RecordingFollower(alive);
    RecordingFollower* dropped = new RecordingFollower(otherAlive);
    db.keepFollower(&key, std::unique_ptr<dbTableFollower>(follower));
    db.keepFollower(&otherKey, std::unique_ptr<dbTableFollower>(dropped));
    dbTable& places = db.getTable(TestPlace::dbTable());
    places.addFollower(follower);
    // Adding the same follower twice must not make it hear twice: the expected log has each change
    // once.
    places.addFollower(follower);
    places.addFollower(dropped);
    EXPECT_EQ(db.findFollower(&key), follower);

    const dbReference<TestPlace> first = insertPlace(1);
    // Must both destroy the follower and take it off the table's list. The insert that follows
    // would otherwise call an object that no longer exists.
    db.dropFollower(&otherKey);
    EXPECT_FALSE(otherAlive);
    EXPECT_EQ(db.findFollower(&otherKey), nullptr);
    insertPlace(2);
    const dbReference<TestPlace> third = insertPlace(3);
    insert(TestTag()); // a table it does not follow
    {
        dbCursor<TestPlace> cursor(dbCursorForUpdate);
        cursor.select("m_key = 2");
        cursor->m_key = 20;
        cursor.update();
        // Told of the whole record also when some fields were written.
        cursor.setFields("m_key");
        // Only m_key is read and written here, and the follower must still get a record with the
        // new key, 30.
        cursor.at(third)->m_key = 30;
        cursor.updateReadFields();
        // Ends the restriction to m_key, so the steps below work on whole records again.
        cursor.readAllFields();
        cursor.at(first);
        cursor.remove();
        cursor.select("m_key = 30");
        cursor.removeAllSelected();
        insertPlace(4);
        // Places 20 and 4 are left at this point. Clearing the table is told as one message and
        // not as a removal of each.
        cursor.removeAll();
    }
    // The order counts as well as the content. Removed records appear with their object ids, since
    // removed() is not given the record, and the inserted tag does not appear at all.
    const std::vector<std::string> told = { "TestPlace written 1", "TestPlace written 2", "TestPlace written 3",
        "TestPlace written 20", "TestPlace written 30", "TestPlace removed " + std::to_string(first.getOid()),
        "TestPlace removed " + std::to_string(third.getOid()), "TestPlace written 4", "TestPlace removed all" };
    EXPECT_EQ(follower->log, told);

    // Closing destroys the followers; the database opened again keeps none.
    reopen();
    EXPECT_FALSE(alive);
    EXPECT_EQ(db.findFollower(&key), nullptr);
}

namespace {

// Keeps the name and placement level of each place, as a follower that names the fields it keeps;
// notes the key of the last record it was told of, which it does not keep.
class KeptFieldsFollower : public dbTableFollower {
public:
    struct Kept {
        std::u16string name;
        int level;
        // Needed to compare the map the follower holds with one built from the file.
        bool operator==(const Kept& other) const { return name == other.name && level == other.level; }
    };

    // Naming fields here limits what the follower is told. Naming m_placement covers its members
    // too, so a write of m_placement.m_level counts. RecordingFollower does not override this and
    // hears of every write.
    std::string keptFields(const dbTable&) const override { return "m_name, m_placement"; }
    // Copies what it keeps, so nothing points into the record after the call. A std::u16string
    // cannot be built from a null pointer, so the places written must have a name.
    void written(const dbTable&, oid_t oid, const void* record) override
    {
        const TestPlace& place = *static_cast<const TestPlace*>(record);
        held[oid] = Kept { place.m_name, place.m_placement.m_level };
        ++told;
        lastKey = place.m_key;
    }
    void removed(const dbTable&, oid_t oid) override { held.erase(oid); }
    void removedAll(const dbTable&) override { held.clear(); }

    std::map<oid_t, Kept> held;
    int told = 0;
    int64_t lastKey = 0;
};

} // namespace

// Two followers watch the same table, one that names fields and one that does not. Each case
// writes some fields of the first place and checks who was told, and that what the first follower
// holds still equals the file.
TEST_F(ObjectDbTest, AFollowerIsToldOnlyOfWritesOfTheFieldsItKeeps)
{
    const char key = 0, otherKey = 0;
    bool alive = false;
    KeptFieldsFollower* kept = new KeptFieldsFollower;
    RecordingFollower* all = new RecordingFollower(alive);
    db.keepFollower(&key, std::unique_ptr<dbTableFollower>(kept));
    db.keepFollower(&otherKey, std::unique_ptr<dbTableFollower>(all));
    dbTable& places = db.getTable(TestPlace::dbTable());
    places.addFollower(kept);
    places.addFollower(all);
    const dbReference<TestPlace> place = insertPlace(1, u"Alt");
    insertPlace(2, u"Neu");

    // A case gives the fields to read and write, the change made to them, and whether the follower
    // that keeps name and placement must hear of it. The cases build on one another, because all
    // change the same place.
    struct Case {
        const char* fields;
        std::function<void(TestPlace&)> change;
        bool told; // the follower that keeps some fields
    } cases[] = {
        { "m_key", [](TestPlace& p) { p.m_key = 10; }, false },
        { "m_numbers, m_rect",
            [](TestPlace& p) {
                p.m_numbers.append(4);
                p.m_rect = dbRectangle(1, 2, 3, 4);
            },
            false },
        { "m_name", [](TestPlace& p) { p.m_name = u"Mitte"; }, true },
        { "m_placement.m_level", [](TestPlace& p) { p.m_placement.m_level = 5; }, true },
        // Told of a kept field written with its old value, too, as of any write.
        { "m_key, m_name", [](TestPlace& p) { p.m_key = 11; }, true },
        { "m_small", [](TestPlace& p) { p.m_small = -3; }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // Counts are taken before each write, so that a case checks its own effect and not the sum
        // of those before it.
        const int toldBefore = kept->told;
        const size_t loggedBefore = all->log.size();
        {
            dbCursor<TestPlace> cursor(dbCursorForUpdate);
            // Has to come before at(): the list settles which fields are read, and
            // updateReadFields() then writes those same fields.
            cursor.setFields(c.fields);
            c.change(*cursor.at(place));
            cursor.updateReadFields();
        }
        EXPECT_EQ(kept->told, toldBefore + (c.told ? 1 : 0));
        EXPECT_EQ(all->log.size(), loggedBefore + 1) << "a follower that names no field hears of every write";
        // What the follower keeps is what the file holds, and it was told of the whole record.
        std::map<oid_t, KeptFieldsFollower::Kept> stored;
        dbCursor<TestPlace> cursor;
        for (bool more = cursor.select() > 0; more; more = cursor.next() != nullptr)
            stored[cursor.currentOid()] = KeptFieldsFollower::Kept { cursor->m_name, cursor->m_placement.m_level };
        // Holds for the cases without a call too: a write the follower was not told of must not
        // have touched anything it keeps.
        EXPECT_TRUE(kept->held == stored);
        if (c.told) {
            // The key is not among the kept fields, so it shows that the whole record was passed.
            // In the m_name case the key must be 10, set by the first case, although this write
            // names m_name alone.
            EXPECT_EQ(kept->lastKey, cursor.at(place)->m_key);
        }
    }
    // The follower clears alive as it goes: dropped here, while alive is there, not when the database
    // closes after the test's body.
    db.dropFollower(&otherKey);
}

namespace {

// A place by its fields, texts and arrays as their code units and items.
std::string describePlace(const TestPlace& p)
{
    std::string s
        = std::to_string(p.m_key) + " " + std::to_string(p.m_int) + " tag " + std::to_string(p.m_tag.getOid());
    s += " name";
    // A null name and an empty one give the same description. Units are written as numbers, so
    // unprintable ones stay visible in a failure message.
    for (const char16_t* c = p.m_name; c && *c; ++c)
        s += " " + std::to_string(*c);
    s += " numbers";
    for (size_t i = 0; i < p.m_numbers.length(); ++i)
        s += " " + std::to_string(p.m_numbers[i]);
    // Words go in by their length alone; their content is compared through the rows of the file.
    s += " words";
    for (size_t i = 0; i < p.m_words.length(); ++i)
        s += " " + std::to_string(text(p.m_words[i]).size());
    s += " rect";
    for (int32_t corner : p.m_rect.boundary)
        s += " " + std::to_string(corner);
    return s;
}

// The rows of the file's table of places by id, each column as its type and bytes.
std::vector<std::string> storedPlaceRows(const std::string& file)
{
    // Reads the file with SQLite directly, past the object layer, so that a mistake made alike in
    // writing and reading cannot hide. Callers close the database first, so that all it has
    // written is in the file.
    std::vector<std::string> rows;
    sqlite3* raw = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(raw, "SELECT * FROM \"TestPlace\" ORDER BY 1", -1, &stmt, nullptr), SQLITE_OK);
    // If the statement could not be prepared, stmt is null and the result is empty; the failed
    // expectation above has reported it by then.
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            // The type has to be asked for before the bytes: reading an integer as a blob converts
            // it to text, after which SQLite no longer defines the type. An integer 42 gives 1:42|
            // here.
            row += std::to_string(sqlite3_column_type(stmt, c)) + ":";
            // SQLite returns null both for NULL and for a blob of no bytes. The type written
            // before it keeps them apart, as 5:| and 4:|.
            const char* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, c));
            row.append(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(stmt, c)));
            row += "|";
        }
        rows.push_back(row);
    }
    // The statement goes before the connection, because sqlite3_close refuses to close while a
    // statement is open. Both calls accept null.
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
    return rows;
}

// What a run of inserts of places leaves: the ids given, what a follower was told, the records read
// back while the database is open (the row cache holds them), the keys a box search finds, the
// error raised and the rows of the file.
// The keys of the places whose rectangles overlap (20, 20)-(60, 60), ascending.
std::vector<int64_t> placeKeysInTestBox(dbCursor<TestPlace>& cursor)
{
    std::vector<int64_t> keys;
    dbQuery query;
    // Assignment binds tighter than the comma, so the text is assigned first and the rectangle
    // then joins the query as its parameter through the comma operator of dbQuery.
    query = "m_rect overlaps", dbRectangle(20, 20, 60, 60);
    for (TestPlace* p = cursor.select(query) ? cursor.get() : nullptr; p; p = cursor.next())
        keys.push_back(p->m_key);
    // Sorted so that runs can be compared without relying on the order in which the search finds
    // places.
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Holds plain values, so a result stays usable after its database is closed and can be compared
// with that of another run. errorClass stays 0 if nothing was raised. The update test also puts
// the counts of its key lookups into inBox.
struct PlaceInserts {
    std::vector<oid_t> ids;
    std::vector<std::string> told;
    std::vector<std::string> readBack;
    std::vector<int64_t> inBox;
    int errorClass = 0;
    std::string error;
    std::vector<std::string> fileRows;
};

// The run of single writes is the expected side. EXPECT is used throughout, so one difference does
// not hide the others.
void expectSameInserts(const PlaceInserts& single, const PlaceInserts& batch)
{
    EXPECT_EQ(batch.ids, single.ids);
    EXPECT_EQ(batch.told, single.told);
    EXPECT_EQ(batch.readBack, single.readBack);
    EXPECT_EQ(batch.inBox, single.inBox);
    EXPECT_EQ(batch.errorClass, single.errorClass);
    EXPECT_EQ(batch.error, single.error);
    EXPECT_EQ(batch.fileRows, single.fileRows);
}

} // namespace

// One run inserts place by place into the fixture's file, two more go through dbInsertBatch into
// new files. Ids start at 1 in a new file, so ids, follower logs and rows can be compared
// directly.
TEST_F(ObjectDbTest, InsertsManyToAStatementLeaveWhatSingleInsertsLeave)
{
    // Texts short and long (kept inside a string object and outside it), arrays of a few sizes, a
    // spatial index and an indexed key; more places than two statements take, among other records.
    const int count = 2 * static_cast<int>(db.getTable(TestPlace::dbTable()).insertBatchRows()) + 22;
    // The records point into these strings, so the vector is filled before the first record is
    // made and stays unchanged until the last run is over. Short texts lie inside the string
    // objects and would move with them.
    std::vector<std::u16string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(std::u16string(static_cast<size_t>(i % 3 == 2 ? 40 : i % 3), char16_t(u'a' + i % 26)));
    // Builds the same place for the same i in every run. For i = 5 the key is 995, m_int 35, the
    // name 40 times the letter f, the numbers hold 50 alone, there is one word, and the rectangle
    // is (5, 5, 7, 7).
    auto place = [&](int i) {
        TestPlace p;
        p.m_key = 1000 - i;
        p.m_int = i * 7;
        // Null for i = 4, 9, 14 and so on, which puts null names between filled ones in one batch.
        p.m_name = i % 5 == 4 ? nullptr : names[static_cast<size_t>(i)].c_str();
        for (int n = 0; n < i % 4; ++n)
            p.m_numbers.append(i * 10 + n);
        if (i % 2)
            p.m_words.append(names[static_cast<size_t>(i)].c_str());
        p.m_rect = dbRectangle(i, i, i + 2, i + 2);
        return p;
    };
    // keepRows false: the batches keep none of their rows in the row cache, so that they are read
    // back from the file.
    auto run = [&](bool batched, bool keepRows) {
        PlaceInserts out;
        bool alive = false;
        const char key = 0;
        RecordingFollower* follower = new RecordingFollower(alive);
        db.keepFollower(&key, std::unique_ptr<dbTableFollower>(follower));
        dbTable& places = db.getTable(TestPlace::dbTable());
        places.addFollower(follower);
        places.keepInsertedRows(keepRows);
        dbFieldPath rect;
        size_t failed = 0;
        // Finds the path of m_rect, which createIndex needs. The index is made before the inserts,
        // so that the batches have to maintain it and the box search can show it.
        EXPECT_EQ(places.findField({ "m_rect" }, rect, failed), dbTable::LookupResult::Found);
        places.createIndex(rect);
        dbInsertBatch<TestPlace> batch;
        TestTag tag;
        dbReference<TestTag> lastTag;
        for (int i = 0; i < count; ++i) {
            // At i = 3, 13, 23 and so on a tag takes an id from the same sequence. The ids of the
            // places in a batch therefore have gaps, and the places before the first tag hold a
            // null reference.
            if (i % 10 == 3)
                lastTag = insert(tag);
            TestPlace p = place(i);
            p.m_tag = lastTag;
            // The batch gives an id at once, though the record may be written later; the ids must
            // equal those of single inserts.
            out.ids.push_back((batched ? batch.insert(p) : insert(p)).getOid());
        }
        // Writes what the batch still holds. Without it the last places would be missing from the
        // log, the cursor and the file. In the single run there is nothing to write.
        batch.flush();
        // Copied now, because closing the database destroys the follower and its log.
        out.told = follower->log;
        dbCursor<TestPlace> cursor;
        for (oid_t id : out.ids)
            out.readBack.push_back(describePlace(*cursor.at(dbReference<TestPlace>(id))));
        out.inBox = placeKeysInTestBox(cursor);
        const std::string file = db.getDatabaseName();
        db.close();
        out.fileRows = storedPlaceRows(file);
        return out;
    };
    const PlaceInserts single = run(false, true);
    // Guards the comparison: two runs that both stored nothing would count as equal.
    ASSERT_EQ(single.fileRows.size(), static_cast<size_t>(count));
    // Rectangle i spans i to i+2 both ways, and edges that touch the box count. It reaches the box
    // from i = 18, whose far corner is 20, up to i = 60, whose near corner is 60: 43 places.
    ASSERT_EQ(single.inBox.size(), 43u);
    for (const bool keepRows : { true, false }) {
        SCOPED_TRACE(keepRows ? "rows kept in the row cache" : "rows not kept");
        ASSERT_TRUE(openNewFile(keepRows ? "batched.dbs" : "batched-uncached.dbs")) << db.lastOpenError;
        expectSameInserts(single, run(true, keepRows));
    }
}

// Each case is run with single inserts and with one call for all ten. The error, the records
// written before it, the follower's log and the file must be the same.
TEST_F(ObjectDbTest, AFailingRecordOfInsertsManyToAStatementRaisesAsItsSingleInsertDoes)
{
    // Ids by their place among ten reserved ones: -1 one not handed out; a stored record takes the
    // reserved id at stored (-1 none) first.
    struct Case {
        const char* what;
        std::vector<int> ids;
        int stored;
    } cases[] = {
        { "id of a stored record", { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }, 4 },
        { "first id that of a stored record", { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }, 0 },
        { "id twice", { 0, 1, 2, 3, 4, 5, 6, 3, 8, 9 }, -1 },
        { "id not handed out", { 0, 1, 2, 3, 4, 5, -1, 7, 8, 9 }, -1 },
    };
    for (const Case& c : cases) {
        // A file made by this open has no rollback journal; one opened again has.
        for (const bool journal : { false, true }) {
            SCOPED_TRACE(std::string(c.what) + (journal ? ", file opened again" : ", new file"));
            auto run = [&](bool batched) {
                // One file for both runs: the messages name it.
                EXPECT_TRUE(openNewFile("failing.dbs")) << db.lastOpenError;
                // A place that is there beforehand. It is among the rows compared, so a batch that
                // undoes too much on failure shows.
                insertPlace(-1);
                if (journal) {
                    db.close();
                    EXPECT_TRUE(db.open(folder.file("failing.dbs"))) << db.lastOpenError;
                }
                std::vector<oid_t> reserved;
                for (int i = 0; i < 10; ++i)
                    reserved.push_back(reserveReference<TestPlace>().getOid());
                TestPlace p;
                // Written before the follower is added, so it does not appear in the log; the log
                // holds just what the tested inserts did.
                if (c.stored >= 0)
                    insert(p, dbReference<TestPlace>(reserved[static_cast<size_t>(c.stored)]));
                PlaceInserts out;
                bool alive = false;
                const char key = 0;
                RecordingFollower* follower = new RecordingFollower(alive);
                db.keepFollower(&key, std::unique_ptr<dbTableFollower>(follower));
                db.getTable(TestPlace::dbTable()).addFollower(follower);
                std::vector<TestPlace> places(c.ids.size());
                for (size_t i = 0; i < c.ids.size(); ++i) {
                    places[i].m_key = static_cast<int64_t>(i) + 1;
                    // The ten ids are the last handed out, so the highest plus 5 is beyond the
                    // sequence.
                    out.ids.push_back(c.ids[i] < 0 ? reserved.back() + 5 : reserved[static_cast<size_t>(c.ids[i])]);
                }
                try {
                    if (batched) {
                        // Takes parallel arrays: the ids, and the records as bytes with the size
                        // of one record as the step between them.
                        db.insertReservedRecords(TestPlace::dbTable(), places.size(), out.ids.data(),
                            reinterpret_cast<const char*>(places.data()), sizeof(TestPlace));
                    } else {
                        // Stops at the first record that fails and keeps those before it. With id
                        // 3 given twice, the records at 0 to 6 are written, the one at 7 raises,
                        // and 8 and 9 are not tried. The batch has to leave just that.
                        for (size_t i = 0; i < places.size(); ++i)
                            db.insertReservedRecord(TestPlace::dbTable(), &places[i], out.ids[i]);
                    }
                    ADD_FAILURE() << "no exception";
                } catch (const dbException& e) {
                    out.errorClass = e.getErrCode();
                    out.error = e.what();
                }
                out.told = follower->log;
                dbCursor<TestPlace> cursor;
                // at() raises for an id without a record, so contains() is asked first; an empty
                // text stands for a record that is absent.
                for (oid_t id : out.ids)
                    out.readBack.push_back(db.getTable(TestPlace::dbTable()).contains(id)
                            ? describePlace(*cursor.at(dbReference<TestPlace>(id)))
                            : "");
                const std::string name = db.getDatabaseName();
                db.close();
                out.fileRows = storedPlaceRows(name);
                return out;
            };
            const PlaceInserts single = run(false);
            // Two runs that both raise nothing would compare as equal, so the single run has to
            // have failed.
            EXPECT_NE(single.errorClass, 0);
            expectSameInserts(single, run(true));
        }
    }
    // The runs leave the database closed, so the fixture's own file is opened again.
    ASSERT_TRUE(db.open(path())) << db.lastOpenError;
}

// For every case four runs start from the same 300 places in a new file and apply the same changes
// in different ways. The single updates give the result the other three have to match.
TEST_F(ObjectDbTest, UpdatesOfFieldsForManyIdsLeaveWhatSingleUpdatesLeave)
{
    // More places than a statement takes, in a file opened again; every third one read twice
    // before (the row cache then holds it), every fourth one written with the values it holds. Integers go many to a
    // statement; texts, a spatial index's rectangle, fields a follower keeps and ids out of order go one by one.
    // Single updates told not to compare the cached rows leave the same as well, and so does the update of
    // the span of rows from the first id to the last, which writes the rows between the ids given again.
    enum class Order { Ascending, Descending, OneTwice, Gaps };
    struct Case {
        const char* fields;
        bool followed; // by a follower of every field
        Order order;
    } cases[] = {
        { "m_int", false, Order::Ascending },
        { "m_key, m_uint, m_tag", false, Order::Ascending },
        { "m_placement.m_level", false, Order::Ascending },
        { "m_name", false, Order::Ascending },
        { "m_rect", false, Order::Ascending },
        { "m_int", true, Order::Ascending },
        { "m_int", false, Order::Descending },
        { "m_int", false, Order::OneTwice },
        // Every fifth place left out, cached or not.
        { "m_int", false, Order::Gaps },
        { "m_key, m_uint, m_tag", false, Order::Gaps },
    };
    const int count = 300;
    std::vector<std::u16string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(std::u16string(static_cast<size_t>(1 + i % 3), char16_t(u'a' + i % 26)));
    // Changed records point at this text, so it has to live as long as the runs.
    const std::u16string renamed = u"Neu";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fields) + (c.followed ? ", followed" : "")
            + (c.order == Order::Descending      ? ", descending"
                    : c.order == Order::OneTwice ? ", one twice"
                    : c.order == Order::Gaps     ? ", gaps"
                                                 : ""));
        // Single updates, one of many ids, single ones that do not compare the cached rows, one of a span.
        enum class Way { Single, Batched, Uncompared, Spanned };
        auto run = [&](Way way) {
            EXPECT_TRUE(openNewFile("updates.dbs")) << db.lastOpenError;
            PlaceInserts out;
            {
                dbTable& places = db.getTable(TestPlace::dbTable());
                dbFieldPath rect;
                size_t failed = 0;
                EXPECT_EQ(places.findField({ "m_rect" }, rect, failed), dbTable::LookupResult::Found);
                places.createIndex(rect);
            }
            const dbReference<TestTag> tag = insert(TestTag());
            std::vector<TestPlace> records(count);
            for (int i = 0; i < count; ++i) {
                TestPlace& p = records[static_cast<size_t>(i)];
                p.m_key = 1000 - i;
                p.m_int = i * 7;
                p.m_uint = static_cast<uint32_t>(i);
                p.m_name = names[static_cast<size_t>(i)].c_str();
                p.m_rect = dbRectangle(i, i, i + 2, i + 2);
                p.m_placement.m_level = i % 5;
                out.ids.push_back(insert(p).getOid());
            }
            db.close();
            EXPECT_TRUE(db.open(folder.file("updates.dbs"))) << db.lastOpenError;
            bool alive = false;
            const char key = 0;
            RecordingFollower* follower = new RecordingFollower(alive);
            db.keepFollower(&key, std::unique_ptr<dbTableFollower>(follower));
            dbTable& places = db.getTable(TestPlace::dbTable());
            // The database keeps the follower in every run, but it joins the table in the followed
            // case alone; in the others its log must stay empty.
            if (c.followed)
                places.addFollower(follower);
            dbCursor<TestPlace> cursor;
            for (int i = 0; i < count; i += 3) {
                cursor.at(dbReference<TestPlace>(out.ids[static_cast<size_t>(i)]));
                cursor.at(dbReference<TestPlace>(out.ids[static_cast<size_t>(i)]));
            }
            // Two parallel lists, the record at an index belonging to the id at the same index.
            // Any reordering below has to treat both alike.
            std::vector<oid_t> ids;
            std::vector<TestPlace> changed;
            for (int i = 0; i < count; ++i) {
                // Leaves out i = 2, 7, 12 and so on, 60 places in all, so 240 ids are given. A
                // span update writes the rows between as well and must leave their values as they
                // were.
                if (c.order == Order::Gaps && i % 5 == 2)
                    continue;
                TestPlace p = records[static_cast<size_t>(i)];
                // All these members are changed whatever the case, but only the fields it names
                // may reach the table. If others were written too, the comparison with single
                // updates could miss it only where both do so.
                if (i % 4) {
                    p.m_key = 2000 + i;
                    p.m_int = -i;
                    p.m_uint = static_cast<uint32_t>(i) * 11;
                    p.m_tag = tag;
                    p.m_placement.m_level = 7;
                    p.m_name = renamed.c_str();
                    p.m_rect = dbRectangle(-i, -i, 1, 1);
                }
                ids.push_back(out.ids[static_cast<size_t>(i)]);
                changed.push_back(p);
            }
            if (c.order == Order::Descending) {
                std::reverse(ids.begin(), ids.end());
                std::reverse(changed.begin(), changed.end());
            } else if (c.order == Order::OneTwice) {
                // The second write of the id wins.
                ids.insert(ids.begin() + 100, ids[5]);
                // Index 5 belongs to a changed place, first written with m_int -5. Its id comes
                // again at position 100 with 4242, which must be the value left, and the ids are
                // no longer ascending there.
                TestPlace again = changed[5];
                again.m_int = 4242;
                changed.insert(changed.begin() + 100, again);
            }
            const dbProjection& fields = places.projection(c.fields);
            if (way == Way::Batched) {
                places.update(
                    ids.size(), ids.data(), reinterpret_cast<const char*>(changed.data()), sizeof(TestPlace), fields);
            } else if (way == Way::Spanned) {
                places.updateSpan(
                    ids.size(), ids.data(), reinterpret_cast<const char*>(changed.data()), sizeof(TestPlace), fields);
            } else {
                // The last argument says whether the cached row is compared first; it is false for
                // the uncompared run, whose result must not differ.
                for (size_t i = 0; i < ids.size(); ++i)
                    places.update(ids[i], &changed[i], fields, way == Way::Single);
            }
            out.told = follower->log;
            // Goes over every place and not just the ids updated, so that a change to a row left
            // out shows as well.
            for (oid_t id : out.ids) {
                const TestPlace& p = *cursor.at(dbReference<TestPlace>(id));
                // describePlace leaves out m_uint and the level, which some cases write, so they
                // are added here.
                out.readBack.push_back(describePlace(p) + " " + std::to_string(p.m_uint) + " level "
                    + std::to_string(p.m_placement.m_level));
            }
            out.inBox = placeKeysInTestBox(cursor);
            // Checks lookups by key after the update. Key 1000 belongs to i = 0, which keeps its
            // values; i = 1 goes from 999 to 2001. The counts are 1, 1, 0 where m_key is among the
            // fields and 1, 0, 1 where it is not.
            for (const int64_t k : { int64_t(1000), int64_t(2001), int64_t(999) })
                out.inBox.push_back(cursor.selectByKey("m_key", k));
            const std::string name = db.getDatabaseName();
            db.close();
            out.fileRows = storedPlaceRows(name);
            return out;
        };
        const PlaceInserts single = run(Way::Single);
        ASSERT_EQ(single.fileRows.size(), static_cast<size_t>(count));
        expectSameInserts(single, run(Way::Batched));
        expectSameInserts(single, run(Way::Uncompared));
        expectSameInserts(single, run(Way::Spanned));
    }
    ASSERT_TRUE(db.open(path())) << db.lastOpenError;
}

// Two stored places and one id that was reserved but never inserted. The call must raise for the
// third and still have written the first two.
TEST_F(ObjectDbTest, AnUpdateOfManyIdsRaisesForARecordThatTheTableDoesNotHold)
{
    std::vector<oid_t> ids;
    std::vector<TestPlace> records(3);
    for (int i = 0; i < 2; ++i) {
        records[static_cast<size_t>(i)].m_key = i;
        ids.push_back(insert(records[static_cast<size_t>(i)]).getOid());
        records[static_cast<size_t>(i)].m_int = 10 + i;
    }
    ids.push_back(reserveReference<TestPlace>().getOid());
    dbTable& places = db.getTable(TestPlace::dbTable());
    // The update of many, then that of the span of their rows.
    for (const bool spanned : { false, true }) {
        SCOPED_TRACE(spanned ? "span" : "many");
        // The second round uses other values, 20 and 21 instead of 10 and 11, so it cannot pass on
        // what the first round wrote.
        const int base = spanned ? 20 : 10;
        for (int i = 0; i < 2; ++i)
            records[static_cast<size_t>(i)].m_int = base + i;
        try {
            const dbProjection& fields = places.projection("m_int");
            const char* bytes = reinterpret_cast<const char*>(records.data());
            if (spanned)
                places.updateSpan(ids.size(), ids.data(), bytes, sizeof(TestPlace), fields);
            else
                places.update(ids.size(), ids.data(), bytes, sizeof(TestPlace), fields);
            ADD_FAILURE() << "no exception";
        } catch (const dbException& e) {
            EXPECT_EQ(e.getErrCode(), dbInvalidReference);
        }
        dbCursor<TestPlace> cursor;
        EXPECT_EQ(cursor.at(dbReference<TestPlace>(ids[0]))->m_int, base);
        EXPECT_EQ(cursor.at(dbReference<TestPlace>(ids[1]))->m_int, base + 1);
    }
}

// Asks after each kind of change, since an answer the table remembers has to follow inserts,
// single removals, a reopen and the clearing of the whole table.
TEST_F(ObjectDbTest, ATableKnowsWhetherItHoldsARecordThroughInsertsAndRemovals)
{
    EXPECT_TRUE(db.getTable(TestPlace::dbTable()).isEmpty());
    EXPECT_TRUE(db.getTable(TestPlace::dbTable()).isEmpty()) << "asked again";
    const dbReference<TestPlace> only = insertPlace(1);
    EXPECT_FALSE(db.getTable(TestPlace::dbTable()).isEmpty()) << "after an insert";
    {
        dbCursor<TestPlace> cursor(dbCursorForUpdate);
        cursor.at(only);
        cursor.remove();
    }
    EXPECT_TRUE(db.getTable(TestPlace::dbTable()).isEmpty()) << "its one record removed";
    insertPlace(2);
    reopen();
    EXPECT_FALSE(db.getTable(TestPlace::dbTable()).isEmpty()) << "a file that holds a record";
    {
        dbCursor<TestPlace> cursor(dbCursorForUpdate);
        cursor.removeAll();
    }
    EXPECT_TRUE(db.getTable(TestPlace::dbTable()).isEmpty()) << "all removed";
    insertPlace(3);
    EXPECT_FALSE(db.getTable(TestPlace::dbTable()).isEmpty()) << "an insert after all were removed";
}

// Each misuse must end in a dbException with its own error class, so that callers can tell them
// apart.
TEST_F(ObjectDbTest, MisusedCursorsAndReferencesRaiseTheLibraryException)
{
    const dbReference<TestPlace> ref = insertPlace(1);
    dbCursor<TestPlace> viewer;
    viewer.at(ref);
    struct Case {
        const char* what;
        std::function<void()> action;
        int errorClass;
    } cases[] = {
        { "update through a view-only cursor", [&] { viewer.update(); }, dbCursorError },
        { "fields written through a view-only cursor", [&] { viewer.updateReadFields(); }, dbCursorError },
        { "no field written",
            [&] {
                // With no field selected the cursor can still be placed on a record, but there is
                // nothing to write; that is an error and not a silent success.
                dbCursor<TestPlace> none(dbCursorForUpdate);
                none.setFields("");
                none.at(ref);
                none.updateReadFields();
            },
            dbCursorError },
        { "fields of a record removed since written",
            [&] {
                const dbReference<TestPlace> gone = insertPlace(2);
                dbCursor<TestPlace> some(dbCursorForUpdate);
                some.setFields("m_key");
                some.at(gone)->m_key = 3;
                // A second cursor removes the record while the first still holds its fields. The
                // write that follows finds no row and has to report it.
                dbCursor<TestPlace> remover(dbCursorForUpdate);
                remover.at(gone);
                remover.remove();
                some.updateReadFields();
            },
            dbInvalidReference },
        { "null reference", [&] { viewer.at(dbReference<TestPlace>()); }, dbNullReferenceError },
        { "reference to no record", [&] { viewer.at(dbReference<TestPlace>(ref.getOid() + 100)); },
            dbInvalidReference },
        { "field of no current record", [&] { (void)viewer->m_key; }, dbNullReferenceError },
        { "array index past the end",
            [&] {
                dbArray<int> a;
                (void)a[0];
            },
            dbIndexOutOfRangeError },
    };
    // The order of the cases matters. The viewer starts on a record, and the case that reads a
    // field without a current record relies on the failed at() calls before it having left the
    // cursor on none.
    for (const Case& c : cases) {
        try {
            c.action();
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const dbException& e) {
            EXPECT_EQ(e.getErrCode(), c.errorClass) << c.what;
        }
    }

    reopen(dbDatabase::dbReadOnly);
    // A cursor for update can be made and placed on a record in a read-only database; the error
    // comes with the write itself.
    dbCursor<TestPlace> updater(dbCursorForUpdate);
    updater.at(ref);
    try {
        updater.update();
        ADD_FAILURE() << "update of a read-only database";
    } catch (const dbException& e) {
        EXPECT_EQ(e.getErrCode(), dbDatabaseReadOnly);
    }
    EXPECT_THROW(insertPlace(2), dbException);
}

TEST_F(ObjectDbTest, ExceptionTextIsTheDriversErrorLine)
{
    // The number in the text is that of dbQueryError, followed by the message and the parameter,
    // both unchanged.
    const dbException e(dbQueryError, "no field m_x in DbName", -3);
    EXPECT_STREQ(e.what(), "GigaBase error 1, msg=no field m_x in DbName, param=-3");
}

// A child process inserts two more places, commits after the first and exits without closing. The
// parent then reads what the file holds.
TEST_F(ObjectDbTest, CommitMakesChangesDurableAndUncommittedOnesAreLostWithTheProcess)
{
    insertPlace(1);
    // Closed before the fork, because an SQLite connection must not be carried into a child
    // process. Parent and child each open their own.
    db.close();
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    // The child leaves through _exit on each path shown here, so no destructor closes the database
    // and the rest of the test runs in the parent alone. Exit code 2 means the file did not open.
    if (child == 0) {
        // The file exists now, so it is opened with a rollback journal.
        if (!db.open(path()))
            _exit(2);
        insertPlace(2);
        db.commit();
        insertPlace(3);
        _exit(0); // no close: the last insert is never committed
    }
    int status = 0;
    // The parent must not open the file before the child is gone, or it could read it too early.
    waitpid(child, &status, 0);
    // The exit code has a meaning only if the child ended by itself, so this is checked first.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(db.open(path(), dbDatabase::dbReadOnly)) << db.lastOpenError;
    dbCursor<TestPlace> cursor;
    cursor.select();
    // Place 1 was stored by the close before the fork and place 2 by the commit; place 3 came
    // after the commit and must be gone.
    EXPECT_EQ(keys(cursor), (std::vector<int64_t> { 1, 2 }));
}

} // namespace object_db_record_test
