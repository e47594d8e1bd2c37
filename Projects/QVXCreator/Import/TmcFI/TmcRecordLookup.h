#pragma once

#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbQuery.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

// The records of a TMC table (DbLocationId, DbAreaReference, DbLinearReference) with the location
// code in the location table of the TMC country code, in the order of their object ids. Only the
// location code goes to the database (a bound value): each of the three key fields has an index of
// its own, and a query naming all three may walk the country or the table index, in which every
// location of a table is equal, making each lookup cost the size of the table. A code appears in a
// few tables at most, so country and table are compared here. Throws dbException as dbCursor::select.
template<class T>
std::vector<dbReference<T>> TmcRecordsWithCode(int64_t locationCode, uint8_t countryCode, uint8_t tableNumber)
{
    std::vector<dbReference<T>> found;
    dbCursor<T> cursor;
    cursor.setFields("m_countryCode,m_locationTableNumber");
    dbQuery query;
    query = "m_id =", locationCode;
    if (!cursor.select(query))
        return found;
    for (T* record = cursor.get(); record; record = cursor.next()) {
        if (record->m_countryCode == countryCode && record->m_locationTableNumber == tableNumber)
            found.push_back(cursor.currentId());
    }
    return found;
}

// The first of the records found (a vector or a TmcRecordIndex's range), null when there is none.
template<class Records> typename Records::value_type FirstTmcRecord(const Records& found)
{
    return found.empty() ? typename Records::value_type() : found.front();
}

// Puts the cursor on the first of the records found (loaded with the cursor's fields, ready for
// update when the cursor is for update) and returns their number; 0 leaves the cursor without a
// current record.
template<class T, class Records> int SelectFirstTmcRecord(dbCursor<T>& cursor, const Records& found)
{
    if (found.empty()) {
        cursor.reset();
        return 0;
    }
    cursor.at(found.front());
    return static_cast<int>(found.size());
}

// The first such record, null when there is none.
template<class T> dbReference<T> FindTmcRecord(int64_t locationCode, uint8_t countryCode, uint8_t tableNumber)
{
    return FirstTmcRecord(TmcRecordsWithCode<T>(locationCode, countryCode, tableNumber));
}

// Puts the cursor on the first such record and returns the number of such records
// (SelectFirstTmcRecord).
template<class T>
int SelectTmcRecords(dbCursor<T>& cursor, int64_t locationCode, uint8_t countryCode, uint8_t tableNumber)
{
    return SelectFirstTmcRecord(cursor, TmcRecordsWithCode<T>(locationCode, countryCode, tableNumber));
}

// The records of one kind by location code, TMC country code and table, read in one pass over the
// table: for a pass over a location table's file that looks codes up for every line and changes no
// record's code, country or table. Find answers as TmcRecordsWithCode does (the object ids in
// order) for the records the table held when the index was made; records inserted or removed later
// are not seen. 10^5 locations: a lookup through the database per line made the table's pass 7 times
// as slow as plain SQLite with an index on all three keys (bench/tmc_stage). The keys are kept
// sorted in one array: a hash map of one list per key cost an allocation per record to build.
// Throws dbException as dbCursor::select.
template<class T> class TmcRecordIndex {
public:
    TmcRecordIndex()
    {
        dbCursor<T> cursor;
        cursor.setFields("m_id,m_countryCode,m_locationTableNumber");
        if (!cursor.select())
            return;
        struct Entry {
            Key key;
            dbReference<T> record;
        };
        std::vector<Entry> entries;
        for (T* record = cursor.get(); record; record = cursor.next())
            entries.push_back(
                Entry { Key(record->m_id, record->m_countryCode, record->m_locationTableNumber), cursor.currentId() });
        // Equal keys keep the order of their object ids.
        std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.key < b.key || (a.key == b.key && a.record < b.record); });
        m_keys.reserve(entries.size());
        m_records.reserve(entries.size());
        for (const Entry& entry : entries) {
            m_keys.push_back(entry.key);
            m_records.push_back(entry.record);
        }
    }

    // The records of the key, in the order of their object ids: [first, last).
    struct Range {
        using value_type = dbReference<T>;
        const dbReference<T>* first = nullptr;
        const dbReference<T>* last = nullptr;
        bool empty() const { return first == last; }
        size_t size() const { return static_cast<size_t>(last - first); }
        const dbReference<T>& front() const { return *first; }
    };
    Range Find(int64_t locationCode, uint8_t countryCode, uint8_t tableNumber) const
    {
        const Key key(locationCode, countryCode, tableNumber);
        const auto found = std::equal_range(m_keys.begin(), m_keys.end(), key);
        Range range;
        range.first = m_records.data() + (found.first - m_keys.begin());
        range.last = m_records.data() + (found.second - m_keys.begin());
        return range;
    }
    // The first such record, null when there is none (FindTmcRecord).
    dbReference<T> First(int64_t locationCode, uint8_t countryCode, uint8_t tableNumber) const
    {
        return FirstTmcRecord(Find(locationCode, countryCode, tableNumber));
    }
    // Puts the cursor on the first such record and returns their number (SelectTmcRecords).
    int Select(dbCursor<T>& cursor, int64_t locationCode, uint8_t countryCode, uint8_t tableNumber) const
    {
        return SelectFirstTmcRecord(cursor, Find(locationCode, countryCode, tableNumber));
    }

private:
    struct Key {
        Key(int64_t code, uint8_t country, uint8_t table)
            : m_code(code)
            , m_countryAndTable(static_cast<uint16_t>(country << 8 | table))
        {
        }
        bool operator==(const Key& other) const
        {
            return m_code == other.m_code && m_countryAndTable == other.m_countryAndTable;
        }
        bool operator<(const Key& other) const
        {
            return m_code < other.m_code || (m_code == other.m_code && m_countryAndTable < other.m_countryAndTable);
        }
        int64_t m_code;
        uint16_t m_countryAndTable;
    };
    std::vector<Key> m_keys; // sorted
    std::vector<dbReference<T>> m_records; // the record of each key
};

// A TmcRecordIndex made at its first lookup, for passes that may look nothing up. It sees the table
// as it is at that lookup: whoever hands it to several passes makes sure that no record of the kind
// is inserted, removed or given another code, country or table between them.
template<class T> class TmcRecordIndexOnDemand {
public:
    const TmcRecordIndex<T>& Get()
    {
        if (!m_index)
            m_index.reset(new TmcRecordIndex<T>());
        return *m_index;
    }

private:
    std::unique_ptr<TmcRecordIndex<T>> m_index;
};
