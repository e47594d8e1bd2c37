#pragma once

#include "Projects/Database/ObjectDb/dbQuery.h"
#include "Projects/Database/ObjectDb/dbStringPool.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstddef>
#include <vector>

class dbDatabase;
class dbTable;

enum dbCursorType { dbCursorViewOnly, dbCursorForUpdate };

// A selection of records of one table and the current record in it. A select takes the ids of the
// selected records at once (so it can report their number) and reads a record when the cursor moves
// onto it. The texts of the current record stay valid until the cursor reads another one.
//
// Without "order by", records come in the order of their object ids, which is the order in which
// they were inserted; "order by" sorts ties by object id as well. So every selection has one
// defined order.
class dbAnyCursor {
public:
    dbAnyCursor(const dbAnyCursor&) = delete;
    dbAnyCursor& operator=(const dbAnyCursor&) = delete;

    // Each select replaces the selection, moves onto its first record and returns the number of
    // records selected.
    int select();
    int select(const dbQuery& query);
    int select(const char* condition);
    // The records whose field (a dotted path) equals value.
    template<class V>
    int selectByKey(const char* field, const V& value)
    {
        dbQuery query;
        query.append(field).append("=");
        query.add(value);
        return select(query);
    }

    int getNumberOfRecords() const { return static_cast<int>(m_selection.size()); }
    bool isEmpty() const { return m_selection.empty(); }
    bool hasCurrent() const { return m_hasCurrent; }
    bool isFirst() const { return m_hasCurrent && m_position == 0; }
    bool isLast() const { return m_hasCurrent && m_position + 1 == m_selection.size(); }
    // Object id of the current record, 0 without one.
    oid_t currentOid() const { return m_hasCurrent ? m_selection[m_position] : 0; }

    // Writes the current record back (a cursor for update only).
    void update();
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

private:
    dbDatabase& database();
    dbTable& table();
    void checkForUpdate(const char* operation);
    void load();

    dbTableDescriptor& m_descriptor;
    dbCursorType m_type;
    dbDatabase* m_database;
    void* m_record;
    dbStringPool m_pool;
    std::vector<oid_t> m_selection;
    size_t m_position = 0;
    bool m_hasCurrent = false;
    dbTable* m_table = nullptr;
    const dbDatabase* m_tableDatabase = nullptr;
    uint64_t m_tableGeneration = 0;
};

// A cursor over the table of record class T, in the database of T's table or a given one.
template<class T>
class dbCursor : public dbAnyCursor {
public:
    explicit dbCursor(dbCursorType type = dbCursorViewOnly) : dbAnyCursor(T::dbTable(), type, nullptr, &m_record) {}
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

private:
    T m_record;
};
