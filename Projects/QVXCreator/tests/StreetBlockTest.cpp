// The street block of a smallest unit: simple streets, complex streets with one, two and three
// border edges (the chain of the third from the last edge down), the address detail codes, the block
// read back through the street set reader, the streets' index words and the intersection block; and
// the state of a street administrative.
#include "FormatSets.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreet.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreetAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/RoutingOutputId.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/SmallestUnitExtensionsExporter/SmallestUnitIntersectionExporter.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/GeocodingConfigGenerator.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Streets/StreetExporter.h"
#include "Projects/QVXCreator/Import/GeocodingFI/FirstLevelArea.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace street_block_test {

namespace {

typedef std::vector<uint8_t> Bytes;

struct StreetDef {
    std::vector<int> edges; // indexes into the unit's edges
    bool complex;
    int32_t scope;
    bool houseNumbers;
    bool intersections;
};

} // namespace

TEST(StreetExporter, StreetBlockOfSimpleAndComplexStreets)
{
    TempFolder folder("street-block");
    const std::string path = folder.file("cluster.dbs");
    dbReference<DbSmallestUnit> unit;
    {
        ClusterFixtureBuilder b(path);
        b.AddClusterConfig(1, 0, 0);
        b.AddCountry(49, u"DE", u"DEU");
        const auto country = b.AddArea(AreaKind::Country, u"D", {}, 1, 49);
        const auto area = b.AddArea(AreaKind::Order8, u"Ort", country);
        b.AddAdministrativeCluster(3, { country, area });
        const dbRectangle rect(0, 0, 10, 10);
        const auto c0 = b.AddRoutingCluster(0, rect, 49, 1, 5);
        const auto c1 = b.AddRoutingCluster(2, rect, 49, 1, 7);
        std::vector<dbReference<DbRoutingEdge>> edges;
        for (int i = 0; i < 6; i++) {
            RoutingEdgeDef def;
            def.cluster = i < 3 ? c0 : c1;
            edges.push_back(b.AddRoutingEdge(def));
        }
        unit = b.AddSmallestUnit(area, u"12345", { c0, c1 }, 0);
        const StreetDef streets[] = {
            { { 1 }, false, 199, true, true }, // code 1: house numbers, not in scope
            { { 4 }, false, 200, false, true }, // code 2
            { { 0, 3 }, true, 200, true, true }, // code 0; two edges: bytes 3 and 4
            { { 2, 3, 5 }, true, 10, false, false }, // code 3; a chain of two entries
            { { 5 }, true, 10, false, false }, // one edge: multi-edge flag without more edges
        };
        dbCursor<DbSmallestUnit> units(dbCursorForUpdate);
        DbSmallestUnit& record = *units.at(unit);
        int32_t id = 1;
        for (const StreetDef& s : streets) {
            DbStreet street;
            street.m_name = b.AddString(u"Alte Straße " + std::u16string(1, char16_t('0' + id)), u"", 3, 49);
            street.m_major_id = id++;
            street.m_scopeEdgeCount = s.scope;
            DbStreetData data;
            data.m_street = insert(street);
            for (int e : s.edges)
                data.m_borderEdges.append(edges[e]);
            data.m_isComplex = s.complex;
            data.m_nameType = s.complex ? 2 : 0;
            data.m_nameNumber = s.complex ? 9 : 0;
            data.m_firstEdgeABDirection = id % 2 == 0;
            if (s.houseNumbers)
                data.m_houseNumbers.append(DbHouseNumberRange());
            if (s.intersections)
                data.m_intersetionEdges.append(edges[0]);
            record.m_streetData.append(data);
        }
        units.update();
        b.Finish();
    }
    ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(path, dbDatabase::dbReadOnly));
    OnBFormatConfigSet set;
    GeneratedFormatSet(set);
    AssertionRecorder recorder;
    IndexItemCollector<StreetIndexItem> streets(
        { IndexLayout::kIncomplete, false, IndexLayout::kStandard }, &IndexItemCollectorBase::StreetLeafSize, 100);
    IndexItemCollector<LocalStreetIndexItem> local(
        { IndexLayout::kIncomplete, false, IndexLayout::kStandard }, &LocalStreetIndexItem::LeafSize, 100);
    dbCursor<DbSmallestUnit> units;
    const DbSmallestUnit& record = *units.at(unit);
    StreetExporter exporter(&set, &streets, &local,
        DbAdministrative::GetCountryCodeRecord(DbAdministrative::GetCountryLevel(record.m_administrative)), 4, unit);
    Bytes block;
    exporter.ExportSmallestUnitStreets(record, block);
    EXPECT_TRUE(exporter.VerifyStreets(record, block));
    EXPECT_EQ(0u, recorder.Count());

    // Header: 2 simple, 3 complex, 2 clusters (layer 0 number 5, layer 2 number 7).
    const Bytes header = { 2, 3, 2, 5, 0, 0, 7, 0, 0x40 };
    EXPECT_EQ(header, Bytes(block.begin(), block.begin() + 9));
    // Simple streets: edge index, cluster position, direction bit 4, address code bits 5-6.
    EXPECT_EQ(Bytes({ 1, 0x00 | (1 << 5) | 0x10, 1, 0x01 | (2 << 5) }), Bytes(block.begin() + 9, block.begin() + 13));
    const uint8_t* complex = block.data() + 13;
    EXPECT_EQ(Bytes({ 0x02 | (9 << 2) | 0x40, 0, 0, 0, 1, 0 }), Bytes(complex, complex + 6)) << "two edges, code 0";
    EXPECT_EQ(0x80, complex[6] & 0x80) << "three edges: a chain";
    EXPECT_EQ(1, complex[9] & 1) << "more edges";
    EXPECT_EQ(0, complex[9] >> 1) << "its chain starts the chain area";
    EXPECT_EQ(3, complex[11] & 3);
    EXPECT_EQ(0x80, complex[12] & 0x80) << "one edge: multi-edge flag";
    EXPECT_EQ(0, complex[15] & 1) << "no more edges";
    // The chain: border edge 2 (edge 5: index 2 in cluster 1) with the follows bit, then border edge 1.
    EXPECT_EQ(Bytes({ 2, 0x81, 0, 0x01 }), Bytes(block.begin() + 31, block.end()));
    EXPECT_EQ(
        block.size(), StreetExporter::GetStreetBlockLength(block.data(), static_cast<uint32_t>(block.size()), set));

    // The index words: the unit number and street numbers in the area's index, the local index.
    const StreetIndexItem* item = streets.Find(ZtString("ALTE STRASSE 3"));
    ASSERT_NE(nullptr, item);
    ASSERT_EQ(1u, item->GetEntryCount());
    EXPECT_EQ(4u, item->GetEntries()[0].m_smallestUnitNumber);
    EXPECT_EQ(2u, item->GetEntries()[0].m_streetNumber);
    const LocalStreetIndexItem* own = local.Find(ZtString("ALTE STRASSE 5"));
    ASSERT_NE(nullptr, own);
    ASSERT_EQ(1u, own->GetEntryCount());
    EXPECT_EQ(4u, own->GetEntries()[0].m_streetNumber);
    EXPECT_EQ(5u, own->GetEntries()[0].m_id);

    // Intersections: streets 1 and 2 are in scope with an intersecting edge (edge 0, index 0 of
    // cluster 5); street 0 has 199 scope edges, so street 1's list starts with the gap 1.
    SmallestUnitIntersectionExporter intersections({ unit, unit });
    intersections.Export();
    EXPECT_EQ(0u, intersections.GetFailures());
    const Bytes list = { 0xA0, 0x00, 0x00, 0x00, 0x03 }; // kind 0, layer 0, cluster 5; entry 0; end
    Bytes expected = { 2, 0, 0, 0, 2, 1 };
    expected.insert(expected.end(), list.begin(), list.end());
    expected.push_back(0);
    expected.insert(expected.end(), list.begin(), list.end());
    const Bytes second(expected.begin() + 2, expected.end());
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(expected, intersections.GetBlock()) << "the same unit twice: two units written";
    SmallestUnitIntersectionExporter none({});
    none.Export();
    EXPECT_TRUE(none.GetBlock().empty()) << "no qualifying street: no block at all";
    EXPECT_EQ(0u, recorder.Count());
    ProDatabase::GetClusterDatabase().close();
}

