/*
 * Joins the faces of a set of area features into polygons by dropping the edges that two of the
 * faces share. BuildAndStamp drives the steps: count how often each edge is used, chain the edges
 * used once into use cases found by their start point, link those chains into closed rings, then
 * sort the rings into outer boundaries and holes. The steps share m_topology, which the first one
 * clears and fills, so face ids and edge positions in the maps hold for that set alone. Face
 * outlines and ready-made rings have separate functions at the end.
 */
#include "Projects/QVXCreator/Import/MapDrawingFD/MapPolygonFactoryFD.h"

#include "Projects/QVXCreator/Import/MapDrawingFD/MapFaceTopology.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapPolygon.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/SourceRepresentation/MountainPolygonLine.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

const char* const kSource = "MapPolygonFactoryFD";
const uint32_t kErrorCode = 0x10000080;
const uint32_t kDetailCode = 0x10000200;
// A walk around one node that has not come back after this many faces is taken as broken.
const int32_t kMaxTurns = 101;
const uint32_t kMaxBuckets = 100000;

// Densities seen so far, used to size the hash tables. They belong to the file and not to one
// factory, and a run can raise but not lower them.
float s_edgesPerFace = 10.0f;
float s_pointsPerFaceRoot = 10.0f;

// Capped before the conversion to an integer, and at least 1. With the start densities, 20 faces
// ask for 1.2 * 10 * 20 + 10 = 250 edge buckets, while 10000 faces ask for 120010 and get 100000.
uint32_t Buckets(double wanted)
{
    const double capped = std::min(std::trunc(wanted), static_cast<double>(kMaxBuckets));
    return capped < 1.0 ? 1u : static_cast<uint32_t>(capped);
}

ConnectionPoint KeyOf(const WkPolygonPoint& point)
{
    return ConnectionPoint { point.GetX(), point.GetY() };
}

struct BoundaryEdge {
    uint32_t m_edge = 0;
    int32_t m_key = 0;
};

} // namespace

float MapPolygonFactoryFD::GetEdgesPerFace()
{
    return s_edgesPerFace;
}

float MapPolygonFactoryFD::GetPointsPerFaceRoot()
{
    return s_pointsPerFaceRoot;
}

void MapPolygonFactoryFD::CreatePolygons(const MapFeatureIdList&, int32_t, int32_t, PolygonList&)
{
}

void MapPolygonFactoryFD::RefuseSet(const char* source, int32_t line, uint64_t sourceFeatureId, int32_t featureCount)
{
    // Without a category the polygons would be drawn as whatever the value happened to be.
    AssertionFailed(source, line);
    GetLogger()->Print(kErrorCode,
        "%s::CreatePolygons: no drawing category for area feature %u, %d area feature(s) not imported.", source,
        static_cast<uint32_t>(sourceFeatureId & 0xFFFFFFFFu), featureCount);
    m_failed = true;
}

// failedStep names the first step that failed: 1 for the maps, 2 for the lines, 0 for neither.
// With goOn set, a failed step's partial result is still used, so a failure in the maps can leave
// new polygons in the list together with failedStep 1 and a return value of false.
bool MapPolygonFactoryFD::BuildAndStamp(const MapFeatureIdList& features, int32_t first, int32_t last,
    int32_t exportZone, uint16_t drawingCategory, uint64_t sourceFeatureId, PolygonList& polygons, int32_t& failedStep,
    bool goOn)
{
    EdgeUseMap edgeUses(nullptr, 10, 17);
    ConnectionPointMap points(nullptr, 10, 17);
    PolygonLines lines;
    failedStep = 0;
    if (!CreateMergingMaps(features, first, last, edgeUses, points)) {
        failedStep = 1;
        if (!goOn)
            return false;
    }
    if (!CreatePolygonLines(features, first, last, edgeUses, points, lines)) {
        if (failedStep == 0)
            failedStep = 2;
        if (!goOn)
            return false;
    }
    if (lines.GetSize() == 0)
        return failedStep == 0;
    const int32_t before = polygons.GetSize();
    AssemblePolygons(lines, polygons);
    for (int32_t i = before; i < polygons.GetSize(); i++) {
        polygons[i]->m_exportZone = exportZone;
        polygons[i]->m_drawingCategory = drawingCategory;
        polygons[i]->m_sourceFeatureId = sourceFeatureId;
    }
    return failedStep == 0;
}

