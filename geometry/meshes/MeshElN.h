#pragma once

#include "geometry/meshes/MeshEl.h"

// An element of any number of vertices, held in arrays of its own. The records may be absent (an
// element made by the default constructor); the first neighbour setter creates them.
class MeshElN : public MeshEl {
public:
    MeshElN() = default;
    // n vertices (set by the creator) and n cleared records.
    explicit MeshElN(int n);
    MeshElN(const MeshElN& other);
    ~MeshElN() override;

    MeshEl* newInstance() const override { return new MeshElN(); }
    MeshEl* clone() const override { return new MeshElN(*this); }
    MeshTypeId getTypeId() const override;
    void initNeighbourInfo(int i, int edge, MeshEl* element, short constrained) override;
    void setNeighbourInfo(int i, const NeighbourInfo& info) override;
    void setNeighbour(int i, const NeighbourInfo& info) override;
    void setConstrainedFlag(int i, short flag) override;
    void setConstrained(int i, short flag) override;
    void getNeighbourInfo(NeighbourInfo& out, int i) const override;
    NeighbourInfo* getNeighbourInfoPtr(int i) override;
    int getNumVertices() const override { return static_cast<int>(count); }
    int getVertex(int i) const override;
    void setVertex(int i, int vertex) override;
    int getVertexIndex(int i) const override { return getVertex(i); }
    MeshEl* getNeighbour(int i) const override;
    int getNeighbourEdge(int i) const override;
    bool hasNeighbour(int i) const override;
    int findVertex(int vertex) const override;
    void invert() override;

    int* vertices = nullptr;
    unsigned int count = 0;
    NeighbourInfo* neighbourInfos = nullptr;

private:
    bool valid(int i) const { return i >= 0 && i < static_cast<int>(count); }
    // Creates the cleared records when absent; false when there is no room for them.
    bool ensureInfos();
};
