/*
 * Keeps the tree of clone edges that stands for the prohibited manoeuvres of one start edge and
 * junction. A new manoeuvre is held as a path of original edges; it is checked with
 * IsImplementable and then either cloned whole with CloneEdges or merged into a stored tree with
 * InsertAnClone, which clones only what the tree does not share yet. Stored paths hold clones, so
 * they are compared with new ones through BaseEdgeOf.
 */
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/ComplexProhibitedManoeuvre.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <utility>

namespace {

const uint32_t kGeneralCode = 0x10000001;
const int32_t kMaxEdgesAtNode = 15;

void CountNode(std::vector<std::pair<uint32_t, int32_t>>& counts, uint32_t node)
{
    for (std::pair<uint32_t, int32_t>& entry : counts) {
        if (entry.first == node) {
            entry.second++;
            return;
        }
    }
    counts.emplace_back(node, 1);
}

void CountEdge(std::vector<std::pair<uint32_t, int32_t>>& counts, uint32_t edge)
{
    if (edge == 0)
        return;
    dbCursor<DbRoutingEdge> edges;
    const DbRoutingEdge* record = edges.at(dbReference<DbRoutingEdge>(edge));
    const uint32_t nodeA = record->m_nodeA.getOid();
    const uint32_t nodeB = record->m_nodeB.getOid();
    CountNode(counts, nodeA);
    // An edge that begins and ends at the same node counts once there.
    if (nodeB != nodeA)
        CountNode(counts, nodeB);
}

} // namespace

uint32_t BaseEdgeOf(uint32_t edge)
{
    dbCursor<DbRoutingEdge> edges;
    return edges.at(dbReference<DbRoutingEdge>(edge))->m_cloneOf.getOid();
}

ComplexProhibitedManoeuvre::Path::~Path() = default;

ComplexProhibitedManoeuvre::~ComplexProhibitedManoeuvre() = default;

uint32_t ComplexProhibitedManoeuvre::Path::GetFirstEdge() const
{
    if (m_cloneEdges.GetSize() > 0)
        return m_cloneEdges[0];
    if (m_endEdges.GetSize() > 0)
        return m_endEdges[0];
    if (!m_paths.empty())
        return m_paths[0].GetFirstEdge();
    return 0;
}

int32_t ComplexProhibitedManoeuvre::Path::CloneEdges()
{
    dbCursor<DbRoutingEdge> edges;
    for (int32_t i = 0; i < m_cloneEdges.GetSize(); i++) {
        const dbReference<DbRoutingEdge> original(m_cloneEdges[i]);
        // The clone's id takes the place of the original's, which from then on is found only
        // through BaseEdgeOf.
        m_cloneEdges[i] = edges.at(original)->Clone(original).getOid();
    }
    return m_cloneEdges.GetSize();
}

void ComplexProhibitedManoeuvre::Path::CountEndNodes(std::vector<std::pair<uint32_t, int32_t>>& counts) const
{
    for (int32_t i = 0; i < m_cloneEdges.GetSize(); i++)
        CountEdge(counts, m_cloneEdges[i]);
    for (int32_t i = 0; i < m_endEdges.GetSize(); i++)
        CountEdge(counts, m_endEdges[i]);
    for (const Path& child : m_paths)
        child.CountEndNodes(counts);
}

bool ComplexProhibitedManoeuvre::IsImplementable() const
{
    std::vector<std::pair<uint32_t, int32_t>> counts;
    m_rootPath.CountEndNodes(counts);
    for (const std::pair<uint32_t, int32_t>& entry : counts) {
        // Exactly 15 edges at a node still pass; the 16th refuses the manoeuvre.
        if (entry.second > kMaxEdgesAtNode)
            return false;
    }
    return true;
}

// Example: the stretch holds clones of a, b, c with end edge x, and the new path is a, b, d with
// end edge y. The common prefix is 2, c moves with x into a child, d is cloned into a second child
// with y, and 1 is returned. newPath is used up by the call.
int32_t ComplexProhibitedManoeuvre::Path::InsertAnClone(Path& newPath)
{
    // The common prefix of this stretch's clones and the new path's edges.
    int32_t common = 0;
    while (common < m_cloneEdges.GetSize() && common < newPath.m_cloneEdges.GetSize()) {
        const uint32_t base = BaseEdgeOf(m_cloneEdges[common]);
        WK_ASSERT(base != 0);
        if (base != newPath.m_cloneEdges[common])
            break;
        common++;
    }
    newPath.m_cloneEdges.RemoveAt(0, common);

    // The stretch is split after the prefix. Its end edges and children belong behind its old last
    // clone, so they move into the tail, and the shortened stretch starts without them.
    if (common < m_cloneEdges.GetSize()) {
        Path tail;
        for (int32_t i = common; i < m_cloneEdges.GetSize(); i++)
            tail.m_cloneEdges.Add(m_cloneEdges[i]);
        tail.m_endEdges.Copy(m_endEdges);
        tail.m_paths.swap(m_paths);
        m_cloneEdges.SetSize(common);
        m_endEdges.RemoveAll();
        m_paths.clear();
        m_paths.push_back(std::move(tail));
    }

    if (newPath.m_cloneEdges.GetSize() > 0) {
        for (Path& child : m_paths) {
            WK_ASSERT(child.m_cloneEdges.GetSize() > 0);
            if (child.m_cloneEdges.GetSize() == 0)
                continue;
            const uint32_t base = BaseEdgeOf(child.m_cloneEdges[0]);
            if (base == newPath.m_cloneEdges[0]) {
                GetLogger()->Print(kGeneralCode,
                    "ComplexProhibitedManoeuvre::Path::InsertAnClone() New: rEdgeCur->GetCloneOf() == "
                    "path.m_cloneEdges[0] MATCHED! Origianl Edge oid=%d",
                    static_cast<int>(base));
                // The child begins with the same original edge, so the merge goes on there with
                // what is left of the new path.
                return child.InsertAnClone(newPath);
            }
        }
        const int32_t clones = newPath.CloneEdges();
        m_paths.push_back(std::move(newPath));
        return clones;
    }
    // The new path ends where this stretch ends, so only its end edge is added and no clone is
    // needed.
    WK_ASSERT(newPath.m_endEdges.GetSize() == 1);
    for (int32_t i = 0; i < newPath.m_endEdges.GetSize(); i++)
        m_endEdges.Add(newPath.m_endEdges[i]);
    return 0;
}
