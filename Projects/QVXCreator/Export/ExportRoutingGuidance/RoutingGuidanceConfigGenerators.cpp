/*
 * Keeps format parameters in constant tables, so that the values put into the metadata and those
 * later compared with the parsed configuration come from one place. Write walks a table and hands
 * each row to Store, which picks the setter by width; Check walks the same table and reads each
 * field through the row's function pointer. The two traffic-pattern values come from members of a
 * single shared instance instead of a table. Write has to run before the metadata is parsed into
 * the set that Check receives.
 */
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/RoutingGuidanceConfigGenerators.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeneral/MetaDataReceiver.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

enum Width { U8, U16, U32 };

// One metadata key: its type, value, where the parsed configuration keeps it and the line its
// check reports under.
template<class Part> struct Parameter {
    uint32_t key;
    Width width;
    uint32_t value;
    // A lambda without captures converts to this plain pointer, so the tables need no objects of
    // their own. The result is widened to 32 bits, which lets one comparison in CheckAll serve
    // fields of different widths.
    uint32_t (*read)(const Part&);
    int32_t line;
};

// Row order is the order in which the keys are written; key 1 stands between 100 and 101 for that
// reason. The report lines run on from 99 to 116 by row and mostly differ from the key: key 148
// reports under 113.
const Parameter<OnBFormatConfigRouting> kRouting[] = {
    { 99, U16, 11, [](const OnBFormatConfigRouting& r) -> uint32_t { return r.m_routingClusterHeaderSize; }, 99 },
    { 100, U32, 1, [](const OnBFormatConfigRouting& r) -> uint32_t { return r.m_key100; }, 100 },
    { 1, U16, 9, [](const OnBFormatConfigRouting& r) -> uint32_t { return r.m_routingEdgeSize; }, 101 },
    { 101, U16, 7, [](const OnBFormatConfigRouting& r) -> uint32_t { return r.m_routingEdgeFlagsOffset; }, 102 },
    { 102, U8, 2, [](const OnBFormatConfigRouting& r) -> uint32_t { return r.m_key102; }, 103 },
    { 103, U16, 2, [](const OnBFormatConfigRouting& r) -> uint32_t { return r.m_routingNodeHeaderSize; }, 104 },
    { 104, U16, 6, [](const OnBFormatConfigRouting& r) -> uint32_t { return r.m_supraClusterHeaderSize; }, 105 },
    { 105, U32, 1, [](const OnBFormatConfigRouting& r) -> uint32_t { return r.m_key105; }, 106 },
    { 106, U16, 17, [](const OnBFormatConfigRouting& r) -> uint32_t { return r.m_supraEdgeSize; }, 107 },
    { 107, U16, 2, [](const OnBFormatConfigRouting& r) -> uint32_t { return r.m_supraNodeHeaderSize; }, 108 },
    { 108, U16, 2, [](const OnBFormatConfigRouting& r) -> uint32_t { return r.m_extConnectionMatrixHeaderSize; }, 109 },
    { 109, U16, 4, [](const OnBFormatConfigRouting& r) -> uint32_t { return r.m_supraPathHeaderSize; }, 110 },
    { 138, U8, 4, [](const OnBFormatConfigRouting& r) -> uint32_t { return r.m_supraClusterIndexHeaderSize; }, 111 },
    { 139, U8, 28, [](const OnBFormatConfigRouting& r) -> uint32_t { return r.m_supraClusterIndexEntrySize; }, 112 },
    { 148, U16, 4, [](const OnBFormatConfigRouting& r) -> uint32_t { return r.m_routingBTreeNodeHeaderSize; }, 113 },
    { 149, U8, 22, [](const OnBFormatConfigRouting& r) -> uint32_t { return r.m_routingBTreeEntrySize; }, 114 },
    { 150, U16, 12, [](const OnBFormatConfigRouting& r) -> uint32_t { return r.m_routingRTreeNodeHeaderSize; }, 115 },
    { 151, U8, 32, [](const OnBFormatConfigRouting& r) -> uint32_t { return r.m_routingRTreeEntrySize; }, 116 },
};

