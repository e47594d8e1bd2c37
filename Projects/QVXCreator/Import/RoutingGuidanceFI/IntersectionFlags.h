#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbRoutingEdge;

// The intersection flags of the guidance edges of a routing edge, as the corrections of complex
// intersections read them (records are read through cursors of their own; dbException for references
// the databases do not hold).
namespace IntersectionFlags {

// Whether every guidance edge is intersection-internal (true without guidance edges).
bool AllInternal(const DbRoutingEdge& edge);
bool AllInternal(dbReference<DbRoutingEdge> edge);
// Whether every guidance edge is a plural junction (true without guidance edges).
bool AllPlural(dbReference<DbRoutingEdge> edge);
// Whether a guidance edge is a plural junction or intersection-internal.
bool AnyInternalOrPlural(dbReference<DbRoutingEdge> edge);
// The form of way of the GDF line feature with the combined id; a combined id that does not name
// exactly one line feature is reported and gives 255 (none).
uint8_t FormOfWayOf(uint64_t combinedLineFeatureId);

} // namespace IntersectionFlags
