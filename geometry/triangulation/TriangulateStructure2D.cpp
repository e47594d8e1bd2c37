/*
 * Builds the nodes of an advancing-front triangulation and finds, for a front edge from a to b,
 * the node that completes its triangle. The constructor turns mesh vertices into nodes and links
 * them into loops or leaves them free; loopMode records which, and so decides the filters a
 * candidate must pass. getThird takes a first admissible node, then exchanges it for nodes inside
 * its circumcircle while widening the searched region until that circle is covered. A derived
 * structure, such as the sparse matrix, supplies the regions and candidates. Search state and
 * candidate queues are members, so a structure can run only one search at a time.
 */
#include "geometry/triangulation/TriangulateStructure2D.h"

#include "geometry/base/AffinComb.h"
#include "geometry/base/ErrorReporting.h"
#include "geometry/base/LineSegment2D.h"
#include "geometry/base/Tr2D.h"
#include "geometry/containers/GeometryRandom.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/MeshEl.h"
#include "geometry/meshes/PolygonalMesh.h"

#include <atomic>
#include <cmath>
#include <utility>

namespace {

// Slack on a squared distance in getCoverDirections. A region corner just outside the circle
// counts as inside, so rounding leads to one strip too many rather than to a missed one.
constexpr double eps = 1e-6;

// The queue holds untyped pointers and the cast is unchecked, so only TriangulateNode pointers may
// be queued. Callers test the count first.
TriangulateNode* takeNode(PtrQueue& queue)
{
    return static_cast<TriangulateNode*>(queue.takeFirst());
}

// How far the corner at x is from a straight one, counting only convex corners.
double deviation(const TriangulateNode* x)
{
    return x->angle < 180.0 ? 180.0 - x->angle : 0.0;
}

} // namespace

TriangulateStructure2D::TriangulateStructure2D()
{
    nodes.setGrowthStep(20);
    constraints.setGrowthStep(20);
}

// In LOOPS mode the border polygons become linked loops with angles; in the other modes every
// vertex becomes a free node, and POINTS_AND_CONSTRAINTS adds the borders as constraints. A mesh
// without a vertex array gives an empty structure.
TriangulateStructure2D::TriangulateStructure2D(const PolygonalMesh& mesh, int mode)
    : TriangulateStructure2D()
{
    const GrVertexArray* array = mesh.getVertexArray();
    const int n = array ? array->getCount() : 0;
    // Nodes are stored at their vertex index, and a slot that is still null means that the vertex
    // has no node yet.
    nodes = PtrArray(n);
    nodes.setGrowthStep(20);

    // Returns the existing node when a vertex comes up again, so elements that share a vertex
    // share one node and the links set on it. An index outside 0..n-1 gives null, which callers
    // must check.
    auto makeNode = [&](int vertex) -> TriangulateNode* {
        if (vertex < 0 || vertex >= n)
            return nullptr;
        TriangulateNode* node = getNode(vertex);
        if (!node) {
            node = new TriangulateNode(vertex, array->getPoint2(vertex));
            nodes.set(vertex, node);
            bbox.extend(node->position);
        }
        return node;
    };
    auto addConstraint = [&](int u, int v) {
        ConstraintEdge* edge = new ConstraintEdge;
        edge->first = u;
        edge->second = v;
        constraints.append(edge);
    };

    if (mode == LOOPS) {
        const int count = mesh.getNumElements();
        for (int i = 0; i < count; ++i) {
            const MeshEl* element = mesh.getElement(i);
            for (int k = 0; element && k < element->getNumVertices(); ++k)
                makeNode(element->getVertex(k));
        }
        for (int i = 0; i < count; ++i) {
            const MeshEl* border = mesh.getBorderElement(i);
            if (!border)
                continue;
            const int m = border->getNumVertices();
            // The loop follows the border polygon, so that the region inside the domain lies to
            // the right of every loop edge and node k's edge is border edge k.
            for (int k = 0; k < m; ++k) {
                const int u = border->getVertex(k);
                // The modulo closes the polygon: with m = 4, the edge for k = 3 runs from vertex 3
                // back to vertex 0.
                const int v = border->getVertex((k + 1) % m);
                TriangulateNode* from = makeNode(u);
                TriangulateNode* to = makeNode(v);
                if (!from || !to)
                    continue;
                from->next = to;
                to->prev = from;
                addConstraint(u, v);
            }
            // Angles need both links of a node, and the first node gets its prev only from the
            // last edge, so they are computed in a second pass once the polygon is closed.
            for (int k = 0; k < m; ++k) {
                TriangulateNode* node = getNode(border->getVertex(k));
                if (node && node->next && node->prev)
                    computeAngle(node);
            }
        }
        startRule = 2;
        // With a single element, a candidate must lie on the same loop as a (mode 1). With
        // several, nodes of other loops are admitted too, subject to the visibility test (mode 2).
        loopMode = count == 1 ? 1 : 2;
        return;
    }

    for (int v = 0; v < n; ++v)
        makeNode(v);
    if (mode == POINTS_AND_CONSTRAINTS) {
        for (int i = 0; i < mesh.getNumElements(); ++i) {
            const MeshEl* border = mesh.getBorderElement(i);
            const int m = border ? border->getNumVertices() : 0;
            for (int k = 0; k < m; ++k)
                addConstraint(border->getVertex(k), border->getVertex((k + 1) % m));
        }
    }
    // Without loops the nodes have no next or prev, and getThird filters candidates by the
    // constraints alone, if there are any.
    loopMode = 0;
    startRule = 2;
}

