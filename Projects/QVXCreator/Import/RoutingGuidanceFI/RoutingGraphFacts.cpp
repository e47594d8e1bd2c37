/*
 * Mirrors selected fields of the routing and guidance edges in memory and keeps them current as
 * the tables change. A Scope registers the facts with the database, fills them if needed and
 * attaches them to both tables; from then on written, removed and removedAll carry each change
 * over. Records lie in lists sorted by object id, with a second list giving the place for an id.
 * If memory runs out, the facts are marked broken and emptied, and Of returns null, so callers
 * must be able to do without them.
 */
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/RoutingGraphFacts.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/Database/ObjectDb/dbTable.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/RoutingMemoryAids.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

// Only the address matters: it is the key under which the database keeps the facts.
const char kRoutingGraphFactsKey = 0;

} // namespace

// These lists limit what load reads, so a field newly used by writeEdge or writeGuidance has to be
// added here as well.
const char* const RoutingGraphFacts::kEdgeFields
    = "m_nodeA, m_nodeB, m_cluster, m_octantA, m_octantB, m_avgSpeedAtoB, m_avgSpeedBtoA, m_layer, m_cloneOf, "
      "m_guidanceEdges";
const char* const RoutingGraphFacts::kGuidanceFields = "m_ramp, m_roundabout";

RoutingGraphFacts::Scope::Scope(dbDatabase& database, std::unique_ptr<RoutingGraphFacts> gathered)
{
    dbTable* routingEdges = database.findTable(DbRoutingEdge::dbTable().getName());
    dbTable* guidanceEdges = database.findTable(DbGuidanceEdge::dbTable().getName());
    if (routingEdges == nullptr || guidanceEdges == nullptr || !RoutingMemoryAids::Enabled())
        return;
    m_database = &database;
    // Gathered facts are accepted only if they were made for these same two tables. They are not
    // loaded again, so they must already be filled.
    const bool taken
        = gathered && gathered->m_routingEdges == routingEdges && gathered->m_guidanceEdges == guidanceEdges;
    std::unique_ptr<dbTableFollower> kept;
    if (taken)
        kept = std::move(gathered);
    else
        kept.reset(new RoutingGraphFacts(*routingEdges, *guidanceEdges));
    RoutingGraphFacts& facts
        = static_cast<RoutingGraphFacts&>(database.keepFollower(&kRoutingGraphFactsKey, std::move(kept)));
    try {
        if (!taken)
            facts.load(database);
    } catch (const std::bad_alloc&) {
        // The broken facts stay registered but are not attached to the tables; the scope's
        // destructor drops them.
        facts.fail();
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the facts have to be
        // dropped here.
        database.dropFollower(&kRoutingGraphFactsKey);
        m_database = nullptr;
        throw;
    }
    if (facts.m_broken)
        return;
    // Attached after loading, so changes are followed only once the facts are filled.
    routingEdges->addFollower(&facts);
    guidanceEdges->addFollower(&facts);
}

RoutingGraphFacts::Scope::~Scope()
{
    // A database closed meanwhile destroyed the facts with its followers.
    if (m_database != nullptr && m_database->isOpen())
        m_database->dropFollower(&kRoutingGraphFactsKey);
}

const RoutingGraphFacts* RoutingGraphFacts::OfClusterDatabase()
{
    dbDatabase* database = DbRoutingEdge::dbTable().getDatabase();
    return database != nullptr ? Of(*database) : nullptr;
}

const RoutingGraphFacts* RoutingGraphFacts::Of(dbDatabase& database)
{
    if (!database.isOpen())
        return nullptr;
    const RoutingGraphFacts* facts
        = static_cast<const RoutingGraphFacts*>(database.findFollower(&kRoutingGraphFactsKey));
    // The result is valid no longer than the Scope that registered the facts, so it should not be
    // kept beyond it.
    return facts != nullptr && !facts->m_broken ? facts : nullptr;
}

RoutingGraphFacts::RoutingGraphFacts(const dbTable& routingEdges, const dbTable& guidanceEdges)
    : m_routingEdges(&routingEdges)
    , m_guidanceEdges(&guidanceEdges)
{
}

RoutingGraphFacts::~RoutingGraphFacts() = default;

// Returns facts that are tied to the two tables but still empty; filling them is left to the
// caller.
std::unique_ptr<RoutingGraphFacts> RoutingGraphFacts::Gather(dbDatabase& database)
{
    dbTable* routingEdges = database.findTable(DbRoutingEdge::dbTable().getName());
    dbTable* guidanceEdges = database.findTable(DbGuidanceEdge::dbTable().getName());
    if (routingEdges == nullptr || guidanceEdges == nullptr || !RoutingMemoryAids::Enabled())
        return nullptr;
    return std::unique_ptr<RoutingGraphFacts>(new RoutingGraphFacts(*routingEdges, *guidanceEdges));
}

