#include "Projects/QVXCreator/Import/MapDrawingFI/PolygonLabeling/IterativePolyLabelingAlgorithm.h"

#include "Projects/QVXCreator/Import/MapDrawingFI/PolygonLabeling/GeneticPoint.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>
#include <limits>

IterativePolyLabelingAlgorithm::IterativePolyLabelingAlgorithm(const MapMercatorPolyLine& polygon)
{
    m_polygon.Copy(polygon);
}

IterativePolyLabelingAlgorithm::~IterativePolyLabelingAlgorithm()
{
}

uint64_t IterativePolyLabelingAlgorithm::PolygonArea(const MapMercatorPolyLine& points)
{
    if (points.GetSize() < 3)
        return 0;
    int64_t sum = 0;
    ForEachRingSegment(points, [&sum](const WkPolygonPoint& p, const WkPolygonPoint& q) {
        sum += (static_cast<int64_t>(p.GetX()) - q.GetX()) * ((static_cast<int64_t>(p.GetY()) + q.GetY()) / 2);
    });
    return static_cast<uint64_t>(sum < 0 ? -sum : sum);
}

int32_t IterativePolyLabelingAlgorithm::DistanceToBoundary(const WkPolygonPoint& point) const
{
    const GeneticPoint probe(point);
    double best = std::numeric_limits<double>::max();
    ForEachRingSegment(m_polygon, [&](const WkPolygonPoint& a, const WkPolygonPoint& b) {
        double onSegment = 0;
        if (probe.DistanceToSegment(MapMercatorLine(a, b), onSegment))
            best = std::min(best, onSegment);
        best = std::min(best, std::min(GeneticPoint::Distance(point, a), GeneticPoint::Distance(point, b)));
    });
    if (best >= static_cast<double>(INT32_MAX)) {
        if (best == std::numeric_limits<double>::max())
            WK_ASSERTION_FAILED();
        return INT32_MAX;
    }
    return static_cast<int32_t>(best);
}

bool IterativePolyLabelingAlgorithm::ContainsLabelPoint(const PolyLabelPointList& labels, const WkPolygonPoint& point)
{
    for (int32_t i = 0; i < labels.GetSize(); i++)
        if (labels[i].m_coordinate.m_x == point.m_x && labels[i].m_coordinate.m_y == point.m_y)
            return true;
    return false;
}
