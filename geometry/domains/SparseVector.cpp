/*
 * Turns element edges into records linked in loops, sorts them into buckets by start point, and
 * pairs edges that run between the same two buckets in opposite directions. Gluing a pair takes
 * both records out and relinks their loops, so the records left at the end form the borders, which
 * are then traced and handed out. The buckets, the live count and a single iteration cursor are
 * shared by all these steps, and records must leave their bucket through removeRecord() to keep
 * the three in step. The constructor has to fill the buckets before any matching.
 */
#include "geometry/domains/SparseVector.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/containers/PtrQueue.h"
#include "geometry/meshes/MeshEl.h"
#include "geometry/meshes/PolygonalMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

EdgeRecord* recordAt(const PtrArray* list, int i)
{
    return static_cast<EdgeRecord*>(list->at(i));
}

} // namespace

SparseVector::SparseVector(PolygonalMesh& domain_, const PtrArray& elements, int mode_)
    : domain(&domain_)
    , mode(mode_)
{
    buckets.setGrowthStep(100);
    records.setGrowthStep(100);
    dimension = domain->getDimension();
    // An unsupported dimension leaves no records and no buckets, so later iteration ends at once.
    if (dimension < 2 || dimension > 4) {
        reportError(4, "SparseVector::SparseVector", "dimension not implemented");
        return;
    }
    for (int i = 0; i < elements.getCount(); ++i) {
        MeshEl* e = static_cast<MeshEl*>(elements.at(i));
        const int c = e ? e->getNumVertices() : 0;
        if (c <= 0)
            continue;
        std::vector<EdgeRecord*> loop(static_cast<size_t>(c));
        for (int j = 0; j < c; ++j) {
            EdgeRecord* r = new EdgeRecord;
            r->vertex = e->getVertex(j);
            r->info = new NeighbourInfo;
            // A border polygon is read the other way round: corner j stands for border edge j - 1
            // taken backwards, and its record names the element on the other side of the border.
            if (e->border)
                e->getNeighbourInfo(*r->info, (j - 1 + c) % c);
            else
                r->info->set(j, e, 0);
            loop[static_cast<size_t>(j)] = r;
            records.append(r);
        }
        // Linked in a second pass because next and prev need the whole loop to exist. For a border
        // polygon of 4 vertices, record 0 stands for border edge 3 taken from vertex 0 to vertex
        // 3, so its next is record 3.
        for (int j = 0; j < c; ++j) {
            EdgeRecord* after = loop[static_cast<size_t>((j + 1) % c)];
            EdgeRecord* before = loop[static_cast<size_t>((j - 1 + c) % c)];
            loop[static_cast<size_t>(j)]->next = e->border ? before : after;
            loop[static_cast<size_t>(j)]->prev = e->border ? after : before;
        }
    }

    // Buckets of coincident start points, by a sweep over the sorted first coordinate.
    const int n = records.getCount();
    std::vector<EdgeRecord*> sorted(static_cast<size_t>(n));
    std::vector<double> key(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        sorted[static_cast<size_t>(i)] = recordAt(&records, i);
    std::stable_sort(sorted.begin(), sorted.end(), [this](const EdgeRecord* a, const EdgeRecord* b) {
        return domain->getVertexX(a->vertex) < domain->getVertexX(b->vertex);
    });
    for (int i = 0; i < n; ++i)
        key[static_cast<size_t>(i)] = domain->getVertexX(sorted[static_cast<size_t>(i)]->vertex);
    std::vector<char> taken(static_cast<size_t>(n), 0);
    // Each untaken record seeds a bucket, and later ones are compared with that seed, not with
    // each other. A record with a close first coordinate but another position stays untaken and
    // seeds its own bucket later.
    for (int i = 0; i < n; ++i) {
        if (taken[static_cast<size_t>(i)])
            continue;
        EdgeRecord* s = sorted[static_cast<size_t>(i)];
        PtrArray* bucket = new PtrArray();
        bucket->setGrowthStep(100);
        // A bucket's index is its position in buckets, and records keep that number. Emptied
        // buckets must therefore stay in the array.
        const int index = buckets.getCount();
        buckets.append(bucket);
        bucket->append(s);
        s->bucket = index;
        taken[static_cast<size_t>(i)] = 1;
        for (int j = i + 1; j < n; ++j) {
            // The keys ascend, so the first one 1e-6 or more away ends the search. With keys 0,
            // 0.0000005 and 1, the seed at 0 is compared with the second record only.
            if (std::fabs(key[static_cast<size_t>(j)] - key[static_cast<size_t>(i)]) >= 1e-6)
                break;
            EdgeRecord* p = sorted[static_cast<size_t>(j)];
            if (taken[static_cast<size_t>(j)] || !domain->isSameVertex(p->vertex, s->vertex, mode))
                continue;
            bucket->append(p);
            p->bucket = index;
            taken[static_cast<size_t>(j)] = 1;
        }
    }
    liveCount = n;
}

// Deletes through records, which keeps every record, since removal only takes one out of its
// bucket.
SparseVector::~SparseVector()
{
    // Records glued or handed out hold no NeighbourInfo any more; those of a failed run still do.
    for (int i = 0; i < records.getCount(); ++i) {
        EdgeRecord* r = recordAt(&records, i);
        delete r->info;
        delete r;
    }
    for (int i = 0; i < buckets.getCount(); ++i)
        delete static_cast<PtrArray*>(buckets.at(i));
}

EdgeRecord* SparseVector::firstRecord()
{
    iterBucket = 0;
    iterPos = -1;
    return nextRecord();
}

// Skips empty buckets. After the null at the end the cursor is back at the start, so a further
// call begins again. There is one cursor, so iterations can't be nested.
EdgeRecord* SparseVector::nextRecord()
{
    while (iterBucket < buckets.getCount()) {
        const PtrArray* bucket = static_cast<const PtrArray*>(buckets.at(iterBucket));
        if (iterPos + 1 < bucket->getCount())
            return recordAt(bucket, ++iterPos);
        ++iterBucket;
        iterPos = -1;
    }
    iterBucket = 0;
    iterPos = -1;
    return nullptr;
}

void SparseVector::removeRecord(EdgeRecord* record)
{
    PtrArray* bucket = record && record->bucket >= 0 ? bucketOf(record) : nullptr;
    // A record keeps its bucket number after removal, so this search is what makes a second
    // removal do nothing and keeps liveCount right.
    const int at = bucket ? bucket->find(record) : -1;
    if (at < 0)
        return;
    bucket->remove(at);
    --liveCount;
    // The records behind the removed one move up a place. With the cursor at 2 and record 2
    // removed, it steps back to 1 and the next call returns the record now at 2.
    if (record->bucket == iterBucket && at <= iterPos)
        --iterPos;
}

// For an edge from bucket 3 to bucket 7, looks in bucket 7 for a record whose next lies in bucket
// 3. With several candidates it reports an error and still returns the first. Glued records have
// no next and give null.
EdgeRecord* SparseVector::getNeighbour(EdgeRecord* record)
{
    if (!record || !record->next)
        return nullptr;
    const PtrArray* bucket = bucketOf(record->next);
    EdgeRecord* found = nullptr;
    for (int i = 0; bucket && i < bucket->getCount(); ++i) {
        EdgeRecord* q = recordAt(bucket, i);
        if (q == record || !q->next || q->next->bucket != record->bucket)
            continue;
        if (found) {
            reportError(4, "SparseVector::getNeighbour()", "more than 2 edges fitting together");
            break;
        }
        found = q;
    }
    return found;
}

void SparseVector::glue(EdgeRecord* p, EdgeRecord* q)
{
    if (q->info->element)
        q->info->element->setNeighbour(q->info->edge, *p->info);
    // With p from A to B and q from B to A, the edge before p ends at A, where the edge after q
    // starts, so those two are joined; likewise at B. Two separate triangles become one loop of
    // four edges.
    EdgeRecord* pPrev = p->prev;
    EdgeRecord* pNext = p->next;
    EdgeRecord* qPrev = q->prev;
    EdgeRecord* qNext = q->next;
    // The loops join or split around the shared edge.
    pPrev->next = qNext;
    qNext->prev = pPrev;
    qPrev->next = pNext;
    pNext->prev = qPrev;
    // The links are cleared only after the relinking, because p and q can be each other's
    // neighbours in the loop. removeRecord() also moves the cursor, which keeps the caller's
    // running iteration valid.
    for (EdgeRecord* r : { p, q }) {
        delete r->info;
        r->info = nullptr;
        r->next = r->prev = nullptr;
        removeRecord(r);
    }
}

int SparseVector::establishNeighbourInfos(PolygonalMesh& target, PtrQueue& out)
{
    out.clear();
    for (EdgeRecord* p = firstRecord(); p; p = nextRecord()) {
        EdgeRecord* n = getNeighbour(p);
        if (n && target.areVertexIndices(p->vertex, n->vertex))
            glue(p, n);
    }
    // Every record still in a bucket is a border edge.
    for (EdgeRecord* p = firstRecord(); p; p = firstRecord()) {
        const int before = liveCount;
        if (!traceLoop(p, out))
            return 0;
        if (liveCount >= before) {
            reportError(4, "SparseVector::establishNeighbourInfos", "Can't determine border correctly");
            return 0;
        }
    }
    return 1;
}

int SparseVector::traceLoop(EdgeRecord* p, PtrQueue& out)
{
    std::vector<EdgeRecord*> collected;
    EdgeRecord* r = p;
    do {
        // A closed loop can't hold more records than are live, so the size check ends a walk that
        // never returns to p.
        if (!r->next || static_cast<int>(collected.size()) > liveCount || r->next->prev != r) {
            reportError(4, "SparseVector::establishNeighbourInfos", "Can't determine border correctly");
            return 0;
        }
        r->mark = -1;
        collected.push_back(r);
        r = r->next;
    } while (r != p);
    // p comes a second time so that the walk meets its start bucket again and the last loop is
    // closed.
    collected.push_back(p);

    // A loop that touches itself at a point comes out as several simple loops, each when the
    // walk is back at the shared point.
    std::vector<EdgeRecord*> stack;
    for (EdgeRecord* rec : collected) {
        const PtrArray* bucket = bucketOf(rec);
        EdgeRecord* t = nullptr;
        for (int i = 0; bucket && i < bucket->getCount() && !t; ++i) {
            EdgeRecord* q = recordAt(bucket, i);
            // Marks can be out of date, so the stack slot must really hold q.
            if (q->mark >= 0 && q->mark < static_cast<int>(stack.size()) && stack[static_cast<size_t>(q->mark)] == q)
                t = q;
        }
        // Take starts A, B, C, D, B, E, A. At the second B the records from depth 1 up, B, C and
        // D, are handed out; at the last A the remaining A, B and E follow.
        if (t) {
            const size_t from = static_cast<size_t>(t->mark);
            out.append(nullptr);
            for (size_t k = from; k < stack.size(); ++k) {
                EdgeRecord* s = stack[k];
                out.append(s->info);
                s->info = nullptr;
                s->mark = -1;
                removeRecord(s);
            }
            stack.resize(from);
        }
        rec->mark = static_cast<int>(stack.size());
        stack.push_back(rec);
    }
    for (EdgeRecord* rec : stack)
        rec->mark = -1;
    return 1;
}
