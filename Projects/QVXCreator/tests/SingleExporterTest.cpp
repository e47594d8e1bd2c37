// The single exporter: the QVX file's header, index block, block order, world cluster block and
// metadata block, sub-file skipping, and failed files.
#include "EmptyClusterDatabase.h"
#include "QVXFileReader.h"
#include "TestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbCountry.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreetAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbTrafficPattern.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Configuration/ExportConfig.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/GeocodingExporter.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/WorldCountryExporter.h"
#include "Projects/QVXCreator/Export/ExportMap/MapDrawingExporter.h"
#include "Projects/QVXCreator/Export/ExportPOIs/POIExporter.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/RoutingGuidanceExporter.h"
#include "Projects/QVXCreator/Export/SingleExporter.h"
#include "Projects/QVXCreator/QVXHelper/CompressionSupport.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBCondensedOffsetArrayWriter.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace single_exporter_test {

namespace {

// A configuration with every block and switch off.
ExportConfig NothingConfig(const std::string& path)
{
    ExportConfig config;
    config.Reset();
    config.m_exportRoadNames = false;
    config.m_exportTMC = false;
    config.m_exportMap = false;
    // The sub-exports hold switches of their own, so clearing the three flags above would not turn
    // these off.
    for (int32_t i = 0; i < config.m_subExports.GetSize(); i++)
        config.m_subExports.ElementAt(i)->DisableAll();
    config.m_outputPath = ZtString::FromUtf8(path.c_str());
    return config;
}

// The values are chosen to be recognisable in the header. The world region 0x105 has a low byte
// that differs from the whole value, the unique id has eight different bytes, which exposes a
// wrong byte order, and the freeway distance of -1 has to be written as 0.
DbClusterConfig Cluster()
{
    DbClusterConfig cluster;
    cluster.m_numRoutingLayers = 3;
    cluster.m_worldRegion = 0x105;
    cluster.m_supplier = 1;
    cluster.m_longHaul = true;
    cluster.m_majorContentVersion = 2008;
    cluster.m_minorContentVersion = 10;
    cluster.m_uniqueId = 0x0102030405060708ull;
    cluster.m_maxPOIFreewayEdgeDistance = -1;
    return cluster;
}

// Block exporters that report what the test sets and write a block of their own.
class FakeRouting : public RoutingGuidanceExporter {
public:
    // The two writes are at byte offsets in the index block and are read back through IndexSlot
    // with the same offsets, 0 and 312.
    BoundingRect CreateIndexPass1() override
    {
        OnBByteOrder::WriteU32(m_indexBlock + 0, 2);
        OnBByteOrder::WriteU32(m_indexBlock + 312, 0xFFFFFFFF);
        return BoundingRect(0, 30, 15, 5);
    }
    void Export(uint32_t& maxClusterSize, uint32_t& layer0, uint32_t& layer7) override
    {
        const std::vector<uint8_t> cluster(4000, 0x5A);
        // The block consists of this one cluster, so the compressed size returned here is both the
        // largest cluster size reported to the header and the length of the whole routing block.
        // The test uses it to cut the block out of the file. A return of 0 is turned into a failed
        // export.
        maxClusterSize = CompressionSupport::CompressAndWrite(cluster.data(), 4000, m_file);
        if (maxClusterSize == 0)
            SetFailed(ZtString("routing cluster does not read back"));
        // The two layer values and the text position are all different, so that exchanged header
        // fields would show: 7 arrives at offset 30, 2 at 325, 1234 at 359 and 56 at 363.
        layer0 = 7;
        layer7 = 2;
        m_guidanceTextOffset = 1234;
        m_guidanceTextSize = 56;
    }
};

class FakeMap : public MapDrawingExporter {
public:
    BoundingRect CreateIndexPass1() override
    {
        // The base class runs first and the zoom levels are set afterwards, so nothing it does can
        // replace them. They reach the file through the metadata, where the test expects two
        // roots, the one at index 1 with offset 2000.
        MapDrawingExporter::CreateIndexPass1();
        m_zoomLevels = { { 2, 1000, 48 }, { 1, 2000, 24 } };
        return BoundingRect(10, 50, 20, 40);
    }
    void Export(const ExportConfig&, OnBFormatConfigSet&) override
    {
        uint32_t written = 0;
        // Ten bytes give the map block a length other than zero, so the blocks behind it have to
        // be placed by real offsets.
        const uint8_t block[10] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 };
        m_file->Write(block, sizeof block, &written);
    }
};

