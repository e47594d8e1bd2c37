/*
 * Builds POI records byte by byte and checks what OnBPOIReader decodes from them. A fixture
 * supplies the surroundings a record needs: a zeroed cluster buffer, two POI references and a
 * default format configuration. Each test fills a byte vector in the order the reader consumes it,
 * passes it through the fixture's Read, and compares the getters with the expected texts, numbers
 * and decoded size. The last test feeds inconsistent records and identifies the report by file
 * name and line number.
 */
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStoragePOI/OnBPOICluster.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStoragePOI/OnBPOIReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace poi_reader_test {

namespace {

typedef std::vector<uint8_t> Bytes;

// Appends the text with a one-byte zero terminator, so it suits coding 0 but not UTF-16, whose
// terminator is two bytes.
void Text(Bytes& out, const std::string& latin1)
{
    out.insert(out.end(), latin1.begin(), latin1.end());
    out.push_back(0);
}

std::string Utf8(const ZtString& text)
{
    const ZtByteArray bytes = text.ToUtf8();
    return std::string(bytes.GetConstData(), static_cast<size_t>(bytes.GetSize()));
}

// Two little-endian 32-bit references: index 0 reads as 0x04030201 and index 1 as 0x14131211. The
// differing bytes make a wrong index or byte order visible.
const uint8_t kReferences[8] = { 0x01, 0x02, 0x03, 0x04, 0x11, 0x12, 0x13, 0x14 };

struct Fixture {
    OnBFormatConfigSet set;
    // Parentheses are needed here: braces would make a vector of the two bytes 64 and 0. This
    // member must also stay declared before poiCluster, which takes its data pointer during
    // initialisation.
    Bytes cluster = Bytes(64, 0);
    OnBPOICluster poiCluster { cluster.data(), kReferences, 2 };
    OnBPOIReader reader;

    // Passes on the record's address without its length, so a record has to contain every
    // terminator and count the decoder relies on. Calling it again on the same fixture reuses the
    // reader.
    void Read(const Bytes& record)
    {
        reader.Set(record.data(), &poiCluster, &set);
        reader.Decode();
    }
};

} // namespace

TEST(OnBPOIReader, AMinimalRecordHasItsNameHeaderAtOffsetSeven)
{
    Fixture f;
    // Flags A 0, flags B 0, L = 0 at key 16 (2), x and y offsets, then the name header at 7.
    Bytes record = { 0x00, 0x00, 0x00, 0x10, 0x00, 0x20, 0x00, 0x0A };
    // The language sits above a flag in bit 0, so 0x06 gives 6 >> 1 = 3.
    record.push_back(0x06); // flag 0, language 3
    Text(record, "Blitzer");
    Text(record, "Muenchen"); // the city, since L is 0
    f.Read(record);
    ASSERT_TRUE(f.reader.IsDecoded());
    ASSERT_EQ(f.reader.GetNameCount(), 1u);
    EXPECT_TRUE(f.reader.IsOpen24Hours()) << "name header 0x0A: one name, open 24 hours";
    EXPECT_EQ(f.reader.GetName(0).m_languageCode, 3);
    EXPECT_EQ(Utf8(f.reader.GetName(0).m_text), "Blitzer");
    EXPECT_EQ(Utf8(f.reader.GetCityName()), "Muenchen");
    EXPECT_TRUE(f.reader.GetHouseNumber().IsEmpty());
    // Equality with the record's size shows that the decoder consumed every byte, the last
    // terminator included.
    EXPECT_EQ(f.reader.GetDecodedSize(), record.size());
}

TEST(OnBPOIReader, EveryOptionalPartInOrder)
{
    Fixture f;
    // Flags A: telephone, house number form 2, edge reference, street, postal code.
    // Flags B: source id, extension offset, related POIs, second name list.
    Bytes record = { 0x02 | 0x08 | 0x20 | 0x40 | 0x80, 0x0F, 0x02, 0x07, 0x09, 0x10, 0x00, 0x20, 0x00, 0x33, 0x00 };
    // The name count starts at bit 3 and bit 0 announces children: 0x11 is 2 << 3 plus 1. The
    // child count follows at once, but the child ids come only after the extension offset.
    record.push_back(0x11); // name header at 2 + 2 + 5 + 2 = 11: two names, children
    record.push_back(0x02); // two children (8-bit count)
    record.push_back(0x03);
    Text(record, "Erster");
    record.push_back(0x04);
    Text(record, "Zweiter");
    // Form 2 is a little-endian 16-bit number: 0x39, 0x30 is 0x3039, or 12345.
    record.push_back(0x39); // house number 12345
    record.push_back(0x30);
    // Each byte holds two symbols, the low half first: C is the plus sign, E the space and F the
    // end. The four bytes thus read C 4 9 E 8 9 F, and the final high half is left over.
    record.push_back(0x4C); // +49 89
    record.push_back(0xE9);
    record.push_back(0x98);
    record.push_back(0x0F);
    Text(record, "Hauptstrasse");
    Text(record, "80331");
    // No city: L = 2. No state.
    for (uint8_t b : { 0x78, 0x56, 0x34, 0x12 }) // source id
        record.push_back(b);
    for (uint8_t b : { 0x20, 0x00, 0x00 }) // extension offset, 3 bytes
        record.push_back(b);
    for (uint8_t b : { 1, 0, 0, 0, 2, 0, 0, 0 }) // child ids
        record.push_back(b);
    // The indexes are stored as 1, then 0, the reverse of the reference table, so the expected ids
    // hold only if the index is really looked up.
    for (uint8_t b : { 2, 1, 0x34, 0x12, 0, 0xCD, 0xAB }) // two related POIs: index, value
        record.push_back(b);
    record.push_back(1);
    record.push_back(0x08);
    Text(record, "Dritter");
    f.Read(record);

    OnBPOIReader& r = f.reader;
    ASSERT_TRUE(r.IsDecoded());
    EXPECT_EQ(r.GetNameCount(), 2u);
    EXPECT_EQ(Utf8(r.GetName(1).m_text), "Zweiter");
    EXPECT_EQ(r.GetName(1).m_languageCode, 2);
    EXPECT_EQ(Utf8(r.GetHouseNumber()), "12345");
    EXPECT_EQ(Utf8(r.GetTelephoneNumber()), "+49 89");
    EXPECT_EQ(Utf8(r.GetStreetName()), "Hauptstrasse");
    EXPECT_EQ(Utf8(r.GetPostalCode()), "80331");
    EXPECT_TRUE(r.GetCityName().IsEmpty());
    EXPECT_EQ(r.GetSourceId(), 0x12345678u);
    // The extension offset counts from the start of the cluster, not of the record.
    EXPECT_EQ(r.GetExtensionBlock(), f.cluster.data() + 0x20);
    ASSERT_EQ(r.GetChildCount(), 2u);
    EXPECT_EQ(r.GetChildId(1), 2u);
    ASSERT_EQ(r.GetRelatedPOIs().size(), 2u);
    EXPECT_EQ(r.GetRelatedPOIs()[0].m_poiId, 0x14131211u);
    EXPECT_EQ(r.GetRelatedPOIs()[0].m_value, 0x1234);
    EXPECT_EQ(r.GetRelatedPOIs()[1].m_poiId, 0x04030201u);
    EXPECT_EQ(r.GetRelatedPOIs()[1].m_value, 0xABCD);
    EXPECT_EQ(r.GetSecondNameCount(), 1u);
    // Second names are numbered on from the first list: with two names there, the first of them
    // has index 2, while GetNameCount stays at 2.
    EXPECT_EQ(Utf8(r.GetName(2).m_text), "Dritter");
    EXPECT_EQ(r.GetDecodedSize(), record.size());

    // The next record starts afresh: its texts and related POIs are gone.
    Bytes plain = { 0x00, 0x00, 0x00, 0, 0, 0, 0, 0x08, 0x00 };
    Text(plain, "Solo");
    Text(plain, "Stadt");
    f.Read(plain);
    EXPECT_EQ(r.GetNameCount(), 1u);
    EXPECT_TRUE(r.GetStreetName().IsEmpty());
    EXPECT_TRUE(r.GetRelatedPOIs().empty());
    EXPECT_EQ(r.GetSecondNameCount(), 0u);
}

TEST(OnBPOIReader, TextCodingsAndHouseNumberForms)
{
    struct Case {
        const char* name;
        uint8_t coding;
        uint8_t houseForm;
        Bytes houseBytes;
        std::string house;
    };
    const Case cases[] = {
        { "one byte", 0, 1, { 42 }, "42" },
        { "two bytes", 0, 2, { 0x39, 0x30 }, "12345" },
        { "Latin-1 text", 0, 3, { '1', '2', 'a', 0 }, "12a" },
        { "UTF-8 text", 1, 3, { '7', 0xC3, 0xA4, 0 }, "7\xC3\xA4" },
        { "UTF-16 text", 2, 3, { '9', 0, 'b', 0, 0, 0 }, "9b" },
    };
    for (const Case& c : cases) {
        Fixture f;
        // Byte 12 of the cluster selects the text coding, so it has to be set before Read decodes
        // the record.
        f.cluster[12] = c.coding;
        // The house number form occupies flags A from bit 2, so form 3 is stored as 0x0C. L is 1
        // here, which moves the name header to offset 8 and means that no city text follows.
        Bytes record = { static_cast<uint8_t>(c.houseForm << 2), 0, 1, 5, 0, 0, 0, 0, 0x00 };
        record.insert(record.end(), c.houseBytes.begin(), c.houseBytes.end());
        f.Read(record);
        EXPECT_EQ(Utf8(f.reader.GetHouseNumber()), c.house) << c.name;
        EXPECT_EQ(f.reader.GetDecodedSize(), record.size()) << c.name;
    }
}

TEST(OnBPOIReader, InconsistentRecordsAreReportedAndDecodedAllTheSame)
{
    struct Case {
        const char* name;
        Bytes record;
        uint8_t coding;
        // The line of the last report raised inside the reader. Moving code there changes these
        // numbers, and the table has to follow.
        int32_t line;
    };
    const Case cases[] = {
        { "flags A bit 0", { 0x01, 0, 0, 0, 0, 0, 0, 0x00, 0 }, 0, 110 },
        { "state name with L set", { 0x00, 0, 1, 9, 0, 0, 0, 0, 0x04, 'S', 0 }, 0, 170 },
        { "unknown text coding", { 0x00, 0, 0, 0, 0, 0, 0, 0x00, 0 }, 3, 80 },
        { "telephone without end",
            { 0x02, 0, 0, 0, 0, 0, 0, 0x00, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11,
                0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11,
                0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11,
                0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0 },
            0, 152 }, // the failed decoding (150), then the buffer used up (152)
    };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        Fixture f;
        f.cluster[12] = c.coding;
        f.Read(c.record);
        EXPECT_TRUE(f.reader.IsDecoded()) << c.name;
        // At least one, not exactly one, since a single bad record can raise several reports.
        ASSERT_GE(recorder.Count(), 1u) << c.name;
        EXPECT_EQ(recorder.LastFileName(), "OnBPOIReader") << c.name;
        EXPECT_EQ(recorder.LastLine(), c.line) << c.name;
    }
    AssertionRecorder recorder;
    Fixture f;
    // The fixture has two references, so index 2 is the first one out of range: it yields 0 and a
    // report from the cluster class.
    EXPECT_EQ(f.poiCluster.GetPOIReference(2), 0u);
    EXPECT_EQ(recorder.LastFileName(), "OnBPOICluster");
}

} // namespace poi_reader_test
