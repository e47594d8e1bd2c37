#pragma once

#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"
#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

#include <cstdint>

class MapEdge;

// The lists that the map drawing stage and its supplier objects pass: object identifiers of GDF
// features (area features of a layer, a set of areas to merge, a group of line features to merge
// into edges).
typedef WkArrayExtL<uint32_t, uint32_t> MapFeatureIdList;
typedef WkArrayExtL<MapFeatureIdList> MapLineFeatureGroups;
// Line features of a layer that a supplier object marks (the selected roads of the layer).
typedef WkMapExtL<uint32_t, uint32_t, uint8_t, uint8_t> MapSelectedRoadMap;
// The line features of one group, each with the edge it was merged into (null: not yet merged).
typedef WkMapExtL<uint32_t, uint32_t, MapEdge*, MapEdge*> MapEdgeAssignmentMap;
