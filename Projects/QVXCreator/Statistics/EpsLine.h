#pragma once

#include "Projects/QVXCreator/Statistics/EpsElement.h"

#include <cstdint>
#include <utility>
#include <vector>

class MapMercatorPolyLine;

// A polyline of a debug drawing, open or closed, with an optional arrow head at its end.
class EpsLine : public EpsElement {
public:
    // The points of the line (flag bits removed); fewer than 2 points are logged and give false.
    bool SetGeometry(const MapMercatorPolyLine& line);
    bool SetGeometry(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void AddPoint(int32_t x, int32_t y) { m_points.emplace_back(x, y); }
    // Multiplies the current line width.
    void ScaleLineWidth(double factor);
    // An arrow head at the end whose length is |factor| times the line width; 0 draws none.
    void SetArrowLength(double factor) { m_arrowFactor = factor; }

    bool AddToBounds(int64_t box[4], bool& empty) const override;
    void WritePostScript(std::string& out, const Page& page) const override;
    // The path of the points only (moveto, lineto, closepath when closed).
    void WritePath(std::string& out, const Page& page) const;

    const std::vector<std::pair<int32_t, int32_t>>& GetPoints() const { return m_points; }

    bool m_closed = false; // the path returns to its first point

private:
    std::vector<std::pair<int32_t, int32_t>> m_points;
    double m_arrowFactor = 0.0;
};