TriangulateStructure2D::~TriangulateStructure2D()
{
    // A structure filled by shareFrom only borrows its nodes and constraints; deleting them here
    // as well would free them twice.
    if (ownsNodes != 1)
        return;
    for (int i = 0; i < nodes.getCount(); ++i)
        delete static_cast<TriangulateNode*>(nodes.at(i));
    for (int i = 0; i < constraints.getCount(); ++i)
        delete static_cast<ConstraintEdge*>(constraints.at(i));
}

// Takes over the parent's node and constraint pointers without becoming their owner, so the parent
// must outlive this structure. A change to a node, such as its links or angle, is seen by both.
void TriangulateStructure2D::shareFrom(const TriangulateStructure2D& parent)
{
    nodes = parent.nodes;
    nodes.setGrowthStep(20);
    constraints = parent.constraints;
    constraints.setGrowthStep(20);
    loopMode = parent.loopMode;
    startRule = parent.startRule;
    ownsNodes = 0;
}

// Needs both neighbours and leaves the angle as it is when one is missing. The angle between the
// two edges can't tell a convex corner from a reflex one, so the side of prev decides. With prev
// (0,0), node (0,1) and next (1,1), prev is right of the outgoing edge and the angle stays 90;
// with prev and next swapped it is on the left, and the angle becomes 270.
void TriangulateStructure2D::computeAngle(TriangulateNode* node) const
{
    if (!node || !node->prev || !node->next)
        return;
    const Tr2D corner(node->prev->position, node->position, node->next->position);
    double angle = corner.getAngle(1);
    if (Line2D(node->position, node->next->position).side(node->prev->position) == -1)
        angle = 360.0 - angle;
    node->angle = angle;
}

// Sums the cross products of successive positions, which gives twice the signed area: positive for
// a counter-clockwise loop (1), otherwise 2. The clockwise unit square (0,0), (0,1), (1,1), (1,0)
// gives -2 and so 2. An empty or degenerate loop also gives 2.
int TriangulateStructure2D::getLoopOrientation(const TriangulateNode* node) const
{
    double s = 0.0;
    const TriangulateNode* p = node;
    int steps = 0;
    do {
        if (!p || !p->next)
            break;
        s += p->position.x * p->next->position.y - p->position.y * p->next->position.x;
        p = p->next;
    } while (p != node && ++steps < walkLimit());
    return s > 0.0 ? 1 : 2;
}

// Switches the angles of the whole loop to its other side: 90 becomes 270, and a second call
// restores it. The links are left alone, so direction and angles agree only if the caller reverses
// the loop as well.
void TriangulateStructure2D::flipAngles(TriangulateNode* node) const
{
    TriangulateNode* p = node;
    int steps = 0;
    do {
        if (!p)
            break;
        p->angle = 360.0 - p->angle;
        p = p->next;
    } while (p != node && ++steps < walkLimit());
}

bool TriangulateStructure2D::inSameLoop(const TriangulateNode* a, const TriangulateNode* b) const
{
    if (a == b)
        return true;
    if (!b)
        return false;
    int steps = 0;
    // The step limit ends the walk on a damaged chain that runs into a cycle without b; a null
    // next ends it on an open one.
    for (const TriangulateNode* q = b->next; q && q != b && steps < walkLimit(); q = q->next, ++steps) {
        if (q == a)
            return true;
    }
    return false;
}

