#pragma once

#include "Projects/WkCommon/Geometry/MapMercatorPolyLine.h"
#include "Projects/WkCommon/Geometry/WkPolygonPoint.h"
#include "Projects/WkCommon/WkContainer/WkArray.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>

class SimplificationReport;

// Thins out the point sequences of map shapes and edge geometries before they are stored
// (Douglas-Peucker split and keep), by distance or, with m_areaFactor from 0.00001 on, by the area
// a stretch encloses with its chord. Every output point keeps the index of its source point; points
// are copied exactly as stored, flag bits included, while all arithmetic uses the coordinates
// without flags. Tolerances are map units; callers convert metres before they call.
//
// Self-intersections that the thinning made are repaired by re-inserting source points on the
// crossing segments with a stepwise smaller tolerance; what survives tolerance 0 goes to the
// installed SimplificationReport and the line is kept as it is.
//
// Error channel: broken preconditions (fewer than two points, a failed split search, a failed
// allocation) are reported to the assertion handler and the stretch concerned is kept unchanged;
// nothing throws. One call at a time per object: m_points is shared state.
class DouglasPeuckerPolyLineSimplification {
public:
    typedef WkArray<int32_t> IndexArray;

    DouglasPeuckerPolyLineSimplification() = default;
    virtual ~DouglasPeuckerPolyLineSimplification();

    // Appends the kept points of the count points at points to outPoints and their source positions
    // to outIndices (both passed in empty); then, unless noRepair, removes the self-intersections of
    // the result (closed: the segment from the last point back to the first belongs to the line).
    // Fewer than two points are reported and copied unchanged.
    void Simplify(const WkPolygonPoint* points, uint32_t count, MapMercatorPolyLine& outPoints, IndexArray& outIndices,
        uint32_t accuracy, bool noRepair, bool closed);
    // Simplify over all points of line, keeping the points only.
    void SimplifyLine(const WkArrayExtL<WkPolygonPoint>& line, MapMercatorPolyLine& outPoints, uint32_t accuracy,
        bool noRepair, bool closed);
    // Every ring of a polygon geometry (a ring ends at a point whose y carries the flag), simplified
    // and repaired as a closed line, one entry of outLines per ring in order; points after the last
    // flagged point belong to no ring. Then crossings between rings are repaired by refining one
    // ring of a crossing pair at a time. outLines is emptied first. False when a pair of rings
    // still crosses (it is reported; the output is complete all the same).
    bool SimplifyPolygon(
        const WkArrayExtL<WkPolygonPoint>& polygon, WkArrayExtL<MapMercatorPolyLine>& outLines, uint32_t accuracy);

    // Re-simplifies the source stretch under output segment `segment` with the squared tolerance and
    // inserts the newly kept source points between its two ends, in both outputs. m_points must be
    // the source of that line. Returns the number inserted; 0 also for a segment that is not one of
    // the outputs' inner segments and when the outputs cannot grow (reported).
    int32_t RefineSegment(
        int32_t segment, MapMercatorPolyLine& outPoints, IndexArray& outIndices, double squaredTolerance);
    // Refines the crossing segments, each pass with a quarter of the squared tolerance (0 once it
    // drops below 1), until the line is free of crossings; a crossing that survives tolerance 0 is
    // reported. The closing segment is never refined.
    void RemoveSelfIntersections(
        MapMercatorPolyLine& outPoints, IndexArray& outIndices, double squaredTolerance, bool closed);

    // The failure reports, handed to the installed report (without one, only the warning is logged).
    void ReportSelfIntersections(const WkPolygonPoint* sourcePoints, int32_t sourceCount,
        const MapMercatorPolyLine& line, const MapMercatorPolyLine::IndexArray& list, double squaredTolerance,
        bool closed);
    void ReportCrossIntersections(const WkArrayExtL<WkPolygonPoint>& polygon,
        const WkArrayExtL<MapMercatorPolyLine>& outLines, int32_t ringA, int32_t ringB, uint32_t accuracy);

    // The process-wide report (not owned; null: none). The map drawing stage installs its own.
    static void SetReport(SimplificationReport* report);
    static SimplificationReport* GetReport();

    // Squared distance of p from the segment a-b (from the nearer end beyond the segment's ends).
    static long double SegmentDistanceSquared(
        const WkPolygonPoint& p, const WkPolygonPoint& a, const WkPolygonPoint& b);
    // The largest area that the polyline from start to end encloses with the chord start-end, its
    // pieces cut apart where the polyline meets or crosses the chord; pieceStart and pieceEnd
    // receive the source stretch of that piece. Exact in 64-bit integers.
    int64_t MaxEnclosedArea(int32_t start, int32_t end, int32_t& pieceStart, int32_t& pieceEnd) const;
    // The index among at most 99 evenly spaced candidates strictly inside (first, last) that
    // minimises the enclosed areas of both halves; -1 when there is none.
    int32_t FindBestSplit(int32_t first, int32_t last) const;

    const WkPolygonPoint* m_points = nullptr; // the source of the line being simplified
    double m_areaFactor = 0.0; // the area criterion applies from 0.00001 on

private:
    // The recursion of the current criterion over source stretch [start, end] (on an explicit
    // stack): appends the kept points of [start, end), starting with start.
    void SimplifyStretch(int32_t start, int32_t end, double squaredTolerance, MapMercatorPolyLine& outPoints,
        IndexArray& outIndices) const;
    // One step of either criterion: the index at which the stretch splits, or kKeepStretch when it
    // stays one segment (-1 from the area criterion is a failed split search).
    static constexpr int32_t kKeepStretch = -2;
    int32_t SimplifyByDistance(int32_t start, int32_t end, double squaredTolerance) const;
    int32_t SimplifyByArea(int32_t start, int32_t end, double squaredTolerance) const;
    bool UsesArea() const { return m_areaFactor >= 0.00001; }
};
