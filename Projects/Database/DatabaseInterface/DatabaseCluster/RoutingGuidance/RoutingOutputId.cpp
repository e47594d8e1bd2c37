#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/RoutingOutputId.h"

#include "Projects/WkCommon/BinUtils/SecureCast.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

void CheckClusterNumber(uint32_t clusterNumber)
{
    WK_ASSERT(clusterNumber <= RoutingOutputId::kMaxClusterNumber);
}

// The low byte of a position; SecureCast reports -1 and positions above 255, and position 255 is
// reported here since its low byte is the mark of a missing member.
uint32_t PositionByte(int32_t position)
{
    WK_ASSERT(position != 255);
    return SecureCast<uint8_t>(position);
}

} // namespace

uint32_t RoutingOutputId::ForRouting(uint8_t layer, uint32_t clusterNumber, int32_t position)
{
    CheckClusterNumber(clusterNumber);
    const uint32_t id = ((static_cast<uint32_t>(layer) << 21) | clusterNumber) << 8;
    return id | PositionByte(position);
}

uint32_t RoutingOutputId::ForSupra(uint32_t clusterNumber, int32_t position)
{
    CheckClusterNumber(clusterNumber);
    const uint32_t id = (clusterNumber | 0xC00000u) << 8;
    if (position < 0) {
        WK_ASSERTION_FAILED();
        return id;
    }
    return id | PositionByte(position);
}

void RoutingOutputId::Split(uint32_t id, uint8_t& layer, int32_t& clusterNumber, int32_t& index)
{
    layer = static_cast<uint8_t>(id >> 29);
    clusterNumber = static_cast<int32_t>((id >> 8) & kMaxClusterNumber);
    index = static_cast<int32_t>(id & 0xFF);
}