bool MapPolygonFactoryFD::CreateMergingMaps(
    const MapFeatureIdList& features, int32_t first, int32_t last, EdgeUseMap& edgeUses, ConnectionPointMap& points)
{
    MapFaceTopology& topology = m_topology;
    topology.Clear();
    std::vector<uint32_t> faces;
    faces.reserve(100);
    for (int32_t i = std::max(first, 0); i <= last && i < features.GetSize(); i++)
        topology.AppendFaces(features[i], faces);
    edgeUses.RemoveAll();
    points.RemoveAll();
    const size_t faceCount = faces.size();
    if (faceCount == 0)
        return true;
    edgeUses.InitHashTable(Buckets(1.2 * s_edgesPerFace * static_cast<double>(faceCount) + 10.0));
    // The number of chain start points is taken to grow with the square root of the face count, as
    // an outline does against its area: 100 faces give 1.2 * 10 * 10 + 10 = 130 buckets.
    points.InitHashTable(Buckets(1.2 * s_pointsPerFaceRoot * std::sqrt(static_cast<double>(faceCount)) + 10.0));
    // Each face once, however many features of the set share it.
    std::sort(faces.begin(), faces.end());
    faces.erase(std::unique(faces.begin(), faces.end()), faces.end());

    int32_t boundaryCount = 0;
    for (const uint32_t face : faces) {
        const MapFaceTopology::Face& record = topology.GetFace(face);
        for (int32_t p = 0; p < static_cast<int32_t>(record.m_edges.size()); p++) {
            EdgeUse& use = edgeUses[record.m_edges[static_cast<size_t>(p)].m_edge];
            // An edge use has two slots, so this test must come before the write. A third use ends
            // the step with the maps only partly filled.
            if (use.m_useCount >= 2) {
                ReportEdgeUseOverflow(face, p, use);
                return false;
            }
            use.m_face[use.m_useCount] = face;
            use.m_position[use.m_useCount] = p;
            use.m_useCount++;
            // The first use adds one and the second takes it away, leaving the number of edges
            // used once. Two squares with a common side have 7 edges: 7 - 1 = 6.
            boundaryCount += use.m_useCount == 1 ? 1 : -1;
        }
    }
    if (edgeUses.IsEmpty())
        AssertionFailed(kSource, 596);

    // An edge that the data repeats in two dataset sections is one shared edge: candidates have
    // the same sum of end-node x coordinates.
    std::vector<BoundaryEdge> boundary;
    boundary.reserve(static_cast<size_t>(std::max(boundaryCount, 0)));
    for (EdgeUseMap::Position pos = edgeUses.GetStartPosition(); pos != nullptr;) {
        EdgeUseMap::CAssoc* assoc = nullptr;
        edgeUses.GetNextAssoc(pos, assoc);
        if (assoc->value.m_useCount != 1)
            continue;
        const MapFaceTopology::Edge& edge = topology.GetEdge(assoc->key);
        // The sum does not depend on the direction of the edge: ends at x 100 and 250 give 350
        // either way round. Unsigned arithmetic lets large coordinates wrap instead of overflowing
        // a signed type, and equal edges still get equal keys.
        const int32_t key = static_cast<int32_t>(
            static_cast<uint32_t>(edge.m_from.m_point.m_x) + static_cast<uint32_t>(edge.m_to.m_point.m_x));
        boundary.push_back(BoundaryEdge { assoc->key, key });
    }
    std::stable_sort(boundary.begin(), boundary.end(),
        [](const BoundaryEdge& a, const BoundaryEdge& b) { return a.m_key < b.m_key; });
    for (size_t k = 0; k + 1 < boundary.size(); k++) {
        const MapFaceTopology::Edge& edgeK = topology.GetEdge(boundary[k].m_edge);
        for (size_t j = k + 1; j < boundary.size() && boundary[j].m_key == boundary[k].m_key; j++) {
            const MapFaceTopology::Edge& edgeJ = topology.GetEdge(boundary[j].m_edge);
            const int32_t comparison = topology.CompareGeometry(boundary[k].m_edge, boundary[j].m_edge);
            // An equal key merely makes a candidate. The points must match in one direction or the
            // other, and the upper 32 bits of the combined ids must differ.
            if (comparison == 2 || (edgeK.m_combinedId >> 32) == (edgeJ.m_combinedId >> 32))
                continue;
            uint32_t bucket = 0;
            EdgeUseMap::CAssoc* assocN = edgeUses.GetAssocAt(boundary[k].m_edge, bucket);
            EdgeUseMap::CAssoc* assocO = edgeUses.GetAssocAt(boundary[j].m_edge, bucket);
            EdgeUse* n = assocN != nullptr ? &assocN->value : nullptr;
            EdgeUse* o = assocO != nullptr ? &assocO->value : nullptr;
            if (n == nullptr || o == nullptr || n->m_useCount == 0 || o->m_useCount == 0) {
                AssertionFailed(kSource, 701);
                break;
            }
            // Slot 0 keeps the edge's own face even after linking. Copies stored in the same
            // direction need different flags and copies stored in opposite directions need equal
            // ones; otherwise both faces run along the border the same way and the edges are not
            // linked.
            const bool orientN = topology.GetFace(n->m_face[0]).m_edges[static_cast<size_t>(n->m_position[0])].m_orient;
            const bool orientO = topology.GetFace(o->m_face[0]).m_edges[static_cast<size_t>(o->m_position[0])].m_orient;
            // Linked when the two faces run along the common border in opposite directions.
            if ((orientN != orientO && comparison == 0) || (orientN == orientO && comparison == 1)) {
                if (n->m_useCount != 1 || o->m_useCount != 1) {
                    // A copy linked already: linking again would overrun the two face slots.
                    AssertionFailed(kSource, 731);
                } else {
                    // Each copy gets the other's face in its second slot. Both now count as inner
                    // edges, and a walk that reaches one copy can go on in the face behind the
                    // other.
                    n->m_face[1] = o->m_face[0];
                    n->m_position[1] = o->m_position[0];
                    o->m_face[1] = n->m_face[0];
                    o->m_position[1] = n->m_position[0];
                    n->m_useCount++;
                    o->m_useCount++;
                }
            }
            break;
        }
    }

    // Use cases: the chains of consecutive boundary edges of each face.
    std::vector<uint32_t> boundaryFaces;
    for (EdgeUseMap::Position pos = edgeUses.GetStartPosition(); pos != nullptr;) {
        EdgeUseMap::CAssoc* assoc = nullptr;
        edgeUses.GetNextAssoc(pos, assoc);
        if (assoc->value.m_useCount == 1)
            boundaryFaces.push_back(assoc->value.m_face[0]);
    }
    // A face is listed once per boundary edge. The first pass marks its edges as chained, so
    // repeated passes add nothing.
    for (const uint32_t face : boundaryFaces) {
        const MapFaceTopology::Face& record = topology.GetFace(face);
        const int32_t count = static_cast<int32_t>(record.m_edges.size());
        // r is the position where the current ring starts and u the one where the open chain
        // starts. The open chain is kept as key and index, because a pointer to it need not
        // survive the adding of further use cases.
        int32_t r = 0;
        ConnectionPoint start;
        bool open = false;
        ConnectionPoint openKey;
        int32_t openIndex = -1;
        int32_t u = 0;
        bool haveFirst = false;
        ConnectionPoint firstKey;
        int32_t firstIndex = -1;
        for (int32_t p = 0; p < count; p++) {
            const MapFaceTopology::FaceEdge& entry = record.m_edges[static_cast<size_t>(p)];
            EdgeUse& use = edgeUses[entry.m_edge];
            const ConnectionPoint from = topology.StartPoint(entry);
            const ConnectionPoint to = topology.EndPoint(entry);
            if (p == r)
                start = from;
            // A boundary edge extends the open chain or starts one at its start point; an inner
            // edge ends the chain. Several chains may start at one point, where corners of the set
            // touch.
            if (use.m_useCount == 1 && !use.m_chained) {
                if (open) {
                    points[openKey][openIndex].m_edges.Add(p);
                } else {
                    UseCase useCase;
                    useCase.m_edges.Add(p);
                    useCase.m_face = face;
                    openIndex = points[from].Add(useCase);
                    openKey = from;
                    open = true;
                    u = p;
                    if (p == r) {
                        haveFirst = true;
                        firstKey = from;
                        firstIndex = openIndex;
                    }
                }
                use.m_chained = true;
            } else {
                open = false;
                u = 0;
            }
            if (!(to == start))
                continue;
            // The ring of the face closes here: a chain that runs into the ring's start continues
            // into the chain that began the ring.
            EdgeUse startUse;
            edgeUses.Lookup(record.m_edges[static_cast<size_t>(r)].m_edge, startUse);
            // With positions 0 to 4 and inner edges at 1 and 2, the chains are [0] and [3,4].
            // Position 4 closes the ring, so [3,4] becomes [3,4,0] and [0] is removed. If the
            // whole ring is boundary, u equals r and the one chain is complete already.
            if (open && u != r && startUse.m_useCount != 2 && haveFirst) {
                uint32_t bucket = 0;
                ConnectionPointMap::CAssoc* firstAssoc = points.GetAssocAt(firstKey, bucket);
                if (firstAssoc == nullptr) {
                    AssertionFailed(kSource, 945);
                } else {
                    const UseCase joined = firstAssoc->value[firstIndex];
                    UseCase& chain = points[openKey][openIndex];
                    for (int32_t e = 0; e < joined.m_edges.GetSize(); e++)
                        chain.m_edges.Add(joined.m_edges[e]);
                    firstAssoc->value.RemoveAt(firstIndex);
                    if (firstAssoc->value.GetSize() == 0)
                        points.RemoveKey(firstKey);
                }
            }
            r = p + 1;
            open = false;
            u = 0;
            haveFirst = false;
        }
    }

    const double root = std::sqrt(static_cast<double>(faceCount));
    // A set without faces has returned earlier, so faceCount is not 0. 60 edges on 4 faces raise a
    // density of 10 to 15.
    s_edgesPerFace = std::max(s_edgesPerFace, static_cast<float>(edgeUses.GetCount() / static_cast<double>(faceCount)));
    s_pointsPerFaceRoot = std::max(s_pointsPerFaceRoot, static_cast<float>(points.GetCount() / root));
    return true;
}

