#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include "Projects/QVXCreator/Export/ExportTMC/TMCLocationTableWriter.h"
#include "Projects/QVXCreator/Export/ExportTMC/TMCTableBuilder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBTMCBlockHeaders.h"

#include <gtest/gtest.h>

#include <vector>

namespace tmc_table_builder_test {

namespace {

// A chain (or, with ring, a ring) of count locations with codes 100, 101, ...; outside lists the
// positions that fail the export zone test.
std::vector<TMCChainLocation> TmcTableChain(int32_t count, std::vector<int32_t> outside = {}, bool ring = false)
{
    std::vector<TMCChainLocation> locations(count);
    for (int32_t i = 0; i < count; i++) {
        locations[i].m_location.m_code = static_cast<uint16_t>(100 + i);
        locations[i].m_negOff = i > 0 ? i - 1 : (ring ? count - 1 : -1);
        locations[i].m_posOff = i + 1 < count ? i + 1 : (ring ? 0 : -1);
    }
    for (int32_t i : outside)
        locations[i].m_inZones = false;
    return locations;
}

struct TmcTableEntry {
    uint32_t type;
    int32_t next;
    int32_t previous;
};

// The header entries of block k.
std::vector<TmcTableEntry> TmcTableHeaders(const TMCBlockAssembly& assembly, size_t k)
{
    const std::vector<uint8_t>& table = assembly.GetTableData();
    const uint32_t block = assembly.GetBlocks()[k].m_offset;
    const uint32_t headers = block + 2 + 3 * table[block + 1];
    const uint32_t records = block + OnBLocationElementHeaderWriter::GetRecordOffset(&table[headers]);
    std::vector<TmcTableEntry> entries;
    for (uint32_t at = headers; at < records; at += 5)
        entries.push_back(
            { OnBLocationElementHeaderWriter::GetType(&table[at]), OnBLocationElementHeaderWriter::GetNext(&table[at]),
                OnBLocationElementHeaderWriter::GetPrevious(&table[at]) });
    return entries;
}

std::vector<uint32_t> TmcTableTypes(const std::vector<TmcTableEntry>& entries)
{
    std::vector<uint32_t> types;
    for (const TmcTableEntry& e : entries)
        types.push_back(e.type);
    return types;
}

} // namespace

TEST(TMCTableBuilder, ChainsTakeReferencesForLocationsOutsideTheZones)
{
    AssertionRecorder asserts;
    struct Case {
        int32_t count;
        std::vector<int32_t> outside;
        std::vector<uint32_t> types;
    };
    const Case cases[] = {
        { 1, {}, { 3 } },
        { 3, {}, { 1, 0, 2 } },
        { 4, { 0, 1 }, { 5, 0, 2 } },
        { 4, { 1 }, { 1, 4, 0, 2 } },
        { 3, { 2 }, { 1, 0, 6 } },
    };
    for (const Case& c : cases) {
        TMCBlockAssembly assembly;
        TMCElementBuilder elements(assembly, true);
        TMCTableBuilder builder(assembly, elements);
        builder.BuildChains(TmcTableChain(c.count, c.outside));
        ASSERT_EQ(1u, assembly.GetBlocks().size()) << c.count;
        EXPECT_EQ(c.types, TmcTableTypes(TmcTableHeaders(assembly, 0))) << c.count;
        EXPECT_EQ(c.count - c.outside.size(), assembly.GetIndex().size());
    }
    EXPECT_EQ(0u, asserts.Count());

    TMCBlockAssembly assembly;
    TMCElementBuilder elements(assembly, true);
    TMCTableBuilder builder(assembly, elements);
    builder.BuildChains(TmcTableChain(3, { 0, 1, 2 }));
    builder.BuildRings(TmcTableChain(3, { 0, 1, 2 }));
    EXPECT_TRUE(assembly.GetBlocks().empty());
}

TEST(TMCTableBuilder, ALongChainIsCutIntoBlocksJoinedByReferences)
{
    AssertionRecorder asserts;
    TMCBlockAssembly assembly;
    TMCElementBuilder elements(assembly, false);
    TMCTableBuilder builder(assembly, elements);
    builder.BuildChains(TmcTableChain(300));
    EXPECT_EQ(0u, asserts.Count());
    ASSERT_EQ(2u, assembly.GetBlocks().size());
    const std::vector<uint32_t> first = TmcTableTypes(TmcTableHeaders(assembly, 0));
    ASSERT_EQ(256u, first.size());
    EXPECT_EQ(1u, first.front());
    EXPECT_EQ(6u, first.back());
    const std::vector<uint32_t> second = TmcTableTypes(TmcTableHeaders(assembly, 1));
    EXPECT_EQ(5u, second.front());
    EXPECT_EQ(2u, second.back());
    EXPECT_EQ(1u + 45, second.size());
    ASSERT_EQ(300u, assembly.GetIndex().size());
    EXPECT_EQ(254, assembly.GetIndex()[254].m_element);
    EXPECT_EQ(1, assembly.GetIndex()[255].m_block);
    EXPECT_EQ(1, assembly.GetIndex()[255].m_element);
}

TEST(TMCTableBuilder, RingsCloseOnThemselvesAndStopAtWhatOneBlockHolds)
{
    AssertionRecorder asserts;
    TMCBlockAssembly assembly;
    TMCElementBuilder elements(assembly, false);
    TMCTableBuilder builder(assembly, elements);
    const std::vector<TMCChainLocation> ring = TmcTableChain(3, {}, true);
    builder.BuildChains(ring);
    EXPECT_TRUE(assembly.GetBlocks().empty());
    builder.BuildRings(ring);
    ASSERT_EQ(1u, assembly.GetBlocks().size());
    const std::vector<TmcTableEntry> entries = TmcTableHeaders(assembly, 0);
    ASSERT_EQ(3u, entries.size());
    EXPECT_EQ((std::vector<uint32_t> { 0, 0, 0 }), TmcTableTypes(entries));
    EXPECT_EQ(2, entries[0].previous);
    EXPECT_EQ(-2, entries[2].next);
    EXPECT_EQ(0u, asserts.Count());

    TMCBlockAssembly large;
    TMCElementBuilder largeElements(large, false);
    TMCTableBuilder largeBuilder(large, largeElements);
    largeBuilder.BuildRings(TmcTableChain(600, {}, true));
    // The members one block cannot hold start rings of their own; none is written twice.
    ASSERT_EQ(3u, large.GetBlocks().size());
    const std::vector<TmcTableEntry> cut = TmcTableHeaders(large, 0);
    EXPECT_EQ(255u, cut.size());
    EXPECT_EQ(254, cut.front().previous);
    EXPECT_EQ(-254, cut.back().next);
    EXPECT_EQ(90u, TmcTableHeaders(large, 2).size());
    EXPECT_EQ(600u, large.GetIndex().size());
    EXPECT_EQ(0u, asserts.Count());

    // Members with linear references of their own: the records they bring to the block's linear
    // reference part count before a member is added, so no block passes 65,535 bytes.
    std::vector<TMCChainLocation> named = TmcTableChain(100, {}, true);
    for (size_t i = 0; i < named.size(); i++) {
        named[i].m_location.m_linearReferenceId = static_cast<uint32_t>(i + 1);
        named[i].m_location.m_linearFirstName.m_text = ZtString(std::string(700, 'x').c_str());
    }
    TMCBlockAssembly linear;
    TMCElementBuilder linearElements(linear, false);
    TMCTableBuilder linearBuilder(linear, linearElements);
    linearBuilder.BuildRings(named);
    EXPECT_EQ(0u, asserts.Count());
    ASSERT_EQ(2u, linear.GetBlocks().size());
    for (const TMCBlockAssembly::BlockEntry& block : linear.GetBlocks())
        EXPECT_LE(block.m_size, 65535u);
    EXPECT_EQ(100u, linear.GetIndex().size());
}

TEST(TMCTableBuilder, AreasFillBlocksOfAtMost255Elements)
{
    AssertionRecorder asserts;
    TMCBlockAssembly assembly;
    TMCElementBuilder elements(assembly, false);
    TMCTableBuilder builder(assembly, elements);
    std::vector<TMCAreaInput> areas(300);
    for (size_t i = 0; i < areas.size(); i++) {
        areas[i].m_code = static_cast<uint16_t>(i + 1);
        areas[i].m_type = 300;
        areas[i].m_hasParent = i > 0;
        areas[i].m_parentCode = 1;
    }
    builder.BuildAreas(areas);
    EXPECT_EQ(0u, asserts.Count());
    ASSERT_EQ(2u, assembly.GetBlocks().size());
    EXPECT_EQ(2u, assembly.GetAreaBlockCount());
    EXPECT_EQ(1, assembly.GetIndex()[255].m_block);
    EXPECT_EQ(0, assembly.GetIndex()[255].m_element);
}

TEST(TMCLocationTableWriter, EveryCodeIsFoundThroughTheIndexAtItsBlockAndElement)
{
    AssertionRecorder asserts;
    TMCBlockAssembly assembly;
    TMCElementBuilder elements(assembly, false);
    TMCTableBuilder builder(assembly, elements);
    // 700 codes in chains and 300 areas: more than one index leaf, several blocks of both kinds.
    std::vector<TMCChainLocation> locations = TmcTableChain(700);
    for (TMCChainLocation& l : locations)
        l.m_location.m_code = static_cast<uint16_t>(l.m_location.m_code + 60000 - 100);
    builder.BuildChains(locations);
    std::vector<TMCAreaInput> areas(300);
    for (size_t i = 0; i < areas.size(); i++) {
        areas[i].m_code = static_cast<uint16_t>(i + 1);
        areas[i].m_type = 100 + static_cast<uint32_t>(i % 30);
    }
    builder.BuildAreas(areas);

    const uint32_t base = 0x12345;
    std::vector<uint8_t> file;
    OnBTMCTableEntry entry;
    ASSERT_TRUE(TMCLocationTableWriter::Write(assembly, base, file, entry));
    EXPECT_EQ(0u, asserts.Count());
    EXPECT_EQ(2u, entry.m_indexLevels);
    EXPECT_EQ(6u + 3 * assembly.GetBlocks().size(), entry.m_offsetArraySize);
    EXPECT_EQ(base + file.size() - entry.m_offsetArraySize, entry.m_offsetArrayOffset);

    // The entry survives the country's TMC table.
    entry.m_locationTableNumber = 17;
    std::vector<OnBTMCTableEntry> entries;
    const std::vector<uint8_t> table = OnBTMCTable::Build({ entry });
    ASSERT_TRUE(OnBTMCTable::Parse(table.data(), table.size(), entries));
    const TMCLocationTableReader reader(file, base, entries[0]);
    uint32_t block = 0;
    uint32_t element = 0;
    uint32_t record = 0;
    for (const TMCChainLocation& l : locations) {
        ASSERT_TRUE(reader.Find(l.m_location.m_code, block, element)) << l.m_location.m_code;
        ASSERT_TRUE(reader.GetElementRecord(block, element, record));
        uint32_t blockAt = 0;
        uint32_t blockSize = 0;
        ASSERT_TRUE(reader.GetBlock(block, blockAt, blockSize));
        EXPECT_EQ(0, file[blockAt - base]);
        // No edges, and the empty name block of a location without a name reference.
        EXPECT_EQ(15u + 4, OnBLocationElementValue(&file[record - base], blockAt + blockSize - record, 0).GetSize());
    }
    for (const TMCAreaInput& area : areas) {
        ASSERT_TRUE(reader.Find(area.m_code, block, element)) << area.m_code;
        ASSERT_TRUE(reader.GetElementRecord(block, element, record));
        OnBAreaElementData read;
        ASSERT_GT(
            OnBAreaElementValueWriter::Read(&file[record - base], file.size() - (record - base), 0, false, 0, read),
            0u);
        EXPECT_EQ(area.m_type, read.m_type);
    }
    EXPECT_FALSE(reader.Find(999, block, element));
    EXPECT_EQ(0u, asserts.Count());
}

} // namespace tmc_table_builder_test
