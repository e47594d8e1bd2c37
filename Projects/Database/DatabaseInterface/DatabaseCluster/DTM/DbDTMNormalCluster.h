#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

// A terrain normal-vector cluster: the angles of the normal vectors of one discretisation layer and
// latitude band, found by m_discretizationLayer and m_latitudeIndex (both indexed at run time).
class DbDTMNormalCluster {
public:
    DbDTMNormalCluster() = default;
    DbDTMNormalCluster(const DbDTMNormalCluster&) = default;
    DbDTMNormalCluster& operator=(const DbDTMNormalCluster&) = default;
    virtual ~DbDTMNormalCluster() {}

    int32_t m_discretizationLayer = -1; // discretisation layer
    int32_t m_latitudeIndex = -1; // latitude index
    uint16_t m_numPointsPerRow = 0; // points per row
    dbArray<int32_t> m_sinPhi; // sines of phi
    dbArray<int32_t> m_cosPhi; // cosines of phi
    dbArray<int32_t> m_sinTheta; // sines of theta
    dbArray<int32_t> m_cosTheta; // cosines of theta

    // Sizes the four angle arrays to count elements each and stores count, narrowed to 16 bits, in
    // m_numPointsPerRow; a count that does not fit is reported. Returns true.
    bool SetPointsPerRow(uint32_t count);

    // Creates the run-time indexes on m_discretizationLayer and then, when that one was created now,
    // on m_latitudeIndex. Once it has returned true in this run it returns true at once.
    static bool CreateIndexes();

    DB_RECORD_CLASS();
};
