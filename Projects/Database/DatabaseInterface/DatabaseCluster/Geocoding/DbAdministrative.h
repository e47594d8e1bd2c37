#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseShared/DbCoord.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbAdministrativeCluster;
class DbAlternativeAdministrative;
class DbCountry;
class DbOrder8;
class DbSmallestUnit;
class DbString;
class DbTimeZone;

// A name of an administrative area with its id.
struct DbAdministrativeName {
    dbReference<DbString> m_name; // the name
    int32_t m_nameId = 0; // id of the name

    DB_STRUCT_CLASS();
};

// An administrative area of the geocoding hierarchy. A set m_country marks a country, a set m_order8
// an order-8 area, a set m_alternativeAdministrative an alternative area.
class DbAdministrative {
public:
    dbReference<DbOrder8> m_order8; // order-8 marker, or null
    dbReference<DbAlternativeAdministrative> m_alternativeAdministrative; // alternative-area marker, or null
    dbReference<DbAdministrativeCluster> m_administrativeCluster; // its administrative cluster
    dbReference<DbCountry> m_country; // country settings, or null
    dbArray<DbAdministrativeName> m_names; // its names
    dbReference<DbAdministrative> m_parent; // the containing area, or null
    dbArray<dbReference<DbAdministrative>> m_childs; // the contained areas
    dbArray<dbReference<DbSmallestUnit>> m_smallestUnits; // its smallest units
    dbRectangle m_rect; // bounding rectangle
    dbArray<dbReference<DbString>> m_adornment; // adornment names
    int32_t m_population = 0; // population
    DbCoord m_cityCenter; // city centre
    bool m_cityCenterValid = false; // whether m_cityCenter holds a position
    bool m_cityCenterNameIsMatching = false; // city centre name matches
    int8_t m_originOfAdministrative = 0; // origin of the area
    bool m_isAnonymouse = false; // anonymous area
    bool m_isCapitalOfCountry = false; // capital of the country
    dbArray<dbReference<DbAdministrative>> m_mergedAdministratives; // areas merged into this one
    dbReference<DbTimeZone> m_timeZone; // time zone, or null
    uint8_t m_preferredLanguage = 0; // preferred language
    const char16_t* m_officialCodeHierarchy = nullptr; // official code hierarchy text

    DB_RECORD_CLASS();
};
