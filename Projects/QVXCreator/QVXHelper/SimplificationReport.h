#pragma once

#include "Projects/WkCommon/Geometry/MapMercatorPolyLine.h"
#include "Projects/WkCommon/Geometry/WkPolygonPoint.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>

// What the simplifier does with geometry it could not repair. The debug files (CSV dumps and EPS
// drawings in the dump folder, numbered by the debug export counter) belong to the map drawing
// stage, which installs its report here (DouglasPeuckerPolyLineSimplification::SetReport); the
// simplifier only logs the warning while none is installed. A report never changes the geometry.
class SimplificationReport {
public:
    virtual ~SimplificationReport();

    // A line whose self-intersections survived refinement down to tolerance 0: the source points,
    // the simplified line, the sorted numbers of its crossing segments and the tolerance reached.
    virtual void ReportSelfIntersections(const WkPolygonPoint* sourcePoints, int32_t sourceCount,
        const MapMercatorPolyLine& line, const MapMercatorPolyLine::IndexArray& list, double squaredTolerance,
        bool closed)
        = 0;
    // Two rings of a simplified polygon that still cross: the whole source polygon (ring ends
    // flagged), every simplified ring, the two ring numbers and the unsquared accuracy.
    virtual void ReportCrossIntersections(const WkArrayExtL<WkPolygonPoint>& polygon,
        const WkArrayExtL<MapMercatorPolyLine>& outLines, int32_t ringA, int32_t ringB, uint32_t accuracy)
        = 0;
};