TriangulateNode* TriangulateStructure2D::getStartNode(TriangulateNode* node) const
{
    if (!node || !node->next || node->next == node)
        return node;
    const int limit = walkLimit();

    if (startRule == 6) {
        int count = 1;
        for (const TriangulateNode* q = node->next; q && q != node && count < limit; q = q->next)
            ++count;
        // Scales the draw to 0..count-1 steps: in a loop of 5 nodes, a draw of 0 stays at node,
        // 16384 goes 2 steps on and 32767 goes 4.
        const int steps = static_cast<int>(geometryRandom() * (count - 1) / 32767.0);
        TriangulateNode* q = node;
        for (int i = 0; i < steps && q->next; ++i)
            q = q->next;
        return q;
    }
    if (startRule < 1 || startRule > 5)
        return node;

    // Rates the edge from q to its next node, and the lowest score wins. Reflex and straight
    // corners deviate by 0, so rules 2 to 5 prefer edges between flat or reflex corners: under
    // rule 2, an edge with two 90 degree corners scores 180, and one with corners of 90 and 200
    // scores 90. Rules 3 and 5 also weigh the corners one node further out. Callers must make sure
    // that q->next exists.
    auto score = [this](const TriangulateNode* q) -> double {
        const TriangulateNode* n = q->next;
        switch (startRule) {
        case 1:
            // Maximised: the negated sum is minimised.
            return -(q->angle + n->angle);
        case 2:
            return deviation(q) + deviation(n);
        case 3: {
            const double back = q->prev ? deviation(q->prev) : 0.0;
            const double ahead = n->next ? deviation(n->next) : 0.0;
            return 3.0 * (deviation(q) + deviation(n)) + back + ahead;
        }
        case 4:
            return std::fmax(deviation(q), deviation(n));
        default: {
            const double back = q->prev ? deviation(q->prev) : 0.0;
            const double ahead = n->next ? deviation(n->next) : 0.0;
            return std::fmax(2.0 * deviation(q) + back, 2.0 * deviation(n) + ahead);
        }
        }
    };

    TriangulateNode* kept = node;
    double keptScore = score(node);
    int steps = 0;
    for (TriangulateNode* q = node->next; q && q != node && q->next && steps < limit; q = q->next, ++steps) {
        const double s = score(q);
        // The strict comparison keeps the earliest node on a tie, so a loop whose edges all score
        // alike starts at the given node.
        if (s < keptScore) {
            keptScore = s;
            kept = q;
        }
    }
    return kept;
}

int TriangulateStructure2D::checkConstrained(
    const TriangulateNode* a, const TriangulateNode* b, int& onConstraint) const
{
    const BBox2D testBox(a->position, b->position);
    // Two segments whose bounding boxes are disjoint can't cross, so the predicate lets such
    // constraints be passed over without an exact test.
    return checkConstraints(a, b, onConstraint, [&testBox](const TriangulateNode* u, const TriangulateNode* v) {
        return !testBox.isDisjoint(BBox2D(u->position, v->position));
    });
}

int TriangulateStructure2D::isVisible(const TriangulateNode* a, const TriangulateNode* b) const
{
    return noEdgeBlocks(a, b, [a, b](const TriangulateNode* q, const TriangulateNode* r) {
        const int k = LineSegment2D::intersects(b->position, a->position, q->position, r->position);
        return k == 1 || k == 2;
    });
}

// Drains in and keeps the order of the nodes that pass. The two queues must be different ones,
// since out is cleared before in is read. The edge to b is tested only when the edge to a is free.
PtrQueue& TriangulateStructure2D::filterByConstraints(
    PtrQueue& out, PtrQueue& in, const TriangulateNode* a, const TriangulateNode* b) const
{
    out.clear();
    while (in.getCount() > 0) {
        TriangulateNode* p = takeNode(in);
        int onA = 0;
        int onB = 0;
        if (checkConstrained(a, p, onA) == 0 && checkConstrained(b, p, onB) == 0)
            out.append(p);
    }
    return out;
}

PtrQueue& TriangulateStructure2D::filterByVisibility(
    PtrQueue& out, PtrQueue& in, const TriangulateNode* a, const TriangulateNode* b) const
{
    out.clear();
    while (in.getCount() > 0) {
        TriangulateNode* p = takeNode(in);
        if (visibleWithinCorner(p, a, b))
            out.append(p);
    }
    return out;
}

