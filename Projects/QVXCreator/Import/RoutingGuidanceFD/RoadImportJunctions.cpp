/*
 * Reads the point features of the GDF database in one pass and then answers two kinds of lookup
 * from memory. Load fills a bitmap over the object ids with a dense list of entries beside it, and
 * Find counts bits to get from an id to its entry. The same pass collects a second list, which
 * Keep sorts by combined id and hands to the database as a follower of the point feature table, so
 * it outlives the loader. Select searches that list until a write marks it invalid, and from then
 * on asks the index. Load has to run before either lookup can answer from memory.
 */
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/RoadImportJunctions.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbPointFeature.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/Database/ObjectDb/dbTable.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

void RoadImportJunctions::Load(bool (*endsChainAt)(uint16_t relationshipCode))
{
    m_blocks.clear();
    m_base = 0;
    m_entries.clear();
    m_lines.clear();
    JunctionsByCombinedId::Drop();
    try {
        GrowingList<JunctionsByCombinedId::Entry> byCombinedId;
        dbCursor<DbPointFeature> points;
        points.setFields("m_combinedPointFeatureId, m_nodeList, m_segAttributeList, m_usedInLineFeature, "
                         "m_usedInRelationship, m_onDatabaseBorder");
        // The pointer refers to the cursor's current record, so what is needed is copied out
        // before next() moves on.
        for (const DbPointFeature* point = points.select() ? points.get() : nullptr; point != nullptr;
             point = points.next()) {
            Entry entry;
            entry.combinedId = point->m_combinedPointFeatureId;
            // The cap comes before the narrowing cast, so a long node list cannot wrap around in
            // the byte.
            entry.nodeCount = static_cast<uint8_t>(std::min<size_t>(point->m_nodeList.length(), 2));
            if (!point->m_nodeList.empty())
                entry.firstNode = static_cast<uint32_t>(point->m_nodeList[0].getOid());
            if (!point->m_segAttributeList.empty())
                entry.flags |= kHasAttributes;
            // Both ids are pushed together, which is why Find may read firstLine and firstLine + 1
            // without a bounds check.
            if (point->m_usedInLineFeature.size() == 2) {
                entry.flags |= kTwoLines;
                entry.firstLine = static_cast<uint32_t>(m_lines.size());
                for (const dbReference<DbLineFeature>& line : point->m_usedInLineFeature)
                    m_lines.push_back(line.getOid());
            }
            if (!point->m_usedInRelationship.empty())
                entry.flags |= kHasRelationships;
            for (const DbRelationshipUsage& usage : point->m_usedInRelationship) {
                if (endsChainAt(usage.m_relationshipCode))
                    entry.flags |= kEndsChain;
            }
            if (point->m_onDatabaseBorder)
                entry.flags |= kOnBorder;
            // The select gives the ids rising.
            const oid_t oid = points.currentOid();
            // The first id becomes the base. The unsigned-style offsets and the append-only blocks
            // below depend on no later id being smaller.
            if (m_entries.empty())
                m_base = oid;
            const oid_t offset = oid - m_base;
            const size_t block = offset >> 6;
            // Blocks skipped by a gap in the ids are added too, with the current entry count. Ids
            // 100, 103 and 240 have the offsets 0, 3 and 140: the third adds blocks 1 and 2, both
            // with 2 entries before them, and sets bit 12 of block 2.
            while (m_blocks.size() <= block)
                m_blocks.push_back(Block { 0, static_cast<uint32_t>(m_entries.size()) });
            m_blocks[block].bits |= uint64_t(1) << (offset & 63);
            m_entries.push_back(entry);
            byCombinedId.push_back(JunctionsByCombinedId::Entry {
                point->m_combinedPointFeatureId, points.currentOid(), !point->m_usedInRelationship.empty() });
        }
        // Keep handles its own lack of memory, so a failure there costs the lookup by combined id
        // but not the junctions loaded here.
        JunctionsByCombinedId::Keep(std::move(byCombinedId));
    } catch (const std::bad_alloc&) {
        // The walk then reads each junction it meets.
        m_blocks = std::vector<Block>();
        // Emptying the entries is enough to turn Find off: it tests them before it uses m_base,
        // which keeps its value here.
        m_entries.release();
        m_lines.release();
    }
}

