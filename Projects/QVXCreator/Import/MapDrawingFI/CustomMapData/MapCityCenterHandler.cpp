/*
 * Picks the administrative areas that appear as city points on a zoom level and builds their map
 * points. CreateCityCenters makes one pass over the areas and asks IsWorldCity first; only for
 * areas it turns down does the population minimum of GetMinimumPopulation decide. Both paths build
 * the point with CreateCityCenterPoint, which types it through GetCityType, and for world cities
 * CreateCityCenters then overwrites that type. The world region, read once by the constructor, is
 * the only state and affects just the minimums and the treatment of country capitals.
 */
#include "Projects/QVXCreator/Import/MapDrawingFI/CustomMapData/MapCityCenterHandler.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAlternativeAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbOrder8.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapPoint.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsFI.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsManagerFI.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/CompareNoCaseLatin1.h"

#include <cstdlib>

namespace {

// Plain types run from 60000 to 60029, and adding the offset gives the capital types 60040 to
// 60069, so the two ranges never overlap. For example, 60057 is the capital form of 60017.
const uint16_t kFirstCityType = 60000;
const uint16_t kLastCityType = 60029;
const uint16_t kCapitalOffset = 40;

// Cities placed by a fixed position; type 0 takes the capital type of the population.
struct WorldCity {
    const char16_t* name;
    double latitude;
    double longitude;
    uint16_t type;
};

// Latitude and longitude are in degrees, south and west negative. A type other than 0 is already a
// capital type and holds whatever the population: 60060 for Sydney is 60020 plus 40. New entries
// must keep to 0 or 60040 to 60069, because CreateCityCenters subtracts 40 to get the type of the
// plain point.
const WorldCity kWorldCities[] = { { u"Anchorage", 61.21, -149.86, 0 }, { u"Washington", 38.89, -77.03, 0 },
    { u"New York", 40.71, -74.01, 0 }, { u"Miami", 25.73, -80.24, 0 }, { u"Chicago", 41.88, -87.63, 0 },
    { u"Atlanta", 33.75, -84.39, 0 }, { u"Minneapolis", 44.98, -93.27, 0 }, { u"Dallas", 32.78, -96.80, 0 },
    { u"Los Angeles", 34.05, -118.24, 0 }, { u"Seattle", 47.60, -122.33, 0 }, { u"San Francisco", 37.78, -122.42, 0 },
    { u"Honolulu", 21.30, -157.86, 0 }, { u"San Juan", 18.47, -66.11, 0 }, { u"Toronto", 43.64, -79.39, 0 },
    { u"Quebec", 46.81, -71.22, 0 }, { u"Winnipeg", 49.90, -97.14, 0 }, { u"Calgary", 51.04, -114.06, 0 },
    { u"Vancouver", 49.26, -123.11, 0 }, { u"Adelaide", -34.93, 138.60, 60057 }, { u"Brisbane", -27.47, 153.03, 60057 },
    { u"Canberra", -35.28, 149.13, 60050 }, { u"Darwin", -12.45, 130.83, 60048 }, { u"Hobart", -42.88, 147.32, 60049 },
    { u"Melbourne", -37.82, 144.97, 60059 }, { u"Perth", -31.88, 115.88, 60057 }, { u"Sydney", -33.87, 151.21, 60060 },
    { u"Berlin", 52.52, 13.38, 0 }, { u"Budapest", 47.51, 19.06, 0 }, { u"Helsinki", 60.17, 24.93, 0 },
    { u"London", 51.51, -0.13, 0 }, { u"Madrid", 40.42, -3.71, 0 }, { u"Moskva", 55.76, 37.62, 0 },
    { u"Oslo", 59.91, 10.75, 0 }, { u"Paris", 48.86, 2.34, 0 }, { u"Praha", 50.08, 14.43, 0 },
    { u"Roma", 41.90, 12.50, 0 }, { u"Wien", 48.20, 16.37, 0 }, { u"Stockholm", 59.33, 18.06, 0 },
    { u"Warszawa", 52.24, 21.01, 0 } };

// The area's names as its country's rules render them.
WkArrayExtL<NameTextEntry> CityNames(dbReference<DbAdministrative> area, const DbAdministrative& record)
{
    WkArrayExtL<NameTextEntry> names;
    RegionalSettingsFI* settings
        = RegionalSettingsManagerFI::GetInstance()->GetSettings(DbAdministrative::GetCountryCodeId(area));
    // Without settings for the country the list stays empty: the area can then not be recognised
    // as a world city, and its map point carries no names.
    if (settings != nullptr)
        settings->GetNameEntries(record, &names);
    return names;
}

} // namespace