// A node that passes can be joined to both a and b without crossing a loop edge, and the new edge
// to a leaves it towards the untriangulated side. A free node without links has no corner to
// check.
bool TriangulateStructure2D::visibleWithinCorner(
    const TriangulateNode* p, const TriangulateNode* a, const TriangulateNode* b) const
{
    if (!isVisible(p, a) || !isVisible(p, b))
        return false;
    if (p->prev && p->next) {
        // a must lie within the corner of the front at p.
        const int s = Line2D(p->position, p->next->position).side(p->prev->position);
        // Side -1 is the outer side of a front edge. At a convex corner a must not be outside
        // either edge; at a reflex one it is enough not to be outside one of them. With prev
        // (0,0), p (0,1) and next (1,1), a at (1,0) is within and a at (-1,0) is not. Swapping
        // prev and next reverses both results.
        const int u = Line2D(p->prev->position, p->position).side(a->position);
        const int v = Line2D(p->position, p->next->position).side(a->position);
        const bool within = s == -1 ? (u != -1 || v != -1) : (u != -1 && v != -1);
        if (!within)
            return false;
    }
    return true;
}

bool TriangulateStructure2D::passesLoopFilters(
    const TriangulateNode* p, const TriangulateNode* a, const TriangulateNode* b) const
{
    if (loopMode == 1) {
        bool sameLoop;
        // Stamps are valid only for the running search and its own a; any other call walks the
        // loop anew. One walk per search then replaces one walk per candidate.
        if (search.region && a == search.a) {
            // inSameLoop(p, a) from one walk per search: the walk that inSameLoop makes from a,
            // stamping what it passes.
            if (!search.aLoopStamped) {
                int steps = 0;
                for (TriangulateNode* q = a->next; q && q != a && steps < walkLimit(); q = q->next, ++steps)
                    q->loopStamp = search.id;
                search.aLoopStamped = true;
            }
            // The walk starts behind a and never stamps it, hence the separate comparison.
            sameLoop = p == a || p->loopStamp == search.id;
        } else {
            sameLoop = inSameLoop(p, a);
        }
        if (!sameLoop)
            return false;
    }
    return visibleWithinCorner(p, a, b);
}

PtrQueue& TriangulateStructure2D::filterByLoop(PtrQueue& out, PtrQueue& in, const TriangulateNode* a) const
{
    out.clear();
    while (in.getCount() > 0) {
        TriangulateNode* p = takeNode(in);
        if (loopMode != 1 || inSameLoop(p, a))
            out.append(p);
    }
    return out;
}

// Each filter writes into spare and the pointers are then swapped, so on return queue refers to
// the surviving nodes whichever filters ran. Without loops or constraints nothing is touched.
void TriangulateStructure2D::filter(PtrQueue*& queue, PtrQueue*& spare, TriangulateNode* a, TriangulateNode* b) const
{
    if (loopMode != 0) {
        filterByLoop(*spare, *queue, a);
        std::swap(queue, spare);
        filterByVisibility(*spare, *queue, a, b);
        std::swap(queue, spare);
    } else if (constraints.getCount() > 0) {
        filterByConstraints(*spare, *queue, a, b);
        std::swap(queue, spare);
    }
}

// Sets a flag for each side that has room left in the structure and isn't wholly left of the line,
// and returns how many sides can't grow; 4 means the search for a first candidate is exhausted.
// For the region (0,0) to (1,1) and a line from (0,0) to (1,0), both upper corners are left of it,
// so up is dropped and, with room all round, the result is 1.
int TriangulateStructure2D::getGrowDirections(
    const Line2D& line, const SearchRegion& region, int& left, int& right, int& down, int& up) const
{
    right = region.colTo < columnEnd() - 1;
    left = region.colFrom > firstColumn();
    up = region.rowTo < rowEnd() - 1;
    down = region.rowFrom > firstRow();

    int lowerLeft = 1;
    int upperLeft = 1;
    int upperRight = 1;
    int lowerRight = 1;
    // A line without direction (a and b at one position) has side 0 everywhere.
    if (line.a != 0.0 || line.b != 0.0) {
        lowerLeft = line.side(P2D(region.xFrom, region.yFrom));
        upperLeft = line.side(P2D(region.xFrom, region.yTo));
        upperRight = line.side(P2D(region.xTo, region.yTo));
        lowerRight = line.side(P2D(region.xTo, region.yFrom));
    }
    // A side wholly left of the line can't hold a candidate.
    if (upperRight == -1 && lowerRight == -1)
        right = 0;
    if (lowerLeft == -1 && upperLeft == -1)
        left = 0;
    if (upperLeft == -1 && upperRight == -1)
        up = 0;
    if (lowerLeft == -1 && lowerRight == -1)
        down = 0;
    return 4 - (left + right + down + up);
}

