/*
 * Finds and decodes one optional text of a road-name record by following a chain of offsets: area
 * count, record offset table, the record, the record's own part offsets, the text. Each position
 * is checked against the cluster size before the bytes there are read. A clear part flag gives
 * false without a report; a position beyond the cluster gives false with one.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/OnBStorageRoadNameAdditionalInfo.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBHelper.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/OnBStorageRoadNameWriter.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

bool OnBStorageRoadNameAdditionalInfo::Read(
    const uint8_t* cluster, uint32_t clusterSize, uint32_t roadNameId, OnBFormatConfigSet& set, ZtString& text)
{
    // Emptied first, so a false result does not leave the caller with an earlier text.
    text = ZtString();
    const OnBFormatConfigRoadName& keys = *set.GetRoadNameConfig();
    // Positions are kept in 64 bits so that sums of 32-bit values cannot wrap round and pass the
    // size checks.
    const uint64_t countAt = keys.m_areaTableCountOffset;
    if (cluster == nullptr || countAt + 2 > clusterSize) {
        AssertionFailed("OnBStorageRoadNameAdditionalInfo", 20);
        return false;
    }
    const uint32_t areas = OnBByteOrder::ReadU16(cluster + countAt);
    // With countAt 6 and 3 areas the table starts at 6 + 12 + 6 = 24, and record 5 has its entry
    // at 34. Without areas it follows the two count bytes directly.
    const uint64_t offsetTable = areas == 0 ? countAt + 2 : countAt + 4ull * areas + 6;
    const uint64_t entry = offsetTable + 2ull * (roadNameId & 0xFF);
    if (entry + 2 > clusterSize) {
        AssertionFailed("OnBStorageRoadNameAdditionalInfo", 27);
        return false;
    }
    const uint64_t record = OnBByteOrder::ReadU16(cluster + entry);
    if (record + 1 > clusterSize) {
        AssertionFailed("OnBStorageRoadNameAdditionalInfo", 32);
        return false;
    }
    const uint32_t flags = cluster[record];
    const uint32_t bit = OnBStorageRoadNameWriter::kAdditionalInfo;
    if ((flags & (1u << bit)) == 0)
        return false;
    // Offsets are stored just for the parts present, so the slot is the number of set flags below
    // this one: flags 0x15 (bits 0, 2 and 4) give slot 2.
    uint32_t slot = 0;
    for (uint32_t b = 0; b < bit; b++)
        slot += (flags >> b) & 1;
    const uint64_t slotAt = record + keys.m_offsetTableOffset + 2ull * slot;
    if (slotAt + 2 > clusterSize) {
        AssertionFailed("OnBStorageRoadNameAdditionalInfo", 44);
        return false;
    }
    const uint64_t textAt = record + OnBByteOrder::ReadU16(cluster + slotAt);
    // The second test is for the header byte cluster[3] read below, which the offset checks do not
    // cover.
    if (textAt >= clusterSize || clusterSize < 4) {
        AssertionFailed("OnBStorageRoadNameAdditionalInfo", 49);
        return false;
    }
    const uint32_t coding = (cluster[3] >> 3) & 3;
    text = OnBHelper::DecodeString(cluster + textAt, coding, clusterSize - textAt);
    return true;
}
