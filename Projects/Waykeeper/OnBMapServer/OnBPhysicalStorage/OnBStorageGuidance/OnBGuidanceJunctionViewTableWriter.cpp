#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceJunctionViewTableWriter.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigGuidance.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

bool OnBGuidanceJunctionViewTableWriter::Build(
    const std::vector<std::string>& names, const OnBFormatConfigGuidance& guidance, std::vector<uint8_t>& table)
{
    const uint32_t count = static_cast<uint32_t>(names.size());
    const uint32_t header = guidance.m_junctionViewTableHeaderSize;
    const uint32_t entry = guidance.m_junctionViewTableEntrySize;
    table.assign(header + static_cast<size_t>(entry) * count, 0);
    OnBByteOrder::WriteU32(table.data(), count);
    for (uint32_t i = 0; i < count; i++) {
        const size_t offset = table.size();
        if (offset > 0xFFFF) {
            WK_ASSERTION_FAILED();
            table.clear();
            return false;
        }
        OnBByteOrder::WriteU16(table.data() + header + entry * i, static_cast<uint16_t>(offset));
        table.insert(table.end(), names[i].begin(), names[i].end());
        table.push_back(0);
    }
    return true;
}

uint32_t OnBGuidanceJunctionViewTableWriter::GetCount(const uint8_t* table)
{
    return OnBByteOrder::ReadU32(table);
}

std::string OnBGuidanceJunctionViewTableWriter::GetName(
    const uint8_t* table, const OnBFormatConfigGuidance& guidance, uint32_t i)
{
    if (i >= GetCount(table)) {
        WK_ASSERTION_FAILED();
        return std::string();
    }
    const uint32_t offset = OnBByteOrder::ReadU16(
        table + guidance.m_junctionViewTableHeaderSize + guidance.m_junctionViewTableEntrySize * i);
    return std::string(reinterpret_cast<const char*>(table + offset));
}
