#pragma once

#include "geometry/containers/RefCounter.h"

#include <iosfwd>

// The closed parameter interval of a curve. Curves share intervals by reference count. start may lie
// above end; the inside test then takes the smaller end as the lower bound.
class Domain1D : public RefCounter {
public:
    // [0, 1].
    Domain1D() = default;
    // Ends closer than 1e-6 are reported and give [0, 1].
    Domain1D(double start, double end);

    // 1 when t lies strictly within 1e-6 outside the interval's ends or anywhere between them.
    int isInside(double t) const;

    // Reads the text form: the word "Domain1D" and the two ends. Another word is reported, sets
    // both ends to 0 and gives null; otherwise the stream, failed (and the ends unchanged) when the ends
    // were not numbers.
    std::istream* read(std::istream& in);

    double start = 0.0;
    double end = 1.0;
};

// [0, 6.28318530718], the interval of the circles read from a stream.
extern Domain1D fullCircleDomain;
