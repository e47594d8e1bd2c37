#pragma once

#include "geometry/containers/LargeBlockAllocator.h"

class GrVertexArray;

// The positions 0..count-1 in a reproducible order: a shuffle from the back with the library's
// generator seeded with 1, each position taking its entry from the list of the positions still
// open. The same count gives the same order on every run.
LargeBlockVector<int> shuffledInsertionOrder(int count);

// Reorders positions from..end-1 of an insertion order into rounds along a space-filling curve: the
// last round is the latter half of those positions, the round before it the latter half of the
// rest, and so on; each round is sorted along a Hilbert curve over the points' box, equal curve
// positions keeping their order. The rounds keep the randomness of a shuffled order (each is a
// random sample of the points), the curve makes consecutive points neighbours, so that a walk from
// the previous point's triangle is short and stays in memory that was just used.
void sortInsertionRounds(const GrVertexArray& points, LargeBlockVector<int>& order, int from);
