// The geocoding block and the world cluster block through the export controller: two countries
// (one with two order-8 areas in one cluster, a built-up area, an alternative area and a time zone
// with summer time; one with extended UK postal codes), four smallest units with streets, written
// into a QVX file; then every administrative cluster found through the country's id tree, decoded
// and read back against the cluster database, and the city and postal code indexes resolved.
#include "FormatSets.h"
#include "QVXFileReader.h"
#include "TestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrativeCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbCountry.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbExtZip.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreet.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreetAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbTimeZone.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOI.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOICluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/Configuration/GeocodingExportConfig.h"
#include "Projects/QVXCreator/Export/Common/IndexItemCollectorBase.h"
#include "Projects/QVXCreator/Export/ExportController.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/AdministrativeExporter.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/POICategoryMap.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/SmallestUnitExporter.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/SmallestUnitExtensionsExporter/SmallestUnitHouseNumberExporter.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/BasicAdministrativeExporter.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/GeocodingConfigGenerator.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/GeocodingExporter.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/StreetFirst/BasicStreetFirstExporter.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/StreetFirst/StreetFirstExporter.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/WorldCountryExporter.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/ZipIndex/BasicZipExporter.h"
#include "Projects/QVXCreator/Export/ExportPOIs/POIConfigGenerator.h"
#include "Projects/QVXCreator/QVXHelper/CompressionSupport.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsFI.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/NameIndexNodeSource.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBCondensedOffsetArrayWriter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBSimpleNameIndexResolver.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/NameIndexWords.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBAdministrative.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBCountedOffsetArray.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBSmallestUnitExtensions/OnBSmallestUnitExtensionHeader.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBSmallestUnitStreetIntersection.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBStreetFirst/OnBStreetAdministrativeIndex.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBStreetFirst/SyncQVXCache.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBSimplifiedBTreeResolver.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/OnBHouseNumberRange.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace geocoding_block_test {

