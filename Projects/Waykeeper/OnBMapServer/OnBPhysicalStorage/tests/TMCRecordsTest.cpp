#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/MemoryBlockReader.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBSimplifiedBTreeResolver.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBAreaElementValue.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBLocationElementValue.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBTMCBlockHeaders.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBTMCBlockOffsetArray.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBTMCLocationIndex.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBTMCTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace tmc_records_test {

namespace {

typedef std::vector<uint8_t> TmcBytes;

OnBTMCName TmcName(const char* utf8, uint32_t language, const char* phoneme, uint32_t phonemeCode)
{
    OnBTMCName name;
    name.m_text = ZtString::FromUtf8(utf8);
    name.m_languageCode = language;
    name.m_phoneme = ZtString::FromUtf8(phoneme);
    name.m_phonemeCode = phonemeCode;
    return name;
}

// Looks code up in the index nodes through the resolver; -1 when it is not found.
int64_t TmcIndexLookup(const TmcBytes& nodes, uint32_t base, const OnBTMCLocationIndex::Result& tree, uint16_t code)
{
    MemoryBlockReader reader(nodes, base);
    BlockAddress root;
    root.m_base = OnBSimplifiedBTreeResolver::kFileIdentifier;
    root.m_offset = tree.m_root;
    root.m_size = OnBTMCLocationIndex::kNodeSize;
    OnBSimplifiedBTreeResolver resolver(&reader, tree.m_levels, OnBTMCLocationIndex::kNodeSize, root, 4, 2);
    uint8_t value[4];
    bool found = false;
    if (resolver.Resolve(code, value, found) != 0 || !found)
        return -1;
    return OnBByteOrder::ReadU32(value);
}

} // namespace

TEST(TMCLocationIndex, SixHundredSixtySixCodesFitOneLeafAndOneMoreSplitsUnderAnInnerRoot)
{
    AssertionRecorder asserts;
    const uint32_t base = 0x1000;
    for (uint32_t count : { 1u, 666u, 667u, 1400u }) {
        std::vector<OnBTMCLocationIndex::Item> items;
        // Codes given in descending order, above 32767 too: sorted as unsigned 16-bit values.
        for (uint32_t i = 0; i < count; i++) {
            OnBTMCLocationIndex::Item item;
            item.m_code = static_cast<uint16_t>(65000 - 40 * i);
            item.m_block = static_cast<uint16_t>(i / 200);
            item.m_element = static_cast<uint8_t>(i % 200);
            items.push_back(item);
        }
        OnBTMCLocationIndex::Result tree;
        const TmcBytes nodes = OnBTMCLocationIndex::Build(items, base, tree);
        const uint32_t leaves = (count + 665) / 666;
        const uint32_t nodeCount = leaves == 1 ? 1 : leaves + 1;
        ASSERT_EQ(nodeCount * 4000u, nodes.size()) << count;
        EXPECT_EQ(leaves == 1 ? 1u : 2u, tree.m_levels) << count;
        EXPECT_EQ(base + (nodeCount - 1) * 4000u, tree.m_root) << count;
        for (const OnBTMCLocationIndex::Item& item : items)
            ASSERT_EQ(OnBTMCLocationIndex::MakeValue(item.m_block, item.m_element),
                TmcIndexLookup(nodes, base, tree, item.m_code))
                << count << " " << item.m_code;
        EXPECT_EQ(-1, TmcIndexLookup(nodes, base, tree, 1));
        EXPECT_EQ(-1, TmcIndexLookup(nodes, base, tree, 64999));
        if (count == 667) {
            // The root's one key is the first code of the second leaf.
            const uint8_t* root = nodes.data() + 2 * 4000;
            EXPECT_EQ(1u, OnBByteOrder::ReadU32(root));
            EXPECT_EQ(base, OnBByteOrder::ReadU32(root + 4));
            // Sorted ascending, the second leaf starts with the largest code.
            EXPECT_EQ(65000u, OnBByteOrder::ReadU16(root + 8));
            EXPECT_EQ(0u, OnBByteOrder::ReadU32(nodes.data() + 4000 + 4 + 6 * 1))
                << "zero padding after the last entry";
        }
    }
    EXPECT_EQ(0u, asserts.Count());

    OnBTMCLocationIndex::Result none;
    EXPECT_TRUE(OnBTMCLocationIndex::Build({}, base, none).empty());
    EXPECT_EQ(0u, none.m_levels);
}

