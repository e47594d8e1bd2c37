#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/QVXCreator/Export/Common/IndexItemCollector.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/StreetFirst/FullStreetReferenceItem.h"

#include <cstdint>

class DbAdministrative;
class DbStreet;

// The street-first index of a country. So far: gathering the full street reference items of a
// street, one per index word of each named area that contains it (its own area chain up to the
// order-8 or alternative area, and the chain of each alternative area of its smallest unit).
//
// Error channel: numbers that do not fit their fields, and areas or units missing from their lists,
// are reported to the assertion handler; the gathering goes on with the values cut.
class StreetFirstExporter {
public:
    static void CollectStreetReferences(dbReference<DbStreet> street, IndexItemCollector<FullStreetReferenceItem>& collector);
    static void CollectAdministrativeReferences(dbReference<DbAdministrative> area, uint32_t smallestUnitNumber,
        const dbArray<DbStreetData>& streetData, dbReference<DbStreet> street,
        IndexItemCollector<FullStreetReferenceItem>& collector);
    // The unit's number within the area's administrative cluster: the units of the areas before it in
    // the cluster, then the unit's position in the area's own list.
    static uint32_t GetSmallestUnitNumberInCluster(dbReference<DbAdministrative> area, dbReference<DbSmallestUnit> unit);
};
