/*
 * Collects drawing elements in a list and writes them out as one PostScript page. Export runs over
 * the list twice: first to unite the bounds of the elements, from which the scale and the page
 * size follow, then to append each element's PostScript. List order is painting order, so an
 * element added later covers earlier ones. Export changes no element, and a drawing can be
 * extended and exported again.
 */
#include "Projects/QVXCreator/Statistics/EpsExporter.h"

#include "Projects/WkCommon/BinUtils/ReplacementFile.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapPolygonPoint.h"
#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/Statistics/DebugExportCounter.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

const double kMargin = 5.0;
const double kMaximumSize = 150.0;

struct Rgb {
    double red;
    double green;
    double blue;
};

// Water blue, woods and parks green, built-up grey, mountain bands from green to brown.
Rgb CategoryColor(int32_t category)
{
    switch (category) {
    case 3: // ocean
    case 4: // lake
    case 5: // river
    case 6: // canal
    case 7: // harbour
        return { 0.55, 0.75, 1.0 };
    case 8: // park
    case 10: // woodland
    case 14: // golf course
        return { 0.55, 0.85, 0.55 };
    case 9: // built-up area
        return { 0.85, 0.8, 0.75 };
    case 11: // island
    case 12: // beach
        return { 0.95, 0.9, 0.7 };
    default:
        break;
    }
    // The band runs linearly over t from 0 to 1: category 27 gives t = 0.5 and the colour (0.75,
    // 0.65, 0.4).
    if (category >= 23 && category <= 31) {
        const double t = (category - 23) / 8.0;
        return { 0.6 + 0.3 * t, 0.8 - 0.3 * t, 0.5 - 0.2 * t };
    }
    return { 0.8, 0.8, 0.8 };
}

} // namespace

EpsExporter::EpsExporter()
{
}

EpsExporter::~EpsExporter()
{
}

// The list holds pointers, so the returned element keeps its address while the list grows and
// lives as long as the exporter.
template<class T> T* EpsExporter::Add()
{
    T* element = new T();
    m_elements.emplace_back(element);
    return element;
}

EpsFace* EpsExporter::AddFace()
{
    return Add<EpsFace>();
}

EpsLine* EpsExporter::AddLine()
{
    return Add<EpsLine>();
}

EpsText* EpsExporter::AddText()
{
    return Add<EpsText>();
}

EpsPoint* EpsExporter::AddPoint(const WkPolygonPoint& centre, const ZtString& text)
{
    EpsPoint* point = Add<EpsPoint>();
    point->m_centre = centre;
    point->m_text = text;
    return point;
}

// The thin outline replaces the default width of 1 point; the fill stays black until the caller
// sets a colour or grey.
EpsFace* EpsExporter::AddPolygon(const WkArrayExtL<WkPolygonPoint>& geometry)
{
    EpsFace* face = AddFace();
    face->SetGeometry(geometry);
    face->SetLineWidth(0.2);
    return face;
}

void EpsExporter::SetCategoryColor(EpsElement& element, int32_t drawingCategory)
{
    const Rgb color = CategoryColor(drawingCategory);
    element.SetColor(color.red, color.green, color.blue);
}