namespace {

typedef std::vector<uint8_t> Bytes;

// What the tests need to know about the database they read back. The references are taken while it
// is being built and are used again after the same file has been reopened for reading, so they
// mean nothing without that database.
struct Fixture {
    dbReference<DbAdministrative> germany, britain;
    std::map<uint8_t, std::vector<dbReference<DbAdministrativeCluster>>> clusters; // by country id
    std::map<std::u16string, std::vector<dbReference<DbStreet>>> streets; // by name, in unit order
    dbReference<DbPOI> poi;
    // Street administratives by country id: (name, m_id).
    std::map<uint8_t, std::vector<std::pair<std::u16string, int32_t>>> streetAdministratives;
};

// Sets both flags on a cluster record that is already stored. at() makes it the cursor's current
// row, the assignments change that row in place, and update() writes it back. Without the last
// call the change would be lost.
void SetClusterFlags(dbReference<DbAdministrativeCluster> cluster, bool order8, bool alternative)
{
    dbCursor<DbAdministrativeCluster> clusters(dbCursorForUpdate);
    clusters.at(cluster)->m_containsOrder8 = order8;
    clusters->m_containsAlternativeAdministrative = alternative;
    clusters.update();
}

// Areas are created without a rectangle argument, so the tests that need one store it here in a
// second step.
void SetRect(dbReference<DbAdministrative> area, const dbRectangle& rect)
{
    dbCursor<DbAdministrative> areas(dbCursorForUpdate);
    areas.at(area)->m_rect = rect;
    areas.update();
}

// Gives the names without a language (the fixture's areas) the language.
void SetUnsetLanguages(uint8_t language)
{
    // select() already stands on the first string, which is why next() is called only from the
    // second round on. Calling it at once would skip the first name.
    dbCursor<DbString> strings(dbCursorForUpdate);
    const int32_t count = strings.select();
    for (int32_t i = 0; i < count; i++) {
        if (i > 0 && strings.next() == nullptr)
            break;
        // 255 is the value of a name without a language. Names added with a language of their own,
        // such as the streets, keep it, so this has to run after the last name has been added.
        if (strings->m_languageCode == 255) {
            strings->m_languageCode = language;
            strings.update();
        }
    }
}

// Builds everything in dependency order, because each step takes references returned by an earlier
// one: countries and areas, then their clusters, routing edges, units with streets, and last the
// records that refer to those streets and units. Most expected numbers in the tests below come
// from the order of the calls here.
Fixture WriteGeocodingDatabase(const std::string& path)
{
    Fixture f;
    ClusterFixtureBuilder b(path);
    b.AddClusterConfig(2008, 10, 0);
    b.AddCountry(49, u"DE", u"DEU", u"Deutschland");
    b.AddCountry(44, u"GB", u"GBR", u"United Kingdom");
    f.germany = b.AddArea(AreaKind::Country, u"Deutschland", {}, 1, 49);
    // Mitte hangs below Berlin and has no rectangle or cluster of its own. Its unit is therefore
    // exported with Berlin, the order-8 area above it. Berlin Ost hangs directly below the
    // country.
    const auto berlin = b.AddArea(AreaKind::Order8, u"Berlin", f.germany);
    const auto hamburg = b.AddArea(AreaKind::Order8, u"Hamburg", f.germany);
    const auto mitte = b.AddArea(AreaKind::Plain, u"Mitte", berlin);
    const auto ost = b.AddArea(AreaKind::Alternative, u"Berlin Ost", f.germany);
    f.britain = b.AddArea(AreaKind::Country, u"United Kingdom", {}, 1, 44);
    const auto westminster = b.AddArea(AreaKind::Order8, u"Westminster", f.britain);
    // The three rectangles do not overlap, so a position can lie in one of them at most.
    // Westminster spans 5000 to 6000, which decides further down which extended postal code finds
    // an area.
    SetRect(berlin, dbRectangle(0, 0, 1000, 1000));
    SetRect(hamburg, dbRectangle(2000, 2000, 3000, 3000));
    SetRect(westminster, dbRectangle(5000, 5000, 6000, 6000));

    // Summer time from the last Sunday of March to the last Sunday of October.
    DbTimeZone zone;
    zone.m_timeOffset = 60;
    zone.m_hasDST = true;
    zone.m_fromDate = { 2, 3, 25, 7, 2 };
    zone.m_toDate = { 2, 10, 25, 7, 3 };
    const dbReference<DbTimeZone> cet = insert(zone);
    {
        // Only the German country area gets a time zone. That is why a single cluster, the one
        // with this area, is later expected to carry time zone data.
        dbCursor<DbAdministrative> areas(dbCursorForUpdate);
        areas.at(f.germany)->m_timeZone = cet;
        areas.update();
    }

    // Two order-8 areas and a built-up area in one cluster: the cluster is written once.
    f.clusters[49] = { b.AddAdministrativeCluster(1, { f.germany }),
        b.AddAdministrativeCluster(2, { berlin, hamburg, mitte }), b.AddAdministrativeCluster(9, { ost }) };
    // Cluster 2 holds the order-8 areas and cluster 9 the alternative one. The country clusters
    // keep both flags as they were created.
    SetClusterFlags(f.clusters[49][1], true, false);
    SetClusterFlags(f.clusters[49][2], false, true);
    f.clusters[44] = { b.AddAdministrativeCluster(3, { f.britain }), b.AddAdministrativeCluster(4, { westminster }) };
    SetClusterFlags(f.clusters[44][1], true, false);

    const dbRectangle rect(0, 0, 100, 100);
    // One routing cluster per country, so that edges and units of the two countries stay apart.
    const auto routing = b.AddRoutingCluster(0, rect, 49, 1, 5);
    const auto routingGB = b.AddRoutingCluster(0, rect, 44, 1, 6);
    // Makes a plain edge in the given cluster, with the remaining values of the definition at
    // their defaults.
    auto edge = [&](dbReference<DbRoutingCluster> cluster) {
        RoutingEdgeDef def;
        def.cluster = cluster;
        return b.AddRoutingEdge(def);
    };
    // Three German edges and a British one. The streets below share them, which is enough because
    // the tests count edges and references and do not follow their geometry.
    const auto e0 = edge(routing), e1 = edge(routing), e2 = edge(routing), e3 = edge(routingGB);
    // Stores a street of the given unit. Even ids get minor id 0 and odd ones 7, so both kinds
    // occur. The edge count of 250 lies above the 200 from which the house number block takes a
    // street in, as the test of that block shows.
    auto street = [&](const std::u16string& name, int32_t id, dbReference<DbSmallestUnit> unit) {
        DbStreet record;
        record.m_name = b.AddString(name, u"", 3, 49);
        record.m_smallestUnit = unit;
        record.m_major_id = id;
        record.m_minor_id = id % 2 == 0 ? 0 : 7;
        record.m_scopeEdgeCount = 250;
        return insert(record);
    };
    // A unit as the table describes it: its area, postal code, routing cluster, streets with their
    // border edges, and rectangle. The place of a street in the list becomes its street number
    // within the unit.
    struct UnitDef {
        dbReference<DbAdministrative> area;
        std::u16string zip;
        dbReference<DbRoutingCluster> cluster;
        std::vector<std::pair<std::u16string, std::vector<dbReference<DbRoutingEdge>>>> streets;
        dbRectangle rect;
    };
    const UnitDef units[] = {
        { mitte, u"10115", routing, { { u"Unter den Linden", { e0 } }, { u"Friedrichstraße", { e1, e2, e0 } } },
            { 10, 10, 500, 500 } },
        { berlin, u"10117", routing, { { u"Friedrichstraße", { e2 } } }, { 400, 400, 900, 900 } },
        { hamburg, u"20095", routing, { { u"Jungfernstieg", { e1, e2 } } }, { 2100, 2100, 2200, 2200 } },
        { westminster, u"SW1A", routingGB, { { u"Downing Street", { e3 } } }, { 5100, 5100, 5200, 5200 } },
    };
    std::vector<dbReference<DbSmallestUnit>> made;
    int32_t number = 0;
    int32_t id = 100;
    for (const UnitDef& def : units) {
        // Units are numbered from 0 through the whole table, so 10115 gets 0 and 10117 gets 1. The
        // full street reference test expects these two numbers.
        const auto unit = b.AddSmallestUnit(def.area, def.zip, { def.cluster }, number++);
        dbCursor<DbSmallestUnit> records(dbCursorForUpdate);
        // Refers to the cursor's current row. All changes to the unit collect there and reach the
        // database with the one update() after its streets.
        DbSmallestUnit& record = *records.at(unit);
        record.m_boundingRect = def.rect;
        for (const auto& s : def.streets) {
            DbStreetData data;
            // Ids run from 100 in table order: Unter den Linden 100, the two Friedrichstraße
            // records 101 and 102, Jungfernstieg 103, Downing Street 104. Both Friedrichstraße
            // records end up under one name in f.streets, the one of unit 10115 first.
            data.m_street = street(s.first, id++, unit);
            f.streets[s.first].push_back(data.m_street);
            data.m_borderEdges.assign(s.second.data(), s.second.size());
            // More than one border edge makes a street complex, and the name type follows:
            // Friedrichstraße in 10115 has three edges and gets type 1, Downing Street has one and
            // gets 0.
            data.m_isComplex = s.second.size() > 1;
            data.m_nameType = data.m_isComplex ? 1 : 0;
            data.m_firstEdgeABDirection = true;
            // Jungfernstieg has house numbers 1 to 9 on its right side.
            if (s.first == u"Jungfernstieg") {
                HouseNumberDef range;
                range.first = u"1";
                range.last = u"9";
                data.m_houseNumbers.append(b.HouseNumber(range));
            }
            // Friedrichstraße in Mitte crosses two edges: the cluster gets an intersection block.
            if (def.zip == u"10115" && s.first == u"Friedrichstraße") {
                // Two edges, the second of them in the British routing cluster. The lookup in the
                // written intersection block must later return two references for this street.
                data.m_intersetionEdges.append(e1);
                data.m_intersetionEdges.append(e3);
            }
            record.m_streetData.append(data);
        }
        // Must come after the street loop, since it writes the row with all street data appended
        // so far.
        records.update();
        made.push_back(unit);
    }
    {
        dbCursor<DbAdministrative> areas(dbCursorForUpdate);
        // The link is stored in both directions: the alternative area lists its units here, and
        // the loop below names the area in each unit.
        areas.at(ost)->m_smallestUnits.append(made[0]);
        areas->m_smallestUnits.append(made[1]);
        areas.update();
        dbCursor<DbSmallestUnit> records(dbCursorForUpdate);
        // update() belongs inside this loop, because at() moves the cursor to another unit and the
        // change to the previous one has to be written first.
        for (int u = 0; u < 2; u++) {
            records.at(made[u])->m_altAdmins.append(ost);
            records.update();
        }
    }
    // One street administrative per street name and country; the Berlin streets in zone 0, one
    // Hamburg street in a zone that a zone-restricted run leaves out.
    f.streetAdministratives[49]
        = { { u"Friedrichstraße", 7 }, { u"Unter den Linden", 8 }, { u"Jungfernstieg", 0x80000 } };
    // Number 7 is used in Germany as well. The numbers need to be unique within a country only, as
    // each country gets a tree of its own.
    f.streetAdministratives[44] = { { u"Downing Street", 7 } };
    for (const auto& country : f.streetAdministratives) {
        for (const auto& named : country.second) {
            DbStreetAdministrative record;
            record.m_key = b.Keep(named.first);
            // The names must match those of the unit table exactly. Looking up an unknown name
            // with [] would add an empty list and give a street administrative without streets.
            const std::vector<dbReference<DbStreet>>& streets = f.streets[named.first];
            record.m_streets.assign(streets.data(), streets.size());
            record.m_countryCode = country.first;
            record.m_id = named.second;
            // The areas lie in zone 1. Zone 5 belongs to this one record, so a run restricted to
            // zones 0 and 1 has something to leave out.
            record.m_exportZone = named.first == u"Jungfernstieg" ? 5 : 0;
            record.m_languageCodes.append(3);
            insert(record);
        }
    }
    // A POI in Berlin's unit, found by its name in its category's POI name index when POI indexes
    // are switched on.
    {
        DbPOI poi(7311, 1);
        poi.m_officialNames.append(b.AddString(u"Brandenburger Tor", u"", 3, 49));
        const dbReference<DbPOI> reference = insert(poi);
        // The POI is put into a POI cluster first and then listed by the unit with index 1, 10117.
        // Mitte's unit stays without POIs, which gives the tests an empty table to compare with.
        b.AddPOICluster(DbPOICluster(49, 17, 1), { reference });
        dbCursor<DbSmallestUnit> records(dbCursorForUpdate);
        records.at(made[1])->m_pois.append(reference);
        records.update();
        f.poi = reference;
    }
    // Extended codes: "SW1A 1AA" in Westminster, one without any area.
    for (const auto& code : { std::make_pair(u"SW1A 1AA", 5150), std::make_pair(u"ZZ9 9ZZ", 1) }) {
        DbExtZip zip;
        zip.m_country = 44;
        zip.m_zipCode = b.Keep(code.first);
        // Both coordinates get the same number. 5150 lies within Westminster's 5000 to 6000. The
        // position 1 lies outside it, and although Berlin's rectangle covers that point, Berlin
        // belongs to another country than the code.
        zip.m_position.m_x = zip.m_position.m_y = code.second;
        insert(zip);
    }
    // The areas' names in German (the fixture leaves their language unset).
    SetUnsetLanguages(3);
    // The builder has to finish before a test opens the same path for reading.
    b.Finish();
    return f;
}

// Reduces a job to the geocoding export in a single file. Everything is switched off first and
// geocoding switched on afterwards, so the order matters if the loop reaches the geocoding
// settings too.
void GeocodingOnly(AppConfig& job, const std::string& path)
{
    ExportConfig& config = job.m_exportConfig;
    config.m_exportTMC = config.m_exportMap = config.m_exportRoadNames = false;
    for (int32_t i = 0; i < config.m_subExports.GetSize(); i++)
        config.m_subExports.ElementAt(i)->DisableAll();
    GeocodingExportConfig& geocoding = *config.GetGeocodingExportConfig();
    geocoding.m_export = true;
    // Two options the tests depend on: the extended codes bring the position nodes into the
    // British postal code index, and street-first brings the street administrative trees and
    // indexes.
    geocoding.SetExportExtendedPostalCodesUK(true);
    geocoding.SetExportStreetFirst(true);
    config.m_exportMode = ExportConfig::ExportSingleFile;
    config.m_outputPath = ZtString::FromUtf8(path.c_str());
}

Bytes Decode(const QVXFileReader& file, uint32_t offset, uint32_t size)
{
    Bytes image;
    // The sum is formed in 64 bits, because two 32-bit values from a damaged record could wrap:
    // 0xFFFFFFF0 + 0x20 would become 0x10 and look valid.
    EXPECT_LE(static_cast<uint64_t>(offset) + size, file.bytes.size());
    // An EXPECT does not leave the function, so the range is tested again before any iterator is
    // formed. The caller then gets an empty image and can stop by its size.
    if (static_cast<uint64_t>(offset) + size > file.bytes.size())
        return image;
    EXPECT_TRUE(CompressionSupport::DecompressArray(
        Bytes(file.bytes.begin() + offset, file.bytes.begin() + offset + size), image));
    return image;
}

// The data nodes a key finds in the name index whose section is at offset.
NameIndexSearchResult Lookup(const QVXFileReader& file, OnBFormatConfigSet& set, uint32_t offset, uint32_t size,
    const std::string& key, OnBSimpleNameIndexResolver::LeafSizeFunction leafSize)
{
    // Starts empty and is returned like that when the index cannot be decoded, so a caller sees a
    // count of 0 together with the failure recorded in Decode.
    NameIndexSearchResult result;
    const Bytes index = Decode(file, offset, size);
    if (index.empty())
        return result;
    // The compressed index block is followed directly by its data nodes. The section's size covers
    // the index block alone, so the nodes begin at offset + size.
    const uint8_t* data = file.bytes.data() + offset + size;
    // The last argument is the number of bytes from the first data node to the end of the file,
    // which is as far as the nodes could reach.
    CompressedNameIndexNodeSource source(index.data(), data, file.bytes.size() - offset - size);
    // leafSize measures one data node. It must be the function that fits the index, since city,
    // postal code, street and POI nodes are laid out differently.
    OnBSimpleNameIndexResolver resolver(&set, leafSize);
    resolver.Resolve(ZtString::FromUtf8(key.c_str()), index.data(), source, result);
    return result;
}

// Runs the basic administrative export of Germany into the file.
void ExportGermany(const Fixture& f, File& file, const ExportConfig& config, BasicAdministrativeExporter& exporter)
{
    // The exporter keeps plain pointers, so file and config have to outlive it. Both must be set
    // before Export is called.
    exporter.m_file = &file;
    exporter.m_config = &config;
    dbCursor<DbAdministrative> areas;
    dbArray<dbReference<DbAdministrative>> order8s, alternatives;
    // Order-8 and alternative areas are collected from the database instead of being listed here,
    // so the cluster database must be open when this runs.
    areas.at(f.germany)->CollectOrder8Descendants(order8s);
    areas.at(f.germany)->CollectAlternativeDescendants(alternatives);
    // The collected arrays are copied into vectors, the form in which Export takes its area lists.
    exporter.Export(f.germany, std::vector<dbReference<DbAdministrative>>(order8s.begin(), order8s.end()),
        std::vector<dbReference<DbAdministrative>>(alternatives.begin(), alternatives.end()));
}

} // namespace

