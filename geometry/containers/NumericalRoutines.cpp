/*
 * Solves small systems of equations in float, on arrays whose first index is chosen by the caller.
 * newtonSolve drives the rest: it has the caller's function fill the Jacobian and right-hand side,
 * factors the matrix with luDecompose and turns the right-hand side into a step with
 * luBackSubstitute. The factors and the row interchanges overwrite their inputs, so the function
 * must fill both arrays anew for each iteration.
 */
#include "geometry/containers/NumericalRoutines.h"

#include "geometry/base/ErrorReporting.h"

#include <cmath>
#include <new>

namespace {

// Elements of a block over lo..hi; 0 when the bounds are reversed.
long long elementCount(int lo, int hi)
{
    return hi < lo ? 0 : static_cast<long long>(hi) - lo + 1;
}

// Returns the block moved back by lo, so that index lo reaches its first element: for 1..3, p[1]
// is block[0]. Reversed bounds give null, which the callers report as an allocation failure.
template<class T> T* allocateShifted(int lo, int hi)
{
    const long long n = elementCount(lo, hi);
    if (n <= 0 || n > (1LL << 31))
        return nullptr;
    T* block = new (std::nothrow) T[n]();
    return block ? block - lo : nullptr;
}

} // namespace

void numericalError(const char* text)
{
    reportError(7, "numericalError()", "Numerical Recipes run-time error...\n%s", text);
}

float* vector(int nl, int nh)
{
    float* v = allocateShifted<float>(nl, nh);
    if (!v)
        numericalError("allocation failure in vector()");
    return v;
}

int* ivector(int nl, int nh)
{
    int* v = allocateShifted<int>(nl, nh);
    if (!v)
        numericalError("allocation failure in ivector()");
    return v;
}

float** matrix(int nrl, int nrh, int ncl, int nch)
{
    float** m = allocateShifted<float*>(nrl, nrh);
    if (!m) {
        numericalError("allocation failure 1 in matrix()");
        return nullptr;
    }
    for (int i = nrl; i <= nrh; ++i) {
        m[i] = allocateShifted<float>(ncl, nch);
        if (!m[i]) {
            // Only rows nrl to i - 1 exist here, so the upper bound is i - 1; the row pointers go
            // as well.
            freeMatrix(m, nrl, i - 1, ncl, nch);
            numericalError("allocation failure 2 in matrix()");
            return nullptr;
        }
    }
    return m;
}

// nl must be the lower bound the vector was made with, since v + nl has to give back the address
// that new[] returned. nh plays no part.
void freeVector(float* v, int nl, int nh)
{
    if (v)
        delete[](v + nl);
}

void freeVector(int* v, int nl, int nh)
{
    if (v)
        delete[](v + nl);
}

void freeMatrix(float** m, int nrl, int nrh, int ncl, int nch)
{
    if (!m)
        return;
    for (int i = nrh; i >= nrl; --i)
        freeVector(m[i], ncl, nch);
    delete[](m + nrl);
}

