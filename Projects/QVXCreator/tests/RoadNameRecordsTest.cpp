// Road-name records: presence flags and part offsets, name lists with languages, phonemes and
// transliterations, route numbers in type order, signposts with their from-edges.
#include "FormatSets.h"
#include "TestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbRoadName.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Export/ExportRoadNames/RoadNamesExporter.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace road_name_records_test {

namespace {

typedef std::vector<uint8_t> Bytes;
typedef RoadNamesExporter::DecodedHeader Header;

DbSignpostAttribute Attribute(uint8_t textType, uint8_t type, uint8_t subtype)
{
    DbSignpostAttribute attribute;
    attribute.m_directionAB = true;
    attribute.m_signTextType = textType;
    attribute.m_signpostType = type;
    attribute.m_signpostSubType = subtype;
    return attribute;
}

// A cluster database with two routing clusters (layer 0, numbers 5 and 9), their edges, and the
// road names of the cases; the records are written for cluster 5.
class RoadNameRecords : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_path = m_folder.file("cluster.dbs");
        m_builder.reset(new ClusterFixtureBuilder(m_path));
        const auto here = m_builder->AddRoutingCluster(0, dbRectangle(0, 0, 9, 9), 49, 1, 5);
        const auto there = m_builder->AddRoutingCluster(0, dbRectangle(0, 0, 9, 9), 49, 1, 9);
        RoutingEdgeDef edge;
        edge.cluster = here;
        m_e0 = m_builder->AddRoutingEdge(edge);
        m_e1 = m_builder->AddRoutingEdge(edge);
        edge.cluster = there;
        m_foreign = m_builder->AddRoutingEdge(edge);
        GeneratedFormatSet(m_set);
    }
    void TearDown() override
    {
        m_builder.reset();
        ProDatabase::GetClusterDatabase().close();
    }
    dbReference<DbString> S(
        const std::u16string& text, uint8_t language = 3, const std::u16string& transliteration = u"")
    {
        return m_builder->AddString(text, transliteration, language);
    }
    Bytes Record(const RoadNameDef& def, const Header& header)
    {
        dbCursor<DbRoadName> names;
        const DbRoadName roadName = *names.at(m_builder->AddRoadName(def));
        RoadNamesExporter exporter(&m_set);
        Bytes out;
        exporter.WriteRoadNameRecord(roadName, {}, header, (0u << 21) | 5u, out);
        return out;
    }

    TempFolder m_folder;
    std::string m_path;
    std::unique_ptr<ClusterFixtureBuilder> m_builder;
    OnBFormatConfigSet m_set;
    dbReference<DbRoutingEdge> m_e0, m_e1, m_foreign;
};

} // namespace

