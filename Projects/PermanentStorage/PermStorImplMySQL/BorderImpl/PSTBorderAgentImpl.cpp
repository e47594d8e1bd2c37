/*
 * Forwards border point requests to the MySQL database the agent is connected to. Each request
 * goes through Database(), which stops a call without a connection by throwing, so the methods do
 * not check the pointer themselves.
 */
#include "Projects/PermanentStorage/PermStorImplMySQL/BorderImpl/PSTBorderAgentImpl.h"

#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLDatabase.h"
#include "Projects/PermanentStorage/PermStorInterface/PSTException.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

// Reports an assertion and throws a ConnectionError while m_database is null, so callers get a
// reference and have no null to test.
MySQLDatabase& PSTBorderAgentImpl::Database() const
{
    if (m_database == nullptr) {
        WK_ASSERTION_FAILED();
        throw PSTException(PSTException::ConnectionError, ZtString(MySQLDatabase::kNotConnected));
    }
    return *m_database;
}

uint32_t PSTBorderAgentImpl::GetBorderPoints(
    const WkArrayExtL<uint32_t>& exportZones, WkArrayExtL<PSTBorderPoint*>& points)
{
    Database().MySQLGetBorderPoints(exportZones, points);
    // Gives the number of export zones asked for, not of points; the points come back through the
    // points array.
    return static_cast<uint32_t>(exportZones.GetSize());
}

PSTBorderPoint* PSTBorderAgentImpl::CreateBorderPoint(int32_t x, int32_t dx, int32_t y, int32_t dy, int32_t z,
    int32_t worldRegion, uint32_t exportZone1, uint32_t exportZone2, const ZtStringArray& names1,
    const ZtStringArray& names2, const ZtString& source, bool* created)
{
    return Database().MySQLCreateBorderPoint(
        x, dx, y, dy, z, worldRegion, exportZone1, exportZone2, names1, names2, source, created);
}

PSTBorderPoint* PSTBorderAgentImpl::CreateSupraBorder(int32_t worldRegion, uint32_t clusterNumber, uint32_t node,
    uint32_t exportZone, uint32_t otherClusterNumber, uint32_t otherNode)
{
    return Database().MySQLCreateSupraBorder(
        worldRegion, clusterNumber, node, exportZone, otherClusterNumber, otherNode);
}