// Takes each unused chain as the start of a ring and follows it from chain to chain until the
// origin is reached again. The maps gain and lose no entries here, so pointers to use cases stay
// valid across the calls.
bool MapPolygonFactoryFD::CreatePolygonLines(
    const MapFeatureIdList&, int32_t, int32_t, EdgeUseMap& edgeUses, ConnectionPointMap& points, PolygonLines& lines)
{
    lines.SetSize(0, 10);
    for (ConnectionPointMap::Position pos = points.GetStartPosition(); pos != nullptr;) {
        ConnectionPointMap::CAssoc* assoc = nullptr;
        points.GetNextAssoc(pos, assoc);
        const ConnectionPoint origin = assoc->key;
        for (int32_t k = 0; k < assoc->value.GetSize(); k++) {
            if (assoc->value[k].m_used)
                continue;
            const int32_t ringIndex = lines.Add(MapMercatorPolyLine());
            UseCase* useCase = &assoc->value[k];
            for (;;) {
                WkPolygonPoint lastPoint;
                for (int32_t e = 0; e < useCase->m_edges.GetSize(); e++) {
                    // The last point of each edge is left out because the next edge begins with
                    // it. A triangle thus gives three points, without a repeat of the first.
                    if (!ExtractEdgeGeometry(
                            useCase->m_face, useCase->m_edges[e], lines[ringIndex], lastPoint, true, true, false))
                        return false;
                }
                // Marked before the search, so a chain cannot be picked twice. Each round uses up
                // one chain, so the loop ends.
                useCase->m_used = true;
                if (KeyOf(lastPoint) == origin)
                    break;
                if (!GetConnectionNodeUseCase(lastPoint, useCase, edgeUses, points))
                    return false;
            }
            MapMercatorPolyLine& ring = lines[ringIndex];
            ring.RemoveDuplicatePoints();
            if (ring.GetSize() < 3)
                ring.SetSize(0);
        }
    }
    return true;
}

