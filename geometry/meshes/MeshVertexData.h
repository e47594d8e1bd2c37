#pragma once

#include <cstdio>

class GrVertexArray;
class VertexIndexMap;

// The vertex-array side of the dimensioned meshes (Mesh1D, Mesh2D, Mesh3D), shared by them.
namespace MeshVertexData {

// The array's text or binary block; 0 without array.
int writeGeometry(const GrVertexArray* array, FILE* file, int binary);
// Replaces the array by a new empty one of the dimension and reads the block into it; the block
// reader's status.
int readGeometry(GrVertexArray*& array, int dimension, FILE* file, int binary);
// New float arrays (delete[]) of 3 coordinates, 3 normal components, 3 colour components or 2
// texture coordinates per vertex; null without array or vertices.
float* pointsFloat(const GrVertexArray* array);
float* normalsFloat(const GrVertexArray* array);
float* colorsFloat(const GrVertexArray* array);
float* texCoordsFloat(const GrVertexArray* array);
// Rebuilds the array through the map (vertex i to position map[i]); 1, 0 without array.
int applyVertexMap(GrVertexArray*& array, const VertexIndexMap& map);
// A copy of the array, or null.
GrVertexArray* copyOf(const GrVertexArray* array);

} // namespace MeshVertexData
