#pragma once

#include "Projects/QVXCreator/QVXHelper/SimplificationReport.h"

#include "ZtString/ZtString.h"

// The map drawing stage's report of geometry the simplifier could not repair: a warning, and when
// the debug dump folder exists, CSV files of the source and the simplified geometry and an EPS
// drawing, all numbered by the debug export counter's current value (the drawing then advances it).
// Text files are written with LF line ends. Never throws, never changes the geometry.
class SimplificationFailureReport : public SimplificationReport {
public:
    // Installs the report for the simplifier while it lives; the one installed before comes back.
    class Installation {
    public:
        explicit Installation(SimplificationReport& report);
        ~Installation();
        Installation(const Installation&) = delete;
        Installation& operator=(const Installation&) = delete;

    private:
        SimplificationReport* m_previous;
    };

    void ReportSelfIntersections(const WkPolygonPoint* sourcePoints, int32_t sourceCount,
        const MapMercatorPolyLine& line, const MapMercatorPolyLine::IndexArray& list, double squaredTolerance,
        bool closed) override;
    void ReportCrossIntersections(const WkArrayExtL<WkPolygonPoint>& polygon,
        const WkArrayExtL<MapMercatorPolyLine>& outLines, int32_t ringA, int32_t ringB, uint32_t accuracy) override;

    // The dump folder, a backslash unless it ends with one, and the name.
    static ZtString DumpPath(const ZtString& name);
};