// Fails without writing anything. The text passed to SetFailed has to turn up in the exporter's
// log message.
class FailingPOI : public POIExporter {
public:
    void Export(const ExportConfig&, CountryMap&) override { SetFailed(ZtString("POI cluster 3 does not read back")); }
};

// Replaces only the media step and leaves the rest of the POI export to the base class. The 70000
// values of 16 bits make 140000 bytes under one key, which the test expects to be refused when the
// metadata is written. The step is reached with m_mediaBlockForPOIs switched on.
class LongMediaList : public POIExporter {
public:
    void ExportMediaBlock(OnBFormatConfigSet&, const WkArray<DbExportZoneEntry>&, File&,
        OnBStorageMetaDataController& metaData, const ExportConfig&) override
    {
        metaData.SetUInt16List(7, std::vector<uint16_t>(70000, 1));
    }
};

class CountryGeocoding : public GeocodingExporter {
public:
    using GeocodingExporter::GeocodingExporter;
    // Puts one country into the map shared with the exporter, under record number 77. That entry
    // is what makes a world cluster block appear in the file.
    void Run() override { (*m_countries)[ZtString("DEU")] = 77; }
};

class HundredByteCountry : public WorldCountryExporter {
public:
    std::vector<uint8_t> BuildEntry(uint32_t country, const ExportConfig&, const ZtString&,
        OnBAdministrativeClusterHeader&, OnBFormatConfigSet&) override
    {
        // Every byte holds the record number, so the test can tell from a single byte that an
        // offset leads to the entry of country 77.
        return std::vector<uint8_t>(100, static_cast<uint8_t>(country));
    }
};

// The real exporter with its parts made replaceable. Each flag is off by default, and the factory
// then returns the base class's own exporter, so a test swaps in only what it names. The flags are
// read while the export runs and have to be set before Export is called.
class TestExporter : public SingleExporter {
public:
    TestExporter()
        : SingleExporter(ZtString("cluster.dbs"))
    {
    }
    bool fakeRouting = false;
    bool fakeMap = false;
    bool failingPOI = false;
    bool longMedia = false;
    bool countries = false;
    bool trafficContent = false;
    bool poiContent = false;

protected:
    std::unique_ptr<RoutingGuidanceExporter> CreateRoutingGuidanceExporter() override
    {
        return fakeRouting ? std::unique_ptr<RoutingGuidanceExporter>(new FakeRouting())
                           : SingleExporter::CreateRoutingGuidanceExporter();
    }
    std::unique_ptr<MapDrawingExporter> CreateMapDrawingExporter() override
    {
        return fakeMap ? std::unique_ptr<MapDrawingExporter>(new FakeMap())
                       : SingleExporter::CreateMapDrawingExporter();
    }
    std::unique_ptr<POIExporter> CreatePOIExporter() override
    {
        // failingPOI wins if both flags are set.
        if (failingPOI)
            return std::unique_ptr<POIExporter>(new FailingPOI());
        if (longMedia)
            return std::unique_ptr<POIExporter>(new LongMediaList());
        return SingleExporter::CreatePOIExporter();
    }
    std::unique_ptr<GeocodingExporter> CreateGeocodingExporter() override
    {
        // The fake receives the exporter's own country map. What its Run adds there is available
        // afterwards to the world cluster block.
        return countries ? std::unique_ptr<GeocodingExporter>(new CountryGeocoding(nullptr, m_config, &m_countries))
                         : SingleExporter::CreateGeocodingExporter();
    }
    std::unique_ptr<WorldCountryExporter> CreateWorldCountryExporter() override
    {
        // Not bound to a flag, but without effect on a file that has no countries.
        return std::unique_ptr<WorldCountryExporter>(new HundredByteCountry());
    }
    // The three content questions are answered without a database. The first ignores the supplier
    // it is asked about, so the supplier found from a path is not tested through this class, and
    // the last knows only country 44.
    bool HasTrafficPatternsOf(uint32_t) override { return trafficContent; }
    bool HasPOIClusters() override { return poiContent; }
    bool HasCountry(uint8_t code) override { return code == 44; }
};

} // namespace

