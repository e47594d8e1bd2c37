/*
 * Keeps in memory the guidance edge ids and layer of routing edges and the points of guidance
 * edges, so that searches need not read the records. Of loads both tables, or Gather, gather and
 * Keep build the same from records handed in; written, removed and removedAll then follow later
 * changes. Entries are sorted by object id, found through buckets, and refer to two shared lists
 * that compact tidies. Alongside, bound and moved track how far points may lie outside their
 * routing edge's rectangle. If something cannot be held, fail empties it all and Of returns null.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/RoutingEdgeShapes.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/Database/ObjectDb/dbTable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <new>

namespace {

// The key under which a database keeps its shapes.
const char kShapesKey = 0;

// A record that the entries cannot hold.
struct CannotHold { };

} // namespace

// The two addresses are what tells the tables apart later: follow, removed and removedAll compare
// the table they are given with them and ignore any other.
RoutingEdgeShapes::RoutingEdgeShapes(const dbTable& routingEdges, const dbTable& guidanceEdges)
    : m_routingEdges(&routingEdges)
    , m_guidanceEdges(&guidanceEdges)
{
}

RoutingEdgeShapes::~RoutingEdgeShapes() = default;

RoutingEdgeShapes* RoutingEdgeShapes::Of(dbDatabase& database)
{
    // Only RoutingEdgeShapes are kept under this key, which makes the cast valid. Shapes that
    // broke earlier are found here as well and answered with null, without another load.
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
    // Running out of memory, or a record that does not fit, costs only the shapes: they are
    // emptied and the caller gets null. Any other exception, such as a dbException from a cursor,
    // drops the half-filled shapes and goes on to the caller, so the next call loads afresh.
    try {
        shapes.load(database);
    } catch (const std::bad_alloc&) {
        shapes.fail();
    } catch (const CannotHold&) {
        shapes.fail();
    } catch (...) {
        database.dropFollower(&kShapesKey);
        throw;
    }
    // Broken shapes stay kept, empty, so that the searches do not try again while the database is
    // open.
    if (shapes.m_broken)
        return nullptr;
    // The tables get their follower only after a complete load, so shapes that broke while loading
    // are not told of writes.
    routingEdges->addFollower(&shapes);
    guidanceEdges->addFollower(&shapes);
    return &shapes;
}

std::unique_ptr<RoutingEdgeShapes> RoutingEdgeShapes::Gather(dbDatabase& database)
{
    // Shapes already kept, even broken ones, make gathering pointless, because Keep would prefer
    // them to the gathered ones.
    if (database.findFollower(&kShapesKey))
        return nullptr;
    dbTable* routingEdges = database.findTable(DbRoutingEdge::dbTable().getName());
    dbTable* guidanceEdges = database.findTable(DbGuidanceEdge::dbTable().getName());
    if (!routingEdges || !guidanceEdges)
        return nullptr;
    return std::unique_ptr<RoutingEdgeShapes>(new RoutingEdgeShapes(*routingEdges, *guidanceEdges));
}

// Enters one record the way load does. Records should come in ascending object id over both
// tables: bound puts a routing edge off only for a missing guidance edge with a higher id, and
// lists it as unbounded when one with a lower id is missing. After a failure further records are
// ignored.
void RoutingEdgeShapes::gather(const dbTable& table, oid_t oid, const void* record)
{
    if (m_broken)
        return;
    try {
        follow(table, oid, record, true);
    } catch (const std::bad_alloc&) {
        fail();
    } catch (const CannotHold&) {
        fail();
    }
}

RoutingEdgeShapes* RoutingEdgeShapes::Keep(dbDatabase& database, std::unique_ptr<RoutingEdgeShapes> gathered)
{
    // Kept shapes win over gathered ones. With nothing gathered and nothing kept, Of reads the
    // tables itself.
    if (!gathered || database.findFollower(&kShapesKey))
        return Of(database);
    if (!gathered->m_broken) {
        try {
            // This enters no records, so CannotHold cannot arise here and only lack of memory has
            // to be handled.
            gathered->finishLoad();
        } catch (const std::bad_alloc&) {
            gathered->fail();
        }
    }
    // Broken shapes stay kept, as those of Of.
    RoutingEdgeShapes& shapes
        = static_cast<RoutingEdgeShapes&>(database.keepFollower(&kShapesKey, std::move(gathered)));
    if (shapes.m_broken)
        return nullptr;
    database.findTable(DbRoutingEdge::dbTable().getName())->addFollower(&shapes);
    database.findTable(DbGuidanceEdge::dbTable().getName())->addFollower(&shapes);
    return &shapes;
}

void RoutingEdgeShapes::load(dbDatabase& database)
{
    // Both tables at once, in object id order, so that every entry is appended.
    dbCursor<DbGuidanceEdge> guidance(&database);
    guidance.setFields(kGuidanceEdgeFields);
    dbCursor<DbRoutingEdge> edges(&database);
    edges.setFields(kRoutingEdgeFields);
    bool moreGuidance = guidance.select();
    bool moreEdges = edges.select();
    // The two selections are merged by object id. Guidance edges 3 and 8 and routing edge 5 are
    // entered as 3, 5, 8. Reading one table after the other would force write to insert in the
    // middle, which moves entries and rebuilds the buckets each time.
    while (moreGuidance || moreEdges) {
        if (moreGuidance && (!moreEdges || guidance.currentOid() < edges.currentOid())) {
            follow(*m_guidanceEdges, guidance.currentOid(), guidance.get(), true);
            moreGuidance = guidance.next() != nullptr;
        } else {
            follow(*m_routingEdges, edges.currentOid(), edges.get(), true);
            moreEdges = edges.next() != nullptr;
        }
    }
    finishLoad();
}

void RoutingEdgeShapes::finishLoad()
{
    // These routing edges came before one of their guidance edges. All records are in by now, so
    // loading is false: a guidance edge still missing makes the routing edge unbounded. It also
    // keeps bound from adding to m_pending while this loop walks it.
    for (const auto& pending : m_pending)
        bound(pending.first, pending.second, false);
    m_pending.release();
    // Grown a quarter at a time, the lists could hold a quarter more than they need for as long as
    // the database stays open.
    m_entries.shrink_to_fit();
    m_firstOf.shrink_to_fit();
    m_ids.shrink_to_fit();
    m_points.shrink_to_fit();
}

// Gives up the shapes for good. The object itself stays, as the database and its tables may still
// refer to it, and m_broken makes the followers return at once. Swapping with an empty temporary
// gives the memory back, which clear() need not do.
void RoutingEdgeShapes::fail()
{
    m_broken = true;
    m_entries.release();
    m_firstOf.release();
    m_ids.release();
    m_points.release();
    std::vector<oid_t>().swap(m_unbounded);
    m_pending.release();
    std::unordered_map<oid_t, double>().swap(m_drift);
}

// Bucket b covers the entries from m_firstOf[b] up to, but not including, m_firstOf[b + 1], so the
// last element of m_firstOf serves only as an end. An object id has one entry at most, so the
// first match decides: if it is removed or of the other kind, the result is null.
const RoutingEdgeShapes::Entry* RoutingEdgeShapes::find(oid_t oid, Kind kind) const
{
    const size_t bucket = oid >> m_shift;
    if (bucket + 1 >= m_firstOf.size())
        return nullptr;
    for (size_t i = m_firstOf[bucket], end = m_firstOf[bucket + 1]; i < end; ++i) {
        const Entry& entry = m_entries[i];
        if (entry.oid == oid)
            return entry.kind == kind && entry.count != kRemoved ? &entry : nullptr;
    }
    return nullptr;
}

template<class Found> void RoutingEdgeShapes::findAll(const oid_t* oids, size_t count, Kind kind, Found found) const
{
    // bench/routing_edge_search, 10^6 edges: a lookup waits for two reads from memory (the bucket,
    // then its entries) of some 0.15 us each, and a candidate's points for a third; started
    // together for all candidates, they cost about as much as one lookup.
    const size_t group = 32;
    // Each group is passed over three times: the first pass requests the buckets, the second reads
    // them to request the entries, and the third does the lookups. Small groups keep the requested
    // memory from being pushed out of the cache before it is used.
    for (size_t first = 0; first < count; first += group) {
        const size_t last = std::min(count, first + group);
        for (size_t i = first; i < last; ++i) {
            const size_t bucket = oids[i] >> m_shift;
            if (bucket + 1 < m_firstOf.size())
                __builtin_prefetch(&m_firstOf[bucket]);
        }
        for (size_t i = first; i < last; ++i) {
            const size_t bucket = oids[i] >> m_shift;
            if (bucket + 1 < m_firstOf.size() && m_firstOf[bucket] < m_entries.size())
                __builtin_prefetch(&m_entries[m_firstOf[bucket]]);
        }
        for (size_t i = first; i < last; ++i)
            found(i, find(oids[i], kind));
    }
}

// An edge that is not held gets only held = false; its other fields stay as they were, so the
// caller must test held first. The pointers lead into m_entries or m_ids and last only until the
// next change of the shapes.
void RoutingEdgeShapes::FindEdges(const oid_t* oids, size_t count, Edge* edges) const
{
    findAll(oids, count, RoutingEdge, [&](size_t i, const Entry* entry) {
        Edge& edge = edges[i];
        edge.held = entry != nullptr;
        if (!entry)
            return;
        edge.layer = static_cast<uint8_t>(entry->tag);
        edge.count = entry->count;
        // A single guidance edge id is stored in start itself, so the result points at that field,
        // not into m_ids.
        edge.guidanceEdges = edge.count == 1 ? &entry->start : m_ids.data() + entry->start;
    });
}

void RoutingEdgeShapes::FindPoints(const oid_t* oids, size_t count, Points* points) const
{
    findAll(oids, count, GuidanceEdge, [&](size_t i, const Entry* entry) {
        Points& found = points[i];
        found.held = entry != nullptr;
        if (!entry)
            return;
        found.count = entry->count;
        found.points = m_points.data() + entry->start;
        // The caller is likely to read the points next, so their memory is requested while the
        // rest of the group is looked up.
        if (found.count)
            __builtin_prefetch(found.points);
    });
}

// Unlike find, this also returns removed entries and those of either kind, so that write can
// revive the entry of an object id instead of inserting a second one.
RoutingEdgeShapes::Entry* RoutingEdgeShapes::entryOf(oid_t oid)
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

// Tells whether the entry occupies a stretch of m_ids. A routing edge with a single guidance edge
// does not, as its start is an id and not a position; treating it as a position would corrupt the
// garbage count and the copying in compact.
bool RoutingEdgeShapes::inIds(const Entry& entry) const
{
    return entry.count != kRemoved && entry.kind == RoutingEdge && entry.count != 1;
}

bool RoutingEdgeShapes::inPoints(const Entry& entry) const
{
    return entry.count != kRemoved && entry.kind == GuidanceEdge;
}

// Adds an entry at the end, so the object id has to be higher than all those held. It starts as
// removed and is counted so; write takes it out of that count when it fills in the values.
RoutingEdgeShapes::Entry& RoutingEdgeShapes::append(oid_t oid)
{
    const uint32_t slot = static_cast<uint32_t>(m_entries.size());
    m_entries.push_back(Entry { oid, 0, kRemoved, RoutingEdge, 0 });
    ++m_removed;
    const size_t bucket = oid >> m_shift;
    if (bucket + 2 > 2 * m_entries.size() + 1024) {
        // Ids far apart would make many empty buckets: larger buckets then.
        rebuildBuckets();
    } else {
        // Skipped buckets get the slot as both start and end and are thus empty. With m_shift 0,
        // object id 5 and then 7 leave m_firstOf[6] = 1, m_firstOf[7] = 1 and m_firstOf[8] = 2:
        // bucket 6 is empty and bucket 7 holds slot 1.
        m_firstOf.resize(std::max(m_firstOf.size(), bucket + 2), slot);
        m_firstOf[bucket + 1] = slot + 1;
    }
    return m_entries.back();
}

void RoutingEdgeShapes::rebuildBuckets()
{
    const size_t largest = m_entries.empty() ? 0 : m_entries.back().oid;
    // Widens the buckets until their number is in proportion to the entries; m_shift is never
    // lowered. A single entry with object id 1000000 allows 1026 elements, which a shift of 9
    // exceeds with 1955 and a shift of 10 meets with 978.
    while ((largest >> m_shift) + 2 > 2 * m_entries.size() + 1024)
        ++m_shift;
    m_firstOf.assign(m_entries.empty() ? 0 : (largest >> m_shift) + 2, 0);
    // Counts each bucket's entries one place further on, and the sums below turn the counts into
    // starts. With m_shift 0, object ids 1 and 3 give the counts 0, 0, 1, 0, 1 and the starts 0,
    // 0, 1, 1, 2.
    for (const Entry& entry : m_entries)
        ++m_firstOf[(entry.oid >> m_shift) + 1];
    for (size_t b = 1; b < m_firstOf.size(); ++b)
        m_firstOf[b] += m_firstOf[b - 1];
}

void RoutingEdgeShapes::write(oid_t oid, Kind kind, uint8_t tag, const oid_t* ids, const DbCoord* points, size_t count)
{
    // The count doubles as the mark of a removed entry, so a real count must stay below kRemoved.
    if (count >= kRemoved)
        throw CannotHold();
    // New records come with ascending ids: they are appended.
    Entry* entry = nullptr;
    if (m_entries.empty() || oid > m_entries.back().oid) {
        entry = &append(oid);
    } else if (!(entry = entryOf(oid))) {
        // An object id below the highest one that has no entry is inserted in order, since find
        // and the buckets rely on the sorting. The slots behind it shift, so the buckets are
        // rebuilt, and the entry is fetched anew because the insertion may move the storage.
        const auto at = std::lower_bound(
            m_entries.begin(), m_entries.end(), oid, [](const Entry& e, oid_t id) { return e.oid < id; });
        const size_t slot = static_cast<size_t>(at - m_entries.begin());
        m_entries.insert(at, Entry { oid, 0, kRemoved, RoutingEdge, 0 });
        ++m_removed;
        rebuildBuckets();
        entry = &m_entries[slot];
    } else if (entry->count != kRemoved && entry->kind != kind) {
        throw CannotHold();
    }
    // What the record held before becomes garbage unless the new values fit in its place.
    const bool oldInIds = inIds(*entry);
    // These values must be read before the entry is changed, as inIds and inPoints look at its old
    // count and kind.
    const bool oldInPoints = inPoints(*entry);
    const size_t old = oldInIds || oldInPoints ? entry->count : 0;
    const bool samePool = kind == RoutingEdge ? oldInIds : oldInPoints;
    if (entry->count == kRemoved)
        --m_removed;
    // The id goes into the entry itself, so whatever stretch of a list the entry had is garbage in
    // full.
    if (kind == RoutingEdge && count == 1) {
        m_garbage += old;
        entry->start = ids[0];
    } else if (samePool && count <= old) {
        if (kind == RoutingEdge)
            std::copy(ids, ids + count, m_ids.begin() + entry->start);
        else
            std::copy(points, points + count, m_points.begin() + entry->start);
        // Going from 5 points to 3 reuses the place and leaves 2 as garbage. Going from 3 to 5
        // appends all 5 below and leaves the old 3 as garbage.
        m_garbage += old - count;
    } else {
        const size_t size = kind == RoutingEdge ? m_ids.size() : m_points.size();
        // start has 32 bits, so positions in the lists must not go beyond that.
        if (size + count > std::numeric_limits<uint32_t>::max())
            throw CannotHold();
        m_garbage += old;
        entry->start = static_cast<uint32_t>(size);
        if (kind == RoutingEdge)
            m_ids.append(ids, ids + count);
        else
            m_points.append(points, points + count);
    }
    entry->count = static_cast<uint32_t>(count);
    entry->kind = kind;
    entry->tag = tag;
    // Compacting copies both lists, so it waits until the garbage is large and also more than half
    // of them: 70000 dead elements out of 100000 start it, out of 200000 they do not. It comes
    // last because it invalidates the entry pointer.
    if (m_garbage > (1u << 16) && m_garbage > (m_ids.size() + m_points.size()) / 2)
        compact();
}

void RoutingEdgeShapes::remove(oid_t oid, Kind kind)
{
    Entry* entry = entryOf(oid);
    // Unknown, already removed and other-kind entries are left alone, so a repeated removal does
    // not count the garbage twice.
    if (!entry || entry->count == kRemoved || entry->kind != kind)
        return;
    // The entry stays, marked removed, until the next compaction.
    m_garbage += inIds(*entry) || inPoints(*entry) ? entry->count : 0;
    entry->count = kRemoved;
    ++m_removed;
    if (m_removed > (1u << 16) && m_removed > m_entries.size() / 2)
        compact();
}

// Marks all entries of one kind and compacts once at the end, whatever the amount of garbage,
// since half the data may have gone.
void RoutingEdgeShapes::removeKind(Kind kind)
{
    for (Entry& entry : m_entries) {
        if (entry.count != kRemoved && entry.kind == kind) {
            m_garbage += inIds(entry) || inPoints(entry) ? entry.count : 0;
            entry.count = kRemoved;
            ++m_removed;
        }
    }
    compact();
}

// Copies the live stretches into new lists and closes the gaps left by removed entries. The order
// of the entries is kept, so they stay sorted. Pointers into the entries or lists are invalid
// afterwards.
void RoutingEdgeShapes::compact()
{
    GrowingList<oid_t> ids;
    GrowingList<DbCoord> points;
    ids.reserve(m_ids.size());
    points.reserve(m_points.size());
    size_t kept = 0;
    for (const Entry& entry : m_entries) {
        if (entry.count == kRemoved)
            continue;
        // The entry is copied first because kept never runs ahead of the reading position, so the
        // store below may overwrite this very entry.
        Entry moved = entry;
        if (inIds(entry)) {
            moved.start = static_cast<uint32_t>(ids.size());
            ids.append(m_ids.begin() + entry.start, m_ids.begin() + entry.start + entry.count);
        } else if (inPoints(entry)) {
            moved.start = static_cast<uint32_t>(points.size());
            points.append(m_points.begin() + entry.start, m_points.begin() + entry.start + entry.count);
        }
        m_entries[kept++] = moved;
    }
    m_entries.resize(kept);
    m_entries.shrink_to_fit();
    ids.shrink_to_fit();
    points.shrink_to_fit();
    m_ids.swap(ids);
    m_points.swap(points);
    m_garbage = 0;
    m_removed = 0;
    rebuildBuckets();
}

void RoutingEdgeShapes::follow(const dbTable& table, oid_t oid, const void* record, bool loading)
{
    if (&table == m_routingEdges) {
        const DbRoutingEdge& edge = *static_cast<const DbRoutingEdge*>(record);
        // m_scratch is a member so that its memory is reused from one record to the next.
        m_scratch.clear();
        for (const dbReference<DbGuidanceEdge>& guidance : edge.m_guidanceEdges)
            m_scratch.push_back(guidance.getOid());
        write(oid, RoutingEdge, edge.m_layer, m_scratch.data(), nullptr, m_scratch.size());
        bound(oid, edge.m_rect.normalized(), loading);
    } else if (&table == m_guidanceEdges) {
        const dbArray<DbCoord>& points = static_cast<const DbGuidanceEdge*>(record)->m_coordList;
        const Entry* before = loading ? nullptr : find(oid, GuidanceEdge);
        const bool held = before != nullptr;
        // The old points are copied out before write, which may overwrite them in place or move
        // the list, and moved needs both versions. During loading there is no comparison with
        // earlier points.
        if (held)
            m_before.assign(m_points.begin() + before->start, m_points.begin() + before->start + before->count);
        write(oid, GuidanceEdge, 0, nullptr, points.get(), points.length());
        if (held)
            moved(oid, m_before.data(), m_before.size(), points.get(), points.length());
    }
}

// Measures how far the points of a routing edge lie outside its rectangle. The edge then either
// counts towards the common m_overhang or is listed in m_unbounded, so that a few extreme edges do
// not widen the margin for all others. An edge listed for a missing guidance edge stays listed
// until it is written again or removed.
void RoutingEdgeShapes::bound(oid_t oid, const dbRectangle& rect, bool loading)
{
    const Entry* edge = find(oid, RoutingEdge);
    if (!edge)
        return;
    const oid_t* guidance = edge->count == 1 ? &edge->start : m_ids.data() + edge->start;
    const size_t count = edge->count;
    double farthest = 0;
    bool held = true;
    for (size_t g = 0; g < count && held; ++g) {
        const Entry* points = find(guidance[g], GuidanceEdge);
        if (!points) {
            // Records arrive in ascending object id while loading, so a guidance edge with a
            // higher id may still come. The edge is put off to finishLoad and m_unbounded is left
            // untouched.
            if (loading && guidance[g] > oid) {
                m_pending.emplace_back(oid, rect);
                return;
            }
            held = false;
            break;
        }
        for (const DbCoord *p = m_points.data() + points->start, *end = p + points->count; p != end; ++p) {
            // Zero when the point lies between the two sides, otherwise the distance to the nearer
            // one. For a rectangle from 0 to 100 both ways, the point (103, 104) gives 3 and 4, so
            // a distance of 5 and an overhang of at least 6.
            const double dx = std::max({ int64_t(rect.boundary[dbRectangle::minX]) - p->m_x, int64_t(0),
                int64_t(p->m_x) - rect.boundary[dbRectangle::maxX] });
            const double dy = std::max({ int64_t(rect.boundary[dbRectangle::minY]) - p->m_y, int64_t(0),
                int64_t(p->m_y) - rect.boundary[dbRectangle::maxY] });
            if (dx != 0 || dy != 0)
                farthest = std::max(farthest, std::sqrt(dx * dx + dy * dy));
        }
    }
    // The search also gives the place for inserting, which keeps m_unbounded sorted for the binary
    // searches.
    const auto at = std::lower_bound(m_unbounded.begin(), m_unbounded.end(), oid);
    const bool listed = at != m_unbounded.end() && *at == oid;
    // One unit more for the rounding of the square root.
    if (!held || farthest + 1 > kOutlierOverhang) {
        if (!listed)
            m_unbounded.insert(at, oid);
        return;
    }
    if (listed)
        m_unbounded.erase(at);
    // The maximum is never lowered when an edge shrinks or goes, so it may be larger than needed
    // but not too small.
    if (farthest > 0)
        m_overhang = std::max(m_overhang, farthest + 1);
}

void RoutingEdgeShapes::moved(
    oid_t oid, const DbCoord* before, size_t beforeCount, const DbCoord* after, size_t afterCount)
{
    // Every point before lay within the overhang of the box of each routing edge that holds the
    // guidance edge; a point after lies within the overhang and its distance to the nearest point
    // before. Without a point before there is no such bound.
    if (afterCount == 0)
        return;
    // Later writes do not make the overhang known again, even if the points return.
    if (beforeCount == 0) {
        m_overhangKnown = false;
        return;
    }
    auto distance = [](const DbCoord& a, int64_t x, int64_t y) {
        const double dx = double(a.m_x - x), dy = double(a.m_y - y);
        return std::sqrt(dx * dx + dy * dy);
    };
    double farthest = 0;
    // Up to 4096 pairs, such as 64 points before and 64 after, every new point is compared with
    // every old one; the inner loop stops early once a point is found unmoved.
    if (beforeCount * afterCount <= 4096) {
        for (size_t i = 0; i < afterCount; ++i) {
            double nearest = distance(after[i], before[0].m_x, before[0].m_y);
            for (size_t k = 1; k < beforeCount && nearest > 0; ++k)
                nearest = std::min(nearest, distance(after[i], before[k].m_x, before[k].m_y));
            farthest = std::max(farthest, nearest);
        }
    } else {
        // Long geometry: the distance to the box of the points before, and across that box.
        int64_t minX = before[0].m_x, minY = before[0].m_y, maxX = minX, maxY = minY;
        for (size_t k = 1; k < beforeCount; ++k) {
            minX = std::min<int64_t>(minX, before[k].m_x);
            maxX = std::max<int64_t>(maxX, before[k].m_x);
            minY = std::min<int64_t>(minY, before[k].m_y);
            maxY = std::max<int64_t>(maxY, before[k].m_y);
        }
        // Some old point is no farther than the diagonal from any place in the box. With a box of
        // 30 by 40 the diagonal is 50, so a new point 5 outside it counts as 55. This is an upper
        // bound and may exceed the real movement.
        const double across
            = std::sqrt(double(maxX - minX) * double(maxX - minX) + double(maxY - minY) * double(maxY - minY));
        for (size_t i = 0; i < afterCount; ++i) {
            const int64_t x = std::min(std::max<int64_t>(after[i].m_x, minX), maxX);
            const int64_t y = std::min(std::max<int64_t>(after[i].m_y, minY), maxY);
            farthest = std::max(farthest, distance(after[i], x, y) + across);
        }
    }
    if (farthest > 0) {
        // Movements add up per guidance edge, because each is measured from the previous points
        // only. Moves of 10 and then 4 give a drift of 11 and then 16, each with one unit for
        // rounding.
        double& drift = m_drift[oid];
        drift += farthest + 1;
        m_mostDrift = std::max(m_mostDrift, drift);
    }
}

bool RoutingEdgeShapes::GetOverhang(double& overhang) const
{
    // The largest drift is added once, as no point has moved farther than that since its routing
    // edge was measured. The value is set in either case, but it is a bound only when the result
    // is true, and it does not cover the edges of IsUnbounded.
    overhang = m_overhang + m_mostDrift;
    return m_overhangKnown;
}

bool RoutingEdgeShapes::IsUnbounded(oid_t routingEdge) const
{
    return !m_unbounded.empty() && std::binary_search(m_unbounded.begin(), m_unbounded.end(), routingEdge);
}

std::string RoutingEdgeShapes::keptFields(const dbTable& table) const
{
    return &table == m_routingEdges ? kRoutingEdgeFields : &table == m_guidanceEdges ? kGuidanceEdgeFields : "";
}

void RoutingEdgeShapes::written(const dbTable& table, oid_t oid, const void* record)
{
    if (m_broken)
        return;
    // A failure to follow must not reach the code that writes the record, so it ends in fail and
    // the write goes on without the shapes.
    try {
        follow(table, oid, record);
    } catch (const std::bad_alloc&) {
        fail();
    } catch (const CannotHold&) {
        fail();
    }
}

void RoutingEdgeShapes::removed(const dbTable& table, oid_t oid)
{
    if (m_broken)
        return;
    try {
        if (&table == m_routingEdges) {
            remove(oid, RoutingEdge);
            // Without this the id would stay in m_unbounded after its routing edge has gone.
            const auto at = std::lower_bound(m_unbounded.begin(), m_unbounded.end(), oid);
            if (at != m_unbounded.end() && *at == oid)
                m_unbounded.erase(at);
        } else if (&table == m_guidanceEdges) {
            // Routing edges may still hold it: which ones, the shapes cannot tell.
            remove(oid, GuidanceEdge);
            m_overhangKnown = false;
        }
    } catch (const std::bad_alloc&) {
        fail();
    }
}

void RoutingEdgeShapes::removedAll(const dbTable& table)
{
    if (m_broken)
        return;
    try {
        if (&table == m_routingEdges) {
            removeKind(RoutingEdge);
            // The list names routing edges only, so it empties with their table. The overhang and
            // the drifts are kept, which can only make the bound too wide.
            m_unbounded.clear();
        } else if (&table == m_guidanceEdges) {
            removeKind(GuidanceEdge);
            m_overhangKnown = false;
        }
    } catch (const std::bad_alloc&) {
        fail();
    }
}
