#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

// A lighting interval of a terrain cluster.
struct DbLightningInterval {
    DbLightningInterval() = default;
    DbLightningInterval(uint8_t minAngle, uint8_t maxAngle) : m_minAngle(minAngle), m_maxAngle(maxAngle) {}
    DbLightningInterval(const DbLightningInterval&) = default;
    DbLightningInterval& operator=(const DbLightningInterval&) = default;
    virtual ~DbLightningInterval() {}

    uint8_t m_minAngle = 0; // lowest angle
    uint8_t m_maxAngle = 255; // highest angle

    DB_STRUCT_CLASS();
};

// A terrain cluster: a grid of heights over a rectangle in WGS 84 (10^-7 degree) and in Mercator
// coordinates, used by the layers m_minLayer to m_maxLayer. Index made at run time: m_wgsRect
// (spatial), which serves queries such as "m_minLayer <= L and L <= m_maxLayer and m_wgsRect overlaps R".
class DbDTMCluster {
public:
    DbDTMCluster() = default;
    DbDTMCluster(const DbDTMCluster&) = default;
    DbDTMCluster& operator=(const DbDTMCluster&) = default;
    virtual ~DbDTMCluster() {}

    uint32_t m_clusterID = 0xFFFF; // id of the cluster
    dbRectangle m_wgsRect; // area in WGS 84 coordinates
    dbRectangle m_mercRect; // area in Mercator coordinates
    int32_t m_accuracy = 0; // accuracy in units of 10^-4
    uint16_t m_numPointsPerRow = 0; // grid points per row
    uint16_t m_unitSize = 0; // unit size
    int32_t m_normalPatchIdx = -1; // index of the normal-vector patch
    uint8_t m_discretizationLevel = 255; // discretisation level
    uint8_t m_minLayer = 255; // lowest layer that uses it
    uint8_t m_maxLayer = 255; // highest layer that uses it
    dbArray<int16_t> m_heights; // the heights, row by row
    dbArray<DbLightningInterval> m_lightningIntervals; // lighting intervals

    // A coordinate in units of 10^-7 degree as degrees.
    static double CoordToDegrees(int32_t coordinate);
    // Degrees as a coordinate in units of 10^-7 degree, computed in single precision as the terrain
    // files were made: the degrees and their product with 10^7 are each rounded to float, the product
    // then rounded half away from zero.
    static int32_t DegreesToCoord(double degrees);
    // The value times 10^4 (in single precision) rounded half away from zero; a negative result is
    // reported and returned as it is.
    static int32_t ToTenThousandths(float value);

    // Creates the run-time index on m_wgsRect. Once it has returned true in this run it returns true
    // at once without asking the database again.
    static bool CreateIndexes();

    DB_RECORD_CLASS();
};
