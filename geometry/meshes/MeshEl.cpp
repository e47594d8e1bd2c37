/*
 * Holds the storage operations shared by the element classes, which pass in their own vertex and
 * record arrays. Edge adjacency is stored on both sides, so each operation that changes one side
 * also updates the neighbour's record.
 */
#include "geometry/meshes/MeshEl.h"

MeshTypeId MeshEl::getTypeId() const
{
    static const MeshTypeId id("MeshEl");
    return id;
}

void MeshEl::invertStorage(MeshEl* self, int* vertices, NeighbourInfo* infos, int n)
{
    if (n >= 2 && infos) {
        // Record j takes the old record n - 2 - j; record n - 1 stays.
        for (int i = 0; i < (n - 1) / 2; ++i) {
            // Reversing the vertices makes new edge j the old edge n - 2 - j, while edge n - 1
            // still joins the first and last vertex. With n = 4 records 0 and 2 swap, and 1 and 3
            // stay.
            const NeighbourInfo tmp = infos[i];
            infos[i] = infos[n - 2 - i];
            infos[n - 2 - i] = tmp;
        }
        for (int j = 0; j < n; ++j) {
            NeighbourInfo& r = infos[j];
            if (!r.element)
                continue;
            if (r.element == self) {
                // An edge glued to another edge of this element: its partner moved as well.
                r.edge = r.edge == n - 1 ? n - 1 : n - 2 - r.edge;
                continue;
            }
            // These records did not move, so the neighbour's back link is still right.
            if (j == n - 1 || j == n - 2 - j)
                continue;
            if (NeighbourInfo* back = r.element->getNeighbourInfoPtr(r.edge))
                back->edge = j;
        }
    }
    if (self->orientation == 2)
        self->orientation = 1;
    else if (self->orientation == 1)
        self->orientation = 2;
    if (n >= 2) {
        for (int i = 0; i < n / 2; ++i) {
            const int tmp = vertices[i];
            vertices[i] = vertices[n - 1 - i];
            vertices[n - 1 - i] = tmp;
        }
    }
}

void MeshEl::setNeighbourIn(MeshEl* self, NeighbourInfo* infos, int n, int index, const NeighbourInfo& info)
{
    if (index < 0 || index >= n || !infos)
        return;
    infos[index] = info;
    if (info.element)
        info.element->initNeighbourInfo(info.edge, index, self, info.constrained);
}

void MeshEl::setConstrainedIn(NeighbourInfo* infos, int n, int index, short flag)
{
    if (index < 0 || index >= n || !infos)
        return;
    infos[index].constrained = flag;
    // Uses the one-sided setter, because setConstrained would call back to this element.
    if (infos[index].element)
        infos[index].element->setConstrainedFlag(infos[index].edge, flag);
}
