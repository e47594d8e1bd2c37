#pragma once

#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"

#include <cstdint>

// A node of a region quadtree over a plane box. A split at point s gives four children:
// 0 upper left, 1 upper right, 2 lower left, 3 lower right; s is the maximum corner of child 2.
class Quadtree {
public:
    Quadtree(const BBox2D& box, int level, Quadtree* parent);

    // A node of the same class.
    virtual Quadtree* newInstance(const BBox2D& box, int level, Quadtree* parent);
    // Deletes the children.
    virtual ~Quadtree();
    // Splits a leaf at s; 1, or 0 (reported, still a leaf) when the memory cannot be had.
    virtual int subdivide(const P2D& s);
    // Splits a leaf at the centre of its box.
    virtual int subdivide();

    Quadtree(const Quadtree&) = delete;
    Quadtree& operator=(const Quadtree&) = delete;

    const BBox2D& getBox() const { return box; }
    Quadtree* getParent() const { return parent; }
    int getLevel() const { return level; }
    bool isLeaf() const { return children == nullptr; }

    // Child i (0..3); null for a leaf or another i.
    Quadtree* child(int i) const;
    // The split point of an internal node.
    P2D getSplitPoint() const
    {
        return children ? children[2]->box.max : P2D((box.min.x + box.max.x) / 2.0, (box.min.y + box.max.y) / 2.0);
    }
    // The child that a point belongs to by the split rule: 1 when p.x >= s.x, plus 2 when p.y <= s.y.
    int childIndexOf(const P2D& p) const
    {
        const P2D s = getSplitPoint();
        return (p.x >= s.x ? 1 : 0) + (p.y <= s.y ? 2 : 0);
    }
    // The leaf holding p; null when p lies outside the box by more than 1e-6. Inline: the point
    // location of the triangle meshes descends the vertex quadtree for every located point.
    Quadtree* findLeaf(const P2D& p)
    {
        Quadtree* node = this;
        while (node->box.contains(p)) {
            if (!node->children)
                return node;
            node = node->children[node->childIndexOf(p)];
        }
        return nullptr;
    }
    // Deletes the children; the node becomes a leaf.
    void removeChildren();

protected:
    BBox2D box;
    Quadtree** children = nullptr;
    Quadtree* parent = nullptr;
    int16_t level = 0;
};
