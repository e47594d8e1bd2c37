#pragma once

#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLCountry/MySQLNameTable.h"

// Table TCityName: the city names of each country that have an identifier.
class MySQLCityName : public MySQLNameTable {
public:
    explicit MySQLCityName(MySQLDatabase* database)
        : MySQLNameTable(database, "TCityName", "cityId", "cityName")
    {
    }
};
