#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceLaneConnectivity.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigGuidance.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

uint32_t IdOffset(const uint8_t* extension, const OnBFormatConfigGuidance& guidance)
{
    return guidance.m_laneConnectivityHeaderSize + OnBGuidanceLaneConnectivity::GetGroupCount(extension);
}

uint32_t Total(const uint8_t* extension, const OnBFormatConfigGuidance& guidance)
{
    return OnBGuidanceLaneConnectivity::GetCumulativeCount(
        extension, guidance, static_cast<int32_t>(OnBGuidanceLaneConnectivity::GetGroupCount(extension)) - 1);
}

uint32_t ConnectionOffset(const uint8_t* extension, const OnBFormatConfigGuidance& guidance, uint32_t c)
{
    return IdOffset(extension, guidance) + 4 * Total(extension, guidance) + guidance.m_laneConnectionSize * c;
}

void WriteSize(uint8_t* extension, const OnBFormatConfigGuidance& guidance)
{
    BitMaskAccessor::Set16Bit(extension, 1,
        ConnectionOffset(extension, guidance, OnBGuidanceLaneConnectivity::GetConnectionCount(extension)));
}

} // namespace

uint32_t OnBGuidanceLaneConnectivity::GetSize(const uint8_t* extension)
{
    return OnBByteOrder::ReadU16(extension + 1);
}

uint32_t OnBGuidanceLaneConnectivity::GetMaskAtoB(const uint8_t* extension)
{
    return OnBByteOrder::ReadU16(extension + 3);
}

uint32_t OnBGuidanceLaneConnectivity::GetMaskBtoA(const uint8_t* extension)
{
    return OnBByteOrder::ReadU16(extension + 5);
}

uint32_t OnBGuidanceLaneConnectivity::GetCumulativeCount(
    const uint8_t* extension, const OnBFormatConfigGuidance& guidance, int32_t g)
{
    if (g < 0)
        return 0;
    if (static_cast<uint32_t>(g) >= GetGroupCount(extension)) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    return extension[guidance.m_laneConnectivityHeaderSize + g];
}

uint32_t OnBGuidanceLaneConnectivity::GetSuccessorCount(
    const uint8_t* extension, const OnBFormatConfigGuidance& guidance, uint32_t g)
{
    const int32_t group = static_cast<int32_t>(g);
    return GetCumulativeCount(extension, guidance, group) - GetCumulativeCount(extension, guidance, group - 1);
}

uint32_t OnBGuidanceLaneConnectivity::GetSuccessor(
    const uint8_t* extension, const OnBFormatConfigGuidance& guidance, uint32_t g, uint32_t k)
{
    if (g >= GetGroupCount(extension) || k >= GetSuccessorCount(extension, guidance, g)) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    const uint32_t number = GetCumulativeCount(extension, guidance, static_cast<int32_t>(g) - 1) + k;
    return OnBByteOrder::ReadU32(extension + IdOffset(extension, guidance) + 4 * number);
}

OnBGuidanceLaneConnectivity::Connection OnBGuidanceLaneConnectivity::GetConnection(
    const uint8_t* extension, const OnBFormatConfigGuidance& guidance, uint32_t c)
{
    Connection connection;
    if (c >= GetConnectionCount(extension)) {
        WK_ASSERTION_FAILED();
        return connection;
    }
    const uint8_t* item = extension + ConnectionOffset(extension, guidance, c);
    connection.m_toNodeB = (item[0] & 1) != 0;
    connection.m_group = (item[0] & 2) != 0;
    connection.m_toLaneInvalid = (item[0] & 4) != 0;
    connection.m_passengerCarNotAllowed = (item[0] & 8) != 0;
    connection.m_index = item[0] >> 4;
    connection.m_fromLane = item[1] & 0x0F;
    connection.m_toLane = item[1] >> 4;
    return connection;
}

void OnBGuidanceLaneConnectivityWriter::SetMasks(uint8_t* extension, uint32_t atoB, uint32_t btoA)
{
    BitMaskAccessor::Set16Bit(extension, 3, atoB);
    BitMaskAccessor::Set16Bit(extension, 5, btoA);
}

void OnBGuidanceLaneConnectivityWriter::SetConnectionCount(uint8_t* extension, uint32_t count)
{
    BitMaskAccessor::Set8Bit(extension, 7, count);
}

void OnBGuidanceLaneConnectivityWriter::SetGroupCount(
    uint8_t* extension, const OnBFormatConfigGuidance& guidance, uint32_t count)
{
    BitMaskAccessor::Set8Bit(extension, 8, count);
    if (OnBGuidanceLaneConnectivity::GetGroupCount(extension) == 0)
        WriteSize(extension, guidance);
}

void OnBGuidanceLaneConnectivityWriter::SetSuccessorCount(
    uint8_t* extension, const OnBFormatConfigGuidance& guidance, uint32_t g, uint32_t count)
{
    const uint32_t groups = OnBGuidanceLaneConnectivity::GetGroupCount(extension);
    if (g >= groups || count == 0) {
        WK_ASSERTION_FAILED();
        if (g >= groups)
            return;
    }
    const uint32_t cumulative
        = OnBGuidanceLaneConnectivity::GetCumulativeCount(extension, guidance, static_cast<int32_t>(g) - 1) + count;
    BitMaskAccessor::Set8Bit(extension, guidance.m_laneConnectivityHeaderSize + g, cumulative);
    if (g + 1 == groups)
        WriteSize(extension, guidance);
}

void OnBGuidanceLaneConnectivityWriter::SetSuccessor(
    uint8_t* extension, const OnBFormatConfigGuidance& guidance, uint32_t g, uint32_t k, uint32_t id)
{
    if (g >= OnBGuidanceLaneConnectivity::GetGroupCount(extension)
        || k >= OnBGuidanceLaneConnectivity::GetSuccessorCount(extension, guidance, g)) {
        WK_ASSERTION_FAILED();
        return;
    }
    const uint32_t number
        = OnBGuidanceLaneConnectivity::GetCumulativeCount(extension, guidance, static_cast<int32_t>(g) - 1) + k;
    OnBByteOrder::WriteU32(extension + IdOffset(extension, guidance) + 4 * number, id);
}

void OnBGuidanceLaneConnectivityWriter::SetConnection(uint8_t* extension, const OnBFormatConfigGuidance& guidance,
    uint32_t c, const OnBGuidanceLaneConnectivity::Connection& connection)
{
    if (c >= OnBGuidanceLaneConnectivity::GetConnectionCount(extension)) {
        WK_ASSERTION_FAILED();
        return;
    }
    const uint32_t at = ConnectionOffset(extension, guidance, c);
    BitMaskAccessor::SetBitField(connection.m_toNodeB ? 1 : 0, extension, 0, 1, at);
    BitMaskAccessor::SetBitField(connection.m_group ? 1 : 0, extension, 1, 1, at);
    BitMaskAccessor::SetBitField(connection.m_toLaneInvalid ? 1 : 0, extension, 2, 1, at);
    BitMaskAccessor::SetBitField(connection.m_passengerCarNotAllowed ? 1 : 0, extension, 3, 1, at);
    BitMaskAccessor::SetBitField(connection.m_index, extension, 4, 4, at);
    BitMaskAccessor::SetBitField(connection.m_fromLane, extension, 0, 4, at + 1);
    BitMaskAccessor::SetBitField(connection.m_toLane, extension, 4, 4, at + 1);
}
