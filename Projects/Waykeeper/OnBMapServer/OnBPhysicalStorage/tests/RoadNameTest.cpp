#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBHelper.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/NameWithCodes.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/OnBStorageRoadName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace road_name_test {

namespace {

typedef std::vector<uint8_t> Bytes;

std::u16string Units(const ZtString& text)
{
    std::u16string units;
    for (int32_t i = 0; i < text.GetLength(); i++)
        units.push_back(text.GetAt(i).Unicode());
    return units;
}

ZtString FromUnits(const std::u16string& units)
{
    return ZtString::FromUtf16(units.data(), static_cast<int32_t>(units.size()));
}

// The road-name keys as the road-name generator writes them; alternative names in UTF-16 and
// phoneme texts in UTF-8.
void Configure(OnBFormatConfigSet& set)
{
    OnBFormatConfigRoadName& r = *set.GetRoadNameConfig();
    r.m_areaTableCountOffset = 6;
    r.m_offsetTableOffset = 2;
    r.m_routeNumberEntrySize = 1;
    r.m_signpostTextDescriptorSize = 1;
    r.m_signpostInfoHeadSize = 2;
    r.m_signpostTypeWidth = 4;
    r.m_signpostSubtypeWidth = 3;
    r.m_signpostValueCountWidth = 5;
    r.m_phonemeLanguageFlag = 1;
    r.m_routeNumberLanguageFlagPosition = 41;
    r.m_routeNumberLanguageFlagPresent = 1;
    set.GetSharedConfig()->m_key161 = 2;
    set.GetSharedConfig()->m_key162 = 1;
}

// A cluster written byte by byte, with offsets patched in once their targets are known.
struct ClusterBytes {
    Bytes bytes;

