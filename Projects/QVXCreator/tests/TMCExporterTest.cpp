// The TMC exporter over a small cluster database: which tables each country exports (the access
// rules of France and country 44), the blocks, index and offset array written to a file and found
// again as a device finds them, the read-back checks and the country records' TMC tables.
#include "FormatSets.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbAreaReference.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLinearReference.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLocationId.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Export/ExportTMC/TMCExporter.h"
#include "Projects/QVXCreator/Export/ExportTMC/TMCLocationTableWriter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBAreaElementValue.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBLocationElementValue.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace tmc_exporter_test {

namespace {

// One row of a country's table list, written as a brace list in field order. { 1, 13, true, 0,
// u"9.1" } is table number 1 under TMC country code 13, marked for export, with access type 0 and
// version 9.1. The table number comes before the country code here, the reverse of the arguments
// of TmcExportLocation.
struct TmcExportTable {
    uint8_t ltn;
    uint8_t countryCode;
    bool start;
    uint8_t access;
    std::u16string version;
};

// The records a test needs again.
struct TmcExportFixture {
    // The object id of this record is the key under which the exporter files Germany in the world
    // country map, so the read-back test needs it after the build.
    dbReference<DbAdministrative> germany;
    dbReference<DbRoutingEdge> e1, e2, e3, ramp;
};

// Adds the country first and then reopens the stored record through an update cursor to append its
// table rows. The two-letter code is cut from the three-letter one, so "DEU" gives "DE". Rows keep
// the order of the list, and the expected results rely on it: France is listed as 32, 30 and must
// come back as 32, 30.
dbReference<DbCountryCode> TmcExportCountry(ClusterFixtureBuilder& b, uint8_t id, const std::u16string& iso3,
    const std::u16string& name, const std::vector<TmcExportTable>& tables)
{
    const dbReference<DbCountryCode> country = b.AddCountry(id, iso3.substr(0, 2), iso3, name);
    dbCursor<DbCountryCode> update(dbCursorForUpdate);
    update.at(country);
    for (const TmcExportTable& t : tables) {
        DbLocationTableEntry entry;
        entry.m_locationTableNumberTMC = t.ltn;
        entry.m_countryCodeTMC = t.countryCode;
        entry.m_startTMCExport = t.start;
        entry.m_conditionalAccessType = t.access;
        entry.m_locationTableVersionTMC = b.Keep(t.version);
        update->m_locationTableArray.append(entry);
    }
    // Writes the changed record back. Until this call the appended rows exist only in the cursor's
    // copy.
    update.update();
    return country;
}

// Takes the TMC country code (13 for Germany here), not the country id 49 under which the exported
// tables are looked up.
DbLocationId TmcExportLocation(uint8_t countryCode, uint8_t ltn, int32_t code)
{
    DbLocationId location;
    location.m_countryCode = countryCode;
    location.m_locationTableNumber = ltn;
    location.m_id = code;
    return location;
}

// The two flags can be followed to the file: the direction comes back as m_bit0 of the decoded
// edge and the internal mark as m_bit1.
DbLocationRoutingEdge TmcExportEdge(dbReference<DbRoutingEdge> edge, bool ab, bool internal = false)
{
    DbLocationRoutingEdge entry;
    entry.m_routingEdgeReference = edge;
    entry.m_directionAB = ab;
    entry.m_internalLocation = internal;
    return entry;
}

// Sets both ends of a link, so that the chain can be walked either way. Both locations must
// already be inserted, because a reference exists only from then on. One cursor serves both
// records, so the first is written back before the cursor moves to the second.
void TmcExportLink(dbReference<DbLocationId> from, dbReference<DbLocationId> to)
{
    dbCursor<DbLocationId> update(dbCursorForUpdate);
    update.at(from)->m_posOffLocationId = to;
    update.update();
    update.at(to)->m_negOffLocationId = from;
    update.update();
}

// Germany (49): table 1 of TMC country 13 with the chain 1 -> 2 -> 3 and the areas 10 and 11, table
// 2 not to be exported. France (33): main table 32 (one location), light table 30. Country 44:
// an encrypted table 7 and a free table 8 whose one location lies in zone 2.
TmcExportFixture TmcExportDatabase(const std::string& path)
{
    TmcExportFixture f;
    ClusterFixtureBuilder b(path);
    b.AddClusterConfig(1, 0, 0);
    // The false in the second row keeps table 2 out of the export and must produce the
    // StartTMCExport warning that the access test looks for.
    TmcExportCountry(b, 49, u"DEU", u"Germany", { { 1, 13, true, 0, u"9.1" }, { 2, 13, false, 0, u"9.2" } });
    TmcExportCountry(b, 33, u"FRA", u"France", { { 32, 15, true, 0, u"F32" }, { 30, 15, true, 1, u"F30" } });
    TmcExportCountry(b, 44, u"GBR", u"United Kingdom", { { 7, 1, true, 2, u"E7" }, { 8, 1, true, 0, u"N8" } });
    f.germany = b.AddArea(AreaKind::Country, u"Deutschland", {}, 1, 49);
    b.AddArea(AreaKind::Country, u"France", {}, 1, 33);
    b.AddArea(AreaKind::Country, u"United Kingdom", {}, 2, 44);

    // The first argument is the layer and the last the cluster number. Both return in the file
    // packed into one key, layer << 21 | number: this cluster gives 5, the next one 1 << 21 | 9 =
    // 2097161.
    const dbReference<DbRoutingCluster> a = b.AddRoutingCluster(0, dbRectangle(0, 0, 1000, 1000), 49, 1, 5);
    const dbReference<DbRoutingCluster> c = b.AddRoutingCluster(1, dbRectangle(0, 0, 1000, 1000), 49, 2, 9);
    std::vector<dbReference<DbRoutingNode>> n;
    for (int i = 0; i < 4; i++)
        n.push_back(b.AddRoutingNode(i * 100, 0, i < 3 ? a : c));
    // The definition is reused for all four edges, so each one inherits whatever was set before
    // it. The order of adding fixes the numbers within the first cluster: e1 is 0, e2 is 1 and
    // ramp is 2, and the read-back test expects just these.
    RoutingEdgeDef def;
    def.cluster = a;
    def.nodeA = n[0];
    def.nodeB = n[1];
    f.e1 = b.AddRoutingEdge(def);
    def.nodeA = n[1];
    def.nodeB = n[2];
    f.e2 = b.AddRoutingEdge(def);
    def.nodeA = n[2];
    def.nodeB = n[0];
    f.ramp = b.AddRoutingEdge(def);
    // From here on the definition describes the second cluster. e3 is the only edge in zone 2,
    // which makes it the one that a filter on zone 1 removes. It runs from a node of the first
    // cluster to the only node of the second.
    def.cluster = c;
    def.layer = 1;
    def.exportZone = 2;
    def.nodeA = n[2];
    def.nodeB = n[3];
    f.e3 = b.AddRoutingEdge(def);

    const dbReference<DbSupraRoutingCluster> supra = b.AddSupraRoutingCluster(3, dbRectangle(0, 0, 1000, 1000));
    // The middle node s1 ends the first supra edge and starts the second. A location that names s1
    // must therefore be written with two supra node entries, although the database holds one.
    const dbReference<DbSupraRoutingNode> s0 = b.AddSupraRoutingNode(supra);
    const dbReference<DbSupraRoutingNode> s1 = b.AddSupraRoutingNode(supra);
    const dbReference<DbSupraRoutingNode> s2 = b.AddSupraRoutingNode(supra);
    SupraRoutingEdgeDef supraDef;
    supraDef.cluster = supra;
    supraDef.nodeA = s0;
    supraDef.nodeB = s1;
    const dbReference<DbSupraRoutingEdge> supraIn = b.AddSupraRoutingEdge(supraDef);
    supraDef.nodeA = s1;
    supraDef.nodeB = s2;
    b.AddSupraRoutingEdge(supraDef);

    DbAreaReference country;
    country.m_id = 10;
    country.m_type = 1523;
    country.m_countryCode = 13;
    country.m_locationTableNumber = 1;
    country.m_name = b.AddString(u"Deutschland", u"", 3, 49);
    const dbReference<DbAreaReference> countryArea = insert(country);
    // The copy keeps country code 13 and table 1, which puts the region in the same table as its
    // parent. The parent had to be inserted first to have a reference to point to.
    DbAreaReference region = country;
    region.m_id = 11;
    region.m_type = 301;
    // The second string is the transliteration. It is empty for the country and filled here, so
    // that the transliterated flag can be checked on the region's name.
    region.m_name = b.AddString(u"Rheinland", u"Rhineland", 3, 49);
    region.m_areaReference = countryArea;
    insert(region);

    DbLinearReference road;
    road.m_id = 20;
    road.m_countryCode = 13;
    road.m_locationTableNumber = 1;
    road.m_firstName = b.AddString(u"A1", u"", 3, 49);
    // The letter outside ASCII and the phoneme make this name test the text encoding as well; the
    // read-back compares it with the UTF-8 bytes C3 B6.
    road.m_secondName = b.AddString(u"K\u00f6ln", u"", 3, 49, b.AddPhoneme(u"k9ln", 3));
    const dbReference<DbLinearReference> linear = insert(road);

    // Each chain counter equals the number of edges listed on its side, and neighbours list the
    // same edges: e1 between codes 1 and 2, e2 and e3 between codes 2 and 3. A change to one list
    // needs the same change in the neighbour's list and in both counters.
    DbLocationId first = TmcExportLocation(13, 1, 1);
    first.m_edgesToNext.append(TmcExportEdge(f.e1, true));
    first.m_nextChainCounter = 1;
    first.m_locationName = b.AddString(u"Anfang", u"", 3, 49);
    first.m_administrativeAreaReference = countryArea;
    DbLocationId junction = TmcExportLocation(13, 1, 2);
    junction.m_edgesFromPrevious.append(TmcExportEdge(f.e1, true));
    junction.m_previousChainCounter = 1;
    junction.m_edgesToNext.append(TmcExportEdge(f.e2, true));
    // Marked internal and against the edge's direction, unlike e2 just above, so that a swap of
    // the two flags would show in the decoded record.
    junction.m_edgesToNext.append(TmcExportEdge(f.e3, false, true));
    junction.m_nextChainCounter = 2;
    DbLocationJunctionEdge exit;
    exit.m_routingEdgeReference = f.ramp;
    exit.m_directionAB = true;
    exit.m_rampNumber = 3;
    exit.m_type = 2;
    junction.m_negJunctionEdges.append(exit);
    DbLocationSupraEdge supraEdge;
    supraEdge.m_supraRoutingEdgeReference = supraIn;
    supraEdge.m_directionAB = true;
    junction.m_supraEdgesFromPrevious.append(supraEdge);
    DbLocationSupraNode node;
    node.m_supraRoutingNodeReference = s1;
    node.m_isPartOfLocation = true;
    junction.m_posSupraNodes.append(node);
    junction.m_linearReference = linear;
    junction.m_locationName = b.AddString(u"Kreuz Nord", u"", 3, 49, b.AddPhoneme(u"krOYts nOrt", 3));
    DbLocationId last = TmcExportLocation(13, 1, 3);
    last.m_edgesFromPrevious.append(TmcExportEdge(f.e2, true));
    last.m_edgesFromPrevious.append(TmcExportEdge(f.e3, false));
    last.m_previousChainCounter = 2;
    // This location gets its name through a routing edge and has no string of its own, hence the
    // check that its record holds no name.
    last.m_locationNameReference = f.e2;
    last.m_linearReference = linear;
    last.m_urbanFlag = true;
    // All three are inserted before any is linked. Later changes must go through a cursor, since
    // the local objects are no longer tied to the stored records.
    const dbReference<DbLocationId> l1 = insert(first);
    const dbReference<DbLocationId> l2 = insert(junction);
    const dbReference<DbLocationId> l3 = insert(last);
    TmcExportLink(l1, l2);
    TmcExportLink(l2, l3);

    // Only main table 32 receives a location. Light table 30 has none, so its entry can be filled
    // only from the main table's data.
    DbLocationId french = TmcExportLocation(15, 32, 500);
    french.m_edgesToNext.append(TmcExportEdge(f.e1, false));
    insert(french);
    // The encrypted table lies on e1 and so survives a filter on zone 1, while the free table
    // below lies on e3 and does not. This lets a test tell an access rule from a zone rule.
    DbLocationId encrypted = TmcExportLocation(1, 7, 700);
    encrypted.m_edgesToNext.append(TmcExportEdge(f.e1, true));
    insert(encrypted);
    DbLocationId free = TmcExportLocation(1, 8, 800);
    free.m_edgesToNext.append(TmcExportEdge(f.e3, true));
    insert(free);
    b.Finish();
    return f;
}

// Holds everything an exporter points to: the format set, file, zones and both country maps. They
// are members so that they outlive the exporter each test creates locally. SetUp builds and opens
// the database and file, and a test then calls Run once the exporter exists.
class TmcExport : public testing::Test {
protected:
    void SetUp() override
    {
        // The builder is local to this function, so it is gone before the database is opened
        // read-only on the next line.
        fixture = TmcExportDatabase(folder.file("cluster.dbs"));
        ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(folder.file("cluster.dbs"), dbDatabase::dbReadOnly));
        GeneratedFormatSet(set);
        // Opened for reading as well as writing, because the exporter's checks read the written
        // tables back through this same file.
        file.reset(new File(ZtString::FromUtf8(folder.file("tmc.bin").c_str()), GENERIC_READ | GENERIC_WRITE, 0,
            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL));
        ASSERT_EQ(file->Open(), 0);
        // The TMC data never starts at the file's beginning.
        const std::vector<uint8_t> lead(100, 0xEE);
        uint32_t written = 0;
        // Offsets in the table entries count from the start of the file. With these 100 filler
        // bytes in front, an offset counted from the first TMC byte would miss by 100 and fail the
        // read-back.
        file->Write(lead.data(), static_cast<uint32_t>(lead.size()), &written);
    }
    void TearDown() override
    {
        // Runs before the members are destroyed, so the file and database are closed by the time
        // the temporary folder goes away.
        file->Close();
        ProDatabase::GetClusterDatabase().close();
    }