// The order of the calls matters, since later elements paint over earlier ones: source, rectangle,
// clip parts, built geometry.
void EpsExporter::AddClippingSituation(const WkArrayExtL<WkPolygonPoint>& source, const WkRect& rect,
    const std::vector<const WkArrayExtL<WkPolygonPoint>*>& parts, const dbArray<DbMapPolygonPoint>& built)
{
    AddPolygon(source)->SetGray(0.85);
    EpsFace* cluster = AddFace();
    EpsLine* border = cluster->AddRing();
    border->AddPoint(rect.left, rect.top);
    border->AddPoint(rect.right, rect.top);
    border->AddPoint(rect.right, rect.bottom);
    border->AddPoint(rect.left, rect.bottom);
    EpsLine* outline = AddLine();
    // The face strokes its rings in black, so the red border needs a line of its own, painted on
    // top of the face.
    for (const auto& point : border->GetPoints())
        outline->AddPoint(point.first, point.second);
    outline->m_closed = true;
    outline->SetColor(1.0, 0.0, 0.0);
    outline->SetLineWidth(0.5);
    // White fill hides the grey source inside the rectangle, which leaves only the parts of it
    // outside visible.
    cluster->SetGray(1.0);
    for (const WkArrayExtL<WkPolygonPoint>* part : parts) {
        EpsLine* line = AddLine();
        for (int32_t i = 0; i < part->GetSize(); i++)
            line->AddPoint((*part)[i].GetX(), (*part)[i].GetY());
        line->SetColor(0.0, 0.0, 1.0);
        line->SetLineWidth(0.4);
        line->SetArrowLength(6.0);
    }
    EpsLine* ring = nullptr;
    for (const DbMapPolygonPoint& point : built) {
        // A null ring means that the next point opens a new one. Because m_closed is set at the
        // start, a last ring without an end point is drawn closed too.
        if (ring == nullptr) {
            ring = AddLine();
            ring->m_closed = true;
            ring->SetColor(0.0, 0.6, 0.0);
            ring->SetDash(2.0, 1.0);
        }
        ring->AddPoint(point.m_x, point.m_y);
        if (point.m_isEndPoint)
            ring = nullptr;
    }
}

// With the counter at 7, a numbered "Map.EPS" becomes "Map0007.eps" in the dump folder. The
// counter is only read here, so repeated calls give the same name until it is advanced.
ZtString EpsExporter::GetFileName(const ZtString& fileName, bool numbered)
{
    ZtString stem = fileName;
    if (stem.EndsWith(".eps", ZtString::CaseInsensitive))
        stem.Chop(4);
    ZtString name = g_mapDumpFolder + "\\" + stem;
    if (numbered)
        name += ZtString("%1").Argument(DebugExportCounter::Get(), 4, 10, ZtChar('0'));
    return name + ".eps";
}

bool EpsExporter::Export(const ZtString& fileName, bool numbered)
{
    int64_t box[4] = { 0, 0, 0, 0 };
    bool empty = true;
    for (const auto& element : m_elements)
        element->AddToBounds(box, empty);
    // Tested before any file is touched, because without a point there is neither an origin nor an
    // extent to scale by.
    if (empty) {
        GetLogger()->Print(0x10000200, "%s Bounding rectangle is empty.", "EpsExporter::Export:");
        return false;
    }
    const ZtString name = GetFileName(fileName, numbered);
    EpsElement::Page page;
    const double width = static_cast<double>(box[2] - box[0]);
    const double height = static_cast<double>(box[3] - box[1]);
    // The larger side decides, which keeps the proportions: 300 by 600 units give a scale of 0.25
    // and a page of 85 by 160 points with the margins. The lower limit of 1 avoids a division by
    // zero when all points coincide.
    page.scale = kMaximumSize / std::max(1.0, std::max(width, height));
    page.margin = kMargin;
    page.left = box[0];
    page.bottom = box[1];

    std::string text = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 ";
    // Rounded up, so that the integer bounding box does not cut off a fraction of a point at the
    // right or top edge.
    text += std::to_string(static_cast<int32_t>(std::ceil(width * page.scale + 2 * kMargin))) + " ";
    text += std::to_string(static_cast<int32_t>(std::ceil(height * page.scale + 2 * kMargin))) + "\n";
    text += "%%Creator: QVXCreator\n%%EndComments\n1 setlinejoin 1 setlinecap\n";
    for (const auto& element : m_elements)
        element->WritePostScript(text, page);
    text += "showpage\n%%EOF\n";

    if (!ReplacementFile::WriteWhole(name, text)) {
        const ZtByteArray latin1 = name.ToLatin1();
        GetLogger()->Print(0x10000080, "%s Could not open file \"%s\".", "EpsExporter::Export:", latin1.GetConstData());
        return false;
    }
    // Advanced only after the file is written, so a failed export leaves its number for the next
    // one.
    if (numbered)
        DebugExportCounter::Advance();
    return true;
}
