#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMNormalCluster.h"

#include "Projects/Database/DatabaseInterface/DatabaseShared/RunTimeIndexes.h"
#include "Projects/WkCommon/BinUtils/SecureCast.h"

DB_DESCRIBE(DbDTMNormalCluster, DB_FIELD(m_discretizationLayer), DB_FIELD(m_latitudeIndex),
    DB_FIELD(m_numPointsPerRow), DB_FIELD(m_sinPhi), DB_FIELD(m_cosPhi), DB_FIELD(m_sinTheta), DB_FIELD(m_cosTheta))
DB_REGISTER_TABLE(DbDTMNormalCluster)

namespace {

bool normalIndexesCreated = false;

} // namespace

bool DbDTMNormalCluster::SetPointsPerRow(uint32_t count)
{
    // Each array is sized by the count as a signed 32-bit value; one that does not fit is reported
    // before each resize, and the array is not resized to a negative size.
    dbArray<int32_t>* arrays[] = { &m_sinTheta, &m_cosTheta, &m_sinPhi, &m_cosPhi };
    for (dbArray<int32_t>* array : arrays) {
        const int32_t size = SecureCast<int32_t>(count);
        array->resize(size < 0 ? 0 : static_cast<size_t>(size));
    }
    m_numPointsPerRow = SecureCast<uint16_t>(count);
    return true;
}

bool DbDTMNormalCluster::CreateIndexes()
{
    if (normalIndexesCreated)
        return true;
    if (CreateRunTimeIndexes(dbTable(), { u"m_discretizationLayer" }))
        normalIndexesCreated = CreateRunTimeIndexes(dbTable(), { u"m_latitudeIndex" });
    return normalIndexesCreated;
}
