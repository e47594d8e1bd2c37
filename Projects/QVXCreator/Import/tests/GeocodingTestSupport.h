#pragma once

// Helpers of the geocoding stage's tests: a cluster database open for writing with countries and the
// configuration record, a small routing graph with road names, and an in-memory permanent store.

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrativeCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreet.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbRoadName.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/PermanentStorage/tests/MemoryStore.h"
#include "Projects/QVXCreator/DbAccess/tests/DbAccessTestSupport.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace GeocodingTest {

inline std::string Utf8(const char16_t* text)
{
    return Utf8(DbTextToZt(text));
}

using StoreTest::FakePermanentStorage;

// A cluster database open for writing for the lifetime of the object: DEU (49), GBR (44) and USA
// (100), and the configuration record of the supplier (0 NAVTEQ, 1 TeleAtlas).
class ClusterDb {
public:
    explicit ClusterDb(int32_t supplier = 0)
        : m_builder(new ClusterFixtureBuilder(m_folder.file("cluster.dbs")))
    {
        m_builder->AddClusterConfig(2009, 1, supplier);
        m_builder->AddCountry(49, u"DE", u"DEU", u"Deutschland");
        m_builder->AddCountry(44, u"GB", u"GBR", u"Great Britain");
        m_builder->AddCountry(100, u"US", u"USA", u"United States");
    }
    ~ClusterDb() { m_builder->Finish(); }
    ClusterDb(const ClusterDb&) = delete;
    ClusterDb& operator=(const ClusterDb&) = delete;

    ClusterFixtureBuilder& Builder() { return *m_builder; }
    ClusterFixtureBuilder* operator->() { return m_builder.get(); }
    std::string File(const std::string& name) { return m_folder.file(name); }

private:
    TempFolder m_folder { "geocoding" };
    std::unique_ptr<ClusterFixtureBuilder> m_builder;
};

// A copy of a record; its texts are gone with the cursor (read texts through a cursor of the test).
template<class T> T Load(dbReference<T> reference)
{
    dbCursor<T> cursor;
    return *cursor.at(reference);
}

template<class T> int Count()
{
    dbCursor<T> cursor;
    return cursor.select();
}

template<class T, class F> void Change(dbReference<T> reference, F change)
{
    dbCursor<T> cursor(dbCursorForUpdate);
    change(*cursor.at(reference));
    cursor.update();
}

inline std::string TextOf(dbReference<DbString> string)
{
    if (string.isNull())
        return std::string();
    dbCursor<DbString> strings;
    return Utf8(strings.at(string)->m_text);
}

inline std::string FirstName(dbReference<DbAdministrative> area)
{
    const DbAdministrative record = Load(area);
    return record.m_names.empty() ? std::string() : TextOf(record.m_names[0].m_name);
}

inline std::string Hierarchy(dbReference<DbAdministrative> area)
{
    dbCursor<DbAdministrative> cursor;
    return Utf8(cursor.at(area)->m_officialCodeHierarchy);
}

inline void SetHierarchy(ClusterFixtureBuilder& builder, dbReference<DbAdministrative> area, const std::u16string& code)
{
    const char16_t* kept = builder.Keep(code);
    Change(area, [kept](DbAdministrative& record) { record.m_officialCodeHierarchy = kept; });
}

// A routing graph of a test: nodes on a line, edges with road names of official names, and the
// streets of smallest units.
class Graph {
public:
    explicit Graph(ClusterFixtureBuilder& builder)
        : m_builder(builder)
    {
    }

    dbReference<DbRoutingNode> Node()
    {
        m_x += 100;
        return m_builder.AddRoutingNode(m_x, 0);
    }

    // An edge from a to b whose road name has the official names (none: no road name).
    dbReference<DbRoutingEdge> Edge(dbReference<DbRoutingNode> a, dbReference<DbRoutingNode> b,
        const std::vector<std::u16string>& names, dbReference<DbRoutingCluster> cluster = {},
        const std::vector<DbHouseNumberRange>& houseNumbers = {})
    {
        RoutingEdgeDef def;
        def.nodeA = a;
        def.nodeB = b;
        def.cluster = cluster;
        const dbReference<DbRoutingEdge> edge = m_builder.AddRoutingEdge(def);
        dbReference<DbRoadName> roadName;
        if (!names.empty()) {
            DbRoadName record;
            for (const std::u16string& name : names)
                record.m_officialNames.append(m_builder.AddString(name));
            roadName = insert(record);
        }
        Change(edge, [&](DbRoutingEdge& record) {
            record.m_roadName = roadName;
            for (const DbHouseNumberRange& range : houseNumbers)
                record.m_houseNumbers.append(range);
        });
        return edge;
    }

    // The street of the name in the unit (made when new) with the edges added.
    dbReference<DbStreet> Street(dbReference<DbSmallestUnit> unit, const std::u16string& name,
        const std::vector<dbReference<DbRoutingEdge>>& edges)
    {
        const dbReference<DbString> string = m_builder.AddString(name);
        dbReference<DbStreet> street;
        dbCursor<DbSmallestUnit> units(dbCursorForUpdate);
        DbSmallestUnit* record = units.at(unit);
        for (const dbReference<DbRoutingEdge>& edge : edges)
            record->AddStreetEdge(unit, string, edge, street);
        units.update();
        return street;
    }

    // A street of the name whose parts are count separate edges.
    dbReference<DbStreet> StreetOfParts(dbReference<DbSmallestUnit> unit, const std::u16string& name, int count)
    {
        std::vector<dbReference<DbRoutingEdge>> edges;
        for (int i = 0; i < count; i++)
            edges.push_back(Edge(Node(), Node(), { name }));
        return Street(unit, name, edges);
    }

private:
    ClusterFixtureBuilder& m_builder;
    int32_t m_x = 0;
};

inline DbHouseNumberRange Range(bool left, const char* first, const char* last, int32_t type = 1, bool mixed = false)
{
    DbHouseNumberRange range;
    range.m_leftSide = left;
    range.m_mixed = mixed;
    range.m_type = type;
    range.SetNumbers(ZtString(first), ZtString(last));
    return range;
}

// "L 1 2-10" for a left range of kind 1 ("m" after the side for a mixed one).
inline std::string Describe(const DbHouseNumberRange& range)
{
    return std::string(range.m_leftSide ? "L" : "R") + (range.m_mixed ? "m " : " ") + std::to_string(range.m_type) + " "
        + Utf8(range.m_firstNumber) + "-" + Utf8(range.m_lastNumber);
}

template<class List> std::vector<std::string> DescribeAll(const List& ranges)
{
    std::vector<std::string> texts;
    for (const DbHouseNumberRange& range : ranges)
        texts.push_back(Describe(range));
    return texts;
}

inline std::vector<std::string> DescribeAll(const WkArrayExtL<DbHouseNumberRange>& ranges)
{
    std::vector<std::string> texts;
    for (int32_t i = 0; i < ranges.GetSize(); i++)
        texts.push_back(Describe(ranges[i]));
    return texts;
}

} // namespace GeocodingTest
