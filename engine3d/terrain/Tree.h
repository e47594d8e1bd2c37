#pragma once

#include "geometry/base/P2D.h"

#include <cstdint>

class BBox2D;

// A quadtree node holding one record of node data (a Quad of the terrain and texture tiles): four
// children or none, the parent (null for the root) and the level (root 0). The tree only makes its
// root and splits a node into its four quarters; the level-of-detail driver decides which nodes are
// split and when their children go again.
//
// T needs the fields box (BBox2D), centre (P2D), childIndex (int32) and id (an unsigned integer).
// Children are numbered 0 north-west, 1 north-east, 2 south-west, 3 south-east; a child's id is its
// parent's id x 4 + its index.
//
// Ownership: a node owns its children; deleting the root deletes the whole tree, children before
// their parent.
template<class T> class Tree {
public:
    // A root with a default record.
    Tree() = default;
    // A root whose record is a copy of the given one.
    explicit Tree(const T& value)
        : data(value)
    {
    }
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;
    virtual ~Tree() { deleteChildren(); }

    // A new node with a copy of the record, no children and the given level and parent. Derived
    // trees make derived nodes here.
    virtual Tree* createChild(const T& value, std::int16_t level, Tree* parent)
    {
        auto* node = new Tree(value);
        node->nodeLevel = level;
        node->parentNode = parent;
        return node;
    }

    // Sets the centre and makes the four quarters, each from a fresh record with its box, index and
    // id. A node that has children loses them first.
    virtual void split()
    {
        deleteChildren();
        const BBox2D& b = data.box;
        data.centre = P2D((b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2);
        const P2D c = data.centre;
        const BBox2D quarters[4] = {
            BBox2D(P2D(b.min.x, c.y), P2D(c.x, b.max.y)),
            BBox2D(c, b.max),
            BBox2D(b.min, c),
            BBox2D(P2D(c.x, b.min.y), P2D(b.max.x, c.y)),
        };
        for (int i = 0; i < 4; ++i) {
            T quarter;
            quarter.box = quarters[i];
            quarter.childIndex = i;
            quarter.id = data.id * 4 + static_cast<unsigned>(i);
            children[i] = createChild(quarter, static_cast<std::int16_t>(nodeLevel + 1), this);
        }
    }

    // Child i (0 to 3); null for another i and for a leaf.
    Tree* child(int i) const { return i >= 0 && i < 4 ? children[i] : nullptr; }
    bool hasChildren() const { return children[0] != nullptr; }
    // Destroys the four children with their subtrees; the node becomes a leaf.
    void deleteChildren()
    {
        for (Tree*& c : children) {
            delete c;
            c = nullptr;
        }
    }

    Tree* parent() const { return parentNode; }
    std::int16_t level() const { return nodeLevel; }

    T data;

private:
    Tree* children[4] = { nullptr, nullptr, nullptr, nullptr };
    Tree* parentNode = nullptr; // not owned
    std::int16_t nodeLevel = 0;
};
