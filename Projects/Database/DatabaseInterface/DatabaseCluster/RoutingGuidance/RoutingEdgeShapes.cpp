#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/RoutingEdgeShapes.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/Database/ObjectDb/dbTable.h"

#include <algorithm>
#include <cstring>
#include <chrono>
#include <cstdio>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>

namespace {

// The key under which a database keeps its shapes.
const char kShapesKey = 0;

} // namespace

template<class Value>
bool RoutingEdgeShapes::Runs<Value>::find(oid_t oid, const Value*& values, size_t& count, uint8_t& tag) const
{
    const size_t bucket = oid >> m_shift;
    if (bucket + 1 >= m_firstOf.size())
        return false;
    for (size_t i = m_firstOf[bucket], end = m_firstOf[bucket + 1]; i < end; ++i) {
        const Entry& entry = m_entries[i];
        if (entry.oid != oid)
            continue;
        if (entry.count == kRemoved)
            return false;
        if constexpr (kInline) {
            if (entry.count == 1) {
                values = &entry.start;
                count = 1;
                tag = static_cast<uint8_t>(entry.tag);
                return true;
            }
        }
        values = m_pool.data() + entry.start;
        count = entry.count;
        tag = static_cast<uint8_t>(entry.tag);
        return true;
    }
    return false;
}

template<class Value>
typename RoutingEdgeShapes::Runs<Value>::Entry* RoutingEdgeShapes::Runs<Value>::entryOf(oid_t oid)
{
    const size_t bucket = oid >> m_shift;
    if (bucket + 1 >= m_firstOf.size())
        return nullptr;
    for (size_t i = m_firstOf[bucket], end = m_firstOf[bucket + 1]; i < end; ++i) {
        if (m_entries[i].oid == oid)
            return &m_entries[i];
    }
    return nullptr;
}

template<class Value>
void RoutingEdgeShapes::Runs<Value>::append(oid_t oid)
{
    const uint32_t slot = static_cast<uint32_t>(m_entries.size());
    m_entries.push_back(Entry { oid, 0, kRemoved, 0 });
    ++m_removed;
    const size_t bucket = oid >> m_shift;
    // Ids far apart would make many empty buckets: larger buckets then.
    if (bucket + 2 > 2 * m_entries.size() + 1024) {
        rebuildBuckets();
        return;
    }
    m_firstOf.resize(std::max(m_firstOf.size(), bucket + 2), slot);
    m_firstOf[bucket + 1] = slot + 1;
}

template<class Value>
void RoutingEdgeShapes::Runs<Value>::rebuildBuckets()
{
    const size_t largest = m_entries.empty() ? 0 : m_entries.back().oid;
    while ((largest >> m_shift) + 2 > 2 * m_entries.size() + 1024)
        ++m_shift;
    m_firstOf.assign(m_entries.empty() ? 0 : (largest >> m_shift) + 2, 0);
    for (const Entry& entry : m_entries)
        ++m_firstOf[(entry.oid >> m_shift) + 1];
    for (size_t b = 1; b < m_firstOf.size(); ++b)
        m_firstOf[b] += m_firstOf[b - 1];
}

template<class Value>
void RoutingEdgeShapes::Runs<Value>::write(oid_t oid, const Value* values, size_t count, uint8_t tag)
{
    if (count >= kRemoved)
        throw std::length_error("routing edge shapes: run too long");
    Entry* entry = nullptr;
    // New records come with ascending ids: they are appended.
    if (m_entries.empty() || oid > m_entries.back().oid) {
        append(oid);
        entry = &m_entries.back();
    } else if (!(entry = entryOf(oid))) {
        const auto at = std::lower_bound(
            m_entries.begin(), m_entries.end(), oid, [](const Entry& e, oid_t id) { return e.oid < id; });
        entry = &*m_entries.insert(at, Entry { oid, 0, kRemoved, 0 });
        ++m_removed;
        const size_t slot = static_cast<size_t>(entry - m_entries.data());
        rebuildBuckets();
        entry = &m_entries[slot];
    }
    if (entry->count == kRemoved)
        --m_removed;
    const size_t old = inPool(*entry) ? entry->count : 0;
    if (kInline && count == 1) {
        m_garbage += old;
        std::memcpy(&entry->start, values, sizeof entry->start);
    } else if (count <= old) {
        // In place; what is left over of the old run is garbage.
        std::copy(values, values + count, m_pool.begin() + entry->start);
        m_garbage += old - count;
    } else {
        if (m_pool.size() + count > std::numeric_limits<uint32_t>::max())
            throw std::length_error("routing edge shapes: pool too large");
        m_garbage += old;
        entry->start = static_cast<uint32_t>(m_pool.size());
        m_pool.insert(m_pool.end(), values, values + count);
    }
    entry->count = static_cast<uint32_t>(count);
    entry->tag = tag;
    if ((m_garbage > (1u << 16) && m_garbage > m_pool.size() / 2)
        || (m_removed > (1u << 16) && m_removed > m_entries.size() / 2))
        compact();
}

template<class Value>
void RoutingEdgeShapes::Runs<Value>::remove(oid_t oid)
{
    Entry* entry = entryOf(oid);
    if (!entry || entry->count == kRemoved)
        return;
    // The entry stays, marked removed, until the next compaction.
    m_garbage += inPool(*entry) ? entry->count : 0;
    entry->count = kRemoved;
    ++m_removed;
}

