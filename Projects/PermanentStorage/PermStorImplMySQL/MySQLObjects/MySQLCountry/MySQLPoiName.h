#pragma once

#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLCountry/MySQLNameTable.h"

// Table TPoiName: the POI names of each country that have an identifier.
class MySQLPoiName : public MySQLNameTable {
public:
    explicit MySQLPoiName(MySQLDatabase* database)
        : MySQLNameTable(database, "TPoiName", "poiId", "poiName")
    {
    }
};
