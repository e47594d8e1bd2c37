#pragma once

#include "geometry/containers/PtrArray.h"
#include "geometry/meshes/Mesh.h"

class GrVertexArray;
class MeshEl;
class MeshEl3;
class MeshEl4;
class MeshElN;
class VertexIndexMap;

// The topology of a mesh: its elements, the border elements that close it off on the outside and,
// on demand, an index from vertices to elements. The vertices themselves belong to the dimensioned
// meshes that derive from it. Both element lists own their elements; an element marked deleted
// stays in its list until the list is compacted, and the traversals skip it.
class PolygonalMesh : public Mesh {
public:
    PolygonalMesh();
    PolygonalMesh(const PolygonalMesh& other);
    // Takes the other's dimension and file name and a copy of its topology.
    PolygonalMesh& operator=(const PolygonalMesh& other);
    ~PolygonalMesh() override;

    Mesh* newInstance() const override { return new PolygonalMesh(); }
    MeshTypeId getTypeId() const override;
    int writeTopology(FILE* file, int binary) override;
    int readTopology(FILE* file, int binary) override;
    int* getElementIndices(unsigned* size, int* count) override;

    virtual void clear();
    // Links the given elements to each other and replaces the whole border (see the source).
    // vertexFlags not 0: coincident vertices (compared with those attribute flags) count as one.
    virtual int establishNeighbourInfos(PtrArray list, int vertexFlags);
    virtual int applyVertexMap(VertexIndexMap& map) { return 0; }
    virtual int remapVertices(VertexIndexMap& map);
    virtual VertexIndexMap& findDuplicateVertices(VertexIndexMap& out, int flags);
    virtual int removeDuplicateVertices(int flags);
    virtual int removeUnusedVertices();
    virtual void removeDegenerateEdges();
    virtual void addElements(const PtrArray& list);
    // Marks the listed elements deleted; mode 1 then drops every deleted element from the list,
    // mode 2 also deletes them.
    virtual void deleteElements(PtrArray* list, short mode);
    // Takes a region of elements out of the mesh and rebuilds the border around the hole.
    virtual void removeElements(PtrArray& list);
    virtual MeshEl3* createMeshEl3(int v0, int v1, int v2);
    virtual MeshEl4* createMeshEl4(int v0, int v1, int v2, int v3);
    virtual MeshElN* createMeshElN(int n);
    virtual void deleteElement(MeshEl* element);
    // Vertex questions of the meshes whose vertices are not points of a vertex array (the plane
    // domains, whose vertices are curves): the first coordinate of vertex i, whether two vertices
    // are one point, and whether two indices are both vertices. The defaults answer 0.0, 0 and 1.
    virtual double getVertexX(int i) const { return 0.0; }
    virtual int isSameVertex(int i, int j, int mode) const { return 0; }
    virtual int areVertexIndices(int i, int j) const { return 1; }
    virtual int getNumElements() const { return elements.getCount(); }
    virtual int getNumBorderElements() const { return borderElements.getCount(); }
    virtual int getNumBorderElements2() const { return borderElements.getCount(); }
    virtual MeshEl* getElement(int i) const { return static_cast<MeshEl*>(elements.at(i)); }
    virtual MeshEl* getBorderElement(int i) const { return static_cast<MeshEl*>(borderElements.at(i)); }
    virtual GrVertexArray* getVertexArray() const { return nullptr; }
    virtual void setElements(const PtrArray& list) { elements = list; }
    virtual void setBorderElements(const PtrArray& list) { borderElements = list; }
    virtual void getBorderElementsCopy(PtrArray& out) const { out = borderElements; }
    virtual void getElementsCopy(PtrArray& out) const { out = elements; }
    virtual PtrArray* getElements() { return &elements; }
    virtual PtrArray* getBorderElements() { return &borderElements; }
    virtual PtrArray* cloneElements() const;
    // For each live border element: its vertices, its first vertex again, then -1.
    virtual int* getBorderIndices(unsigned* size);
    virtual void renumberElements();
    virtual void invert();
    // The border element through vertex v, or null for an inner vertex or one not in the mesh.
    virtual MeshEl* findBorderElementAt(int vertex, MeshEl* hint);

    int establishNeighbourInfos(int vertexFlags);
    // Appends clones of the other mesh's elements and border elements, linked as their sources.
    void copyTopology(const PolygonalMesh& other);
    // Maps every vertex to one live element that uses it (the last one in list order).
    int buildVertexElements();
    PtrArray* getVertexElements() const { return vertexElements; }
    // The neighbour across the edge entering (prev) or leaving (next) the vertex; null at the border.
    MeshEl* getPrevElementAround(int vertex, MeshEl* element) const;
    MeshEl* getNextElementAround(int vertex, MeshEl* element) const;
    // The elements around the vertex in order; for a border vertex from one border edge to the other.
    void getElementsAroundVertex(PtrArray& out, int vertex, MeshEl* hint) const;

    static constexpr int TOPOLOGY_MAGIC = 3061970;

protected:
    int writeAscii(FILE* file);
    int writeBinary(FILE* file);
    int readAscii(FILE* file);
    int readBinary(FILE* file);
    // The topology of one polygon over vertices 0..n-1: one element and its reversed border element,
    // every edge linked; replaces the topology.
    void makeOnePolygonTopology(int n);
    // Numbers the live elements 0.. and the live border elements -1, -2, ...; returns m and b.
    void numberForWriting(int& m, int& b);

    PtrArray elements;
    PtrArray borderElements;
    PtrArray* vertexElements = nullptr;

private:
    static bool isLive(const MeshEl* e);
};
