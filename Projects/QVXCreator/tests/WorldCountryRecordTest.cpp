// The world country record: its 84-byte fixed part, the TMC table, the state block, the six word
// lists and the country's names, built from a small cluster database and read back byte by byte.
#include "FormatSets.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Configuration/ExportConfig.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/GeocodingConfigGenerator.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/WorldCountryExporter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace world_country_record_test {

namespace {

typedef std::vector<uint8_t> Bytes;

OnBAdministrativeClusterHeader WorldHeader()
{
    OnBAdministrativeClusterHeader header;
    header.m_withLanguageCodes = header.m_withPhonemes = header.m_withPhonemeLanguageCodes = true;
    header.m_nameEncoding = 1;
    return header;
}

// A word list entry as the record stores it: language byte, UTF-8 text, 0x80 and an empty phoneme.
Bytes Entry(uint8_t language, const std::string& text, uint8_t phonemeLanguage = 0x80, const std::string& phoneme = "")
{
    Bytes bytes = { language };
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
    bytes.push_back(phonemeLanguage);
    bytes.insert(bytes.end(), phoneme.begin(), phoneme.end());
    bytes.push_back(0);
    return bytes;
}

class WorldCountryRecord : public testing::Test {
protected:
    void SetUp() override
    {
        path = folder.file("cluster.dbs");
        ClusterFixtureBuilder b(path);
        b.AddClusterConfig(1, 0, 0);
        b.AddCountry(49, u"DE", u"DEU", u"Germany");
        b.AddCountry(100, u"US", u"USA", u"United States");
        const dbReference<DbPhonemData> phoneme = b.AddPhoneme(u"dOYtSlant", 3);
        germany = b.AddArea(AreaKind::Country, u"", dbReference<DbAdministrative>(), 1, 49);
        // The country's names carry their own language codes and phonemes.
        DbAdministrativeName first;
        first.m_name = b.AddString(u"Deutschland", u"", 3, 49, phoneme);
        DbAdministrativeName second;
        second.m_name = b.AddString(u"Germany", u"", 1, 49);
        dbCursor<DbAdministrative> update(dbCursorForUpdate);
        update.at(germany);
        update->m_names.append(first);
        update->m_names.append(second);
        update.update();
        b.Finish();
        ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(path, dbDatabase::dbReadOnly));
        GeneratedFormatSet(set);
    }
    void TearDown() override { ProDatabase::GetClusterDatabase().close(); }

    TempFolder folder { "world-country" };
    std::string path;
    dbReference<DbAdministrative> germany;
    OnBFormatConfigSet set;
    ExportConfig config;
};

} // namespace

// A country without states, TMC table or POIs: the fixed part, one 0 byte, six word lists (word list 6
// the telephone prefix), the names and two 0 bytes.
TEST_F(WorldCountryRecord, CountryWithoutStatesTmcOrPois)
{
    struct Case {
        const char* what;
        uint8_t id;
        bool withAdministrative;
        Bytes names;
        uint8_t byte19;
    };
    const Case cases[] = {
        { "administrative names", 49, true,
            JoinBytes({ { 2 }, Entry(3, "Deutschland", 0x83, "dOYtSlant"), Entry(1, "Germany") }), 0x06 },
        // No DbCountry record: bits 0 and 4 stay 0; the name is the country code record's, in the
        // country's language (English).
        { "country code name", 100, false, JoinBytes({ { 1 }, Entry(1, "United States") }), 0x06 },
    };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        WorldCountryExporter exporter;
        exporter.m_countryAdministrative = c.withAdministrative ? germany.getOid() : 0;
        exporter.m_rect[0] = -5;
        exporter.m_rect[3] = 77;
        exporter.m_administrativeTreeHeight = 2;
        exporter.m_administrativeTreeRoot = 0x12345;
        exporter.m_cityIndex = QVXSection(1000, 300);
        Bytes record;
        EXPECT_TRUE(exporter.Export(record, config, c.id, WorldHeader(), set)) << c.what;
        EXPECT_EQ(0u, recorder.Count()) << c.what;
        ASSERT_GT(record.size(), 85u) << c.what;
        EXPECT_EQ(Bytes(18, 0), Bytes(record.begin(), record.begin() + 18)) << c.what;
        EXPECT_EQ(c.id, record[18]) << c.what;
        EXPECT_EQ(c.byte19, record[19]) << c.what;
        EXPECT_EQ(-5, OnBByteOrder::ReadI32(&record[22])) << c.what;
        EXPECT_EQ(77, OnBByteOrder::ReadI32(&record[34])) << c.what;
        EXPECT_EQ(2u, OnBByteOrder::ReadU32(&record[38])) << c.what;
        EXPECT_EQ(0x12345u, OnBByteOrder::ReadU32(&record[42])) << c.what;
        EXPECT_EQ(0xFFFFFFFFu, OnBByteOrder::ReadU32(&record[46])) << "no street administrative tree";
        EXPECT_EQ(Bytes({ 0xE8, 0x03, 0, 0, 0x2C, 0x01 }), Bytes(record.begin() + 54, record.begin() + 60)) << c.what;
        EXPECT_EQ(Bytes(24, 0), Bytes(record.begin() + 60, record.begin() + 84)) << c.what;
        const std::string prefix = c.id == 49 ? "+49" : "+1";
        const Bytes tail = JoinBytes(
            { { 0 }, { 0 }, { 0 }, { 0 }, { 0 }, { 0 }, { 1 }, Entry(record[21], prefix), c.names, { 0, 0 } });
        EXPECT_EQ(tail, Bytes(record.begin() + 84, record.end())) << c.what;
    }
}

