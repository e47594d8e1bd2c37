#pragma once

#include "geometry/base/Line3D.h"
#include "geometry/base/P3D.h"
#include "geometry/base/UlvexMailbox.h"
#include "geometry/containers/RefCounter.h"

// A shared segment of space. Its line is built on first use and kept.
class LineSegment3D : public RefCounter, public UlvexMailbox {
public:
    LineSegment3D(const P3D& start, const P3D& end);
    // A copy is a new object with a copy of the other's line, if it has one.
    LineSegment3D(const LineSegment3D& other);
    LineSegment3D& operator=(const LineSegment3D& other);
    ~LineSegment3D() override;

    // start for 0, end for 1, (0, 0, 0) otherwise.
    P3D getPoint(int k) const;
    double getLength() const { return length; }
    const Line3D* getLine() const;

    // 0 not on the segment, 1 inside it, 2 at one of its ends (all within 1e-6).
    int contains(const P3D& p) const;
    // Distance from start over the length for a point on the segment; -1 for one off it.
    double getParam(const P3D& p) const;

    // Distance to the segment. nearest receives the foot on the line when it lies within the
    // segment (inside 1), otherwise the end nearer to it (inside 0).
    double distance(const P3D& point, P3D& nearest, int& inside) const;
    double distance(const P3D& point, P3D& nearest) const;

private:
    void dropLine();

    mutable Line3D* line = nullptr;
    mutable int ownsLine = 0;
    P3D start;
    P3D end;
    double length = 0.0;
};
