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

class RegionalSettingsManagerFDTA;

// The TeleAtlas proxy of a line feature (a road element, a ferry connection, ...). While the segmented
// attributes load it sorts the entries that the family's load leaves into its members: runs of
// entries become composite items (names, route numbers, street ids and codes, place names, RDS-TMC
// references, lane and speed values, house numbers, toll, dynamic speed limits), single codes become
// values, and the rest is kept undecoded in m_otherAttributes. A composite stays open across the
// segmented attribute records of the line until it completes or refuses an entry.
//
// The road attribute, name, RDS-TMC and place operations of the interface give nothing yet (no
// speed, no category, no names, no paths, false); the load already collects what they will read.
class LineFeatureProxyFDTA : public FeatureProxyFDTA<DbLineFeature> {
public:
    // Reads the world region of the GDF database (which must be open) and takes the regional
    // settings manager of the family, once for the proxy's life.
    LineFeatureProxyFDTA();
    ~LineFeatureProxyFDTA() override;

    uint32_t GetAverageSpeed() override;
    int32_t GetRoadCategory() override;
    int32_t GetRoadType() override;
    // The record's network class, sign-extended; nothing is loaded.
    int32_t GetRoadClass() override;
    ZtString GetRouteNumber(uint8_t& routeNumberType) override;
    // The internal id of the record's ISO country code, computed once per record; nothing is loaded.
    int32_t GetCountryId() override;
    void GetSmallestUnitPaths(SmallestUnitPathList& paths, int32_t& flag) override;
    void GetOrder8Areas(AdminUnitRefList& areas) override;
    void GetBuiltUpAreas(AdminUnitRefList& areas) override;
    // The TeleAtlas data carries no such name: false, out unchanged.
    bool GetAdditionalName(GDFName& out) override;
    bool IsMotorway() override;
    bool IsFollowedByClass7500() override;
    bool IsTollRoad() override;
    bool IsTollRoadOfSecondKind() override;
    const WkArrayExtL<RdsTmcElementFI>* GetRdsTmcElements(ZtString name, uint8_t countryCode, uint8_t tableNumber) override;
    const WkArrayExtL<RdsTmcElementFI>* GetAllRdsTmcElements() override;
    bool GetPreferredName(ZtString& out) override;
    bool GetRoadNames(WkArrayExtL<RoadNameItem>& out) override;
    bool IsToll() override;
    void GetAdditionalInfo(WkArrayExtL<GDFName>& out) override;
    bool HasPlaceNames() override;
    bool IsFreewayOrMotorway() override;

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
};
