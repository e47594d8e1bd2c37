#pragma once

#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/Composite7DFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/Composite7EFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/Composite7FFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeAlternateNameFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeBPFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeDNFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeEVFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeHNRangeFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeLNFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeOfficialNameFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositePlaceNameFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeRDFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeRouteNumberInfoFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeSPFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeStreetCodeFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeStreetIdFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttributesFDTA/CompositeTRFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/FeatureProxyFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/RdsTmcElementFI.h"

#include <cstdint>

class RegionalSettingsFDTA;
class RegionalSettingsManagerFDTA;
class SmallestUnitPathFDTA;

// The TeleAtlas proxy of a line feature (a road element, a ferry connection, ...). While the segmented
// attributes load it sorts the entries that the family's load leaves into its members: runs of
// entries become composite items (names, route numbers, street ids and codes, place names, RDS-TMC
// references, lane and speed values, house numbers, toll, dynamic speed limits), single codes become
// values, and the rest is kept undecoded in m_otherAttributes. A composite stays open across the
// segmented attribute records of the line until it completes or refuses an entry. When the load ends
// the names, route numbers and RDS-TMC elements are derived from the items (with the rules of the
// line's country).
//
// The road attributes (speed, category, type, toll, the comparisons of two lines) are read from the
// record and the loaded values; the places of a line come from its locality references (USA, CAN)
// or from the GDF relationships to the areas around it, through the area proxies and the shared path
// caches. Failed checks go to the assertion handler (source paths of the implementation files) and
// the operation goes on with the values at hand; problems of the source data that users should see
// are logged. Database errors raise dbException.
class LineFeatureProxyFDTA : public FeatureProxyFDTA<DbLineFeature> {
public:
    // Reads the world region of the GDF database (which must be open) and takes the regional
    // settings manager of the family, once for the proxy's life.
    LineFeatureProxyFDTA();
    ~LineFeatureProxyFDTA() override;

    // km/h: the "SP" speed of the line (ferries, world region 1) or the speed table of its "3S" speed
    // class, urban flag, FRC, form of way and network class; reduced for time restrictions and back
    // roads, and capped by the legal limits (type 1). Indexes outside the tables (as for the default
    // FRC 255) take the nearest row or column after a report.
    uint32_t GetAverageSpeed() override;
    // 0 .. 6, from the record (and "9B" through IsMotorway).
    int32_t GetRoadCategory() override;
    // 0 .. 7 for road elements and ferries; another feature class is reported and gives 4.
    int32_t GetRoadType() override;
    // The record's network class, sign-extended; nothing is loaded.
    int32_t GetRoadClass() override;
    // The route number of a road element whose class the country's priorities prefer (the first of
    // equal rank), normalised for display; empty with type 0 when there is none.
    ZtString GetRouteNumber(uint8_t& routeNumberType) override;
    // The internal id of the record's ISO country code, computed once per record; nothing is loaded.
    int32_t GetCountryId() override;
    // Appends the paths of the line: in the USA and Canada from its locality references (flag := 1),
    // elsewhere from the areas related to it (flag unchanged). Each path is repeated for every place
    // name of its side.
    void GetSmallestUnitPaths(SmallestUnitPathList& paths, int32_t& flag) override;
    // Related areas of class 1119 through relationship 1001.
    void GetOrder8Areas(AdminUnitRefList& areas) override;
    // Related areas of class 3110 through relationship 1011.
    void GetBuiltUpAreas(AdminUnitRefList& areas) override;
    // The TeleAtlas data carries no such name: false, out unchanged.
    bool GetAdditionalName(GDFName& out) override;
    bool IsMotorway() override;
    // Whether a relationship 2200 of the line has a class-7500 feature with "BT" 4 right after it.
    bool IsFollowedByClass7500() override;
    // "TR" 1.
    bool IsTollRoad() override;
    // "1M" present (a value outside 1..3 is reported).
    bool IsTollRoadOfSecondKind() override;
    const WkArrayExtL<RouteNumberInfo>* GetSelectionNames() override { return GetRouteNumbers(); }
    // The elements of the country code and table number whose second name equals name ignoring case.
    const WkArrayExtL<RdsTmcElementFI>* GetRdsTmcElements(
        ZtString name, uint8_t countryCode, uint8_t tableNumber) override;
    // One element per "RD" item whose text parses; the others are reported and left out.
    const WkArrayExtL<RdsTmcElementFI>* GetAllRdsTmcElements() override;
    // The first official name in the country's preferred language (true), else the first official
    // name (false).
    bool GetPreferredName(ZtString& out) override;
    // The route number, a name in the preferred language, the other official names, the alternate
    // names (in China the route number only when there is no name); true when something was put first.
    bool GetRoadNames(WkArrayExtL<RoadNameItem>& out) override;
    bool IsToll() override;
    // The additional names of the record, the words that name components of type 9 mark cut out.
    void GetAdditionalInfo(WkArrayExtL<GDFName>& out) override;
    // Whether a place name item has a further ("5S") name.
    bool HasPlaceNames() override;
    bool IsFreewayOrMotorway() override;
    bool IsControlledAccess() override;
    // The "BX" values less 20 (one expected).
    const WkArrayExtL<uint8_t>* GetAdministrativeOrders() override;
    void GetComplexFeatures(int32_t featureClassCode, WkArrayExtL<dbReference<DbComplexFeature>>& features) override;
    // Always false in this family (its exit numbers come with the signposts).
    bool GetExitNumber(GDFName& name) override;
    // The postal name ("PS") of the line.
    bool HasSubPostalCodes() override;
    // The second family always lists the official and alternate names (routeNumbersOnly is not read).
    bool GetDisplayNames(WkArrayExtL<RoadNameItem>& out, bool routeNumbersOnly) override;
    bool IsTunnel() override;