// Replaces current by the chain that continues the ring at point. A lone unused chain is taken at
// once; with several, where the set touches itself at a corner, the faces around the node decide.
// On failure current is unchanged.
bool MapPolygonFactoryFD::GetConnectionNodeUseCase(
    const WkPolygonPoint& point, UseCase*& current, EdgeUseMap& edgeUses, ConnectionPointMap& points)
{
    static const char* const kFunction = "MapPolygonFactoryFD::GetConnectionNodeUseCase:";
    uint32_t bucket = 0;
    ConnectionPointMap::CAssoc* assoc = points.GetAssocAt(KeyOf(point), bucket);
    if (assoc == nullptr) {
        GetLogger()->Print(
            kErrorCode, "%s map entry for point (%d,%d) does not exist.", kFunction, point.GetX(), point.GetY());
        return false;
    }
    UseCaseList& candidates = assoc->value;
    int32_t unused = 0;
    UseCase* single = nullptr;
    for (int32_t i = 0; i < candidates.GetSize(); i++) {
        if (!candidates[i].m_used) {
            unused++;
            single = &candidates[i];
        }
    }
    int32_t matches = unused;
    if (unused == 1) {
        current = single;
        return true;
    }
    if (unused > 1) {
        MapFaceTopology& topology = m_topology;
        matches = 0;
        UseCase* match = nullptr;
        const uint32_t currentFace = current->m_face;
        const int32_t currentLast = current->m_edges[current->m_edges.GetSize() - 1];
        for (int32_t i = 0; i < candidates.GetSize(); i++) {
            UseCase& candidate = candidates[i];
            if (candidate.m_used)
                continue;
            uint32_t face = currentFace;
            int32_t t = currentLast;
            // Turn around the node through the faces of the set until a boundary edge leaves it.
            for (int32_t round = 0;; round++) {
                if (round >= kMaxTurns) {
                    GetLogger()->Print(
                        kErrorCode, "%s Caught in an infinite loop and using \"emergency exit\".", kFunction);
                    return false;
                }
                // The next edge in the ring leaves the node. None exists when the ring is not
                // closed or the position is out of range, and the search is then given up.
                const int32_t n = topology.NextInRing(face, t);
                if (n < 0 || n == t)
                    AssertionFailed(kSource, 1319);
                if (n < 0)
                    return false;
                const uint32_t edge = topology.GetFace(face).m_edges[static_cast<size_t>(n)].m_edge;
                EdgeUse use;
                if (!edgeUses.Lookup(edge, use)) {
                    GetLogger()->Print(kErrorCode,
                        "ERROR: %s, line %d: Edge with OID %u is not present in the map of edge uses.",
                        "MapPolygonFactoryFD.cpp", 1338, edge);
                    return false;
                }
                if (use.m_useCount == 1) {
                    if (use.m_face[0] != face)
                        AssertionFailed(kSource, 1354);
                    // The chain must begin with exactly this edge in this face. With two faces
                    // that touch only at a corner, this picks the chain of the face the walk is
                    // in, so the rings do not cross over.
                    if (candidate.m_face == face && candidate.m_edges.GetSize() > 0 && candidate.m_edges[0] == n) {
                        matches++;
                        match = &candidate;
                    }
                    break;
                }
                // Goes to the other face of this inner edge, at the edge's position there, where
                // it runs towards the node. Position is compared as well as face, because a face
                // may hold the same edge twice.
                if (use.m_face[0] == face && use.m_position[0] == n) {
                    face = use.m_face[1];
                    t = use.m_position[1];
                } else {
                    if (use.m_face[1] != face || use.m_position[1] != n)
                        AssertionFailed(kSource, 1386);
                    face = use.m_face[0];
                    t = use.m_position[0];
                }
                if (face == currentFace && t == currentLast)
                    AssertionFailed(kSource, 1396);
            }
        }
        if (matches == 1) {
            current = match;
            return true;
        }
    }
    GetLogger()->Print(kErrorCode, "%s Error in point map.", kFunction);
    GetLogger()->Print(kErrorCode, "Found %d matches for node at point (%d,%d).", matches, point.GetX(), point.GetY());
    return false;
}

