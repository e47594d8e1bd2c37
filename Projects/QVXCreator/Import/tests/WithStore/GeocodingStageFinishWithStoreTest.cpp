// The geocoding stage's second half run by the pipeline driver against the throw-away MariaDB store:
// the administrative post-processing with the country rules of Germany, Australia, the US and China,
// street ids, signposts, street-first records, phonemes and extended postal codes from the files of
// the static configuration, and a run that fails on a faulty postal code file.
#include "Projects/QVXCreator/Import/tests/RoutingStageTestSupport.h"
#include "Projects/QVXCreator/Import/tests/WithStore/GeocodingRunSupport.h"
#include "Projects/QVXCreator/Import/tests/WithStore/StageRunSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrativeCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAlternativeAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbExtZip.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbOrder8.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreet.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreetAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbPhonemData.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbRoadName.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/Fixtures/GdfAdminFixtures.h"
#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/Driver/QVXCreator.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

using namespace StoreTest;
using namespace GeocodingRun;
using RoutingTest::EdgeOf;

namespace {

using AreaRelations = std::vector<std::pair<uint16_t, dbReference<DbAreaFeature>>>;

// The lines of the NAVTEQ roads the checks look at.
struct NavteqRoads {
    // The references are into the source database and are set while the fixture is built; after a
    // run EdgeOf leads from such a line to its routing edge.
    std::vector<dbReference<DbLineFeature>> main; // "Hauptstraße" in München, two lines
    dbReference<DbLineFeature> mainInBuiltUp; // "Hauptstraße" in Schwabing, meeting the main road
    dbReference<DbLineFeature> freising; // "Hauptstraße" in Freising
    std::vector<dbReference<DbLineFeature>> linden; // "Lindenallee" in München and in Schwabing, apart
};

// Each index has a square of its own, 500 wide at every 1000 from x = 100000, so areas with
// different indexes do not touch: index 12 covers 112000 to 112500. The boundary repeats its first
// point at the end to close the ring. The roads of these fixtures lie elsewhere and belong to the
// areas through relationships, not through position.
GdfAreaDef AreaDef(
    GdfFixtureBuilder& b, int32_t featureClass, int32_t index, const std::vector<GdfAttributeField>& fields)
{
    GdfAreaDef def;
    def.featureClassCode = featureClass;
    const int32_t x = 100000 + 1000 * index;
    def.boundary = { { x, 0, 0 }, { x + 500, 0, 0 }, { x + 500, 500, 0 }, { x, 500, 0 }, { x, 0, 0 } };
    def.attributes = { b.AddAttributes(fields) };
    return def;
}

// Only makes the named point. The caller has to tie it to its area with relationship 1006.
dbReference<DbPointFeature> CityCentre(GdfFixtureBuilder& b, int32_t x, const std::u16string& name)
{
    GdfPointDef def;
    def.featureClassCode = 7379;
    def.position = DbCoordXYZ { x, 5000, 0 };
    def.attributes = { b.AddAttributes({ Field(u"ON", 0, u"", b.AddName(name)) }) };
    return b.AddPoint(def);
}

// A road of its own between two new junctions at x, in the areas.
dbReference<DbLineFeature> Apart(GdfFixtureBuilder& b, int32_t x, const std::u16string& name,
    const AreaRelations& areas, const std::u16string& iso = u"DEU")
{
    // The road is 500 long, so calls with x at least 1000 apart share no junction and their roads
    // do not connect, even when they have the same name.
    return Road(b, b.AddJunction(x, 20000), b.AddJunction(x + 500, 20000), name, {}, areas, 2, iso);
}

// The NAVTEQ geocoding fixture with the roads of the checks, order-8 areas to merge, a sign, a road
// in Great Britain, and Australian and US areas with roads.
void BuildNavteq(const std::string& path, NavteqRoads& roads)
{
    BuildGdfGeocodingFixtureFDNT(path, [&](GdfFixtureBuilder& b, const GdfGeocodingFixtureFDNT& f) {
        // Has to agree with the release 2009.1 that StaticConfiguration writes.
        b.Config().m_majorSupplierVersion = 2009;
        b.Config().m_minorSupplierVersion = 1;
        const auto munich = std::make_pair(uint16_t(1001), f.order8);
        const auto schwabing = std::make_pair(uint16_t(1011), f.builtUp);
        // Four junctions in a row on y = 0. The main road runs over the first three, the Schwabing
        // road goes on from j[2] to j[3], and the ring leaves at j[2] as well, so all of them are
        // connected.
        std::vector<dbReference<DbPointFeature>> j;
        for (int i = 0; i < 4; i++)
            j.push_back(b.AddJunction(1000 * i, 0));
        const auto up = b.AddJunction(2000, 1000);
        roads.main = { Road(b, j[0], j[1], u"Hauptstraße", {}, { munich }),
            Road(b, j[1], j[2], u"Hauptstraße", {}, { munich }) };
        roads.mainInBuiltUp = Road(b, j[2], j[3], u"Hauptstraße", {}, { munich, schwabing });
        const auto ring = Road(b, j[2], up, u"Ring", {}, { munich });
        // One piece from 0 to 500 and one from 2000 to 2500: the same name without a connection,
        // which is what calls for two minor ids.
        roads.linden
            = { Apart(b, 0, u"Lindenallee", { munich }), Apart(b, 2000, u"Lindenallee", { munich, schwabing }) };
        roads.freising = Apart(b, 4000, u"Hauptstraße", { { 1001, f.order8B } });

        // A sign on the main road, seen from the ring.
        b.AddRelationship(2128, { GdfPart::Of(ring), GdfPart::Of(roads.main[1]) },
            { b.AddAttributes({ Field(u"ON", 0, u"", b.AddName(u"Nürnberg")), Field(u"@T", 0, u"T") }),
                b.AddAttributes(
                    { Field(u"&R", 0, u"", b.AddName(u"A9", u"UND")), Field(u"@7", 1), Field(u"@F", 0, u"ENGN") }),
                b.AddAttributes({ Field(u"@X", 0, u"", b.AddName(u"12")) }) });

        // Order-8 areas of one code and name: "Au" twice with one city centre, "Bu" twice with two.
        std::vector<GdfPart> county;
        // Gives each area its square, its city centre and its road. Index 0 gets no centre, so of
        // the pair "Au" one area has a centre, while in the pair "Bu" both have one and the merge
        // is refused.
        int index = 0;
        for (const char16_t* name : { u"Au", u"Au", u"Bu", u"Bu" }) {
            const std::u16string code = name == std::u16string(u"Au") ? u"9165000" : u"9166000";
            const auto area
                = b.AddArea(AreaDef(b, 1119, index, { Field(u"OC", 0, code), Field(u"ON", 0, u"", b.AddName(name)) }));
            // Puts the area below the county of the base fixture, which gives hierarchy texts such
            // as "276;9;91;9165000".
            b.AddComplexPart(f.county, GdfPart::Of(area));
            if (index != 0)
                b.AddRelationship(1006, { GdfPart::Of(area), GdfPart::Of(CityCentre(b, 30000 + 1000 * index, name)) });
            Apart(b, 10000 + 1000 * index, u"Weg", { { 1001, area } });
            index++;
        }

        // Great Britain, for its postal codes.
        Apart(b, 20000, u"Oxford Street", { { 1001, f.gbOrder8 } }, u"GBR");

        // Australia: a built-up area and a named area of its code and name.
        const auto sydneyCity = b.AddArea(
            AreaDef(b, 1119, 10, { Field(u"OC", 0, u"10"), Field(u"ON", 0, u"", b.AddName(u"Sydney City")) }));
        // Complex features take their parts as finished features, so the hierarchy is built from
        // the order-8 area up to the state and then the country.
        const auto newSouthWales = b.AddComplexFeature(1112, { GdfPart::Of(sydneyCity) },
            { b.AddAttributes({ Field(u"OC", 0, u"1"), Field(u"ON", 0, u"", b.AddName(u"New South Wales")) }) },
            u"AUS");
        b.AddComplexFeature(1111, { GdfPart::Of(newSouthWales) },
            { b.AddAttributes(
                { Field(u"OC", 0, u"36"), Field(u"ON", 0, u"", b.AddName(u"Australia")), Field(u"+U", 0, u"KPH") }) },
            u"AUS");
        const auto sydney
            = b.AddArea(AreaDef(b, 3110, 11, { Field(u"OC", 0, u"7"), Field(u"ON", 0, u"", b.AddName(u"Sydney")) }));
        // The same code 7 and the same name as the built-up area, but another feature class; the
        // run is expected to tell the two apart by name, as "Sydney CBD" and "GREATER Sydney".
        const auto greater
            = b.AddArea(AreaDef(b, 3120, 12, { Field(u"OC", 0, u"7"), Field(u"ON", 0, u"", b.AddName(u"Sydney")) }));
        b.AddRelationship(1007, { GdfPart::Of(sydney), GdfPart::Of(sydneyCity) });
        b.AddRelationship(1018, { GdfPart::Of(greater), GdfPart::Of(sydney) });
        // One road in all three areas, the order-8 area, the built-up area and the named area,
        // each by its own relationship code.
        Apart(b, 30000, u"George Street", { { 1001, sydneyCity }, { 1011, sydney }, { 1019, greater } }, u"AUS");

        // The US: built-up areas of one code in two order-8 areas of a state.
        const auto alameda
            = b.AddArea(AreaDef(b, 1119, 20, { Field(u"OC", 0, u"75"), Field(u"ON", 0, u"", b.AddName(u"Alameda")) }));
        const auto contraCosta = b.AddArea(
            AreaDef(b, 1119, 21, { Field(u"OC", 0, u"76"), Field(u"ON", 0, u"", b.AddName(u"Contra Costa")) }));
        const auto california = b.AddComplexFeature(1112, { GdfPart::Of(alameda), GdfPart::Of(contraCosta) },
            { b.AddAttributes({ Field(u"OC", 0, u"6"), Field(u"ON", 0, u"", b.AddName(u"California")) }) }, u"USA");
        b.AddComplexFeature(1111, { GdfPart::Of(california) },
            { b.AddAttributes({ Field(u"OC", 0, u"840"), Field(u"ON", 0, u"", b.AddName(u"United States")),
                Field(u"+U", 0, u"MPH") }) },
            u"USA");
        // Serves as position of the road and, through 22 + (x - 40000) / 1000, as index of the
        // area: 40000 gives 22 and 41000 gives 23, past the 20 and 21 of the order-8 areas.
        int32_t x = 40000;
        for (const auto& order8 : { alameda, contraCosta }) {
            // Both built-up areas have code 4 and the same name, but different parents, so their
            // hierarchies are "840;6;75;4" and "840;6;76;4" until they are merged.
            const auto berkeley = b.AddArea(AreaDef(b, 3110, 22 + (x - 40000) / 1000,
                { Field(u"OC", 0, u"4"), Field(u"ON", 0, u"", b.AddName(u"Berkeley")) }));
            b.AddRelationship(1007, { GdfPart::Of(berkeley), GdfPart::Of(order8) });
            Apart(b, x, u"Shattuck Avenue", { { 1001, order8 }, { 1011, berkeley } }, u"USA");
            x += 1000;
        }
    });
}

// The areas with the hierarchy text.
std::vector<dbReference<DbAdministrative>> WithCodes(const std::string& codes)
{
    // Goes through all areas and returns every match, because several areas may share a hierarchy
    // text, as the two "Au" do. No match gives an empty list.
    std::vector<dbReference<DbAdministrative>> found;
    dbCursor<DbAdministrative> areas;
    for (DbAdministrative* area = areas.select() ? areas.get() : nullptr; area != nullptr; area = areas.next()) {
        if (Utf8(DbTextToZt(area->m_officialCodeHierarchy)) == codes)
            found.push_back(areas.currentId());
    }
    return found;
}

// The areas with the first name.
std::vector<dbReference<DbAdministrative>> Named(const std::string& name)
{
    std::vector<dbReference<DbAdministrative>> found;
    dbCursor<DbAdministrative> areas;
    // Just the references are collected from this cursor; Name reads each area again through a
    // cursor of its own.
    areas.setFields("");
    areas.select();
    dbArray<dbReference<DbAdministrative>> all;
    areas.toArray(all);
    for (const auto& area : all) {
        if (Name(area) == name)
            found.push_back(area);
    }
    return found;
}

// The first street of the road name of a line's edge.
DbStreet StreetOf(dbReference<DbLineFeature> line)
{
    // Follows line, routing edge, road name and first street. The line must have become an edge
    // whose road name has at least one street. The street is returned by value because the cursor
    // that holds it ends with the function.
    dbCursor<DbRoutingEdge> edges;
    dbCursor<DbRoadName> roadNames;
    const dbReference<DbStreet> street = roadNames.at(edges.at(EdgeOf(line))->m_roadName)->m_streets[0];
    dbCursor<DbStreet> streets;
    return *streets.at(street);
}

void WriteGzip(const std::string& path, const std::string& text)
{
    gzFile out = gzopen(path.c_str(), "wb");
    gzwrite(out, text.data(), static_cast<unsigned>(text.size()));
    // Closing writes the buffered rest and the end of the gzip stream; before that the file is not
    // complete for a reader.
    gzclose(out);
}

class GeocodingStageFinish : public StageRunWithStore {
protected:
    // A static configuration of the supplier with one release's blocks.
    std::string StaticConfiguration(const std::string& supplier, const std::string& blocks)
    {
        // The supplier is part of the file name, so configurations of two suppliers can lie in the
        // same folder. The blocks go into the XML as they are, so callers must escape the paths in
        // them.
        const std::string path = m_folder.file("StaticConfiguration-" + supplier + ".xml");
        WriteTextFile(path,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Configuration>\n  <Supplier name=\"" + supplier
                + "\">\n    <Release majorVersion=\"2009\" minorVersion=\"1\">\n" + blocks
                + "    </Release>\n  </Supplier>\n</Configuration>\n");
        return path;
    }