    void Reset() override;
    void OnLoaded() override;
    void HandleAttribute(const DbFieldEntry* entry) override;

    virtual void GetRelatedFeatures9200(AdminUnitRefList& areas, int32_t level);
    // True when "2S" is absent or 1.
    virtual bool Is2SOne();
    // True when "AU" was 1.
    virtual bool GetValueAU();

    OptionalInt GetValue9B();
    OptionalInt GetValueNL();
    const WkArrayExtL<CompositePlaceNameFDTA>* GetPlaceNameItems();
    const WkArrayExtL<Composite7FFDTA>* GetItems7F();

    // A road element or ferry that is no back road other than kind 5, and not "AP" 1 with "2S" 2.
    bool CheckRoadAttributes();
    // Through traffic, no back road of kind 5, a form of way other than 6, 7 and 12, every "SR" 1.
    bool IsOpenThroughRoad();
    // Through traffic and every "SR" 1.
    bool IsOpenForThroughTraffic();
    // A "DN" 1 valid in the positive (or negative) direction.
    bool IsDNInPositiveDirection();
    bool IsDNInNegativeDirection();
    // Whether a "BP" item marks the point as the line's start (1, 11, 12, 13) or end (2, 21, 22, 23).
    bool HasBPAtPoint(dbReference<DbPointFeature> point);
    // Whether the two lines meeting at the point can be treated alike by the routing stage.
    bool EqualsForRouting(LineFeatureProxyFDTA& other, dbReference<DbPointFeature> point);
    // Whether the two lines, which share an end point, have the same lanes (two lines without a
    // shared end point are reported and compared by their relationships only).
    bool EqualsForLanes(LineFeatureProxyFDTA& other);

    int32_t m_countryId = 0;
    bool m_countryIdKnown = false;
    WkArrayExtL<CompositeOfficialNameFDTA> m_officialNameItems; // "ON"
    WkArrayExtL<CompositeAlternateNameFDTA> m_alternateNameItems; // "AN"
    WkArrayExtL<CompositeRouteNumberInfoFDTA> m_routeNumberInfoItems; // "6W"
    WkArrayExtL<CompositeStreetIdFDTA> m_streetIdItems; // "7I"
    WkArrayExtL<CompositeStreetCodeFDTA> m_streetCodeItems; // "4O"
    WkArrayExtL<CompositePlaceNameFDTA> m_placeNameItems; // "5M", "5S"
    WkArrayExtL<CompositeRDFDTA> m_rdsTmcItems; // "RD"
    WkArrayExtL<RdsTmcElementFI> m_rdsTmcElements;
    WkArrayExtL<RdsTmcElementFI> m_rdsTmcSelection;
    OptionalInt m_value1M;
    OptionalInt m_value2S;
    bool m_valueAU = false;
    OptionalInt m_value9B;
    WkArrayExtL<CompositeBPFDTA> m_itemsBP;
    WkArrayExtL<int32_t> m_valuesSR; // every "SR" value, in order
    WkArrayExtL<Composite7DFDTA> m_items7D;
    WkArrayExtL<Composite7EFDTA> m_items7E;
    WkArrayExtL<Composite7FFDTA> m_items7F;
    WkArrayExtL<CompositeEVFDTA> m_itemsEV;
    WkArrayExtL<CompositeLNFDTA> m_itemsLN;
    OptionalInt m_valueNL;
    WkArrayExtL<CompositeSPFDTA> m_itemsSP;
    OptionalInt m_value3S;
    CompositeHNRangeFDTA m_houseNumbers; // "HS"
    RegionalSettingsManagerFDTA* m_regionalSettings = nullptr; // not owned
    int32_t m_worldRegion = 0;
    CompositeTRFDTA m_toll; // "TR"
    CompositeDNFDTA m_directionDN; // "DN"

private:
    // The composite that an opening code starts (a new item, or a single member set back to its
    // initial state); null for any other code.
    CompositeAttribute* OpenComposite(int32_t attributeId);

    // What OnLoaded derives from the items.
    void PairTransliteratedNameItems();
    void SelectNames(const RegionalSettingsFDTA* settings);
    void BuildRouteNumbers();
    void BuildRdsTmcElements();

    // Whether the country settings of the line's ISO code give speeds in miles per hour.
    bool UsesMiles();

    // The place name items that apply to a side (0: both sides).
    void CollectPlaceNameItems(int32_t side, WkArrayExtL<const CompositePlaceNameFDTA*>& items);
    // Replaces every path by one copy per place name of the items.
    static void ApplyPlaceNames(const WkArrayExtL<const CompositePlaceNameFDTA*>& items, SmallestUnitPathList& paths);
    void AppendLocalityPaths(SmallestUnitPathList& paths);
    void AppendRelatedAreaPaths(SmallestUnitPathList& paths);
};