TEST_F(RoadNameRecords, LayoutsOfTheParts)
{
    Header mono;
    mono.m_nameCoding = 1;
    mono.m_clusterLanguage = 3;
    Header multi = mono;
    multi.m_multiLanguage = true;
    Header phonemes = mono;
    phonemes.m_somePhoneme = true;
    phonemes.m_phonemeLanguage = true;
    const uint32_t foreignId = (9u << 8) | 0;

    struct Case {
        const char* name;
        std::function<RoadNameDef()> def;
        Header header;
        Bytes bytes;
    };
    const Case cases[] = {
        { "an empty road name", [] { return RoadNameDef(); }, mono, { 0x00, 0xFF, 0x00 } },
        { "official names only: no offset slots",
            [&] {
                RoadNameDef d;
                d.officialNames = { S(u"Ring") };
                return d;
            },
            mono, JoinBytes({ { 0x00, 0xFF, 0x01 }, TextBytes("Ring") }) },
        { "alternate names and an exit number: two slots, official names at 6",
            [&] {
                RoadNameDef d;
                d.officialNames = { S(u"A") };
                d.alternateNames = { S(u"B") };
                d.exitNumber = S(u"74");
                return d;
            },
            mono,
            JoinBytes(
                { { 0x09, 0xFF, 9, 0, 12, 0, 0x01 }, TextBytes("A"), { 0x01 }, TextBytes("B"), TextBytes("74") }) },
        { "additional information, the fifth part",
            [&] {
                RoadNameDef d;
                d.additionalInfo = { S(u"Zubringer") };
                return d;
            },
            mono, JoinBytes({ { 0x10, 0xFF, 5, 0, 0x00 }, TextBytes("Zubringer") }) },
        { "a transliteration is an entry of its own, its language OR 0x80",
            [&] {
                RoadNameDef d;
                d.officialNames = { S(u"Москва", 20, u"Moskva") };
                return d;
            },
            multi, JoinBytes({ { 0x00, 0xFF, 0x02, 20 }, TextBytes("Москва"), { 20 | 0x80 }, TextBytes("Moskva") }) },
        { "phoneme parts: a name without phoneme has the empty one",
            [&] {
                RoadNameDef d;
                d.officialNames
                    = { S(u"Ring"), m_builder->AddString(u"Hof", u"", 3, 0, m_builder->AddPhoneme(u"ho:f", 7)) };
                return d;
            },
            phonemes,
            JoinBytes(
                { { 0x00, 0xFF, 0x02 }, TextBytes("Ring"), { 0, 0 }, TextBytes("Hof"), { 7 }, TextBytes("ho:f") }) },
        { "route numbers given in type order 3, 1, 2",
            [&] {
                RoadNameDef d;
                d.routeNumbers = { S(u"A9", 0), S(u"E45", 0), S(u"B13", 0) };
                d.routeNumberTypes = { 3, 1, 2 };
                d.compassDirections = { 4, 2, 0 };
                return d;
            },
            mono,
            JoinBytes({ { 0x02, 0xFF, 5, 0, 0x00, 0x03, 0x01 | 0x20 | (2 << 6), 0x02 | 0x20, 0x03 }, TextBytes("E45"),
                TextBytes("B13"), TextBytes("A9") }) },
        { "a signpost keeps one of two equal texts; from-edges of this cluster take a byte",
            [&] {
                RoadNameDef d;
                SignpostDef s;
                s.strings = { S(u"Ulm"), S(u"Bern"), S(u"Ulm") };
                s.attributes = { Attribute(1, 2, 1), Attribute(0, 2, 1), Attribute(1, 2, 1) };
                s.fromEdges = { m_e1, m_e0, m_e0 };
                d.signposts = { s };
                return d;
            },
            mono,
            JoinBytes({ { 0x04, 0xFF, 5, 0, 0x00, 0x02, 0x01 | (2 << 1) | (1 << 5), (2 << 1) | (1 << 5),
                            0x02 | (2 << 4), 0x00, 0x00 | (2 << 4), 1, 0 },
                TextBytes("Ulm"), TextBytes("Bern") }) },
        { "one foreign from-edge makes the signpost's from-edges four bytes",
            [&] {
                RoadNameDef d;
                SignpostDef s;
                s.strings = { S(u"Ulm") };
                s.attributes = { Attribute(0, 0, 0) };
                s.fromEdges = { m_e0, m_foreign };
                d.signposts = { s };
                return d;
            },
            mono,
            JoinBytes({ { 0x04, 0xFF, 5, 0, 0x00, 0x01, 0x00, 0x02 | 0x04 | (2 << 4), 0x00, 0x10, 0, 5, 0, 0,
                            static_cast<uint8_t>(foreignId), static_cast<uint8_t>(foreignId >> 8), 0, 0 },
                TextBytes("Ulm") }) },
    };
    for (const Case& c : cases) {
        AssertionRecorder assertions;
        EXPECT_EQ(Record(c.def(), c.header), c.bytes) << c.name;
        EXPECT_EQ(assertions.Count(), 0u)
            << c.name << ": " << assertions.LastFileName() << " " << assertions.LastLine();
    }
}

TEST_F(RoadNameRecords, SignpostTextRangesBeyondFifteenTakeTwoBytes)
{
    Header mono;
    mono.m_nameCoding = 1;
    RoadNameDef d;
    SignpostDef many;
    for (int i = 0; i < 16; i++) {
        many.strings.push_back(S(u"T" + std::u16string(1, char16_t(u'a' + i))));
        many.attributes.push_back(Attribute(0, 0, 0));
    }
    many.fromEdges = { m_e0 };
    SignpostDef one;
    one.strings = { S(u"Z") };
    one.attributes = { Attribute(0, 0, 0) };
    one.fromEdges = { m_e1 };
    d.signposts = { many, one };
    const Bytes record = Record(d, mono);
    // Count byte 17 and 17 attribute bytes, then the signposts: 16 texts, and a first text at 16,
    // do not fit a nibble, so both take the two-byte range.
    const size_t heads = 5 + 1 + 17;
    ASSERT_GT(record.size(), heads + 10);
    EXPECT_EQ(record[5], 17);
    EXPECT_EQ(record[heads], 0x01 | 0x02 | 0x08 | 0x10) << "another follows, A to B, two-byte range, one from-edge";
    EXPECT_EQ(record[heads + 2], 0);
    EXPECT_EQ(record[heads + 3], 16);
    EXPECT_EQ(record[heads + 4], 0) << "from-edge e0";
    EXPECT_EQ(record[heads + 5], 0x02 | 0x08 | 0x10) << "the last signpost";
    EXPECT_EQ(record[heads + 7], 16);
    EXPECT_EQ(record[heads + 8], 1);
    EXPECT_EQ(record[heads + 9], 1) << "from-edge e1";
}

TEST_F(RoadNameRecords, RecordsLongerThanTheScratchBufferGrowIt)
{
    Header mono;
    mono.m_nameCoding = 1;
    RoadNameDef d;
    for (int i = 0; i < 30; i++)
        d.officialNames.push_back(S(std::u16string(400, char16_t(u'a' + i % 26))));
    AssertionRecorder assertions;
    const Bytes record = Record(d, mono);
    EXPECT_EQ(record.size(), 3u + 30 * 401);
    EXPECT_EQ(record[2], 30);
    EXPECT_EQ(record.back(), 0);
    EXPECT_EQ(assertions.Count(), 0u);
}

} // namespace road_name_records_test
