/*
 * Keeps triangles in a tree ordered by radius, so the next one to refine is the tree's first
 * entry. The entries list owns each allocation, while the free list merely names those not in the
 * tree at the moment.
 */
#include "geometry/triangulation/RefineQueue.h"

#include <functional>

RefineQueue::RefineQueue(double targetRadius)
    : tree(&RefineQueue::compare)
    , target(targetRadius)
{
}

RefineQueue::~RefineQueue()
{
    tree.clear();
    for (Entry* e : entries)
        delete e;
}

int RefineQueue::compare(const void* a, const void* b)
{
    const Entry* x = static_cast<const Entry*>(a);
    const Entry* y = static_cast<const Entry*>(b);
    if (x->radius > y->radius)
        return -1;
    if (x->radius < y->radius)
        return 1;
    // Equal radii fall back to the address, so two triangles never compare equal; the function
    // objects order unrelated pointers too.
    if (std::greater<const MeshEl*>()(x->element, y->element))
        return -1;
    if (std::less<const MeshEl*>()(x->element, y->element))
        return 1;
    return 0;
}

void RefineQueue::add(MeshEl* triangle, double radius)
{
    // Written this way round, the test also turns away a radius that is not a number, which would
    // upset the order.
    if (!(radius > target))
        return;
    Entry* e;
    if (!freeEntries.empty()) {
        e = freeEntries.back();
        freeEntries.pop_back();
    } else {
        e = new Entry;
        entries.push_back(e);
    }
    e->radius = radius;
    e->element = triangle;
    if (!tree.insert(e))
        freeEntries.push_back(e);
}

void RefineQueue::remove(MeshEl* triangle, double radius)
{
    if (!(radius > target))
        return;
    const Entry key { radius, triangle };
    Entry* stored = static_cast<Entry*>(tree.find(&key));
    if (!stored)
        return;
    tree.remove(&key);
    freeEntries.push_back(stored);
}

MeshEl* RefineQueue::takeFirst()
{
    Entry* e = static_cast<Entry*>(tree.first());
    if (!e)
        return nullptr;
    MeshEl* element = e->element;
    tree.remove(e);
    freeEntries.push_back(e);
    return element;
}