// Writes one edge of a face in face order. includeFirst, includeLast and last refer to that order
// and not to the stored direction. With append off, points is overwritten from index 0 and cut to
// the new size.
bool MapPolygonFactoryFD::ExtractEdgeGeometry(uint32_t face, int32_t position,
    WkArrayExtL<WkPolygonPoint, const WkPolygonPoint&>& points, WkPolygonPoint& last, bool append, bool includeFirst,
    bool includeLast)
{
    MapFaceTopology& topology = m_topology;
    const MapFaceTopology::Face& record = topology.GetFace(face);
    if (position < 0 || position >= static_cast<int32_t>(record.m_edges.size())) {
        AssertionFailed(kSource, __LINE__);
        return false;
    }
    const MapFaceTopology::FaceEdge& entry = record.m_edges[static_cast<size_t>(position)];
    const std::vector<DbCoordXYZ> coords = topology.EdgePoints(entry.m_edge);
    const int32_t n = static_cast<int32_t>(coords.size());
    if (n < 2) {
        GetLogger()->Print(0x10000008,
            "%s edge [%u] in face %u (oid), comb. face id %llu claims to consist of < 2 nodes.",
            "MapPolygonFactoryFD::ExtractEdgeGeometry:", static_cast<uint32_t>(position), face,
            static_cast<unsigned long long>(record.m_combinedId));
        return false;
    }
    const int32_t written = n - (includeFirst ? 0 : 1) - (includeLast ? 0 : 1);
    int32_t target = append ? points.GetSize() : 0;
    points.SetSize(target + written);
    for (int32_t i = 0; i < n; i++) {
        const DbCoordXYZ& c = coords[static_cast<size_t>(entry.m_orient ? n - 1 - i : i)];
        if ((i == 0 && !includeFirst) || (i == n - 1 && !includeLast))
            continue;
        WkPolygonPoint point;
        point.SetX(c.m_x);
        point.SetY(c.m_y);
        points[target++] = point;
    }
    // last is set even when that point was not written; CreatePolygonLines needs it to find the
    // next chain.
    const DbCoordXYZ& end = coords[static_cast<size_t>(entry.m_orient ? 0 : n - 1)];
    last = WkPolygonPoint();
    last.SetX(end.m_x);
    last.SetY(end.m_y);
    return true;
}

