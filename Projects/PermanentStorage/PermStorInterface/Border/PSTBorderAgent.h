#pragma once

#include "Projects/PermanentStorage/PermStorInterface/Border/PSTBorderPoint.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include "ZtString/ZtString.h"
#include "ZtString/ZtStringArray.h"

#include <cstdint>

// The border points of the permanent store: the crossings between separately compiled export
// zones, created once and found again by every later run from either side. Every operation needs
// an open store and throws PSTException: ConnectionError when the store is not open,
// DatabaseInconsistence when stored data contradicts itself, QueryError when the server rejects a
// statement. A failed operation leaves the store as it was.
class PSTBorderAgent {
public:
    virtual ~PSTBorderAgent() { }

    // Appends the border points of the given export zones to points, each once (also when it lies
    // between two of the zones or is already in points). The caller owns the appended points.
    // Returns the number of zones given.
    virtual uint32_t GetBorderPoints(const WkArrayExtL<uint32_t>& exportZones, WkArrayExtL<PSTBorderPoint*>& points)
        = 0;

    // Finds the normal-level border point within x +- dx, y +- dy on level z, or creates it with
    // new border nodes in the border clusters of both zones, a border edge owned by exportZone1, the
    // position, the names of both sides and the source. created (when given) tells which of the two
    // happened. The caller owns the result.
    virtual PSTBorderPoint* CreateBorderPoint(int32_t x, int32_t dx, int32_t y, int32_t dy, int32_t z,
        int32_t worldRegion, uint32_t exportZone1, uint32_t exportZone2, const ZtStringArray& names1,
        const ZtStringArray& names2, const ZtString& source, bool* created = nullptr)
        = 0;

    // Finds or creates the supra-level nodes and edge of the border point whose normal border node
    // in exportZone has the given cluster number and node number (the low 8 bits of node); the
    // other end must have otherClusterNumber and the node number in the low 8 bits of otherNode.
    // Node 1 of the result is the supra node of exportZone, node 2 that of the other zone. The
    // caller owns the result.
    virtual PSTBorderPoint* CreateSupraBorder(int32_t worldRegion, uint32_t clusterNumber, uint32_t node,
        uint32_t exportZone, uint32_t otherClusterNumber, uint32_t otherNode)
        = 0;
};