    // Runs an exporter over the database with the zones (none when empty).
    void Run(TMCExporter& exporter, uint8_t pay, int32_t france, const std::vector<uint32_t>& zoneNumbers = {})
    {
        // Zones are only appended, never cleared, so a second call on the same fixture adds to the
        // zones of the first unless the caller empties the list.
        for (uint32_t z : zoneNumbers) {
            DbExportZoneEntry entry;
            entry.m_zone = z;
            zones.Add(entry);
        }
        exporter.m_file = file.get();
        exporter.m_zones = &zones;
        exporter.m_worldCountries = &world;
        exporter.Run(pay, france);
    }
    // Looks the country up by its id, such as 49. A country without tables gives an empty list, so
    // "exports nothing" can be compared like any other result. Parsing is checked with EXPECT
    // because the ASSERT macros cannot be used in a function that returns a value.
    std::vector<OnBTMCTableEntry> Entries(const TMCExporter& exporter, uint8_t country) const
    {
        std::vector<OnBTMCTableEntry> entries;
        const auto found = exporter.GetTables().find(country);
        if (found != exporter.GetTables().end()) {
            EXPECT_TRUE(OnBTMCTable::Parse(found->second.data(), found->second.size(), entries));
        }
        return entries;
    }
    std::vector<uint8_t> FileBytes()
    {
        // The bytes are read through a separate stream, which sees only what has left the file
        // object's buffer, so the flush must come first.
        file->Flush();
        std::ifstream in(folder.file("tmc.bin"), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    // Overwrites one byte of the written file.
    void Damage(uint32_t offset, uint8_t value)
    {
        // Remembers the current position and returns to it after the write, so that a later write
        // through the same file does not continue from the damaged byte.
        uint64_t end = 0;
        file->GetPosition(end);
        uint32_t written = 0;
        file->Seek(offset, FILE_BEGIN);
        file->Write(&value, 1, &written);
        file->Seek(static_cast<int64_t>(end), FILE_BEGIN);
    }

    // Declared first and therefore destroyed last, after the file object that works inside the
    // folder.
    TempFolder folder { "tmc-export" };
    TmcExportFixture fixture;
    OnBFormatConfigSet set;
    std::unique_ptr<File> file;
    WkArray<DbExportZoneEntry> zones;
    CountryMap countries;
    WorldCountryMap world;
};

} // namespace

// Runs one export for each pair of settings. Table 7 needs pay = 1 and table 30 needs france = 1;
// when one is held back, its message must be logged. Germany must come out the same in all rounds.
TEST_F(TmcExport, EachCountryGetsTheTablesItsAccessRulesAllow)
{
    struct Case {
        uint8_t pay;
        int32_t france;
        std::vector<uint8_t> french; // LTNs of France's entries
        std::vector<uint8_t> payCountry; // of country 44
        bool payMessage;
        bool franceMessage;
    };
    const Case cases[] = {
        { 0, 1, { 32, 30 }, { 8 }, true, false },
        { 1, 1, { 32, 30 }, { 7, 8 }, false, false },
        { 0, 0, { 32 }, { 8 }, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pay " << int(c.pay) << " france " << c.france);
        // Recorder, log and exporter are created anew in each round, so the counts below concern
        // one export only. The file and the country maps belong to the fixture and carry over from
        // round to round.
        AssertionRecorder asserts;
        LogCapture log;
        TMCExporter exporter(&set, &countries);
        zones.RemoveAll();
        Run(exporter, c.pay, c.france);
        EXPECT_FALSE(exporter.HasFailed());
        EXPECT_EQ(asserts.Count(), 0u);
        // Keeps the order of the entries, so the comparisons below check the sequence as well as
        // the set: { 30, 32 } would fail for France.
        const auto ltns = [](const std::vector<OnBTMCTableEntry>& entries) {
            std::vector<uint8_t> out;
            for (const OnBTMCTableEntry& e : entries)
                out.push_back(e.m_locationTableNumber);
            return out;
        };
        EXPECT_EQ(ltns(Entries(exporter, 49)), std::vector<uint8_t>({ 1 }));
        EXPECT_EQ(ltns(Entries(exporter, 33)), c.french);
        EXPECT_EQ(ltns(Entries(exporter, 44)), c.payCountry);
        EXPECT_TRUE(log.Has(
            "Warning: StartTMCExport not possible; see table DbCountryCode (Id=49) with LocationTableNumber 2"));
        // Counted rather than merely searched for, so a message repeated for the same country
        // fails too.
        EXPECT_EQ(log.Count("Pay - TMC export from Country (Id=44) not allowed"), c.payMessage ? 1 : 0);
        EXPECT_EQ(log.Has("For LocationTable 30 from the CountryCode=33 (France) it is not neccessary to build an own "
                          "LocationBlock"),
            c.franceMessage);
        EXPECT_TRUE(log.Has("TMC export started."));
        EXPECT_TRUE(log.Has("*** Start TMC export for Germany(NLCC 49): TMC-Country-Code 13, LocationTable 1"));
        // The three locations fit one block, and the country and region share one area block. The
        // read-back test relies on this layout.
        EXPECT_TRUE(log.Has("TMC Build 1 LocationUnitBlocks for CountryCode 13 with LocationTableNumber 1"));
        EXPECT_TRUE(log.Has("and 1 AreaUnitBlocks for CountryCode 13 with LocationTableNumber 1"));
        for (const std::string check : { "Check Chain", "Check Location Entry", "Check Area Entry" })
            EXPECT_TRUE(log.Has(check + " from CountryCode 13 with LocationTableNumber 1 OK")) << check;
        EXPECT_TRUE(log.Has("*** TMC export finished."));

        // France's light entry shares the main table's data under its own number, version and access.
        const std::vector<OnBTMCTableEntry> french = Entries(exporter, 33);
        // In the round with france = 0 the list has a single entry, and index 1 would lie outside
        // it.
        if (french.size() == 2) {
            EXPECT_EQ(french[1].m_indexRootOffset, french[0].m_indexRootOffset);
            EXPECT_EQ(french[1].m_offsetArrayOffset, french[0].m_offsetArrayOffset);
            EXPECT_EQ(french[1].m_offsetArraySize, french[0].m_offsetArraySize);
            EXPECT_EQ(french[1].m_version, "F30");
            EXPECT_EQ(french[1].m_accessType, 1);
            EXPECT_TRUE(log.Has("Check Chain from CountryCode 33 with LocationTableNumber 30 OK"));
            EXPECT_TRUE(log.Has("Check Entry from CountryCode 33 with LocationTableNumber 30 OK"));
        }
    }
}

TEST_F(TmcExport, TheWrittenTableReadsBackAsTheDatabaseHoldsIt)
{
    AssertionRecorder asserts;
    TMCExporter exporter(&set, &countries);
    Run(exporter, 0, 1);
    ASSERT_FALSE(exporter.HasFailed());
    EXPECT_EQ(asserts.Count(), 0u) << asserts.LastFileName() << ":" << asserts.LastLine();
    const std::vector<OnBTMCTableEntry> german = Entries(exporter, 49);
    ASSERT_EQ(german.size(), 1u);
    const OnBTMCTableEntry& entry = german[0];
    EXPECT_EQ(entry.m_countryCodeTMC, 13);
    EXPECT_EQ(entry.m_version, "9.1");
    // Five codes, three locations and two areas, fit a single leaf, so the index has no inner
    // level.
    EXPECT_EQ(entry.m_indexLevels, 1);

    const std::vector<uint8_t> bytes = FileBytes();
    const TMCLocationTableReader reader(bytes, 0, entry);
    // Locations and areas by code: (block, element).
    const std::map<uint16_t, std::pair<uint32_t, uint32_t>> expected
        = { { 1, { 0, 0 } }, { 2, { 0, 1 } }, { 3, { 0, 2 } }, { 10, { 1, 0 } }, { 11, { 1, 1 } } };
    // Block numbers run on from locations to areas: block 0 holds the locations and block 1 the
    // areas. Code 11 is thus found as element 1 of block 1.
    for (const auto& e : expected) {
        uint32_t block = 0;
        uint32_t element = 0;
        ASSERT_TRUE(reader.Find(e.first, block, element)) << e.first;
        EXPECT_EQ(std::make_pair(block, element), e.second) << e.first;
    }
    uint32_t block = 0;
    uint32_t element = 0;
    // Code 4 lies in the gap between 3 and 10, so a search that settled for the nearest code would
    // be caught.
    EXPECT_FALSE(reader.Find(4, block, element));

    // The junction location: its edges by cluster key and number, its ramp, supra entries, name and
    // the linear reference record it points to.
    uint32_t at = 0;
    ASSERT_TRUE(reader.GetElementRecord(0, 1, at));
    const OnBLocationElementValue value(&bytes[at], bytes.size() - at, 0);
    OnBLocationElementData data;
    ASSERT_TRUE(value.Decode(data));
    uint32_t blockAt = 0;
    uint32_t blockSize = 0;
    ASSERT_TRUE(reader.GetBlock(0, blockAt, blockSize));
    // Reads a key from the block's cluster list, which follows two leading bytes and has three
    // bytes per key, lowest byte first. The bytes 09 00 20 give 9 | 0x20 << 16 = 2097161, which is
    // layer 1, cluster 9.
    const auto clusterKey = [&](uint8_t index) {
        const uint8_t* key = &bytes[blockAt + 2 + 3 * index];
        return static_cast<uint32_t>(key[0] | key[1] << 8 | key[2] << 16);
    };
    // Fatal on a mismatch, because the lines below index into the list.
    ASSERT_EQ(data.m_edgesToNext.size(), 2u);
    EXPECT_EQ(clusterKey(data.m_edgesToNext[0].m_clusterIndex), 5u); // layer 0, cluster 5
    EXPECT_EQ(data.m_edgesToNext[0].m_edgeNumber, 1); // the cluster's second edge
    EXPECT_EQ(clusterKey(data.m_edgesToNext[1].m_clusterIndex), (1u << 21) | 9u); // layer 1, cluster 9
    EXPECT_TRUE(data.m_edgesToNext[1].m_bit1);
    EXPECT_FALSE(data.m_edgesToNext[1].m_bit0);
    EXPECT_EQ(data.m_nextChainCounter, 2u);
    ASSERT_EQ(data.m_negJunctionEdges.size(), 1u);
    EXPECT_EQ(data.m_negJunctionEdges[0].m_rampNumber, 3);
    EXPECT_EQ(data.m_negJunctionEdges[0].m_type, 2u);
    // The ramp was the third edge added to its cluster, and numbering starts at 0.
    EXPECT_EQ(data.m_negJunctionEdges[0].m_edgeNumber, 2);
    EXPECT_EQ(data.m_supraEdgesFromPrevious.size(), 1u);
    // The supra node meets two supra edges: one entry each, marked part of the location.
    ASSERT_EQ(data.m_posSupraNodeEdges.size(), 2u);
    EXPECT_TRUE(data.m_posSupraNodeEdges[1].m_bit0);
    EXPECT_EQ(data.m_posSupraNodeEdges[1].m_edgeNumber, 1);
    EXPECT_FALSE(data.m_someLeftOut);
    EXPECT_TRUE(data.m_hasName);
    EXPECT_EQ(data.m_name.m_text, ZtString("Kreuz Nord"));
    EXPECT_EQ(data.m_name.m_languageCode, 3u);
    EXPECT_EQ(data.m_name.m_phoneme, ZtString("krOYts nOrt"));
    // The distance counts from the start of the location's own record, so it is added to the
    // record's offset to reach the shared record.
    ASSERT_NE(data.m_linearReferenceDistance, 0);
    OnBTMCName first;
    OnBTMCName second;
    const uint32_t linearAt = at + data.m_linearReferenceDistance;
    // Returns the number of bytes the name took, or 0 on failure. The second name follows
    // directly, so this size is also its offset.
    const uint32_t firstSize = OnBTMCNameBlock::Read(&bytes[linearAt], bytes.size() - linearAt, 0, false, 0, first);
    ASSERT_NE(firstSize, 0u);
    OnBTMCNameBlock::Read(&bytes[linearAt + firstSize], bytes.size() - linearAt - firstSize, 0, false, 0, second);
    EXPECT_EQ(first.m_text, ZtString("A1"));
    EXPECT_EQ(second.m_text, ZtString::FromUtf8("K\xc3\xb6ln"));
    EXPECT_EQ(second.m_phoneme, ZtString("k9ln"));

    // The last location, named through a routing edge, shares the linear reference record.
    uint32_t lastAt = 0;
    ASSERT_TRUE(reader.GetElementRecord(0, 2, lastAt));
    OnBLocationElementData last;
    ASSERT_TRUE(OnBLocationElementValue(&bytes[lastAt], bytes.size() - lastAt, 0).Decode(last));
    EXPECT_FALSE(last.m_hasName);
    EXPECT_TRUE(last.m_urban);
    // The two records start at different offsets and so hold different distances, but both must
    // lead to the same place. Two separate copies of the road would fail here.
    EXPECT_EQ(lastAt + last.m_linearReferenceDistance, linearAt);

    // The region names its parent, written before it in the same area block, by element number.
    ASSERT_TRUE(reader.GetElementRecord(1, 1, at));
    OnBAreaElementData region;
    ASSERT_NE(OnBAreaElementValueWriter::Read(&bytes[at], bytes.size() - at, 0, false, 0, region), 0u);
    EXPECT_TRUE(region.m_shortParent);
    // Element 0 of the area block is the country, which matches the index result for code 10.
    EXPECT_EQ(region.m_parentElement, 0);
    EXPECT_EQ(region.m_type, 301u);
    EXPECT_TRUE(region.m_name.m_transliterated);

    // The country's record carries the table; the country map names the country.
    ASSERT_TRUE(world.count(static_cast<uint32_t>(fixture.germany.getOid())));
    EXPECT_EQ(world[static_cast<uint32_t>(fixture.germany.getOid())]->m_tmcBlock, exporter.GetTables().at(49));
    uint32_t area = 0;
    EXPECT_TRUE(countries.Lookup(ZtString("DEU"), area));
    EXPECT_EQ(area, fixture.germany.getOid());
}

// Pay is set to 1 so that no access rule holds back a table of country 44. If table 8 is missing,
// the zone filter alone accounts for it.
TEST_F(TmcExport, TheZoneFilterLeavesOutTablesAndMarksLeftOutEdges)
{
    AssertionRecorder asserts;
    LogCapture log;
    TMCExporter exporter(&set, &countries);
    Run(exporter, 1, 1, { 1 });
    EXPECT_FALSE(exporter.HasFailed());
    EXPECT_EQ(asserts.Count(), 0u);
    // Country 44's free table has its one location in zone 2 only.
    const std::vector<OnBTMCTableEntry> payCountry = Entries(exporter, 44);
    ASSERT_EQ(payCountry.size(), 1u);
    EXPECT_EQ(payCountry[0].m_locationTableNumber, 7);
    // The checks must also pass on a filtered export, where the file deliberately holds less than
    // the database.
    EXPECT_TRUE(log.Has("Check Location Entry from CountryCode 13 with LocationTableNumber 1 OK"));

    const std::vector<uint8_t> bytes = FileBytes();
    const TMCLocationTableReader reader(bytes, 0, Entries(exporter, 49)[0]);
    uint32_t at = 0;
    ASSERT_TRUE(reader.GetElementRecord(0, 1, at));
    OnBLocationElementData data;
    ASSERT_TRUE(OnBLocationElementValue(&bytes[at], bytes.size() - at, 0).Decode(data));
    // The zone-2 edge is left out: flags 0 and 3, the code, and a chain counter that counts one edge.
    EXPECT_TRUE(data.m_someLeftOut);
    EXPECT_TRUE(data.m_routingLeftOut);
    // The ramp lies outside zone 2, so the junction edges stay complete and only the routing edges
    // are marked.
    EXPECT_FALSE(data.m_junctionLeftOut);
    EXPECT_EQ(data.m_locationCode, 2);
    EXPECT_EQ(data.m_edgesToNext.size(), 1u);
    // The database holds 2 here, for e2 and e3. A counter copied unchanged would promise an edge
    // that the record no longer lists.
    EXPECT_EQ(data.m_nextChainCounter, 1u);
}

// Changes one byte at a time in a finished export and runs all three checks again. Each case must
// fail exactly one of them, which shows that the checks cover different parts of the data.
TEST_F(TmcExport, AChecksFailsOnADamagedByte)
{
    TMCExporter exporter(&set, &countries);
    Run(exporter, 0, 1);
    ASSERT_FALSE(exporter.HasFailed());
    const OnBTMCTableEntry entry = Entries(exporter, 49).at(0);
    // Taken before any damage. It supplies the offsets and, after each case, the original byte to
    // put back.
    const std::vector<uint8_t> bytes = FileBytes();
    const TMCLocationTableReader reader(bytes, 0, entry);
    uint32_t junction = 0;
    uint32_t region = 0;
    uint32_t blockAt = 0;
    uint32_t blockSize = 0;
    ASSERT_TRUE(reader.GetElementRecord(0, 1, junction));
    ASSERT_TRUE(reader.GetElementRecord(1, 1, region));
    ASSERT_TRUE(reader.GetBlock(0, blockAt, blockSize));
    // The element headers start after the two leading bytes and the cluster list, whose length is
    // the block's second byte. With two clusters, for example, that is blockAt + 8.
    const uint32_t firstHeader = blockAt + 2 + 3 * bytes[blockAt + 1];
    struct Case {
        const char* what;
        uint32_t offset;
        uint8_t value;
        bool chains, locations, areas;
    };
    const Case cases[] = {
        // The first location's header entry made a single location.
        { "header type", firstHeader, static_cast<uint8_t>((bytes[firstHeader] & ~7) | 3), false, true, true },
        // The junction's first next edge in another cluster.
        { "cluster index", junction + 15 + 3 * 1 + 1, 1, true, false, true },
        { "area name", region + 3, 'X', true, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Damage(c.offset, c.value);
        AssertionRecorder asserts;
        EXPECT_EQ(exporter.CheckChains(13, entry), c.chains);
        EXPECT_EQ(exporter.CheckLocationEntries(13, entry), c.locations);
        EXPECT_EQ(exporter.CheckAreaEntries(13, entry), c.areas);
        // A failed check must also raise an assertion, and a case in which all checks pass must
        // raise none.
        EXPECT_EQ(asserts.Count() > 0, !(c.chains && c.locations && c.areas));
        // Without this the next case would run on two damaged bytes and could fail a check it
        // expects to pass.
        Damage(c.offset, bytes[c.offset]);
    }
}

// Tests both sides of a leaf's capacity with a chain that spans three location blocks, so the
// second and third block each begin in the middle of the chain.
TEST(TmcExportIndex, A667thCodeGivesASecondLeafAndTheCutChainReadsBack)
{
    // One chain of n locations, cut into blocks of 255 elements: 666 codes fit one leaf, 667 need two
    // leaves under an inner root.
    for (const int32_t n : { 666, 667 }) {
        SCOPED_TRACE(n);
        TempFolder folder { "tmc-index" };
        const std::string path = folder.file("cluster.dbs");
        {
            // The inner braces end the builder's life before the database is opened for reading.
            ClusterFixtureBuilder b(path);
            b.AddClusterConfig(1, 0, 0);
            TmcExportCountry(b, 49, u"DEU", u"Germany", { { 3, 13, true, 0, u"1" } });
            b.AddArea(AreaKind::Country, u"Deutschland", {}, 1, 49);
            const dbReference<DbRoutingCluster> cluster
                = b.AddRoutingCluster(0, dbRectangle(0, 0, 1000, 1000), 49, 1, 5);
            RoutingEdgeDef def;
            def.cluster = cluster;
            def.nodeA = b.AddRoutingNode(0, 0, cluster);
            def.nodeB = b.AddRoutingNode(100, 0, cluster);
            const dbReference<DbRoutingEdge> edge = b.AddRoutingEdge(def);
            dbReference<DbLocationId> previous;
            for (int32_t i = 0; i < n; i++) {
                // Codes run from 1000 to at most 1666, without gaps and within the 16 bits that
                // the search takes.
                DbLocationId location = TmcExportLocation(13, 3, 1000 + i);
                location.m_edgesToNext.append(TmcExportEdge(edge, true));
                location.m_nextChainCounter = 1;
                const dbReference<DbLocationId> current = insert(location);
                // The reference is still null for the first location, which has no predecessor to
                // link.
                if (!previous.isNull())
                    TmcExportLink(previous, current);
                previous = current;
            }
        }
        ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(path, dbDatabase::dbReadOnly));
        OnBFormatConfigSet set;
        GeneratedFormatSet(set);
        File file(ZtString::FromUtf8(folder.file("tmc.bin").c_str()), GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS,
            FILE_ATTRIBUTE_NORMAL);
        ASSERT_EQ(file.Open(), 0);
        CountryMap countries;
        AssertionRecorder asserts;
        LogCapture log;
        TMCExporter exporter(&set, &countries);
        exporter.m_file = &file;
        exporter.Run(0, 1);
        // Closed here so that the stream further down finds all the bytes on disk. The exporter is
        // asked only for its tables in memory after this.
        file.Close();
        ProDatabase::GetClusterDatabase().close();
        EXPECT_FALSE(exporter.HasFailed());
        EXPECT_EQ(asserts.Count(), 0u);
        // Both sizes need three blocks: 667 locations split into 255 + 254 + 158, and 666 into 255
        // + 254 + 157.
        EXPECT_TRUE(log.Has("TMC Build 3 LocationUnitBlocks for CountryCode 13 with LocationTableNumber 3"));
        EXPECT_TRUE(log.Has("Check Chain from CountryCode 13 with LocationTableNumber 3 OK"));
        EXPECT_TRUE(log.Has("Check Location Entry from CountryCode 13 with LocationTableNumber 3 OK"));

        std::vector<OnBTMCTableEntry> entries;
        const std::vector<uint8_t>& table = exporter.GetTables().at(49);
        ASSERT_TRUE(OnBTMCTable::Parse(table.data(), table.size(), entries));
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].m_indexLevels, n == 666 ? 1 : 2);
        std::ifstream in(folder.file("tmc.bin"), std::ios::binary);
        // The extra parentheses around the first argument keep this line from being parsed as a
        // function declaration.
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The nodes lie between the blocks and the offset array, 4,000 bytes each.
        uint32_t lastBlock = 0;
        uint32_t lastSize = 0;
        const TMCLocationTableReader reader(bytes, 0, entries[0]);
        // Block 2 is the last one because this database has no areas. With area blocks behind it,
        // the distance below would no longer measure the index nodes alone.
        ASSERT_TRUE(reader.GetBlock(2, lastBlock, lastSize));
        // With 666 codes there is one leaf, 4,000 bytes. With 667 there are two leaves and the
        // root, 12,000 bytes.
        EXPECT_EQ(entries[0].m_offsetArrayOffset - (lastBlock + lastSize), n == 666 ? 4000u : 3 * 4000u);
        for (int32_t i = 0; i < n; i++) {
            uint32_t block = 0;
            uint32_t element = 0;
            ASSERT_TRUE(reader.Find(static_cast<uint16_t>(1000 + i), block, element)) << i;
            // 255 locations in the first block; the others open with the continuation reference.
            EXPECT_EQ(block, static_cast<uint32_t>(i < 255 ? 0 : (i < 509 ? 1 : 2))) << i;
        }
    }
}

