#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>

class DbSmallestUnit;
class DbStreet;

// A route number of a road with its type and its direction (an empty name when it has none).
struct RoadNameRouteNumber {
    uint8_t m_type = 0;
    GDFName m_number;
    GDFName m_direction;
};

// What the geocoding stage gathers of a road for its DbRoadName record (NameWriterFI::WriteRoadName).
struct RoadNameSource {
    WkArrayExtL<GDFName> m_officialNames;
    WkArrayExtL<GDFName> m_alternateNames;
    WkArrayExtL<GDFName> m_additionalInfoNames;
    GDFName m_countryName; // its text is the ISO 3166 alpha-3 code of the country
    GDFName m_exitNumber; // an empty name when the road has none
    dbArray<dbReference<DbStreet>> m_streets;
    dbArray<dbReference<DbSmallestUnit>> m_smallestUnits;
    uint8_t m_preferredLanguage = 0; // 0: the language of the country
    WkArrayExtL<RoadNameRouteNumber> m_routeNumbers;
};
