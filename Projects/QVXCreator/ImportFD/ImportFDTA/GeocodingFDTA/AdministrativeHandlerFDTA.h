#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/QVXCreator/Import/GeocodingFI/AdministrativeHandlerFI.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

class AreaFeatureProxyFDTA;
class ComplexFeatureProxyFDTA;
class DbLocality;

// The administrative handler of the TeleAtlas family: the areas of an official code hierarchy of area
// and complex features (a code beginning with "$" makes none), the smallest units of a line's
// localities (the first locality's area takes the unit, the others become alternative areas sharing
// it), the extended postal codes of the marked countries, the left-over city-centre points turned into
// built-up and alternative areas before the post-processing, and the alternative areas clustered in
// small groups by export zone.
//
// Unexpected data goes to the assertion handler and the work goes on. Database errors raise
// dbException.
class AdministrativeHandlerFDTA : public AdministrativeHandlerFI {
public:
    AdministrativeHandlerFDTA() = default;
    ~AdministrativeHandlerFDTA() override;

    void PostProcess() override;
    void CreateAdministratives(dbReference<DbAdministrative>& admin, const OfficialCodeHierarchyFI& hierarchy) override;
    void GetSmallestUnit(dbReference<DbSmallestUnit>& unit, const WkSmartPtr<SmallestUnitPathFI>& feature) override;
    AdministrativePostProcessorFI* CreatePostProcessor() override;
    void SetSubPostalCodes() override;
    void ClusterAlternativeAdministratives(dbReference<DbAdministrative> country) override;
    // The smallest units of one road element's smallest-unit features, grouped by their place name:
    // one unit per group, in the area of the group's first locality.
    virtual void GetSmallestUnitsOfLine(
        const SmallestUnitPathList& features, dbArray<dbReference<DbSmallestUnit>>& units);

    // The area of a locality below the parent area, made when new.
    void CreateLocalityAdministrative(dbReference<DbAdministrative>& admin, dbReference<DbLocality> locality,
        dbReference<DbAdministrative> parentArea, const AdministrativeHierarchyKey& parentHierarchy);
    // The alternative area of a locality below the parent area, made when new.
    void CreateLocalityAlternative(dbReference<DbAdministrative>& admin, dbReference<DbLocality> locality,
        dbReference<DbAdministrative> parentArea, const AdministrativeHierarchyKey& parentHierarchy);
    // Writes the extended postal codes (the postal names of the lines) of one country.
    void SetSubPostalCodesOfCountry(int32_t countryId);

    // What a TeleAtlas area or unit says of itself.
    struct FeatureNames {
        bool anonymous = false;
        WkArrayExtL<GDFName> first;
        WkArrayExtL<GDFName> second;
        bool order8 = false;
        bool cityCentreMark = false;
        uint8_t language = 0;
    };
    static void ReadAreaNames(int32_t areaOid, AreaFeatureProxyFDTA& proxy, FeatureNames& names);
    static void ReadComplexNames(int32_t complexOid, ComplexFeatureProxyFDTA& proxy, FeatureNames& names);
    // The first feature with every later one of the same place name, and the others; false for an
    // empty list.
    static bool GroupByFirstText(
        const SmallestUnitPathList& list, SmallestUnitPathList& group, SmallestUnitPathList& rest);

private:
    // The area of a smallest-unit feature through the maps, made when new (null when none is made).
    dbReference<DbAdministrative> FindArea(const WkSmartPtr<SmallestUnitPathFI>& feature);
    void CreateLocalityArea(dbReference<DbAdministrative>& admin, dbReference<DbLocality> locality,
        dbReference<DbAdministrative> parentArea, const AdministrativeHierarchyKey& parentHierarchy, bool alternative);
};