    // The value comes back as text, which is why the checks turn their ids into strings before
    // comparing.
    std::string Rows1(const std::string& statement) { return m_raw->Value(statement); }
};

} // namespace

// Compiles the same source twice against one store and checks the whole result each time, so that
// ids which the first run wrote to the store must be found again by the second. A third run then
// gets a faulty postal code file and has to fail.
TEST_F(GeocodingStageFinish, NavteqPostProcessingSignpostsStreetFirstPhonemesAndPostalCodes)
{
    m_storeConfig = WriteConfig(m_databaseName);
    const std::string gdf = m_folder.file("navteq.dbs");
    NavteqRoads roads;
    BuildNavteq(gdf, roads);
    const std::string phonemes = m_folder.file("phonemes-de.txt");
    // \xdf is the ß in Latin-1. The literal is split after it because the following e is a
    // hexadecimal digit and would otherwise be read as part of the escape.
    WriteTextFile(phonemes,
        "ID\tX\tNAME\tPHONEME\tLANG\tOK\r\n1\tX\tHauptstra\xdf"
        "e\t'haUpt@\tGER\tY\r\n");
    // The two layouts differ in more than the separator: this one has -0.14 before 51.5, the new
    // one has 51.52 before -0.1.
    const std::string oldLayout = m_folder.file("GB_2006Q4.txt");
    WriteTextFile(oldLayout, "1;W1A 1AA;-0.14;51.5\n");
    const std::string newLayout = m_folder.file("GB.txt");
    WriteTextFile(newLayout, "x|EC1A 1BB|a|b|c|d|e|f|51.52|-0.1\n");
    // Both files are listed for country 44 and both are expected to be read, which gives the two
    // postal code records checked below.
    const std::string configuration = StaticConfiguration("NAVTEQ",
        "      <Phonems><PhonemElement countryCode=\"49\" format=\"NT SAMPA\"><Target value=\"" + XmlEscaped(phonemes)
            + "\"/></PhonemElement></Phonems>\n      <ExtendedPostalCodes>\n        <CountryCodeElement "
              "countryCode=\"44\" "
              "target=\""
            + XmlEscaped(oldLayout) + "\"/>\n        <CountryCodeElement countryCode=\"44\" target=\""
            + XmlEscaped(newLayout) + "\"/>\n      </ExtendedPostalCodes>\n");
    // Used for all three runs. It holds the configuration by reference and names the files by
    // path, so rewriting the new layout file later is enough to make the last run fail.
    auto adjust = [&](AppConfig& job) {
        job.m_clusterDbConfig.LoadStaticConfigurationFile(ZtString::FromUtf8(configuration.c_str()));
        job.m_clusterDbConfig.m_importZipGB = true;
    };

    const std::string cluster = m_folder.file("navteq-cluster.dbs");
    int32_t firstMajorId = -1;
    std::vector<std::pair<int, uint32_t>> firstClusterIds;
    for (int run = 0; run < 2; run++) {
        SCOPED_TRACE("run " + std::to_string(run));
        // A new capture for each run, so that lines of the first cannot satisfy the checks of the
        // second.
        LogCapture log;
        ASSERT_EQ(Compile(gdf, cluster, 0, log, true, adjust), 0);
        for (const char* line : { " Setting Major IDs 100.0%, FINISHED", "Starting StreetFirstHandler...",
                 "Setting StreetAdministratives in Country:Deutschland", "StreetFirstHandler completed.",
                 "1 Phonem Data of 2 assigned", "1 Greater Cities found and merged." })
            EXPECT_TRUE(log.Has(line)) << line;
        // The 1 comes from "Lindenallee", whose two unconnected pieces need the minor ids 0 and 1.
        EXPECT_TRUE(log.Mentions("Biggest Minor ID In Country <Deutschland>: 1"));
        // Caused by the pair "Bu", where each area has a city centre.
        EXPECT_TRUE(
            log.Mentions("Error merging Order8's: More than one of the Order8's to merge have a valid city centre"));
        // The cluster can be read only from here on, and CloseCluster at the end of the loop
        // releases it before the next run writes to the same path.
        OpenCluster(cluster, gdf);

        // Rectangles and export zones.
        const dbReference<DbAdministrative> munich = Named("München").at(0);
        const DbAdministrative munichRecord = Read(munich);
        // A default rectangle would mean that no extent was set.
        EXPECT_NE(munichRecord.m_rect, dbRectangle());
        EXPECT_EQ(Read(munichRecord.m_order8).m_exportZone, 1u);
        // Major ids by name, the same in the second run; minor ids by connection.
        const DbStreet main = StreetOf(roads.main[0]);
        EXPECT_EQ(StreetOf(roads.freising).m_major_id, main.m_major_id);
        EXPECT_EQ(StreetOf(roads.mainInBuiltUp).m_major_id, main.m_major_id);
        // The major id is the id which the store keeps for the pair of country and street name,
        // hence the same in München, Schwabing and Freising.
        EXPECT_EQ(std::to_string(main.m_major_id),
            Rows1("SELECT streetId FROM `" + m_databaseName
                + "`.TStreetName WHERE countryCode=49 AND streetName='Hauptstraße'"));
        if (run == 0)
            firstMajorId = main.m_major_id;
        // Trivially true in the first run; in the second it shows that the id was taken from the
        // store again.
        EXPECT_EQ(main.m_major_id, firstMajorId);
        // Another smallest unit makes it a street record of its own, although major and minor id
        // are equal.
        EXPECT_NE(StreetOf(roads.mainInBuiltUp).m_smallestUnit, main.m_smallestUnit);
        EXPECT_EQ(main.m_minor_id, 0);
        EXPECT_EQ(StreetOf(roads.mainInBuiltUp).m_minor_id, 0) << "they meet";
        std::vector<int32_t> linden { StreetOf(roads.linden[0]).m_minor_id, StreetOf(roads.linden[1]).m_minor_id };
        // Which of the two pieces gets 0 is left open, so the ids are sorted before they are
        // compared.
        std::sort(linden.begin(), linden.end());
        EXPECT_EQ(linden, (std::vector<int32_t> { 0, 1 })) << "apart";
        // Name ids of the areas.
        EXPECT_EQ(std::to_string(munichRecord.m_names[0].m_nameId),
            Rows1("SELECT cityId FROM `" + m_databaseName + "`.TCityName WHERE countryCode=49 AND cityName='München'"));

        // The merges of the default rules: "Au" into one merged area, "Bu" left.
        const auto merged = WithCodes("276;9;91;-2138318648");
        // The last part is the code 9165000 minus 2147483648, that is the code with the highest of
        // its 32 bits set, so it cannot equal the code of an unmerged area.
        ASSERT_EQ(merged.size(), 1u);
        EXPECT_TRUE(Read(merged[0]).IsAlternativeAdministrative());
        EXPECT_EQ(Read(merged[0]).m_smallestUnits.size(), 2u);
        EXPECT_NE(Read(Read(merged[0]).m_alternativeAdministrative).m_exportZone, 0u);
        // The source areas stay in the database beside the merged one and are only marked.
        for (const auto& area : WithCodes("276;9;91;9165000"))
            EXPECT_TRUE(Read(area).m_isAnonymouse);
        for (const auto& area : WithCodes("276;9;91;9166000"))
            EXPECT_FALSE(Read(area).m_isAnonymouse);
        // Australia and the US.
        ASSERT_EQ(Named("Sydney CBD").size(), 1u);
        const auto greater = Named("GREATER Sydney");
        ASSERT_EQ(greater.size(), 1u);
        EXPECT_TRUE(Read(greater[0]).IsAlternativeAdministrative());
        EXPECT_NE(Read(greater[0]).m_rect, dbRectangle());
        // The code 4 minus 2147483648, placed directly below the state "840;6", since the merged
        // area belongs to both order-8 areas and not to one of them.
        const auto berkeley = WithCodes("840;6;-2147483644");
        ASSERT_EQ(berkeley.size(), 1u);
        EXPECT_EQ(Read(berkeley[0]).m_smallestUnits.size(), 2u);
        for (const auto& area : WithCodes("840;6;75;4"))
            EXPECT_TRUE(Read(area).m_isAnonymouse);

        // The sign on the main road.
        const DbRoadName mainName = Read(Read(EdgeOf(roads.main[1])).m_roadName);
        ASSERT_EQ(mainName.m_signpostInfos.size(), 1u);
        const DbSignpostInfo& sign = mainName.m_signpostInfos[0];
        // Three attribute sets give four strings, because the one with "A9" yields "A9 N" and also
        // "N".
        EXPECT_EQ(Texts(sign.m_signpostStrings), (std::vector<std::string> { "Nürnberg", "A9 N", "N", "12" }));
        std::vector<int> types;
        for (const DbSignpostAttribute& attribute : sign.m_signpostAttributes)
            types.push_back(attribute.m_signpostType);
        EXPECT_EQ(types, (std::vector<int> { 2, 0, 3, 1 }));
        ASSERT_EQ(sign.m_fromEdges.size(), 1u);

        // Street-first records with the store's ids.
        dbCursor<DbStreetAdministrative> records;
        ASSERT_EQ(static_cast<int>(records.select("m_key = 'Hauptstraße'")), 1);
        // The lower 24 bits of the id hold the major id; the bits above are masked out.
        EXPECT_EQ(records->m_id & 0xFFFFFF, main.m_major_id);
        // Four lines have the name but make three streets: the two main lines share one in
        // München, Schwabing and Freising have one each.
        EXPECT_EQ(records->m_streets.size(), 3u);

        // The phoneme of the name, and the postal codes of both layouts.
        dbCursor<DbString> strings;
        strings.select("m_text = 'Hauptstraße' and m_countryCode = 49");
        // Has to be an ASSERT, as the reference is followed two lines on and a null one leads to
        // no record.
        ASSERT_FALSE(strings->m_phonem.isNull());
        dbCursor<DbPhonemData> phonems;
        EXPECT_EQ(Utf8(DbTextToZt(phonems.at(strings->m_phonem)->m_phonem)), "'haUpt@");
        dbCursor<DbExtZip> zips;
        ASSERT_EQ(static_cast<int>(zips.select()), 2);
        // The record of the file listed first in the configuration comes first.
        EXPECT_EQ(Utf8(DbTextToZt(zips->m_zipCode)), "W1A 1AA");
        EXPECT_EQ(zips->m_country, 44);

        // Each administrative cluster has an id of its own in its country, also the clusters of the
        // equal order-8 areas left unmerged, and the second run gives the same ids.
        std::vector<std::pair<int, uint32_t>> clusterIds;
        dbCursor<DbAdministrativeCluster> clusters;
        // The do loop reads a record before it moves on, so it may be entered only when the
        // selection is not empty.
        if (clusters.select() > 0) {
            do {
                ASSERT_GT(clusters->m_administratives.length(), 0u);
                // The cluster id is unique only within a country, so it is paired with the country
                // of the cluster's first area; the assertion before it makes sure that there is
                // one.
                clusterIds.emplace_back(
                    DbAdministrative::GetCountryCodeId(clusters->m_administratives[0]), clusters->m_clusterId);
            } while (clusters.next());
        }
        // Needed twice: adjacent_find sees only equal neighbours, and the comparison between the
        // runs must not depend on the order of the records.
        std::sort(clusterIds.begin(), clusterIds.end());
        EXPECT_EQ(std::adjacent_find(clusterIds.begin(), clusterIds.end()), clusterIds.end());
        if (run == 0)
            firstClusterIds = clusterIds;
        EXPECT_EQ(clusterIds, firstClusterIds);
        CloseCluster();
    }

    // A faulty line in a postal code file fails the run; the database of the run before is kept.
    WriteTextFile(newLayout, "x|EC1A 1BB|a|b|c|d|e|f|51.52|-0.1\nx|EC1A 1BC|a|b\n");
    LogCapture log;
    EXPECT_EQ(Compile(gdf, cluster, 0, log, true, adjust), QVXCreator::ResultGeocoding);
    EXPECT_TRUE(log.Has("File " + newLayout + " contains error in line 2 "));
    EXPECT_TRUE(log.Has("Error in Function GeocodingHandler::BuildDbExtZipCodeTable"));
    EXPECT_TRUE(std::filesystem::exists(cluster + ".bak"));
}

