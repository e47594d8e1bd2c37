#pragma once

#include "geometry/containers/PtrArray.h"

class PtrQueue;
class PolygonalMesh;
struct NeighbourInfo;

// One element edge in a SparseVector.
struct EdgeRecord {
    // The element edge the record stands for; owned until handed out.
    NeighbourInfo* info = nullptr;
    int bucket = -1;
    // The vertex where the edge starts.
    int vertex = 0;
    // -1, or the record's depth on the stack while its border loop is traced.
    int mark = -1;
    EdgeRecord* next = nullptr;
    EdgeRecord* prev = nullptr;
};

// Finds which element edges of a domain meet by the positions of their end points (not their
// vertex indices), glues them as neighbours and hands out what is left as the border loops. The
// records are grouped in buckets of coincident start points, found by a sweep over the first
// coordinate, so the edge running the other way is looked for in one bucket only.
class SparseVector {
public:
    // Records for the edges of the listed elements of the domain (border polygons read the other
    // way round); mode is passed on to the domain's same-point test.
    SparseVector(PolygonalMesh& domain, const PtrArray& elements, int mode);
    SparseVector(const SparseVector&) = delete;
    SparseVector& operator=(const SparseVector&) = delete;
    ~SparseVector();

    // Iteration over the records still in a bucket, in bucket order.
    EdgeRecord* firstRecord();
    EdgeRecord* nextRecord();
    // Takes the record out of its bucket; the iteration goes on with the record after it.
    void removeRecord(EdgeRecord* record);
    // The record of the same edge run the other way, or null.
    EdgeRecord* getNeighbour(EdgeRecord* record);
    // Glues every matching pair and appends the border loops to out: for each loop a null entry,
    // then its NeighbourInfo pointers in loop order (the caller owns them). 1, or 0 when a border
    // loop can't be closed.
    int establishNeighbourInfos(PolygonalMesh& domain, PtrQueue& out);

    int getNumBuckets() const { return buckets.getCount(); }
    int getLiveCount() const { return liveCount; }
    const PtrArray& getRecords() const { return records; }

private:
    PtrArray* bucketOf(const EdgeRecord* record) const { return static_cast<PtrArray*>(buckets.at(record->bucket)); }
    void glue(EdgeRecord* p, EdgeRecord* q);
    int traceLoop(EdgeRecord* p, PtrQueue& out);

    PtrArray buckets;
    PtrArray records;
    int liveCount = 0;
    int dimension = 0;
    int iterBucket = 0;
    int iterPos = -1;
    PolygonalMesh* domain = nullptr;
    int mode = 0;
};
