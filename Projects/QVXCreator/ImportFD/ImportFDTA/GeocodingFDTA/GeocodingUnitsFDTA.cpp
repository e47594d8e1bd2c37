// The TeleAtlas geocoding handler's own way to the smallest units of a road element: its localities.
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/GeocodingHandlerFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/QVXCreator/Import/GeocodingFI/RoadElemGeocodingInfoFI.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/AdministrativeHandlerFDTA.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

// Resolves the element's locality paths to smallest units and forms streets in each unit that
// doneUnits does not hold yet. The array is both read and extended here, so a unit met again, in
// this call or a later one given the same array, does not get its streets twice.
void GeocodingHandlerFDTA::CreateStreetsForSupplierSmallestUnits(RoadElemGeocodingInfoFI& roadElement,
    dbCursor<DbRoutingEdge>& routingEdge, const dbRectangle& edgeRect, RoadElemGeocodingInfoFI& collector,
    dbArray<dbReference<DbSmallestUnit>>& doneUnits)
{
    if (roadElement.m_supplierUnits != 1)
        AssertionFailed("GeocodingHandlerFDTA", 102);
    // Without the handler no locality can be resolved, so the call ends with doneUnits unchanged.
    if (m_administrativeHandlerFDTA == nullptr) {
        WK_ASSERTION_FAILED();
        return;
    }
    dbArray<dbReference<DbSmallestUnit>> units;
    m_administrativeHandlerFDTA->GetSmallestUnitsOfLine(roadElement.m_smallestUnitPaths, units);
    for (const dbReference<DbSmallestUnit>& unit : units) {
        if (dbArrayIndexOf(doneUnits, unit) >= 0)
            continue;
        // Entered in the same pass, so a unit repeated within units is caught too.
        doneUnits.append(unit);
        CreateStreetsInSmallestUnit(routingEdge, edgeRect, roadElement, collector, unit);
    }
}
