#pragma once

#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/FeatureProxyFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/RdsTmcElementFI.h"

// The NAVTEQ proxy of a line feature. It loads the family's values (names, route numbers, toll
// flags, ...); the operations of the line interface give nothing yet (no speed, no category, no
// names, no paths, false).
class LineFeatureProxyFDNT : public FeatureProxyFDNT<DbLineFeature> {
public:
    LineFeatureProxyFDNT();
    ~LineFeatureProxyFDNT() override;

    uint32_t GetAverageSpeed() override { return 0; }
    int32_t GetRoadCategory() override { return 0; }
    int32_t GetRoadType() override { return 0; }
    int32_t GetRoadClass() override { return 0; }
    ZtString GetRouteNumber(uint8_t& routeNumberType) override
    {
        routeNumberType = 0;
        return ZtString();
    }
    int32_t GetCountryId() override { return 0; }
    void GetSmallestUnitPaths(SmallestUnitPathList&, int32_t&) override { }
    void GetOrder8Areas(AdminUnitRefList&) override { }
    void GetBuiltUpAreas(AdminUnitRefList&) override { }
    bool GetAdditionalName(GDFName&) override { return false; }
    bool IsMotorway() override { return false; }
    bool IsFollowedByClass7500() override { return false; }
    bool IsTollRoad() override { return false; }
    bool IsTollRoadOfSecondKind() override { return false; }
    const WkArrayExtL<RdsTmcElementFI>* GetRdsTmcElements(ZtString, uint8_t, uint8_t) override
    {
        return &m_rdsTmcSelection;
    }
    const WkArrayExtL<RdsTmcElementFI>* GetAllRdsTmcElements() override { return &m_rdsTmcElements; }
    bool GetPreferredName(ZtString& out) override
    {
        out.Clear();
        return false;
    }
    bool GetRoadNames(WkArrayExtL<RoadNameItem>&) override { return false; }
    bool IsToll() override { return false; }
    void GetAdditionalInfo(WkArrayExtL<GDFName>&) override { }
    bool HasPlaceNames() override { return false; }
    bool IsFreewayOrMotorway() override { return false; }

    WkArrayExtL<RdsTmcElementFI> m_rdsTmcElements;
    WkArrayExtL<RdsTmcElementFI> m_rdsTmcSelection;
};
