#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbOidList.h"
#include "Projects/Database/ObjectDb/dbQuery.h"
#include "Projects/Database/ObjectDb/dbStringPool.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class dbAnyCursor;
class dbDatabase;
class dbRowStream;
class dbTable;
struct dbCompiledQuery;
struct dbProjection;

enum dbCursorType { dbCursorViewOnly, dbCursorForUpdate };

// The number of records that a select selected, counted when it is first read as an int: a select
// whose result is dropped, or only tested as a bool ("if (cursor.select(q))"), costs no count. It
// stays the number of that select also after the cursor has moved on, removed records, selected
// again or been destroyed.
class dbSelectCount {
public:
    operator int() const;
    // Whether the select selected any record; never needs a count.
    explicit operator bool() const;

private:
    friend class dbAnyCursor;
    struct Tally {
        const dbAnyCursor* cursor = nullptr; // null once the cursor's selection has changed
        int count = -1; // -1 until counted
        bool empty = true;
    };
    explicit dbSelectCount(std::shared_ptr<Tally> tally)
        : m_tally(std::move(tally))
    {
    }

    std::shared_ptr<Tally> m_tally;
};

// A selection of records of one table and the current record in it. A select moves onto the first
// selected record; the others are read from the same SQLite statement as the cursor moves on
// (dbRowStream), so a walk over a selection reads the table once. The texts of the current record
// stay valid until the cursor reads another one.
//
// The selection is fixed at select time: records inserted later are not in it, and a record that a
// write changes stays at its place. Several cursors may walk one table at once, also while records
// are written and committed.
//
// Without "order by", records come in the order of their object ids, which is the order in which
// they were inserted; "order by" sorts ties by object id as well. So every selection has one
// defined order.
//
// A cursor that needs only some fields of its records reads only those (setFields): a search that
// looks at a few fields of many records need not decode every field of each.
class dbAnyCursor {
public:
    dbAnyCursor(const dbAnyCursor&) = delete;
    dbAnyCursor& operator=(const dbAnyCursor&) = delete;

    // Each select replaces the selection, moves onto its first record and returns the number of
    // records selected. Throws dbException: dbQueryError for a condition that does not parse or
    // does not fit the table, dbDatabaseOpenError when the database is not open.
    dbSelectCount select();
    dbSelectCount select(const dbQuery& query);
    dbSelectCount select(const char* condition);
    // The records whose field (a dotted path) equals value.
    template<class V> dbSelectCount selectByKey(const char* field, const V& value)
    {
        dbQuery query;
        query.append(field).append("=");
        query.add(value);
        return select(query);
    }

    // The records whose object ids lie from first to last, in the order of their ids: one walk of
    // the table's rows between them, reading the cursor's fields alone, where records read by id
    // (at()) are read whole ahead of their use and then decoded. For a stage that reads many records
    // of near ids, most of those between them, and a few of their fields. Throws dbException as
    // select() does.
    dbSelectCount selectSpan(oid_t first, oid_t last);

    // Ends the selection; the next ones read only the fields named in the text, separated by commas
    // (a dotted path names a field inside a structure; a structure or a rectangle comes whole), and
    // the record's other fields keep the values they have. A selection with conditions that are
    // tested in memory reads whole records all the same. With no field named ("") nothing is read:
    // the records of a selection are known by their ids alone (one removed after the select is not
    // noticed), and at() only checks that the record is there. Such a cursor cannot update. A name
    // that is not a field raises dbException (dbQueryError) at the next select or at().
    void setFields(const char* fields);
    // Ends the selection; the next ones read whole records again.
    void readAllFields();

    // The number of records in the selection. The first call after a select may read the
    // selection to its end or ask SQLite for the count.
    int getNumberOfRecords() const;
    bool isEmpty() const { return m_selection.empty(); }
    bool hasCurrent() const { return m_hasCurrent; }
    bool isFirst() const { return m_hasCurrent && m_position == 0; }
    bool isLast() const { return m_hasCurrent && !reach(m_position + 1); }
    // Object id of the current record, 0 without one.
    oid_t currentOid() const { return m_hasCurrent ? m_selection[m_position] : 0; }

    // Writes the current record back (a cursor for update only).
    void update();
    // Writes back the fields that the cursor reads (setFields) of the current record, the whole
    // record when it reads whole records; the record's other fields are not written. A stage that
    // sets one field of many records reads and writes that field alone. Throws dbException
    // (dbCursorError) for a view-only cursor and for one that reads no field.
    void updateReadFields();
    // Removes the current record and moves onto the next one (the previous one at the end).
    void remove();
    // Removes the selected records.
    void removeAllSelected();
    // Removes every record of the table.
    void removeAll();
    // Forgets the selection.
    void reset();

protected:
    dbAnyCursor(dbTableDescriptor& table, dbCursorType type, dbDatabase* database, void* record);
    ~dbAnyCursor();

