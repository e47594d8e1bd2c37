#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLCountry/MySQLAdministrativeCluster.h"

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
