/*
 * Drives mesh file input and output, leaving the content of the blocks to virtual methods that
 * derived meshes override. The overloads taking a name open and close the file and pass the stream
 * to the overloads taking a FILE*. Writing and reading must keep the same order: MESH line,
 * MESHTYPE line, geometry, topology, optional extended information, ENDMESH. Writers answer 0 on
 * failure, but readers answer MESH_READ_OK, which is 0, on success, so the two results must not be
 * tested alike.
 */
#include "geometry/meshes/Mesh.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/meshes/MeshKeywordLine.h"

MeshTypeId Mesh::getTypeId() const
{
    static const MeshTypeId id("Mesh");
    return id;
}

void Mesh::writeFileHeader(FILE* file, const char* comment)
{
    std::fputs("# Mesh file format - Velmora\n", file);
    if (comment)
        std::fprintf(file, "# %s\n", comment);
    std::fputs("\n", file);
}

int Mesh::write(FILE* file, int binary)
{
    std::fprintf(file, "MESH %dD %s\n", dimension, binary ? "binary" : "ascii");
    std::fprintf(file, "  MESHTYPE %s\n", getTypeId().getName().c_str());
    // A failed block ends the write at once and leaves the output without its ENDMESH line. The
    // base versions of the geometry and topology writers return 0, so a class has to override both
    // before it can be written.
    if (!writeGeometry(file, binary)) {
        reportError(4, "Mesh::write()", "Error occured while writing mesh geometry");
        return 0;
    }
    if (!writeTopology(file, binary)) {
        reportError(4, "Mesh::write()", "Error occured while writing mesh topology");
        return 0;
    }
    const int result = writeExtendedInfo(file, binary);
    if (!result) {
        reportError(4, "Mesh::write()", "Error occured while writing extended information");
        return 0;
    }
    std::fputs("ENDMESH\n", file);
    return result;
}

int Mesh::write(const char* name, int binary, const char* comment)
{
    FILE* file = name ? std::fopen(name, "wb") : nullptr;
    if (!file) {
        reportError(4, "Mesh::write()", "Can't open file %s", name ? name : "");
        return 0;
    }
    writeFileHeader(file, comment);
    int result = write(file, binary);
    // Closing flushes buffered output, so a full disk may show only here; the result then drops to
    // 0 even though each block reported success.
    if (std::fclose(file) != 0)
        result = 0;
    return result;
}

int Mesh::readHeader(FILE* file, int& dim, int& binary, C_Str& typeName)
{
    MeshKeywordLine line;
    if (!line.next(file)) {
        reportError(4, "Mesh::readHeader()", "Read error: end of file");
        return MESH_READ_END_OF_FILE;
    }
    if (line.keyword != "MESH") {
        reportError(4, "Mesh::readHeader()", "Cannot find header of mesh file");
        return MESH_READ_NO_HEADER;
    }
    bool ok = false;
    // For "MESH 2D binary" extractInt yields 2, extractWord drops the "D" and getWord finds
    // "binary", giving dim 2 and binary 1. A missing or different form word means text, and an
    // unreadable number gives dim 0 without an error.
    dim = line.rest.extractInt(ok);
    if (!ok)
        dim = 0;
    binary = 0;
    // The word right after the number ("D"), then the form word.
    line.rest.extractWord();
    C_Str form = line.rest.getWord();
    if (form.getLength() > 0) {
        form.toUpper();
        binary = form == "BINARY" ? 1 : 0;
    }

    if (!line.next(file)) {
        reportError(4, "Mesh::readHeader()", "Read error: end of file");
        return MESH_READ_END_OF_FILE;
    }
    if (line.keyword != "MESHTYPE") {
        reportError(4, "Mesh::readHeader()", "Cannot find type of mesh");
        return MESH_READ_NO_TYPE;
    }
    typeName = line.rest.getWord();
    if (typeName.getLength() == 0) {
        reportError(4, "Mesh::readHeader()", "Cannot find type of mesh");
        return MESH_READ_NO_TYPE;
    }
    return MESH_READ_OK;
}

int Mesh::read(FILE* file)
{
    int fileDimension = 0;
    int binary = 0;
    C_Str typeName;
    const int header = readHeader(file, fileDimension, binary, typeName);
    if (header != MESH_READ_OK)
        return header;

    // A different type name is only reported and reading goes on, because geometry and topology
    // may still fit; a different dimension stops the read. The flag later decides whether the
    // extended information is parsed or skipped.
    const bool sameType = typeName == getTypeId().getName();
    if (!sameType)
        reportError(1, "PolygonalMesh::read", "Types are not identical");
    if (fileDimension != dimension) {
        reportError(4, "Mesh::read", "Dimensions are not identical");
        return MESH_READ_STRUCTURE;
    }

    // A block that failed has reported; what follows it in the file is no longer trusted.
    int status = readGeometry(file, binary);
    if (status == MESH_READ_OK)
        status = readTopology(file, binary);
    if (status != MESH_READ_OK)
        return status;

    MeshKeywordLine line;
    if (!line.next(file)) {
        reportError(4, "Mesh::read()", "Read error: end of file");
        return MESH_READ_END_OF_FILE;
    }
    if (line.keyword == "EXTENDEDINFO") {
        if (sameType) {
            // readExtendedInfo must leave the file just before the ENDINFO line, since the next
            // line read has to carry that keyword.
            readExtendedInfo(file, binary);
            if (!line.next(file)) {
                reportError(4, "Mesh::read()", "Read error: end of file");
                return MESH_READ_END_OF_FILE;
            }
            if (line.keyword != "ENDINFO") {
                reportError(4, "Mesh::read()", "End of extended information not found!");
                return MESH_READ_STRUCTURE;
            }
        } else {
            // Extended information of another type is passed over line by line up to ENDINFO, so
            // the ENDMESH check below still sees the right line.
            do {
                if (!line.next(file)) {
                    reportError(4, "Mesh::read()", "Read error: end of file");
                    return MESH_READ_END_OF_FILE;
                }
            } while (line.keyword != "ENDINFO");
        }
        if (!line.next(file)) {
            reportError(4, "Mesh::read()", "Read error: end of file");
            return MESH_READ_END_OF_FILE;
        }
    }
    if (line.keyword != "ENDMESH") {
        reportError(4, "Mesh::read()", "End of mesh not found!");
        return MESH_READ_STRUCTURE;
    }
    return MESH_READ_OK;
}

int Mesh::read(const char* name)
{
    // Stored before the open, so the name is kept even when the file can't be opened.
    fileName = name ? name : "";
    FILE* file = name ? std::fopen(name, "rb") : nullptr;
    if (!file) {
        reportError(4, "Mesh::read()", "Can't open mesh file %s", name ? name : "");
        return MESH_READ_CANNOT_OPEN;
    }
    const int status = read(file);
    std::fclose(file);
    return status;
}