// Asks which sides must still grow for the region to cover the circle whose bounding box is given.
// A side grows only if the box sticks out past it, the structure has room there and the circle
// really reaches that side. The result counts the sides that don't grow, so 4 means covered.
int TriangulateStructure2D::getCoverDirections(
    const P2D& boxMin, const P2D& boxMax, const SearchRegion& region, int& left, int& right, int& down, int& up) const
{
    right = region.xTo < boxMax.x && region.colTo < columnEnd() - 1;
    left = region.xFrom > boxMin.x && region.colFrom > firstColumn();
    up = region.yTo < boxMax.y && region.rowTo < rowEnd() - 1;
    down = region.yFrom > boxMin.y && region.rowFrom > firstRow();

    const P2D centre = AffinComb(boxMin, 0.5, boxMax);
    const double halfWidth = (boxMax.x - boxMin.x) / 2.0;
    // The box is square, so half its width is the circle's radius.
    const double radius2 = halfWidth * halfWidth;
    auto inCircle = [&](double x, double y) { return getSquaredDistance(P2D(x, y), centre) - radius2 < eps; };
    // A box can stick out where its circle doesn't. For the region (0,0) to (1,1) and a circle
    // round (2,2), the box passes the right and upper sides with radius 1.2 as well as 1.5. The
    // corner (1,1) has squared distance 2, outside 1.44 but inside 2.25, so only the larger circle
    // makes them grow.
    const bool lowerLeft = inCircle(region.xFrom, region.yFrom);
    const bool upperLeft = inCircle(region.xFrom, region.yTo);
    const bool upperRight = inCircle(region.xTo, region.yTo);
    const bool lowerRight = inCircle(region.xTo, region.yFrom);
    const bool xWithin = region.xFrom < centre.x && centre.x < region.xTo;
    const bool yWithin = region.yFrom < centre.y && centre.y < region.yTo;

    if (!(yWithin || lowerLeft || upperLeft))
        left = 0;
    if (!(yWithin || lowerRight || upperRight))
        right = 0;
    if (!(xWithin || upperLeft || upperRight))
        up = 0;
    if (!(xWithin || lowerLeft || lowerRight))
        down = 0;
    return 4 - (left + right + down + up);
}