int32_t MapPolygonFactoryFD::AssemblePolygons(PolygonLines& lines, PolygonList& polygons)
{
    struct Ring {
        int32_t m_index = 0;
        int32_t m_orientation = 0;
        uint64_t m_key = 0;
        WkRect m_rect;
    };
    std::vector<Ring> rings(static_cast<size_t>(lines.GetSize()));
    for (int32_t i = 0; i < lines.GetSize(); i++) {
        Ring& ring = rings[static_cast<size_t>(i)];
        ring.m_index = i;
        // A negative orientation marks an outer ring and a positive one a hole. A ring with
        // orientation 0 or without a box keeps key 0, which means not available.
        ring.m_orientation = lines[i].Orientation();
        if (ring.m_orientation != 0 && lines[i].BoundingRect(ring.m_rect)) {
            // The key is the area of the box in grid points. The + 1 keeps it above 0 for a flat
            // box: left 10, right 19, bottom 0, top 4 give 10 * 5 = 50. Widening to 64 bits comes
            // before the subtraction, so coordinates far apart do not overflow.
            ring.m_key = (static_cast<uint64_t>(static_cast<int64_t>(ring.m_rect.right) - ring.m_rect.left + 1))
                * (static_cast<uint64_t>(static_cast<int64_t>(ring.m_rect.top) - ring.m_rect.bottom + 1));
        }
    }
    // From the smallest box up, so that a hole goes to the smallest outer ring around it.
    std::stable_sort(rings.begin(), rings.end(), [](const Ring& a, const Ring& b) { return a.m_key < b.m_key; });
    int32_t created = 0;
    for (Ring& outer : rings) {
        if (outer.m_key == 0 || outer.m_orientation >= 0)
            continue;
        outer.m_key = 0;
        const MapMercatorPolyLine& outerLine = lines[outer.m_index];
        WkArrayExtL<MapMercatorPolyLine> boundaries;
        boundaries.Add(outerLine);
        for (Ring& hole : rings) {
            if (hole.m_key == 0 || hole.m_orientation <= 0)
                continue;
            if (hole.m_rect.left < outer.m_rect.left || hole.m_rect.right > outer.m_rect.right
                || hole.m_rect.bottom < outer.m_rect.bottom || hole.m_rect.top > outer.m_rect.top)
                continue;
            const MapMercatorPolyLine& holeLine = lines[hole.m_index];
            // One point strictly inside is enough, so a hole may touch the outer ring at other
            // points. A hole without such a point stays available for the outer rings that follow,
            // and one that finds none enters no polygon.
            for (int32_t p = 0; p < holeLine.GetSize(); p++) {
                if (outerLine.ClassifyPoint(holeLine[p].GetX(), holeLine[p].GetY(), false)
                    == MapMercatorPolyLine::kInside) {
                    boundaries.Add(holeLine);
                    hole.m_key = 0;
                    break;
                }
            }
        }
        std::unique_ptr<MapPolygon> polygon(new MapPolygon());
        if (!polygon->SetBoundaries(boundaries))
            AssertionFailed(kSource, 1592);
        polygon->GetBoundingRect(polygon->m_rect);
        polygons.Add(polygon.release());
        created++;
    }
    return created;
}

