#pragma once

#include <cstddef>
#include <string>

class BBox2D;

// The tiles of a level that TreeId::tilesCovering finds for an area, as an SQL condition on a
// column of tile ids. A few tiles are listed ("column IN (a,b,...)", in the order tilesCovering
// finds them). Many become the id ranges of a few dozen quadtree blocks that cover them (and a
// border of other tiles), with the level's ids taken from the ranges and their columns and rows
// tested: "(((column BETWEEN a AND b OR ...) AND (column & m) = k AND (<column of the id>) BETWEEN
// c0 AND c1 AND (<row of the id>) BETWEEN r0 AND r1))". A fine level under a wide area gives hundreds
// of thousands of tiles, whose list took longer to build and to parse than the query took to run.
// Both forms match the same ids.
//
// withOutside: id 0 matches too when one of tilesCovering's sample points lies outside the box
// (tilesCovering answers 0 for it). An empty text when no tile matches (and for a level beyond 14,
// with tilesCovering's message).
std::string tileCondition(const std::string& column, const BBox2D& box, const BBox2D& area, int level, bool withOutside,
    std::size_t listedAtMost = 1024);
