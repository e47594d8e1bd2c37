/*
 * Keeps meshes alive by reference while they are listed and writes them one after another behind a
 * single file header.
 */
#include "geometry/meshes/MeshList.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/meshes/Mesh.h"

#include <cstdio>

MeshList::MeshList()
{
    setGrowthStep(20);
}

MeshList::~MeshList()
{
    for (int i = 0; i < getCount(); ++i) {
        if (Mesh* mesh = getMesh(i))
            mesh->unrefAndDelete();
    }
}

int MeshList::append(Mesh* mesh)
{
    const int result = PtrArray::append(mesh);
    // The reference is taken only after a successful append; otherwise the destructor, which
    // releases listed meshes only, would never give it back.
    if (result && mesh)
        mesh->ref();
    return result;
}

int MeshList::write(const char* fileName, int binary, const char* comment)
{
    FILE* file = fileName ? std::fopen(fileName, "wb") : nullptr;
    if (!file) {
        reportError(4, "MeshList::write()", "Can't open file %s", fileName ? fileName : "");
        return 0;
    }
    Mesh::writeFileHeader(file, comment);
    int result = 1;
    for (int i = 0; i < getCount(); ++i) {
        Mesh* mesh = getMesh(i);
        if (!mesh)
            continue;
        if (i > 0)
            std::fputs("\n\n", file);
        result = mesh->write(file, binary);
        if (result != 1)
            break;
    }
    // Buffered output may first fail when it is flushed here, so a failed close overrides an
    // earlier success.
    if (std::fclose(file) != 0)
        result = 0;
    return result;
}
