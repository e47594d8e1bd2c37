#pragma once

#include "geometry/containers/MeshTypeId.h"
#include "geometry/meshes/NeighbourInfo.h"

#include <cstdio>

// One polygon of a polygonal mesh: an ordered cycle of vertex indices into the mesh's vertex
// array, with one NeighbourInfo per edge. Edge k joins vertex k and vertex (k + 1) mod n and carries
// record k. The same classes serve as the border polygons that close a mesh off on the outside.
// Local indices outside 0..n-1 are refused silently: setters change nothing, getters answer
// 0, -1, null or a cleared record.
class MeshEl {
public:
    MeshEl() = default;
    MeshEl(const MeshEl& other) = default;
    MeshEl& operator=(const MeshEl&) = delete;

    virtual MeshEl* newInstance() const { return nullptr; }
    virtual MeshEl* clone() const { return nullptr; }
    virtual ~MeshEl() = default;
    virtual MeshTypeId getTypeId() const;
    virtual void initNeighbourInfo(int index, int edge, MeshEl* element, short constrained) = 0;
    virtual void setNeighbourInfo(int index, const NeighbourInfo& info) = 0;
    // Copies the record in and links the neighbour back, so that both sides point at each other.
    virtual void setNeighbour(int index, const NeighbourInfo& info) = 0;
    virtual void setConstrainedFlag(int index, short flag) = 0;
    // Sets the flag on both sides of the edge.
    virtual void setConstrained(int index, short flag) = 0;
    virtual void getNeighbourInfo(NeighbourInfo& out, int index) const = 0;
    virtual NeighbourInfo* getNeighbourInfoPtr(int index) = 0;
    virtual int getNumVertices() const = 0;
    virtual int getVertex(int index) const = 0;
    virtual void setVertex(int index, int vertex) = 0;
    virtual int getVertexIndex(int index) const = 0;
    virtual MeshEl* getNeighbour(int index) const = 0;
    virtual int getNeighbourEdge(int index) const = 0;
    virtual bool hasNeighbour(int index) const = 0;
    virtual int findVertex(int vertex) const = 0;
    // Reverses the vertex order; every edge keeps its neighbour and the back links follow.
    virtual void invert() = 0;
    virtual int extension() const { return 0; }
    // Extra text after the element's lines in a text mesh file; none in the library's classes.
    virtual void writeInfo(FILE* file) const { }

    // Traversal mark of the border rebuild: 0 not seen, 1 to examine, 2 visited.
    short mark = 0;
    short region = 0;
    unsigned char touched = 0;
    int index = 0;
    int border = 0;
    // 0 none, 1 clockwise, 2 counter-clockwise.
    int orientation = 0;
    unsigned char deleted = 0;
    int userValue = 0;

protected:
    // The shared behaviour of the element classes over their vertex and record storage (records
    // may be absent).
    static void invertStorage(MeshEl* self, int* vertices, NeighbourInfo* infos, int n);
    static void setNeighbourIn(MeshEl* self, NeighbourInfo* infos, int n, int index, const NeighbourInfo& info);
    static void setConstrainedIn(NeighbourInfo* infos, int n, int index, short flag);
};