// The full street reference items of a street administrative's streets: one per index word of every
// named area above the street (up to the order-8 area, a plain area's words with its order-8 area's
// name after a TAB) and of its unit's alternative area, each entry numbering the unit within the
// area's cluster and the street within the unit.
TEST(GeocodingBlock, FullStreetReferencesCoverTheAreaChainsOfEveryStreet)
{
    TempFolder folder;
    const std::string database = folder.file("cluster.dbs");
    Fixture f = WriteGeocodingDatabase(database);
    // The cluster database is one shared object for the whole process. Each test opens its own
    // file in it and closes it at the end, so that the next test can open another.
    ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(database, dbDatabase::dbReadOnly));
    AssertionRecorder assertions;
    // Takes the collector the exporter itself sets up, so entries are merged under the same
    // settings as in an export.
    IndexItemCollector<FullStreetReferenceItem> collector = StreetFirstExporter::NewCollector();
    // Friedrichstraße: street 1 of unit 10115 (number 0, in Mitte) and street 0 of unit 10117
    // (number 1, in Berlin); both units also lie in the alternative area Berlin Ost (cluster 9).
    for (const dbReference<DbStreet>& street : f.streets[u"Friedrichstraße"])
        StreetFirstExporter::CollectStreetReferences(street, collector);
    // An index key and the entries it must hold, in the order in which the streets were collected.
    struct Case {
        const char* key;
        std::vector<std::vector<uint32_t>> entries; // unit number, cluster id, street number
    };
    const Case cases[] = {
        { "MITTE\tBERLIN", { { 0, 2, 1 } } },
        { "BERLIN", { { 0, 2, 1 }, { 1, 2, 0 } } },
        { "OST", { { 0, 9, 1 }, { 1, 9, 0 } } },
        { "BERLIN OST", { { 0, 9, 1 }, { 1, 9, 0 } } },
    };
    // Four keys and no more: the country above Berlin contributes none, and both streets share the
    // keys BERLIN, OST and BERLIN OST.
    EXPECT_EQ(4, collector.GetCount());
    for (const Case& c : cases) {
        const FullStreetReferenceItem* item = collector.Find(ZtString::FromUtf8(c.key));
        ASSERT_NE(nullptr, item) << c.key;
        // The sizes must agree before the loop below may use the same index on both lists.
        ASSERT_EQ(c.entries.size(), item->GetEntries().size()) << c.key;
        for (size_t e = 0; e < c.entries.size(); e++) {
            const FullStreetReferenceEntry& entry = item->GetEntries()[e];
            EXPECT_EQ(c.entries[e],
                (std::vector<uint32_t> { entry.m_smallestUnitNumber, entry.m_clusterId, entry.m_streetNumber }))
                << c.key << " " << e;
        }
    }
    EXPECT_EQ(0u, assertions.Count()) << assertions.LastFileName() << " " << assertions.LastLine();
    ProDatabase::GetClusterDatabase().close();
}

