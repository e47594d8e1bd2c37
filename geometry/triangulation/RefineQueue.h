#pragma once

#include "geometry/containers/AVLTree.h"

#include <vector>

class MeshEl;

// The triangles still to be refined, largest circumradius first (equal radii: larger element
// address first). Only triangles whose circumradius exceeds the target radius are held; entries
// are recycled.
class RefineQueue {
public:
    explicit RefineQueue(double targetRadius);
    RefineQueue(const RefineQueue&) = delete;
    RefineQueue& operator=(const RefineQueue&) = delete;
    ~RefineQueue();

    // Enters the triangle when its radius exceeds the target.
    void add(MeshEl* triangle, double radius);
    // Takes the triangle out; the radius must be the one it was entered with.
    void remove(MeshEl* triangle, double radius);
    bool isEmpty() const { return tree.getCount() == 0; }
    int getCount() const { return tree.getCount(); }
    // Takes out the triangle of the largest circumradius; null when empty.
    MeshEl* takeFirst();

private:
    struct Entry {
        double radius;
        MeshEl* element;
    };
    static int compare(const void* a, const void* b);

    AVLTree tree;
    std::vector<Entry*> entries;
    std::vector<Entry*> freeEntries;
    double target;
};
