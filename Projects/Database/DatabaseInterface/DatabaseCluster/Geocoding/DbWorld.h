#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseShared/ExportZone/DbExportZone.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

class DbAdministrative;

// The list of countries; the cluster database holds one.
class DbWorld {
public:
    dbArray<dbReference<DbAdministrative>> m_countries; // the country areas

    // The first listed country whose first name has the text (exact code units): true with it,
    // false when none has. A listed area without names is reported and passed over.
    bool FindCountry(const char16_t* name, dbReference<DbAdministrative>& country) const;
    // FindCountry; when there is none, inserts a DbCountry with default values and a country-level
    // DbAdministrative without names that refers to it, and appends the new area to m_countries.
    // True when the country existed, false when it was made; the caller names the new area, fills in
    // its DbCountry and writes this record back.
    bool GetOrCreateCountry(const char16_t* name, dbReference<DbAdministrative>& country);
    // The order-8 (or alternative) descendants of every listed country, country by country.
    void CollectOrder8Areas(dbArray<dbReference<DbAdministrative>>& areas) const;
    void CollectAlternativeAreas(dbArray<dbReference<DbAdministrative>>& areas) const;
    // Those order-8 descendants (order8 set) or alternative descendants whose marker's export zone is
    // one of the zones, country by country.
    void CollectAreasInZones(
        const WkArrayExtL<DbExportZone>& zones, dbArray<dbReference<DbAdministrative>>& areas, bool order8) const;

    DB_RECORD_CLASS();
};
