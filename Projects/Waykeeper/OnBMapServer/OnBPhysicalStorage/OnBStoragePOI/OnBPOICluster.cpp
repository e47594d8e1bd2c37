#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStoragePOI/OnBPOICluster.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

uint32_t OnBPOICluster::GetPOIReference(uint32_t i) const
{
    if (i >= m_referenceCount || m_referenceTable == nullptr) {
        AssertionFailed("OnBPOICluster", 40);
        return 0;
    }
    return OnBByteOrder::ReadU32(m_referenceTable + 4 * static_cast<uint64_t>(i));
}

uint32_t OnBPOI::GetChildCount(const uint8_t* nameHeader, uint32_t width)
{
    if (width > 16) {
        AssertionFailed("OnBPOI", 60);
        width = 16;
    }
    const uint32_t word = OnBByteOrder::ReadU16(nameHeader + 1);
    return word & ((1u << width) - 1);
}