// Runs a complete export and reads the file back by following its own offsets, from the file
// header to the country records, from there to trees and indexes, and from those to single
// records. Expected values come from the database or from the fixture, not from the exporter's
// memory.
TEST(GeocodingBlock, TheExportControllerWritesClustersTreesIndexesAndCountryRecords)
{
    TempFolder folder;
    const std::string database = folder.file("cluster.dbs");
    const Fixture f = WriteGeocodingDatabase(database);
    ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(database, dbDatabase::dbReadOnly));

    AppConfig job(true);
    job.m_clusterDbPath = ZtString("cluster.dbs");
    const std::string path = folder.file("geocoding.qvx");
    GeocodingOnly(job, path);
    // A record made only for the controller and not stored in the database. One routing layer is
    // all it states here.
    DbClusterConfig record;
    record.m_numRoutingLayers = 1;
    // Recorder and log capture both start before the run, so that whatever the export reports is
    // seen.
    AssertionRecorder assertions;
    LogCapture log;
    ExportController controller;
    controller.SetJobConfig(&job);
    controller.SetClusterConfig(&record);
    const int32_t result = controller.Run();
    // Joins the log into one text. It serves as the failure message and is searched for the
    // export's report lines at the end.
    std::string lines;
    for (const std::string& line : log.Lines())
        lines += line + "\n";
    // Nothing after this makes sense without a finished file, so a failed run ends the test and
    // shows its log.
    ASSERT_EQ(result, 0) << lines;
    EXPECT_EQ(assertions.Count(), 0u) << assertions.LastFileName() << " " << assertions.LastLine() << "\n" << lines;

    const QVXFileReader file(path);
    ASSERT_TRUE(file.Valid());
    OnBFormatConfigSet set;
    // The set is parsed from the written file and then used for all decoding below. A key missing
    // from the file would thus show up even if the generators know it.
    ASSERT_TRUE(file.ParseMetaData(set));
    EXPECT_TRUE(GeocodingConfigGenerator::Check(set));

    // The world cluster block: header, condensed offsets, one record per country.
    const uint32_t worldOffset = file.U32(14);
    const uint32_t worldSize = file.U32(18);
    ASSERT_GT(worldSize, 2u);
    const uint8_t* world = file.bytes.data() + worldOffset;
    EXPECT_EQ(0x01 | 0x08 | 0x20 | 0x80, world[0]);
    // Two header bytes come before the offset array.
    const uint8_t* array = world + 2;
    ASSERT_EQ(2u, OnBCondensedOffsetArrayWriter::GetCount(array));
    std::map<uint8_t, const uint8_t*> countries;
    for (uint32_t i = 0; i < 2; i++) {
        // Entries count from the start of the array and not from the start of the block, so they
        // are added to array.
        const uint8_t* country = array + OnBCondensedOffsetArrayWriter::GetEntry(array, i);
        // Byte 18 of a record is the country id. Keying by it makes the test independent of the
        // order in which the countries were written.
        countries[country[18]] = country;
    }
    // Both must be present, because looking up a missing id with [] later would yield a null
    // pointer.
    ASSERT_EQ(1u, countries.count(49));
    ASSERT_EQ(1u, countries.count(44));

    dbCursor<DbAdministrativeCluster> clusterRecords;
    dbCursor<DbAdministrative> areas;
    dbCursor<DbSmallestUnit> units;
    for (const auto& entry : f.clusters) {
        const uint8_t* country = countries[entry.first];
        EXPECT_EQ(0x06, country[19] & 0x1F) << int(entry.first);
        // The height of the cluster id tree is at byte 38 of the country record and the offset of
        // its root at byte 42. With a height of 1 the root is itself the leaf.
        const uint32_t height = OnBByteOrder::ReadU32(country + 38);
        ASSERT_EQ(1u, height) << "one leaf";
        // The cache works on this File through a pointer and the tree on the cache, so they are
        // declared in that order and are destroyed in reverse.
        File qvx(ZtString(path.c_str()), GENERIC_READ, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
        ASSERT_EQ(0, qvx.Open());
        SyncQVXCache cache(&qvx);
        BlockAddress root;
        root.m_base = OnBSimplifiedBTreeResolver::kFileIdentifier;
        root.m_offset = OnBByteOrder::ReadU32(country + 42);
        root.m_size = OnBSimplifiedBTreeResolver::kNodeSize;
        // Because the root is a leaf here, its first four bytes give the number of items: three
        // for Germany and two for Britain.
        EXPECT_EQ(entry.second.size(), OnBByteOrder::ReadU32(file.bytes.data() + root.m_offset))
            << "one item per cluster";
        // The last argument is the payload size of an item. It has to match the 20 bytes read out
        // below.
        OnBSimplifiedBTreeResolver tree(&cache, height, OnBSimplifiedBTreeResolver::kNodeSize, root, 20);
        for (const dbReference<DbAdministrativeCluster>& reference : entry.second) {
            const DbAdministrativeCluster cluster = *clusterRecords.at(reference);
            uint8_t payload[20] = {};
            bool found = false;
            // A return value of 0 means that the search went through, not that the id exists. That
            // is told by found.
            ASSERT_EQ(0, tree.Resolve(static_cast<int32_t>(cluster.m_clusterId), payload, found));
            ASSERT_TRUE(found) << cluster.m_clusterId;
            // The payload gives the cluster's place in the file and the sizes of its parts, which
            // lie there as records, units and extensions. With a total of 900, units of 300 and
            // extensions of 100, the records take the first 500 bytes, the units start at 500 and
            // the extensions at 800.
            const uint32_t offset = OnBByteOrder::ReadU32(payload), total = OnBByteOrder::ReadU32(payload + 4);
            const uint32_t unitPart = OnBByteOrder::ReadU32(payload + 8),
                           extensions = OnBByteOrder::ReadU32(payload + 16);
            EXPECT_EQ(0u, OnBByteOrder::ReadU32(payload + 12)) << "spare";
            const Bytes records = Decode(file, offset, total - unitPart - extensions);
            ASSERT_GT(records.size(), 2u);
            // The header tells how the records are to be read, for example whether they carry time
            // zones, and is therefore passed on to the name check.
            const OnBAdministrativeClusterHeader header = OnBAdministrativeClusterWriter::Read(records.data(), set);
            EXPECT_EQ(cluster.m_containsAlternativeAdministrative, header.m_alternatives);
            // The first German cluster contains the country area, the only one that was given a
            // time zone.
            EXPECT_EQ(entry.first == 49 && reference == entry.second[0], header.m_withTimeZones) << cluster.m_clusterId;
            const uint8_t* offsets = records.data() + 2;
            ASSERT_EQ(cluster.m_administratives.length(), OnBCondensedOffsetArrayWriter::GetCount(offsets));
            // A cluster without units has no unit part at all, and a size of 0 must not be passed
            // to the decoder.
            const Bytes unitRecords
                = unitPart > 0 ? Decode(file, offset + total - unitPart - extensions, unitPart) : Bytes();
            // Position in the unit part where the units of the current area begin. The areas share
            // this part, one after the other, while the offsets in each area's record start again
            // from 0.
            uint32_t unitStart = 0;
            for (size_t a = 0; a < cluster.m_administratives.length(); a++) {
                const dbReference<DbAdministrative> reference = cluster.m_administratives[a];
                const DbAdministrative area = *areas.at(reference);
                // The array begins two bytes into the records and its entries count from there,
                // hence the 2.
                const uint32_t at = 2 + OnBCondensedOffsetArrayWriter::GetEntry(offsets, static_cast<uint32_t>(a));
                // Runs to the end of the records, because the length of a single record is not
                // known at this point. Later records may follow in it.
                const Bytes recordBytes(records.begin() + at, records.end());
                AdministrativeExporter names;
                names.SetUp(&set, reference, header);
                // Names start at byte 18 for countries and plain areas. The two branches for
                // alternative and order-8 areas move this position behind the unit lists those
                // records contain.
                uint32_t namePosition = 18;
                if (area.IsAlternativeAdministrative()) {
                    // An alternative area holds the number of its units at byte 34. The position
                    // of its names depends on that number.
                    EXPECT_EQ(area.m_smallestUnits.length(), OnBByteOrder::ReadU16(&recordBytes[34]));
                    namePosition
                        = OnBAlternativeAdmin::GetNamePosition(0, static_cast<uint32_t>(area.m_smallestUnits.length()));
                } else if (area.IsOrder8()) {
                    const OnBAdministrativeValues values = OnBAdministrative::ReadFixed(recordBytes.data());
                    // The kind field is 2 for an order-8 area. The last branch expects 0 for a
                    // country and 3 for a plain area.
                    EXPECT_EQ(2u, values.m_kind);
                    for (int i = 0; i < 4; i++)
                        EXPECT_EQ(area.m_rect.boundary[i], values.m_rect[i]);
                    dbArray<dbReference<DbSmallestUnit>> own;
                    // Also collects the units of areas below this one: Berlin gets its own 10117
                    // and Mitte's 10115, two in all.
                    area.CollectSmallestUnits(reference, own);
                    // Bytes left after the 34 fixed ones. They bound the reading of the offset
                    // array, so a wrong count cannot lead outside the record bytes.
                    const uint32_t available = static_cast<uint32_t>(recordBytes.size()) - 34;
                    ASSERT_EQ(own.length(), OnBCountedOffsetArray::GetCount(&recordBytes[34], 2, available));
                    for (uint32_t u = 0; u < own.length(); u++) {
                        uint32_t start = 0, size = 0;
                        ASSERT_TRUE(OnBCountedOffsetArray::GetItem(&recordBytes[34], 2, available, u, start, size));
                        // Checked before the pointer is formed, since start and size were read
                        // from the file.
                        ASSERT_LE(unitStart + start + size, unitRecords.size());
                        const uint8_t* unit = unitRecords.data() + unitStart + start;
                        // The length found by walking through the unit record must equal the one
                        // given by the offsets. With POI indexes off, nothing may follow the unit
                        // inside its item.
                        EXPECT_EQ(size, SmallestUnitExporter::GetSmallestUnitRecordLength(unit, size, set));
                        uint32_t clusterId = 0;
                        int32_t position = 0;
                        // A unit names the area it belongs to by cluster and position, not the
                        // order-8 area that lists it. Mitte's unit stands in Berlin's list but
                        // points to Mitte.
                        DbAdministrative::GetClusterPosition(units.at(own[u])->m_administrative, clusterId, position);
                        EXPECT_EQ(clusterId, OnBByteOrder::ReadU16(unit));
                        EXPECT_EQ(static_cast<uint32_t>(position), OnBByteOrder::ReadU16(unit + 2));
                    }
                    // The end of the last item is the length of this area's share. Adding it moves
                    // unitStart to the next order-8 area, from Berlin's two units on to Hamburg's.
                    // An area without units leaves it unchanged.
                    if (own.length() > 0) {
                        uint32_t start = 0, size = 0;
                        OnBCountedOffsetArray::GetItem(
                            &recordBytes[34], 2, available, static_cast<uint32_t>(own.length() - 1), start, size);
                        unitStart += start + size;
                    }
                    // The names follow the counted offset array, whose size grows with the number
                    // of units.
                    namePosition = 34 + OnBCountedOffsetArray::GetSize(static_cast<uint32_t>(own.length()), 2);
                } else {
                    EXPECT_EQ(area.IsCountry() ? 0u : 3u, OnBAdministrative::GetKind(recordBytes.data()));
                }
                EXPECT_TRUE(names.CheckNames(recordBytes, namePosition)) << cluster.m_clusterId << "/" << a;
            }
            // The shares must add up to the whole part, so no unit was written twice and none is
            // left over.
            EXPECT_EQ(unitStart, unitRecords.size()) << "every unit record belongs to an order-8 area";
            // Cluster 2 is the only one whose streets were given intersections or house numbers in
            // the fixture.
            EXPECT_EQ(cluster.m_clusterId == 2, extensions > 0) << cluster.m_clusterId;
            if (extensions > 0) {
                // Units of the cluster: Berlin's own (10117), Mitte's (10115), Hamburg's; the street
                // with intersections is the second of 10115.
                const Bytes block = Decode(file, offset + total - extensions, extensions);
                // Extensions are the last part of the cluster, so they are found by counting back
                // from its end.
                uint32_t at = 0, length = 0;
                ASSERT_TRUE(OnBSmallestUnitExtensionHeader::Find(block.data(), static_cast<uint32_t>(block.size()),
                    OnBSmallestUnitExtensionHeader::kIntersections, at, length));
                // Hamburg's unit (the third of the cluster) holds the only street with house numbers.
                ASSERT_TRUE(OnBSmallestUnitExtensionHeader::Find(block.data(), static_cast<uint32_t>(block.size()),
                    OnBSmallestUnitExtensionHeader::kHouseNumbers, at, length));
                // At least the number of units, the skip count and the end byte: 2 + 2 + 1 = 5.
                ASSERT_GE(length, 5u);
                EXPECT_EQ(1u, OnBByteOrder::ReadU16(&block[at]));
                EXPECT_EQ(2u, OnBByteOrder::ReadU16(&block[at + 2])) << "two units without house numbers before it";
                EXPECT_EQ(OnBHouseNumberRange::kEndRecord, block[at + length - 1]);
                // Searched once more, because the house number search above has overwritten at and
                // length.
                OnBSmallestUnitExtensionHeader::Find(block.data(), static_cast<uint32_t>(block.size()),
                    OnBSmallestUnitExtensionHeader::kIntersections, at, length);
                std::vector<uint32_t> references;
                // Unit 1 is Mitte's and street 1 its Friedrichstraße. The calls below try Unter
                // den Linden in the same unit and the Friedrichstraße of Berlin's own unit,
                // neither of which was given intersection edges.
                EXPECT_TRUE(OnBSmallestUnitStreetIntersection::Lookup(block.data() + at, length, 1, 1, references));
                EXPECT_EQ(2u, references.size());
                EXPECT_FALSE(OnBSmallestUnitStreetIntersection::Lookup(block.data() + at, length, 1, 0, references));
                EXPECT_FALSE(OnBSmallestUnitStreetIntersection::Lookup(block.data() + at, length, 0, 0, references));
            }
        }
    }

    // The city and postal code indexes find every key; one cluster holding two order-8 areas gives
    // one entry per area, not two.
    const uint8_t* germany = countries[49];
    // Sections in a country record are four bytes of offset and two bytes of size: the city index
    // at 54 and 58, the postal code index at 60 and 64.
    const uint32_t cityOffset = OnBByteOrder::ReadU32(germany + 54), citySize = OnBByteOrder::ReadU16(germany + 58);
    // Covers the kinds of key the index has: an order-8 area by its name, a plain area with the
    // name above it after a TAB, and the alternative area by its full name as well as by its
    // second word.
    for (const char* key : { "BERLIN", "HAMBURG", "MITTE\tBERLIN", "BERLIN OST", "OST" }) {
        const NameIndexSearchResult found
            = Lookup(file, set, cityOffset, citySize, key, &IndexItemCollectorBase::CityLeafSize);
        ASSERT_GE(found.GetCount(), 1u) << key;
        // The size of the first chain must equal the share of one result in all bytes found. A
        // second node for the other order-8 area of the cluster would make the chain longer.
        if (std::string(key) == "BERLIN") {
            EXPECT_EQ(IndexItemCollectorBase::CityEntryChainSize(found.GetBytes().data(), set),
                found.GetBytes().size() / found.GetCount())
                << "one node";
        }
    }
    const uint32_t zipOffset = OnBByteOrder::ReadU32(germany + 60), zipSize = OnBByteOrder::ReadU16(germany + 64);
    for (const char* key : { "10115", "10117", "20095" }) {
        const NameIndexSearchResult found = Lookup(file, set, zipOffset, zipSize, key, &BasicZipExporter::ZipLeafSize);
        ASSERT_EQ(1u, found.GetCount()) << key;
        // Bit 0x04 of the first byte separates the two node types of this index. It is clear here
        // and set in the position node checked below.
        EXPECT_EQ(0, found.GetBytes()[0] & 0x04) << "a postal code node";
        EXPECT_EQ(found.GetBytes().size(), IndexItemCollectorBase::CityEntryChainSize(found.GetBytes().data(), set))
            << key << ": one area";
    }
    const uint8_t* britain = countries[44];
    const uint32_t ukOffset = OnBByteOrder::ReadU32(britain + 60), ukSize = OnBByteOrder::ReadU16(britain + 64);
    const NameIndexSearchResult extended
        = Lookup(file, set, ukOffset, ukSize, "SW1A 1AA", &BasicZipExporter::ZipLeafSize);
    ASSERT_EQ(1u, extended.GetCount());
    EXPECT_EQ(0x04, extended.GetBytes()[0] & 0x07) << "a position node";
    // The coordinates begin at byte 1 with four bytes each, which puts the cluster id at 1 + 4 + 4
    // = 9.
    EXPECT_EQ(5150, OnBByteOrder::ReadI32(&extended.GetBytes()[1]));
    EXPECT_EQ(4u, OnBByteOrder::ReadU16(&extended.GetBytes()[9])) << "Westminster's cluster";
    // The code whose position lies in no British area must not be in the index. The log line
    // checked next counts it.
    EXPECT_EQ(0u, Lookup(file, set, ukOffset, ukSize, "ZZ9 9ZZ", &BasicZipExporter::ZipLeafSize).GetCount());
    EXPECT_NE(std::string::npos, lines.find("1 extended zips without Admin. ( of 2 extended zips )")) << lines;

    // Street-first: every street administrative found through the country's street administrative
    // id tree, its record named and pointing at its own full street reference index; the country's
    // street administrative index finds each by a word of its name.
    for (const auto& entry : f.streetAdministratives) {
        const uint8_t* country = countries[entry.first];
        // The street administrative tree has its height at byte 46 and its root at byte 50, next
        // to the values of the cluster tree.
        const uint32_t height = OnBByteOrder::ReadU32(country + 46);
        ASSERT_EQ(1u, height);
        File qvx(ZtString(path.c_str()), GENERIC_READ, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
        ASSERT_EQ(0, qvx.Open());
        SyncQVXCache cache(&qvx);
        BlockAddress root;
        root.m_base = OnBSimplifiedBTreeResolver::kFileIdentifier;
        root.m_offset = OnBByteOrder::ReadU32(country + 50);
        root.m_size = OnBSimplifiedBTreeResolver::kNodeSize;
        // Items of this tree carry 8 bytes, the offset and size of a compressed record, against 20
        // in the cluster tree.
        OnBSimplifiedBTreeResolver tree(&cache, height, OnBSimplifiedBTreeResolver::kNodeSize, root, 8);
        // The country's street administrative index has its offset at byte 72 and its size at byte
        // 76.
        const uint32_t indexOffset = OnBByteOrder::ReadU32(country + 72),
                       indexSize = OnBByteOrder::ReadU16(country + 76);
        for (const auto& named : entry.second) {
            uint8_t payload[8] = {};
            bool found = false;
            // Searched by the number from the fixture. Number 7 exists in both countries and must
            // lead to a different name in each tree, which the name check below confirms.
            ASSERT_EQ(0, tree.Resolve(named.second, payload, found));
            ASSERT_TRUE(found) << named.second;
            const Bytes record = Decode(file, OnBByteOrder::ReadU32(payload), OnBByteOrder::ReadU32(payload + 4));
            // Makes sure the fixed part is there before bytes 0 to 20 are read from the record.
            ASSERT_GT(record.size(), StreetFirstExporter::kFixedSize + 2);
            EXPECT_EQ(1, record[0] & 3) << "UTF-8";
            EXPECT_TRUE(StreetFirstExporter::ReadName(record) == ZtString(named.first.c_str()));
            // Uses at() because f is const. An unknown name would throw instead of giving 0.
            const uint32_t streetCount = static_cast<uint32_t>(f.streets.at(named.first).size());
            // Friedrichstraße lies in Mitte (two keys: MITTE + TAB + BERLIN, BERLIN), in Berlin and in
            // Berlin Ost (two keys); the others in one order-8 area (one key), a unit of Berlin Ost
            // adding two.
            const uint32_t keys = named.first == u"Friedrichstraße" ? 4 : named.first == u"Unter den Linden" ? 4 : 1;
            EXPECT_EQ(keys, OnBByteOrder::ReadU16(&record[19])) << int(entry.first) << " " << named.second;
            // A key that surely exists in the street's own reference index: the order-8 area its
            // units belong to.
            const std::string city = entry.first == 44 ? "WESTMINSTER"
                : named.first == u"Jungfernstieg"      ? "HAMBURG"
                                                       : "BERLIN";
            // The record holds the section of its reference index at bytes 1 to 6, offset first,
            // so every street administrative is searched in an index of its own.
            const NameIndexSearchResult references = Lookup(file, set, OnBByteOrder::ReadU32(&record[1]),
                OnBByteOrder::ReadU16(&record[5]), city, &FullStreetReferenceItem::LeafSize);
            ASSERT_EQ(1u, references.GetCount()) << city;
            std::vector<OnBFullStreetReferenceIndex::Entry> read;
            uint32_t length = 0;
            ASSERT_TRUE(OnBFullStreetReferenceIndex::Read(references.GetBytes().data(),
                static_cast<uint32_t>(references.GetBytes().size()), OnBFullStreetReferenceIndex::kAllFields, read,
                length));
            // Under the order-8 area's name there is one entry per street record: two for
            // Friedrichstraße, whose units both belong to Berlin, and one for each of the others.
            EXPECT_EQ(streetCount, read.size()) << city;

            ZtStringArray words;
            WkArrayExtL<uint8_t> languages;
            languages.Add(3);
            // Splits the name into its index words under the given country and languages, so the
            // test does not have to repeat the rules for that split.
            CreateNameIndexWords(entry.first, languages, ZtString(named.first.c_str()), false, true, words);
            // Without words the loop below would run zero times and pass without testing anything.
            ASSERT_GT(words.GetSize(), 0);
            // Every word of the name finds the street administrative (alone: no two names here share
            // a word).
            for (int32_t w = 0; w < words.GetSize(); w++) {
                // Keeps the converted bytes alive while GetConstData is used in the lookup and in
                // the messages.
                const ZtByteArray word = words[w].ToUtf8();
                const NameIndexSearchResult admins = Lookup(
                    file, set, indexOffset, indexSize, std::string(word.GetConstData()), &StreetAdminItem::LeafSize);
                ASSERT_EQ(1u, admins.GetCount()) << word.GetConstData();
                std::vector<uint32_t> numbers;
                ASSERT_TRUE(OnBStreetAdministrativeIndex::Read(
                    admins.GetBytes().data(), static_cast<uint32_t>(admins.GetBytes().size()), numbers, length));
                // Exactly one number, the street administrative's own. A second number would mean
                // that another name had been filed under this word.
                EXPECT_EQ(std::vector<uint32_t> { static_cast<uint32_t>(named.second) }, numbers)
                    << word.GetConstData();
            }
        }
    }
    const size_t report = lines.find("Name Index: Number of Nodes.");
    ASSERT_NE(std::string::npos, report);
    // The street-first indexes count in their size lines.
    for (const char* size :
        { "Complete size of FullStreetReferenceNameIndex: ", "Complete size of StreetFirstNameIndex: " }) {
        // Searches from the start of the report on, so that an equal text logged earlier cannot be
        // taken for it.
        const size_t at = lines.find(size, report);
        ASSERT_NE(std::string::npos, at) << size;
        // atoi begins right after the label and stops at the first character that is no digit, so
        // the rest of the log does no harm.
        EXPECT_GT(std::atoi(lines.c_str() + at + std::string(size).size()), 0) << size;
    }
    // If the line were missing, find would return npos, the largest value. This comparison would
    // still hold then, but the next one would fail.
    EXPECT_LT(report, lines.find("# of DataNodes in StreetNameIndex:"));
    EXPECT_LT(lines.find("# of DataNodes in StreetNameIndex:"), lines.find("Geocoding export finished."));
    ProDatabase::GetClusterDatabase().close();
}

// The administrative export of a map with POI indexes but no geocoding: the clusters keep their
// structure and smallest units but carry no names, no time zones, no extensions and no city index.
TEST(GeocodingBlock, PoiIndexOnlyClustersCarryNoNames)
{
    TempFolder folder;
    const std::string database = folder.file("cluster.dbs");
    const Fixture f = WriteGeocodingDatabase(database);
    ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(database, dbDatabase::dbReadOnly));
    // No QVX file with metadata is written here, so the format comes from the generators directly.
    OnBFormatConfigSet set;
    GeneratedFormatSet(set);
    const std::string path = folder.file("clusters.bin");
    // The exporter writes its blocks straight into this plain file, and the offsets it reports can
    // be used on it unchanged.
    File file(ZtString(path.c_str()), GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
    ASSERT_EQ(0, file.Open());
    ExportConfig config;
    AssertionRecorder assertions;
    // Collects what belongs in the country record, such as the city index section. Here that
    // section has to stay empty.
    WorldCountryExporter record;
    IndexItemCollector<CityIndexItem> postalCodes(
        { IndexLayout::kComplete, false, IndexLayout::kHierarchy }, &BasicZipExporter::ZipLeafSize, 100);
    // The last argument, true, selects the form for POI indexes without geocoding. The other tests
    // pass false and get clusters with names.
    BasicAdministrativeExporter exporter(&set, record, postalCodes, true);
    ExportGermany(f, file, config, exporter);
    EXPECT_FALSE(exporter.HasFailed());
    EXPECT_EQ(0u, assertions.Count()) << assertions.LastFileName() << " " << assertions.LastLine();
    EXPECT_TRUE(record.m_cityIndex.IsEmpty());
    EXPECT_EQ(0, postalCodes.GetCount());
    // Closed before the file is read back under the same path.
    file.Close();

    const QVXFileReader written(path);
    // Must hold before the loop, which would otherwise pass with too few clusters.
    ASSERT_EQ(3u, exporter.GetClusters().size()) << "clusters 1, 2 and the alternative cluster 9";
    for (const BasicAdministrativeExporter::ClusterDescription& cluster : exporter.GetClusters()) {
        EXPECT_EQ(0u, cluster.m_extensionPartSize);
        // Subtracting the unit part is enough here, since the extension part was just found to be
        // 0.
        const Bytes records
            = Decode(written, cluster.m_fileOffset, cluster.m_totalSize - cluster.m_smallestUnitPartSize);
        ASSERT_GT(records.size(), 2u);
        // The first header byte has nothing set but 0x04 for the alternative cluster. Any names or
        // time zones would show as further bits.
        EXPECT_EQ(cluster.m_clusterId == 9 ? 0x04 : 0x00, records[0]) << "no names, no time zones";
        if (cluster.m_clusterId != 2)
            continue;
        // The first record of cluster 2 is Berlin's, as Berlin was the first area given to that
        // cluster.
        const uint32_t at = 2 + OnBCondensedOffsetArrayWriter::GetEntry(records.data() + 2, 0);
        const uint32_t units
            = OnBCountedOffsetArray::GetCount(&records[at + 34], 2, static_cast<uint32_t>(records.size()) - at - 34);
        EXPECT_EQ(2u, units) << "Berlin's own unit and Mitte's";
        // The name list would follow the counted offset array. Its first byte being 0 means that
        // it ends at once.
        EXPECT_EQ(0, records[at + 34 + OnBCountedOffsetArray::GetSize(units, 2)]) << "an empty name list";
    }
    ProDatabase::GetClusterDatabase().close();
}

// A country whose settings keep state indexes (the USA): every state gets a city index with the areas
// below it and a street administrative index with the streets in it, registered under its
// abbreviation; a state without street administratives gets only its city index.
TEST(GeocodingBlock, StatesOfACountryWithStateIndexesGetTheirOwnIndexes)
{
    TempFolder folder;
    const std::string database = folder.file("cluster.dbs");
    // Declared outside the block below, so the references outlive the builder, which is gone
    // before the database is opened for reading.
    dbReference<DbAdministrative> usa, losAngeles, lasVegas;
    {
        ClusterFixtureBuilder b(database);
        b.AddClusterConfig(2008, 10, 0);
        b.AddCountry(100, u"US", u"USA", u"United States");
        usa = b.AddArea(AreaKind::Country, u"United States", {}, 1, 100);
        // States are plain areas directly below the country, and each has one order-8 city. A city
        // thus belongs to a state only through the chain of its parents.
        const auto california = b.AddArea(AreaKind::Plain, u"California", usa);
        const auto nevada = b.AddArea(AreaKind::Plain, u"Nevada", usa);
        losAngeles = b.AddArea(AreaKind::Order8, u"Los Angeles", california);
        lasVegas = b.AddArea(AreaKind::Order8, u"Las Vegas", nevada);
        // The country and both states share a cluster, while each city has its own with the
        // order-8 flag set.
        b.AddAdministrativeCluster(1, { usa, california, nevada });
        SetClusterFlags(b.AddAdministrativeCluster(2, { losAngeles }), true, false);
        SetClusterFlags(b.AddAdministrativeCluster(3, { lasVegas }), true, false);
        SetRect(losAngeles, dbRectangle(0, 0, 1000, 1000));
        SetRect(lasVegas, dbRectangle(2000, 2000, 3000, 3000));
        const auto routing = b.AddRoutingCluster(0, dbRectangle(0, 0, 100, 100), 100, 1, 5);
        RoutingEdgeDef def;
        def.cluster = routing;
        const auto edge = b.AddRoutingEdge(def);
        // The only unit, and with it the only street, lies in Los Angeles. Nevada has a city but
        // no street, the case in which a state gets no street index.
        const auto unit = b.AddSmallestUnit(losAngeles, u"90012", { routing }, 0);
        DbStreet street;
        street.m_name = b.AddString(u"Main Street", u"", 1, 100);
        street.m_smallestUnit = unit;
        street.m_major_id = 1;
        street.m_scopeEdgeCount = 250;
        DbStreetData data;
        data.m_street = insert(street);
        data.m_borderEdges.append(edge);
        data.m_firstEdgeABDirection = true;
        {
            dbCursor<DbSmallestUnit> units(dbCursorForUpdate);
            units.at(unit)->m_streetData.append(data);
            units.update();
        }
        DbStreetAdministrative named;
        named.m_key = b.Keep(u"Main Street");
        named.m_streets.append(data.m_street);
        named.m_countryCode = 100;
        // The number 12 is what the street-first exporter must report back at the end of the test.
        named.m_id = 12;
        named.m_languageCodes.append(1);
        insert(named);
        SetUnsetLanguages(1);
        b.Finish();
    }
    ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(database, dbDatabase::dbReadOnly));
    OnBFormatConfigSet set;
    GeneratedFormatSet(set);
    const std::string path = folder.file("indexes.bin");
    File file(ZtString(path.c_str()), GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
    ASSERT_EQ(0, file.Open());
    ExportConfig config;
    AssertionRecorder assertions;
    WorldCountryExporter record;
    IndexItemCollector<CityIndexItem> postalCodes(
        { IndexLayout::kComplete, false, IndexLayout::kHierarchy }, &BasicZipExporter::ZipLeafSize, 100);
    BasicAdministrativeExporter administratives(&set, record, postalCodes, false);
    administratives.m_file = &file;
    administratives.m_config = &config;
    // The two cities are passed as the order-8 areas. There are no alternative areas in this
    // database.
    administratives.Export(usa, { losAngeles, lasVegas }, {});
    EXPECT_FALSE(administratives.HasFailed());
    // Works on the same record and file as the administrative export, so the state sections of
    // both exporters end up side by side in record.
    BasicStreetFirstExporter streetFirst(true, nullptr, record, set);
    streetFirst.m_file = &file;
    streetFirst.m_config = &config;
    EXPECT_TRUE(streetFirst.Run(usa));
    EXPECT_EQ(0u, assertions.Count()) << assertions.LastFileName() << " " << assertions.LastLine();
    file.Close();

    const QVXFileReader written(path);
    struct Case {
        const char* state;
        const char* city;
        const char* otherCity;
        bool streets;
    };
    // Each state is asked for its own city and for the other's. An index that covered the whole
    // country would find both and fail the second question.
    const Case cases[] = { { "CA", "LOS ANGELES", "LAS VEGAS", true }, { "NV", "LAS VEGAS", "LOS ANGELES", false } };
    for (const Case& c : cases) {
        WorldCountryExporter::StateSections sections;
        ASSERT_TRUE(record.FindState(ZtString(c.state), sections)) << c.state;
        EXPECT_EQ(1u,
            Lookup(written, set, sections.m_city.m_offset, sections.m_city.m_size, c.city,
                &IndexItemCollectorBase::CityLeafSize)
                .GetCount())
            << c.state;
        EXPECT_EQ(0u,
            Lookup(written, set, sections.m_city.m_offset, sections.m_city.m_size, c.otherCity,
                &IndexItemCollectorBase::CityLeafSize)
                .GetCount())
            << c.state;
        // Checked in both directions: California must have the section and Nevada must not.
        EXPECT_EQ(c.streets, !sections.m_street.IsEmpty()) << c.state;
        // Nevada's street section is empty, so there is nothing to decode and the lookup is left
        // out.
        if (c.streets) {
            EXPECT_EQ(1u,
                Lookup(written, set, sections.m_street.m_offset, sections.m_street.m_size, "MAIN STREET",
                    &StreetAdminItem::LeafSize)
                    .GetCount());
        }
        EXPECT_TRUE(sections.m_poi.IsEmpty());
    }
    WorldCountryExporter::StateSections none;
    // States are registered by abbreviation. The country's name is no key, and asking for it must
    // answer false.
    EXPECT_FALSE(record.FindState(ZtString("United States"), none));
    // The index of the whole country keeps the street as well, so the state index is an addition
    // and not a replacement.
    EXPECT_EQ(1u,
        Lookup(written, set, record.m_streetIndex.m_offset, record.m_streetIndex.m_size, "MAIN STREET",
            &StreetAdminItem::LeafSize)
            .GetCount());
    ASSERT_EQ(1u, streetFirst.GetRecords().size());
    EXPECT_EQ(12u, streetFirst.GetRecords()[0].m_number);
    ProDatabase::GetClusterDatabase().close();
}

// Two order-8 areas of one cluster, each large enough for a street index: each area's index holds
// the streets of its own units only, and a built-up area after them takes no street of the first.
TEST(GeocodingBlock, OrderEightAreasOfOneClusterIndexTheirOwnStreets)
{
    TempFolder folder;
    const std::string database = folder.file("cluster.dbs");
    dbReference<DbAdministrative> germany, nord, sued;
    {
        ClusterFixtureBuilder b(database);
        b.AddClusterConfig(2008, 10, 0);
        b.AddCountry(49, u"DE", u"DEU", u"Deutschland");
        germany = b.AddArea(AreaKind::Country, u"Deutschland", {}, 1, 49);
        nord = b.AddArea(AreaKind::Order8, u"Nordstadt", germany);
        sued = b.AddArea(AreaKind::Order8, u"Suedstadt", germany);
        SetRect(nord, dbRectangle(0, 0, 1000, 1000));
        SetRect(sued, dbRectangle(2000, 2000, 3000, 3000));
        b.AddAdministrativeCluster(1, { germany });
        SetClusterFlags(b.AddAdministrativeCluster(2, { nord, sued }), true, false);
        {
            // Follows the area to its country record. The reference is copied out before the
            // temporary cursor is destroyed.
            const dbReference<DbCountry> settings = dbCursor<DbAdministrative>().at(germany)->m_country;
            dbCursor<DbCountry> countries(dbCursorForUpdate);
            // Street indexes on order-8 areas are a setting of the country. It is stored here
            // before the export reads it.
            countries.at(settings)->m_streetIndexOnOrder8 = true;
            countries.update();
        }
        const auto routing = b.AddRoutingCluster(0, dbRectangle(0, 0, 100, 100), 49, 1, 5);
        RoutingEdgeDef def;
        def.cluster = routing;
        const auto edge = b.AddRoutingEdge(def);
        // One unit more than an area needs for a street index, each with one of the area's two
        // streets: two names of one initial, so that a key of the other area does not reach a leaf.
        const struct {
            dbReference<DbAdministrative> area;
            const char16_t* streets[2];
            int32_t corner;
        } areas[]
            = { { nord, { u"Ahornallee", u"Akazienweg" }, 10 }, { sued, { u"Birkenallee", u"Buchenweg" }, 2010 } };
        // Runs on through both areas, so the streets get distinct major ids from 0 to 241, while u
        // starts again at 0 for the second area.
        int32_t number = 0;
        for (const auto& area : areas) {
            // 121 units per area. The streets alternate with u, so the first name is used 61 times
            // and the second 60 times.
            for (int32_t u = 0; u < 121; u++, number++) {
                // Builds codes that differ within an area: u = 0 gives ZAA, u = 27 gives ZBB and u
                // = 120 gives ZQE. The second area uses the same codes again.
                const auto unit = b.AddSmallestUnit(area.area,
                    std::u16string(u"Z") + char16_t(u'A' + u % 26) + char16_t(u'A' + u / 26), { routing }, u);
                DbStreet street;
                street.m_name = b.AddString(area.streets[u % 2], u"", 3, 49);
                street.m_smallestUnit = unit;
                street.m_major_id = number;
                street.m_scopeEdgeCount = 250;
                DbStreetData data;
                data.m_street = insert(street);
                data.m_borderEdges.append(edge);
                data.m_firstEdgeABDirection = true;
                dbCursor<DbSmallestUnit> units(dbCursorForUpdate);
                DbSmallestUnit& record = *units.at(unit);
                // A square of 10 units inside the area's rectangle, from 10 to 20 for Nordstadt
                // and from 2010 to 2020 for Suedstadt.
                record.m_boundingRect = dbRectangle(area.corner, area.corner, area.corner + 10, area.corner + 10);
                record.m_streetData.append(data);
                units.update();
            }
        }
        SetUnsetLanguages(3);
        b.Finish();
    }
    ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(database, dbDatabase::dbReadOnly));
    OnBFormatConfigSet set;
    GeneratedFormatSet(set);
    const std::string path = folder.file("clusters.bin");
    File file(ZtString(path.c_str()), GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
    ASSERT_EQ(0, file.Open());
    ExportConfig config;
    AssertionRecorder assertions;
    WorldCountryExporter record;
    IndexItemCollector<CityIndexItem> postalCodes(
        { IndexLayout::kComplete, false, IndexLayout::kHierarchy }, &BasicZipExporter::ZipLeafSize, 300);
    BasicAdministrativeExporter exporter(&set, record, postalCodes, false);
    exporter.m_file = &file;
    exporter.m_config = &config;
    // Both areas go through one Export call, because streets could be carried from one area to the
    // next only within the same run and cluster.
    exporter.Export(germany, { nord, sued }, {});
    EXPECT_FALSE(exporter.HasFailed());
    EXPECT_EQ(0u, assertions.Count()) << assertions.LastFileName() << " " << assertions.LastLine();
    file.Close();

    const QVXFileReader written(path);
    const BasicAdministrativeExporter::ClusterDescription* cluster = nullptr;
    // Looks for cluster 2, which holds both areas. The country's cluster is of no interest here.
    for (const BasicAdministrativeExporter::ClusterDescription& described : exporter.GetClusters())
        if (described.m_clusterId == 2)
            cluster = &described;
    ASSERT_NE(nullptr, cluster);
    // Both the unit part and the extension part are taken off the total, leaving the compressed
    // area records at the start.
    const Bytes records = Decode(written, cluster->m_fileOffset,
        cluster->m_totalSize - cluster->m_smallestUnitPartSize - cluster->m_extensionPartSize);
    ASSERT_GT(records.size(), 2u);
    struct Case {
        uint32_t record; // the area's place in the cluster
        const char* street;
        uint32_t found;
    };
    // Streets of Nordstadt asked for in Suedstadt show whether anything was left over from the
    // area before. The one question the other way round shows that Nordstadt does not hold later
    // streets either.
    const Case cases[] = { { 0, "AHORNALLEE", 1 }, { 0, "AKAZIENWEG", 1 }, { 0, "BIRKENALLEE", 0 },
        { 1, "BIRKENALLEE", 1 }, { 1, "BUCHENWEG", 1 }, { 1, "AHORNALLEE", 0 }, { 1, "AKAZIENWEG", 0 } };
    for (const Case& c : cases) {
        const uint8_t* area
            = records.data() + 2 + OnBCondensedOffsetArrayWriter::GetEntry(records.data() + 2, c.record);
        // An order-8 record holds the section of its street index at byte 12 with the size at byte
        // 16.
        const uint32_t offset = OnBByteOrder::ReadU32(area + 12), size = OnBByteOrder::ReadU16(area + 16);
        // An empty section would make each lookup fail to decode, so the test stops here with a
        // clear message.
        ASSERT_GT(size, 0u) << "area " << c.record << " has a street index";
        EXPECT_EQ(
            c.found, Lookup(written, set, offset, size, c.street, &IndexItemCollectorBase::StreetLeafSize).GetCount())
            << "area " << c.record << " " << c.street;
    }
    ProDatabase::GetClusterDatabase().close();
}

// The geocoding exporter with postal codes skipped and the street-first part restricted to export
// zones: the postal code index keeps only the extended UK codes (a German index is empty), and a
// street administrative of another zone is neither written nor indexed.
TEST(GeocodingBlock, SkippedPostalCodesAndZoneRestrictedStreetFirst)
{
    TempFolder folder;
    const std::string database = folder.file("cluster.dbs");
    const Fixture f = WriteGeocodingDatabase(database);
    ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(database, dbDatabase::dbReadOnly));
    OnBFormatConfigSet set;
    GeneratedFormatSet(set);
    const std::string path = folder.file("geocoding.bin");
    File file(ZtString(path.c_str()), GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
    ASSERT_EQ(0, file.Open());
    AppConfig job(true);
    GeocodingOnly(job, path);
    ExportConfig& config = job.m_exportConfig;
    // The areas lie in zone 1, the Berlin street administratives in zone 0, Jungfernstieg in zone 5.
    for (uint32_t zone : { 0u, 1u }) {
        // Adds zones 0 and 1 to the restriction. Zone 5 is missing on purpose, and with it
        // Jungfernstieg.
        DbExportZoneEntry entry;
        entry.m_zone = zone;
        config.m_exportZones.Add(entry);
    }
    CountryMap countries;
    WorldCountryMap records;
    AssertionRecorder assertions;
    GeocodingExporter exporter(&set, &config, &countries);
    // All members are set before Run. The exporter holds pointers to them, so they must live until
    // the results have been read.
    exporter.m_file = &file;
    exporter.m_zones = &config.m_exportZones;
    exporter.m_worldCountries = &records;
    exporter.m_skipPostalCodes = true;
    exporter.Run();
    EXPECT_FALSE(exporter.HasFailed()) << exporter.GetFailure().ToUtf8().GetConstData();
    EXPECT_EQ(0u, assertions.Count()) << assertions.LastFileName() << " " << assertions.LastLine();
    file.Close();

    const QVXFileReader written(path);
    // The results are kept by the object id of the country area. at() throws if a country was not
    // exported, so no empty record is compared by mistake.
    const WorldCountryExporter& germany = *records.at(static_cast<uint32_t>(f.germany.getOid()));
    const WorldCountryExporter& britain = *records.at(static_cast<uint32_t>(f.britain.getOid()));
    EXPECT_TRUE(germany.m_zipIndex.IsEmpty()) << "no extended codes, postal codes skipped";
    ASSERT_FALSE(britain.m_zipIndex.IsEmpty());
    // The extended code is still found, while the lookup after it shows that Westminster's
    // ordinary code SW1A was left out.
    EXPECT_EQ(1u,
        Lookup(written, set, britain.m_zipIndex.m_offset, britain.m_zipIndex.m_size, "SW1A 1AA",
            &BasicZipExporter::ZipLeafSize)
            .GetCount());
    EXPECT_EQ(0u,
        Lookup(written, set, britain.m_zipIndex.m_offset, britain.m_zipIndex.m_size, "SW1A",
            &BasicZipExporter::ZipLeafSize)
            .GetCount());

    File qvx(ZtString(path.c_str()), GENERIC_READ, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    ASSERT_EQ(0, qvx.Open());
    SyncQVXCache cache(&qvx);
    BlockAddress root;
    root.m_base = OnBSimplifiedBTreeResolver::kFileIdentifier;
    // Root and height come from the exporter's record here, as this file contains no world cluster
    // block to read them from.
    root.m_offset = germany.m_streetAdministrativeTreeRoot;
    root.m_size = OnBSimplifiedBTreeResolver::kNodeSize;
    OnBSimplifiedBTreeResolver tree(
        &cache, germany.m_streetAdministrativeTreeHeight, OnBSimplifiedBTreeResolver::kNodeSize, root, 8);
    for (const auto& named : f.streetAdministratives.at(49)) {
        uint8_t payload[8] = {};
        bool found = false;
        ASSERT_EQ(0, tree.Resolve(named.second, payload, found));
        // The search itself succeeds for all three numbers. Only found tells that the one in zone
        // 5 was not written.
        EXPECT_EQ(named.first != u"Jungfernstieg", found) << named.second;
    }
    EXPECT_EQ(0u,
        Lookup(written, set, germany.m_streetIndex.m_offset, germany.m_streetIndex.m_size, "JUNGFERNSTIEG",
            &StreetAdminItem::LeafSize)
            .GetCount());
    // A street of zone 0 is still indexed, so the empty answer before it is due to the zone and
    // not to an empty index.
    EXPECT_EQ(1u,
        Lookup(written, set, germany.m_streetIndex.m_offset, germany.m_streetIndex.m_size, "UNTER DEN LINDEN",
            &StreetAdminItem::LeafSize)
            .GetCount());
    ProDatabase::GetClusterDatabase().close();
}

// The house number block of a cluster's units: only streets in address scope with ranges are
// written; a unit's first street part carries its index in the street data, a later one the distance
// from the one before; units without such a street are counted in the next written unit's skip field.
TEST(GeocodingBlock, HouseNumberBlockOfSmallestUnits)
{
    TempFolder folder;
    const std::string database = folder.file("cluster.dbs");
    std::vector<dbReference<DbSmallestUnit>> units;
    {
        ClusterFixtureBuilder b(database);
        b.AddClusterConfig(2008, 10, 0);
        b.AddCountry(49, u"DE", u"DEU", u"Deutschland");
        const auto germany = b.AddArea(AreaKind::Country, u"Deutschland", {}, 1, 49);
        const auto city = b.AddArea(AreaKind::Order8, u"Köln", germany);
        // Per unit its streets: edges in scope and whether they have ranges.
        const std::vector<std::vector<std::pair<int32_t, bool>>> defs = {
            { { 250, false } },
            { { 199, true }, { 200, false }, { 200, true }, { 300, true } },
            { { 250, true } },
            { { 100, true } },
        };
        for (const auto& def : defs) {
            const auto unit = b.AddSmallestUnit(city, u"50667");
            // Opened anew for each unit. The row is written back by update() once all streets of
            // the unit have been appended.
            dbCursor<DbSmallestUnit> records(dbCursorForUpdate);
            DbSmallestUnit& record = *records.at(unit);
            for (const auto& street : def) {
                DbStreet named;
                named.m_smallestUnit = unit;
                named.m_scopeEdgeCount = street.first;
                DbStreetData data;
                data.m_street = insert(named);
                if (street.second) {
                    HouseNumberDef range;
                    range.first = u"2";
                    range.last = u"20";
                    // Each range runs from 2 to 20, as the test looks at which streets are written
                    // and not at their numbers.
                    data.m_houseNumbers.append(b.HouseNumber(range));
                }
                record.m_streetData.append(data);
            }
            records.update();
            units.push_back(unit);
        }
        b.Finish();
    }
    ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(database, dbDatabase::dbReadOnly));
    OnBFormatConfigSet set;
    GeneratedFormatSet(set);
    AssertionRecorder assertions;
    RegionalSettingsFI settings;
    // The unit list fixes the numbering: skip counts refer to the order of this vector.
    SmallestUnitHouseNumberExporter exporter(settings, set, nullptr, units);
    exporter.Export();
    EXPECT_EQ(0u, exporter.GetFailures());
    EXPECT_EQ(0u, assertions.Count()) << assertions.LastFileName() << " " << assertions.LastLine();
    const Bytes& block = exporter.GetBlock();
    ASSERT_GT(block.size(), 4u);
    EXPECT_EQ(2u, OnBByteOrder::ReadU16(block.data())) << "units 1 and 2";
    // Unit 1: one unit skipped; streets 2 (step 2) and 3 (step 1), then the end byte.
    uint32_t at = 2;
    // The skipped unit is unit 0. The field holds the number of units passed over since the last
    // one written, not a unit number.
    EXPECT_EQ(1u, OnBByteOrder::ReadU16(&block[at]));
    at += 2;
    // The first written street is street 2, so its step is its own index 2. Street 3 comes next
    // with 3 - 2 = 1.
    for (uint32_t step : { 2u, 1u }) {
        ASSERT_FALSE(OnBHouseNumberRange::IsEndRecord(&block[at]));
        EXPECT_EQ(step, OnBHouseNumberRange::GetEdgeStep(&block[at], set));
        // Records differ in length, so the next one is found only by measuring the current one.
        at += OnBHouseNumberRange::GetSize(&block[at], set);
    }
    EXPECT_TRUE(OnBHouseNumberRange::IsEndRecord(&block[at++]));
    // Unit 2 follows directly: its street 0 with step 0.
    EXPECT_EQ(0u, OnBByteOrder::ReadU16(&block[at]));
    at += 2;
    EXPECT_EQ(0u, OnBHouseNumberRange::GetEdgeStep(&block[at], set));
    at += OnBHouseNumberRange::GetSize(&block[at], set);
    EXPECT_TRUE(OnBHouseNumberRange::IsEndRecord(&block[at++]));
    // The walk ends exactly at the end of the block. Unit 3 has left nothing behind, not even a
    // skip count.
    EXPECT_EQ(block.size(), at);
    EXPECT_TRUE(exporter.Verify());

    // No unit with a street to write: an empty block.
    SmallestUnitHouseNumberExporter none(settings, set, nullptr, { units[0], units[3] });
    none.Export();
    // The block has no bytes at all in this case, rather than a unit count of 0.
    EXPECT_TRUE(none.GetBlock().empty());
    ProDatabase::GetClusterDatabase().close();
}

// With POI indexes switched on every unit of an order-8 area ends with its POI category table, each
// category's POI name index written to the file and finding the unit's POI by its name under the
// POI's category and its main categories; the order-8 record of a small area ends with an empty table.
TEST(GeocodingBlock, PoiCategoryTablesOfSmallestUnits)
{
    TempFolder folder;
    const std::string database = folder.file("cluster.dbs");
    const Fixture f = WriteGeocodingDatabase(database);
    ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(database, dbDatabase::dbReadOnly));
    OnBFormatConfigSet set;
    GeneratedFormatSet(set);
    const std::string path = folder.file("clusters.bin");
    File file(ZtString(path.c_str()), GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
    ASSERT_EQ(0, file.Open());
    ExportConfig config;
    // The one setting that differs from the earlier tests. With it, POI tables and their indexes
    // are written for the units.
    config.GetGeocodingExportConfig()->SetExportPOIIndices(true);
    AssertionRecorder assertions;
    WorldCountryExporter record;
    IndexItemCollector<CityIndexItem> postalCodes(
        { IndexLayout::kComplete, false, IndexLayout::kHierarchy }, &BasicZipExporter::ZipLeafSize, 100);
    BasicAdministrativeExporter exporter(&set, record, postalCodes, false);
    ExportGermany(f, file, config, exporter);
    EXPECT_FALSE(exporter.HasFailed());
    EXPECT_EQ(0u, assertions.Count()) << assertions.LastFileName() << " " << assertions.LastLine();
    file.Close();

    const QVXFileReader written(path);
    const uint32_t poiId = dbCursor<DbPOI>().at(f.poi)->GetPOIId(f.poi);
    // The POI must be listed under its own type and each main category of it. The type itself is
    // not added a second time.
    std::vector<uint16_t> expected = { 7311 };
    for (uint16_t parent : POIConfigGenerator::GetInstance().GetMainCategories(7311))
        if (parent != 7311)
            expected.push_back(parent);
    for (const BasicAdministrativeExporter::ClusterDescription& cluster : exporter.GetClusters()) {
        if (cluster.m_clusterId != 2)
            continue;
        const uint32_t recordsSize = cluster.m_totalSize - cluster.m_smallestUnitPartSize - cluster.m_extensionPartSize;
        const Bytes records = Decode(written, cluster.m_fileOffset, recordsSize);
        // The unit part follows the area records directly, so it starts recordsSize bytes into the
        // cluster.
        const Bytes units = Decode(written, cluster.m_fileOffset + recordsSize, cluster.m_smallestUnitPartSize);
        // Berlin's record (the first, a small area) ends with the empty POI table.
        const uint32_t next = 2 + OnBCondensedOffsetArrayWriter::GetEntry(records.data() + 2, 1);
        EXPECT_EQ(Bytes({ 0, 0 }), Bytes(records.begin() + next - 2, records.begin() + next));
        // The unit records: Berlin's own (10117, with the POI) first, then Mitte's.
        uint32_t start = 0;
        for (int u = 0; u < 2; u++) {
            // The measured length stops before the POI table, so the table begins right behind it.
            const uint32_t length = SmallestUnitExporter::GetSmallestUnitRecordLength(
                units.data() + start, static_cast<uint32_t>(units.size()) - start, set);
            ASSERT_GT(length, 0u);
            const uint8_t* table = units.data() + start + length;
            const uint32_t count = OnBByteOrder::ReadU16(table);
            // Mitte's unit closes the pair that belongs to Berlin. Its table is empty, and there
            // is nothing further to walk to.
            if (u == 1) {
                EXPECT_EQ(0u, count) << "Mitte's unit has no POIs";
                break;
            }
            ASSERT_EQ(expected.size(), count);
            std::vector<uint16_t> categories;
            for (uint32_t c = 0; c < count; c++) {
                // After the two-byte count each entry takes 8 bytes: category 2, index offset 4,
                // index size 2. Entry 1 thus starts at 2 + 8 = 10.
                const uint8_t* entry = table + 2 + 8 * c;
                categories.push_back(OnBByteOrder::ReadU16(entry));
                const NameIndexSearchResult found
                    = Lookup(written, set, OnBByteOrder::ReadU32(entry + 2), OnBByteOrder::ReadU16(entry + 6),
                        "BRANDENBURGER TOR", &OnBSimpleNameIndexResolver::NameIndexItemSize);
                ASSERT_EQ(1u, found.GetCount()) << OnBByteOrder::ReadU16(entry);
                // The POI id follows the first byte of the found node. It must be the same under
                // each category.
                EXPECT_EQ(poiId, OnBByteOrder::ReadU32(&found.GetBytes()[1]));
            }
            // Sorted on both sides, since the order of the categories in the table is left open.
            std::sort(categories.begin(), categories.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(expected, categories);
            // Moves past the unit record, the count and the entries to the next unit: with two
            // entries that is length + 2 + 16 bytes.
            start += length + 2 + 8 * count;
        }
    }
    ProDatabase::GetClusterDatabase().close();
}

// A virtual POI is indexed under the names and id of the POI it stands for; virtual POIs standing for
// each other in a ring are reported and left out instead of being followed forever.
TEST(GeocodingBlock, VirtualPoisAreIndexedByTheirTarget)
{
    TempFolder folder;
    const std::string database = folder.file("cluster.dbs");
    dbReference<DbSmallestUnit> unit;
    dbReference<DbPOI> real;
    {
        ClusterFixtureBuilder b(database);
        b.AddClusterConfig(2008, 10, 0);
        b.AddCountry(49, u"DE", u"DEU", u"Deutschland");
        const auto germany = b.AddArea(AreaKind::Country, u"Deutschland", {}, 1, 49);
        const auto city = b.AddArea(AreaKind::Order8, u"Bonn", germany);
        unit = b.AddSmallestUnit(city, u"53111");
        // Stores a POI of type 7311 with one official name. All four are alike except for the
        // name, so the name tells which of them was indexed.
        auto poi = [&](const std::u16string& name) {
            DbPOI record(7311, 1);
            record.m_officialNames.append(b.AddString(name, u"", 3, 49));
            return insert(record);
        };
        real = poi(u"Beethovenhaus");
        const auto stand = poi(u"Geburtshaus"), ringA = poi(u"Ring A"), ringB = poi(u"Ring B");
        // Makes one POI stand for another. Both have to exist already, which is why the targets
        // are set after all four were created.
        auto standFor = [](dbReference<DbPOI> from, dbReference<DbPOI> to) {
            dbCursor<DbPOI> pois(dbCursorForUpdate);
            pois.at(from)->m_virtual = true;
            pois->m_targetPOI = to;
            pois.update();
        };
        standFor(stand, real);
        // Two virtual POIs that point at each other, so following the targets never reaches a real
        // one.
        standFor(ringA, ringB);
        standFor(ringB, ringA);
        b.AddPOICluster(DbPOICluster(49, 3, 1), { real, stand, ringA, ringB });
        dbCursor<DbSmallestUnit> units(dbCursorForUpdate);
        units.at(unit)->m_pois.append(stand);
        units->m_pois.append(ringA);
        units.update();
        b.Finish();
    }
    ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(database, dbDatabase::dbReadOnly));
    OnBFormatConfigSet set;
    GeneratedFormatSet(set);
    AssertionRecorder assertions;
    POICategoryMap map;
    RegionalSettingsFI settings;
    // The work is done in the constructor. The object itself is gone at the end of the statement,
    // and the results stay in map.
    SmallestUnitExporter(&set, unit, &map, &settings);
    // One report for the whole ring, although it has two members and the POI belongs to several
    // possible categories.
    EXPECT_EQ(1u, assertions.Count()) << "the ring";
    const auto categories = map.GetCategories();
    // An empty map would let the loop below pass without a single check.
    ASSERT_FALSE(categories.empty());
    for (const auto& category : categories) {
        const IndexItemCollector<POIIndexItem>& items = *category.second;
        EXPECT_EQ(1, items.GetCount()) << "only the target's name, not the virtual POI's nor the ring's";
        const POIIndexItem* item = items.Find(ZtString("BEETHOVENHAUS"));
        ASSERT_NE(nullptr, item);
        // The entry carries the id of the real POI, so a search hit leads to the target and not to
        // the virtual record.
        EXPECT_EQ(static_cast<int32_t>(dbCursor<DbPOI>().at(real)->GetPOIId(real)), item->GetEntries()[0].m_value1);
    }
    ProDatabase::GetClusterDatabase().close();
}

} // namespace geocoding_block_test