size_t RoutingGraphFacts::PlaceOf(const GrowingList<uint32_t>& places, oid_t oid)
{
    // Places are stored plus one, so that 0 can mean none: an id at index 2 has the entry 3.
    return oid < places.size() && places[oid] != 0 ? places[oid] - 1 : kNoPlace;
}

void RoutingGraphFacts::Place(GrowingList<uint32_t>& places, const GrowingList<oid_t>& oids, size_t index)
{
    // The ids are sorted, so the last one tells how long the place list must be. Growing by at
    // least half avoids a resize for each new id: at size 1000, id 1000 extends it to 1500.
    const oid_t last = oids.back();
    if (last >= places.size())
        places.resize(std::max<size_t>(last + 1, places.size() + places.size() / 2), 0);
    // An id before others moves their places on by one.
    for (size_t i = index; i < oids.size(); i++)
        places[oids[i]] = static_cast<uint32_t>(i + 1);
}

// Changes the copy in memory only; an edge without a place is ignored.
void RoutingGraphFacts::SetCluster(oid_t edge, oid_t cluster)
{
    const size_t at = PlaceOf(m_edgeAt, edge);
    if (at != kNoPlace)
        m_edges[at].cluster = cluster;
}

void RoutingGraphFacts::load(dbDatabase& database)
{
    dbCursor<DbRoutingEdge> edges(&database);
    edges.setFields(kEdgeFields);
    for (const DbRoutingEdge* edge = edges.select() ? edges.get() : nullptr; edge != nullptr; edge = edges.next())
        writeEdge(edges.currentOid(), edge);
    dbCursor<DbGuidanceEdge> guidance(&database);
    guidance.setFields(kGuidanceFields);
    for (const DbGuidanceEdge* edge = guidance.select() ? guidance.get() : nullptr; edge != nullptr;
         edge = guidance.next())
        writeGuidance(guidance.currentOid(), (edge->m_ramp ? kRamp : 0) | (edge->m_roundabout ? kRoundabout : 0));
}

// Gives the memory back and leaves the facts unusable; no code here clears m_broken again.
void RoutingGraphFacts::fail()
{
    m_broken = true;
    m_edgeOids.release();
    m_edgeAt.release();
    m_edges.release();
    m_guidanceLists.release();
    m_guidanceOids.release();
    m_guidanceAt.release();
    m_guidanceFlags.release();
}

// A removed edge still has its place, so held decides. The pointer leads into m_edges and must not
// be used after a further write, since an insert shifts the entries.
const RoutingGraphFacts::Edge* RoutingGraphFacts::FindEdge(oid_t oid) const
{
    const size_t at = PlaceOf(m_edgeAt, oid);
    if (at == kNoPlace)
        return nullptr;
    const Edge& edge = m_edges[at];
    return edge.held ? &edge : nullptr;
}

// The return value says whether the question could be settled, and answer holds the result. An
// unknown or removed guidance edge gives false and leaves answer untouched, unless an earlier one
// already had the flag. An edge without guidance edges settles it as false.
bool RoutingGraphFacts::AnyGuidance(const Edge& edge, uint8_t flag, bool& answer) const
{
    for (uint32_t i = 0; i < edge.guidanceCount; i++) {
        const oid_t oid = m_guidanceLists[edge.firstGuidance + i];
        const size_t at = PlaceOf(m_guidanceAt, oid);
        if (at == kNoPlace)
            return false;
        const uint8_t flags = m_guidanceFlags[at];
        if ((flags & kHeld) == 0)
            return false;
        if ((flags & flag) != 0) {
            answer = true;
            return true;
        }
    }
    answer = false;
    return true;
}

