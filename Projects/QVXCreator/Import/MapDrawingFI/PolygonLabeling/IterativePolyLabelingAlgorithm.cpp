#include "Projects/QVXCreator/Import/MapDrawingFI/PolygonLabeling/IterativePolyLabelingAlgorithm.h"

IterativePolyLabelingAlgorithm::IterativePolyLabelingAlgorithm(const MapMercatorPolyLine& polygon)
{
    m_polygon.Copy(polygon);
}

IterativePolyLabelingAlgorithm::~IterativePolyLabelingAlgorithm()
{
}

uint64_t IterativePolyLabelingAlgorithm::PolygonArea(const MapMercatorPolyLine& points)
{
    const int32_t n = points.GetSize();
    if (n < 3)
        return 0;
    int64_t sum = 0;
    int32_t first = 0;
    for (int32_t i = 0; i < n; i++) {
        const bool last = (points[i].m_y & WkPolygonPoint::kFlagBit) != 0 || i == n - 1;
        const WkPolygonPoint& p = points[i];
        const WkPolygonPoint& q = last ? points[first] : points[i + 1];
        sum += static_cast<int64_t>(p.GetX() - static_cast<int64_t>(q.GetX()))
            * ((static_cast<int64_t>(p.GetY()) + q.GetY()) / 2);
        if (last)
            first = i + 1;
    }
    return static_cast<uint64_t>(sum < 0 ? -sum : sum);
}
