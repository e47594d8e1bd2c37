#include "Projects/QVXCreator/QVXHelper/DouglasPeuckerPolyLineSimplification.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

DouglasPeuckerPolyLineSimplification::~DouglasPeuckerPolyLineSimplification() = default;

void DouglasPeuckerPolyLineSimplification::Simplify(const WkPolygonPoint* points, uint32_t count,
    MapMercatorPolyLine& outPoints, WkArray<int32_t>& outIndices, uint32_t /*accuracy*/, bool /*noRepair*/,
    bool /*closed*/)
{
    m_points = points;
    WK_ASSERT(count >= 2);
    for (uint32_t i = 0; i < count; i++) {
        outPoints.Add(points[i]);
        outIndices.Add(static_cast<int32_t>(i));
    }
}

void DouglasPeuckerPolyLineSimplification::SimplifyLine(const WkArrayExtL<WkPolygonPoint>& line,
    MapMercatorPolyLine& outPoints, uint32_t accuracy, bool noRepair, bool closed)
{
    WkArray<int32_t> indices;
    Simplify(line.GetData(), static_cast<uint32_t>(line.GetSize()), outPoints, indices, accuracy, noRepair, closed);
}

bool DouglasPeuckerPolyLineSimplification::SimplifyPolygon(
    const WkArrayExtL<WkPolygonPoint>& polygon, WkArrayExtL<MapMercatorPolyLine>& outLines, uint32_t accuracy)
{
    outLines.RemoveAll();
    int32_t first = 0;
    for (int32_t i = 0; i < polygon.GetSize(); i++) {
        if ((polygon[i].m_y & WkPolygonPoint::kFlagBit) == 0)
            continue;
        const int32_t line = outLines.Add(MapMercatorPolyLine());
        WkArray<int32_t> indices;
        Simplify(polygon.GetData() + first, static_cast<uint32_t>(i - first + 1), outLines[line], indices, accuracy,
            false, true);
        first = i + 1;
    }
    return true;
}