// Here the report line is the key plus 100, so a report under 230 points to key 130. A new row
// should keep to this, because the line is what tells one parameter's report from another's.
const Parameter<OnBFormatConfigGuidance> kGuidance[] = {
    { 114, U16, 24, [](const OnBFormatConfigGuidance& g) -> uint32_t { return g.m_guidanceClusterHeaderSize; }, 214 },
    { 115, U8, 2, [](const OnBFormatConfigGuidance& g) -> uint32_t { return g.m_guidanceEdgeHeaderSize; }, 215 },
    { 116, U8, 5, [](const OnBFormatConfigGuidance& g) -> uint32_t { return g.m_guidanceNodeSize; }, 216 },
    { 117, U8, 9, [](const OnBFormatConfigGuidance& g) -> uint32_t { return g.m_guidanceWideNodeSize; }, 217 },
    { 130, U16, 9, [](const OnBFormatConfigGuidance& g) -> uint32_t { return g.m_laneConnectivityHeaderSize; }, 230 },
    { 131, U8, 2, [](const OnBFormatConfigGuidance& g) -> uint32_t { return g.m_laneConnectionSize; }, 231 },
    { 135, U8, 3, [](const OnBFormatConfigGuidance& g) -> uint32_t { return g.m_subEdgeHeaderSize; }, 235 },
    { 136, U8, 2, [](const OnBFormatConfigGuidance& g) -> uint32_t { return g.m_intermediatePointSize; }, 236 },
    { 141, U8, 2, [](const OnBFormatConfigGuidance& g) -> uint32_t { return g.m_simpleSpeedLimitSize; }, 241 },
    { 142, U8, 2, [](const OnBFormatConfigGuidance& g) -> uint32_t { return g.m_gradeCategorySize; }, 242 },
    { 143, U8, 4, [](const OnBFormatConfigGuidance& g) -> uint32_t { return g.m_junctionViewHeaderSize; }, 243 },
    { 144, U8, 4, [](const OnBFormatConfigGuidance& g) -> uint32_t { return g.m_junctionViewAttachmentSize; }, 244 },
    { 154, U8, 4, [](const OnBFormatConfigGuidance& g) -> uint32_t { return g.m_junctionViewTableHeaderSize; }, 254 },
    { 155, U8, 2, [](const OnBFormatConfigGuidance& g) -> uint32_t { return g.m_junctionViewTableEntrySize; }, 255 },
    { 156, U8, 2, [](const OnBFormatConfigGuidance& g) -> uint32_t { return g.m_attributesEx1Size; }, 256 },
};

// The casts cut a value that is too large for its width without a report: 300 in a U8 row would be
// stored as 44. A table value must therefore fit the width beside it.
void Store(MetaDataReceiver& metaData, uint32_t key, Width width, uint32_t value)
{
    switch (width) {
    case U8:
        metaData.SetUInt8(key, static_cast<uint8_t>(value));
        break;
    case U16:
        metaData.SetUInt16(key, static_cast<uint16_t>(value));
        break;
    case U32:
        metaData.SetUInt32(key, value);
        break;
    }
}

// Taking the array by reference lets the compiler deduce N, so a row added to a table is written
// and checked without a count to maintain.
template<class Part, size_t N> void WriteAll(MetaDataReceiver& metaData, const Parameter<Part> (&parameters)[N])
{
    for (const Parameter<Part>& p : parameters)
        Store(metaData, p.key, p.width, p.value);
}

template<class Part, size_t N>
bool CheckAll(const Part& part, const Parameter<Part> (&parameters)[N], const char* source)
{
    // The loop runs on after a difference, so one run reports each parameter that differs and not
    // just the first.
    bool ok = true;
    for (const Parameter<Part>& p : parameters) {
        if (p.read(part) != p.value) {
            AssertionFailed(source, p.line);
            ok = false;
        }
    }
    return ok;
}

} // namespace

void RoutingConfigGenerator::Write(MetaDataReceiver& metaData)
{
    WriteAll(metaData, kRouting);
}

bool RoutingConfigGenerator::Check(OnBFormatConfigSet& set)
{
    // The part is dereferenced below, so its presence is tested first; when it is absent, one
    // report under 90 stands in for those of the single parameters.
    if (!set.HasRoutingConfig()) {
        AssertionFailed("RoutingConfigGenerator", 90);
        return false;
    }
    return CheckAll(*set.GetRoutingConfig(), kRouting, "RoutingConfigGenerator");
}

void GuidanceConfigGenerator::Write(MetaDataReceiver& metaData)
{
    WriteAll(metaData, kGuidance);
}

bool GuidanceConfigGenerator::Check(OnBFormatConfigSet& set)
{
    if (!set.HasGuidanceConfig()) {
        AssertionFailed("GuidanceConfigGenerator", 190);
        return false;
    }
    return CheckAll(*set.GetGuidanceConfig(), kGuidance, "GuidanceConfigGenerator");
}

// The instance is built on the first call and lives until the program ends. The reference is not
// const, so a caller can change the two values; Write and Check both read them from here and
// follow the change.
TrafficPatternConfigGenerator& TrafficPatternConfigGenerator::GetInstance()
{
    static TrafficPatternConfigGenerator instance;
    return instance;
}

void TrafficPatternConfigGenerator::Write(MetaDataReceiver& metaData)
{
    const TrafficPatternConfigGenerator& generator = GetInstance();
    // The setters must match the member types, 8 bits for key 24 and 16 bits for key 147, since
    // the width is part of what is written.
    metaData.SetUInt8(24, generator.m_trafficPatternBTreeEntrySize);
    metaData.SetUInt16(147, generator.m_trafficPatternBTreeNodeHeaderSize);
}

bool TrafficPatternConfigGenerator::Check(OnBFormatConfigSet& set)
{
    // Compares with the instance and not with literals, so a value changed between Write and Check
    // shows up as a difference. Each report uses the metadata key as its line.
    const TrafficPatternConfigGenerator& generator = GetInstance();
    const OnBFormatConfigTrafficPattern& patterns = *set.GetTrafficPatternConfig();
    bool ok = true;
    if (patterns.m_trafficPatternBTreeEntrySize != generator.m_trafficPatternBTreeEntrySize) {
        AssertionFailed("TrafficPatternConfigGenerator", 24);
        ok = false;
    }
    if (patterns.m_trafficPatternBTreeNodeHeaderSize != generator.m_trafficPatternBTreeNodeHeaderSize) {
        AssertionFailed("TrafficPatternConfigGenerator", 147);
        ok = false;
    }
    return ok;
}