TEST(TMCBlockOffsetArray, BlocksReadBackAndOversizedBlocksAreRefused)
{
    AssertionRecorder asserts;
    TmcBytes array;
    ASSERT_TRUE(OnBTMCBlockOffsetArray::Build({ 300 }, 0x10000, array));
    EXPECT_EQ((TmcBytes { 1, 0, 0x00, 0x00, 0x01, 0x00, 0x2C, 0x01, 0x00 }), array);

    const std::vector<uint32_t> sizes { 65535, 1, 17, 65535 };
    ASSERT_TRUE(OnBTMCBlockOffsetArray::Build(sizes, 0x7FFF0000u, array));
    ASSERT_EQ(6u + 12, array.size());
    uint32_t offset = 0;
    uint32_t size = 0;
    uint32_t start = 0x7FFF0000u;
    for (uint32_t k = 0; k < sizes.size(); k++) {
        ASSERT_TRUE(OnBTMCBlockOffsetArray::GetBlock(array.data(), array.size(), k, offset, size));
        EXPECT_EQ(start, offset);
        EXPECT_EQ(sizes[k], size);
        start += sizes[k];
    }
    EXPECT_EQ(0u, asserts.Count());
    EXPECT_FALSE(OnBTMCBlockOffsetArray::GetBlock(array.data(), array.size(), 4, offset, size));

    ASSERT_TRUE(OnBTMCBlockOffsetArray::Build({}, 5, array));
    EXPECT_EQ((TmcBytes { 0, 0 }), array);
    asserts.Clear();
    EXPECT_FALSE(OnBTMCBlockOffsetArray::Build({ 65536 }, 0, array));
    EXPECT_GT(asserts.Count(), 0u);
    asserts.Clear();
    EXPECT_FALSE(OnBTMCBlockOffsetArray::Build(std::vector<uint32_t>(257, 65535), 0, array));
    EXPECT_GT(asserts.Count(), 0u);
}

TEST(TMCTable, EntriesRoundTripAndAnEmptyVersionGivesFifteenBytes)
{
    AssertionRecorder asserts;
    OnBTMCTableEntry france;
    france.m_locationTableNumber = 32;
    france.m_countryCodeTMC = 15;
    france.m_accessType = 0;
    france.m_indexLevels = 2;
    france.m_indexRootOffset = 0x12345678;
    france.m_offsetArrayOffset = 0x9ABCDEF0;
    france.m_offsetArraySize = 609;
    france.m_version = "9.1";
    OnBTMCTableEntry light = france;
    light.m_locationTableNumber = 30;
    light.m_accessType = 1;
    light.m_version.clear();

    const TmcBytes table = OnBTMCTable::Build({ france, light });
    ASSERT_EQ(1u + 15 + 3 + 15, table.size());
    EXPECT_EQ(2, table[0]);
    const TmcBytes head(table.begin() + 1, table.begin() + 19);
    EXPECT_EQ((TmcBytes { 32, 15, 0, 2, 0x78, 0x56, 0x34, 0x12, 0xF0, 0xDE, 0xBC, 0x9A, 0x61, 0x02, 3, '9', '.', '1' }),
        head);

    std::vector<OnBTMCTableEntry> back;
    ASSERT_TRUE(OnBTMCTable::Parse(table.data(), table.size(), back));
    ASSERT_EQ(2u, back.size());
    EXPECT_EQ(0x9ABCDEF0u, back[0].m_offsetArrayOffset);
    EXPECT_EQ("9.1", back[0].m_version);
    EXPECT_EQ(30, back[1].m_locationTableNumber);
    EXPECT_EQ(1, back[1].m_accessType);
    EXPECT_TRUE(back[1].m_version.empty());
    EXPECT_EQ(0u, asserts.Count());

    // A country without location tables has the count byte alone; a cut table is refused.
    EXPECT_EQ(TmcBytes { 0 }, OnBTMCTable::Build({}));
    EXPECT_FALSE(OnBTMCTable::Parse(table.data(), table.size() - 1, back));
    EXPECT_GT(asserts.Count(), 0u);
}

