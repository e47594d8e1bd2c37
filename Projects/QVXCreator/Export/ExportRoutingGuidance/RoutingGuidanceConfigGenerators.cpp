#include "Projects/QVXCreator/Export/ExportRoutingGuidance/RoutingGuidanceConfigGenerators.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeneral/OnBStorageMetaDataController.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

const uint16_t kRoutingLeafHeaderSize = 12; // key 150
const uint8_t kRoutingLeafEntrySize = 32; // key 151
const uint16_t kSubEdgeTableOffset = 24; // key 114
const uint8_t kNodeSize = 5; // key 116
const uint8_t kWideNodeSize = 9; // key 117
const uint8_t kTrafficPatternKey24 = 12;
const uint16_t kTrafficPatternKey147 = 4;

bool Compare(bool equal, const char* source, int32_t line)
{
    if (!equal)
        AssertionFailed(source, line);
    return equal;
}

} // namespace

void RoutingConfigGenerator::Write(OnBStorageMetaDataController& controller)
{
    controller.SetUInt16(150, kRoutingLeafHeaderSize);
    controller.SetUInt8(151, kRoutingLeafEntrySize);
}

bool RoutingConfigGenerator::Check(OnBFormatConfigSet& set)
{
    const OnBFormatConfigRouting& routing = *set.GetRoutingConfig();
    const bool header = Compare(routing.m_leafNodeHeaderSize == kRoutingLeafHeaderSize, "RoutingConfigGenerator", 50);
    const bool entry = Compare(routing.m_leafNodeEntrySize == kRoutingLeafEntrySize, "RoutingConfigGenerator", 51);
    return header && entry;
}

void GuidanceConfigGenerator::Write(OnBStorageMetaDataController& controller)
{
    controller.SetUInt16(114, kSubEdgeTableOffset);
    controller.SetUInt8(116, kNodeSize);
    controller.SetUInt8(117, kWideNodeSize);
}

bool GuidanceConfigGenerator::Check(OnBFormatConfigSet& set)
{
    const OnBFormatConfigGuidance& guidance = *set.GetGuidanceConfig();
    bool ok = Compare(guidance.m_subEdgeTableOffset == kSubEdgeTableOffset, "GuidanceConfigGenerator", 50);
    ok = Compare(guidance.m_nodeSize == kNodeSize, "GuidanceConfigGenerator", 51) && ok;
    ok = Compare(guidance.m_wideNodeSize == kWideNodeSize, "GuidanceConfigGenerator", 52) && ok;
    return ok;
}

void TrafficPatternConfigGenerator::Write(OnBStorageMetaDataController& controller)
{
    controller.SetUInt8(24, kTrafficPatternKey24);
    controller.SetUInt16(147, kTrafficPatternKey147);
}

bool TrafficPatternConfigGenerator::Check(OnBFormatConfigSet& set)
{
    const OnBFormatConfigTrafficPattern& patterns = *set.GetTrafficPatternConfig();
    bool ok = Compare(patterns.m_key24 == kTrafficPatternKey24, "TrafficPatternConfigGenerator", 50);
    ok = Compare(patterns.m_key147 == kTrafficPatternKey147, "TrafficPatternConfigGenerator", 51) && ok;
    return ok;
}
