/*
 * Forwards the chunk and cluster number queries to the cluster table object owned by the
 * MySQLDatabase. Each query first passes through Database(), which tests the pointer from
 * SetDatabase anew, so the agent can be constructed and handed around before the store opens, and
 * no query result is kept here.
 */
#include "Projects/PermanentStorage/PermStorImplMySQL/ClusterImpl/PSTClusterAgentImpl.h"

#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLDatabase.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLCluster/MySQLRoutingCluster.h"
#include "Projects/PermanentStorage/PermStorInterface/PSTException.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

MySQLDatabase& PSTClusterAgentImpl::Database() const
{
    // Both pointers are tested, so the callers below dereference GetClusterTable() without a check
    // of their own.
    if (m_database == nullptr || m_database->GetClusterTable() == nullptr) {
        WK_ASSERTION_FAILED();
        throw PSTException(PSTException::ConnectionError, ZtString(MySQLDatabase::kNotConnected));
    }
    return *m_database;
}

uint32_t PSTClusterAgentImpl::GetChunkOffset(int32_t worldRegion, uint32_t exportZone, uint32_t chunkIndex)
{
    return Database().GetClusterTable()->GetChunkOffset(worldRegion, exportZone, chunkIndex);
}

uint32_t PSTClusterAgentImpl::GetFirstClusterNumber(int32_t worldRegion, uint32_t exportZone)
{
    return Database().GetClusterTable()->GetFirstClusterNumber(worldRegion, exportZone);
}

uint32_t PSTClusterAgentImpl::GetLastClusterNumber(int32_t worldRegion, uint32_t exportZone, uint32_t& lastChunkIndex)
{
    return Database().GetClusterTable()->GetLastClusterNumber(worldRegion, exportZone, lastChunkIndex);
}
