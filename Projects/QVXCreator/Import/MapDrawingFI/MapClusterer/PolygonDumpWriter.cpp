#include "Projects/QVXCreator/Import/MapDrawingFI/MapClusterer/PolygonDumpWriter.h"

#include "Projects/WkCommon/BinUtils/ReplacementFile.h"

#include "Projects/QVXCreator/Import/MapDrawingFI/MapClusterer/PolygonLine.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerClusterAreas.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapPolygon.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/BinUtils/PathNames.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

PolygonDumpWriter& PolygonDumpWriter::Instance()
{
    static PolygonDumpWriter writer;
    return writer;
}

void PolygonDumpWriter::SetFolder(const ZtString& path)
{
    m_folder = path;
    if (!m_folder.IsEmpty() && !IsPathSeparator(m_folder.GetAt(m_folder.GetLength() - 1).Unicode()))
        m_folder += "\\";
}

ZtString PolygonDumpWriter::NextFileName(const ZtString& prefix)
{
    const ZtString name = (prefix.IsEmpty() ? ZtString("dump") : prefix)
        + ZtString("%1.csv").Argument(m_nextNumber, m_numberWidth, 10, ZtChar('0'));
    m_nextNumber++;
    return name;
}

bool PolygonDumpWriter::WritePolygonDump(const ZtString& name, const ZtString& title, int32_t unitSize,
    int32_t gridSnapping, const WkRect& rect, const MapPolygon& polygon)
{
    File file;
    ReplacementFile replacement(m_folder + name);
    if (!replacement.Open(file))
        return false;
    const ZtByteArray titleText = title.ToUtf8();
    std::string text = std::string("## ") + titleText.GetConstData() + "\n" + std::string(50, '-') + "\n";
    text += "<UNIT_SIZE> " + std::to_string(unitSize) + "\n";
    text += "<GRID_SNAPPING> " + std::to_string(gridSnapping) + "\n";
    text += "<RECTANGLE>\n";
    uint32_t written = 0;
    bool ok = file.Write(text.data(), static_cast<uint32_t>(text.size()), &written) == 0 && written == text.size();
    MapPolygon rectangle;
    rectangle.m_geometry.Add(PolygonPointOf(rect.left, rect.top));
    rectangle.m_geometry.Add(PolygonPointOf(rect.right, rect.top));
    rectangle.m_geometry.Add(PolygonPointOf(rect.right, rect.bottom));
    rectangle.m_geometry.Add(PolygonPointOf(rect.left, rect.bottom));
    SetEndFlag(rectangle.m_geometry[3], true);
    rectangle.m_numBoundaries = 1;
    ok = ok && rectangle.WriteText(&file);
    ok = ok && polygon.WriteText(&file);
    file.Close();
    return ok && replacement.Commit();
}

namespace {

const char* const kPolygonDumpWriterSeparator = "## ------------------------------------\n";

bool WriteAll(File& file, const std::string& text)
{
    uint32_t written = 0;
    return file.Write(text.data(), static_cast<uint32_t>(text.size()), &written) == 0 && written == text.size();
}

std::string Header(const ZtString& name)
{
    return std::string("## ") + name.ToUtf8().GetConstData() + "\n";
}

} // namespace

bool PolygonDumpWriter::WritePolygonLines(const WkArrayExtL<PolygonLine*, PolygonLine*>& lines, const ZtString& name,
    const MapPolygon* original, const WkRect& rect, int32_t unitSize, int32_t gridSnapping)
{
    File file;
    ReplacementFile replacement(m_folder + name);
    if (!replacement.Open(file))
        return false;
    const int32_t top = std::max(rect.top, rect.bottom);
    const int32_t bottom = std::min(rect.top, rect.bottom);
    std::string text = Header(name) + kPolygonDumpWriterSeparator;
    text += "<UNIT_SIZE> " + std::to_string(unitSize) + "\n";
    text += "<GRID_SNAPPING> " + std::to_string(gridSnapping) + "\n";
    text += "<RECTANGLE>\n<START_POLYGON>\n<START_LINE>\n";
    for (const auto& corner : { std::make_pair(rect.left, bottom), std::make_pair(rect.left, top),
             std::make_pair(rect.right, top), std::make_pair(rect.right, bottom) })
        text += " " + std::to_string(corner.first) + "; " + std::to_string(corner.second) + "\n";
    text += "<END_LINE>\n<END_POLYGON>\n";
    text += kPolygonDumpWriterSeparator;
    for (int32_t i = 0; i < lines.GetSize(); i++) {
        const PolygonLine& line = *lines[i];
        text += "<POLYGON_LINE>\n<IDX>      " + std::to_string(i) + "\n";
        text += "<CLOSED>   " + std::to_string(line.m_closed ? 1 : 0) + "\n";
        text += "<BOUNDARY> " + std::to_string(line.m_boundary ? 1 : 0) + "\n";
        for (int32_t p = 0; p < line.m_line.GetSize(); p++)
            text += " " + std::to_string(line.m_line[p].GetX()) + "; " + std::to_string(line.m_line[p].GetY()) + "\n";
        text += "<END>\n";
        text += kPolygonDumpWriterSeparator;
    }
    bool ok = WriteAll(file, text);
    if (ok && original != nullptr) {
        ok = WriteAll(file, "<ORIGINAL_POLYGON>\n") && original->WriteText(&file)
            && WriteAll(file, kPolygonDumpWriterSeparator);
    }
    file.Close();
    return ok && replacement.Commit();
}

bool PolygonDumpWriter::WriteGridSnappingScenario(const ZtString& name, uint16_t type, uint32_t id,
    SnappingScenarioPoint* points, int32_t count, bool ownsPoints, int32_t unitSize,
    const MapLayerClusterAreas& clusterAreas)
{
    std::unique_ptr<SnappingScenarioPoint[]> owned(ownsPoints ? points : nullptr);
    File file;
    ReplacementFile replacement(m_folder + name);
    if (!replacement.Open(file))
        return false;
    std::string text = Header(name) + "## Grid Snapping Scenario\n" + kPolygonDumpWriterSeparator;
    text += "<UNIT_SIZE> " + std::to_string(unitSize) + "\n";
    text += "<GRID_SNAPPING> " + std::to_string(clusterAreas.GetGridSnapping(type)) + "\n";
    text += kPolygonDumpWriterSeparator;
    MapPolygon polygon;
    polygon.m_drawingCategory = type;
    polygon.m_id = id;
    for (int32_t i = 0; i < count && points != nullptr; i++) {
        WkPolygonPoint point;
        point.SetX(points[i].m_x);
        point.SetY(points[i].m_y);
        if (points[i].m_xFlag != 0)
            point.m_x |= WkPolygonPoint::kFlagBit;
        if (points[i].m_yFlag != 0)
            point.m_y |= WkPolygonPoint::kFlagBit;
        polygon.m_geometry.Add(point);
    }
    const bool ok = WriteAll(file, text) && WriteAll(file, "<ORIGINAL_POLYGON>\n") && polygon.WriteText(&file)
        && WriteAll(file, kPolygonDumpWriterSeparator);
    file.Close();
    return ok && replacement.Commit();
}
