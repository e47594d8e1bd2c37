/*
 * Logs, orders and resets a landmark. Print writes the landmark's own values and then lets its
 * model references log themselves, while SortModelReferences and Clear change the object in place.
 */
#include "Projects/QVXCreator/Import/MapDrawingFI/Map3DLandmark.h"

#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <vector>

void Map3DLandmark::Print(uint32_t code) const
{
    GetLogger()->PrintW(code, u"Landmark: '%s' (Export Zone: %d)", m_name.ToUtf16(), m_exportZone);
    GetLogger()->Print(code, "  o position (%d,%d), origin of 3D model", m_position.GetX(), m_position.GetY());
    GetLogger()->Print(code, "  o rel. rect (%d,%d)->(%d,%d), origin of 3D model is (0,0)", m_relativeRect.left,
        m_relativeRect.bottom, m_relativeRect.right, m_relativeRect.top);
    GetLogger()->Print(code, "  o abs. rect (%d,%d)->(%d,%d)", m_absoluteRect.left, m_absoluteRect.bottom,
        m_absoluteRect.right, m_absoluteRect.top);
    GetLogger()->Print(code, "  o angle %d", m_angle);
    const ZtByteArray base = m_fileNameBase.ToLatin1();
    GetLogger()->Print(code, "  o file name base '%s'", base.GetConstData());
    GetLogger()->Print(code, "  Model References (%d):", m_modelReferences.GetSize());
    // The index is never negative here, so the references take their one-line form.
    for (int32_t i = 0; i < m_modelReferences.GetSize(); i++)
        m_modelReferences[i].Print(code, i);
}

void Map3DLandmark::SortModelReferences()
{
    // The sort runs on a copy in a vector, and the result is written back over the same elements,
    // so the array keeps its size.
    std::vector<Map3DModelReference> references(
        m_modelReferences.GetData(), m_modelReferences.GetData() + m_modelReferences.GetSize());
    std::stable_sort(
        references.begin(), references.end(), [](const Map3DModelReference& a, const Map3DModelReference& b) {
            // As an unsigned number a negative count is very large: 500, -1, 20 becomes 20, 500,
            // -1.
            return static_cast<uint32_t>(a.m_numTriangles) < static_cast<uint32_t>(b.m_numTriangles);
        });
    for (int32_t i = 0; i < m_modelReferences.GetSize(); i++)
        m_modelReferences[i] = references[static_cast<size_t>(i)];
}

// A reused landmark carries its old export zone and position until they are assigned again.
void Map3DLandmark::Clear()
{
    m_relativeRect = WkRect();
    m_absoluteRect = WkRect();
    m_angle = 0;
    m_fileNameBase = ZtString();
    m_name = ZtString();
    m_modelReferences.RemoveAll();
}
