#pragma once

class BBox2D;
class ConstrDelMesh2D;
class GrVertexArray;
class PtrArray;

// The constrained Delaunay triangulation of closed loops over a set of points: every point is
// inserted, every loop edge forced as a constrained edge, and the triangles outside the loops
// removed (a triangle stays when its centroid lies inside an odd number of loops). loops holds
// elements over indices into points; quadtreeBox, when given, is the box of a vertex quadtree
// built first. Points given twice are inserted once and their loop edges use the point inserted.
// A new mesh owned by the caller, or null when the points could not be inserted.
ConstrDelMesh2D* triangulateLoops(const GrVertexArray& points, const PtrArray& loops, const BBox2D* quadtreeBox);
