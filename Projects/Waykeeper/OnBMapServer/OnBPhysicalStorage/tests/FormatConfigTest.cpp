/*
 * Checks how numbered metadata keys end up as typed format settings, and how those settings then
 * steer a writer. A controller collects keyed values, Serialize turns them into a block, and Parse
 * replays that block into a receiver, which fills a format set and, where one is given, a dynamic
 * configuration. Some tests call the receiver directly, because only then is its return value for
 * a single key visible. The last test skips the parsing and sets the fields by hand. An
 * AssertionRecorder must exist before the call under test, so that a refusal can be matched with
 * its report.
 */
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/MapConfigurationFormatConfigGenerator.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBDynamicConfig.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigReceiver.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeneral/OnBStorageMetaDataController.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBAdministrativeClusterWriter.h"

#include <gtest/gtest.h>

#include <vector>

namespace format_config_test {

namespace {

// Serialises controller and parses the block into set (and dynamic).
void ParseInto(const OnBStorageMetaDataController& controller, OnBFormatConfigSet& set, OnBDynamicConfig* dynamic)
{
    std::vector<uint8_t> block;
    controller.Serialize(block);
    OnBFormatConfigReceiver receiver(&set, dynamic);
    // A failed ASSERT in a helper leaves only the helper, so the calling test goes on and then
    // compares a set that was not filled as expected.
    ASSERT_TRUE(OnBStorageMetaDataController::Parse(block.data(), static_cast<uint32_t>(block.size()), receiver));
}

} // namespace

TEST(OnBFormatConfigSet, SubConfigurationsStartWithTheirDefaults)
{
    OnBFormatConfigSet set;
    // This has to run before the first GetRoadNameConfig call, since that getter creates the
    // object and HasRoadNameConfig is true from then on.
    EXPECT_FALSE(set.HasRoadNameConfig()) << "created on first request";
    EXPECT_EQ(set.GetRoadNameConfig()->m_signpostValueCountWidth, 4);
    EXPECT_EQ(set.GetRoadNameConfig()->m_textsPerName, 1);
    // The count is still 1 on the third call of the getter, so it lends the object without adding
    // a reference each time.
    EXPECT_EQ(set.GetRoadNameConfig()->m_refCount, 1u);
    EXPECT_TRUE(set.HasRoadNameConfig());
    const OnBFormatConfigPOI& poi = *set.GetPOIConfig();
    EXPECT_EQ(poi.m_clusterHeadSize, 15);
    EXPECT_EQ(poi.m_childCountWidth, 8);
    EXPECT_EQ(poi.m_key145, 12);
    EXPECT_EQ(poi.m_key146, 4);
    EXPECT_EQ(poi.m_relatedEntrySize, 3);
    EXPECT_TRUE(poi.m_categoryList.empty());
    EXPECT_EQ(set.GetGeneralConfig()->m_key5, 10);
    EXPECT_EQ(set.GetTrafficPatternConfig()->m_trafficPatternBTreeEntrySize, 12);
    EXPECT_EQ(set.GetTrafficPatternConfig()->m_trafficPatternBTreeNodeHeaderSize, 4);
    EXPECT_EQ(set.GetSharedConfig()->m_leafNodeHeaderSize, 12);
    EXPECT_EQ(set.GetSharedConfig()->m_leafNodeEntrySize, 24);
    // First type 1 above last type 0 is the empty range: no type lies inside it, so a lookup ends
    // at the default value 2.
    EXPECT_EQ(set.GetMapConfig()->m_polygonTypes.m_firstType, 1);
    EXPECT_EQ(set.GetMapConfig()->m_polygonTypes.m_lastType, 0);
    EXPECT_EQ(set.GetMapConfig()->m_polygonTypes.m_defaultValue, 2);
    EXPECT_EQ(set.GetGeocodingConfig()->NameIndexItemSize(), 0);
    EXPECT_EQ(set.GetRoutingConfig()->m_key100, 0u);
    EXPECT_EQ(set.GetGuidanceConfig()->m_guidanceClusterHeaderSize, 0);
}

TEST(OnBFormatConfigReceiver, KeysLandInTheirFieldsAndUnreceivedKeysKeepTheirDefaults)
{
    OnBStorageMetaDataController controller;
    controller.SetUInt8(173, 40);
    controller.SetUInt8(16, 5);
    controller.SetUInt16(145, 99); // never received
    // The value 99 makes a leak visible: after the parse m_key145 and m_key146 must still read 12
    // and 4, as in a fresh set.
    controller.SetUInt16(146, 99);
    controller.SetUInt8(176, 9);
    controller.SetUInt16(147, 99);
    controller.SetUInt8(128, 5);
    controller.SetUInt16(150, 12);
    controller.SetUInt8(151, 32);
    // The top bit is set and all four bytes differ, so a lost byte, a swapped order or a sign
    // extension on the way through the block would show.
    controller.SetUInt32(105, 0xABCDEF01);
    controller.SetUInt8(117, 9);
    controller.SetUInt8(73, 7);
    controller.SetUInt8(162, 1);
    controller.SetUInt8(6, 3);
    controller.SetUInt16List(29, { 1, 2, 3 });
    MapConfigurationFormatConfigGenerator map;
    map.m_majorVersion = 3;
    map.m_minorVersion = 2;
    map.m_values[4] = 77;
    map.m_list = { 9, 8 };
    // Generate adds the map keys to the same controller, so it has to run before ParseInto
    // serialises that controller.
    EXPECT_TRUE(map.Generate(controller));
    OnBFormatConfigSet set;
    ParseInto(controller, set, nullptr);

    EXPECT_EQ(set.GetRoadNameConfig()->m_routeNumberLanguageFlagPosition, 40);
    EXPECT_EQ(set.GetPOIConfig()->m_adminCountOffset, 5);
    EXPECT_EQ(set.GetPOIConfig()->m_key145, 12);
    EXPECT_EQ(set.GetPOIConfig()->m_key146, 4);
    EXPECT_EQ(set.GetPOIConfig()->m_relatedCountWidth, 1);
    EXPECT_EQ(set.GetTrafficPatternConfig()->m_trafficPatternBTreeNodeHeaderSize, 4);
    EXPECT_EQ(set.GetGeocodingConfig()->NameIndexItemSize(), 5);
    EXPECT_EQ(set.GetRoutingConfig()->m_routingRTreeNodeHeaderSize, 12);
    EXPECT_EQ(set.GetRoutingConfig()->m_routingRTreeEntrySize, 32);
    EXPECT_EQ(set.GetRoutingConfig()->m_key105, 0xABCDEF01u);
    EXPECT_EQ(set.GetGuidanceConfig()->m_guidanceWideNodeSize, 9);
    EXPECT_EQ(set.GetMapConfig()->GetPart(3).GetByte(73), 7);
    EXPECT_EQ(set.GetSharedConfig()->m_key162, 1);
    EXPECT_EQ(set.GetGeneralConfig()->m_key6, 3);
    EXPECT_EQ(set.GetPOIConfig()->m_categoryList, (std::vector<uint16_t> { 1, 2, 3 }));
    // The two version halves share one number, the major one in the upper 16 bits: 3 and 2 give
    // 0x00030002.
    EXPECT_EQ(set.GetMapConfig()->GetPart(0).m_version, (3u << 16) | 2);
    // The generator's slot 4 travels under key 47 and comes back as byte 47 of part 0, while key
    // 73, set directly above, belongs to part 3.
    EXPECT_EQ(set.GetMapConfig()->GetPart(0).GetByte(47), 77);
    EXPECT_EQ(set.GetMapConfig()->m_configurationList, (std::vector<uint8_t> { 9, 8 }));

    // Keys arriving by another type than theirs are not taken.
    OnBFormatConfigReceiver receiver(&set);
    EXPECT_FALSE(receiver.SetUInt16(16, 1));
    EXPECT_FALSE(receiver.SetUInt8(14, 1));
    EXPECT_FALSE(receiver.SetInt8(5, 1));
    EXPECT_FALSE(receiver.SetUInt8(145, 1));
    EXPECT_FALSE(receiver.SetUInt8(200, 1));
    // The refused SetUInt16(16, 1) must leave the parsed value alone; a 1 here would mean that the
    // receiver stored first and checked the type afterwards.
    EXPECT_EQ(set.GetPOIConfig()->m_adminCountOffset, 5);
}

// A list holds the first type, the last type and the default value, followed by pairs of type and
// value. A non-empty list therefore needs an odd length of at least 5, while an empty one is
// accepted and gives the default map.
TEST(OnBFormatConfigReceiver, PolygonTypeMaps)
{
    struct Case {
        std::vector<uint16_t> list;
        bool ok;
        uint16_t first, last, fallback;
        std::vector<uint16_t> values;
    };
    // In the first case types 1 to 3 start with the default 2, the pair (2, 9) changes the middle
    // entry, and the pair (7, 5) is skipped because 7 is outside the range. That leaves { 2, 9, 2
    // }.
    const Case cases[] = {
        { { 1, 3, 2, 2, 9, 7, 5 }, true, 1, 3, 2, { 2, 9, 2 } },
        { { 5, 4, 8, 1, 1 }, true, 5, 4, 8, {} }, // last below first: no entries, the pair is skipped
        { {}, true, 1, 0, 2, {} },
        { { 1, 3, 2, 2 }, false, 1, 0, 2, {} },
        { { 1, 3, 2 }, false, 1, 0, 2, {} },
        { { 1 }, false, 1, 0, 2, {} },
    };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        OnBFormatConfigSet set;
        // This gives the map the range 1 to 2 beforehand. The empty and the refused lists must
        // bring it back to 1, 0 and 2 without entries, so a refusal does not keep the earlier map.
        set.GetMapConfig()->m_polygonTypes.SetFromList({ 1, 2, 7, 1, 1 }); // something to reset
        OnBFormatConfigReceiver receiver(&set);
        EXPECT_EQ(receiver.SetUInt16List(59, c.list), c.ok) << c.list.size();
        const OnBFormatConfigMapPolygon& map = set.GetMapConfig()->m_polygonTypes;
        EXPECT_EQ(map.m_firstType, c.first);
        EXPECT_EQ(map.m_lastType, c.last);
        EXPECT_EQ(map.m_defaultValue, c.fallback);
        EXPECT_EQ(map.m_values, c.values);
        EXPECT_EQ(recorder.Count(), c.ok ? 0u : 1u);
    }
    OnBFormatConfigMapPolygon map;
    // Entries are found by their distance from the first type: 11 is one past 10 and was given 6
    // by the pair, while 10 has no pair and keeps the default 4.
    map.SetFromList({ 10, 12, 4, 11, 6 });
    EXPECT_EQ(map.Map(11), 6);
    EXPECT_EQ(map.Map(10), 4);
    EXPECT_EQ(map.Map(13), 4) << "outside the range: the default value";
}