TEST(SingleExporter, AMapOnlyFileHasItsHeaderIndexBlockAndMetadata)
{
    TempFolder folder;
    const std::string path = folder.file("out.qvx");
    ExportConfig config = NothingConfig(path);
    config.m_exportMap = true;
    const DbClusterConfig cluster = Cluster();
    WkArray<DbExportZoneEntry> zones;
    // Created before the export so that it catches the messages of the whole run.
    LogCapture log;
    SingleExporter exporter(ZtString("cluster.dbs"));
    // The configuration and the zones are handed over by address, so both have to outlive the call
    // of Export.
    exporter.SetClusterConfig(&cluster);
    exporter.SetExportZones(&zones);
    ASSERT_EQ(exporter.Export(config, ZtString("out.qvx")), 0);

    const QVXFileReader file(path);
    ASSERT_TRUE(file.Valid());
    // After a successful export only the finished file may remain, with no .part file beside it.
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    EXPECT_EQ(file.U16(0), 0);
    EXPECT_EQ(file.U32(2), 50u);
    // The index block starts at 506 and its length of 364 is held at offset 313. Together they
    // give 870, the place where the first block behind it begins.
    EXPECT_EQ(file.U32(6), 506u);
    EXPECT_EQ(file.U32(10), 506u);
    EXPECT_EQ(file.U32(14), 0u) << "no country, no world cluster block";
    EXPECT_EQ(file.U32(18), 0u);
    EXPECT_EQ(file.U32(22), 0u) << "routing is not exported";
    EXPECT_EQ(file.U32(26), 3u) << "the database's layer count";
    EXPECT_EQ(file.U32(30), 0u);
    EXPECT_EQ(file.Text(34), "cluster.dbs");
    EXPECT_EQ(file.Text(162), "out.qvx");
    EXPECT_EQ(file.I32(290), 0) << "no exporter reported a rectangle";
    EXPECT_EQ(file.U32(306), 1u) << "long haul, no POI index content";
    EXPECT_EQ(file.bytes[310], 5) << "the world region's low byte";
    EXPECT_EQ(file.bytes[311], 1);
    EXPECT_EQ(file.bytes[312], 1) << "supplier 1 and the POI export disabled";
    EXPECT_EQ(file.U32(313), 364u);
    EXPECT_EQ(file.U32(325), 0u);
    EXPECT_EQ(file.U16(329), 1109);
    EXPECT_EQ(file.U16(331), 7);
    EXPECT_EQ(file.U16(337), 2008);
    EXPECT_EQ(file.U16(339), 10);
    EXPECT_NE(file.U32(345), 0u);
    EXPECT_EQ(file.U32(349), 0u);
    EXPECT_EQ(file.U32(359), 0u);
    EXPECT_EQ(file.U32(363), 0u);
    EXPECT_EQ(file.bytes[367], 1);
    EXPECT_EQ(OnBByteOrder::ReadU64(&file.bytes[368]), 0x0102030405060708ull);
    EXPECT_EQ(file.bytes[384], 1) << "TeleAtlas";
    EXPECT_EQ(file.bytes[385], 0) << "a main file";
    EXPECT_EQ(file.U32(394), 0u) << "a negative freeway distance is written as 0";

    const uint32_t metaOffset = file.U32(386);
    const uint32_t metaSize = file.U32(390);
    // Nothing has content in this file, so the metadata follows the index block directly at 506 +
    // 364 = 870. It is also the last block, hence its offset plus its size must be exactly the
    // file's length.
    EXPECT_EQ(metaOffset, 870u) << "header, index block and empty blocks before it";
    EXPECT_EQ(static_cast<size_t>(metaOffset) + metaSize, file.bytes.size());
    OnBFormatConfigSet set;
    OnBDynamicConfig dynamic;
    ASSERT_TRUE(file.ParseMetaData(set, &dynamic));
    EXPECT_EQ(set.GetSharedConfig()->m_leafNodeHeaderSize, 12);
    EXPECT_EQ(set.GetSharedConfig()->m_leafNodeEntrySize, 24);
    EXPECT_TRUE(dynamic.m_zoomLevelRoots.empty());

    EXPECT_TRUE(log.Has("Creating QVX " + path));
    // The log gives offsets in hexadecimal: 0x1FA is 506 and 0x366 is 870. The map and the world
    // cluster block report the same start because the map block is empty.
    EXPECT_TRUE(log.Has("Index block starts at offset 0x000001FA"));
    EXPECT_TRUE(log.Has("Map block starts at offset 0x00000366"));
    EXPECT_TRUE(log.Has("World cluster block starts at offset 0x00000366"));
    EXPECT_TRUE(
        log.Has("File header size           : 870 Bytes (" + std::to_string(870 * 100 / file.bytes.size()) + "%)"));
    EXPECT_TRUE(log.Has("Routing/Guidance block size: 0 Bytes (0%)"));
    // A routing block would have started at this same offset, but with routing switched off the
    // line must not be logged at all.
    EXPECT_FALSE(log.Has("Routing block starts at offset 0x00000366"));
}

