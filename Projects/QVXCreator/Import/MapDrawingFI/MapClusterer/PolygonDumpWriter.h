#pragma once

#include "Projects/WkCommon/Geometry/WkRect.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include "ZtString/ZtString.h"

#include <cstdint>

class MapLayerClusterAreas;
class MapPolygon;
class PolygonLine;
struct SnappingScenarioPoint;

// The process-wide writer of the map clusterer's diagnostic dumps: text files that replay a cut or a
// snap gone wrong (the rectangle, the unit and snapping of the cluster, and the polygon).
class PolygonDumpWriter {
public:
    // The single writer: folder "dump\", number 0, width 4 at its creation.
    static PolygonDumpWriter& Instance();

    // The folder, with a backslash appended when it is not empty and lacks one.
    void SetFolder(const ZtString& path);
    const ZtString& GetFolder() const { return m_folder; }
    void SetNumberWidth(int32_t width) { m_numberWidth = width; }
    void SetNextNumber(int32_t number) { m_nextNumber = number; }
    // prefix ("dump" when empty), the number zero-filled to the width, ".csv"; advances the number.
    ZtString NextFileName(const ZtString& prefix);
    // The file folder + name: "## title", a dashed line, "<UNIT_SIZE> %d", "<GRID_SNAPPING> %d",
    // "<RECTANGLE>" and the rectangle as a one-ring polygon, then the polygon. False when the file
    // cannot be written.
    bool WritePolygonDump(const ZtString& name, const ZtString& title, int32_t unitSize, int32_t gridSnapping,
        const WkRect& rect, const MapPolygon& polygon);

    // The file folder + name: the header (unit, snapping, the rectangle as a polygon), each line with
    // its index, flags and points, and the original polygon when given. False when the file cannot
    // be written.
    bool WritePolygonLines(const WkArrayExtL<PolygonLine*, PolygonLine*>& lines, const ZtString& name,
        const MapPolygon* original, const WkRect& rect, int32_t unitSize, int32_t gridSnapping);
    // The file folder + name: the header with the type's grid snapping and the polygon of the points
    // (flags as given) with its type and id. The points are deleted (delete[]) when owned, whatever
    // the result. False when the file cannot be written.
    bool WriteGridSnappingScenario(const ZtString& name, uint16_t type, uint32_t id, SnappingScenarioPoint* points,
        int32_t count, bool ownsPoints, int32_t unitSize, const MapLayerClusterAreas& clusterAreas);

private:
    PolygonDumpWriter() = default;

    ZtString m_folder = ZtString("dump\\");
    int32_t m_nextNumber = 0;
    int32_t m_numberWidth = 4;
};