// Appends the rings of a face one after another, without the repeated closing points, and flags
// the last point of each ring.
void MapPolygonFactoryFD::AppendFaceGeometry(uint32_t face, WkArrayExtL<WkPolygonPoint>& points)
{
    MapFaceTopology& topology = m_topology;
    const MapFaceTopology::Face& record = topology.GetFace(face);
    auto pointOf = [](const DbCoordXYZ& c) {
        WkPolygonPoint point;
        point.SetX(c.m_x);
        point.SetY(c.m_y);
        return point;
    };
    // The last point must repeat the ring's start. A, B, C, A becomes A, B, C with the flag on C;
    // a ring left open is reported and gets the flag on its last point as it stands.
    auto closeRing = [&points](const ConnectionPoint& ringStart, int32_t line) {
        const int32_t lastIndex = points.GetSize() - 1;
        if (lastIndex < 0 || !(KeyOf(points[lastIndex]) == ringStart)) {
            AssertionFailed(kSource, line);
            if (lastIndex >= 0)
                SetEndFlag(points[lastIndex], true);
            return;
        }
        points.RemoveAt(lastIndex);
        if (lastIndex > 0)
            SetEndFlag(points[lastIndex - 1], true);
    };
    const int32_t firstOfFace = points.GetSize();
    ConnectionPoint ringStart;
    for (size_t e = 0; e < record.m_edges.size(); e++) {
        const MapFaceTopology::FaceEdge& entry = record.m_edges[e];
        std::vector<DbCoordXYZ> coords = topology.EdgePoints(entry.m_edge);
        if (coords.size() < 2)
            AssertionFailed(kSource, 191);
        if (coords.empty())
            continue;
        if (entry.m_orient)
            std::reverse(coords.begin(), coords.end());
        size_t from = 0;
        if (points.GetSize() == firstOfFace) {
            ringStart = ConnectionPoint { coords[0].m_x, coords[0].m_y };
        } else if (KeyOf(points[points.GetSize() - 1]) == ConnectionPoint { coords[0].m_x, coords[0].m_y }) {
            from = 1;
        } else {
            // A gap between two edges means that a new ring begins, so the one before is finished
            // first.
            closeRing(ringStart, 226);
            ringStart = ConnectionPoint { coords[0].m_x, coords[0].m_y };
        }
        for (size_t i = from; i < coords.size(); i++)
            points.Add(pointOf(coords[i]));
    }
    if (points.GetSize() > firstOfFace)
        closeRing(ringStart, 288);
}