TEST(SingleExporter, BlockExportersFillHeaderIndexAndMetadata)
{
    TempFolder folder;
    const std::string path = folder.file("full.qvx");
    ExportConfig config = NothingConfig(path);
    config.m_exportMap = true;
    config.GetRoutingGuidanceExportConfig()->m_export = true;
    config.GetGeocodingExportConfig()->m_export = true;
    config.GetPOIExportConfig()->m_export = true;
    // The master type packs two values into 32 bits and has to reach offset 355 unchanged.
    config.GetPOIExportConfig()->m_poiMasterType = (5u << 16) | 0xFFFF;
    const DbClusterConfig cluster = Cluster();
    WkArray<DbExportZoneEntry> zones;
    zones.Add(DbExportZoneEntry { 24, u"UK" });
    TestExporter exporter;
    // With these three flags the routing, map and geocoding exporters are fakes, while the POI
    // exporter stays the real one.
    exporter.fakeRouting = exporter.fakeMap = exporter.countries = true;
    exporter.SetClusterConfig(&cluster);
    exporter.SetExportZones(&zones);
    exporter.SetSubIds(0, 0);
    ASSERT_EQ(exporter.Export(config, ZtString("full.qvx")), 0);

    const QVXFileReader file(path);
    ASSERT_TRUE(file.Valid());
    // The routing rectangle (0, 30, 15, 5) merged with the map's (10, 50, 20, 40).
    EXPECT_EQ(file.I32(290), 0);
    // The first and last values take the smaller number, the second and third the larger: min(0,
    // 10), max(30, 50), max(15, 20) and min(5, 40) give 0, 50, 20 and 5. Neither input equals the
    // result, so taking over one of the rectangles would fail.
    EXPECT_EQ(file.I32(294), 50);
    EXPECT_EQ(file.I32(298), 20);
    EXPECT_EQ(file.I32(302), 5);
    EXPECT_GT(file.U32(22), 13u) << "the compressed routing cluster's size";
    EXPECT_EQ(file.U32(30), 7u);
    EXPECT_EQ(file.U32(325), 2u);
    EXPECT_EQ(file.U32(333), 24u) << "the file's single zone";
    EXPECT_EQ(file.U32(355), (5u << 16) | 0xFFFF);
    EXPECT_EQ(file.U32(359), 1234u);
    EXPECT_EQ(file.U32(363), 56u);
    EXPECT_EQ(file.IndexSlot(0), 2u);
    EXPECT_EQ(file.IndexSlot(312), 0xFFFFFFFFu);

    // The routing cluster decodes to what the exporter gave.
    std::vector<uint8_t> block(file.bytes.begin() + 870, file.bytes.begin() + 870 + file.U32(22));
    std::vector<uint8_t> decoded;
    ASSERT_TRUE(CompressionSupport::DecompressArray(block, decoded));
    EXPECT_EQ(decoded, std::vector<uint8_t>(4000, 0x5A));

    // World cluster block: header 0xA9 with P = 1, W = 1, then the condensed offset array of one
    // one-byte entry, which counts from the array's start to the record right behind it.
    const uint32_t worldOffset = file.U32(14);
    const uint32_t worldSize = file.U32(18);
    // Two bytes of block header, four bytes of offset array and the 100 bytes of the one entry
    // make 106.
    ASSERT_EQ(worldSize, 2u + 4u + 100u);
    EXPECT_EQ(file.bytes[worldOffset], 0xA9);
    EXPECT_EQ(file.bytes[worldOffset + 1], 0);
    const uint8_t* array = &file.bytes[worldOffset + 2];
    ASSERT_EQ(OnBCondensedOffsetArrayWriter::GetCount(array), 1u);
    EXPECT_EQ(OnBCondensedOffsetArrayWriter::GetWidthCode(array), 0u);
    // The array is four bytes long and its entry counts from its own start, so the value 4 points
    // right behind it, to worldOffset + 6.
    EXPECT_EQ(OnBCondensedOffsetArrayWriter::GetEntry(array, 0), 4u);
    EXPECT_EQ(array[OnBCondensedOffsetArrayWriter::GetEntry(array, 0)], 77) << "the entry of country record 77";

    OnBFormatConfigSet set;
    OnBDynamicConfig dynamic;
    ASSERT_TRUE(file.ParseMetaData(set, &dynamic));
    EXPECT_EQ(set.GetGeocodingConfig()->NameIndexItemSize(), 5);
    // Road names are switched off in this configuration, yet their format parameters are still
    // expected in the metadata.
    EXPECT_EQ(set.GetRoadNameConfig()->m_routeNumberLanguageFlagPosition, 41);
    EXPECT_EQ(set.GetPOIConfig()->m_clusterHeadSize, 17);
    EXPECT_EQ(set.GetRoutingConfig()->m_routingRTreeEntrySize, 32);
    ASSERT_EQ(dynamic.m_zoomLevelRoots.size(), 2u) << "key 179 from the map's zoom levels";
    EXPECT_EQ(dynamic.m_zoomLevelRoots[1].m_rootOffset, 2000u);
}

