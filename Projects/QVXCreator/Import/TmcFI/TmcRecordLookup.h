#pragma once

#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbQuery.h"

#include <cstdint>

// Selects the records of a TMC table (DbLocationId, DbAreaReference, DbLinearReference) with the
// location code in the location table of the TMC country code; the values are bound, never written
// into the query. Returns the number of records selected. Throws dbException as dbCursor::select.
template<class T>
dbSelectCount SelectTmcRecords(dbCursor<T>& cursor, int64_t locationCode, uint8_t countryCode, uint8_t tableNumber)
{
    dbQuery query;
    query = "m_id =", locationCode, "and m_countryCode =", static_cast<int32_t>(countryCode),
    "and m_locationTableNumber =", static_cast<int32_t>(tableNumber);
    return cursor.select(query);
}

// The first such record, null when there is none.
template<class T>
dbReference<T> FindTmcRecord(int64_t locationCode, uint8_t countryCode, uint8_t tableNumber)
{
    dbCursor<T> cursor;
    cursor.setFields("");
    if (!SelectTmcRecords(cursor, locationCode, countryCode, tableNumber))
        return dbReference<T>();
    return cursor.currentId();
}
