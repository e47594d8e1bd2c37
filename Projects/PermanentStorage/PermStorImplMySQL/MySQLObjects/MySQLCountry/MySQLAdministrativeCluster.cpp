#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLCountry/MySQLAdministrativeCluster.h"

#include <string>

bool MySQLAdministrativeCluster::FindCluster(uint32_t countryCode, const ZtString& hierarchy, uint32_t& id)
{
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
    // One statement text for every batch: a short batch repeats its first text.
    const size_t batch = MySQLNameTable::kFindBatch;
    std::string statement = "SELECT admId, officialCodeHierarchy FROM TAdministrativeCluster WHERE countryCode=? AND "
                            "officialCodeHierarchy IN (";
    for (size_t i = 0; i < batch; i++)
        statement += i == 0 ? "?" : ", ?";
    statement += ")";
    for (size_t first = 0; first < hierarchies.size(); first += batch) {
        MySQLParameters parameters;
        parameters.AddUInt(countryCode);
        for (size_t i = 0; i < batch; i++)
            parameters.AddText(*hierarchies[first + i < hierarchies.size() ? first + i : first]);
        const uint32_t fields = Select(statement.c_str(), parameters);
        ZtStringArray row;
        while (FetchRow(row, fields)) {
            MySQLNameTable::Row found;
            found.m_id = ParseUInt32(row[0], "TAdministrativeCluster", "admId");
            found.m_name = row[1];
            rows.push_back(found);
        }
    }
}

void MySQLAdministrativeCluster::InsertClusters(uint32_t countryCode, const std::vector<MySQLNameTable::Row>& rows)
{
    size_t done = 0;
    while (done < rows.size()) {
        // Batches of kInsertBatch, then of halves down to one: a few statement texts in all.
        size_t count = MySQLNameTable::kInsertBatch;
        while (count > rows.size() - done)
            count /= 2;
        std::string statement = "INSERT INTO TAdministrativeCluster (countryCode, admId, officialCodeHierarchy) VALUES";
        MySQLParameters parameters;
        for (size_t i = 0; i < count; i++) {
            statement += i == 0 ? "(?, ?, ?)" : ", (?, ?, ?)";
            parameters.AddUInt(countryCode).AddUInt(rows[done + i].m_id).AddText(rows[done + i].m_name);
        }
        Execute(statement.c_str(), parameters);
        done += count;
    }
}