TEST(SingleExporter, HeaderFlagsAndContentClassFollowTheSwitches)
{
    struct Case {
        bool poiIndices, globalNames, routing, poiExport;
        int32_t supplier;
        uint32_t flags;
        uint8_t contentClass;
    };
    // The first three rows show that the two POI switches combine into one value instead of each
    // having a bit of its own: both give 2, the POI indices alone 4, the global names alone 6. The
    // remaining rows are about the content class. For supplier 0 it is 1 with routing and POIs
    // both on or both off, and 0 in the rows that export POIs without routing. Suppliers 3 and 9
    // give 0 and supplier 8 gives 2, although their switches are the same.
    const Case cases[] = {
        { true, true, false, true, 0, 2, 0 },
        { true, false, false, true, 0, 4, 0 },
        { false, true, false, true, 0, 6, 0 },
        { false, false, true, true, 0, 0, 1 },
        { false, false, false, false, 0, 0, 1 },
        { false, false, true, true, 3, 0, 0 },
        { false, false, true, true, 8, 0, 2 },
        { false, false, true, true, 9, 0, 0 },
    };
    for (const Case& c : cases) {
        TempFolder folder;
        // Declared ahead of the exporter, so it is still there when the exporter is destroyed.
        const EmptyClusterDatabase database(folder.file("cluster.dbs"));
        const std::string path = folder.file("f.qvx");
        ExportConfig config = NothingConfig(path);
        // The two switches belong to different sub-exports, geocoding and POI, and the header
        // flags are formed from both.
        config.GetGeocodingExportConfig()->SetExportPOIIndices(c.poiIndices);
        config.GetPOIExportConfig()->SetExportGlobalPOINameIndices(c.globalNames);
        config.GetRoutingGuidanceExportConfig()->m_export = c.routing;
        config.GetPOIExportConfig()->m_export = c.poiExport;
        DbClusterConfig cluster = Cluster();
        // Long haul adds 1 to the same flags field, and the common configuration has it on. It is
        // cleared here so that the expected numbers contain only the POI part.
        cluster.m_longHaul = false;
        cluster.m_supplier = c.supplier;
        SingleExporter exporter(ZtString("db"));
        exporter.SetClusterConfig(&cluster);
        ASSERT_EQ(exporter.Export(config, ZtString("f.qvx")), 0);
        const QVXFileReader file(path);
        EXPECT_EQ(file.U32(306), c.flags) << c.poiIndices << c.globalNames;
        EXPECT_EQ(file.bytes[312], c.contentClass) << c.supplier << c.routing << c.poiExport;
    }
}