    uint32_t Here() const { return static_cast<uint32_t>(bytes.size()); }
    void U8(uint32_t v) { bytes.push_back(static_cast<uint8_t>(v)); }
    void U16(uint32_t v)
    {
        U8(v & 0xFF);
        U8(v >> 8);
    }
    void U32(uint32_t v)
    {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    void Patch16(uint32_t at, uint32_t v)
    {
        bytes[at] = static_cast<uint8_t>(v);
        bytes[at + 1] = static_cast<uint8_t>(v >> 8);
    }
    void Latin1(const std::string& text)
    {
        bytes.insert(bytes.end(), text.begin(), text.end());
        U8(0);
    }
    void Utf16(const std::u16string& text)
    {
        for (char16_t c : text)
            U16(c);
        U16(0);
    }
};

// Cluster 1: country 16, names with a language byte, Latin-1 names, route-number names of language
// 0, no area table; record 0 has flags 0, record 1 every part (and the fifth one), record 2 points
// past the cluster.
Bytes MakeFirstCluster()
{
    ClusterBytes c;
    c.U8(16); // country
    c.U8(0);
    c.U8(0);
    c.U8(0x01); // language byte, coding 0
    c.U8(3); // default language
    c.U8(0x02); // route-number names have language 0
    c.U16(0); // no area table: the offset table follows
    const uint32_t offsets = c.Here();
    c.U16(0);
    c.U16(0);
    c.U16(0xFFF0);

    c.Patch16(offsets, c.Here());
    c.U8(0x00); // record 0: no parts, so the official count is at key 32
    c.U8(255);
    c.U8(1);
    c.U8(3);
    c.Latin1("Main");

    const uint32_t record = c.Here();
    c.Patch16(offsets + 2, record);
    c.U8(0x1F);
    c.U8(255);
    const uint32_t partOffsets = c.Here();
    for (int i = 0; i < 5; i++)
        c.U16(0);
    c.U8(2); // official names
    c.U8(1);
    c.Latin1("High Street");
    c.U8(2);
    c.Latin1("Rue Haute");

    c.Patch16(partOffsets, c.Here() - record);
    c.U8(1); // alternate names: one in the alternative coding (UTF-16)
    c.U8(0x80 | 5);
    c.Utf16(u"\u0160etal\u0161\u00ed");

    c.Patch16(partOffsets + 2, c.Here() - record);
    c.U8(2); // route numbers: entries of types 1 and 0, then their names
    c.U8(0x09);
    c.U8(0x00);
    c.U8(3);
    c.Latin1("A7");
    c.U8(3);
    c.Latin1("B2");

    c.Patch16(partOffsets + 4, c.Here() - record);
    c.U8(2); // signposts: two descriptors, the chain, two texts
    c.U8(1 | (5 << 1) | (3 << 5));
    c.U8(2 << 1);
    c.U8(0x11); // another follows, one 8-bit value
    c.U8(0x00);
    c.U8(0x20); // texts 0..1
    c.U8(42);
    c.U8(0x1E); // last, flag, 32-bit values, two-byte range; count 17 continues into byte 1
    c.U8(0x01);
    c.U8(1);
    c.U8(1);
    for (uint32_t v = 0; v < 17; v++)
        c.U32(v * 100000 + 7);
    c.U8(3);
    c.Latin1("Nord");
    c.U8(3);
    c.Latin1("S\xfc"
             "d");

    c.Patch16(partOffsets + 6, c.Here() - record);
    c.Latin1("12a");
    c.Patch16(partOffsets + 8, c.Here() - record);
    c.U8(0xEE);
    return c.bytes;
}

// Cluster 2: no language byte (default 7), UTF-8 names with a phoneme part whose language byte is
// stored, an area table of two entries; route-number names keep their language.
Bytes MakeSecondCluster()
{
    ClusterBytes c;
    c.U8(49);
    c.U8(0);
    c.U8(0);
    c.U8(0x04 | (1 << 3)); // phoneme part, coding 1
    c.U8(7);
    c.U8(0x01); // phoneme parts carry a language byte
    c.U16(2);
    c.U16(10);
    c.U16(20);
    c.U16(11);
    c.U16(21);
    c.U32(0);
    const uint32_t offsets = c.Here();
    c.U16(0);

    const uint32_t record = c.Here();
    c.Patch16(offsets, record);
    c.U8(0x02);
    c.U8(1); // area entry 1
    c.U16(0);
    c.U8(1);
    c.bytes.insert(c.bytes.end(), { 'S', 't', 'r', 'a', 0xC3, 0x9F, 'e', 0 });
    c.U8(3);
    c.bytes.insert(c.bytes.end(), { 'A', 'B', 0xEE, 0x84, 0x81, 0 }); // A B U+E101
    c.Patch16(record + 2, c.Here() - record);
    c.U8(1);
    c.U8(2);
    c.Latin1("B 27");
    c.U8(5);
    c.U8(0);
    return c.bytes;
}

} // namespace

TEST(OnBHelper, SizesAndTextsOfTheThreeCodings)
{
    struct Case {
        Bytes stored;
        uint32_t coding;
        uint32_t size;
        std::u16string text;
    };
    const Case cases[] = {
        { { 'a', 0xE4, 0, 'x' }, 0, 3, u"a\u00e4" },
        { { 'a', 0xC3, 0xA4, 0, 'x' }, 1, 4, u"a\u00e4" },
        { { 0x61, 0x00, 0x01, 0xE1, 0x00, 0x00, 0x55 }, 2, 6, u"a\ue101" },
        { { 0 }, 0, 1, u"" },
        { { 0, 0 }, 2, 2, u"" },
    };
    AssertionRecorder recorder;
    for (const Case& c : cases) {
        EXPECT_EQ(OnBHelper::GetStringSize(c.stored.data(), c.coding), c.size) << c.coding;
        EXPECT_EQ(OnBHelper::GetStringSize(c.stored.data(), c.coding, c.size), c.size) << c.coding;
        EXPECT_EQ(Units(OnBHelper::DecodeString(c.stored.data(), c.coding, c.stored.size())), c.text) << c.coding;
    }
    EXPECT_EQ(recorder.Count(), 0u);

    // Another coding, and a terminator beyond the bytes the caller has, are reported and read as absent.
    const Bytes unterminated = { 'a', 'b', 0 };
    EXPECT_EQ(OnBHelper::GetStringSize(unterminated.data(), 3), 0u);
    EXPECT_TRUE(OnBHelper::DecodeString(unterminated.data(), 3).IsEmpty());
    EXPECT_EQ(OnBHelper::GetStringSize(unterminated.data(), 0, 2), 0u);
    EXPECT_TRUE(OnBHelper::DecodeString(unterminated.data(), 1, 2).IsEmpty());
    EXPECT_EQ(OnBHelper::GetStringSize(unterminated.data(), 2, 3), 0u); // no whole zero unit
    EXPECT_EQ(recorder.Count(), 5u);
}

TEST(NameWithCodes, SeparatorsAndTrailingCodes)
{
    struct Case {
        std::u16string text;
        uint32_t code;
        std::u16string expected;
    };
    const Case cases[] = {
        { u"AB\ue101", 3, u"AB\ue003\ue101" },
        { u"\uf001xy\uf000", 3, u"\uf001xy\uf000" }, // hidden text is not visible text
        { u"ab", 1, u"ab\ue001" },
        { u"a\ue050b", 2, u"a\ue050b\ue002" }, // codes up to U+E0FF end a run without a separator
        { u"x\ue101y\ue102", 0, u"x\ue000\ue101y\ue000\ue102" },
        { u"", 5, u"" },
    };
    for (const Case& c : cases) {
        ZtString out("stale");
        NameWithCodes::InsertSeparators(out, FromUnits(c.text), c.code);
        EXPECT_EQ(Units(out), c.expected);
    }

    ZtString text("stale");
    uint32_t code = 99;
    EXPECT_TRUE(NameWithCodes::SplitTrailingCode(FromUnits(u"Ring\ue005"), text, code));
    EXPECT_EQ(Units(text), u"Ring");
    EXPECT_EQ(code, 5u);
    EXPECT_TRUE(NameWithCodes::SplitTrailingCode(ZtString(), text, code));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(code, 0u);
}

TEST(OnBStorageRoadNameCache, BindsEntriesByOffsetAndFallsBackToTheScratchEntry)
{
    OnBStorageRoadNameCache cache(3);
    const OnBStorageRoadNameCache::Entry* fetched = &cache.Fetch(100);
    EXPECT_EQ(fetched, &cache.GetCurrent());
    EXPECT_EQ(cache.GetCurrentNumber(), 1u);
    cache.GetCurrent().m_exitNumberLoaded = true;
    cache.Fetch(200);
    EXPECT_EQ(cache.GetCurrentNumber(), 2u);
    cache.Fetch(300); // every entry bound: the scratch entry, emptied
    EXPECT_EQ(cache.GetCurrentNumber(), 0u);
    cache.Fetch(100);
    EXPECT_EQ(cache.GetCurrentNumber(), 1u);
    EXPECT_TRUE(cache.GetCurrent().m_exitNumberLoaded);
    cache.Reset();
    cache.Fetch(300);
    EXPECT_EQ(cache.GetCurrentNumber(), 1u);
    EXPECT_FALSE(cache.GetCurrent().m_exitNumberLoaded);

    // Every landed country has route number types; an id without a row is reported and not empty.
    AssertionRecorder recorder;
    for (uint32_t id : { 0u, 16u, 49u, 210u })
        EXPECT_FALSE(OnBStorageRoadNameCache::HasEmptyRouteNumberTypeOrder(id)) << id;
    EXPECT_EQ(recorder.Count(), 0u);
    EXPECT_FALSE(OnBStorageRoadNameCache::HasEmptyRouteNumberTypeOrder(3));
    EXPECT_EQ(recorder.Count(), 1u);
}

TEST(OnBStorageRoadName, ReadsEveryPartOfAClusterWithoutAreaTable)
{
    OnBFormatConfigSet set;
    Configure(set);
    const Bytes cluster = MakeFirstCluster();
    OnBStorageRoadName reader;
    AssertionRecorder recorder;

    // A record with flags 0: one official name, no parts, no area.
    ASSERT_TRUE(reader.Select(cluster.data(), static_cast<uint32_t>(cluster.size()), 0x00000500, 7, &set));
    EXPECT_EQ(reader.GetCountryId(), 16u);
    EXPECT_EQ(reader.GetOfficialNameCount(), 1u);
    EXPECT_EQ(reader.GetAlternateNameCount() + reader.GetRouteNumberCount() + reader.GetSignpostTextCount()
            + reader.GetExitNumberCount() + reader.GetSignpostInfoCount(),
        0u);
    OnBDecodedName name;
    EXPECT_EQ(reader.GetOfficialName(0, name), OnBStorageRoadName::kSuccess);
    EXPECT_EQ(Units(name.m_text), u"Main");
    EXPECT_EQ(name.m_languageCode, 3u);
    EXPECT_TRUE(name.m_phonemeText.IsEmpty());
    uint16_t admin = 0, unit = 0;
    EXPECT_FALSE(reader.GetArea(admin, unit));
    EXPECT_EQ(recorder.Count(), 0u);

    // Record 1 of the same cluster: every part.
    ASSERT_TRUE(reader.Select(cluster.data(), static_cast<uint32_t>(cluster.size()), 0x00000501, 7, &set));
    EXPECT_EQ(reader.GetOfficialNameCount(), 2u);
    EXPECT_EQ(reader.GetOfficialName(1, name), OnBStorageRoadName::kSuccess);
    EXPECT_EQ(Units(name.m_text), u"Rue Haute");
    EXPECT_EQ(name.m_languageCode, 2u);
    EXPECT_EQ(reader.GetOfficialName(0, name), OnBStorageRoadName::kSuccess);
    EXPECT_EQ(Units(name.m_text), u"High Street");

    ASSERT_EQ(reader.GetAlternateNameCount(), 1u);
    reader.GetAlternateName(0, name);
    EXPECT_EQ(Units(name.m_text), u"\u0160etal\u0161\u00ed");
    EXPECT_EQ(name.m_languageCode, 5u);
    EXPECT_EQ(name.m_alternativeCoding, 1);

    ASSERT_EQ(reader.GetRouteNumberCount(), 2u);
    uint8_t type = 0;
    EXPECT_EQ(reader.GetRouteNumber(0, type, name), OnBStorageRoadName::kSuccess);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(Units(name.m_text), u"A7");
    EXPECT_EQ(name.m_languageCode, 0u); // the cluster's route-number flag
    EXPECT_EQ(reader.GetRouteNumber(1, type, name), OnBStorageRoadName::kSuccess);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(Units(name.m_text), u"B2");

    ASSERT_EQ(reader.GetSignpostTextCount(), 2u);
    uint8_t subtype = 0;
    bool flag = false;
    reader.GetSignpostText(0, type, subtype, flag, name);
    EXPECT_EQ(type, 5);
    EXPECT_EQ(subtype, 3);
    EXPECT_TRUE(flag);
    EXPECT_EQ(Units(name.m_text), u"Nord");
    reader.GetSignpostText(1, type, subtype, flag, name);
    EXPECT_EQ(type, 2);
    EXPECT_EQ(subtype, 0);
    EXPECT_FALSE(flag);
    EXPECT_EQ(Units(name.m_text), u"S\u00fcd");

    // The chain: key 140 = 5, so the head 0x11 0x00 is one 8-bit value and 0x1E 0x01 seventeen.
    ASSERT_EQ(reader.GetSignpostInfoCount(), 2u);
    uint8_t first = 0, count = 0;
    std::vector<uint32_t> values;
    bool wide = true;
    EXPECT_EQ(reader.GetSignpostInfoFlag(0, flag), OnBStorageRoadName::kSuccess);
    EXPECT_FALSE(flag);
    reader.GetSignpostInfoRange(0, first, count);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(count, 2);
    reader.GetSignpostInfoValues(0, values);
    EXPECT_EQ(values, std::vector<uint32_t>({ 42 }));
    reader.GetSignpostInfoWide(0, wide);
    EXPECT_FALSE(wide);
    reader.GetSignpostInfoFlag(1, flag);
    EXPECT_TRUE(flag);
    reader.GetSignpostInfoRange(1, first, count);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(count, 1);
    reader.GetSignpostInfoValues(1, values);
    ASSERT_EQ(values.size(), 17u);
    EXPECT_EQ(values[16], 1600007u);
    reader.GetSignpostInfoWide(1, wide);
    EXPECT_TRUE(wide);
    EXPECT_EQ(recorder.Count(), 0u);
    EXPECT_EQ(reader.GetSignpostInfoFlag(2, flag), OnBStorageRoadName::kNoSignpostInfo);
    EXPECT_EQ(reader.GetSignpostInfoRange(2, first, count), OnBStorageRoadName::kNoSignpostInfo);
    EXPECT_EQ(recorder.Count(), 0u);
    EXPECT_EQ(reader.GetSignpostInfoValues(2, values), OnBStorageRoadName::kNoSignpostInfo);
    EXPECT_EQ(reader.GetSignpostInfoWide(2, wide), OnBStorageRoadName::kNoSignpostInfo);
    EXPECT_EQ(recorder.Count(), 2u);

    ZtString exit;
    EXPECT_EQ(reader.GetExitNumberCount(), 1u);
    EXPECT_EQ(reader.GetExitNumber(exit), OnBStorageRoadName::kSuccess);
    EXPECT_EQ(Units(exit), u"12a");
}

TEST(OnBStorageRoadName, ReadsAreaTableAndPhonemes)
{
    OnBFormatConfigSet set;
    Configure(set);
    const Bytes cluster = MakeSecondCluster();
    OnBStorageRoadName reader;
    AssertionRecorder recorder;
    ASSERT_TRUE(reader.Select(cluster.data(), static_cast<uint32_t>(cluster.size()), 0x20001200, 3, &set));
    uint16_t admin = 0, unit = 0;
    ASSERT_TRUE(reader.GetArea(admin, unit));
    EXPECT_EQ(admin, 11);
    EXPECT_EQ(unit, 21);
    OnBDecodedName name;
    reader.GetOfficialName(0, name);
    EXPECT_EQ(Units(name.m_text), u"Stra\u00dfe");
    EXPECT_EQ(name.m_languageCode, 7u);
    EXPECT_EQ(Units(name.m_phonemeText), u"AB\ue003\ue101");
    uint8_t type = 0;
    reader.GetRouteNumber(0, type, name);
    EXPECT_EQ(type, 2);
    EXPECT_EQ(Units(name.m_text), u"B 27");
    EXPECT_EQ(name.m_languageCode, 7u); // the route-number flag is clear
    EXPECT_TRUE(name.m_phonemeText.IsEmpty());
    EXPECT_EQ(recorder.Count(), 0u);

    // Parts the record lacks are reported and read as absent.
    EXPECT_EQ(reader.GetAlternateName(0, name), OnBStorageRoadName::kSuccess);
    EXPECT_TRUE(name.m_text.IsEmpty());
    ZtString exit("x");
    reader.GetExitNumber(exit);
    EXPECT_TRUE(exit.IsEmpty());
    EXPECT_EQ(recorder.Count(), 2u);
}

// With one cache entry every selection of another record decodes afresh; with more, a record's
// names come from its entry until a new cluster resets the cache.
TEST(OnBStorageRoadName, CachesNamesPerRecordUntilTheClusterChanges)
{
    OnBFormatConfigSet set;
    Configure(set);
    struct Case {
        uint32_t entries;
        const char16_t* afterChange;
    };
    const Case cases[] = { { 1, u"Mbin" }, { 4, u"Main" } };
    for (const Case& c : cases) {
        Bytes cluster = MakeFirstCluster();
        const uint32_t size = static_cast<uint32_t>(cluster.size());
        OnBStorageRoadName reader(c.entries);
        OnBDecodedName name;
        reader.Select(cluster.data(), size, 0x100, 1, &set);
        reader.GetOfficialName(0, name);
        EXPECT_EQ(Units(name.m_text), u"Main");
        cluster[19] = 'b'; // "Main" -> "Mbin" in the buffer
        reader.Select(cluster.data(), size, 0x101, 1, &set);
        reader.Select(cluster.data(), size, 0x100 | (1u << 27), 1, &set); // bits 27-28 stay in the cluster
        reader.GetOfficialName(0, name);
        EXPECT_EQ(Units(name.m_text), c.afterChange) << c.entries;
        reader.Select(cluster.data(), size, 0x100, 2, &set);
        reader.GetOfficialName(0, name);
        EXPECT_EQ(Units(name.m_text), u"Mbin") << c.entries;
    }
}

TEST(OnBStorageRoadName, NeverReadsPastTheCluster)
{
    OnBFormatConfigSet set;
    Configure(set);
    const Bytes cluster = MakeFirstCluster();
    OnBStorageRoadName reader;
    AssertionRecorder recorder;
    OnBDecodedName name;

    // A record offset beyond the cluster: no record.
    EXPECT_FALSE(reader.Select(cluster.data(), static_cast<uint32_t>(cluster.size()), 2, 1, &set));
    EXPECT_EQ(reader.GetOfficialName(0, name), OnBStorageRoadName::kNoRecord);
    EXPECT_EQ(reader.GetOfficialNameCount(), 0u);
    EXPECT_EQ(recorder.Count(), 1u);

    // Every cut of the cluster after record 1's head: whatever is cut off reads as absent.
    for (size_t cut = 30; cut < cluster.size(); cut += 3) {
        const Bytes part(cluster.begin(), cluster.begin() + static_cast<std::ptrdiff_t>(cut));
        OnBStorageRoadName shortReader;
        if (!shortReader.Select(part.data(), static_cast<uint32_t>(part.size()), 1, 1, &set))
            continue;
        for (uint32_t i = 0; i < shortReader.GetOfficialNameCount(); i++)
            shortReader.GetOfficialName(i, name);
        for (uint32_t i = 0; i < shortReader.GetAlternateNameCount(); i++)
            shortReader.GetAlternateName(i, name);
        uint8_t type = 0, subtype = 0;
        bool flag = false;
        for (uint32_t i = 0; i < shortReader.GetRouteNumberCount(); i++)
            shortReader.GetRouteNumber(i, type, name);
        for (uint32_t i = 0; i < shortReader.GetSignpostTextCount(); i++)
            shortReader.GetSignpostText(i, type, subtype, flag, name);
        std::vector<uint32_t> values;
        for (uint32_t d = 0; d < shortReader.GetSignpostInfoCount(); d++)
            shortReader.GetSignpostInfoValues(d, values);
        ZtString exit;
        if (shortReader.GetExitNumberCount() > 0)
            shortReader.GetExitNumber(exit);
    }
    EXPECT_GT(recorder.Count(), 1u);
    // A cut inside the last signpost text leaves it empty and the first one whole.
    const Bytes cut(cluster.begin(), cluster.end() - 8);
    ASSERT_TRUE(reader.Select(cut.data(), static_cast<uint32_t>(cut.size()), 1, 9, &set));
    uint8_t type = 0, subtype = 0;
    bool flag = false;
    reader.GetSignpostText(0, type, subtype, flag, name);
    EXPECT_EQ(Units(name.m_text), u"Nord");
    reader.GetSignpostText(1, type, subtype, flag, name);
    EXPECT_TRUE(name.m_text.IsEmpty());
}

} // namespace road_name_test
