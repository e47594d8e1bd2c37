#pragma once

#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/Database/ObjectDb/dbTable.h"
#include "Projects/Database/ObjectDb/dbTableFollower.h"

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
        const Slot* slot = Find(key);
        if (!slot)
            return false;
        value = dbReference<Target>(slot->value);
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
            if (!Find(entry.*Key))
                Insert(entry.*Key, oid, (entry.*Value).getOid());
            return;
        }
        m_stale = true;
    }
    void removed(const dbTable&, oid_t) override { m_stale = true; }
    void removedAll(const dbTable&) override
    {
        m_slots.assign(m_slots.size(), Slot());
        m_used = 0;
        m_stale = false;
    }

private:
    struct Slot {
        int32_t key = 0;
        oid_t oid = 0; // 0: free
        oid_t value = 0;
    };

    FirstEntryByKey() = default;

    void Load()
    {
        m_slots.assign(1024, Slot());
        m_used = 0;
        m_lastOid = 0;
        dbCursor<Record> entries;
        for (Record* entry = entries.select() ? entries.get() : nullptr; entry; entry = entries.next()) {
            const oid_t oid = entries.currentOid();
            m_lastOid = oid > m_lastOid ? oid : m_lastOid;
            if (!Find(entry->*Key))
                Insert(entry->*Key, oid, (entry->*Value).getOid());
        }
        m_stale = false;
    }
    static size_t Hash(int32_t key, size_t mask)
    {
        return (static_cast<size_t>(static_cast<uint32_t>(key)) * 0x9E3779B97F4A7C15ull >> 24) & mask;
    }
    const Slot* Find(int32_t key) const
    {
        const size_t mask = m_slots.size() - 1;
        for (size_t i = Hash(key, mask);; i = (i + 1) & mask) {
            const Slot& slot = m_slots[i];
            if (slot.oid == 0)
                return nullptr;
            if (slot.key == key)
                return &slot;
        }
    }
    void Insert(int32_t key, oid_t oid, oid_t value)
    {
        if ((m_used + 1) * 2 > m_slots.size()) {
            std::vector<Slot> old(m_slots.size() * 2);
            old.swap(m_slots);
            m_used = 0;
            for (const Slot& slot : old) {
                if (slot.oid != 0)
                    Insert(slot.key, slot.oid, slot.value);
            }
        }
        const size_t mask = m_slots.size() - 1;
        size_t i = Hash(key, mask);
        while (m_slots[i].oid != 0)
            i = (i + 1) & mask;
        m_slots[i] = Slot { key, oid, value };
        m_used++;
    }

    static inline const char kKey = 0;
    std::vector<Slot> m_slots = std::vector<Slot>(1024);
    size_t m_used = 0;
    oid_t m_lastOid = 0;
    bool m_stale = true;
};
