/*
 * Maps the official-code hierarchy text of an administrative cluster to its identifier within a
 * country. Single and batched forms of look-up and insert exist side by side; the batched ones
 * exchange MySQLNameTable rows so that MySQLCountry can treat clusters like names. Identifiers are
 * chosen by the caller, not here.
 */
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLCountry/MySQLAdministrativeCluster.h"

#include <string>

bool MySQLAdministrativeCluster::FindCluster(uint32_t countryCode, const ZtString& hierarchy, uint32_t& id)
{
    // Set before the query, so a miss never leaves an old identifier in id.
    id = 0xFFFFFFFF;
    const uint32_t fields
        = Select("SELECT * FROM TAdministrativeCluster WHERE countryCode=? AND officialCodeHierarchy=?",
            MySQLParameters().AddUInt(countryCode).AddText(hierarchy));
    ZtStringArray row;
    if (!FetchRow(row, fields))
        return false;
    id = ParseUInt32(row[1], "TAdministrativeCluster", "admId");
    return true;
}

void MySQLAdministrativeCluster::InsertCluster(uint32_t countryCode, uint32_t id, const ZtString& hierarchy)
{
    Execute("INSERT INTO TAdministrativeCluster (countryCode, admId, officialCodeHierarchy) VALUES(?, ?, ?)",
        MySQLParameters().AddUInt(countryCode).AddUInt(id).AddText(hierarchy));
}

void MySQLAdministrativeCluster::FindClusters(
    uint32_t countryCode, const std::vector<const ZtString*>& hierarchies, std::vector<MySQLNameTable::Row>& rows)
{
    SelectWithTexts("SELECT admId, officialCodeHierarchy FROM TAdministrativeCluster WHERE countryCode=? AND "
                    "officialCodeHierarchy IN (",
        MySQLParameters().AddUInt(countryCode), hierarchies, MySQLNameTable::kFindBatch, [&](const ZtStringArray& row) {
            // The language is left at the default of Row. MySQLCountry compares these rows by a
            // key with language 0, so a different default would make every stored cluster look
            // new.
            MySQLNameTable::Row found;
            found.m_id = ParseUInt32(row[0], "TAdministrativeCluster", "admId");
            found.m_name = row[1];
            rows.push_back(found);
        });
}

void MySQLAdministrativeCluster::InsertClusters(uint32_t countryCode, const std::vector<MySQLNameTable::Row>& rows)
{
    InsertRows("INSERT INTO TAdministrativeCluster (countryCode, admId, officialCodeHierarchy) VALUES", "(?, ?, ?)",
        rows.size(), MySQLNameTable::kInsertBatch, [&](MySQLParameters& parameters, size_t i) {
            // The order has to match the column list above; the country is repeated for each row
            // and the row's language is not stored.
            parameters.AddUInt(countryCode).AddUInt(rows[i].m_id).AddText(rows[i].m_name);
        });
}