MapCityCenterHandler::MapCityCenterHandler()
{
    dbCursor<DbClusterConfig> configs;
    const int count = configs.select();
    // Exactly one configuration record is expected. With none the region stays 0, and with several
    // the first one selected counts; both cases are reported but do not stop the handler.
    if (count != 1)
        WK_ASSERTION_FAILED();
    if (count > 0)
        m_worldRegion = configs->m_worldRegion;
}

MapCityCenterHandler::~MapCityCenterHandler()
{
}

uint16_t MapCityCenterHandler::GetCityType(int32_t population, bool capital)
{
    int32_t type = 0;
    // The upper bounds are exclusive, so 5000 people already give 60002. From 200000 on each
    // 100000 is a class: 250000 gives 60009 and 999999 gives 60016. From 1000000 on each million
    // is one: 3500000 gives 60017 + 2 = 60019 and 9999999 gives 60025, so the computed bands join
    // the fixed ones without a gap.
    if (population < 1)
        type = 60000;
    else if (population < 5000)
        type = 60001;
    else if (population < 10000)
        type = 60002;
    else if (population < 20000)
        type = 60003;
    else if (population < 40000)
        type = 60004;
    else if (population < 60000)
        type = 60005;
    else if (population < 80000)
        type = 60006;
    else if (population < 100000)
        type = 60007;
    else if (population < 200000)
        type = 60008;
    else if (population < 1000000)
        type = 60009 + (population - 200000) / 100000;
    else if (population < 10000000)
        type = 60017 + (population - 1000000) / 1000000;
    else if (population < 12000000)
        type = 60026;
    else if (population < 14000000)
        type = 60027;
    else if (population < 16000000)
        type = 60028;
    else
        type = 60029;
    if (type < kFirstCityType || type > kLastCityType + kCapitalOffset)
        WK_ASSERTION_FAILED();
    return capital ? ToCapitalType(static_cast<uint16_t>(type)) : static_cast<uint16_t>(type);
}

uint16_t MapCityCenterHandler::ToCapitalType(uint16_t type)
{
    if (type < kFirstCityType || type > kLastCityType)
        WK_ASSERTION_FAILED();
    return static_cast<uint16_t>(type + kCapitalOffset);
}

uint16_t MapCityCenterHandler::ToNonCapitalType(uint16_t type)
{
    if (type < kFirstCityType + kCapitalOffset || type > kLastCityType + kCapitalOffset)
        WK_ASSERTION_FAILED();
    return static_cast<uint16_t>(type - kCapitalOffset);
}

// The minimum never rises from one level to the next, and world region 0 has lower ones up to
// level 5 except where both share 10000.
int32_t MapCityCenterHandler::GetMinimumPopulation(int32_t level, int32_t worldRegion)
{
    const bool region0 = worldRegion == 0;
    switch (level) {
    case 0:
    case 1:
    case 2:
        return region0 ? 500000 : 2000000;
    case 3:
        return region0 ? 250000 : 750000;
    case 4:
        return region0 ? 20000 : 100000;
    case 5:
        return 10000;
    case 6:
        // A minimum of 0 lets areas through whose population is recorded as 0; they get type
        // 60000.
        return region0 ? 2000 : 0;
    case 7:
    case 8:
    case 9:
        return 0;
    // A level outside 0 to 9 is reported and then treated like the most detailed ones, with no
    // minimum.
    default:
        WK_ASSERTION_FAILED();
        return 0;
    }
}

