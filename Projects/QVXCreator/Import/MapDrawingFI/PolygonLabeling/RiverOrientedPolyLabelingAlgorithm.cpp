#include "Projects/QVXCreator/Import/MapDrawingFI/PolygonLabeling/RiverOrientedPolyLabelingAlgorithm.h"

#include "Projects/QVXCreator/Import/MapDrawingFI/PolygonLabeling/GeneticPoint.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>
#include <limits>
#include <vector>

RiverOrientedPolyLabelingAlgorithm::RiverOrientedPolyLabelingAlgorithm(const MapMercatorPolyLine& polygon)
    : IterativePolyLabelingAlgorithm(polygon)
{
}

RiverOrientedPolyLabelingAlgorithm::~RiverOrientedPolyLabelingAlgorithm() = default;

void RiverOrientedPolyLabelingAlgorithm::Init()
{
    m_segment = 0;
}

bool RiverOrientedPolyLabelingAlgorithm::Step()
{
    const int32_t i = m_segment;
    if (i < 0 || i + 1 >= m_polygon.GetSize() || (m_polygon[i].m_y & WkPolygonPoint::kFlagBit) != 0)
        return false;
    const WkPolygonPoint& a = m_polygon[i];
    const WkPolygonPoint& b = m_polygon[i + 1];
    const WkPolygonPoint d(b.GetX() - a.GetX(), b.GetY() - a.GetY());
    const WkPolygonPoint q = PlainPosition(a.GetX() + d.m_x / 2, a.GetY() + d.m_y / 2);
    if (d.m_x == 0 && d.m_y == 0) {
        m_segment++;
        return true;
    }
    WkPolygonPoint c;
    if (IsFarFromLabels(q) && FindLabelPoint(q, d, c) && IsFarFromLabels(c)) {
        PolyLabelPoint label;
        label.m_coordinate = c;
        label.m_circleRadius = DistanceToBoundary(c);
        m_labels.Add(label);
    }
    m_segment++;
    return true;
}

bool RiverOrientedPolyLabelingAlgorithm::IsFarFromLabels(const WkPolygonPoint& point) const
{
    const double limit = MercatorPosition::MetresToUnits(point.GetY(), 5000);
    for (int32_t i = 0; i < m_labels.GetSize(); i++)
        if (GeneticPoint::Distance(point, m_labels[i].m_coordinate) < limit)
            return false;
    return true;
}

bool RiverOrientedPolyLabelingAlgorithm::FindLabelPoint(
    const WkPolygonPoint& q, const WkPolygonPoint& d, WkPolygonPoint& c) const
{
    double len = 0;
    const WkPolygonPoint normal = GeneticPoint::Perpendicular(d, len);
    const double ux = len > 0 ? normal.m_x / len : 0;
    const double uy = len > 0 ? normal.m_y / len : 0;
    const GeneticPoint from(q);
    const int32_t n = m_polygon.GetSize();
    double best = std::numeric_limits<double>::max();
    struct Candidate {
        double distance;
        WkPolygonPoint point;
    };
    std::vector<Candidate> candidates;
    for (int32_t j = 0; j < n; j++) {
        if (j == m_segment)
            continue;
        double h = 0;
        if (!from.DistanceToSegment(MapMercatorLine(m_polygon[j], m_polygon[(j + 1) % n]), h) || len == 0)
            continue;
        const GeneticPoint candidate(PlainPosition(static_cast<int64_t>(q.GetX()) + static_cast<int64_t>(0.5 * h * ux),
            static_cast<int64_t>(q.GetY()) + static_cast<int64_t>(0.5 * h * uy)));
        if (candidate.IsInside(m_polygon)) {
            candidates.push_back({ h, candidate.m_position });
            best = std::min(best, h);
        }
    }
    if (best == std::numeric_limits<double>::max())
        return false;
    for (const Candidate& candidate : candidates) {
        if (candidate.distance == best) {
            c = candidate.point;
            return true;
        }
    }
    WK_ASSERTION_FAILED();
    return false;
}

bool RiverOrientedPolyLabelingAlgorithm::GetResult(PolyLabelPointList& labels)
{
    if (m_labels.GetSize() == 0)
        return false;
    WkRect box;
    m_polygon.BoundingRect(box);
    const int64_t width = static_cast<int64_t>(box.right) - box.left + 1;
    const int64_t height = static_cast<int64_t>(box.top) - box.bottom + 1;
    const WkPolygonPoint centre(
        static_cast<int32_t>(box.left + width / 2), static_cast<int32_t>(box.bottom + height / 2));
    double min = static_cast<double>(width + height);
    std::vector<double> distances;
    for (int32_t i = 0; i < m_labels.GetSize(); i++) {
        distances.push_back(GeneticPoint::Distance(m_labels[i].m_coordinate, centre));
        min = std::min(min, distances.back());
    }
    int32_t main = 0;
    for (int32_t i = 0; i < m_labels.GetSize(); i++)
        if (distances[static_cast<size_t>(i)] == min)
            main = i;
    std::swap(m_labels[0], m_labels[main]);
    labels = m_labels;
    return true;
}
