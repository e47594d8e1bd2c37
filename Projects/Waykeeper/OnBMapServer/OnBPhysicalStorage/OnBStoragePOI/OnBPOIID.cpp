/*
 * Packs a cluster id and a position into one 32-bit value; each setter replaces just its own bits,
 * so the two can be called in either order.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStoragePOI/OnBPOIID.h"

#include "Projects/WkCommon/BinUtils/SecureCast.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

bool OnBPOIID::SetClusterId(uint32_t clusterId)
{
    const bool fits = clusterId < (1u << 24);
    if (!fits)
        AssertionFailed("OnBPOIID", 101);
    m_value = ((clusterId & 0xFFFFFF) << 8) | (m_value & 0xFF);
    return fits;
}

bool OnBPOIID::SetIndex(uint32_t position)
{
    const uint8_t index = SecureCast<uint8_t>(position);
    // Position 300 narrows to 44, so the comparison fails.
    const bool fits = index == position;
    if (!fits)
        AssertionFailed("OnBPOIID", 119);
    m_value = (m_value & 0xFFFFFF00u) | index;
    return fits;
}
