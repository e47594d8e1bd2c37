/*
 * Turns a failed simplification into log lines and, if the dump folder exists, into text files and
 * a drawing that show the geometry before and after. The simplifier reaches the report through a
 * static pointer, which an Installation swaps in and later puts back. Both report methods follow
 * one path: read the counter, build each text in memory and write it whole, fill an EpsExporter,
 * export it, and log which outputs succeeded. The counter has to be read before the export, since
 * the export advances it and the names and the log must carry the same number.
 */
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/SimplificationFailureReport.h"

#include "Projects/WkCommon/BinUtils/ReplacementFile.h"

#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/QVXHelper/DouglasPeuckerPolyLineSimplification.h"
#include "Projects/QVXCreator/Statistics/DebugExportCounter.h"
#include "Projects/QVXCreator/Statistics/EpsExporter.h"
#include "Projects/WkCommon/BinUtils/FileSystem.h"
#include "Projects/WkCommon/BinUtils/PathNames.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

namespace {

const char* const kSeparator = "## ------------------------------------\n";

// The format must hold exactly one conversion for a double; text beyond 63 characters would be cut
// off by snprintf.
std::string Format(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

// The format must take two ints. Two full-width values such as -1073741824 with separators need
// fewer than 30 characters, so the buffer suffices.
std::string PointLine(const char* format, const WkPolygonPoint& point)
{
    char text[64];
    std::snprintf(text, sizeof(text), format, point.GetX(), point.GetY());
    return text;
}

// The number goes into the suffix before the stem is joined on, padded with zeros to four digits:
// id 7 with "%1-in.csv" gives "0007-in.csv" after the stem.
ZtString Numbered(const char* stem, const char* suffix, uint32_t id)
{
    return ZtString(stem) + ZtString(suffix).Argument(id, 4, 10, ZtChar('0'));
}

std::string Utf8(const ZtString& text)
{
    // The UTF-8 temporary lives until the return value has been built, so the string copies the
    // characters before their buffer goes away.
    return text.ToUtf8().GetConstData();
}

const char* YesNo(bool value)
{
    return value ? "YES" : "NO";
}

} // namespace

// The old pointer is saved in the initializer, before the body overwrites it. The report is held
// by address, so it must outlive this object.
SimplificationFailureReport::Installation::Installation(SimplificationReport& report)
    : m_previous(DouglasPeuckerPolyLineSimplification::GetReport())
{
    DouglasPeuckerPolyLineSimplification::SetReport(&report);
}

// Installations must end in the reverse order of their creation; otherwise an earlier one's
// pointer would replace a report that is still meant to be active.
SimplificationFailureReport::Installation::~Installation()
{
    DouglasPeuckerPolyLineSimplification::SetReport(m_previous);
}

ZtString SimplificationFailureReport::DumpPath(const ZtString& name)
{
    ZtString path = g_mapDumpFolder;
    // The empty test comes first because GetAt would otherwise be asked for index -1. An empty
    // folder yields a backslash and the name; both callers here rule that case out beforehand.
    if (path.IsEmpty() || !IsPathSeparator(path.GetAt(path.GetLength() - 1).Unicode()))
        path += "\\";
    return path + name;
}

// The entries of list are indices into line, where v names the segment from point v to the next
// one.
void SimplificationFailureReport::ReportSelfIntersections(const WkPolygonPoint* sourcePoints, int32_t sourceCount,
    const MapMercatorPolyLine& line, const MapMercatorPolyLine::IndexArray& list, double squaredTolerance, bool closed)
{
    GetLogger()->Print(0x10000100, "Could not remove self intersections in simplified polygon");
    const uint32_t id = DebugExportCounter::Get();
    const ZtString csvName = Numbered("selfIntersection-", "%1.csv", id);
    bool csvWritten = false;
    bool epsWritten = false;
    // Without the folder both flags stay false, and the closing log line answers NO twice.
    if (!g_mapDumpFolder.IsEmpty() && DirectoryExists(g_mapDumpFolder)) {
        std::string indices;
        for (int32_t i = 0; i < list.GetSize(); i++)
            indices += (i > 0 ? "," : "") + std::to_string(list[i]);
        std::string text = "## " + Utf8(csvName) + "\n" + kSeparator + "## self intersections\n"
            + Format("##   square accuracy: %g\n", squaredTolerance) + "##   indices in output line: [" + indices
            + "]\n" + kSeparator + Format("<ACCSQR> %g\n", squaredTolerance) + "<ORIGINAL_LINE>\n";
        for (int32_t i = 0; i < sourceCount; i++)
            text += PointLine("%d; %d\n", sourcePoints[i]);
        text += std::string("<END>\n") + kSeparator + "<SIMPLIFIED_LINE>\n";
        for (int32_t i = 0; i < line.GetSize(); i++)
            text += PointLine("%d, %d\n", line[i]);
        text += "<END>\n";
        csvWritten = ReplacementFile::WriteWhole(DumpPath(csvName), text);

        EpsExporter eps;
        bool complete = true;
        // The first point replaces these zeros, so the origin does not stretch the box of a line
        // far away from it. With no source points the box stays at zero.
        int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
        try {
            EpsLine* source = eps.AddLine();
            for (int32_t i = 0; i < sourceCount; i++) {
                const int32_t x = sourcePoints[i].GetX();
                const int32_t y = sourcePoints[i].GetY();
                minX = i == 0 ? x : std::min(minX, x);
                maxX = i == 0 ? x : std::max(maxX, x);
                minY = i == 0 ? y : std::min(minY, y);
                maxY = i == 0 ? y : std::max(maxY, y);
                source->AddPoint(x, y);
            }
            source->ScaleLineWidth(0.2);
            source->m_closed = closed;
            source->SetArrowLength(2);
            source->m_layer = 0;
            EpsLine* simplified = eps.AddLine();
            complete = simplified->SetGeometry(line);
            simplified->SetColor(0, 1, 0);
            simplified->ScaleLineWidth(0.05);
            simplified->m_closed = closed;
            simplified->SetArrowLength(2);
            simplified->m_layer = 1;
        } catch (const std::bad_alloc&) {
            // Whatever was added before memory ran out stays in the exporter, and the drawing
            // continues with it.
            complete = false;
        }
        if (!complete) {
            GetLogger()->Print(0x10000200, "Could not create EPS line from current input.");
            GetLogger()->Print(0x10000200, " -> incomplete EPS output");
        }
        // Widened before subtracting: coordinates from -2^30 to 2^30 - 1 give a side of 2^31, one
        // more than int32_t holds. The added 1 keeps the size positive for a single point.
        const int64_t size = std::max(static_cast<int64_t>(maxX) - minX + 1, static_cast<int64_t>(maxY) - minY + 1);
        const int32_t count = line.GetSize();
        // The count test also protects the modulo below from a division by zero.
        for (int32_t k = 0; k < list.GetSize() && count > 0; k++) {
            const int32_t v = list[k];
            if (v < 0 || v >= count)
                continue;
            const WkPolygonPoint& a = line[v];
            // The wrap lets the last index name the closing segment: with 5 points, v = 4 joins
            // points 4 and 0.
            const WkPolygonPoint& b = line[(v + 1) % count];
            const WkPolygonPoint middle(static_cast<int32_t>((static_cast<double>(a.GetX()) + b.GetX()) * 0.5),
                static_cast<int32_t>((static_cast<double>(a.GetY()) + b.GetY()) * 0.5));
            for (int32_t ring = 0; ring < 5; ring++) {
                EpsPoint* marker = eps.AddPoint(middle, ZtString());
                // Five concentric circles around the segment's middle, scaled to the source's
                // longer side: a size of 2000 gives radii 50, 150, 250, 350 and 450.
                marker->m_radius = static_cast<float>((ring + 0.5) * static_cast<double>(size) / 20);
                marker->SetColor(0.8, 0.8, 0.8);
                marker->m_layer = 0;
            }
            EpsLine* segment = eps.AddLine();
            segment->SetColor(1, 0, 0);
            segment->ScaleLineWidth(0.05);
            segment->m_closed = closed;
            segment->SetArrowLength(2);
            segment->m_layer = 2;
            if (!segment->SetGeometry(a.GetX(), a.GetY(), b.GetX(), b.GetY()))
                GetLogger()->Print(0x10000200, " -> geometry of line part %d", k);
        }
        epsWritten = eps.Export("selfIntersection-", true);
    }
    GetLogger()->Print(
        0x10000200, " -> export report, ID %u: CSV: %s, EPS: %s", id, YesNo(csvWritten), YesNo(epsWritten));
}

// The source rings lie one after another in polygon, split by the end flag, while outLines holds
// one array per ring; ringA and ringB index outLines.
void SimplificationFailureReport::ReportCrossIntersections(const WkArrayExtL<WkPolygonPoint>& polygon,
    const WkArrayExtL<MapMercatorPolyLine>& outLines, int32_t ringA, int32_t ringB, uint32_t accuracy)
{
    const uint32_t id = DebugExportCounter::Get();
    const bool exists = !g_mapDumpFolder.IsEmpty() && DirectoryExists(g_mapDumpFolder);
    const ZtString sourceName = Numbered("crossIntersection-", "%1-in.csv", id);
    const ZtString simplifiedName = Numbered("crossIntersection-", "%1-out.csv", id);
    bool sourceWritten = false;
    bool simplifiedWritten = false;
    bool epsWritten = false;
    if (exists) {
        std::string text = "## " + Utf8(sourceName) + "\n" + kSeparator + "## cross intersections of lines ("
            + std::to_string(ringA) + "," + std::to_string(ringB) + ")\n" + kSeparator + "<ACC> "
            + std::to_string(accuracy) + "\n<ORIGINAL_POLYGON>\n<START_POLYGON>\n";
        bool lineOpen = false;
        for (int32_t i = 0; i < polygon.GetSize(); i++) {
            // A block opens at a ring's first point, not at the previous ring's end, so no empty
            // block follows the last ring. End flags on points 3 and 6 give the blocks 0 to 3 and
            // 4 to 6.
            if (!lineOpen)
                text += "<START_LINE>\n";
            lineOpen = true;
            text += PointLine(" %d; %d\n", polygon[i]);
            if ((polygon[i].m_y & WkPolygonPoint::kFlagBit) != 0) {
                text += "<END_LINE>\n";
                lineOpen = false;
            }
        }
        text += "<END_POLYGON>\n";
        sourceWritten = ReplacementFile::WriteWhole(DumpPath(sourceName), text);

        text = "## " + Utf8(simplifiedName) + "\n" + kSeparator + "## cross intersections\n" + kSeparator + "<ACC> "
            + std::to_string(accuracy) + "\n<SIMPLIFIED_POLYGON>\n<START_POLYGON>\n";
        for (int32_t r = 0; r < outLines.GetSize(); r++) {
            text += "<START_LINE>\n";
            for (int32_t i = 0; i < outLines[r].GetSize(); i++)
                text += PointLine(" %d; %d\n", outLines[r][i]);
            text += "<END_LINE>\n";
        }
        text += "<END_POLYGON>\n";
        simplifiedWritten = ReplacementFile::WriteWhole(DumpPath(simplifiedName), text);

        EpsExporter eps;
        EpsFace* face = eps.AddFace();
        if (!face->SetGeometry(polygon))
            GetLogger()->Print(0x10000200, " -> EPS output of original polygon (CROSS INTERSECTIONS)");
        face->SetLineWidth(face->GetLineWidth() * 0.001);
        for (int32_t r = 0; r < outLines.GetSize(); r++) {
            const MapMercatorPolyLine& ring = outLines[r];
            // An empty ring still gets its pair of tags in the text, but here it must be skipped
            // because ring[0] is read below.
            if (ring.GetSize() == 0)
                continue;
            EpsLine* drawn = eps.AddLine();
            for (int32_t i = 0; i < ring.GetSize(); i++)
                drawn->AddPoint(ring[i].GetX(), ring[i].GetY());
            // Repeating the first point closes the outline.
            drawn->AddPoint(ring[0].GetX(), ring[0].GetY());
            drawn->ScaleLineWidth(0.001);
            drawn->SetArrowLength(2);
            // The crossing rings stand out in red and green; the others keep the default colour.
            if (r == ringA)
                drawn->SetColor(1, 0, 0);
            else if (r == ringB)
                drawn->SetColor(0, 1, 0);
        }
        epsWritten = eps.Export("crossIntersection-", true);
    }
    GetLogger()->Print(0x10000100, "Could not remove cross intersections in simplified polygon ");
    GetLogger()->Print(
        0x10000200, " -> accuracy = %d, lineA = %d, lineB = %d", static_cast<int32_t>(accuracy), ringA, ringB);
    GetLogger()->Print(0x10000200, " -> export report, ID %u: source: %s, simplified: %s, eps: %s", id,
        YesNo(sourceWritten), YesNo(simplifiedWritten), YesNo(epsWritten));
}
