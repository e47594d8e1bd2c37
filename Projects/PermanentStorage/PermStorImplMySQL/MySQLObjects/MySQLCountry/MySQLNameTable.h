#pragma once

#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLTable.h"

#include "ZtString/ZtString.h"

#include <cstdint>

// A table of named identifiers per country and language (street, city or POI names): the
// statements differ only in the table's and columns' names.
class MySQLNameTable : public MySQLTable {
public:
    // False without a row (id 0xFFFFFFFF). Texts compare exactly.
    bool FindName(uint32_t countryCode, uint32_t languageCode, const ZtString& name, uint32_t& id);
    void InsertName(uint32_t countryCode, uint32_t languageCode, uint32_t id, const ZtString& name);

protected:
    // table "TStreetName", idColumn "streetId", nameColumn "streetName".
    MySQLNameTable(MySQLDatabase* database, const char* table, const char* idColumn, const char* nameColumn);

private:
    const char* m_table;
    const char* m_idColumn;
    const char* m_nameColumn;
};
