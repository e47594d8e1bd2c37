// The records of the administrative clusters: time zones, the fixed parts of area, order-8 and
// alternative records, the counted offset array of an order-8 record's units, name lists, and the
// cluster header read back.
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBAdministrative.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBAdministrativeClusterWriter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBAdministrativeNameList.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBCountedOffsetArray.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBLocalStreetIndexDataNode.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBTimeZone.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include <gtest/gtest.h>

#include <vector>

namespace administrative_records_test {

namespace {

typedef std::vector<uint8_t> Bytes;

// Fills a rule in one expression for the case tables; the arguments are type, month, day, day of
// week and hour, in that order.
OnBTimeZoneRule Rule(uint32_t type, uint32_t month, uint32_t day, uint32_t dayOfWeek, uint32_t hour)
{
    OnBTimeZoneRule rule;
    rule.m_type = type;
    rule.m_month = month;
    rule.m_day = day;
    rule.m_dayOfWeek = dayOfWeek;
    rule.m_hour = hour;
    return rule;
}

// Rules that are not given stay default-constructed, and the reader must leave them that way for a
// zone without summer time to compare equal.
OnBTimeZoneValues Zone(bool present, int32_t offset, bool dst, OnBTimeZoneRule start = {}, OnBTimeZoneRule end = {})
{
    OnBTimeZoneValues zone;
    zone.m_present = present;
    zone.m_offset = offset;
    zone.m_hasDST = dst;
    zone.m_start = start;
    zone.m_end = end;
    return zone;
}

} // namespace

// Takes each zone through writing, size, exact bytes where given, report count and reading back,
// then checks one summer time record more closely.
TEST(OnBTimeZone, RecordsOfTheZoneKinds)
{
    struct Case {
        const char* what;
        OnBTimeZoneValues zone;
        Bytes bytes; // empty: only the size is checked
        // The summer time sizes fit a 2-byte zone word with 2-byte rules for types 0 and 3 and
        // 3-byte rules for types 1 and 2: 2 + 2 + 3 = 7, 2 + 3 + 3 = 8 and 2 + 2 + 2 = 6.
        uint32_t size;
        // Reports expected from writing alone.
        uint32_t reports;
    };
    // Bit 0 marks a zone as present and bit 1 a positive offset: +60 is 60 << 2 | 3 = 0x00F3, and
    // -300 is 300 << 2 | 1 = 0x04B1, both stored low byte first. Ten bits hold at most 1023, so
    // 1024 is the first value too large.
    const Case cases[] = {
        { "none", Zone(false, 0, false), { 0x00 }, 1, 0 },
        { "+60", Zone(true, 60, false), { 0xF3, 0x00 }, 2, 0 },
        // The sign bit is clear, 300 in bits 2-11.
        { "-300", Zone(true, -300, false), { 0xB1, 0x04 }, 2, 0 },
        { "0", Zone(true, 0, false), { 0x01, 0x00 }, 2, 0 },
        // Summer time from the last Sunday of March, 2 o'clock, type 0 to a type-2 end rule.
        { "dst 0/2", Zone(true, 60, true, Rule(0, 3, 31, 0, 2), Rule(2, 10, 25, 7, 3)), {}, 7, 0 },
        { "dst 1/1", Zone(true, -60, true, Rule(1, 3, 8, 1, 2), Rule(1, 11, 1, 1, 2)), {}, 8, 0 },
        { "dst 3/0", Zone(true, 120, true, Rule(3, 4, 1, 0, 0), Rule(0, 9, 30, 0, 23)), {}, 6, 0 },
        // Values beyond their fields are reported, written and read back cut.
        { "offset 1024", Zone(true, 1024, false), {}, 2, 2 },
    };
    for (const Case& c : cases) {
        // Created before the write so that it counts the writer's reports, and anew for each case
        // so that counts do not add up.
        AssertionRecorder recorder;
        const Bytes record = OnBTimeZoneWriter::Write(c.zone);
        EXPECT_EQ(c.size, record.size()) << c.what;
        if (!c.bytes.empty()) {
            EXPECT_EQ(c.bytes, record) << c.what;
        }
        // Checked before Read is called, so that reports of the reader do not mix in.
        EXPECT_EQ(c.reports, recorder.Count()) << c.what;
        OnBTimeZoneValues back;
        // Holds for the reported case too: a cut value must still leave a record of the right
        // length.
        EXPECT_EQ(c.size, OnBTimeZone::Read(record.data(), static_cast<uint32_t>(record.size()), back)) << c.what;
        // A value that was cut cannot equal its input, so only cases without reports are compared.
        if (c.reports == 0) {
            EXPECT_TRUE(back == c.zone) << c.what;
        }
    }
    // The end rule follows the start rule's own size.
    const Bytes record = OnBTimeZoneWriter::Write(Zone(true, 60, true, Rule(0, 3, 31, 0, 2), Rule(2, 10, 25, 7, 3)));
    // The zone word takes bytes 0 and 1 and the type 0 start rule bytes 2 and 3, so the low two
    // bits here are the type of the end rule.
    EXPECT_EQ(2u, record[4] & 3u) << "end rule at byte 4";
    // A record cut short is an error, not a read past its bytes.
    AssertionRecorder recorder;
    OnBTimeZoneValues back;
    // Five of the seven bytes end inside the end rule, after a complete start rule.
    EXPECT_EQ(0u, OnBTimeZone::Read(record.data(), 5, back));
    EXPECT_EQ(1u, recorder.Count());
}

// Runs three record kinds through the same buffer, each set of values copied from the one before
// with only the differing fields changed.
TEST(OnBAdministrative, FixedPartsOfTheRecordKinds)
{
    OnBAdministrativeValues area;
    area.m_kind = 1;
    // The largest index that fits 14 bits.
    area.m_parentIndex = 16383;
    area.m_parentClusterId = 0xBEEF;
    area.m_cityCenterX = -1234567;
    area.m_cityCenterY = 7654321;
    area.m_rect[0] = 5; // not stored for an area
    Bytes record(40, 0);
    AssertionRecorder recorder;
    EXPECT_TRUE(OnBAdministrativeWriter::Write(record.data(), area));
    // 16383 << 2 | 1 is 0xFFFD, stored low byte first as FD FF.
    EXPECT_EQ(0xFD, record[0]) << "kind 1 in bits 0-1, index 16383 in bits 2-15";
    EXPECT_EQ(0xFF, record[1]);
    EXPECT_EQ(Bytes({ 0xEF, 0xBE }), Bytes(record.begin() + 2, record.begin() + 4));
    const OnBAdministrativeValues back = OnBAdministrative::ReadFixed(record.data());
    EXPECT_EQ(0, back.m_rect[0]);
    // A negative coordinate must keep its sign.
    EXPECT_EQ(-1234567, back.m_cityCenterX);
    EXPECT_EQ(18u, OnBAdministrative::GetVariablePosition(1, 0));
    EXPECT_EQ(0u, recorder.Count());

    OnBAdministrativeValues order8 = area;
    order8.m_kind = 2;
    order8.m_parentIndex = 3;
    order8.m_streetIndexOffset = 0x01020304;
    order8.m_streetIndexSize = 700;
    order8.m_rect[0] = -10;
    order8.m_rect[3] = 99;
    EXPECT_TRUE(OnBAdministrativeWriter::Write(record.data(), order8));
    EXPECT_TRUE(OnBAdministrative::ReadFixed(record.data()) == order8);
    // The street index offset is at bytes 12 to 15 and its size at 16 and 17, low byte first; 700
    // is 0x02BC.
    EXPECT_EQ(Bytes({ 0x04, 0x03, 0x02, 0x01, 0xBC, 0x02 }), Bytes(record.begin() + 12, record.begin() + 18));
    // 16 bytes more than the 18 of an area, which stores no rectangle.
    EXPECT_EQ(34u, OnBAdministrative::GetVariablePosition(2, 0));

    // An index beyond 14 bits is reported and does not read back.
    area.m_parentIndex = 16384;
    EXPECT_FALSE(OnBAdministrativeWriter::Write(record.data(), area));
    // Only asks for at least one report, leaving open how many checks the bad index trips.
    EXPECT_GE(recorder.Count(), 1u);

    // Alternative record: a full 16-bit parent index; with two units and E = 0 the names begin at 80.
    recorder.Clear();
    OnBAdministrativeValues alternative = order8;
    alternative.m_kind = 0;
    // Too large for the 14-bit index of the other kinds, but within 16 bits.
    alternative.m_parentIndex = 40000;
    EXPECT_TRUE(OnBAlternativeAdminWriter::Write(record.data(), alternative));
    EXPECT_TRUE(OnBAlternativeAdmin::ReadFixed(record.data()) == alternative);
    EXPECT_EQ(34u, OnBAlternativeAdmin::GetUnitListPosition(0));
    EXPECT_EQ(80u, OnBAlternativeAdmin::GetNamePosition(0, 2));
    // Without units the names begin at 72, so each unit takes 4 bytes: 72 + 2 * 4 = 80.
    EXPECT_EQ(72u, OnBAlternativeAdmin::GetNamePosition(0, 0));
    EXPECT_EQ(0u, recorder.Count());
}

TEST(OnBCountedOffsetArray, ItemsOfAnOrder8Record)
{
    // Three units of 100, 50 and 7 bytes: count 3, base 0, ends 100, 150, 157; 15 bytes.
    const Bytes array = { 3, 0, 0, 0, 0, 0, 100, 0, 0, 150, 0, 0, 157, 0, 0 };
    // A count of width 2, a 4-byte base and three 3-byte ends: 2 + 4 + 9 = 15. With no items only
    // the count remains, hence 2 below.
    EXPECT_EQ(15u, OnBCountedOffsetArray::GetSize(3, 2));
    EXPECT_EQ(2u, OnBCountedOffsetArray::GetSize(0, 2));
    EXPECT_EQ(3u, OnBCountedOffsetArray::GetCount(array.data(), 2, 15));
    // Start and size of each item, where an item starts at the end of the one before: item 1 runs
    // from 100 to 150, so its size is 50.
    const uint32_t expected[3][2] = { { 0, 100 }, { 100, 50 }, { 150, 7 } };
    for (uint32_t i = 0; i < 3; i++) {
        uint32_t start = 0, size = 0;
        EXPECT_TRUE(OnBCountedOffsetArray::GetItem(array.data(), 2, 15, i, start, size));
        EXPECT_EQ(expected[i][0], start);
        EXPECT_EQ(expected[i][1], size);
    }
    // Set up after the valid reads, so it counts only the three refused calls below.
    AssertionRecorder recorder;
    uint32_t start = 0, size = 0;
    // Index 3 equals the count and is the first one out of range.
    EXPECT_FALSE(OnBCountedOffsetArray::GetItem(array.data(), 2, 15, 3, start, size));
    // One byte fewer than the 15 that a count of 3 requires.
    EXPECT_EQ(0u, OnBCountedOffsetArray::GetCount(array.data(), 2, 14)) << "an array beyond its bytes";
    EXPECT_EQ(0u, OnBCountedOffsetArray::GetCount(array.data(), 5, 15)) << "a width outside 1 to 4";
    EXPECT_EQ(3u, recorder.Count());
}

// Measures lists with and without language codes and phonemes, then repeats each with one byte
// missing.
TEST(OnBAdministrativeNameList, SkipsEntriesOfEveryForm)
{
    struct Case {
        const char* what;
        OnBNameListOptions options;
        Bytes list;
        uint32_t size;
    };
    OnBNameListOptions plain;
    OnBNameListOptions codes;
    codes.m_withLanguageCodes = true;
    // Names are UTF-16 and alternatives Latin-1, so a reader that mixes up the two encodings steps
    // by the wrong width and gives another size.
    codes.m_nameEncoding = 2;
    codes.m_alternativeNameEncoding = 0;
    OnBNameListOptions phonemes = codes;
    phonemes.m_withPhonemes = true;
    phonemes.m_withPhonemeLanguageCodes = true;
    // The 0xEE after each list does not belong to it and must not be counted. The sizes are 1 + 3
    // + 2 = 6 for plain, 1 + (1 + 4) + (1 + 2) = 9 for codes, and again 9 for phonemes, where the
    // count is 1 because the phoneme text belongs to its name.
    const Case cases[] = {
        { "plain", plain, { 2, 'A', 'b', 0, 'C', 0, 0xEE }, 6 },
        // A UTF-16 name, then a transliteration (bit 7) in Latin-1.
        { "codes", codes, { 2, 5, 'A', 0, 0, 0, 0x85, 'a', 0, 0xEE }, 9 },
        { "phonemes", phonemes, { 1, 5, 'A', 0, 0, 0, 0x85, 'x', 0, 0xEE }, 9 },
    };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        EXPECT_EQ(
            c.size, OnBAdministrativeNameList::GetSize(c.list.data(), static_cast<uint32_t>(c.list.size()), c.options))
            << c.what;
        // Checked before the shortened call, so only the complete list has to be free of reports.
        EXPECT_EQ(0u, recorder.Count()) << c.what;
        // Without its last byte the final text has no terminator, so the size must be 0.
        EXPECT_EQ(0u, OnBAdministrativeNameList::GetSize(c.list.data(), c.size - 1, c.options)) << c.what;
    }
    OnBNameEntry entry;
    // 0x85 is language code 5 with bit 7 set, which selects encoding 0 in place of the name
    // encoding 2.
    const Bytes transliteration = { 0x85, 'a', 0 };
    EXPECT_TRUE(OnBAdministrativeNameList::ReadEntry(transliteration.data(), 3, codes, entry));
    EXPECT_EQ(0u, entry.m_textEncoding) << "the alternative encoding";
}

