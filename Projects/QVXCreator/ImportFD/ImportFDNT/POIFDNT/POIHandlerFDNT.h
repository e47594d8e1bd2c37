#pragma once

#include "Projects/QVXCreator/Import/POIFI/POIHandlerFI.h"
#include "Projects/QVXCreator/Import/POIFI/POITypeResolver.h"

#include <cstdint>
#include <vector>

class AreaFeatureProxyFDNT;
class DbPointFeature;
class POITypeResolverManagerFDNT;
class PointFeatureProxyFDNT;

// The POI stage for NAVTEQ-family data: every GDF point feature whose class has a type resolver
// becomes one DbPOI per resolved type, with names, address, areas, routing edge and units; petrol
// stations get their fuel extension and virtual POIs of further types, generic-data POIs their
// zoom grades and data; parents are linked to their children at the end.
class POIHandlerFDNT : public POIHandlerFI {
public:
    POIHandlerFDNT() = default;

    void ImportPOIs() override;

    // Freeway intersections of this format: class 4145 with "IT" 1; the type from the motorway parts
    // ([motorway, motorway] 282, a motorway then another road 281, otherwise none); exit numbers from
    // the "@X" names.
    bool IsFreewayIntersection(dbReference<DbComplexFeature> intersection) override;
    uint16_t GetFreewayIntersectionType(dbReference<DbComplexFeature> intersection, bool& ok) override;
    void AddExitNumbers(
        DbPOIExtensionFreeway& extension, dbReference<DbLineFeature> line, std::deque<std::u16string>& texts) override;
    void SetFreewayIntersectionNames(
        DbPOI& poi, dbReference<DbPointFeature> point, dbReference<DbComplexFeature> intersection) override;
    bool GetMotorwayRoadClass(dbReference<DbLineFeature> line, int32_t& roadClass) override;

private:
    void ImportPOI(PointFeatureProxyFDNT& points, const POITypeResolverManagerFDNT& resolvers, int32_t supplier);
    ZtString CityName(const DbPointFeature& point, AreaFeatureProxyFDNT& areas);
    void OrderAlternativeAreas(DbPOI& poi);
    void PetrolStation(dbReference<DbPOI> poi, const POITypeList& types, const std::vector<int32_t>& categories,
        const UnitList& units);

    std::vector<dbReference<DbPOI>> m_parentPOIs;
    std::vector<dbReference<DbPointFeature>> m_parentPointFeatures;
};