// Merges an area that has the name of its city with the city's district. The names differ only in
// their last character: 北京 for the city and one of its areas, 北京区 for the district, 北京市 for the
// province.
TEST_F(GeocodingStageFinish, ChineseAreasOfTheSecondNavteqSupplier)
{
    m_storeConfig = WriteConfig(m_databaseName);
    const std::string gdf = m_folder.file("china.dbs");
    BuildGdfGeocodingFixtureFDNT(gdf, [&](GdfFixtureBuilder& b, const GdfGeocodingFixtureFDNT&) {
        // The same number is handed to Compile as supplier below.
        b.Config().m_supplier = 4;
        b.Config().m_majorSupplierVersion = 2009;
        b.Config().m_minorSupplierVersion = 1;
        const auto district
            = b.AddArea(AreaDef(b, 1119, 30, { Field(u"OC", 0, u"1101"), Field(u"ON", 0, u"", b.AddName(u"北京区")) }));
        const auto same
            = b.AddArea(AreaDef(b, 1119, 31, { Field(u"OC", 0, u"1102"), Field(u"ON", 0, u"", b.AddName(u"北京")) }));
        // Only the district gets a centre, so a valid centre in the merged area must have come
        // from there.
        b.AddRelationship(1006, { GdfPart::Of(district), GdfPart::Of(CityCentre(b, 50000, u"北京区")) });
        const auto city = b.AddComplexFeature(1113, { GdfPart::Of(district), GdfPart::Of(same) },
            { b.AddAttributes({ Field(u"OC", 0, u"1100"), Field(u"ON", 0, u"", b.AddName(u"北京")) }) }, u"CHN");
        const auto province = b.AddComplexFeature(1112, { GdfPart::Of(city) },
            { b.AddAttributes({ Field(u"OC", 0, u"11"), Field(u"ON", 0, u"", b.AddName(u"北京市")) }) }, u"CHN");
        b.AddComplexFeature(1111, { GdfPart::Of(province) },
            { b.AddAttributes(
                { Field(u"OC", 0, u"156"), Field(u"ON", 0, u"", b.AddName(u"中国")), Field(u"+U", 0, u"KPH") }) },
            u"CHN");
        // The district's area is made last: the last child of the city's name counts.
        Apart(b, 61000, u"王府井", { { 1001, same } }, u"CHN");
        Apart(b, 60000, u"长安街", { { 1001, district } }, u"CHN");
    });
    const std::string cluster = m_folder.file("china-cluster.dbs");
    LogCapture log;
    ASSERT_EQ(Compile(gdf, cluster, 4, log, true), 0);
    OpenCluster(cluster, gdf);
    // The number is the city's code 1100 minus 2147483648. The merged area hangs directly below
    // the province, without the city's level in its hierarchy.
    const auto merged = WithCodes("156;11;Autonomic_-2147482548");
    ASSERT_EQ(merged.size(), 1u);
    const DbAdministrative area = Read(merged[0]);
    EXPECT_EQ(Codes(area.m_parent), "156;11");
    EXPECT_TRUE(area.m_cityCenterValid) << "the centre of the district of its name";
    EXPECT_EQ(area.m_smallestUnits.size(), 2u);
    const auto same = WithCodes("156;11;1100;1102");
    ASSERT_EQ(same.size(), 1u);
    // Of the two areas only the one with the city's own name is marked; the district stays visible
    // beside the merged area.
    EXPECT_TRUE(Read(same[0]).m_isAnonymouse);
    EXPECT_FALSE(Read(WithCodes("156;11;1100;1101").at(0)).m_isAnonymouse);
}