TEST(SingleExporter, ExportZoneOfTheHeader)
{
    struct Case {
        std::vector<uint32_t> fileZones, databaseZones;
        uint32_t expected;
    };
    // A single zone of the file comes first, even if the database has several. If the file's list
    // does not name exactly one, a single zone of the database is used, so { 7, 8 } with { 3 }
    // gives 3. With no single zone in either list the header holds 0.
    const Case cases[] = {
        { { 7 }, { 1, 2 }, 7 },
        { { 7, 8 }, { 3 }, 3 },
        { { 7, 8 }, { 3, 4 }, 0 },
        { {}, {}, 0 },
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string path = folder.file("z.qvx");
        ExportConfig config = NothingConfig(path);
        DbClusterConfig cluster = Cluster();
        // The database's zones travel inside the cluster configuration, the file's zones through
        // SetExportZones.
        for (uint32_t zone : c.databaseZones)
            cluster.m_exportZoneList.append(DbExportZoneEntry { zone, u"Z" });
        WkArray<DbExportZoneEntry> zones;
        for (uint32_t zone : c.fileZones)
            zones.Add(DbExportZoneEntry { zone, u"Z" });
        SingleExporter exporter(ZtString("db"));
        exporter.SetClusterConfig(&cluster);
        exporter.SetExportZones(&zones);
        ASSERT_EQ(exporter.Export(config, ZtString("z.qvx")), 0);
        EXPECT_EQ(QVXFileReader(path).U32(333), c.expected);
    }
}

TEST(SingleExporter, SubFilesWithoutContentAreSkipped)
{
    struct Case {
        const char* name;
        std::vector<uint32_t> zones;
        bool ukPostalCodes, poiIndices, trafficPatterns, poiContent, trafficContent;
        bool written;
        // Checked only for the rows whose file is written.
        uint8_t subFileFlags;
    };
    // Each kind of content appears once with something to export and once without. Country 44 is
    // present in both rows about postal codes, so it is the zone alone, 24 against 3, that decides
    // between them.
    const Case cases[] = {
        { "UK postal codes, zone 24", { 24 }, true, false, false, false, false, true, 1 },
        { "UK postal codes, zone 3", { 3 }, true, false, false, false, false, false, 0 },
        { "POI indices without POI clusters", {}, false, true, false, false, false, false, 0 },
        { "POI indices with POI clusters", {}, false, true, false, true, false, true, 1 },
        { "traffic patterns of the supplier", {}, false, false, true, false, true, true, 2 },
        { "traffic patterns of another supplier", {}, false, false, true, false, false, false, 0 },
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const EmptyClusterDatabase database(folder.file("cluster.dbs"));
        // The path contains a supplier's name because the traffic pattern rows need one. The
        // folder is new for each row, so a file found there can only come from this export.
        const std::string path = folder.file("TrafficPattern_Navteq_sub.qvx");
        ExportConfig config = NothingConfig(path);
        config.m_isSubExport = true;
        config.GetGeocodingExportConfig()->SetExportExtendedPostalCodesUK(c.ukPostalCodes);
        config.GetGeocodingExportConfig()->SetExportPOIIndices(c.poiIndices);
        config.GetRoutingGuidanceExportConfig()->SetExportTrafficPattern(c.trafficPatterns);
        const DbClusterConfig cluster = Cluster();
        WkArray<DbExportZoneEntry> zones;
        for (uint32_t zone : c.zones)
            zones.Add(DbExportZoneEntry { zone, u"Z" });
        TestExporter exporter;
        exporter.poiContent = c.poiContent;
        exporter.trafficContent = c.trafficContent;
        exporter.SetClusterConfig(&cluster);
        exporter.SetExportZones(&zones);
        // The second id is written first: 1 is expected at offset 376 and 3 at 378.
        exporter.SetSubIds(3, 1);
        // A skipped sub-file is not an error. The result is 0 in every row, and only the missing
        // file shows that nothing was exported.
        EXPECT_EQ(exporter.Export(config, ZtString("sub.qvx")), 0) << c.name;
        EXPECT_EQ(std::filesystem::exists(path), c.written) << c.name;
        if (c.written) {
            const QVXFileReader file(path);
            EXPECT_EQ(file.bytes[385], c.subFileFlags) << c.name;
            EXPECT_EQ(file.U16(376), 1) << c.name;
            EXPECT_EQ(file.U16(378), 3) << c.name;
        }
    }
}

