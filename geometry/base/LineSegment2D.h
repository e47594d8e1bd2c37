#pragma once

#include "geometry/base/Line2D.h"
#include "geometry/base/P2D.h"

// A segment of the plane. Its line is built on first use and kept; changing the ends drops it.
class LineSegment2D {
public:
    LineSegment2D(const P2D& start, const P2D& end);
    LineSegment2D(const LineSegment2D& other);
    LineSegment2D& operator=(const LineSegment2D& other);
    ~LineSegment2D();

    void set(const P2D& start, const P2D& end);

    const P2D& getStart() const { return start; }
    const P2D& getEnd() const { return end; }
    double getLength() const { return length; }

    // Shorter than 1e-6.
    bool isDegenerate() const { return length < 1e-6; }

    const Line2D* getLine() const;
    int side(const P2D& p) const;

    // On the line (within 1e-6) and no farther than length + 1e-6 from either end. A segment whose
    // line is degenerate contains nothing.
    bool contains(const P2D& p) const;

    // Distance to the segment; nearest receives the closest point of the segment.
    double distance(const P2D& point, P2D& nearest) const;

    // 0 no common point, 1 proper crossing, 2 an end of one lies on the other, 3 collinear overlap.
    int intersects(const LineSegment2D& other) const;
    // intersects() of the segments s0 s1 and o0 o1 without making them: the visibility tests of the
    // front triangulation try one segment against many, and each segment made allocates its line.
    static int intersects(const P2D& s0, const P2D& s1, const P2D& o0, const P2D& o1);
    // The same with the segments' lines and lengths given (Line2D(s0, s1), distance(s0, s1) and
    // likewise for o), for a segment tried against many whose lines are known.
    static int intersects(const P2D& s0, const P2D& s1, const Line2D& sLine, double sLength, const P2D& o0,
        const P2D& o1, const Line2D& oLine, double oLength);
    // The same with only s's line and length given; o's are made when the answer needs them.
    static int intersects(
        const P2D& s0, const P2D& s1, const Line2D& sLine, double sLength, const P2D& o0, const P2D& o1);
    // The common point for the kinds of intersects(); (0, 0) when there is none.
    P2D intersection(const LineSegment2D& other, int& kind) const;

private:
    void dropLine();
    // The intersects() above; oLine null: made from o0 and o1 when needed.
    static int intersectsWith(const P2D& s0, const P2D& s1, const Line2D& sLine, double sLength, const P2D& o0,
        const P2D& o1, const Line2D* oLine, double oLength);

    P2D start;
    P2D end;
    mutable Line2D* line = nullptr;
    mutable int ownsLine = 0;
    double length = 0.0;
};
