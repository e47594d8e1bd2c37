/*
 * Stores a polyline and writes it as a stroked path, followed by an arrow head if one is set.
 * WritePath is separate from the styling and stroking so that EpsFace can join several rings into
 * one path.
 */
#include "Projects/QVXCreator/Statistics/EpsLine.h"

#include "Projects/WkCommon/Geometry/MapMercatorPolyLine.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <cmath>

bool EpsLine::SetGeometry(const MapMercatorPolyLine& line)
{
    // The check comes before the clearing, so a rejected line leaves the earlier points in place.
    if (line.GetSize() < 2) {
        GetLogger()->Print(0x10000100, "EpsLine::SetGeometry: line of %d points not drawn.", line.GetSize());
        return false;
    }
    m_points.clear();
    m_points.reserve(line.GetSize());
    for (int32_t i = 0; i < line.GetSize(); i++)
        m_points.emplace_back(line[i].GetX(), line[i].GetY());
    return true;
}

bool EpsLine::SetGeometry(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    m_points.assign({ { x1, y1 }, { x2, y2 } });
    return true;
}

void EpsLine::ScaleLineWidth(double factor)
{
    SetLineWidth(GetLineWidth() * factor);
}

bool EpsLine::AddToBounds(int64_t box[4], bool& empty) const
{
    for (const auto& point : m_points)
        Grow(box, empty, point.first, point.second);
    return !m_points.empty();
}

void EpsLine::WritePath(std::string& out, const Page& page) const
{
    for (size_t i = 0; i < m_points.size(); i++) {
        AppendNumber(out, page.X(m_points[i].first));
        AppendNumber(out, page.Y(m_points[i].second));
        out += i == 0 ? "moveto\n" : "lineto\n";
    }
    // With two points, closing would only retrace the one segment.
    if (m_closed && m_points.size() > 2)
        out += "closepath\n";
}

void EpsLine::WritePostScript(std::string& out, const Page& page) const
{
    if (m_points.size() < 2)
        return;
    out += "newpath\n";
    WriteStyle(out);
    WritePath(out, page);
    out += "stroke\n";
    if (m_arrowFactor == 0.0)
        return;
    // The head: two strokes back from the last point, 30 degrees either side of the last segment.
    const auto& from = m_points[m_points.size() - 2];
    const auto& to = m_points.back();
    // Measured on the page rather than in drawing units, so the size of the head does not depend
    // on the scale.
    const double dx = page.X(to.first) - page.X(from.first);
    const double dy = page.Y(to.second) - page.Y(from.second);
    const double length = std::hypot(dx, dy);
    // Two equal last points give no direction, and the division below would fail; the line stays
    // without a head.
    if (length == 0.0)
        return;
    // A factor of 6 with a width of 0.4 gives strokes of 2.4 points.
    const double head = std::fabs(m_arrowFactor) * GetLineWidth();
    const double ux = dx / length;
    const double uy = dy / length;
    const double c = std::cos(M_PI / 6);
    const double s = std::sin(M_PI / 6);
    const double tipX = page.X(to.first);
    const double tipY = page.Y(to.second);
    for (const double side : { 1.0, -1.0 }) {
        out += "newpath\n";
        AppendNumber(out, tipX);
        AppendNumber(out, tipY);
        out += "moveto\n";
        // The reversed unit direction, turned by 30 degrees to one side and then the other. For a
        // segment pointing right and a head of 2.4, the strokes end about 2.08 left of the tip and
        // 1.2 below or above it.
        AppendNumber(out, tipX - head * (ux * c - side * uy * s));
        AppendNumber(out, tipY - head * (uy * c + side * ux * s));
        out += "lineto\nstroke\n";
    }
}