template<class Value>
void RoutingEdgeShapes::Runs<Value>::clear()
{
    *this = Runs();
}

template<class Value>
void RoutingEdgeShapes::Runs<Value>::compact()
{
    std::vector<Value> pool;
    pool.reserve(m_pool.size() - m_garbage);
    size_t kept = 0;
    for (const Entry& entry : m_entries) {
        if (entry.count == kRemoved)
            continue;
        Entry moved = entry;
        if (inPool(entry)) {
            moved.start = static_cast<uint32_t>(pool.size());
            pool.insert(pool.end(), m_pool.begin() + entry.start, m_pool.begin() + entry.start + entry.count);
        }
        m_entries[kept++] = moved;
    }
    m_entries.resize(kept);
    m_entries.shrink_to_fit();
    m_pool.swap(pool);
    m_garbage = 0;
    m_removed = 0;
    rebuildBuckets();
}

RoutingEdgeShapes::RoutingEdgeShapes(const dbTable& routingEdges, const dbTable& guidanceEdges)
    : m_routingEdges(&routingEdges), m_guidanceEdges(&guidanceEdges)
{
}

RoutingEdgeShapes::~RoutingEdgeShapes() = default;

RoutingEdgeShapes* RoutingEdgeShapes::Of(dbDatabase& database)
{
    if (dbTableFollower* kept = database.findFollower(&kShapesKey)) {
        RoutingEdgeShapes* shapes = static_cast<RoutingEdgeShapes*>(kept);
        return shapes->m_broken ? nullptr : shapes;
    }
    dbTable* routingEdges = database.findTable(DbRoutingEdge::dbTable().getName());
    dbTable* guidanceEdges = database.findTable(DbGuidanceEdge::dbTable().getName());
    if (!routingEdges || !guidanceEdges)
        return nullptr;
    RoutingEdgeShapes& shapes = static_cast<RoutingEdgeShapes&>(database.keepFollower(
        &kShapesKey, std::unique_ptr<dbTableFollower>(new RoutingEdgeShapes(*routingEdges, *guidanceEdges))));
    try {
        auto t0 = std::chrono::steady_clock::now();
        shapes.load(database);
        fprintf(stderr, "TMP shapes load %.3f s\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    } catch (const std::bad_alloc&) {
        shapes.m_broken = true;
    } catch (const std::length_error&) {
        shapes.m_broken = true;
    } catch (...) {
        database.dropFollower(&kShapesKey);
        throw;
    }
    if (shapes.m_broken) {
        // Kept, empty and broken, so that the searches do not try again while the database is open.
        shapes.m_edges.clear();
        shapes.m_points.clear();
        return nullptr;
    }
    routingEdges->addFollower(&shapes);
    guidanceEdges->addFollower(&shapes);
    return &shapes;
}

void RoutingEdgeShapes::load(dbDatabase& database)
{
    {
        dbCursor<DbGuidanceEdge> guidance(&database);
        guidance.setFields("m_coordList");
        if (guidance.select()) {
            do
                follow(*m_guidanceEdges, guidance.currentOid(), guidance.get());
            while (guidance.next());
        }
    }
    dbCursor<DbRoutingEdge> edges(&database);
    edges.setFields("m_layer, m_guidanceEdges");
    if (edges.select()) {
        do
            follow(*m_routingEdges, edges.currentOid(), edges.get());
        while (edges.next());
    }
}

bool RoutingEdgeShapes::FindEdge(oid_t oid, uint8_t& layer, const oid_t*& guidanceEdges, size_t& count) const
{
    return m_edges.find(oid, guidanceEdges, count, layer);
}

bool RoutingEdgeShapes::FindPoints(oid_t oid, const DbCoord*& points, size_t& count) const
{
    uint8_t tag = 0;
    return m_points.find(oid, points, count, tag);
}

void RoutingEdgeShapes::follow(const dbTable& table, oid_t oid, const void* record)
{
    if (&table == m_routingEdges) {
        const DbRoutingEdge& edge = *static_cast<const DbRoutingEdge*>(record);
        m_ids.clear();
        for (const dbReference<DbGuidanceEdge>& guidance : edge.m_guidanceEdges)
            m_ids.push_back(guidance.getOid());
        m_edges.write(oid, m_ids.data(), m_ids.size(), edge.m_layer);
    } else if (&table == m_guidanceEdges) {
        const dbArray<DbCoord>& points = static_cast<const DbGuidanceEdge*>(record)->m_coordList;
        m_points.write(oid, points.get(), points.length(), 0);
    }
}

void RoutingEdgeShapes::written(const dbTable& table, oid_t oid, const void* record)
{
    if (m_broken)
        return;
    try {
        follow(table, oid, record);
    } catch (const std::bad_alloc&) {
        m_broken = true;
    } catch (const std::length_error&) {
        m_broken = true;
    }
    if (m_broken) {
        m_edges.clear();
        m_points.clear();
    }
}

void RoutingEdgeShapes::removed(const dbTable& table, oid_t oid)
{
    if (&table == m_routingEdges)
        m_edges.remove(oid);
    else if (&table == m_guidanceEdges)
        m_points.remove(oid);
}

void RoutingEdgeShapes::removedAll(const dbTable& table)
{
    if (&table == m_routingEdges)
        m_edges.clear();
    else if (&table == m_guidanceEdges)
        m_points.clear();
}
