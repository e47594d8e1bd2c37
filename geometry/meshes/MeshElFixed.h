/*
 * Implements the element interface on two inline arrays, where slot i of the records describes the
 * link across edge i. Setters ignore an index outside 0..N-1 and getters answer it with a neutral
 * value, so callers need not check first. Linking, constraining and inverting are passed to
 * helpers that take the arrays and N.
 */
#pragma once

#include "geometry/meshes/MeshEl.h"

// The element operations over N vertices and N records held inline; MeshEl3 and MeshEl4 are its
// two instances.
template<int N> class MeshElFixed : public MeshEl {
public:
    MeshElFixed() = default;
    // Copies the records as they are: the copy points to the original's neighbours, while those
    // neighbours' own records are untouched.
    MeshElFixed(const MeshElFixed& other) = default;

    void initNeighbourInfo(int i, int edge, MeshEl* element, short constrained) override
    {
        if (valid(i))
            infos[i].set(edge, element, constrained);
    }
    void setNeighbourInfo(int i, const NeighbourInfo& info) override
    {
        if (valid(i))
            infos[i] = info;
    }
    void setNeighbour(int i, const NeighbourInfo& info) override { setNeighbourIn(this, infos, N, i, info); }
    void setConstrainedFlag(int i, short flag) override
    {
        if (valid(i))
            infos[i].constrained = flag;
    }
    void setConstrained(int i, short flag) override { setConstrainedIn(infos, N, i, flag); }
    void getNeighbourInfo(NeighbourInfo& out, int i) const override
    {
        if (valid(i))
            out = infos[i];
        else
            out.clear();
    }
    NeighbourInfo* getNeighbourInfoPtr(int i) override { return valid(i) ? &infos[i] : nullptr; }
    int getNumVertices() const override { return N; }
    // The 0 for a bad index is also a legal vertex number, so the result alone does not reveal the
    // error.
    int getVertex(int i) const override { return valid(i) ? vertices[i] : 0; }
    void setVertex(int i, int vertex) override
    {
        if (valid(i))
            vertices[i] = vertex;
    }
    int getVertexIndex(int i) const override { return getVertex(i); }
    MeshEl* getNeighbour(int i) const override { return valid(i) ? infos[i].element : nullptr; }
    // An edge without a neighbour gives -1 even though its record stores an edge number, since
    // cleared records hold 0.
    int getNeighbourEdge(int i) const override { return valid(i) && infos[i].element ? infos[i].edge : -1; }
    bool hasNeighbour(int i) const override { return valid(i) && infos[i].element != nullptr; }
    // Returns the local position of the first match, not the vertex number.
    int findVertex(int vertex) const override
    {
        for (int i = 0; i < N; ++i) {
            if (vertices[i] == vertex)
                return i;
        }
        return -1;
    }
    void invert() override { invertStorage(this, vertices, infos, N); }

    int vertices[N] = {};
    NeighbourInfo infos[N];

private:
    static bool valid(int i) { return i >= 0 && i < N; }
};
