// Road-name records: presence flags and part offsets, name lists with languages, phonemes and
// transliterations, route numbers in type order, signposts with their from-edges.
#include "FormatSets.h"
#include "TestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreet.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbRoadName.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/Configuration/ExportConfig.h"
#include "Projects/QVXCreator/Export/ExportRoadNames/RoadNamesExporter.h"
#include "Projects/QVXCreator/QVXHelper/CompressionSupport.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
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
        m_here = m_builder->AddRoutingCluster(0, dbRectangle(0, 0, 9, 9), 49, 1, 5);
        const auto there = m_builder->AddRoutingCluster(0, dbRectangle(0, 0, 9, 9), 49, 1, 9);
        RoutingEdgeDef edge;
        edge.cluster = m_here;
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
    // Two towns of one country, each an administrative cluster of its own with one smallest unit:
    // the units of the north and of the south.
    std::pair<dbReference<DbSmallestUnit>, dbReference<DbSmallestUnit>> TwoTownsUnits()
    {
        m_builder->AddClusterConfig(2008, 10, 0);
        const auto country = m_builder->AddArea(AreaKind::Country, u"Deutschland", {}, 1, 49);
        const auto north = m_builder->AddArea(AreaKind::Order8, u"Nordstadt", country);
        const auto south = m_builder->AddArea(AreaKind::Order8, u"Suedstadt", country);
        m_builder->AddAdministrativeCluster(4711, { north });
        m_builder->AddAdministrativeCluster(4712, { south });
        return { m_builder->AddSmallestUnit(north, u"11111", {}, 1),
            m_builder->AddSmallestUnit(south, u"22222", {}, 2) };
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

    // The block written by Run (whole) or by exporting each cluster alone (by one exporter, or by
    // a new one for each), and its sections.
    struct Written {
        RoadNameReferenceMap sections;
        std::vector<uint8_t> file;
    };
    Written Write(const std::string& name, bool whole, bool byNewExporters = false)
    {
        Written written;
        const std::string path = m_folder.file(name);
        {
            File file(ZtString::FromUtf8(path.c_str()), GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS,
                FILE_ATTRIBUTE_NORMAL);
            EXPECT_EQ(file.Open(), 0);
            ExportConfig config;
            RoadNamesExporter exporter(&m_set);
            exporter.m_file = &file;
            exporter.SetExportConfig(&config);
            if (whole) {
                exporter.Run(written.sections);
            } else {
                dbCursor<DbRoutingCluster> clusters;
                for (bool more = clusters.select(); more; more = clusters.next() != nullptr) {
                    if (byNewExporters) {
                        RoadNamesExporter own(&m_set);
                        own.m_file = &file;
                        own.SetExportConfig(&config);
                        EXPECT_TRUE(own.ExportCluster(*clusters, written.sections));
                        EXPECT_FALSE(own.HasFailed());
                    } else {
                        EXPECT_TRUE(exporter.ExportCluster(*clusters, written.sections));
                    }
                }
            }
            EXPECT_FALSE(exporter.HasFailed());
            file.Close();
        }
        std::ifstream in(path, std::ios::binary);
        written.file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return written;
    }
    // The decoded cluster of the key (empty when it is missing).
    static Bytes Cluster(const Written& written, uint32_t key)
    {
        QVXSection section;
        Bytes decoded;
        if (!written.sections.Lookup(key, section) || section.m_offset + section.m_size > written.file.size())
            return decoded;
        const Bytes block(
            written.file.begin() + section.m_offset, written.file.begin() + section.m_offset + section.m_size);
        EXPECT_TRUE(CompressionSupport::DecompressArray(block, decoded));
        return decoded;
    }

    TempFolder m_folder;
    std::string m_path;
    std::unique_ptr<ClusterFixtureBuilder> m_builder;
    OnBFormatConfigSet m_set;
    dbReference<DbRoutingCluster> m_here; // cluster 5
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

// Run reads the road names and what their preferred units come from once for all clusters; a
// cluster exported alone reads them by id. Both must give the same bytes.
TEST_F(RoadNameRecords, RunWritesTheClustersThatEachExportedAloneGives)
{
    const auto [northUnit, southUnit] = TwoTownsUnits();
    RoadNameDef ring;
    ring.officialNames = { S(u"Ring") };
    ring.alternateNames = { S(u"Ringstrasse") };
    ring.smallestUnits = { northUnit, southUnit };
    RoadNameDef other = ring;
    other.smallestUnits = { southUnit };
    RoadNameDef road;
    road.officialNames = { S(u"Hauptstrasse") };
    road.routeNumbers = { S(u"B7", 0) };
    road.routeNumberTypes = { 2 };
    road.compassDirections = { 4 };
    road.smallestUnits = { southUnit };
    const auto ringName = m_builder->AddRoadName(ring);
    // Equal texts, another preferred unit: a record of its own.
    m_builder->SetRoadName(m_e0, ringName);
    m_builder->SetRoadName(m_e1, m_builder->AddRoadName(other));
    m_builder->SetRoadName(m_foreign, m_builder->AddRoadName(road));

    AssertionRecorder assertions;
    const Written whole = Write("whole.bin", true);
    const Written alone = Write("alone.bin", false);
    EXPECT_EQ(whole.sections.GetCount(), 2);
    for (uint32_t key : { 5u, 9u }) {
        const std::vector<uint8_t> bytes = Cluster(whole, key);
        EXPECT_FALSE(bytes.empty()) << key;
        EXPECT_EQ(bytes, Cluster(alone, key)) << key;
    }
    // Cluster 5: two units in its area table, two records.
    const std::vector<uint8_t> five = Cluster(whole, 5);
    ASSERT_GE(five.size(), 8u);
    EXPECT_EQ(five[6] | (five[7] << 8), 2);
    for (const auto& entry : assertions.Entries())
        ADD_FAILURE() << entry.file << ":" << entry.line;
}

// The road names are read for a span of ids from a cluster's first name on: a later cluster whose
// names lie before that span reads them anew, with the preferred units of its own names.
TEST_F(RoadNameRecords, RunReadsTheNamesOfAClusterBeforeTheLastSpan)
{
    const auto [northUnit, southUnit] = TwoTownsUnits();
    RoadNameDef north;
    north.officialNames = { S(u"Ring") };
    north.smallestUnits = { northUnit };
    RoadNameDef south;
    south.officialNames = { S(u"Hauptstrasse") };
    south.smallestUnits = { southUnit };
    // Cluster 9's name first, so that its id lies before those of cluster 5, which is written first.
    m_builder->SetRoadName(m_foreign, m_builder->AddRoadName(north));
    m_builder->SetRoadName(m_e0, m_builder->AddRoadName(south));
    m_builder->SetRoadName(m_e1, m_builder->AddRoadName(south));

    AssertionRecorder assertions;
    const Written whole = Write("whole.bin", true);
    const Written alone = Write("alone.bin", false, true);
    for (uint32_t key : { 5u, 9u }) {
        const Bytes bytes = Cluster(whole, key);
        EXPECT_FALSE(bytes.empty()) << key;
        EXPECT_EQ(bytes, Cluster(alone, key)) << key;
    }
    for (const auto& entry : assertions.Entries())
        ADD_FAILURE() << entry.file << ":" << entry.line;
}

// A name borne by streets stands for the first of its streets' units when none qualifies; Run,
// which searches the names one after the other, must find for each name the units of its own
// streets alone, as a cluster exported alone does.
TEST_F(RoadNameRecords, RunTakesEachNamesUnitsFromItsOwnStreets)
{
    const auto [northUnit, southUnit] = TwoTownsUnits();
    auto street = [](dbReference<DbSmallestUnit> unit) {
        DbStreet record;
        record.m_smallestUnit = unit;
        return insert(record);
    };
    const dbReference<DbStreet> streets[] = { street(northUnit), street(southUnit) };
    RoadNameDef ring;
    ring.officialNames = { S(u"Ring") };
    auto named = [&](std::vector<dbReference<DbStreet>> borne) {
        const dbReference<DbRoadName> name = m_builder->AddRoadName(ring);
        dbCursor<DbRoadName> names(dbCursorForUpdate);
        names.at(name)->m_streets.assign(borne.data(), borne.size());
        names.update();
        return name;
    };
    // The first name searched goes through both units; the second, of equal texts, has only the
    // south's and so a record of its own.
    m_builder->SetRoadName(m_e0, named({ streets[0], streets[1] }));
    m_builder->SetRoadName(m_e1, named({ streets[1] }));

    AssertionRecorder assertions;
    const Written whole = Write("whole.bin", true);
    const Written alone = Write("alone.bin", false);
    const Bytes five = Cluster(whole, 5);
    EXPECT_EQ(five, Cluster(alone, 5));
    // Two units in the cluster's area table, two records.
    ASSERT_GE(five.size(), 8u);
    EXPECT_EQ(five[6] | (five[7] << 8), 2);
    for (const auto& entry : assertions.Entries())
        ADD_FAILURE() << entry.file << ":" << entry.line;
}

// Names of equal texts but other preferred units are alike, not equal: an edge's name must be
// merged with the first equal entry, also when that entry is not the first alike.
TEST_F(RoadNameRecords, NameEqualToALaterEntryOfAlikeNamesSharesItsRecord)
{
    const auto [northUnit, southUnit] = TwoTownsUnits();
    RoutingEdgeDef def;
    def.cluster = m_here;
    const dbReference<DbRoutingEdge> e2 = m_builder->AddRoutingEdge(def);
    RoadNameDef ring;
    ring.officialNames = { S(u"Ring") };
    ring.alternateNames = { S(u"Ringstrasse") };
    ring.smallestUnits = { northUnit };
    RoadNameDef southRing = ring;
    southRing.smallestUnits = { southUnit };
    // Three records: the second and third are equal, the first alike to both.
    m_builder->SetRoadName(m_e0, m_builder->AddRoadName(ring));
    m_builder->SetRoadName(m_e1, m_builder->AddRoadName(southRing));
    m_builder->SetRoadName(e2, m_builder->AddRoadName(southRing));

    AssertionRecorder assertions;
    const Written whole = Write("whole.bin", true);
    const Written alone = Write("alone.bin", false);
    const Bytes five = Cluster(whole, 5);
    EXPECT_EQ(five, Cluster(alone, 5));
    // Two units in the area table, so the edges' record offsets start at 6 + 4 * 2 + 6.
    ASSERT_GE(five.size(), 26u);
    EXPECT_EQ(five[6] | (five[7] << 8), 2);
    const auto offset = [&](size_t edge) { return five[20 + 2 * edge] | (five[21 + 2 * edge] << 8); };
    EXPECT_NE(offset(0), offset(1));
    EXPECT_EQ(offset(1), offset(2));
    for (const auto& entry : assertions.Entries())
        ADD_FAILURE() << entry.file << ":" << entry.line;
}

} // namespace road_name_records_test
