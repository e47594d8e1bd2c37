#include "Projects/QVXCreator/Import/MapDrawingFI/MapClusterer/PolygonDumpWriter.h"

#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapPolygon.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/BinUtils/PathNames.h"

#include <string>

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
    File file(m_folder + name, GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
    if (file.Open() != 0)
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
    return ok;
}