int luDecompose(float** a, int n, int* index, float& parity)
{
    float* scale = vector(1, n);
    if (!scale)
        return 0;

    // Implicit pivoting: each row is weighed by its largest element.
    for (int i = 1; i <= n; ++i) {
        float largest = 0.0f;
        for (int j = 1; j <= n; ++j)
            largest = std::fmax(largest, std::fabs(a[i][j]));
        if (largest == 0.0f) {
            freeVector(scale, 1, n);
            return 0;
        }
        scale[i] = 1.0f / largest;
    }

    parity = 1.0f;
    for (int j = 1; j <= n; ++j) {
        // Upper part of column j.
        for (int i = 1; i < j; ++i) {
            float sum = a[i][j];
            for (int k = 1; k < i; ++k)
                sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
        }
        // The rest of the column; the pivot is the largest scaled value, a later row winning ties.
        float best = 0.0f;
        int pivotRow = j;
        for (int i = j; i <= n; ++i) {
            float sum = a[i][j];
            for (int k = 1; k < j; ++k)
                sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
            const float weighed = scale[i] * std::fabs(sum);
            if (weighed >= best) {
                best = weighed;
                pivotRow = i;
            }
        }
        if (pivotRow != j) {
            for (int k = 1; k <= n; ++k) {
                const float t = a[pivotRow][k];
                a[pivotRow][k] = a[j][k];
                a[j][k] = t;
            }
            parity = -parity;
            // The weight of the old row j moves along with it; scale[j] is not read again.
            scale[pivotRow] = scale[j];
        }
        // Records the interchange made at step j, not the final place of a row. For rows (0, 2)
        // and (4, 6), step 1 swaps them and index becomes 2, 2 with parity -1.
        index[j] = pivotRow;
        // A tiny pivot in place of zero keeps the divisions here and in luBackSubstitute defined,
        // so a singular matrix without a zero row can still return 1.
        if (a[j][j] == 0.0f)
            a[j][j] = 1e-20f;
        if (j != n) {
            const float factor = 1.0f / a[j][j];
            for (int i = j + 1; i <= n; ++i)
                a[i][j] *= factor;
        }
    }
    freeVector(scale, 1, n);
    return 1;
}

void luBackSubstitute(float** a, int n, const int* index, float* b)
{
    // Forward: lower triangle with unit diagonal, undoing the row interchanges on the way. Rows
    // before the first non-zero right-hand side contribute nothing and are skipped.
    int firstNonZero = 0;
    for (int i = 1; i <= n; ++i) {
        // Replays the interchanges in the order luDecompose made them. With index 2, 2 a
        // right-hand side (2, 10) becomes (10, 2).
        const int row = index[i];
        float sum = b[row];
        b[row] = b[i];
        if (firstNonZero) {
            for (int j = firstNonZero; j < i; ++j)
                sum -= a[i][j] * b[j];
        } else if (sum != 0.0f) {
            firstNonZero = i;
        }
        b[i] = sum;
    }
    // Backward: upper triangle.
    for (int i = n; i >= 1; --i) {
        float sum = b[i];
        for (int j = i + 1; j <= n; ++j)
            sum -= a[i][j] * b[j];
        b[i] = sum / a[i][i];
    }
}

int newtonSolve(int trials, float* x, int n, float toleranceX, float toleranceF, void* context, NewtonFunction function)
{
    if (n < 1 || !x || !function) {
        reportError(4, "newtonSolve()", "No system to solve");
        return 3;
    }
    int* index = ivector(1, n);
    float* rhs = vector(1, n);
    float** jacobian = matrix(1, n, 1, n);
    int result = 2;
    if (!index || !rhs || !jacobian) {
        // With no trials the loop is skipped, and the frees below accept whichever arrays are
        // null.
        result = 3;
        trials = 0;
    }

    for (int k = 1; k <= trials; ++k) {
        function(context, x, jacobian, rhs);
        float errorF = 0.0f;
        for (int i = 1; i <= n; ++i)
            errorF += std::fabs(rhs[i]);
        // Tested before the step, so an x that already solves the system is returned unchanged.
        if (errorF <= toleranceF) {
            result = 0;
            break;
        }
        float parity = 1.0f;
        if (!luDecompose(jacobian, n, index, parity)) {
            result = 1;
            break;
        }
        // rhs holds the negated function values, so the solution is the step to add. For x * x - 4
        // at x = 3 the Jacobian is 6 and rhs is -5, giving a step of about -0.83.
        luBackSubstitute(jacobian, n, index, rhs);
        float errorX = 0.0f;
        for (int i = 1; i <= n; ++i) {
            errorX += std::fabs(rhs[i]);
            x[i] += rhs[i];
        }
        if (errorX <= toleranceX) {
            result = 0;
            break;
        }
    }

    freeMatrix(jacobian, 1, n, 1, n);
    freeVector(rhs, 1, n);
    freeVector(index, 1, n);
    return result;
}
