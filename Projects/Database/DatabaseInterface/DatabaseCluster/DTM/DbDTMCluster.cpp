/*
 * Describes the terrain cluster table, converts between its scaled integers and real values, and
 * builds its rectangle index at most once per run. The conversions are plain arithmetic; only
 * CreateIndexes asks the database for work.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMCluster.h"

#include "Projects/Database/DatabaseInterface/DatabaseShared/RunTimeIndexes.h"
#include "Projects/WkCommon/BinUtils/SecureCast.h"

#include <cmath>

DB_DESCRIBE(DbLightningInterval, DB_FIELD(m_minAngle), DB_FIELD(m_maxAngle))
DB_DESCRIBE(DbDTMCluster, DB_FIELD(m_clusterID), DB_FIELD(m_wgsRect), DB_FIELD(m_mercRect), DB_FIELD(m_accuracy),
    DB_FIELD(m_numPointsPerRow), DB_FIELD(m_unitSize), DB_FIELD(m_normalPatchIdx), DB_FIELD(m_discretizationLevel),
    DB_FIELD(m_minLayer), DB_FIELD(m_maxLayer), DB_FIELD(m_heights), DB_FIELD(m_lightningIntervals))
DB_REGISTER_TABLE(DbDTMCluster)

namespace {

// Stays false after a failed attempt, so the next CreateIndexes call tries again.
bool wgsRectIndexCreated = false;

} // namespace

double DbDTMCluster::CoordToDegrees(int32_t coordinate)
{
    return coordinate * 1e-7;
}

int32_t DbDTMCluster::DegreesToCoord(double degrees)
{
    // A float holds 24 significant bits, so large products move in steps: near 50 degrees the
    // product 500000000 has neighbours 32 apart, and a coordinate turned into degrees and back can
    // change.
    const float product = static_cast<float>(degrees) * 1e7f;
    return static_cast<int32_t>(std::lround(product));
}

int32_t DbDTMCluster::ToTenThousandths(float value)
{
    const int32_t result = static_cast<int32_t>(std::lround(value * 10000.0f));
    // The value is meant to be unsigned: a negative one is reported by the checked conversion.
    (void)SecureCast<uint32_t>(result);
    return result;
}

bool DbDTMCluster::CreateIndexes()
{
    if (!wgsRectIndexCreated)
        wgsRectIndexCreated = CreateRunTimeIndexes(dbTable(), { u"m_wgsRect" });
    return wgsRectIndexCreated;
}
