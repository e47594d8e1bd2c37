#pragma once

#include "geometry/base/P2D.h"
#include "geometry/base/V2D.h"

#include <cstdint>
#include <vector>

// The chord between two points of a line, and the squared distance of a point from it as the
// reduction of path segments measures it: from the nearer end when the point lies beyond it, else
// from the chord itself (from the first end when the ends coincide within 1e-6).
struct ReductionChord {
    ReductionChord(const P2D& first, const P2D& last);
    double squaredDistance(const P2D& p) const;

    P2D a;
    P2D b;
    double length;
    V2D unit;
};

// Finds the point farthest from the chord between two points of a line among the points between
// them: the point, and its squared distance, that one pass over them finds (the largest squared
// distance above 0, of equal ones the first), whatever the line. A pass costs the length of the
// range, and the reduction's splits can repeat it once per point kept (a tour ridden lap after lap
// splits off half a lap at a time: O(n^2)); here a range is searched through a tree of blocks of
// the line's points. A block whose box (the farthest of its corners: the distance from a chord is
// convex) cannot beat the best point found is left out, and so is a block whose points all repeat
// points before them in the range (they measure the same and come later), so the search visits a
// few blocks where the line is far from the chord and near the range's ends.
// bench/path_segment_reduction, 3 x 10^6 points: see there.
class FarthestPointSearch {
public:
    // Keeps a reference to the points, which must outlive the search and stay unchanged.
    explicit FarthestPointSearch(const std::vector<P2D>& points);

    // The index of the point of first + 1 ... last - 1 farthest from the chord of first and last,
    // and its squared distance; -1 and 0 when the range holds no point or none lies off the chord.
    // first < last, both within the points.
    int farthest(int first, int last, double& squaredDistance) const;

    // The linear pass over first + 1 ... last - 1 (what the search answers as).
    static int scan(const std::vector<P2D>& points, int first, int last, double& squaredDistance);

    static constexpr int blockSize = 32;

private:
    struct Node {
        double minX, minY, maxX, maxY;
        // The smallest index of an earlier point at the same place among the node's points (-1
        // when one has none).
        int earliestRepeat;
    };
    // An upper bound of the squared distances the chord's measure gives for points in the node.
    double bound(const ReductionChord& chord, const Node& node, double margin) const;

    const std::vector<P2D>& points;
    // For each point the index of the last earlier point at the same place, -1 for none.
    std::vector<int> repeats;
    // A complete binary tree over the blocks: node 1 is the root, leaves from `leaves` on.
    std::vector<Node> nodes;
    int leaves = 1;
};
