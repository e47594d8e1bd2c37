#pragma once

#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLCountry/MySQLNameTable.h"

// Table TStreetName: the street names of each country that have an identifier.
class MySQLStreetName : public MySQLNameTable {
public:
    explicit MySQLStreetName(MySQLDatabase* database)
        : MySQLNameTable(database, "TStreetName", "streetId", "streetName")
    {
    }
};
