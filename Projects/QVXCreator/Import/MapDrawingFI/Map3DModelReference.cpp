/*
 * Logs a model reference as an indexed row inside a landmark's listing, or as a headed block of
 * its own when the index is negative.
 */
#include "Projects/QVXCreator/Import/MapDrawingFI/Map3DModelReference.h"

#include "Projects/WkCommon/UtilProcs/Logger.h"

void Map3DModelReference::Print(uint32_t code, int32_t index) const
{
    const ZtByteArray extension = m_fileNameExtension.ToLatin1();
    if (index >= 0) {
        GetLogger()->Print(code, "    [%d]: '%s', %d", index, extension.GetConstData(), m_numTriangles);
        return;
    }
    GetLogger()->Print(code, "Model Reference");
    GetLogger()->Print(code, "  o file name extension '%s'", extension.GetConstData());
    GetLogger()->Print(code, "  o number of triangles %d", m_numTriangles);
}
