/*
 * Resets the record of a cavity for its next use. An index or vertex of -1 means unset, and so
 * matches no vertex when constrained spokes are chosen.
 */
#include "geometry/triangulation/MeshCavity.h"

namespace {

void emptyList(PtrArray& list)
{
    while (list.getCount() > 0)
        list.remove(list.getCount() - 1);
}

} // namespace

MeshCavity::MeshCavity(short kind_)
    : kind(kind_)
{
    elements.setGrowthStep(20);
    borderEdges.setGrowthStep(20);
}

void MeshCavity::clear(short newKind)
{
    emptyList(elements);
    emptyList(borderEdges);
    firstBorderEdge = lastBorderEdge = borderEdgeCount = -1;
    constrainedFrom = constrainedTo = -1;
    borderElement = nullptr;
    kind = newKind;
}
