#pragma once

// Helpers of the map drawing stage's tests: polygons from rings, files of the test, and the rings of
// stored map polygons.

#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapPolygon.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapPolygon.h"
#include "Projects/WkCommon/BinUtils/File.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace MapDrawingTest {

typedef std::vector<std::pair<int32_t, int32_t>> Ring;

inline MapMercatorPolyLine Line(const Ring& points)
{
    MapMercatorPolyLine line;
    for (const auto& point : points)
        line.Add(PolygonPointOf(point.first, point.second));
    return line;
}

// A polygon of the rings (any orientation; SetBoundaries orders them).
inline MapPolygon* MakePolygon(const std::vector<Ring>& rings, uint16_t category = 10, int32_t exportZone = 1)
{
    MapPolygon* polygon = new MapPolygon();
    WkArrayExtL<MapMercatorPolyLine> lines;
    for (const Ring& ring : rings)
        lines.Add(Line(ring));
    polygon->SetBoundaries(lines);
    polygon->m_drawingCategory = category;
    polygon->m_exportZone = exportZone;
    polygon->GetBoundingRect(polygon->m_rect);
    return polygon;
}

// A clockwise axis-parallel square.
inline Ring Square(int32_t left, int32_t bottom, int32_t right, int32_t top)
{
    return { { left, top }, { right, top }, { right, bottom }, { left, bottom } };
}

// The bytes of a file of the test.
inline std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline File* OpenFile(const std::string& path, bool write)
{
    File* file = new File(ZtString::FromUtf8(path.c_str()), write ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ,
        write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    file->Open();
    return file;
}

// The rings of a stored geometry as "x,y" texts, with "*" after an artificial point.
inline std::vector<std::vector<std::string>> Rings(const dbArray<DbMapPolygonPoint>& geometry)
{
    std::vector<std::vector<std::string>> rings(1);
    for (const DbMapPolygonPoint& point : geometry) {
        rings.back().push_back(
            std::to_string(point.m_x) + "," + std::to_string(point.m_y) + (point.m_isArtificial ? "*" : ""));
        if (point.m_isEndPoint)
            rings.emplace_back();
    }
    rings.pop_back();
    return rings;
}

} // namespace MapDrawingTest
