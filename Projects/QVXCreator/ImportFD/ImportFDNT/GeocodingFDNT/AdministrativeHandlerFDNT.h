#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/QVXCreator/Import/GeocodingFI/AdministrativeHandlerFI.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <map>
#include <string>
#include <unordered_map>
#include <utility>

class AreaFeatureProxyFDNT;
class AreaNameProxyFDNT;

// The administrative handler of the NAVTEQ family: the areas of an official code hierarchy from the
// country (a complex feature of class 1111, or the named level above GBR and IMN) down to the order-8
// areas (area features of class 1119) and the built-up and named areas below them, each with its
// names, time zone, city centre and code hierarchy; the smallest units keyed by postal code; named
// areas (negative codes) as anonymous alternative areas; one cluster per alternative area.
//
// Missing names are logged; a nameless area feature ends the walk of its hierarchy at the level
// above. Everything else unexpected goes to the assertion handler and the work goes on. Database
// errors raise dbException.
class AdministrativeHandlerFDNT : public AdministrativeHandlerFI {
public:
    AdministrativeHandlerFDNT() = default;
    ~AdministrativeHandlerFDNT() override;

    void CreateAdministratives(dbReference<DbAdministrative>& admin, const OfficialCodeHierarchyFI& hierarchy) override;
    void GetSmallestUnit(dbReference<DbSmallestUnit>& unit, const WkSmartPtr<SmallestUnitPathFI>& feature) override;
    AdministrativePostProcessorFI* CreatePostProcessor() override;
    void SetSubPostalCodes() override;
    void ClusterAlternativeAdministratives(dbReference<DbAdministrative> country) override;

    // Links a unit to the alternative area of the feature's own hierarchy (made when new); counts
    // every call.
    dbReference<DbAdministrative> AddAlternativeAdministrative(
        const WkSmartPtr<SmallestUnitPathFI>& feature, dbReference<DbSmallestUnit> unit);
    // Positions the proxy on the area (or unit) and copies its official and alternate names; order8 is
    // set for class 1119.
    static void ReadAreaNames(int32_t areaOid, AreaFeatureProxyFDNT& proxy, WkArrayExtL<GDFName>& first,
        WkArrayExtL<GDFName>& second, bool& order8);
    static void ReadComplexNames(int32_t complexOid, AreaNameProxyFDNT& proxy, WkArrayExtL<GDFName>& first,
        WkArrayExtL<GDFName>& second, bool& order8);

private:
    // The city centre of a new order-8 area, and of a new built-up or named area (which may pass it to
    // its order-8 parent).
    void SetOrder8CityCentre(DbAdministrative& area, AreaFeatureProxyFDNT& proxy, const ZtString& display,
        uint8_t countryId, bool builtUpAreCities);
    void SetBuiltUpCityCentre(DbAdministrative& area, AreaFeatureProxyFDNT& proxy, const ZtString& display,
        uint8_t countryId, bool builtUpAreCities);
    // The unit key of a postal district: its postal code, empty without one.
    const ZtString& PostalKey(int32_t districtOid);

    // What GetSmallestUnit found for the road elements before: the postal codes of the districts
    // (the GDF database does not change), and the unit of an area and key where the area has no
    // negative code (the area lists the unit from then on, and nothing else is done for it).
    std::unordered_map<int32_t, ZtString> m_postalKeys;
    std::map<std::pair<oid_t, std::u16string>, dbReference<DbSmallestUnit>> m_knownUnits;
};