bool MapCityCenterHandler::IsWorldCity(
    dbReference<DbAdministrative> area, const DbAdministrative& record, uint16_t& type) const
{
    if (record.m_names.empty())
        WK_ASSERTION_FAILED();
    const WkArrayExtL<NameTextEntry> names = CityNames(area, record);
    // An entry must match by name and by position. A namesake elsewhere fails the distance test
    // and the search goes on with the next entry; the first entry to pass both tests wins.
    for (const WorldCity& city : kWorldCities) {
        bool named = false;
        for (int32_t i = 0; i < names.GetSize() && !named; i++)
            named = CompareNoCaseLatin1(names[i].m_text.ToUtf16(), city.name) == 0;
        if (!named)
            continue;
        // WGSPosition takes the longitude first, the reverse of the order in the table.
        const MercatorPosition position(WGSPosition(city.longitude, city.latitude));
        // The Mercator projection stretches distances with latitude, so the 20 km are converted at
        // the table city's own y. The test is a square, not a circle: a centre 15 km east and 15
        // km north still passes.
        const int64_t d = MercatorPosition::MetresToUnits(position.m_y, 20000);
        // Widened to 64 bits before subtracting, so that positions far apart cannot wrap round and
        // look close.
        if (std::llabs(static_cast<int64_t>(record.m_cityCenter.m_x) - position.m_x) > d
            || std::llabs(static_cast<int64_t>(record.m_cityCenter.m_y) - position.m_y) > d)
            continue;
        // Either way the caller gets a capital type. The parameter is written only when the result
        // is true.
        type = city.type != 0 ? city.type : GetCityType(record.m_population, true);
        return true;
    }
    return false;
}

MapPoint* MapCityCenterHandler::CreateCityCenterPoint(
    dbReference<DbAdministrative> area, const DbAdministrative& record) const
{
    // The export zone of the order-8 area the city lies in, else of the alternative area above it.
    uint32_t exportZone = 0;
    bool found = false;
    {
        dbCursor<DbAdministrative> areas;
        DbAdministrative current = record;
        // The nearest area with a link wins, and on the same area the order-8 link goes before the
        // alternative one. The limit of 64 steps ends the walk even if parent links form a loop.
        for (int32_t depth = 0; depth < 64 && !found; depth++) {
            if (!current.m_order8.isNull()) {
                dbCursor<DbOrder8> order8;
                exportZone = order8.at(current.m_order8)->m_exportZone;
                found = true;
            } else if (!current.m_alternativeAdministrative.isNull()) {
                dbCursor<DbAlternativeAdministrative> alternatives;
                exportZone = alternatives.at(current.m_alternativeAdministrative)->m_exportZone;
                found = true;
            } else if (current.m_parent.isNull()) {
                break;
            } else {
                current = *areas.at(current.m_parent);
            }
        }
    }
    // Without a zone the point is still made, with export zone 0.
    if (!found)
        WK_ASSERTION_FAILED();
    MapPoint* point = new MapPoint();
    // A country's capital gets a plain type here too; its status goes into m_capital instead.
    point->m_type = GetCityType(record.m_population, false);
    point->m_exportZone = static_cast<int32_t>(exportZone);
    point->m_capital = record.m_isCapitalOfCountry ? 1 : 0;
    point->m_pos = IntPoint(record.m_cityCenter.m_x, record.m_cityCenter.m_y);
    const WkArrayExtL<NameTextEntry> names = CityNames(area, record);
    for (int32_t i = 0; i < names.GetSize(); i++) {
        MapPointName name;
        name.m_nameKind = names[i].m_kind;
        name.m_languageCode = names[i].m_languageCode;
        name.m_text = names[i].m_text;
        name.m_transliteration = names[i].m_transliteration;
        point->m_names.Add(name);
    }
    return point;
}

int32_t MapCityCenterHandler::CreateCityCenters(int32_t level, MapShapeList& points)
{
    const int32_t minimum = GetMinimumPopulation(level, m_worldRegion);
    int32_t created = 0;
    dbCursor<DbAdministrative> areas;
    for (DbAdministrative* area = areas.select() ? areas.get() : nullptr; area != nullptr; area = areas.next()) {
        if (!area->HasOwnCityName())
            continue;
        const dbReference<DbAdministrative> reference = areas.currentId();
        const DbAdministrative record = *area;
        uint16_t type = 0;
        // World cities skip the population minimum. With a table type of 0 and 3600000 people, the
        // marked point gets 60059 and the plain one 60019.
        if (IsWorldCity(reference, record, type)) {
            // The same city with and without the capital marker.
            MapPoint* capital = CreateCityCenterPoint(reference, record);
            capital->m_type = type;
            points.Add(capital);
            MapPoint* plain = CreateCityCenterPoint(reference, record);
            plain->m_type = static_cast<uint16_t>(type - kCapitalOffset);
            points.Add(plain);
            created += 2;
        } else if ((m_worldRegion == 0 && record.m_isCapitalOfCountry && record.m_population > 0)
            || record.m_population >= minimum) {
            // In world region 0 a country's capital gets here with any positive population: one of
            // 80000 people is placed on level 0 although the minimum there is 500000.
            points.Add(CreateCityCenterPoint(reference, record));
            created++;
        }
    }
    return created;
}