void RoutingGraphFacts::writeEdge(oid_t oid, const void* record)
{
    const DbRoutingEdge& source = *static_cast<const DbRoutingEdge*>(record);
    Edge edge;
    edge.nodeA = source.m_nodeA.getOid();
    edge.nodeB = source.m_nodeB.getOid();
    edge.cluster = source.m_cluster.getOid();
    edge.octantA = source.m_octantA;
    edge.octantB = source.m_octantB;
    edge.speedAtoB = source.m_avgSpeedAtoB;
    edge.speedBtoA = source.m_avgSpeedBtoA;
    edge.layer = source.m_layer;
    edge.clone = source.IsClone();
    edge.held = true;
    edge.guidanceCount = static_cast<uint32_t>(source.m_guidanceEdges.size());

    Edge* slot = nullptr;
    const size_t held = PlaceOf(m_edgeAt, oid);
    if (held != kNoPlace) {
        slot = &m_edges[held];
    } else {
        // New records have the largest ids: an append, as a rule.
        const auto position = std::lower_bound(m_edgeOids.begin(), m_edgeOids.end(), oid);
        const size_t index = static_cast<size_t>(position - m_edgeOids.begin());
        // The id, the record and the places must change together. If memory runs out in between,
        // they no longer match, which is why the callers' handlers discard everything through
        // fail.
        m_edgeOids.insert(position, oid);
        m_edges.insert(m_edges.begin() + index, Edge());
        Place(m_edgeAt, m_edgeOids, index);
        slot = &m_edges[index];
    }
    // A list no longer than the one it replaces takes its place.
    if (slot->held && edge.guidanceCount <= slot->guidanceCount) {
        // If an edge has 3 entries at 10, a new list of 2 is written at 10 again, while one of 4
        // goes to the end and leaves the old entries unused. An edge that was removed gets a new
        // stretch.
        edge.firstGuidance = slot->firstGuidance;
    } else {
        edge.firstGuidance = static_cast<uint32_t>(m_guidanceLists.size());
        m_guidanceLists.resize(m_guidanceLists.size() + edge.guidanceCount);
    }
    for (uint32_t i = 0; i < edge.guidanceCount; i++)
        m_guidanceLists[edge.firstGuidance + i] = source.m_guidanceEdges[i].getOid();
    *slot = edge;
}

void RoutingGraphFacts::writeGuidance(oid_t oid, uint8_t flags)
{
    size_t index = PlaceOf(m_guidanceAt, oid);
    if (index == kNoPlace) {
        const auto position = std::lower_bound(m_guidanceOids.begin(), m_guidanceOids.end(), oid);
        index = static_cast<size_t>(position - m_guidanceOids.begin());
        m_guidanceOids.insert(position, oid);
        m_guidanceFlags.insert(m_guidanceFlags.begin() + index, 0);
        Place(m_guidanceAt, m_guidanceOids, index);
    }
    // kHeld tells a guidance edge with neither flag from a removed one, whose entry is 0.
    m_guidanceFlags[index] = static_cast<uint8_t>(flags | kHeld);
}

std::string RoutingGraphFacts::keptFields(const dbTable& table) const
{
    // The tables are told apart by address.
    return &table == m_routingEdges ? kEdgeFields : &table == m_guidanceEdges ? kGuidanceFields : "";
}

void RoutingGraphFacts::written(const dbTable& table, oid_t oid, const void* record)
{
    if (m_broken)
        return;
    // Running out of memory costs only the copy: the exception stops here and does not reach the
    // code that wrote the record.
    try {
        if (&table == m_routingEdges) {
            writeEdge(oid, record);
        } else if (&table == m_guidanceEdges) {
            const DbGuidanceEdge& edge = *static_cast<const DbGuidanceEdge*>(record);
            writeGuidance(oid, (edge.m_ramp ? kRamp : 0) | (edge.m_roundabout ? kRoundabout : 0));
        }
    } catch (const std::bad_alloc&) {
        fail();
    }
}

void RoutingGraphFacts::removed(const dbTable& table, oid_t oid)
{
    if (&table == m_routingEdges) {
        const size_t at = PlaceOf(m_edgeAt, oid);
        // Only the mark is cleared, so no other places move, and a later write with the same id
        // takes this slot again.
        if (at != kNoPlace)
            m_edges[at].held = false;
    } else if (&table == m_guidanceEdges) {
        const size_t at = PlaceOf(m_guidanceAt, oid);
        if (at != kNoPlace)
            m_guidanceFlags[at] = 0;
    }
}

void RoutingGraphFacts::removedAll(const dbTable& table)
{
    if (&table == m_routingEdges) {
        m_edgeOids.clear();
        m_edgeAt.clear();
        m_edges.clear();
        // The guidance lists go with the edges, whose firstGuidance values point into them.
        m_guidanceLists.clear();
    } else if (&table == m_guidanceEdges) {
        // The edges keep their lists; until guidance edges are written again, AnyGuidance cannot
        // settle a question for an edge that has some.
        m_guidanceOids.clear();
        m_guidanceAt.clear();
        m_guidanceFlags.clear();
    }
}