TEST(OnBFormatConfigReceiver, DynamicConfigurationKeys)
{
    OnBStorageMetaDataController controller;
    controller.SetString(2, ZtString("Marke"));
    controller.SetUInt32(3, 33);
    controller.SetUInt32(160, 1600);
    controller.SetUInt8(159, 15);
    controller.SetUInt16List(7, { 7, 7 });
    controller.SetUInt32List(8, { 8 });
    // Three numbers make one root, and the roots keep their order: { 1, 2000, 24 } becomes entry 1
    // with height 1 and root size 24.
    controller.SetUInt32List(179, { 2, 1000, 48, 1, 2000, 24 });
    OnBFormatConfigSet set;
    OnBDynamicConfig dynamic;
    ParseInto(controller, set, &dynamic);
    EXPECT_EQ(dynamic.m_brandName, "Marke");
    EXPECT_EQ(dynamic.m_key3, 33u);
    EXPECT_EQ(dynamic.m_key160, 1600u);
    EXPECT_EQ(dynamic.m_key159, 15);
    EXPECT_EQ(dynamic.m_key7.size(), 2u);
    EXPECT_EQ(dynamic.m_key8, (std::vector<uint32_t> { 8 }));
    // ASSERT is needed here, because the next checks index entry 1 and would read past the end of
    // a shorter vector.
    ASSERT_EQ(dynamic.m_zoomLevelRoots.size(), 2u);
    EXPECT_EQ(dynamic.m_zoomLevelRoots[1].m_height, 1u);
    EXPECT_EQ(dynamic.m_zoomLevelRoots[1].m_rootSize, 24u);

    // Without a dynamic configuration the keys are taken without effect.
    OnBFormatConfigReceiver none(&set);
    EXPECT_TRUE(none.SetString(2, ZtString("x")));
    EXPECT_TRUE(none.SetUInt32List(179, { 1, 2, 3 }));
    AssertionRecorder recorder;
    OnBFormatConfigReceiver receiver(&set, &dynamic);
    EXPECT_FALSE(receiver.SetUInt32List(179, { 1, 2 })) << "not a multiple of 3";
    EXPECT_EQ(recorder.Count(), 1u);
    // The refused list must not clear or shorten what the parse stored, so both roots are still
    // there.
    EXPECT_EQ(dynamic.m_zoomLevelRoots.size(), 2u);
}