// The state of a street administrative: the area below the country above its first street's unit.
TEST(StreetExporter, FirstLevelAreaOfAStreetAdministrative)
{
    TempFolder folder("first-level");
    const std::string path = folder.file("cluster.dbs");
    dbReference<DbAdministrative> state;
    dbReference<DbStreetAdministrative> named, empty;
    {
        ClusterFixtureBuilder b(path);
        const auto country = b.AddArea(AreaKind::Country, u"D", {}, 1, 49);
        state = b.AddArea(AreaKind::Plain, u"Bayern", country);
        const auto city = b.AddArea(AreaKind::Order8, u"München", state);
        const auto unit = b.AddSmallestUnit(city, u"80331");
        DbStreet street;
        street.m_smallestUnit = unit;
        DbStreetAdministrative record;
        record.m_streets.append(insert(street));
        named = insert(record);
        empty = insert(DbStreetAdministrative());
        b.Finish();
    }
    ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(path, dbDatabase::dbReadOnly));
    AssertionRecorder recorder;
    EXPECT_EQ(state, GetFirstLevelArea(named));
    EXPECT_EQ(0u, recorder.Count());
    EXPECT_TRUE(GetFirstLevelArea(empty).isNull());
    EXPECT_EQ(1u, recorder.Count());
    ProDatabase::GetClusterDatabase().close();
}