TEST(SingleExporter, FailedFilesAreReportedAndNeverLeftBehind)
{
    struct Case {
        const char* name;
        bool failingPOI, longMedia, badFolder;
        // A file that was begun and then failed gives -9, and one that could not be created gives
        // -8.
        int32_t result;
        std::string message;
    };
    const Case cases[] = {
        { "a block that fails", true, false, false, -9, "POI cluster 3 does not read back" },
        { "metadata too long for the format", false, true, false, -9, "its metadata does not fit the format" },
        { "a folder that does not exist", false, false, true, -8, "" },
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string path = c.badFolder ? folder.file("missing/out.qvx") : folder.file("out.qvx");
        // An older file stands at the target path, so the test can see that a failed export
        // neither deletes nor overwrites it.
        if (!c.badFolder)
            WriteTextFile(path, "the previous map");
        ExportConfig config = NothingConfig(path);
        // POI export has to be on for the replaced POI exporters to be called, and the media block
        // additionally needs its own switch.
        config.GetPOIExportConfig()->m_export = true;
        config.m_mediaBlockForPOIs = c.longMedia;
        const DbClusterConfig cluster = Cluster();
        TestExporter exporter;
        exporter.failingPOI = c.failingPOI;
        exporter.longMedia = c.longMedia;
        exporter.SetClusterConfig(&cluster);
        LogCapture log;
        EXPECT_EQ(exporter.Export(config, ZtString("out.qvx")), c.result) << c.name;
        if (c.badFolder) {
            // The missing folder is reported and must not be created on the way.
            EXPECT_TRUE(log.Has("ERROR: Cannot create file " + path + "!")) << c.name;
            EXPECT_FALSE(std::filesystem::exists(folder.file("missing"))) << c.name;
        } else {
            // The reason given by the failing block is passed on word for word behind the path, so
            // a user learns which part stopped the export.
            EXPECT_TRUE(log.Has("ERROR: QVX file " + path + " not written: " + c.message)) << c.name;
            std::ifstream in(path);
            std::string content;
            std::getline(in, content);
            EXPECT_EQ(content, "the previous map") << c.name << ": a failed export keeps the old file";
            EXPECT_FALSE(std::filesystem::exists(path + ".part")) << c.name;
        }
    }
}

TEST(SingleExporter, TrafficPatternSupplierFromThePath)
{
    // The supplier's name is found in a folder as well as in the file name, with or without text
    // before and behind it. The match is case-sensitive: the lower-case spelling in the last line
    // gives 255, no supplier.
    EXPECT_EQ(SingleExporter::TrafficPatternSupplierOf(ZtString("x\\TrafficPattern_Navteq\\a.qvx")), 0u);
    EXPECT_EQ(SingleExporter::TrafficPatternSupplierOf(ZtString("a_TrafficPattern_T-Systems.qvx")), 11u);
    EXPECT_EQ(SingleExporter::TrafficPatternSupplierOf(ZtString("TrafficPattern_Norvane")), 12u);
    EXPECT_EQ(SingleExporter::TrafficPatternSupplierOf(ZtString("trafficpattern_navteq")), 255u);
}

