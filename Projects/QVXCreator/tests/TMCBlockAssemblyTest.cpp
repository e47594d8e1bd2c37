#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include "Projects/QVXCreator/Export/ExportTMC/TMCBlockAssembly.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBAreaElementValue.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBLocationElementValue.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBTMCBlockHeaders.h"

#include <gtest/gtest.h>

#include <vector>

namespace tmc_block_assembly_test {

namespace {

typedef std::vector<uint8_t> TmcAsmBytes;

OnBTMCName TmcAsmName(const char* text)
{
    OnBTMCName name;
    name.m_text = ZtString::FromUtf8(text);
    name.m_languageCode = 3;
    return name;
}

// A location record with one edge of cluster index clusterIndex and the given linear reference
// offset in its distance field.
TmcAsmBytes TmcAsmLocation(uint32_t linearReference, uint8_t clusterIndex)
{
    OnBLocationElementData data;
    data.m_linearReferenceDistance = static_cast<uint16_t>(linearReference);
    data.m_edgesToNext.push_back(OnBTMCEdgeEntry { true, false, clusterIndex, 7 });
    TmcAsmBytes record;
    OnBLocationElementValueWriter::Append(record, data, 0);
    return record;
}

} // namespace

TEST(TMCBlockAssembly, ALocationBlockHoldsClustersHeadersRecordsAndRelocatedLinearReferences)
{
    AssertionRecorder asserts;
    TMCBlockAssembly assembly;
    EXPECT_EQ(0u, assembly.AddClusterKey(0x200001));
    EXPECT_EQ(1u, assembly.AddClusterKey(0x400002));
    EXPECT_EQ(0u, assembly.AddClusterKey(0x200001));
    TMCLinearReferenceBlock& references = assembly.GetLinearReferences();
    const uint32_t road = references.GetOffset(90, TmcAsmName("A1"), TmcAsmName("Lyon"), 0);
    // A shared reference is stored once; a reference without names takes 8 bytes in Latin-1.
    EXPECT_EQ(road, references.GetOffset(90, OnBTMCName(), OnBTMCName(), 0));
    const uint32_t unnamed = references.GetOffset(91, OnBTMCName(), OnBTMCName(), 0);
    EXPECT_EQ((1u + 3 + 1 + 1) + (1 + 5 + 1 + 1), unnamed);
    EXPECT_EQ(unnamed + 8, references.GetSize());

    EXPECT_EQ(0u, assembly.AddReferenceElement(TMCHeaderElement::kContinuation, 500));
    EXPECT_EQ(1u, assembly.AddLocationElement(TMCHeaderElement::kInside, TmcAsmLocation(road, 0), 501, ZtString()));
    EXPECT_EQ(2u, assembly.AddLocationElement(TMCHeaderElement::kInside, TmcAsmLocation(0xFFFF, 1), 502, ZtString()));
    EXPECT_EQ(
        3u, assembly.AddLocationElement(TMCHeaderElement::kLastOfChain, TmcAsmLocation(unnamed, 1), 503, ZtString()));
    const uint32_t projected = assembly.ProjectedLocationBlockSize();
    assembly.FinishLocationBlock();
    EXPECT_EQ(0u, asserts.Count());

    ASSERT_EQ(1u, assembly.GetBlocks().size());
    const TmcAsmBytes& block = assembly.GetTableData();
    ASSERT_EQ(block.size(), assembly.GetBlocks()[0].m_size);
    // The projection counts the cluster array's entries but not its count byte.
    EXPECT_EQ(projected + 1, block.size());
    EXPECT_EQ(0, block[0]);
    EXPECT_EQ(2, block[1]);
    EXPECT_EQ(0x200001u, OnBByteOrder::ReadU24(&block[2]));
    const uint32_t headers = 2 + 3 * 2;
    const uint32_t records = headers + 5 * 4;
    EXPECT_EQ(TMCHeaderElement::kContinuation, OnBLocationElementHeaderWriter::GetType(&block[headers]));
    EXPECT_EQ(records, OnBLocationElementHeaderWriter::GetRecordOffset(&block[headers]));
    EXPECT_EQ(500u, OnBLocationElementReferenceWriter::GetLocationCode(&block[records]));
    EXPECT_EQ(-1, OnBLocationElementHeaderWriter::GetPrevious(&block[headers + 5]));
    EXPECT_EQ(0, OnBLocationElementHeaderWriter::GetNext(&block[headers + 15]));

    const uint32_t recordSize = static_cast<uint32_t>(TmcAsmLocation(0, 0).size());
    const uint32_t part = records + 2 + 3 * recordSize;
    for (uint32_t element = 1; element <= 3; element++) {
        const uint32_t at = OnBLocationElementHeaderWriter::GetRecordOffset(&block[headers + 5 * element]);
        const uint32_t distance = OnBByteOrder::ReadU16(&block[at]);
        const uint32_t expected = element == 2 ? 0 : part + (element == 1 ? road : unnamed) - at;
        EXPECT_EQ(expected, distance) << element;
    }
    OnBTMCName first;
    ASSERT_GT(OnBTMCNameBlock::Read(&block[part], block.size() - part, 0, false, 0, first), 0u);
    EXPECT_TRUE(first.m_text == ZtString::FromUtf8("A1"));

    // A finished block leaves an empty assembly; finishing again adds nothing.
    EXPECT_EQ(0u, assembly.GetElementCount());
    EXPECT_EQ(0u, assembly.GetClusterCount());
    EXPECT_TRUE(assembly.GetLinearReferences().IsEmpty());
    assembly.FinishLocationBlock();
    EXPECT_EQ(1u, assembly.GetBlocks().size());
}

TEST(TMCBlockAssembly, RingOffsetsAreaBlocksIndexEntriesAndAFullClusterArray)
{
    AssertionRecorder asserts;
    TMCBlockAssembly assembly;
    for (uint16_t code = 1; code <= 3; code++) {
        assembly.AddIndexEntry(code, assembly.AddLocationElement(0, TmcAsmLocation(0xFFFF, 0), code, ZtString()));
    }
    assembly.SetFirstPrevious(2);
    assembly.SetLastNext(-2);
    assembly.FinishLocationBlock();

    OnBAreaElementData area;
    area.m_type = 300;
    area.m_name = TmcAsmName("Bayern");
    TmcAsmBytes record;
    OnBAreaElementValueWriter::Append(record, area, 0);
    assembly.AddIndexEntry(40, assembly.AddAreaElement(record));
    assembly.AddIndexEntry(41, assembly.AddAreaElement(record));
    EXPECT_EQ(2 * record.size() + 6 + 1, assembly.ProjectedAreaBlockSize());
    assembly.FinishAreaBlock();
    EXPECT_EQ(0u, asserts.Count());

    ASSERT_EQ(2u, assembly.GetBlocks().size());
    EXPECT_EQ(1u, assembly.GetLocationBlockCount());
    EXPECT_EQ(1u, assembly.GetAreaBlockCount());
    const TmcAsmBytes& table = assembly.GetTableData();
    const uint32_t ring = 2; // kind byte and an empty cluster array
    EXPECT_EQ(2, OnBLocationElementHeaderWriter::GetPrevious(&table[ring]));
    EXPECT_EQ(1, OnBLocationElementHeaderWriter::GetNext(&table[ring]));
    EXPECT_EQ(-2, OnBLocationElementHeaderWriter::GetNext(&table[ring + 10]));

    const uint32_t areaBlock = assembly.GetBlocks()[1].m_offset;
    EXPECT_EQ(1, table[areaBlock]);
    const uint32_t second = OnBAreaElementHeaderWriter::GetRecordOffset(&table[areaBlock + 4]);
    EXPECT_EQ(1 + 6 + record.size(), second);
    OnBAreaElementData back;
    ASSERT_EQ(
        record.size(), OnBAreaElementValueWriter::Read(&table[areaBlock + second], record.size(), 0, false, 0, back));
    EXPECT_EQ(300u, back.m_type);

    ASSERT_EQ(5u, assembly.GetIndex().size());
    EXPECT_EQ(0, assembly.GetIndex()[2].m_block);
    EXPECT_EQ(2, assembly.GetIndex()[2].m_element);
    EXPECT_EQ(1, assembly.GetIndex()[4].m_block);
    EXPECT_EQ(1, assembly.GetIndex()[4].m_element);

    for (uint32_t key = 0; key < 255; key++)
        ASSERT_EQ(key, assembly.AddClusterKey(key + 1000));
    EXPECT_EQ(0u, asserts.Count());
    EXPECT_EQ(255u, assembly.AddClusterKey(5));
    EXPECT_EQ(254u, assembly.AddClusterKey(1254));
}

TEST(TMCBlockAssembly, ALinearReferenceWithoutAPartIsReportedAndCleared)
{
    AssertionRecorder asserts;
    TMCBlockAssembly assembly;
    assembly.AddLocationElement(3, TmcAsmLocation(4, 0), 77, ZtString::FromUtf8("Kreuz"));
    assembly.FinishLocationBlock();
    EXPECT_EQ(1u, asserts.Count());
    const TmcAsmBytes& block = assembly.GetTableData();
    EXPECT_EQ(0u, OnBByteOrder::ReadU16(&block[2 + 5]));
}

} // namespace tmc_block_assembly_test