// Returns the node whose circumcircle with a and b holds no other admissible node the search
// meets, or null when no admissible node exists. The two optional outputs are just reset.
TriangulateNode* TriangulateStructure2D::getThird(
    TriangulateNode* a, TriangulateNode* b, int* unusedFlag, TriangulateNode** unusedNode)
{
    if (unusedFlag)
        *unusedFlag = 0;
    if (unusedNode)
        *unusedNode = nullptr;
    if (!a || !b)
        return nullptr;

    SearchRegion region = getRegion(a, b);
    const Line2D line(a->position, b->position);
    PtrQueue* queue = &candidateQueues[0];
    PtrQueue* spare = &candidateQueues[1];
    queue->clear();
    spare->clear();

    // With loops the filters have no side effect, so a candidate is filtered only when the scan
    // below would take it: the visibility tests of the nodes outside the circle were the bulk of
    // the front triangulations' time (bench/polygon_triangulation with the rest of this work:
    // method 2 48 ms -> 21 ms, method 3 59 ms -> 38 ms). Free points are filtered as collected
    // (the constraint test reports).
    const bool lazy = loopMode != 0;
    // The loops stay as they are until the search returns.
    struct SearchScope {
        Search& search;
        SearchScope(Search& s, const TriangulateNode* a, const TriangulateNode* b, const SearchRegion* region)
            : search(s)
        {
            // Unique among all structures: sub-structures share their parent's nodes and stamps.
            static std::atomic<unsigned> searches { 0 };
            // Ids start at 1 while a new node's loopStamp is 0, so a node that was never stamped
            // doesn't pass for one on the loop.
            const unsigned id = ++searches;
            search = Search();
            search.a = a;
            search.b = b;
            search.region = region;
            search.id = id;
        }
        // Runs on every return path. It clears the pointer to getThird's local region, which also
        // tells passesLoopFilters that no search is under way.
        ~SearchScope() { search.region = nullptr; }
    } scope(search, a, b, &region);
    // The first candidate that the filters keep, taken out of the queue; null when there is none.
    auto takeAdmissible = [&]() -> TriangulateNode* {
        // Stops at the first node that passes and leaves the rest queued, because scan still has
        // to compare them with it.
        while (queue->getCount() > 0) {
            TriangulateNode* p = takeNode(*queue);
            if (!lazy || passesLoopFilters(p, a, b))
                return p;
        }
        return nullptr;
    };
    collectCandidates(*queue, line, region, a, b);
    if (!lazy)
        filter(queue, spare, a, b);
    TriangulateNode* best = takeAdmissible();
    // Every pass widens the region by at least one column or row, so the search ends at the
    // structure's edge at the latest.
    const int passLimit = (columnEnd() - firstColumn()) + (rowEnd() - firstRow()) + 2;
    for (int pass = 0; !best; ++pass) {
        int left, right, down, up;
        const int k = getGrowDirections(line, region, left, right, down, up);
        growCandidates(*queue, region, line, a, b, left, right, down, up);
        if (!lazy)
            filter(queue, spare, a, b);
        best = takeAdmissible();
        // With k at 4 nothing was added in this pass, so a further one couldn't find anything
        // either.
        if ((k == 4 || pass > passLimit) && !best)
            return nullptr;
    }

    best->tested = 1;
    Tr2D triangle(a->position, b->position, best->position);
    BBox2D box;
    // Must run after every change of triangle, since box is derived from it. The counter lets
    // users of the search state notice that the circle has changed.
    auto updateCircle = [&]() {
        P2D centre;
        double radius = 0.0;
        triangle.getCircumcircle(centre, radius);
        box = BBox2D(P2D(centre.x - radius, centre.y - radius), P2D(centre.x + radius, centre.y + radius));
        ++search.circleChanges;
    };
    updateCircle();
    // Set only now that there is a circle. It points at the local box, so later updates are
    // visible through it without setting it again.
    search.circleBox = &box;

    // Tests run from cheap to costly: box, circle, then the loop filters. A node inside the circle
    // becomes the new best, and the circle shrinks on the candidates' side of the line, so nodes
    // already found outside it need no second look.
    auto scan = [&]() {
        while (queue->getCount() > 0) {
            TriangulateNode* p = takeNode(*queue);
            if (p == best || !box.contains(p->position))
                continue;
            // 0 is outside and 2 is on the circle. With a (0,0), b (0,1) and the cocircular nodes
            // (1,0) and (1,1), the latter wins in either order: it lies on b's side of the line
            // from a to (1,0), whereas (1,0) lies across the line from a to (1,1) and is skipped.
            const int in = triangle.inCircle(p->position);
            if (in == 0)
                continue;
            // Of several nodes on one circle with a and b, the one next to b along the circle
            // wins: its triangle crosses no chord between the others, so fronts that meet at
            // cocircular nodes stay apart.
            if (in == 2 && p->position != best->position
                && Line2D(a->position, best->position).side(p->position)
                    != Line2D(a->position, best->position).side(b->position))
                continue;
            if (lazy && !passesLoopFilters(p, a, b))
                continue;
            if (p->tested == 1) {
                reportError(4, "TriangulateMatrix2D::getThird()", "Cocircular vertices detected");
                continue;
            }
            p->tested = 1;
            best = p;
            triangle.set(a->position, b->position, p->position);
            updateCircle();
        }
    };
    scan();

    // Fetches the strips the circle still reaches into. The directions are worked out afresh in
    // each pass, because a scan may have shrunk the circle and made further growth needless.
    for (int pass = 0;; ++pass) {
        queue->clear();
        int left, right, down, up;
        const int k = getCoverDirections(box.min, box.max, region, left, right, down, up);
        growCandidates(*queue, region, line, a, b, left, right, down, up);
        if (!lazy)
            filter(queue, spare, a, b);
        scan();
        // Checked after the scan so that the last strips gathered are compared too. The pass limit
        // is only a backstop.
        if (k == 4 || pass > passLimit)
            break;
    }
    return best;
}