TEST(TMCBlockHeaders, LocationEntriesPackTypeAndSignedOffsets)
{
    AssertionRecorder asserts;
    uint8_t entry[5];
    OnBLocationElementHeaderWriter::Write(entry, TMCHeaderElement::kInside, 1, -1, 0x1234);
    // Type 0, next 1 in bits 3..13, previous 0x3FF in bits 14..23.
    EXPECT_EQ((TmcBytes { 0x08, 0xC0, 0xFF, 0x34, 0x12 }), TmcBytes(entry, entry + 5));

    struct Case {
        uint32_t type;
        int32_t next;
        int32_t previous;
    };
    const Case cases[] = { { 1, 1023, 0 }, { 2, 0, -512 }, { 6, -1024, 511 }, { 5, -7, 3 } };
    for (const Case& c : cases) {
        OnBLocationElementHeaderWriter::Write(entry, c.type, c.next, c.previous, 77);
        EXPECT_EQ(c.type, OnBLocationElementHeaderWriter::GetType(entry));
        EXPECT_EQ(c.next, OnBLocationElementHeaderWriter::GetNext(entry));
        EXPECT_EQ(c.previous, OnBLocationElementHeaderWriter::GetPrevious(entry));
        EXPECT_EQ(77u, OnBLocationElementHeaderWriter::GetRecordOffset(entry));
    }
    EXPECT_EQ(0u, asserts.Count());
    OnBLocationElementHeaderWriter::Write(entry, 0, 1024, 0, 0);
    EXPECT_GT(asserts.Count(), 0u);

    uint8_t area[3] = { 0xFF, 0, 0 };
    OnBAreaElementHeaderWriter::Write(area, 0, 300);
    EXPECT_EQ((TmcBytes { 0x00, 0x2C, 0x01 }), TmcBytes(area, area + 3));
    uint8_t reference[2];
    OnBLocationElementReferenceWriter::Write(reference, 0xBEEF);
    EXPECT_EQ(0xBEEFu, OnBLocationElementReferenceWriter::GetLocationCode(reference));
}

TEST(TMCBlockHeaders, ElementTypesStartWithTheirOffsetsAndClusterKeysTakeLayerAndCluster)
{
    AssertionRecorder asserts;
    const int32_t next[] = { 1, 1, 0, 0, 1, 1, 0 };
    const int32_t previous[] = { -1, 0, -1, 0, -1, 0, -1 };
    for (uint32_t t = 0; t <= 6; t++) {
        const TMCHeaderElement element(t);
        EXPECT_EQ(next[t], element.GetInitialNext()) << t;
        EXPECT_EQ(previous[t], element.GetInitialPrevious()) << t;
        EXPECT_EQ(t >= 4, element.IsReference()) << t;
    }
    EXPECT_EQ(0u, asserts.Count());
    EXPECT_EQ(TMCHeaderElement::kInside, TMCHeaderElement(7).GetType());
    EXPECT_EQ(1u, asserts.Count());

    // Layer 5, cluster 0x7FFFF, edge 0x42.
    EXPECT_EQ((5u << 21) | 0x7FFFF, TMCClusterKey::FromRoutingEdgeTarget((5u << 29) | (0x7FFFFu << 8) | 0x42));
    // A supra edge inside the covered area: bits 22 and 23 of the key set, bits 19 and 20 cleared.
    EXPECT_EQ(0xC01123u, TMCClusterKey::FromSupraRoutingEdgeTarget(0xD8112342u));
}

