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
    // One statement text for every batch: a short batch repeats its first name.
    std::string statement = std::string("SELECT ") + m_idColumn + ", " + m_nameColumn + ", languageCode FROM " + m_table
        + " WHERE countryCode=? AND " + m_nameColumn + " IN (";
    for (size_t i = 0; i < kFindBatch; i++)
        statement += i == 0 ? "?" : ", ?";
    statement += ")";
    for (size_t first = 0; first < names.size(); first += kFindBatch) {
        MySQLParameters parameters;
        parameters.AddUInt(countryCode);
        for (size_t i = 0; i < kFindBatch; i++) {
            const size_t at = first + i < names.size() ? first + i : first;
            parameters.AddText(*names[at]);
        }
        const uint32_t fields = Select(statement.c_str(), parameters);
        ZtStringArray row;
        while (FetchRow(row, fields)) {
            Row found;
            found.m_id = ParseUInt32(row[0], m_table, m_idColumn);
            found.m_name = row[1];
            found.m_languageCode = ParseUInt32(row[2], m_table, "languageCode");
            rows.push_back(found);
        }
    }
}

void MySQLNameTable::InsertNames(uint32_t countryCode, const std::vector<Row>& rows)
{
    size_t done = 0;
    while (done < rows.size()) {
        // Batches of kInsertBatch, then of halves down to one: a few statement texts in all.
        size_t count = kInsertBatch;
        while (count > rows.size() - done)
            count /= 2;
        std::string statement = std::string("INSERT INTO ") + m_table + " (countryCode, " + m_idColumn + ", "
            + m_nameColumn + ", languageCode) VALUES";
        MySQLParameters parameters;
        for (size_t i = 0; i < count; i++) {
            statement += i == 0 ? "(?, ?, ?, ?)" : ", (?, ?, ?, ?)";
            const Row& row = rows[done + i];
            parameters.AddUInt(countryCode).AddUInt(row.m_id).AddText(row.m_name).AddUInt(row.m_languageCode);
        }
        Execute(statement.c_str(), parameters);
        done += count;
    }
}
