#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLCountry/MySQLNameTable.h"

#include <string>

MySQLNameTable::MySQLNameTable(MySQLDatabase* database, const char* table, const char* idColumn, const char* nameColumn)
    : MySQLTable(database)
    , m_table(table)
    , m_idColumn(idColumn)
    , m_nameColumn(nameColumn)
{
}

bool MySQLNameTable::FindName(uint32_t countryCode, uint32_t languageCode, const ZtString& name, uint32_t& id)
{
    id = 0xFFFFFFFF;
    // Table and column names are the class's own constants; the values are bound.
    const std::string statement = std::string("SELECT * FROM ") + m_table + " WHERE countryCode=? AND " + m_nameColumn
        + "=? AND languageCode=?";
    const uint32_t fields
        = Select(statement.c_str(), MySQLParameters().AddUInt(countryCode).AddText(name).AddUInt(languageCode));
    ZtStringArray row;
    if (!FetchRow(row, fields))
        return false;
    id = ParseUInt32(row[1], m_table, m_idColumn);
    return true;
}

void MySQLNameTable::InsertName(uint32_t countryCode, uint32_t languageCode, uint32_t id, const ZtString& name)
{
    const std::string statement = std::string("INSERT INTO ") + m_table + " (countryCode, " + m_idColumn + ", "
        + m_nameColumn + ", languageCode) VALUES(?, ?, ?, ?)";
    Execute(statement.c_str(), MySQLParameters().AddUInt(countryCode).AddUInt(id).AddText(name).AddUInt(languageCode));
}

void MySQLNameTable::FindNames(uint32_t countryCode, const std::vector<const ZtString*>& names, std::vector<Row>& rows)
{
    SelectWithTexts(std::string("SELECT ") + m_idColumn + ", " + m_nameColumn + ", languageCode FROM " + m_table
            + " WHERE countryCode=? AND " + m_nameColumn + " IN (",
        MySQLParameters().AddUInt(countryCode), names, kFindBatch, [&](const ZtStringArray& row) {
            Row found;
            found.m_id = ParseUInt32(row[0], m_table, m_idColumn);
            found.m_name = row[1];
            found.m_languageCode = ParseUInt32(row[2], m_table, "languageCode");
            rows.push_back(found);
        });
}

void MySQLNameTable::InsertNames(uint32_t countryCode, const std::vector<Row>& rows)
{
    InsertRows(std::string("INSERT INTO ") + m_table + " (countryCode, " + m_idColumn + ", " + m_nameColumn
            + ", languageCode) VALUES",
        "(?, ?, ?, ?)", rows.size(), kInsertBatch, [&](MySQLParameters& parameters, size_t i) {
            const Row& row = rows[i];
            parameters.AddUInt(countryCode).AddUInt(row.m_id).AddText(row.m_name).AddUInt(row.m_languageCode);
        });
}