TEST(TMCLocationElementValue, ALocationWithoutEdgesEndsItsArraysAtByteFifteen)
{
    AssertionRecorder asserts;
    OnBLocationElementData data;
    data.m_previousChainCounter = 3;
    data.m_nextChainCounter = 1023;
    TmcBytes out;
    OnBLocationElementValueWriter::Append(out, data, 0);
    ASSERT_EQ(15u, out.size());
    const OnBLocationElementValue value(out.data(), out.size(), 0);
    for (uint32_t a = 0; a < OnBLocationElementData::kArrayCount; a++)
        EXPECT_EQ(0u, value.GetCount(static_cast<OnBLocationElementData::Array>(a)));
    EXPECT_EQ(3u, value.GetPreviousChainCounter());
    EXPECT_EQ(1023u, value.GetNextChainCounter());
    EXPECT_EQ(15u, value.GetSize());
    EXPECT_EQ(0u, value.GetNameOffset());
    EXPECT_EQ(0u, asserts.Count());
}

TEST(TMCLocationElementValue, EveryArrayCodeAndNameReadsBackAtItsOffset)
{
    AssertionRecorder asserts;
    OnBLocationElementData data;
    data.m_someLeftOut = true;
    data.m_routingLeftOut = true;
    data.m_hasAdministrativeArea = true;
    data.m_urban = true;
    data.m_hasName = true;
    data.m_locationCode = 12345;
    data.m_administrativeAreaCode = 77;
    data.m_previousChainCounter = 2;
    data.m_nextChainCounter = 5;
    data.m_name = TmcName("Kreuz Köln-Süd", 5, "krOYts", 6);
    const OnBTMCEdgeEntry edge { true, true, 3, 200 };
    const OnBTMCJunctionEntry exit { 12, true, 2, 1, 9 };
    const OnBTMCJunctionEntry entrance { 255, false, 1, 0, 4 };
    data.m_edgesFromPrevious = { edge };
    data.m_edgesToNext = { edge, OnBTMCEdgeEntry { false, false, 0, 1 } };
    data.m_posJunctionEdges = { exit };
    data.m_negJunctionEdges = { entrance, exit };
    data.m_supraEdgesToNext = { OnBTMCEdgeEntry { true, false, 7, 8 } };
    data.m_negSupraJunctionEdges = { entrance };
    data.m_posSupraNodeEdges = { OnBTMCEdgeEntry { true, true, 2, 2 } };

    TmcBytes out(4, 0x55); // the record need not start the buffer
    OnBLocationElementValueWriter::Append(out, data, 2);
    EXPECT_EQ(0u, asserts.Count());
    const uint8_t* record = out.data() + 4;
    EXPECT_EQ(0x1 | 0x2 | 0x8 | 0x40 | 0x80, record[2]);

    const OnBLocationElementValue value(record, out.size() - 4, 2);
    typedef OnBLocationElementData D;
    // A 3, B 3+3, E 4, F 4+4, C none, D 3, G none, H 4, I 3.
    EXPECT_EQ(15u, value.GetEntryOffset(D::kA, 0));
    EXPECT_EQ(21u, value.GetEntryOffset(D::kB, 1));
    EXPECT_EQ(24u, value.GetEntryOffset(D::kE, 0));
    EXPECT_EQ(32u, value.GetEntryOffset(D::kF, 1));
    EXPECT_EQ(36u, value.GetEntryOffset(D::kD, 0));
    EXPECT_EQ(39u, value.GetEntryOffset(D::kH, 0));
    EXPECT_EQ(43u, value.GetEntryOffset(D::kI, 0));
    EXPECT_EQ((TmcBytes { 12, 0x3, 1, 9 }), TmcBytes(record + 24, record + 28));
    EXPECT_EQ((TmcBytes { 255, 0x0, 0, 4 }), TmcBytes(record + 28, record + 32));
    EXPECT_EQ((TmcBytes { 0x3, 3, 200 }), TmcBytes(record + 15, record + 18));
    EXPECT_EQ(46u + 4, value.GetNameOffset());
    EXPECT_EQ(out.size() - 4, value.GetSize());

    D back;
    ASSERT_TRUE(value.Decode(back));
    EXPECT_EQ(12345, back.m_locationCode);
    EXPECT_EQ(77, back.m_administrativeAreaCode);
    EXPECT_EQ(2u, back.m_previousChainCounter);
    EXPECT_EQ(5u, back.m_nextChainCounter);
    ASSERT_EQ(2u, back.m_negJunctionEdges.size());
    EXPECT_EQ(2u, back.m_negJunctionEdges[1].m_type);
    EXPECT_TRUE(back.m_negJunctionEdges[1].m_directionAB);
    EXPECT_TRUE(back.m_posSupraNodeEdges[0].m_bit1);
    EXPECT_TRUE(back.m_name.m_text == data.m_name.m_text);
    EXPECT_TRUE(back.m_name.m_phoneme == data.m_name.m_phoneme);
    EXPECT_EQ(5u, back.m_name.m_languageCode);
    EXPECT_EQ(0u, asserts.Count());

    // An entry past the count and a count wider than its field are reported.
    value.GetEntryOffset(D::kC, 0);
    EXPECT_EQ(1u, asserts.Count());
    data.m_posJunctionEdges.assign(16, exit);
    out.clear();
    OnBLocationElementValueWriter::Append(out, data, 2);
    EXPECT_GT(asserts.Count(), 1u);
    EXPECT_EQ(15u, OnBLocationElementValue(out.data(), out.size(), 2).GetCount(D::kE));
}