// Writes the two header bytes and reads them back under the same format settings.
TEST(OnBAdministrativeClusterWriter, HeaderReadsBack)
{
    OnBFormatConfigSet set;
    // Set before writing, because both Write and Read are given the set and must see the same
    // values.
    set.GetGeocodingConfig()->m_fields[OnBFormatConfigGeocoding::FieldOf(21)] = 1;
    set.GetGeocodingConfig()->m_fields[OnBFormatConfigGeocoding::FieldOf(22)] = 1;
    OnBAdministrativeClusterHeader header;
    header.m_withLanguageCodes = header.m_withTimeZones = header.m_withPhonemeLanguageCodes = true;
    header.m_nameEncoding = 2;
    header.m_extensionSize = 0;
    uint8_t bytes[2] = {};
    OnBAdministrativeClusterWriter::Write(bytes, set, header);
    EXPECT_TRUE(OnBAdministrativeClusterWriter::Read(bytes, set) == header);
    // Changes only the value in memory, not the bytes, so the comparison must now fail; this shows
    // that the equality above does cover the extension size.
    header.m_extensionSize = 9;
    EXPECT_FALSE(OnBAdministrativeClusterWriter::Read(bytes, set) == header);
}

// Compares the written bytes with fixed ones and then reads them back, at the street numbers where
// the narrow form gives way to the wide one.
TEST(OnBLocalStreetIndexDataNode, NarrowAndWideStreetNumbersAndMinorIds)
{
    typedef OnBLocalStreetIndexDataNode::Entry Entry;
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        Bytes node;
    };
    // Ids take three bytes, low byte first, so 0x123456 is 56 34 12. In a first node the narrow
    // number sits in the upper four bits, 15 << 4 = 0xF0, which leaves no room for 16. With a
    // minor id, id 1 becomes 0x800001, stored as 01 00 80, and the 9 follows in two bytes.
    const Case cases[] = {
        // First node: 15 narrow, no minor id (4 bytes).
        { "first 15", { { 15, 0x123456, 0 } }, { 0xF0, 0x56, 0x34, 0x12 } },
        // 16 is wide; a minor id sets bit 23 and follows.
        { "first 16", { { 16, 1, 9 } }, { 0x08, 16, 0x01, 0x00, 0x80, 9, 0 } },
        // Next nodes: 3 narrow (3 << 2), 4 wide.
        { "next 3 and 4", { { 0, 2, 0 }, { 3, 3, 0 }, { 4, 4, 0 } },
            { 0x04, 2, 0, 0, 0x01 | (3 << 2), 3, 0, 0, 0x02, 4, 4, 0, 0 } },
    };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        // A new buffer for each case, so bytes of an earlier chain cannot reach the comparison.
        Bytes node;
        OnBLocalStreetIndexDataNode::Write(c.entries, node);
        EXPECT_EQ(c.node, node) << c.what;
        std::vector<Entry> back;
        uint32_t length = 0;
        EXPECT_TRUE(OnBLocalStreetIndexDataNode::Read(node.data(), static_cast<uint32_t>(node.size()), back, length))
            << c.what;
        // Compares whole entries, so a minor id of 0 must also come back as 0 although no bytes
        // are stored for it.
        EXPECT_TRUE(back == c.entries) << c.what;
        // The length reported for the chain must reach exactly to the end of the buffer.
        EXPECT_EQ(node.size(), length) << c.what;
        // Covers the write and the complete read; the shortened chain comes after it and may
        // report.
        EXPECT_EQ(0u, recorder.Count()) << c.what;
        // A chain cut short is refused.
        EXPECT_EQ(0u, OnBLocalStreetIndexDataNode::GetLength(node.data(), static_cast<uint32_t>(node.size()) - 1))
            << c.what;
    }
}

} // namespace administrative_records_test
