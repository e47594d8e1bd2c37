#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbHouseNumberRange.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/RouteNumberInfo.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/SmallestUnitPathFI.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>

class DbLineFeature;
class DbSmallestUnit;
class DbStreet;
template<class T> class FeatureProxyFD;

// The naming of one road element (a line feature, or a run of line features with equal naming):
// official, alternate and further (additional information) names, route numbers, the country as a
// name, the exit number, house number ranges and the smallest administrative units it lies in. The
// geocoding stage builds one per line feature of a routing edge, compares and collects them, and the
// name writer turns the result into the edge's road name; the road import asks whether two line
// features are named alike (HaveEqualGeocodingInfo) before it joins them into one routing edge.
//
// Failed checks (index checks of the lists, too many route numbers, copying a list onto itself) go to
// the assertion handler; too many names and a slow construction are logged.
class RoadElemGeocodingInfoFI {
public:
    // Every list and name empty, every number 0.
    RoadElemGeocodingInfoFI();
    // Built from the proxy's current line feature: at most 16 official and 16 alternate names
    // (more are logged and cut), the route numbers, the further names and the country, unless
    // skipSmallestUnitPaths the smallest-unit paths with the supplier-units flag, the junction words
    // of the three name lists shortened; an official name that is also a further name (same
    // language) empties the official names.
    RoadElemGeocodingInfoFI(FeatureProxyFD<DbLineFeature>& lineFeature, bool skipSmallestUnitPaths);
    RoadElemGeocodingInfoFI(const RoadElemGeocodingInfoFI& other) = default;
    virtual ~RoadElemGeocodingInfoFI();

    // Copies the paths, the three name lists, the route numbers, the exit number, the streets, the
    // country and the supplier-units flag; the units without street and the language stay.
    RoadElemGeocodingInfoFI& operator=(const RoadElemGeocodingInfoFI& other);

    // Equal name lists, route numbers, country, house number kind and ranges (each range of one info
    // against each of the other: two infos of two different ranges each are never equal).
    bool operator==(const RoadElemGeocodingInfoFI& other) const;
    bool operator!=(const RoadElemGeocodingInfoFI& other) const { return !(*this == other); }
    // Equal name lists, route numbers, country, supplier-units flag and smallest-unit paths (every
    // path of one against every path of the other); exit number, streets, units without street and
    // language do not count.
    bool IsEqual(const RoadElemGeocodingInfoFI& other) const;

    // Whether two line features may be joined into one routing edge by their naming: equal name
    // lists, route numbers and country and, when the first has official or alternate names, the
    // same order-8 areas (each of the first among the second's, lists of one length). sameOrder8Areas,
    // when given, is asked before the areas are collected: true when both lines have the same
    // order-8 areas for certain (the lists then need not be made), false when that is not known.
    using SameOrder8Areas = bool (*)(FeatureProxyFD<DbLineFeature>&, FeatureProxyFD<DbLineFeature>&);
    static bool HaveEqualGeocodingInfo(FeatureProxyFD<DbLineFeature>& lineFeatureA,
        FeatureProxyFD<DbLineFeature>& lineFeatureB, SameOrder8Areas sameOrder8Areas = nullptr);

    // Rewrites the name with the German motorway junction words shortened (case-sensitive, in this
    // order): "ANSCHLUSSSTELLE" -> "AS", "AS." -> "AS", "AUTOBAHNDREIECK" -> "AD", "AUTOBAHNKREUZ" ->
    // "AK". The name keeps its other parts but no longer refers to a stored name.
    static void ShortenJunctionWords(GDFName& name);
    // ShortenJunctionWords on every name; true.
    static bool ShortenJunctionWordsInList(WkArrayExtL<GDFName>& names);
    // Equal counts and equal names at every index.
    static bool NameListsEqual(const WkArrayExtL<GDFName>& a, const WkArrayExtL<GDFName>& b);
    // Equal counts and, at every index, equal route numbers and directions (type and flag are not
    // compared).
    static bool RouteNumberInfosEqual(const WkArrayExtL<RouteNumberInfo>& a, const WkArrayExtL<RouteNumberInfo>& b);

    void SetCountryName(const GDFName& countryName) { m_countryName = countryName; }
    // Appends the id unless it is listed.
    void AddId(int32_t id);
    // Appends the street unless it is listed.
    void AddStreet(dbReference<DbStreet> street);
    // Replaces m_routeNumberInfos by a copy of routeNumbers; copying the list onto itself is reported
    // and changes nothing.
    void CopyRouteNumberInfos(const WkArrayExtL<RouteNumberInfo>& routeNumbers);

    static constexpr int32_t kMaxNames = 16;

    WkArrayExtL<GDFName> m_officialNames;
    WkArrayExtL<GDFName> m_alternateNames;
    WkArrayExtL<GDFName> m_furtherNames; // the additional information names
    GDFName m_countryName; // its text is the ISO 3166 alpha-3 code
    GDFName m_exitNumber; // set by the geocoding stage
    WkArrayExtL<dbReference<DbStreet>> m_streets; // each once
    SmallestUnitPathList m_smallestUnitPaths;
    WkArrayExtL<dbReference<DbSmallestUnit>> m_unitsWithoutStreet;
    int32_t m_supplierUnits = 0; // 1: the supplier's administrative handler resolves the paths
    int32_t m_language = 0; // preferred language of the last smallest unit handled
    WkArrayExtL<RouteNumberInfo> m_routeNumberInfos; // type in m_value, number and direction names
    WkArrayExtL<DbHouseNumberRange> m_houseNumberRanges;
    int32_t m_houseNumberKind = 0;
    WkArrayExtL<int32_t> m_ids; // each once

private:
    // The name with the junction words shortened (ShortenJunctionWords), from its values.
    static GDFName ShortenedJunctionWords(const GDFName& name);
    // Steps 1 to 4 of IsEqual (also the naming test of HaveEqualGeocodingInfo, with the country).
    bool NamesEqual(const RoadElemGeocodingInfoFI& other) const;
    // The naming test of HaveEqualGeocodingInfo without building either info, for two lines that
    // hold the same stored names in each list (none that the construction would cut, and no
    // official name that may also be a further name): with decided set, the outcome; otherwise true
    // when the areas decide, false when the infos must be built.
    static bool SameStoredNaming(
        FeatureProxyFD<DbLineFeature>& lineFeatureA, FeatureProxyFD<DbLineFeature>& lineFeatureB, bool& decided);
};