TEST(TMCNameBlock, EmptyPhonemesTakeOneOrTwoBytesByCodingAndWideCodesAreReported)
{
    AssertionRecorder asserts;
    const OnBTMCName empty;
    const uint32_t sizes[] = { 4, 4, 5 };
    for (uint32_t coding = 0; coding < 3; coding++) {
        TmcBytes out;
        OnBTMCNameBlock::Append(out, empty, coding);
        EXPECT_EQ(sizes[coding], out.size()) << coding;
        EXPECT_EQ(sizes[coding], OnBTMCNameBlock::GetSize(empty, coding));
    }
    OnBTMCName translit = TmcName("Łódź", 20, "", 0);
    translit.m_transliterated = true;
    TmcBytes out;
    OnBTMCNameBlock::Append(out, translit, 0);
    EXPECT_EQ(0x80 | 20, out[0]);
    EXPECT_EQ(0u, asserts.Count());

    // Key 180 set: a byte and an extra text sit before the phoneme code.
    const TmcBytes extra { 3, 'A', 0, 9, 'x', 0, 4, 'p', 0 };
    OnBTMCName back;
    EXPECT_EQ(extra.size(), OnBTMCNameBlock::Read(extra.data(), extra.size(), 0, true, 0, back));
    EXPECT_TRUE(back.m_phoneme == ZtString::FromUtf8("p"));
    EXPECT_EQ(4u, back.m_phonemeCode);

    out.clear();
    OnBTMCNameBlock::Append(out, TmcName("x", 128, "", 0), 0);
    EXPECT_GT(asserts.Count(), 0u);
}

TEST(TMCAreaElementValue, ParentFormsReadBack)
{
    AssertionRecorder asserts;
    struct Case {
        bool shortForm;
        uint8_t element;
        uint16_t code;
    };
    const Case cases[] = { { true, 4, 0 }, { true, 0xFF, 0 }, { false, 0xFF, 40001 } };
    for (const Case& c : cases) {
        OnBAreaElementData data;
        data.m_type = 1107; // class 11, subtype 7
        data.m_shortParent = c.shortForm;
        data.m_parentElement = c.element;
        data.m_parentCode = c.code;
        data.m_name = TmcName("Île-de-France", 3, "", 0);
        TmcBytes out;
        OnBAreaElementValueWriter::Append(out, data, 1);
        EXPECT_EQ(0x1 | (c.shortForm ? 2 : 0) | (11 << 2), out[0]);
        EXPECT_EQ(7, out[1]);
        OnBAreaElementData back;
        ASSERT_EQ(out.size(), OnBAreaElementValueWriter::Read(out.data(), out.size(), 1, false, 0, back));
        EXPECT_EQ(c.element, back.m_parentElement);
        EXPECT_EQ(c.code, back.m_parentCode);
        EXPECT_EQ(1107u, back.m_type);
        EXPECT_TRUE(back.m_name.m_text == data.m_name.m_text);
    }
    EXPECT_EQ(0u, asserts.Count());
}

} // namespace tmc_records_test
