/*
 * Implements the element loops behind the solver's vector arithmetic. The operations on two
 * vectors take their element count from CommonSize, and none of them resizes its target.
 */
#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/LAVector.h"

#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/LAAssert.h"

#include <algorithm>

namespace {

const char* const kLAVectorHeader = "Projects/QVXCreator/QVXHelper/LinearAlgebra/LAVector.h";

// Sizes 5 and 3 are reported and give 3, so neither array is overrun.
int32_t CommonSize(const LAVector& a, const LAVector& b)
{
    LA_ASSERT(a.GetSize() == b.GetSize(), kLAVectorHeader);
    return std::min(a.GetSize(), b.GetSize());
}

} // namespace

void LAVector::Fill(double value)
{
    std::fill(GetData(), GetData() + GetSize(), value);
}

double LAVector::Dot(const LAVector& other) const
{
    const int32_t n = CommonSize(*this, other);
    const double* a = GetData();
    const double* b = other.GetData();
    double sum = 0.0;
    for (int32_t i = 0; i < n; i++)
        sum += a[i] * b[i];
    return sum;
}

void LAVector::Assign(const LAVector& other)
{
    // When this vector is the longer one, its elements past the common part keep their old values.
    const int32_t n = CommonSize(*this, other);
    std::copy(other.GetData(), other.GetData() + n, GetData());
}

void LAVector::Add(const LAVector& other)
{
    const int32_t n = CommonSize(*this, other);
    double* a = GetData();
    const double* b = other.GetData();
    for (int32_t i = 0; i < n; i++)
        a[i] += b[i];
}

// A negative scale subtracts, as CGSolver does with -alpha when it updates the residual.
void LAVector::AddScaled(double scale, const LAVector& other)
{
    const int32_t n = CommonSize(*this, other);
    double* a = GetData();
    const double* b = other.GetData();
    for (int32_t i = 0; i < n; i++)
        a[i] += scale * b[i];
}
