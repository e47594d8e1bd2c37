/*
 * Gives access to the header, edge entries and speed patterns of a traffic-pattern cluster
 * directly in its bytes. Edge entries have a fixed size and are addressed by edge number, while
 * patterns are found through the stored header length. The edge count must be written before the
 * edge entries, because both the reader and the writer check edge numbers against it. The header
 * length must be in place before a pattern is located.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRouting/OnBTrafficPatternCluster.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

const uint32_t kHeaderSize = 8;
const uint32_t kEntrySize = 3;

// Edge 2, for example, has its 3 bytes at 8 + 3 * 2 = 14.
uint32_t EntryPosition(uint32_t edge)
{
    return kHeaderSize + kEntrySize * edge;
}

} // namespace

uint32_t OnBTrafficPatternCluster::GetHeaderLength(const uint8_t* cluster)
{
    return OnBByteOrder::ReadU16(cluster) & 0x3FFF;
}

uint32_t OnBTrafficPatternCluster::GetClusterType(const uint8_t* cluster)
{
    return (cluster[1] >> 6) & 1;
}

uint32_t OnBTrafficPatternCluster::GetSpeedStorageType(const uint8_t* cluster)
{
    return cluster[1] >> 7;
}

uint32_t OnBTrafficPatternCluster::GetWeekdayArraySize(const uint8_t* cluster)
{
    return BitMaskAccessor::GetBits24(cluster, 0, 3, 2);
}

uint32_t OnBTrafficPatternCluster::GetProfileIndex(const uint8_t* cluster, uint32_t day)
{
    if (day > 6) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    // The day fields follow the 3-bit array size: Tuesday, day 2, lies at bits 9-11. Day 6 takes
    // the last bits, 21-23, so a larger day would leave the 24-bit word.
    return BitMaskAccessor::GetBits24(cluster, 3 + 3 * day, 3, 2);
}

uint32_t OnBTrafficPatternCluster::GetPatternType(const uint8_t* cluster, uint32_t edge, Direction direction)
{
    if (edge >= GetEdgeCount(cluster)) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    return BitMaskAccessor::GetBits24(cluster, direction == AtoB ? 0 : 12, 1, EntryPosition(edge));
}

uint32_t OnBTrafficPatternCluster::GetPatternIndex(const uint8_t* cluster, uint32_t edge, Direction direction)
{
    if (edge >= GetEdgeCount(cluster)) {
        WK_ASSERTION_FAILED();
        // 0 is a valid pattern index, so a bad edge number gives the "none" value instead.
        return kNoPattern;
    }
    const uint32_t index = BitMaskAccessor::GetBits24(cluster, direction == AtoB ? 1 : 13, 11, EntryPosition(edge));
    WK_ASSERT(index <= kLargestPatternIndex || index == kNoPattern);
    return index;
}

// The caller supplies the pattern size, which has to cover all day profiles. Two profiles at 15
// minutes and two bytes per value take 2 * 96 * 2 = 384 bytes, so pattern 3 starts 1152 bytes
// after the header. The product is formed in 64 bits so that it cannot wrap at 32.
const uint8_t* OnBTrafficPatternCluster::GetPattern(const uint8_t* cluster, uint32_t k, uint32_t patternBytes)
{
    return cluster + GetHeaderLength(cluster) + static_cast<uint64_t>(k) * patternBytes;
}

void OnBTrafficPatternClusterWriter::SetHeaderLength(uint8_t* cluster, uint32_t length)
{
    // The field has 14 bits, of which readers take 11.
    WK_ASSERT(length <= 2047);
    // The upper two bits of this 16-bit word hold the cluster type and the speed storage type.
    BitMaskAccessor::SetBits16(length, cluster, 0, 14, 0);
}

void OnBTrafficPatternClusterWriter::SetClusterType(uint8_t* cluster, uint32_t type)
{
    BitMaskAccessor::SetBitField(type, cluster, 6, 1, 1);
}

void OnBTrafficPatternClusterWriter::SetSpeedStorageType(uint8_t* cluster, uint32_t type)
{
    BitMaskAccessor::SetBitField(type, cluster, 7, 1, 1);
}

void OnBTrafficPatternClusterWriter::SetWeekdayArraySize(uint8_t* cluster, uint32_t size)
{
    BitMaskAccessor::SetBits24(size, cluster, 0, 3, 2);
}

void OnBTrafficPatternClusterWriter::SetProfileIndex(uint8_t* cluster, uint32_t day, uint32_t index)
{
    if (day > 6) {
        WK_ASSERTION_FAILED();
        return;
    }
    // Tighter than the field, which could also hold 7: seven weekdays need at most seven different
    // profiles, 0 to 6.
    WK_ASSERT(index <= 6);
    BitMaskAccessor::SetBits24(index, cluster, 3 + 3 * day, 3, 2);
}

void OnBTrafficPatternClusterWriter::SetEdgeCount(uint8_t* cluster, uint32_t count)
{
    // One byte limits a cluster to 255 edges, for which the header takes 8 + 3 * 255 = 773 bytes.
    BitMaskAccessor::Set8Bit(cluster, 5, count);
}

void OnBTrafficPatternClusterWriter::SetTimeResolution(uint8_t* cluster, uint32_t minutes)
{
    BitMaskAccessor::Set8Bit(cluster, 6, minutes);
}

void OnBTrafficPatternClusterWriter::SetCountryCode(uint8_t* cluster, uint32_t code)
{
    BitMaskAccessor::Set8Bit(cluster, 7, code);
}

void OnBTrafficPatternClusterWriter::SetEdgeEntry(
    uint8_t* cluster, uint32_t edge, OnBTrafficPatternCluster::Direction direction, uint32_t type, uint32_t index)
{
    if (edge >= OnBTrafficPatternCluster::GetEdgeCount(cluster)) {
        WK_ASSERTION_FAILED();
        return;
    }
    // Each direction has 12 bits, one for the type and eleven for the index; B to A uses the upper
    // half of the entry.
    const uint32_t shift = direction == OnBTrafficPatternCluster::AtoB ? 0 : 12;
    BitMaskAccessor::SetBits24(type, cluster, shift, 1, EntryPosition(edge));
    BitMaskAccessor::SetBits24(index, cluster, shift + 1, 11, EntryPosition(edge));
}