const RoadImportJunctions::Junction* RoadImportJunctions::Find(oid_t oid, Junction& out) const
{
    if (m_entries.empty() || oid < m_base)
        return nullptr;
    const oid_t offset = oid - m_base;
    const size_t block = offset >> 6;
    if (block >= m_blocks.size())
        return nullptr;
    const uint64_t bit = uint64_t(1) << (offset & 63);
    const Block& held = m_blocks[block];
    if ((held.bits & bit) == 0)
        return nullptr;
    // The rank of the id is the entries before its block plus the set bits below its own. With ids
    // 100, 103 and 240, looking up 103 finds one lower bit in block 0 and so takes entry 1.
    const Entry& entry = m_entries[held.before + static_cast<uint32_t>(__builtin_popcountll(held.bits & (bit - 1)))];
    out.twoLines = (entry.flags & kTwoLines) != 0;
    out.lines[0] = out.twoLines ? m_lines[entry.firstLine] : 0;
    out.lines[1] = out.twoLines ? m_lines[entry.firstLine + 1] : 0;
    out.hasRelationships = (entry.flags & kHasRelationships) != 0;
    out.endsChain = (entry.flags & kEndsChain) != 0;
    out.onDatabaseBorder = (entry.flags & kOnBorder) != 0;
    out.hasAttributes = (entry.flags & kHasAttributes) != 0;
    out.combinedId = entry.combinedId;
    out.nodeCount = entry.nodeCount;
    out.firstNode = entry.firstNode;
    return &out;
}

namespace {

// The address of this constant is the follower's key; its value is not used.
const char kJunctionsByCombinedIdKey = 0;

dbDatabase* OpenGdfDatabase()
{
    dbDatabase* database = DbPointFeature::dbTable().getDatabase();
    return database != nullptr && database->isOpen() ? database : nullptr;
}

} // namespace

void JunctionsByCombinedId::Keep(GrowingList<Entry>&& byOid)
{
    dbDatabase* database = OpenGdfDatabase();
    if (database == nullptr)
        return;
    // The old entries go first, so that none of the early returns below leaves them in place.
    database->dropFollower(&kJunctionsByCombinedIdKey);
    dbTable* points = database->findTable(DbPointFeature::dbTable().getName());
    if (points == nullptr)
        return;
    try {
        // Stable: the point features of one combined id stay in object id order.
        std::stable_sort(
            byOid.begin(), byOid.end(), [](const Entry& a, const Entry& b) { return a.combinedId < b.combinedId; });
        // The database takes ownership of the follower. The constructor is private, hence the
        // plain new instead of std::make_unique.
        JunctionsByCombinedId& kept = static_cast<JunctionsByCombinedId&>(database->keepFollower(
            &kJunctionsByCombinedIdKey, std::unique_ptr<dbTableFollower>(new JunctionsByCombinedId())));
        kept.m_entries = std::move(byOid);
        points->addFollower(&kept);
    } catch (const std::bad_alloc&) {
        // Entries that failed to be registered with the table would miss its writes and go stale,
        // so they are removed again.
        database->dropFollower(&kJunctionsByCombinedIdKey);
    }
}

void JunctionsByCombinedId::Drop()
{
    if (dbDatabase* database = OpenGdfDatabase())
        database->dropFollower(&kJunctionsByCombinedIdKey);
}

int JunctionsByCombinedId::Select(dbCursor<DbPointFeature>& points, uint64_t combinedId, bool onlyInRelationships)
{
    dbDatabase* database = OpenGdfDatabase();
    const JunctionsByCombinedId* kept = database != nullptr
        ? static_cast<const JunctionsByCombinedId*>(database->findFollower(&kJunctionsByCombinedIdKey))
        : nullptr;
    // On this path onlyInRelationships has no effect: the key select positions the cursor whatever
    // the relationships are.
    if (kept == nullptr || !kept->m_valid)
        return points.selectByKey("m_combinedPointFeatureId", static_cast<int64_t>(combinedId));
    const GrowingList<Entry>& entries = kept->m_entries;
    const auto first = std::lower_bound(entries.begin(), entries.end(), combinedId,
        [](const Entry& entry, uint64_t id) { return entry.combinedId < id; });
    int count = 0;
    for (auto next = first; next != entries.end() && next->combinedId == combinedId; ++next)
        count++;
    // The flag of the first entry alone decides. The count is still returned when the cursor is
    // reset, so a caller using onlyInRelationships must ask the cursor whether it has a record.
    if (count == 0 || (onlyInRelationships && !first->inRelationships))
        points.reset();
    else
        points.at(dbReference<DbPointFeature>(first->oid));
    return count;
}
