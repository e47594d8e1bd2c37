#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/AdminUnitRef.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/SmallestUnitPathFI.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include "ZtString/ZtString.h"

#include <cstdint>

class DbComplexFeature;
class DbLineFeature;
class GDFName;
class RdsTmcElementFI;
class RoadNameItem;
class RouteNumberInfo;

// The supplier-independent interface through which the import stages (routing and guidance,
// geocoding, map drawing, POI, TMC) read a line feature of the GDF database.
class LineFeatureProxyFI {
public:
    virtual ~LineFeatureProxyFI() { }

    // km/h.
    virtual uint32_t GetAverageSpeed() = 0;
    // 0 .. 6.
    virtual int32_t GetRoadCategory() = 0;
    // 0 .. 7.
    virtual int32_t GetRoadType() = 0;
    // The class a map edge of the line gets (the road type), as the map drawing stage asks for it.
    int32_t GetMapClass() { return GetRoadType(); }
    virtual int32_t GetRoadClass() = 0;
    // The route number to show and its type; empty when there is none.
    virtual ZtString GetRouteNumber(uint8_t& routeNumberType) = 0;
    // The internal country id of the line's ISO country code.
    virtual int32_t GetCountryId() = 0;
    // Appends the smallest-unit paths of the line.
    virtual void GetSmallestUnitPaths(SmallestUnitPathList& paths, int32_t& flag) = 0;
    virtual void GetOrder8Areas(AdminUnitRefList& areas) = 0;
    virtual void GetBuiltUpAreas(AdminUnitRefList& areas) = 0;
    virtual bool GetAdditionalName(GDFName& out) = 0;
    virtual bool IsMotorway() = 0;
    virtual bool IsFollowedByClass7500() = 0;
    virtual bool IsTollRoad() = 0;
    virtual bool IsTollRoadOfSecondKind() = 0;
    // Whether the line carries a special charge (a toll of the second kind), as the routing stage
    // asks for it.
    bool HasSpecialCharge() { return IsTollRoadOfSecondKind(); }
    // The name entries that the selected-road test of the map drawing stage compares with the
    // country's road selection list: the line's route numbers.
    virtual const WkArrayExtL<RouteNumberInfo>* GetSelectionNames() = 0;
    // The elements of a country code and table number whose name matches.
    virtual const WkArrayExtL<RdsTmcElementFI>* GetRdsTmcElements(
        ZtString name, uint8_t countryCode, uint8_t tableNumber)
        = 0;
    virtual const WkArrayExtL<RdsTmcElementFI>* GetAllRdsTmcElements() = 0;
    // For a walk that needs the RDS-TMC elements of many lines and nothing else: the fields of a line
    // feature record (setFields) from which RdsTmcElementsOf gives what GetAllRdsTmcElements gives
    // for the whole record. Null (the default) where the elements come from more than the record's
    // own fields: the walk then loads each line whole.
    virtual const char* RdsTmcFields() const { return nullptr; }
    // Appends the elements of a record read with RdsTmcFields, with GetAllRdsTmcElements' reports;
    // nothing where RdsTmcFields is null.
    virtual void RdsTmcElementsOf(const DbLineFeature&, WkArrayExtL<RdsTmcElementFI>&) const { }
    virtual bool GetPreferredName(ZtString& out) = 0;
    virtual bool GetRoadNames(WkArrayExtL<RoadNameItem>& out) = 0;
    virtual bool IsToll() = 0;
    virtual void GetAdditionalInfo(WkArrayExtL<GDFName>& out) = 0;
    virtual bool HasPlaceNames() = 0;
    virtual bool IsFreewayOrMotorway() = 0;
    // Whether the road is one of controlled access (the record's freeway flag); nothing is loaded.
    virtual bool IsControlledAccess() = 0;
    // The administrative orders of a boundary line, in attribute order.
    virtual const WkArrayExtL<uint8_t>* GetAdministrativeOrders() = 0;
    // Appends the complex features of that class of which the line is a part, in the record's order;
    // nothing is loaded.
    virtual void GetComplexFeatures(int32_t featureClassCode, WkArrayExtL<dbReference<DbComplexFeature>>& features) = 0;
    // The exit number of the road (a motorway exit); false, with name unchanged, without one.
    virtual bool GetExitNumber(GDFName& name) = 0;
    // Whether the line carries postal codes of its own (the sub postal codes of its country).
    virtual bool HasSubPostalCodes() = 0;
    // Empties out and fills it with the names a map edge of the line shows: unless routeNumbersOnly
    // (heeded by the NAVTEQ family only), the official and then the alternate names, each one in the
    // country's language put in front; then the route number in front (in China only when the list is
    // still empty). True when a name in the country's language or a route number was added.
    virtual bool GetDisplayNames(WkArrayExtL<RoadNameItem>& out, bool routeNumbersOnly) = 0;
    // Whether the line lies in a relationship 2200 with a line of class 7500 whose "BT" is 4.
    virtual bool IsTunnel() = 0;
};
