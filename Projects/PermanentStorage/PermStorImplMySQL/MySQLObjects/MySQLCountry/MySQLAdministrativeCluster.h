#pragma once

#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLCountry/MySQLNameTable.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLTable.h"

#include "ZtString/ZtString.h"

#include <cstdint>
#include <vector>

// Table TAdministrativeCluster: the administrative clusters of each country that have an
// identifier, known by their official-code hierarchy text.
class MySQLAdministrativeCluster : public MySQLTable {
public:
    using MySQLTable::MySQLTable;

    // False without a row (id 0xFFFFFFFF). Texts compare exactly.
    bool FindCluster(uint32_t countryCode, const ZtString& hierarchy, uint32_t& id);
    void InsertCluster(uint32_t countryCode, uint32_t id, const ZtString& hierarchy);

    // As MySQLNameTable's FindNames and InsertNames, the hierarchy in m_name, language 0.
    void FindClusters(
        uint32_t countryCode, const std::vector<const ZtString*>& hierarchies, std::vector<MySQLNameTable::Row>& rows);
    void InsertClusters(uint32_t countryCode, const std::vector<MySQLNameTable::Row>& rows);
};