// The largest code that fits seven bits is 127, so 127 and 128 test the two sides of the limit. A
// code beyond it becomes 0 and is reported once, while the text and phoneme are still read in
// full.
TEST(TmcExportNames, TheStoredLanguageCodeIsTakenAndOneBeyondSevenBitsIsReportedAsZero)
{
    struct Case {
        uint8_t stored;
        uint32_t code;
        size_t reports;
    };
    const Case cases[] = { { 3, 3, 0 }, { 127, 127, 0 }, { 128, 0, 1 }, { 255, 0, 1 } }; // 255: unset
    TempFolder folder { "tmc-names" };
    const std::string path = folder.file("cluster.dbs");
    // The references are collected while building and used again after the database has been
    // reopened, in the same order as the cases.
    std::vector<dbReference<DbString>> names;
    {
        ClusterFixtureBuilder b(path);
        for (const Case& c : cases)
            names.push_back(b.AddString(u"Nord", u"North", c.stored, 49, b.AddPhoneme(u"nOrt", 3)));
    }
    ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(path, dbDatabase::dbReadOnly));
    for (size_t i = 0; i < names.size(); i++) {
        SCOPED_TRACE(int(cases[i].stored));
        AssertionRecorder asserts;
        const OnBTMCName name = TMCDatabaseReader::ReadName(names[i]);
        EXPECT_EQ(name.m_languageCode, cases[i].code);
        EXPECT_EQ(asserts.Count(), cases[i].reports);
        EXPECT_TRUE(name.m_transliterated);
        EXPECT_TRUE(name.m_text == ZtString("Nord"));
        // The phoneme has its own language code, which must stay 3 even when the code of the text
        // was replaced by 0.
        EXPECT_EQ(name.m_phonemeCode, 3u);
    }
    // The tests open their databases through the same accessor, so each one closes its own before
    // the next opens another.
    ProDatabase::GetClusterDatabase().close();
}