    bool moveBy(int step);
    bool moveToFirst();
    bool moveToLast();
    void moveToOid(oid_t oid);
    void requireCurrent() const;
    // The ids of the whole selection, in order, without moving the cursor.
    const dbOidList& selectedOids() const;

private:
    dbDatabase& database();
    dbTable& table();
    // Starts the selection of the compiled query with its values and moves onto its first record.
    dbSelectCount startSelection(
        dbTable& t, std::shared_ptr<const dbCompiledQuery> compiled, std::vector<dbQuery::Part> values);
    void checkForUpdate(const char* operation);
    // The fields to read, null for whole records; the second on the cursor's table t (table()).
    const dbProjection* projection();
    const dbProjection* projection(dbTable& t);
    // Reads the current record; an id of the cursor's own selection needs no check that the record
    // is there when no field is to be read.
    void load(bool fromSelection = true);
    // Whether the selection has a record at position index, reading on as far as needed.
    bool reach(size_t index) const;
    // Reads the ids of the rest of the selection.
    void takeRemainingIds() const;
    // Ends the selection: counts it first for a select count that may still be read, then forgets it.
    void endSelection();
    void releaseTally();
    // Whether a select count that the caller holds shares the tally of the selection, not counted
    // yet. The spare reference is the cursor's own: taken for the caller's, it had every selection
    // that ends before its last record counted first (a span left after its first record, to its
    // end). Inline, the tally tested first: most selections end with none (a record read by id).
    bool uncountedTallyHeld() const
    {
        return m_tally && m_tally->count < 0 && m_tally.use_count() > (m_spareTally == m_tally ? 2 : 1);
    }

    dbTableDescriptor& m_descriptor;
    dbCursorType m_type;
    dbDatabase* m_database;
    void* m_record;
    dbStringPool m_pool;
    // The selection: the ids read so far, and the stream of the rest (none once all are read).
    mutable dbOidList m_selection;
    mutable std::unique_ptr<dbRowStream> m_stream;
    std::shared_ptr<dbSelectCount::Tally> m_tally; // of the last select while its selection lasts
    std::shared_ptr<dbSelectCount::Tally> m_spareTally; // the last one made
    size_t m_position = 0;
    bool m_hasCurrent = false;
    dbTable* m_table = nullptr;
    const dbDatabase* m_tableDatabase = nullptr;
    uint64_t m_tableGeneration = 0;
    // The fields set by setFields and their projection on m_table (null until asked).
    bool m_someFields = false;
    std::string m_fields;
    const dbProjection* m_projection = nullptr;
    const dbTable* m_projectionTable = nullptr;
    uint64_t m_projectionGeneration = 0;
};

// A cursor over the table of record class T, in the database of T's table or a given one.
template<class T> class dbCursor : public dbAnyCursor {
public:
    explicit dbCursor(dbCursorType type = dbCursorViewOnly)
        : dbAnyCursor(T::dbTable(), type, nullptr, &m_record)
    {
    }
    explicit dbCursor(dbDatabase* database, dbCursorType type = dbCursorViewOnly)
        : dbAnyCursor(T::dbTable(), type, database, &m_record)
    {
    }

    // The current record, null without one.
    T* get() { return hasCurrent() ? &m_record : nullptr; }
    T* operator->()
    {
        requireCurrent();
        return &m_record;
    }
    T& operator*()
    {
        requireCurrent();
        return m_record;
    }

    // Move within the selection; null (and no move) past either end.
    T* next() { return moveBy(1) ? &m_record : nullptr; }
    T* prev() { return moveBy(-1) ? &m_record : nullptr; }
    T* first() { return moveToFirst() ? &m_record : nullptr; }
    T* last() { return moveToLast() ? &m_record : nullptr; }

    // Makes the referenced record the selection and the current record. A null reference or one to
    // a record the table does not hold raises dbException.
    T* at(dbReference<T> reference)
    {
        moveToOid(reference.getOid());
        return &m_record;
    }

    dbReference<T> currentId() const { return dbReference<T>(currentOid()); }

    // Replaces the array's contents by the references of the whole selection, in order, without
    // reading a record into the cursor or moving it.
    void toArray(dbArray<dbReference<T>>& references) const
    {
        const dbOidList& oids = selectedOids();
        references.clear();
        references.resize(oids.size());
        for (size_t i = 0; i < oids.size(); ++i)
            references[i] = dbReference<T>(oids[i]);
    }

private:
    T m_record;
};