TEST(OnBAdministrativeClusterWriter, FlagsKindAndOffsetByWidth)
{
    struct Case {
        uint8_t position, width;
        uint32_t offset;
        std::vector<uint8_t> bytes;
        bool ok;
    };
    // The flag byte comes first, and the offset starts at position and takes width bytes, lowest
    // byte first. With position 2 and width 3 the size is 5, byte 1 is a gap, and 0x123456 becomes
    // 56 34 12. Width 5 still counts towards the size of 6, but Write refuses it: the flag byte is
    // there, the offset bytes stay 0 and one report is raised.
    const Case cases[] = {
        { 1, 1, 0, { 0xA9, 0x00 }, true },
        { 1, 2, 0, { 0xA9, 0x00, 0x00 }, true },
        { 2, 3, 0x123456, { 0xA9, 0x00, 0x56, 0x34, 0x12 }, true },
        { 1, 4, 0x01020304, { 0xA9, 0x04, 0x03, 0x02, 0x01 }, true },
        { 1, 5, 7, { 0xA9, 0x00, 0x00, 0x00, 0x00, 0x00 }, false },
    };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        OnBFormatConfigSet set;
        // FieldOf turns a key into an index of m_fields; key 21 carries the position and key 22
        // the width.
        set.GetGeocodingConfig()->m_fields[OnBFormatConfigGeocoding::FieldOf(21)] = c.position;
        set.GetGeocodingConfig()->m_fields[OnBFormatConfigGeocoding::FieldOf(22)] = c.width;
        OnBAdministrativeClusterHeader header;
        header.m_withLanguageCodes = header.m_withPhonemes = header.m_withPhonemeLanguageCodes = true;
        header.m_nameEncoding = 1;
        // The number written at the configured place is m_extensionSize.
        header.m_extensionSize = c.offset;
        // Write gets no length, so the buffer must be sized by GetSize from the same set. The zero
        // fill lets bytes that Write leaves alone compare as 0.
        std::vector<uint8_t> bytes(OnBAdministrativeClusterWriter::GetSize(set), 0);
        EXPECT_EQ(bytes.size(), c.bytes.size());
        EXPECT_EQ(OnBAdministrativeClusterWriter::Write(bytes.data(), set, header), c.ok);
        EXPECT_EQ(bytes, c.bytes) << int(c.width);
        EXPECT_EQ(recorder.Count(), c.ok ? 0u : 1u);
    }
    // Every flag and the kind on their own bits.
    OnBFormatConfigSet set;
    set.GetGeocodingConfig()->m_fields[OnBFormatConfigGeocoding::FieldOf(21)] = 1;
    set.GetGeocodingConfig()->m_fields[OnBFormatConfigGeocoding::FieldOf(22)] = 1;
    OnBAdministrativeClusterHeader header;
    header.m_streetIndexPresent = header.m_alternatives = header.m_withTimeZones = true;
    header.m_nameEncoding = 2;
    // Starting from 0xFF shows that the flag byte is assigned as a whole; merging into the old
    // value would leave the other bits set.
    uint8_t bytes[2] = { 0xFF, 0 };
    OnBAdministrativeClusterWriter::Write(bytes, set, header);
    // This is 0x56, the exact complement of the 0xA9 above. The two runs set different flags and
    // the encodings 1 and 2, so together they use all eight bits without sharing one.
    EXPECT_EQ(bytes[0], 0x02 | 0x04 | 0x10 | 0x40);
}

} // namespace format_config_test
