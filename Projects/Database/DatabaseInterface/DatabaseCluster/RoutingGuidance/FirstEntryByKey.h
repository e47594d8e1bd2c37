#pragma once

#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/Database/ObjectDb/dbTable.h"
#include "Projects/Database/ObjectDb/dbTableFollower.h"
#include "Projects/WkCommon/WkContainer/FlatIdMap.h"

#include <cstdint>
#include <memory>
#include <vector>

// The first entry (in object id order) of each key of a map table (DbRoutingEdgeMap,
// DbRoutingNodeMap: a 32-bit key field and a reference), kept in memory while the database is
// open, so that a lookup needs no select: the road import asks for a line's edge and a junction's
// node for every line it meets. The first lookup reads the table once; from then on the entries
// follow every write of it (dbTableFollower): a new entry is added, a changed or removed one makes
// them read the table again at the next lookup. So a lookup always gives what a select of the key
// would give.
//
// Record: the record class; Key is its key field, Value its reference field (member pointers).
template<class Record, int32_t Record::*Key, class Target, dbReference<Target> Record::*Value>
class FirstEntryByKey : public dbTableFollower {
public:
    // The entries of the database (made on first use), null when the database does not hold the
    // table. Errors of the database raise dbException.
    static FirstEntryByKey* Of(dbDatabase& database)
    {
        if (dbTableFollower* kept = database.findFollower(&kKey))
            return static_cast<FirstEntryByKey*>(kept);
        dbTable* table = database.findTable(Record::dbTable().getName());
        if (!table)
            return nullptr;
        FirstEntryByKey& entries = static_cast<FirstEntryByKey&>(
            database.keepFollower(&kKey, std::unique_ptr<dbTableFollower>(new FirstEntryByKey())));
        table->addFollower(&entries);
        return &entries;
    }

    // The value of the first entry of the key: true with it, false when the table has none.
    bool Lookup(int32_t key, dbReference<Target>& value)
    {
        if (m_stale)
            Load();
        const oid_t* entry = m_entries.Find(static_cast<uint32_t>(key));
        if (!entry)
            return false;
        value = dbReference<Target>(*entry);
        return true;
    }

    void written(const dbTable&, oid_t oid, const void* record) override
    {
        if (m_stale)
            return;
        const Record& entry = *static_cast<const Record*>(record);
        if (oid > m_lastOid) {
            // A new entry: the first of its key unless the key has one.
            m_lastOid = oid;
            Insert(entry.*Key, (entry.*Value).getOid());
            return;
        }
        m_stale = true;
    }
    void removed(const dbTable&, oid_t) override { m_stale = true; }
    void removedAll(const dbTable&) override
    {
        m_entries.Clear();
        m_stale = false;
    }

private:
    FirstEntryByKey() = default;

    void Load()
    {
        m_entries.Clear();
        m_lastOid = 0;
        dbCursor<Record> entries;
        for (Record* entry = entries.select() ? entries.get() : nullptr; entry; entry = entries.next()) {
            const oid_t oid = entries.currentOid();
            m_lastOid = oid > m_lastOid ? oid : m_lastOid;
            Insert(entry->*Key, (entry->*Value).getOid());
        }
        m_stale = false;
    }
    // Keeps the entry unless its key has one.
    void Insert(int32_t key, oid_t value)
    {
        if (!m_entries.Find(static_cast<uint32_t>(key)))
            m_entries.Add(static_cast<uint32_t>(key), value);
    }

    static inline const char kKey = 0;
    FlatIdMap<oid_t> m_entries; // the value of the first entry of each key
    oid_t m_lastOid = 0;
    bool m_stale = true;
};
