#pragma once

#include "geometry/containers/C_Str.h"
#include "geometry/containers/MeshTypeId.h"
#include "geometry/containers/RefCounter.h"

#include <cstdio>
#include <string>

// Status codes of the mesh readers; exactly one is returned.
enum MeshReadStatus {
    MESH_READ_OK = 0,
    MESH_READ_BAD_MAGIC = 1,
    MESH_READ_END_OF_FILE = 4,
    MESH_READ_OUT_OF_MEMORY = 8,
    MESH_READ_CANNOT_OPEN = 16,
    MESH_READ_NO_TYPE = 32,
    MESH_READ_NO_HEADER = 64,
    MESH_READ_STRUCTURE = 256,
};

// The root of every mesh. Several holders may share a mesh through its reference count. A mesh is
// written to and read from a mesh file in three blocks (geometry, topology, extended information)
// through the virtual operations below; drawing code fetches vertex data as float arrays.
class Mesh : public RefCounter {
public:
    Mesh() = default;
    // Takes the dimension only; the copy has a single holder.
    Mesh(const Mesh& other)
        : RefCounter()
        , dimension(other.dimension)
    {
    }
    Mesh& operator=(const Mesh&) = delete;

    ~Mesh() override = default;
    virtual Mesh* newInstance() const { return new Mesh(); }
    virtual MeshTypeId getTypeId() const;
    virtual int writeTopology(FILE* file, int binary) { return 0; }
    virtual int writeGeometry(FILE* file, int binary) { return 0; }
    virtual int writeExtendedInfo(FILE* file, int binary) { return 1; }
    virtual int readTopology(FILE* file, int binary) { return MESH_READ_STRUCTURE; }
    virtual int readGeometry(FILE* file, int binary) { return MESH_READ_STRUCTURE; }
    virtual int readExtendedInfo(FILE* file, int binary) { return 0; }
    // A new int array (released with delete[]) and its size; count receives the number of entries.
    virtual int* getElementIndices(unsigned* size, int* count) { return nullptr; }
    virtual int getVertexMode() const { return 0; }
    virtual int getNumVertices() const { return 0; }
    // New float arrays (released with delete[]): 3 coordinates, 3 normal components, 3 colour
    // components or 2 texture coordinates per vertex.
    virtual float* getPointsFloat() const { return nullptr; }
    virtual float* getNormalsFloat() const { return nullptr; }
    virtual float* getColorsFloat() const { return nullptr; }
    virtual float* getTexCoordsFloat() const { return nullptr; }

    // The mesh in the mesh file format at the file's position: header, type, the three blocks and
    // the end line. The result of writeExtendedInfo, or 0 after a failed block.
    int write(FILE* file, int binary);
    // A new file with the file header (and the comment line when given) and the mesh; 0 when the
    // file cannot be opened.
    int write(const char* fileName, int binary, const char* comment = nullptr);
    // One mesh from the file's position; a MeshReadStatus.
    int read(FILE* file);
    // Remembers the name, then reads the first mesh of the file.
    int read(const char* fileName);
    // The two header lines: 0, 4, 32 or 64.
    static int readHeader(FILE* file, int& dimension, int& binary, C_Str& typeName);

    int getDimension() const { return dimension; }
    // The name of the file last read by name; empty when none. The mesh keeps its own copy.
    const char* getFileName() const { return fileName.c_str(); }

    // The file header written once per named file: the format line, the comment line when given,
    // an empty line.
    static void writeFileHeader(FILE* file, const char* comment);

protected:
    // 0 plain mesh; 1, 2 or 3 for the dimensioned meshes.
    int dimension = 0;
    std::string fileName;
};