// States, TMC table and POI block: the state flags follow the sections the states have.
TEST_F(WorldCountryRecord, StatesTmcAndPoiBlock)
{
    AssertionRecorder recorder;
    WorldCountryExporter exporter;
    exporter.RegisterStateStreetIndex(ZtString("Bayern"), QVXSection(5000, 40));
    // One TMC entry with two extra bytes: 1 + 15 + 2.
    Bytes tmc(18, 0);
    tmc[0] = 1;
    tmc[1 + 14] = 2;
    exporter.m_tmcBlock = tmc;
    exporter.m_poiBlock = { 9, 9, 9 };
    Bytes record;
    EXPECT_TRUE(exporter.Export(record, config, 49, WorldHeader(), set));
    EXPECT_EQ(0u, recorder.Count());
    EXPECT_EQ(0x06 | 0x40, record[19]) << "only the street flag";
    EXPECT_EQ(tmc, Bytes(record.begin() + 84, record.begin() + 102));
    const Bytes states
        = JoinBytes({ { 1 }, Entry(record[21], "Bayern"), Bytes(6, 0), { 0x88, 0x13, 0, 0, 40, 0 }, Bytes(6, 0) });
    EXPECT_EQ(states, Bytes(record.begin() + 102, record.begin() + 102 + states.size()));
    EXPECT_EQ(Bytes({ 0, 0 }), Bytes(record.end() - 2, record.end())) << "no global POI name indexes configured";

    // A second registration of one slot is reported, the new section kept.
    exporter.RegisterStateStreetIndex(ZtString("Bayern"), QVXSection(6000, 40));
    EXPECT_EQ(1u, recorder.Count());
    // A TMC table whose entries pass its bytes is refused.
    recorder.Clear();
    exporter.m_tmcBlock = Bytes(10, 1);
    EXPECT_FALSE(exporter.Export(record, config, 49, WorldHeader(), set));
    EXPECT_GE(recorder.Count(), 1u);
}

// A record that does not build reaches the world cluster pass as an empty entry, which fails the
// block, not as a record with a cut or missing value.
TEST_F(WorldCountryRecord, ARecordThatDoesNotBuildIsNoEntry)
{
    AssertionRecorder recorder;
    OnBAdministrativeClusterHeader header = WorldHeader();
    struct Case {
        const char* what;
        void (*spoil)(WorldCountryExporter&);
    };
    const Case cases[] = {
        { "sound", [](WorldCountryExporter&) {} },
        { "city index beyond its 16-bit size",
            [](WorldCountryExporter& e) { e.m_cityIndex = QVXSection(100, 70000); } },
        { "state street index beyond its size",
            [](WorldCountryExporter& e) { e.RegisterStateStreetIndex(ZtString("Bayern"), QVXSection(100, 0x10000)); } },
        { "TMC table passing its bytes", [](WorldCountryExporter& e) { e.m_tmcBlock = Bytes(10, 1); } },
    };
    for (const Case& c : cases) {
        WorldCountryExporter exporter;
        c.spoil(exporter);
        recorder.Clear();
        const Bytes record
            = exporter.BuildEntry(static_cast<uint32_t>(germany.getOid()), config, ZtString("DEU"), header, set);
        EXPECT_EQ(std::string(c.what) == "sound", !record.empty()) << c.what;
        EXPECT_EQ(std::string(c.what) == "sound", recorder.Count() == 0) << c.what;
    }
}

} // namespace world_country_record_test
