// The chains of a cluster's line pieces: pieces meeting end to end follow each other in the cluster's
// edge list and all run one way, so that the device draws each chain as one line.
#include "Projects/QVXCreator/Import/MapDrawingFI/MapClusterer/EdgeChainLink.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapClusterer/MapClusterer.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapCluster.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbException.h"
#include "Projects/WkCommon/Geometry/WkPolygonPoint.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

void EdgeChainLink::Exchange()
{
    std::swap(m_startX, m_endX);
    std::swap(m_startY, m_endY);
    std::swap(m_startOpen, m_endOpen);
}

namespace {

// Equal as the device reads them: bit 30 of a stored word is a flag.
bool SamePoint(int32_t ax, int32_t ay, int32_t bx, int32_t by)
{
    const WkPolygonPoint a(ax, ay);
    const WkPolygonPoint b(bx, by);
    return a.GetX() == b.GetX() && a.GetY() == b.GetY();
}

typedef std::vector<EdgeChainLink*> LinkList;

size_t IndexOf(const LinkList& links, const EdgeChainLink* link)
{
    return static_cast<size_t>(std::find(links.begin(), links.end(), link) - links.begin());
}

// Joins the first undecided link that meets an open end of cur; it moves next to cur. Null when none.
EdgeChainLink* JoinNext(LinkList& links, EdgeChainLink* cur)
{
    for (size_t j = 0; j < links.size(); j++) {
        EdgeChainLink* link = links[j];
        if (link->m_direction != 0)
            continue;
        bool after = true;
        if (cur->m_endOpen && link->m_startOpen
            && SamePoint(cur->m_endX, cur->m_endY, link->m_startX, link->m_startY)) {
            cur->m_endOpen = link->m_startOpen = 0;
            link->m_direction = 1;
        } else if (cur->m_endOpen && link->m_endOpen
            && SamePoint(cur->m_endX, cur->m_endY, link->m_endX, link->m_endY)) {
            cur->m_endOpen = link->m_endOpen = 0;
            link->m_direction = -1;
        } else if (cur->m_startOpen && link->m_endOpen
            && SamePoint(cur->m_startX, cur->m_startY, link->m_endX, link->m_endY)) {
            cur->m_startOpen = link->m_endOpen = 0;
            link->m_direction = 1;
            after = false;
        } else if (cur->m_startOpen && link->m_startOpen
            && SamePoint(cur->m_startX, cur->m_startY, link->m_startX, link->m_startY)) {
            cur->m_startOpen = link->m_startOpen = 0;
            link->m_direction = -1;
            after = false;
        } else {
            continue;
        }
        if (link->m_direction < 0)
            link->Exchange();
        links.erase(links.begin() + static_cast<std::ptrdiff_t>(j));
        const size_t at = IndexOf(links, cur) + (after ? 1 : 0);
        links.insert(links.begin() + static_cast<std::ptrdiff_t>(at), link);
        return link;
    }
    return nullptr;
}

// Grows the chain of the seed at both ends until nothing more meets it.
void GrowChain(LinkList& links, EdgeChainLink* seed)
{
    if (seed->m_direction == 0)
        seed->m_direction = 1;
    EdgeChainLink* cur = seed;
    for (;;) {
        if (EdgeChainLink* joined = JoinNext(links, cur)) {
            cur = joined;
            continue;
        }
        if (cur == seed) {
            seed->m_startOpen = seed->m_endOpen = 0;
            return;
        }
        if (!seed->m_startOpen && !seed->m_endOpen)
            return;
        cur = seed;
    }
}

} // namespace

void MapClusterer::ChainEdges(DbMapCluster& cluster, uint16_t category)
{
    std::vector<std::unique_ptr<EdgeChainLink>> owned;
    LinkList links;
    size_t first = cluster.m_edges.size();
    size_t inCategory = 0;
    {
        dbCursor<DbMapEdge> edges;
        for (size_t i = 0; i < cluster.m_edges.size(); i++) {
            const DbMapEdge* edge = nullptr;
            try {
                edge = edges.at(cluster.m_edges[i]);
            } catch (const dbException&) {
                WK_ASSERTION_FAILED();
                continue;
            }
            if (edge->GetTypeHigh() != category)
                continue;
            inCategory++;
            first = std::min(first, i);
            if (edge->m_geometry.empty()) {
                WK_ASSERTION_FAILED();
                continue;
            }
            owned.emplace_back(new EdgeChainLink());
            EdgeChainLink* link = owned.back().get();
            const DbCoord& start = edge->m_geometry[0];
            const DbCoord& end = edge->m_geometry[edge->m_geometry.size() - 1];
            link->m_startX = start.m_x;
            link->m_startY = start.m_y;
            link->m_endX = end.m_x;
            link->m_endY = end.m_y;
            link->m_edgeRef = cluster.m_edges[i];
            links.push_back(link);
        }
    }

    for (bool open = true; open;) {
        open = false;
        // One chain per pass; the next pass starts again from the first link.
        for (EdgeChainLink* link : links) {
            if (link->m_startOpen || link->m_endOpen) {
                open = true;
                GrowChain(links, link);
                break;
            }
        }
    }

    if (links.size() != inCategory) {
        // An edge without a link would be overwritten in the run: the list stays as it was.
        WK_ASSERTION_FAILED();
    } else {
        for (size_t i = 0; i < links.size() && first + i < cluster.m_edges.size(); i++)
            cluster.m_edges[first + i] = links[i]->m_edgeRef;
    }

    dbCursor<DbMapEdge> edges(dbCursorForUpdate);
    for (const EdgeChainLink* link : links) {
        if (link->m_direction == 0)
            WK_ASSERTION_FAILED();
        if (link->m_direction >= 0)
            continue;
        DbMapEdge* edge = edges.at(link->m_edgeRef);
        std::reverse(edge->m_geometry.data(), edge->m_geometry.data() + edge->m_geometry.size());
        edges.update();
    }
}
