#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include "Projects/QVXCreator/Export/ExportTMC/TMCElementBuilder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBTMCBlockHeaders.h"

#include <gtest/gtest.h>

#include <vector>

namespace tmc_element_builder_test {

namespace {

TMCEdgeInput TmcBuildEdge(uint32_t id, uint32_t clusterKey, bool inZones = true, bool layer7 = false)
{
    TMCEdgeInput edge;
    edge.m_objectId = id;
    edge.m_clusterKey = clusterKey;
    edge.m_edgeNumber = static_cast<uint8_t>(id);
    edge.m_bit0 = true;
    edge.m_inZones = inZones;
    edge.m_layer7 = layer7;
    return edge;
}

TMCJunctionInput TmcBuildJunction(uint32_t id, uint32_t type = 2)
{
    TMCJunctionInput junction;
    junction.m_objectId = id;
    junction.m_clusterKey = 7;
    junction.m_type = type;
    junction.m_rampNumber = 3;
    return junction;
}

OnBLocationElementData TmcBuildDecode(const std::vector<uint8_t>& record)
{
    OnBLocationElementData data;
    EXPECT_TRUE(OnBLocationElementValue(record.data(), record.size(), 0).Decode(data));
    return data;
}

} // namespace

TEST(TMCElementBuilder, WithoutZonesEveryEdgeIsWrittenUpToTheCaps)
{
    AssertionRecorder asserts;
    TMCBlockAssembly assembly;
    TMCElementBuilder builder(assembly, false);
    TMCLocationInput location;
    location.m_code = 4711;
    location.m_previousChainCounter = 5;
    location.m_nextChainCounter = 2;
    for (uint32_t i = 1; i <= 1030; i++)
        location.m_edgesFromPrevious.push_back(TmcBuildEdge(i, i % 3, false));
    location.m_edgesToNext = { TmcBuildEdge(1, 0, false, true), TmcBuildEdge(2, 1) };
    for (uint32_t i = 1; i <= 15; i++)
        location.m_posJunctionEdges.push_back(TmcBuildJunction(i));
    location.m_negJunctionEdges = { TmcBuildJunction(1, 1), TmcBuildJunction(2, 3) };
    TMCEdgeInput border = TmcBuildEdge(9, 1);
    border.m_borderEdge = true;
    location.m_supraEdgesToNext = { border, TmcBuildEdge(10, 1) };
    location.m_name.m_text = ZtString::FromUtf8("Dreieck");

    std::vector<uint8_t> record;
    builder.BuildLocationElementValue(location, record);
    // Only the junction of type 3 is reported.
    EXPECT_EQ(1u, asserts.Count());
    const OnBLocationElementData data = TmcBuildDecode(record);
    EXPECT_EQ(1023u, data.m_edgesFromPrevious.size());
    EXPECT_EQ(1023u, data.m_previousChainCounter);
    EXPECT_EQ(2u, data.m_edgesToNext.size());
    EXPECT_EQ(2u, data.m_nextChainCounter);
    EXPECT_EQ(15u, data.m_posJunctionEdges.size());
    EXPECT_EQ(1u, data.m_negJunctionEdges.size());
    EXPECT_EQ(1u, data.m_supraEdgesToNext.size());
    EXPECT_EQ(10, data.m_supraEdgesToNext[0].m_edgeNumber);
    EXPECT_FALSE(data.m_someLeftOut || data.m_routingLeftOut || data.m_junctionLeftOut || data.m_supraLeftOut);
    EXPECT_TRUE(data.m_hasName);
    EXPECT_TRUE(data.m_name.m_text == ZtString::FromUtf8("Dreieck"));
    EXPECT_EQ(TMCBlockAssembly::kNoLinearReference, data.m_linearReferenceDistance);
    EXPECT_EQ(4u, assembly.GetClusterCount()); // keys 0, 1, 2 and the junctions' 7
}

TEST(TMCElementBuilder, TheZoneFilterFlagsWhatItLeavesOutAndLowersTheChainCounter)
{
    AssertionRecorder asserts;
    TMCBlockAssembly assembly;
    TMCElementBuilder builder(assembly, true);
    TMCLocationInput location;
    location.m_code = 300;
    location.m_previousChainCounter = 3;
    location.m_nextChainCounter = 3;
    // A: a layer-7 edge inside the zones (left out, no flag), one reaching outside (written), an
    // ordinary edge outside the zones (flag 3).
    location.m_edgesFromPrevious
        = { TmcBuildEdge(1, 1, true, true), TmcBuildEdge(2, 1, false, true), TmcBuildEdge(3, 2, false) };
    location.m_hasNameReference = true;
    location.m_urban = true;
    location.m_hasAdministrativeArea = true;
    location.m_administrativeAreaCode = 12;

    std::vector<uint8_t> record;
    builder.BuildLocationElementValue(location, record);
    OnBLocationElementData data = TmcBuildDecode(record);
    ASSERT_EQ(1u, data.m_edgesFromPrevious.size());
    EXPECT_EQ(2, data.m_edgesFromPrevious[0].m_edgeNumber);
    EXPECT_EQ(1u, data.m_previousChainCounter);
    EXPECT_TRUE(data.m_routingLeftOut);
    EXPECT_TRUE(data.m_someLeftOut);
    EXPECT_EQ(300, data.m_locationCode);
    EXPECT_FALSE(data.m_hasName);
    EXPECT_TRUE(data.m_urban);
    EXPECT_EQ(12, data.m_administrativeAreaCode);

    // Only the layer-7 edge inside the zones: left out without a flag.
    location.m_edgesFromPrevious.resize(1);
    builder.BuildLocationElementValue(location, record);
    data = TmcBuildDecode(record);
    EXPECT_TRUE(data.m_edgesFromPrevious.empty());
    EXPECT_FALSE(data.m_someLeftOut);
    EXPECT_EQ(2u, data.m_previousChainCounter);

    // Supra edges and supra junctions outside the zones set flag 5; a border edge sets nothing.
    location.m_edgesFromPrevious.clear();
    TMCJunctionInput outside = TmcBuildJunction(5);
    outside.m_inZones = false;
    location.m_posSupraJunctionEdges = { outside };
    builder.BuildLocationElementValue(location, record);
    data = TmcBuildDecode(record);
    EXPECT_TRUE(data.m_supraLeftOut);
    EXPECT_FALSE(data.m_junctionLeftOut);
    EXPECT_EQ(0u, asserts.Count());
}

TEST(TMCElementBuilder, AFullClusterArrayRefusesNewClustersAndTheCounterCountsWrittenEntries)
{
    AssertionRecorder asserts;
    TMCBlockAssembly assembly;
    for (uint32_t key = 0; key < 255; key++)
        assembly.AddClusterKey(key);
    TMCElementBuilder builder(assembly, false);
    TMCLocationInput location;
    location.m_nextChainCounter = 3;
    location.m_edgesToNext = { TmcBuildEdge(1, 999), TmcBuildEdge(2, 17), TmcBuildEdge(3, 1000) };
    std::vector<uint8_t> record;
    builder.BuildLocationElementValue(location, record);
    const OnBLocationElementData data = TmcBuildDecode(record);
    ASSERT_EQ(1u, data.m_edgesToNext.size());
    EXPECT_EQ(17, data.m_edgesToNext[0].m_clusterIndex);
    EXPECT_EQ(1u, data.m_nextChainCounter);
    EXPECT_FALSE(data.m_someLeftOut);
    EXPECT_EQ(0u, asserts.Count());
}

TEST(TMCElementBuilder, ASupraEdgeMeetingTwoNodesHasOneEntryWithBothBits)
{
    AssertionRecorder asserts;
    TMCBlockAssembly assembly;
    TMCElementBuilder builder(assembly, false);
    TMCLocationInput location;
    TMCSupraNodeInput partOfLocation;
    partOfLocation.m_isPartOfLocation = true;
    partOfLocation.m_meetingSupraEdges = { TmcBuildEdge(40, 5) };
    TMCSupraNodeInput partOfJunction;
    partOfJunction.m_isPartOfJunction = true;
    partOfJunction.m_meetingSupraEdges = { TmcBuildEdge(40, 5), TmcBuildEdge(41, 5) };
    location.m_posSupraNodes = { partOfLocation, partOfJunction };
    location.m_negSupraNodes = { partOfJunction };
    std::vector<uint8_t> record;
    builder.BuildLocationElementValue(location, record);
    const OnBLocationElementData data = TmcBuildDecode(record);
    ASSERT_EQ(2u, data.m_posSupraNodeEdges.size());
    EXPECT_TRUE(data.m_posSupraNodeEdges[0].m_bit0 && data.m_posSupraNodeEdges[0].m_bit1);
    EXPECT_FALSE(data.m_posSupraNodeEdges[1].m_bit0);
    // The other side keeps its own entries.
    ASSERT_EQ(2u, data.m_negSupraNodeEdges.size());
    EXPECT_FALSE(data.m_negSupraNodeEdges[0].m_bit0);
    EXPECT_EQ(0u, asserts.Count());
}

TEST(TMCElementBuilder, AreasTakeTheirParentFormTypeCapsAndTheKnownDuplicates)
{
    AssertionRecorder asserts;
    TMCBlockAssembly assembly;
    TMCElementBuilder builder(assembly, false);
    TMCLocationInput location;
    location.m_code = 13365;
    builder.AddLocation(3, location);
    assembly.FinishLocationBlock();

    TMCAreaInput country;
    country.m_code = 1;
    country.m_type = 1523;
    TMCAreaInput region = country;
    region.m_code = 2;
    region.m_type = 1623;
    region.m_hasParent = true;
    region.m_parentCode = 1;
    TMCAreaInput far = country;
    far.m_code = 3;
    far.m_hasParent = true;
    far.m_parentCode = 900;
    EXPECT_EQ(0u, builder.AddArea(country));
    EXPECT_EQ(0u, asserts.Count());
    EXPECT_EQ(1u, builder.AddArea(region));
    EXPECT_EQ(1u, asserts.Count()); // class 16
    EXPECT_EQ(2u, builder.AddArea(far));

    struct Case {
        uint8_t countryCode;
        uint8_t table;
        uint16_t code;
        bool asserts;
    };
    const Case duplicates[] = { { 5, 1, 13365, false }, { 5, 2, 13365, true }, { 11, 1, 13365, true } };
    for (const Case& c : duplicates) {
        asserts.Clear();
        TMCAreaInput twin;
        twin.m_code = c.code;
        twin.m_countryCode = c.countryCode;
        twin.m_locationTableNumber = c.table;
        builder.AddArea(twin);
        EXPECT_EQ(c.asserts ? 1u : 0u, asserts.Count()) << int(c.countryCode) << " " << int(c.table);
    }
    assembly.FinishAreaBlock();

    const std::vector<uint8_t>& table = assembly.GetTableData();
    const uint32_t block = assembly.GetBlocks()[1].m_offset;
    OnBAreaElementData read;
    OnBAreaElementValueWriter::Read(
        &table[block + OnBAreaElementHeaderWriter::GetRecordOffset(&table[block + 1])], 64, 0, false, 0, read);
    EXPECT_EQ(1523u, read.m_type);
    OnBAreaElementValueWriter::Read(
        &table[block + OnBAreaElementHeaderWriter::GetRecordOffset(&table[block + 4])], 64, 0, false, 0, read);
    EXPECT_EQ(23u, read.m_type);
    EXPECT_TRUE(read.m_shortParent);
    EXPECT_EQ(0, read.m_parentElement);
    OnBAreaElementValueWriter::Read(
        &table[block + OnBAreaElementHeaderWriter::GetRecordOffset(&table[block + 7])], 64, 0, false, 0, read);
    EXPECT_FALSE(read.m_shortParent);
    EXPECT_EQ(900, read.m_parentCode);

    // The location keeps its index entry; the twins are not indexed.
    ASSERT_EQ(4u, assembly.GetIndex().size());
    EXPECT_EQ(13365, assembly.GetIndex()[0].m_code);
    EXPECT_EQ(0, assembly.GetIndex()[0].m_block);
}

} // namespace tmc_element_builder_test
