#pragma once

#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLTable.h"

#include "ZtString/ZtString.h"

#include <cstdint>

// Table TAdministrativeCluster: the administrative clusters of each country that have an
// identifier, known by their official-code hierarchy text.
class MySQLAdministrativeCluster : public MySQLTable {
public:
    using MySQLTable::MySQLTable;

    // False without a row (id 0xFFFFFFFF). Texts compare exactly.
    bool FindCluster(uint32_t countryCode, const ZtString& hierarchy, uint32_t& id);
    void InsertCluster(uint32_t countryCode, uint32_t id, const ZtString& hierarchy);
};
