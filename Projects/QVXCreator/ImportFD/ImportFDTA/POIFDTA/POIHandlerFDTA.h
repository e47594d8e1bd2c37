#pragma once

#include "Projects/QVXCreator/Import/POIFI/POIHandlerFI.h"
#include "Projects/QVXCreator/Import/POIFI/POITypeResolver.h"

#include <cstdint>
#include <vector>

class DbPointFeature;
class POITypeResolverManagerFDTA;
class PointFeatureProxyFDTA;

// The POI stage for TeleAtlas-family data: as the NAVTEQ family's, on this family's relationships and
// attributes: the city from the place name or the area, the location from the road element, the
// parent's road element or a location reference, virtual POIs at city centres, one real POI per
// recognised petrol brand, and children named by their parent as the last part.
class POIHandlerFDTA : public POIHandlerFI {
public:
    POIHandlerFDTA() = default;

    void ImportPOIs() override;

    // Intersection kind "4F": 1 gives 281, 2 gives 282; exit numbers from relationship 2128; names of
    // the intersection's complex feature.
    bool IsFreewayIntersection(dbReference<DbComplexFeature> intersection) override;
    uint16_t GetFreewayIntersectionType(dbReference<DbComplexFeature> intersection, bool& ok) override;
    void AddExitNumbers(
        DbPOIExtensionFreeway& extension, dbReference<DbLineFeature> line, std::deque<std::u16string>& texts) override;
    void SetFreewayIntersectionNames(
        DbPOI& poi, dbReference<DbPointFeature> point, dbReference<DbComplexFeature> intersection) override;
    bool GetMotorwayRoadClass(dbReference<DbLineFeature> line, int32_t& roadClass) override;

private:
    void ImportPOI(PointFeatureProxyFDTA& points, const POITypeResolverManagerFDTA& resolvers, bool multinet);
    bool LocateByReference(PointFeatureProxyFDTA& points, DbPOI& poi, const ZtString& cityName, UnitList& units);
    void VirtualPOIAtCityCentre(
        dbReference<DbPointFeature> centre, uint64_t combinedId, std::vector<dbReference<DbPOI>>& virtualPOIs);
    void PetrolStation(const std::vector<dbReference<DbPOI>>& realPOIs, const POITypeList& types,
        const std::vector<int32_t>& categories, const UnitList& units);

    std::vector<dbReference<DbPOI>> m_parentPOIs;
    std::vector<dbReference<DbPointFeature>> m_parentPointFeatures;
};
