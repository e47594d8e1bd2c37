/*
 * Frames the records chained behind a guidance sub-edge, so that a reader can step from one to the
 * next without knowing their contents. GetSize picks its rule from the type that GetType reads: a
 * fixed size from the format config, or one computed from the record's own bytes. A record's size
 * bytes must therefore be filled before anything walks past it.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceSubEdgeExtension.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigGuidance.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceTrafficSignInfo.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

// A type above 9 in the low seven bits gives 0, so callers see an unknown record as none; the
// chain bit does not take part.
uint32_t OnBGuidanceSubEdgeExtension::GetType(const uint8_t* extension)
{
    const uint32_t type = extension[0] & 0x7F;
    return type <= GuidanceExtensionAttributesEx1 ? type : 0;
}

uint32_t OnBGuidanceSubEdgeExtension::GetSize(const uint8_t* extension, const OnBFormatConfigGuidance& guidance)
{
    switch (GetType(extension)) {
    case GuidanceExtensionSimpleSpeedLimit:
        return guidance.m_simpleSpeedLimitSize;
    case GuidanceExtensionExtendedSpeedLimit:
        return extension[1] & 0x1F;
    case GuidanceExtensionLaneConnectivity:
        return OnBByteOrder::ReadU16(extension + 1);
    case GuidanceExtensionJunctionView:
        return extension[1];
    // Both types hold two lists of 4-byte ids after two head bytes: a byte 1 of 0x21 means 2 + 1
    // ids, so 4 x 3 + 2 = 14 bytes.
    case GuidanceExtensionThroughRouteInfo:
    case GuidanceExtensionStraightOn:
        return 4 * ((extension[1] >> 4) + (extension[1] & 0x0F)) + 2;
    case GuidanceExtensionTrafficSignInfos:
        return OnBGuidanceTrafficSignInfo::GetSize(extension);
    case GuidanceExtensionGradeCategory:
        return guidance.m_gradeCategorySize;
    case GuidanceExtensionAttributesEx1:
        return guidance.m_attributesEx1Size;
    default:
        WK_ASSERTION_FAILED();
        return 0;
    }
}

void OnBGuidanceSubEdgeExtension::SetType(uint8_t* extension, uint32_t type)
{
    // Only seven bits are written, so a type above 127 is cut, which the read-back below reports,
    // as it does for 10-127.
    BitMaskAccessor::SetBitField(type, extension, 0, 7, 0);
    WK_ASSERT(GetType(extension) == type);
    SetNext(extension, false);
    if (type == GuidanceExtensionExtendedSpeedLimit)
        extension[1] = 4;
}

void OnBGuidanceSubEdgeExtension::SetNext(uint8_t* extension, bool next)
{
    BitMaskAccessor::SetBitField(next ? 1 : 0, extension, 7, 1, 0);
}