void MapPolygonFactoryFD::BuildPolygonsFromRings(
    const WkArrayExtL<MountainPolygonLine*, MountainPolygonLine*>& rings, PolygonList& polygons)
{
    // boundaries[k] belongs to outers[k]. Outer rings are collected in a first pass, so a hole may
    // come before its outer ring in the input.
    std::vector<WkArrayExtL<MapMercatorPolyLine>> boundaries;
    std::vector<const MountainPolygonLine*> outers;
    for (int32_t i = 0; i < rings.GetSize(); i++) {
        const MountainPolygonLine* ring = rings[i];
        if (ring != nullptr && ring->GetSize() >= 3 && ring->Orientation() < 0) {
            outers.push_back(ring);
            boundaries.emplace_back();
            boundaries.back().Add(*ring);
        }
    }
    for (int32_t i = 0; i < rings.GetSize(); i++) {
        const MountainPolygonLine* hole = rings[i];
        if (hole == nullptr || hole->GetSize() < 3 || hole->Orientation() <= 0)
            continue;
        for (size_t k = 0; k < outers.size(); k++) {
            // The first point of the hole decides, and a point on the boundary can count as
            // inside. The first fitting outer ring in input order takes the hole. The qualified
            // name calls the base class's own test.
            const int32_t where
                = outers[k]->MapMercatorPolyLine::ClassifyPoint((*hole)[0].GetX(), (*hole)[0].GetY(), true);
            if (where == MapMercatorPolyLine::kInside || where == MapMercatorPolyLine::kBoundaryAsInside) {
                boundaries[k].Add(*hole);
                break;
            }
        }
    }
    for (const WkArrayExtL<MapMercatorPolyLine>& rings : boundaries) {
        std::unique_ptr<MapPolygon> polygon(new MapPolygon());
        // A polygon that refuses its boundaries is freed here and left out of the list.
        if (!polygon->SetBoundaries(rings))
            continue;
        polygon->GetBoundingRect(polygon->m_rect);
        polygons.Add(polygon.release());
    }
}
