/*
 * Hands out cluster numbers to export zones in chunks of equal size. A chunk's offset is its place
 * among all chunks of the world region, so its clusters run from offset * size to offset * size +
 * size - 1. With size 1000, offset 3 covers 3000 to 3999. Zones take chunks in turn, so the chunks
 * of one zone need not be adjacent.
 */
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLCluster/MySQLRoutingCluster.h"

#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLDatabase.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLLockSet.h"
#include "Projects/PermanentStorage/PermStorInterface/Cluster/PSTClusterAgent.h"
#include "Projects/PermanentStorage/PermStorInterface/PSTException.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

// The methods here query no other table. An enclosing lock set has to include this table for
// writing too, as kBorderLocks does, because GetChunkOffset may insert.
const char* const kLock = "TRoutingCluster WRITE";

// Text that is not a decimal number means a damaged table and throws; type only goes into the
// message.
uint32_t ParseChunkOffset(const ZtString& text, const char* type)
{
    signed char ok = 0;
    const uint32_t value = text.ParseToUInt(&ok, 10);
    if (!ok)
        throw PSTException(PSTException::DatabaseInconsistence,
            ZtString("Error in Table TRoutingCluster: chunkOffset ") + text + "is not an " + type);
    return value;
}

} // namespace

uint32_t MySQLRoutingCluster::GetChunkOffset(int32_t worldRegion, uint32_t exportZone, uint32_t chunkIndex)
{
    // Look-up, count and insert must run under one lock: two runs that both counted 5 chunks would
    // otherwise both store offset 5.
    MySQLLockSet locks(Database(), kLock);
    uint32_t fields
        = Select("SELECT chunkOffset FROM TRoutingCluster WHERE worldRegion=? AND exportZone=? AND chunkIndex=?",
            MySQLParameters().AddInt(worldRegion).AddUInt(exportZone).AddUInt(chunkIndex));
    ZtStringArray row;
    uint32_t offset = 0;
    if (FetchRow(row, fields)) {
        offset = ParseChunkOffset(row[0], "int32");
    } else {
        // The count covers all zones of the region. With offsets 0 to 4 taken it is 5, the next
        // free offset. This holds only while no row is ever removed, since a lower count would
        // give out an offset in use.
        offset = SelectCount(
            "SELECT COUNT(*) FROM TRoutingCluster WHERE worldRegion=?", MySQLParameters().AddInt(worldRegion));
        Execute("INSERT INTO TRoutingCluster (worldRegion, exportZone, chunkIndex, chunkOffset) VALUES(?, ?, ?, ?)",
            MySQLParameters().AddInt(worldRegion).AddUInt(exportZone).AddUInt(chunkIndex).AddUInt(offset));
    }
    locks.Commit();
    return offset;
}

uint32_t MySQLRoutingCluster::GetFirstClusterNumber(int32_t worldRegion, uint32_t exportZone)
{
    // Tried without a lock first, as chunk 0 usually needs no insert. If it is missing,
    // GetChunkOffset looks again under its lock before taking it, so a chunk stored in between is
    // found and not doubled.
    const uint32_t fields
        = Select("SELECT chunkOffset FROM TRoutingCluster WHERE worldRegion=? AND exportZone=? AND chunkIndex=0",
            MySQLParameters().AddInt(worldRegion).AddUInt(exportZone));
    ZtStringArray row;
    const uint32_t offset
        = FetchRow(row, fields) ? ParseChunkOffset(row[0], "uint32") : GetChunkOffset(worldRegion, exportZone, 0);
    PSTClusterAgent* agent = Database().GetClusterAgent();
    WK_ASSERT(agent != nullptr);
    return offset * (agent != nullptr ? agent->GetChunkSize() : 1000);
}

uint32_t MySQLRoutingCluster::GetLastClusterNumber(int32_t worldRegion, uint32_t exportZone, uint32_t& lastChunkIndex)
{
    MySQLLockSet locks(Database(), kLock);
    const MySQLParameters zone = MySQLParameters().AddInt(worldRegion).AddUInt(exportZone);
    // Indexes run from 0 without gaps, so 3 rows make 2 the last index. With no rows the
    // subtraction wraps to 0xFFFFFFFF, the query below finds nothing, and the error branch is
    // taken. The lock keeps the count and the query consistent.
    lastChunkIndex = SelectCount("SELECT COUNT(*) FROM TRoutingCluster WHERE worldRegion=? AND exportZone=?", zone) - 1;
    const uint32_t fields
        = Select("SELECT chunkOffset FROM TRoutingCluster WHERE worldRegion=? AND exportZone=? AND chunkIndex=?",
            MySQLParameters().AddInt(worldRegion).AddUInt(exportZone).AddUInt(lastChunkIndex));
    ZtStringArray row;
    uint32_t result = 0;
    if (FetchRow(row, fields)) {
        const uint32_t offset = ParseChunkOffset(row[0], "int32");
        PSTClusterAgent* agent = Database().GetClusterAgent();
        WK_ASSERT(agent != nullptr);
        const uint32_t size = agent != nullptr ? agent->GetChunkSize() : 1000;
        // One below the start of the following chunk: size 1000 and offset 4 give 4999.
        result = size * (offset + 1) - 1;
    } else {
        GetLogger()->PrintW(0x30002000,
            u"ERROR: For the world region %d, export zone %d and chunkIndex = %d no chunkOffset in the table "
            u"TRoutingCluster!",
            worldRegion, exportZone, lastChunkIndex);
        WK_ASSERTION_FAILED();
    }
    locks.Commit();
    return result;
}