// Here the plain SingleExporter is used, so the questions about content are answered from real
// records. The database holds one matching record for each kind, and the rows ask for zones with
// and without it.
TEST(SingleExporter, SubFileContentComesFromTheClusterDatabase)
{
    TempFolder folder;
    const std::string database = folder.file("cluster.dbs");
    {
        ClusterFixtureBuilder builder(database);
        DbTrafficPattern navteq;
        navteq.m_supplier = 0;
        // The pattern is stored first because the edge refers to it. The one for supplier 11 below
        // is stored as well but no edge refers to it, and for the export this has to count as no
        // content.
        const dbReference<DbTrafficPattern> pattern = insert(navteq);
        DbTrafficPattern tSystems;
        tSystems.m_supplier = 11;
        insert(tSystems);
        DbRoutingEdge edge;
        edge.m_exportZone = 3;
        // The pattern is attached in one direction only, which must be enough for the edge to
        // count.
        edge.m_trafficPatternsBtoA.append(pattern);
        const dbReference<DbRoutingEdge> edgeRef = insert(edge);
        const dbReference<DbRoutingCluster> clusterRef = builder.AddRoutingCluster(0, dbRectangle(0, 0, 10, 10), 1, 3);
        dbCursor<DbRoutingCluster> clusters(dbCursorForUpdate);
        // The edge is entered in its cluster's list through an update cursor. The cluster added
        // after it stays without edges.
        clusters.at(clusterRef)->m_routingEdges.append(edgeRef);
        clusters.update();
        builder.AddRoutingCluster(0, dbRectangle(0, 0, 10, 10), 1, 4);
        DbPOICluster poiCluster;
        // One cluster in zone 7 serves two rows: the list { 7, 8 } finds it, since one matching
        // zone is enough, and { 8 } alone does not.
        poiCluster.m_exportZone = 7;
        builder.AddPOICluster(poiCluster, {});
        DbStreetAdministrative street;
        street.m_exportZone = 5;
        insert(street);
        DbCountry country;
        // The country is present for both rows about UK codes, so the zone makes the difference
        // there.
        country.m_countryCode = 44;
        insert(country);
        builder.Finish();
    }
    // The builder has finished and gone out of scope by now. The exporter reads through this
    // shared database, which stays open, read-only, for all rows.
    ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(database, dbDatabase::dbReadOnly));

    struct Case {
        const char* name;
        const char* file;
        std::vector<uint32_t> zones;
        // Turns on a single switch in a configuration that is otherwise off, so only that kind of
        // content can cause a file to be written.
        std::function<void(ExportConfig&)> switchOn;
        bool written;
    };
    const auto patterns = [](ExportConfig& c) { c.GetRoutingGuidanceExportConfig()->SetExportTrafficPattern(true); };
    const auto poiIndices = [](ExportConfig& c) { c.GetPOIExportConfig()->SetExportPOIPhoneIndices(true); };
    const auto streetFirst = [](ExportConfig& c) { c.GetGeocodingExportConfig()->SetExportStreetFirst(true); };
    const auto ukCodes = [](ExportConfig& c) { c.GetGeocodingExportConfig()->SetExportExtendedPostalCodesUK(true); };
    // An empty zone list means no restriction, so the second row is written although it names no
    // zone.
    const Case cases[] = {
        { "Navteq patterns in zone 3", "TrafficPattern_Navteq_a.qvx", { 3 }, patterns, true },
        { "Navteq patterns, all zones", "TrafficPattern_Navteq_b.qvx", {}, patterns, true },
        { "Navteq patterns in zone 4", "TrafficPattern_Navteq_c.qvx", { 4 }, patterns, false },
        { "T-Systems patterns on no edge", "TrafficPattern_T-Systems_d.qvx", {}, patterns, false },
        { "POI clusters of zone 7", "poi_a.qvx", { 7, 8 }, poiIndices, true },
        { "no POI clusters in zone 8", "poi_b.qvx", { 8 }, poiIndices, false },
        { "street-first in zone 5", "street_a.qvx", { 5 }, streetFirst, true },
        { "no street-first in zone 6", "street_b.qvx", { 6 }, streetFirst, false },
        { "UK codes in zone 24", "uk_a.qvx", { 24 }, ukCodes, true },
        { "UK codes in zone 3", "uk_b.qvx", { 3 }, ukCodes, false },
    };
    for (const Case& c : cases) {
        // All rows share one folder, so each has a file name of its own. With a repeated name, the
        // file of an earlier row would be taken for the result of a later one.
        const std::string path = folder.file(c.file);
        ExportConfig config = NothingConfig(path);
        config.m_isSubExport = true;
        c.switchOn(config);
        const DbClusterConfig cluster = Cluster();
        WkArray<DbExportZoneEntry> zones;
        for (uint32_t zone : c.zones)
            zones.Add(DbExportZoneEntry { zone, u"Z" });
        SingleExporter exporter(ZtString("cluster.dbs"));
        exporter.SetClusterConfig(&cluster);
        exporter.SetExportZones(&zones);
        EXPECT_EQ(exporter.Export(config, ZtString(c.file)), 0) << c.name;
        EXPECT_EQ(std::filesystem::exists(path), c.written) << c.name;
    }
    ProDatabase::GetClusterDatabase().close();
}

} // namespace single_exporter_test
