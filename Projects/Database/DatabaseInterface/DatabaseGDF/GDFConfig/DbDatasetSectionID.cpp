/*
 * Registers the table that maps pairs of dataset and section to one number, and answers two
 * questions about it. Lookup lets the database select the pair, while HasSectionInRange walks
 * through the records itself.
 */
#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbDatasetSectionID.h"

#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

DB_DESCRIBE(
    DbDatasetSectionID, DB_KEY(m_datasetID, dbIndexed), DB_KEY(m_sectionID, dbIndexed), DB_FIELD(m_datasetSectionID))
DB_REGISTER_TABLE(DbDatasetSectionID)

bool DbDatasetSectionID::Lookup(int32_t datasetID, int32_t sectionID, int32_t& datasetSectionID)
{
    dbCursor<DbDatasetSectionID> cursor;
    dbQuery query;
    // Assignment binds tighter than the comma, so the query starts with the first text and the
    // comma operator appends the other parts in order.
    query = "m_datasetID=", datasetID, "and m_sectionID=", sectionID;
    const int count = cursor.select(query);
    if (count == 1) {
        datasetSectionID = cursor->m_datasetSectionID;
        return true;
    }
    if (count > 1)
        WK_ASSERTION_FAILED();
    // datasetSectionID keeps the caller's value whenever false is returned.
    return false;
}

bool DbDatasetSectionID::HasSectionInRange(uint32_t low, uint32_t high)
{
    dbCursor<DbDatasetSectionID> cursor;
    cursor.select();
    for (const DbDatasetSectionID* record = cursor.get(); record; record = cursor.next()) {
        // A negative id becomes a large number: -1 turns into 4294967295 and lies outside [0,
        // 100]. Both bounds belong to the range, and low above high matches nothing.
        const uint32_t section = static_cast<uint32_t>(record->m_sectionID);
        if (section >= low && section <= high)
            return true;
    }
    return false;
}