// Compares what the reader delivers for each edge with the target id of that edge, from which both
// the cluster key and the number are derived.
TEST(TmcExportEdges, AnEdgeGetsTheClusterKeyAndNumberOfItsOutputId)
{
    TempFolder folder { "tmc-edges" };
    const std::string path = folder.file("cluster.dbs");
    std::vector<dbReference<DbRoutingEdge>> edges;
    {
        ClusterFixtureBuilder b(path);
        // Two clusters, so that an edge of the second is not numbered in the first; the last edge
        // stands for a connection outside the database and keeps its own id.
        for (const uint32_t number : { 5u, 9u }) {
            const dbReference<DbRoutingCluster> cluster
                = b.AddRoutingCluster(2, dbRectangle(0, 0, 1000, 1000), 49, 1, number);
            RoutingEdgeDef def;
            def.cluster = cluster;
            def.layer = 2;
            def.nodeA = b.AddRoutingNode(0, 0, cluster);
            def.nodeB = b.AddRoutingNode(100, 0, cluster);
            for (int i = 0; i < 3; i++)
                edges.push_back(b.AddRoutingEdge(def));
        }
        dbCursor<DbRoutingEdge> update(dbCursorForUpdate);
        // For this edge the target id is set by hand. The reader must take it as it is: the low
        // byte of 0x40000D07 makes the edge number 7, although the edge is the third in its
        // cluster.
        update.at(edges.back());
        update->m_outside = true;
        update->m_targetId = 0x40000D07;
        update.update();
        DbLocationId location = TmcExportLocation(13, 1, 1);
        // Appended in reverse, so position 0 holds the outside edge and position 1 the second edge
        // of cluster 9. The reader must keep the location's order and not the order in which the
        // edges were created.
        for (size_t i = 0; i < edges.size(); i++)
            location.m_edgesToNext.append(TmcExportEdge(edges[edges.size() - 1 - i], true));
        insert(location);
    }
    ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(path, dbDatabase::dbReadOnly));
    AssertionRecorder asserts;
    TMCDatabaseReader reader(nullptr);
    std::vector<TMCChainLocation> locations;
    reader.ReadLocations(13, 1, locations);
    ASSERT_EQ(locations.size(), 1u);
    const std::vector<TMCEdgeInput>& next = locations[0].m_location.m_edgesToNext;
    ASSERT_EQ(next.size(), edges.size());
    EXPECT_EQ(DbRoutingEdge::GetTargetId(edges.back()), 0x40000D07u);
    for (size_t i = 0; i < edges.size(); i++) {
        SCOPED_TRACE(i);
        // The expected values come from the same target id function, so this loop shows agreement
        // only. The fixed values checked before and after it tie the result to known numbers.
        const uint32_t target = DbRoutingEdge::GetTargetId(edges[edges.size() - 1 - i]);
        EXPECT_EQ(next[i].m_clusterKey, TMCClusterKey::FromRoutingEdgeTarget(target));
        EXPECT_EQ(next[i].m_edgeNumber, target & 0xFF);
    }
    EXPECT_EQ(next[1].m_edgeNumber, 1u); // the second edge of cluster 9
    EXPECT_EQ(asserts.Count(), 0u);
    ProDatabase::GetClusterDatabase().close();
}

} // namespace tmc_exporter_test