// Covers what the other supplier's data has in different form: signposts as one flat attribute
// list, address areas without relationships to roads, and phonemes split over two compressed
// files.
TEST_F(GeocodingStageFinish, TeleAtlasAddressAreasSignpostsAndPhonemes)
{
    m_storeConfig = WriteConfig(m_databaseName);
    const std::string gdf = m_folder.file("teleatlas.dbs");
    // Declared outside the callback, which sets it, because the checks after the run need the line
    // to find its edge.
    dbReference<DbLineFeature> target;
    BuildGdfGeocodingFixtureFDTA(gdf, [&](GdfFixtureBuilder& b, const GdfGeocodingFixtureFDTA& f) {
        b.Config().m_majorSupplierVersion = 2009;
        b.Config().m_minorSupplierVersion = 1;
        const auto munich = std::make_pair(uint16_t(1001), f.order8);
        const auto j0 = b.AddJunction(0, 0);
        const auto j1 = b.AddJunction(1000, 0);
        const auto j2 = b.AddJunction(2000, 0);
        const auto sign = Road(b, j0, j1, u"Hauptstraße", {}, { munich });
        target = Road(b, j1, j2, u"Ring", {}, { munich });
        GdfPointDef signPoint;
        signPoint.featureClassCode = 4410;
        const auto point = b.AddPoint(signPoint);
        // The three sign elements go one after the other into a single attribute, each beginning
        // with its 4J field. They are listed out of order on purpose of the check: 4J and 4K
        // together give the order, so 2 and 1 make 0x0201 and come last.
        std::vector<GdfAttributeField> elements;
        for (const auto& element : std::vector<std::vector<GdfAttributeField>> {
                 { Field(u"4J", 2), Field(u"4K", 1), Field(u"4G", 0, u"", b.AddName(u"Nürnberg")), Field(u"6K", 1) },
                 { Field(u"4J", 1), Field(u"4K", 2), Field(u"4E", 0, u"", b.AddName(u"12")), Field(u"6K", 3) },
                 { Field(u"4J", 1), Field(u"4K", 1), Field(u"4G", 0, u"", b.AddName(u"Augsburg")), Field(u"6K", 1) } })
            elements.insert(elements.end(), element.begin(), element.end());
        // The order of the parts matters: the road the sign is seen from, the sign point, and the
        // road it leads to, whose road name receives the sign.
        b.AddRelationship(
            2128, { GdfPart::Of(sign), GdfPart::Of(point), GdfPart::Of(target) }, { b.AddAttributes(elements) });
        // An address area on the ring, and one far from every road.
        for (const int32_t x : { 1400, 90000 }) {
            GdfAreaDef area;
            area.featureClassCode = 4160;
            // The first box spans 1400 to 1600 across y = 0 and so is crossed by the ring, which
            // runs from 1000 to 2000. The second begins at 90000, where no road is near.
            area.boundary
                = { { x, -100, 0 }, { x + 200, -100, 0 }, { x + 200, 100, 0 }, { x, 100, 0 }, { x, -100, 0 } };
            area.attributes
                = { b.AddAttributes({ Field(u"ON", 0, u"", b.AddName(x == 1400 ? u"Altstadt" : u"Fern")) }) };
            // No relationship ties the area to a road, so it can be assigned by position alone.
            b.AddArea(area);
        }
    });
    const std::string stem = m_folder.file("de-phonemes");
    // The last field, 42, is the key to the first field of the second file, so the name and its
    // phoneme meet only when both files are read.
    WriteGzip(stem + "_ne.txt.gz", "a|b|c|GER|e|Hauptstraße|g|42\n");
    WriteGzip(stem + "_pt.txt.gz", "42\t1\tx\t'haUpt@\tGER\t1\n");
    // The target is the common stem of the two files; the endings _ne.txt.gz and _pt.txt.gz are
    // not part of the configuration.
    const std::string configuration = StaticConfiguration("TeleAtlas",
        "      <Phonems><PhonemElement countryCode=\"49\" format=\"SAMPA STARREC\"><Target value=\"" + XmlEscaped(stem)
            + "\"/></PhonemElement></Phonems>\n");
    const std::string cluster = m_folder.file("teleatlas-cluster.dbs");
    LogCapture log;
    ASSERT_EQ(Compile(gdf, cluster, 1, log, true,
                  [&](AppConfig& job) {
                      job.m_clusterDbConfig.LoadStaticConfigurationFile(ZtString::FromUtf8(configuration.c_str()));
                  }),
        0);
    EXPECT_TRUE(log.Has(" Reading Address Areas 100.0%, FINISHED"));
    // "Altstadt" finds the ring, while "Fern" finds no edge and causes the message checked next.
    EXPECT_TRUE(log.Has("1 of 2 Address Areas assigned "));
    EXPECT_TRUE(log.Mentions("Cannot find edge for Address Area with oid:"));
    // The spelling has to stay as the log writes it, since the text is compared literally.
    EXPECT_TRUE(log.Has("1 lines of 2 assigend"));
    OpenCluster(cluster, gdf);
    const DbRoadName ring = Read(Read(EdgeOf(target)).m_roadName);
    // The name of the address area is added behind the road's own name and does not replace it.
    EXPECT_EQ(Texts(ring.m_officialNames), (std::vector<std::string> { "Ring", "Altstadt" }));
    ASSERT_EQ(ring.m_signpostInfos.size(), 1u);
    EXPECT_EQ(
        Texts(ring.m_signpostInfos[0].m_signpostStrings), (std::vector<std::string> { "Augsburg", "12", "Nürnberg" }))
        << "in the order 0x0101, 0x0102, 0x0201";
    // Comes from the sign element with the 4E field, and is set on the road the sign leads to.
    EXPECT_EQ(Text(ring.m_exitNumber), "12");
    dbCursor<DbString> strings;
    strings.select("m_text = 'Hauptstraße'");
    ASSERT_FALSE(strings->m_phonem.isNull());
}
