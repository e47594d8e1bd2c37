#pragma once

#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbQuery.h"

#include <cstdint>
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

// The first such record, null when there is none.
template<class T>
dbReference<T> FindTmcRecord(int64_t locationCode, uint8_t countryCode, uint8_t tableNumber)
{
    const std::vector<dbReference<T>> found = TmcRecordsWithCode<T>(locationCode, countryCode, tableNumber);
    return found.empty() ? dbReference<T>() : found.front();
}

// Puts the cursor on the first such record (loaded with the cursor's fields, ready for update when
// the cursor is for update) and returns the number of such records; 0 leaves the cursor without a
// current record.
template<class T>
int SelectTmcRecords(dbCursor<T>& cursor, int64_t locationCode, uint8_t countryCode, uint8_t tableNumber)
{
    const std::vector<dbReference<T>> found = TmcRecordsWithCode<T>(locationCode, countryCode, tableNumber);
    if (found.empty()) {
        cursor.reset();
        return 0;
    }
    cursor.at(found.front());
    return static_cast<int>(found.size());
}
