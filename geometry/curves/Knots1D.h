#pragma once

#include "geometry/containers/RefCounter.h"

// The knot vector of a B-spline, shared by reference count. Access outside the vector is reported
// and never touches memory beyond it.
class Knots1D : public virtual RefCounter {
public:
    // n knots of value 0; a negative n is reported and gives an empty vector.
    explicit Knots1D(int n);
    Knots1D(const Knots1D&) = delete;
    Knots1D& operator=(const Knots1D&) = delete;
    ~Knots1D() override;

    // Outside 0..count-1: reported, nothing stored.
    void setKnot(int i, double value);
    // Outside 0..count-1: reported, 0.
    double getKnot(int i) const;
    // The first and the last knot; 0 (reported) for an empty vector.
    double getStartPoint() const;
    double getEndPoint() const;
    int getCount() const { return count; }

private:
    double* values = nullptr;
    int count = 0;
};
