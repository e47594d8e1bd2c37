#pragma once

#include "Projects/WkCommon/Geometry/WkRect.h"

#include "ZtString/ZtString.h"

#include <cstdint>

class MapPolygon;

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

private:
    PolygonDumpWriter() = default;

    ZtString m_folder = ZtString("dump\\");
    int32_t m_nextNumber = 0;
    int32_t m_numberWidth = 4;
};
