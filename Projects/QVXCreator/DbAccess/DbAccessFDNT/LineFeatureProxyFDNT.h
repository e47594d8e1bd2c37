#pragma once

#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/FeatureProxyFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/RdsTmcElementFI.h"

#include "ZtString/ZtString.h"

#include <cstdint>
#include <memory>
#include <vector>

class AreaFeatureProxyFDNT;

// The NAVTEQ proxy of a line feature (a road element, a ferry connection, ...). Most answers come
// from the record's road attributes and the values of the family's load (names, route numbers, toll
// flags); the proxy catches "@X", "CS", "KH", "3W", ">T", ">+" and ">-" itself and parses the RDS-TMC
// texts of the record when the load ends. The stages of the family also ask it directly whether two
// lines that meet form one stretch (MatchesAtNode, MatchesForRouting).
//
// Failed checks go to the assertion handler (source "LineFeatureProxyFDNT" with the line numbers of
// the design) and the operation goes on with the values at hand. Database errors raise dbException.
class LineFeatureProxyFDNT : public FeatureProxyFDNT<DbLineFeature> {
public:
    LineFeatureProxyFDNT();
    ~LineFeatureProxyFDNT() override;

    // km/h from the speed tables (urban, Germany, USA, China, general) by speed category and FRC;
    // ferries 45. Raised by the lanes in China, reduced for time restrictions, capped by the legal
    // limits, by 30 for "CS" 2 once loaded, and 2 for a closed line in a relationship 9904. Indexes
    // outside the tables (as for the default speed category -1 or FRC 255) take the nearest row or
    // column after a report. Nothing is loaded.
    uint32_t GetAverageSpeed() override;
    // 0 .. 6 from the record; nothing is loaded.
    int32_t GetRoadCategory() override;
    // Road elements 0 .. 6 (17 and 18 for "3W" 1 and 3), ferries 7, class 10000 the cached ">T";
    // another feature class is reported and gives 4.
    int32_t GetRoadType() override;
    // The FRC, sign-extended; nothing is loaded.
    int32_t GetRoadClass() override;
    // The route number of a road element whose type the country's priorities prefer (the first of
    // equal rank), normalised for display; empty with type 0 when there is none.
    ZtString GetRouteNumber(uint8_t& routeNumberType) override;
    int32_t GetCountryId() override;
    // The paths through the named, built-up and order-8 areas of the line, each with the postal
    // districts; the flag is left as it is.
    void GetSmallestUnitPaths(SmallestUnitPathList& paths, int32_t& flag) override;
    // Areas of class 1119 of the relationships 1001 of the line.
    void GetOrder8Areas(AdminUnitRefList& areas) override;
    // True when GetOrder8Areas gives the same areas for both lines for certain, without collecting
    // them (AreaFeatureProxyFDNT::SameRelatedAreas); false when it does not or that is not known.
    bool HasOrder8AreasOf(LineFeatureProxyFDNT& other);
    // Areas of class 3110 of the relationships 1011 of the line.
    void GetBuiltUpAreas(AdminUnitRefList& areas) override;
    // The "@X" name; false (and a default name) without one.
    bool GetAdditionalName(GDFName& out) override;
    // Form of way 1; nothing is loaded.
    bool IsMotorway() override;
    bool IsFollowedByClass7500() override;
    bool IsTollRoad() override;
    bool IsTollRoadOfSecondKind() override;
    const WkArrayExtL<RouteNumberInfo>* GetSelectionNames() override { return GetRouteNumbers(); }
    // The elements of the country code and table number; the name is not compared in this family.
    const WkArrayExtL<RdsTmcElementFI>* GetRdsTmcElements(
        ZtString name, uint8_t countryCode, uint8_t tableNumber) override;
    // One element per RDS-TMC text of the record that parses; the others are reported and left out.
    const WkArrayExtL<RdsTmcElementFI>* GetAllRdsTmcElements() override;
    // The record's RDS-TMC texts alone: no segmented attribute takes part in them.
    const char* RdsTmcFields() const override { return "m_generalAttributes.m_rdsTmc"; }
    void RdsTmcElementsOf(const DbLineFeature& record, WkArrayExtL<RdsTmcElementFI>& out) const override;
    bool GetPreferredName(ZtString& out) override;
    bool GetRoadNames(WkArrayExtL<RoadNameItem>& out) override;
    // The names and the route number; with routeNumberOnly the route number alone. Names in
    // transliteration codes are left out; the preferred language comes first (a later name before an
    // earlier one), then the route number before all (in China only when there is no name).
    bool GetRoadNames(WkArrayExtL<RoadNameItem>& out, bool routeNumberOnly);
    // A toll road of either kind, or a member of a toll relationship (IsTollRelationMember).
    bool IsToll() override;
    // Whether the line is the third part of a relationship 9903 (a relationship of another part
    // count, or whose third part is no line, is reported).
    bool IsTollRelationMember();
    void GetAdditionalInfo(WkArrayExtL<GDFName>& out) override;
    // Always false in this family.
    bool HasPlaceNames() override;
    bool IsFreewayOrMotorway() override;
    bool IsControlledAccess() override;
    // The "12" values in attribute order.
    const WkArrayExtL<uint8_t>* GetAdministrativeOrders() override;
    void GetComplexFeatures(int32_t featureClassCode, WkArrayExtL<dbReference<DbComplexFeature>>& features) override;
    // The "@X" name (GetAdditionalName).
    bool GetExitNumber(GDFName& name) override;
    // Always false in this family.
    bool HasSubPostalCodes() override;
    bool GetDisplayNames(WkArrayExtL<RoadNameItem>& out, bool routeNumbersOnly) override;
    bool IsTunnel() override;

