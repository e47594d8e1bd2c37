#pragma once

#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>

// A dense vector of doubles, one element per unknown. The operations run in index order over the
// contiguous elements; vectors of unequal length are reported to the assertion handler and only
// their common part is used.
class LAVector : public WkArrayExtL<double, double> {
public:
    LAVector() = default;
    explicit LAVector(int32_t size) { SetSize(size); }

    void Fill(double value);
    // Sum of the products in index order.
    double Dot(const LAVector& other) const;
    void Assign(const LAVector& other);
    // this += other
    void Add(const LAVector& other);
    // this += scale * other
    void AddScaled(double scale, const LAVector& other);
};
