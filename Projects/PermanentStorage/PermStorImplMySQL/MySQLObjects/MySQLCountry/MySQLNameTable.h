#pragma once

#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLTable.h"

#include "ZtString/ZtString.h"

#include <cstdint>
#include <string>
#include <vector>

// A table of named identifiers per country and language (street, city or POI names): the
// statements differ only in the table's and columns' names.
class MySQLNameTable : public MySQLTable {
public:
    // False without a row (id 0xFFFFFFFF). Texts compare exactly.
    bool FindName(uint32_t countryCode, uint32_t languageCode, const ZtString& name, uint32_t& id);
    void InsertName(uint32_t countryCode, uint32_t languageCode, uint32_t id, const ZtString& name);

    // A stored name with its identifier.
    struct Row {
        ZtString m_name;
        uint32_t m_languageCode = 0;
        uint32_t m_id = 0;
    };
    // The stored rows of the country with one of the names (in any language), kFindBatch names a
    // statement; rows are appended in the order the server gives them.
    static constexpr size_t kFindBatch = 64;
    void FindNames(uint32_t countryCode, const std::vector<const ZtString*>& names, std::vector<Row>& rows);
    // Inserts the rows for the country, up to kInsertBatch a statement.
    static constexpr size_t kInsertBatch = 64;
    void InsertNames(uint32_t countryCode, const std::vector<Row>& rows);

protected:
    // table "TStreetName", idColumn "streetId", nameColumn "streetName".
    MySQLNameTable(MySQLDatabase* database, const char* table, const char* idColumn, const char* nameColumn);

private:
    const char* m_table;
    const char* m_idColumn;
    const char* m_nameColumn;
};