    void Reset() override;
    void HandleAttribute(const DbFieldEntry* entry) override;
    void OnLoaded() override;

    OptionalInt GetValueKH();
    OptionalInt GetValue3W();
    OptionalInt GetValueT();
    const OptionalInt* GetValuePlus();
    const OptionalInt* GetValueMinus();
    // The grade category "62" (absent when the line has none).
    OptionalInt GetGradeCategory();
    // "+C" 1: the geometry is enhanced.
    bool HasEnhancedGeometry();
    bool HasThroughTraffic();
    // Through traffic and a form of way other than 12 and 13.
    bool IsOpenForThroughTraffic();
    // Whether the lines that meet at the point feature node (its object id) agree in the attributes
    // that make one stretch of them.
    bool MatchesAtNode(LineFeatureProxyFDNT& other, oid_t node);
    // Whether the two lines also agree in category, lanes, "62", "+C", speed limits and relationships
    // 2110 (two lines without a shared end point are reported and their limits are not compared).
    bool MatchesForRouting(LineFeatureProxyFDNT& other);

    int32_t m_countryId = 0;
    bool m_countryIdKnown = false;
    GDFName m_nameAtX; // "@X"
    bool m_nameAtXSet = false; // whether the load gave m_nameAtX a value since the last Reset
    OptionalInt m_valueKH;
    OptionalInt m_value3W;
    WkArrayExtL<RdsTmcElementFI> m_rdsTmcElements;
    WkArrayExtL<RdsTmcElementFI> m_rdsTmcSelection;
    // Supplier 0 or 8: read from the GDF database at the first use, once for the proxy's life (the
    // handler factories make proxies before the database is open).
    bool m_navteqFormat = false;
    bool m_navteqFormatKnown = false;
    bool m_csIs2 = false; // "CS" 2 seen
    OptionalInt m_valueT; // ">T"
    OptionalInt m_valuePlus; // ">+"
    OptionalInt m_valueMinus; // ">-"

private:
    bool IsNavteqFormat();
    // The built-up or order-8 area of a smallest unit path, whose paths need its id alone: one
    // proxy moved from area to area instead of one made and dropped for each of every road element,
    // and left where it stands for the area it stands on.
    AreaFeatureProxyFDNT& UnitArea(int32_t area);

    std::unique_ptr<AreaFeatureProxyFDNT> m_unitArea;
    // The paths of the last line in order-8 areas and postal districts alone whose paths logged
    // nothing, by those areas: lines taken in the order of their ids mostly lie in the areas of the
    // line before, and its paths, which are never changed, serve again.
    struct LastPaths {
        bool valid = false;
        uint64_t generation = 0; // of the GDF database
        std::vector<int32_t> postal; // object ids of the areas
        std::vector<int32_t> order8;
        SmallestUnitPathList paths;
    };
    LastPaths m_lastPaths;
    // The areas of the line asked for last, by their object ids: room kept from line to line.
    struct PathAreas {
        std::vector<int32_t> postal;
        std::vector<int32_t> named;
        std::vector<int32_t> builtUp;
        std::vector<int32_t> order8;
    };
    PathAreas m_pathAreas;
};
