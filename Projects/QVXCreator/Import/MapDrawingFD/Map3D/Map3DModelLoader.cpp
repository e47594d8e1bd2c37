/*
 * Drops the held model before reading the next file, so a failed load leaves none.
 */
#include "Projects/QVXCreator/Import/MapDrawingFD/Map3D/Map3DModelLoader.h"

bool Map3DModelLoader::Load(const ZtString& path)
{
    m_model.reset();
    m_model = readObjFile(path.ToLatin1().GetConstData());
    return m_model != nullptr;
}
