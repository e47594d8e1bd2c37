/*
 * Describes the map cluster, registers its table and puts its contents into drawing order. Each
 * kind of content supplies a numeric rank, read from its records or, for points, given by the
 * caller. One shared sort then orders the references by rank and object id. Sorting changes just
 * the lists in this object, not the records they refer to.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapCluster.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapPoint.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapPolygon.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/RunTimeIndexes.h"
#include "Projects/Database/ObjectDb/dbCursor.h"

#include <algorithm>
#include <vector>

DB_DESCRIBE(DbMapCluster, DB_KEY(m_zoomLevel, dbIndexed), DB_FIELD(m_clusterID), DB_FIELD(m_rect), DB_FIELD(m_polygons),
    DB_FIELD(m_edges), DB_FIELD(m_points), DB_FIELD(m_unitSize), DB_FIELD(m_exportZone))
DB_REGISTER_TABLE(DbMapCluster)

namespace {

// Puts the references into the order of their keys (keys[i] of references[i]), then of their object
// ids: key and id make one 64-bit number, compared at once.
template<class T> void SortByKeys(dbArray<dbReference<T>>& references, const std::vector<uint32_t>& keys)
{
    static_assert(sizeof(oid_t) == 4, "an id fills the low half of the number");
    std::vector<uint64_t> keyed;
    keyed.reserve(references.length());
    // The rank fills the high half and so decides first; the id settles ties. Rank 2 with id 7
    // becomes 0x0000000200000007, which sorts after rank 1 with any id.
    for (size_t i = 0; i < references.length(); ++i)
        keyed.push_back(static_cast<uint64_t>(keys[i]) << 32 | references[i].getOid());
    std::sort(keyed.begin(), keyed.end());
    // The cast drops the rank and leaves the id, from which the reference is rebuilt; no separate
    // permutation is needed.
    for (size_t i = 0; i < keyed.size(); ++i)
        references[i] = dbReference<T>(static_cast<oid_t>(keyed[i]));
}

// Sorts the references by the sort key of their records, then by object id. Each record is read once.
template<class T, class Key> void SortByKey(dbArray<dbReference<T>>& references, Key key)
{
    // A list of none or one is in order already, so its record isn't read.
    if (references.length() < 2)
        return;
    std::vector<uint32_t> keys;
    keys.reserve(references.length());
    dbCursor<T> cursor;
    // Keys are gathered in list order, since SortByKeys pairs them with the references by
    // position.
    for (const dbReference<T>& reference : references)
        keys.push_back(key(*cursor.at(reference)));
    SortByKeys(references, keys);
}

} // namespace

void DbMapCluster::SortContents()
{
    SortEdgesAndPolygons();
    SortByKey(m_points, [](const DbMapPoint& point) { return static_cast<uint32_t>(point.m_type); });
}

void DbMapCluster::SortEdgesAndPolygons()
{
    SortByKey(m_edges, [](const DbMapEdge& edge) { return DbMapEdge::GetCategoryRank(edge.GetTypeHigh()); });
    SortByKey(m_polygons, [](const DbMapPolygon& polygon) { return DbMapPolygon::GetDrawRank(polygon.m_type); });
}

void DbMapCluster::SortPointsByType(const std::vector<uint16_t>& types)
{
    if (m_points.length() < 2)
        return;
    // Widened to the key type of the shared sort. There must be at least as many types as points,
    // because each point's position is used to look up its type.
    SortByKeys(m_points, std::vector<uint32_t>(types.begin(), types.end()));
}

bool DbMapCluster::CreateIndexes()
{
    return CreateRunTimeIndexes(dbTable(), { u"m_rect", u"m_exportZone" });
}
