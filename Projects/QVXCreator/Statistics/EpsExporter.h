#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/QVXCreator/Statistics/EpsFace.h"
#include "Projects/QVXCreator/Statistics/EpsLine.h"
#include "Projects/QVXCreator/Statistics/EpsPoint.h"
#include "Projects/QVXCreator/Statistics/EpsText.h"
#include "Projects/WkCommon/Geometry/WkPolygonPoint.h"
#include "Projects/WkCommon/Geometry/WkRect.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include "ZtString/ZtString.h"

#include <memory>
#include <vector>

struct DbMapPolygonPoint;

// A debug drawing of the stages: lines, faces and texts in map coordinates, written as an
// Encapsulated PostScript file into the program's debug output directory (g_mapDumpFolder). The
// drawing is scaled to at most 150 points wide and high within a margin of 5 points.
//
// Error channel: Export logs and answers false; nothing throws.
class EpsExporter {
public:
    EpsExporter();
    ~EpsExporter();
    EpsExporter(const EpsExporter&) = delete;
    EpsExporter& operator=(const EpsExporter&) = delete;

    // Each appends a new element to the drawing and returns it; the drawing owns it.
    EpsFace* AddFace();
    EpsLine* AddLine();
    EpsText* AddText();
    // A point marker at the position with the text.
    EpsPoint* AddPoint(const WkPolygonPoint& centre, const ZtString& text);

    // A face of the rings of a polygon geometry (ring ends flagged in bit 30 of y).
    EpsFace* AddPolygon(const WkArrayExtL<WkPolygonPoint>& geometry);
    // The colour under which the map drawing categories of areas are drawn.
    static void SetCategoryColor(EpsElement& element, int32_t drawingCategory);
    // A clipping situation of the map clusterer: the source polygon as a grey face, the cluster
    // rectangle in red, each clip part as a blue line with an arrow at its end, and the geometry
    // built so far (rings ended by m_isEndPoint) in green.
    void AddClippingSituation(const WkArrayExtL<WkPolygonPoint>& source, const WkRect& rect,
        const std::vector<const WkArrayExtL<WkPolygonPoint>*>& parts, const dbArray<DbMapPolygonPoint>& built);

    int32_t GetElementCount() const { return static_cast<int32_t>(m_elements.size()); }

    // Writes the drawing to the file that GetFileName gives; a numbered export then advances the
    // debug export counter. False, after a log line, for a drawing without points (the counter
    // unchanged) or a file that cannot be created.
    bool Export(const ZtString& fileName, bool numbered);
    // The debug output directory, a backslash, the name without a trailing ".eps", for a numbered
    // export the debug export counter in at least 4 digits, and ".eps".
    static ZtString GetFileName(const ZtString& fileName, bool numbered);

private:
    template<class T> T* Add();

    std::vector<std::unique_ptr<EpsElement>> m_elements;
};