// The street block made with the routing edges' clusters read ahead (of all edges, or some, the
// others read by id) equals the block made reading each edge by id; an edge outside the exported
// area, never held by the table, takes its stored target id.
TEST(StreetExporter, StreetBlockWithTheEdgesReadAhead)
{
    TempFolder folder("street-edges");
    const std::string path = folder.file("cluster.dbs");
    dbReference<DbSmallestUnit> unit;
    std::vector<dbReference<DbRoutingEdge>> edges;
    {
        ClusterFixtureBuilder b(path);
        b.AddClusterConfig(1, 0, 0);
        b.AddCountry(49, u"DE", u"DEU");
        const auto country = b.AddArea(AreaKind::Country, u"D", {}, 1, 49);
        const auto area = b.AddArea(AreaKind::Order8, u"Ort", country);
        b.AddAdministrativeCluster(3, { country, area });
        const dbRectangle rect(0, 0, 10, 10);
        const auto c0 = b.AddRoutingCluster(0, rect, 49, 1, 5);
        const auto c1 = b.AddRoutingCluster(2, rect, 49, 1, 7);
        for (int i = 0; i < 6; i++) {
            RoutingEdgeDef def;
            def.cluster = i < 3 ? c0 : c1;
            edges.push_back(b.AddRoutingEdge(def));
        }
        {
            // Edge 5 lies outside: its id names place 1 of cluster 7 of layer 2.
            dbCursor<DbRoutingEdge> update(dbCursorForUpdate);
            update.at(edges[5])->m_outside = true;
            update->m_targetId = RoutingOutputId::ForRouting(2, 7, 1);
            update.update();
        }
        unit = b.AddSmallestUnit(area, u"12345", { c0, c1 }, 0);
        const std::vector<std::vector<int>> streets = { { 1 }, { 4 }, { 0, 3 }, { 2, 3, 5 }, { 5 } };
        dbCursor<DbSmallestUnit> units(dbCursorForUpdate);
        DbSmallestUnit& record = *units.at(unit);
        for (size_t s = 0; s < streets.size(); s++) {
            DbStreet street;
            street.m_name = b.AddString(u"Weg " + std::u16string(1, char16_t('0' + s)), u"", 3, 49);
            DbStreetData data;
            data.m_street = insert(street);
            for (int e : streets[s])
                data.m_borderEdges.append(edges[static_cast<size_t>(e)]);
            data.m_isComplex = streets[s].size() != 1 || s == 4;
            record.m_streetData.append(data);
        }
        units.update();
        b.Finish();
    }
    ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(path, dbDatabase::dbReadOnly));
    OnBFormatConfigSet set;
    GeneratedFormatSet(set);
    AssertionRecorder recorder;
    dbCursor<DbSmallestUnit> units;
    const DbSmallestUnit& record = *units.at(unit);
    const auto block = [&](const EdgeTargetIds::EdgeTable* table) {
        StreetExporter exporter(&set, nullptr, nullptr, dbReference<DbCountryCode>(), 4, unit, nullptr, table);
        Bytes out;
        exporter.ExportSmallestUnitStreets(record, out);
        EXPECT_TRUE(exporter.VerifyStreets(record, out));
        EXPECT_EQ(0u, exporter.GetFailures());
        return out;
    };
    const Bytes byId = block(nullptr);
    // The chain of street 3, from its last border edge down: edge 5 with its stored index 1 in
    // cluster 7 (the unit's second) and the follows bit, then edge 3, index 0 there.
    ASSERT_EQ(35u, byId.size());
    EXPECT_EQ(Bytes({ 1, 0x81, 0, 0x01 }), Bytes(byId.end() - 4, byId.end()));
    struct Case {
        const char* name;
        std::vector<int> ahead; // the edges in the table
    };
    const Case cases[] = {
        { "every edge", { 0, 1, 2, 3, 4, 5 } },
        { "some edges", { 1, 3, 5 } },
        { "no edge", {} },
    };
    for (const Case& c : cases) {
        EdgeTargetIds::EdgeTable table;
        dbCursor<DbRoutingEdge> read;
        read.setFields(EdgeTargetIds::EdgeTable::Fields());
        for (int e : c.ahead)
            table.Add(edges[static_cast<size_t>(e)].getOid(), *read.at(edges[static_cast<size_t>(e)]));
        EXPECT_EQ(byId, block(&table)) << c.name;
    }
    EXPECT_EQ(0u, recorder.Count());
    ProDatabase::GetClusterDatabase().close();
}

} // namespace street_block_test
