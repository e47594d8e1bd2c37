/*
 * Checks numerical routines whose arrays carry their own index bounds: the allocators, LU
 * decomposition with back substitution, and a Newton solver driven by a callback. luDecompose
 * replaces its matrix by the factors and records the row exchanges in index; luBackSubstitute
 * needs both to turn the right-hand side into the solution in place. Blocks are freed with the
 * bounds they were allocated with. Failures show as null pointers or result codes and, where
 * reported, as exact text on stderr.
 */
#include "geometry/containers/NumericalRoutines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace numerical_routines_test {

namespace {

// The whole text expected on stderr, so a second report or a missing newline fails the comparison
// too.
std::string failureReport(const char* text)
{
    return std::string("\nFatal Error in numericalError(): Numerical Recipes run-time error...\n") + text + "\n";
}

// An n x n matrix over 1..n filled row by row from values.
float** makeMatrix(int n, std::initializer_list<float> values)
{
    // values must hold at least n * n numbers, as the iterator runs on without a check. The caller
    // frees the result with the same bounds, 1..n for rows and columns.
    float** m = matrix(1, n, 1, n);
    auto it = values.begin();
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            m[i][j] = *it++;
    return m;
}

} // namespace

TEST(NumericalRoutinesTest, VectorsAndMatricesAreAddressedFromTheirLowerBound)
{
    float* v = vector(1, 3);
    ASSERT_NE(v, nullptr);
    v[1] = 1.0f;
    v[3] = 3.0f;
    EXPECT_EQ(v[1] + v[3], 4.0f);
    freeVector(v, 1, 3);

    // Both bounds are inclusive and the lower one may be negative: -2..2 is five entries, the
    // first at iv[-2].
    int* iv = ivector(-2, 2);
    ASSERT_NE(iv, nullptr);
    iv[-2] = 5;
    iv[2] = 6;
    EXPECT_EQ(iv[-2] + iv[2], 11);
    freeVector(iv, -2, 2);

    float** m = matrix(0, 2, 1, 4);
    ASSERT_NE(m, nullptr);
    m[0][1] = 1.0f;
    m[2][4] = 2.0f;
    EXPECT_EQ(m[0][1] + m[2][4], 3.0f);
    freeMatrix(m, 0, 2, 1, 4);
}

TEST(NumericalRoutinesTest, BlocksThatCannotBeHadAreReportedAndGiveNull)
{
    // A range of 3..1 would hold 1 - 3 + 1 = -1 entries, so the failure is forced without using up
    // memory. Bad row bounds give failure 1 in matrix(); good rows with bad column bounds get as
    // far as failure 2.
    struct Case {
        const char* text;
        bool (*allocate)();
    } cases[] = {
        { "allocation failure in vector()", [] { return vector(3, 1) == nullptr; } },
        { "allocation failure in ivector()", [] { return ivector(3, 1) == nullptr; } },
        { "allocation failure 1 in matrix()", [] { return matrix(3, 1, 1, 3) == nullptr; } },
        { "allocation failure 2 in matrix()", [] { return matrix(1, 3, 3, 1) == nullptr; } },
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_TRUE(c.allocate()) << c.text;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), failureReport(c.text));
    }
}

TEST(NumericalRoutinesTest, LuDecomposeDetectsZeroRowsAndPivots)
{
    int* index = ivector(1, 3);
    float parity = 0.0f;

    float** zeroRow = makeMatrix(3, { 1, 2, 3, 0, 0, 0, 4, 5, 6 });
    EXPECT_EQ(luDecompose(zeroRow, 3, index, parity), 0);
    freeMatrix(zeroRow, 1, 3, 1, 3);

    // The zero at the top left cannot serve as pivot, so rows 1 and 2 are exchanged: index[1]
    // becomes 2, and the single exchange makes parity -1. index has room for three entries, of
    // which this system uses two.
    float** swap = makeMatrix(2, { 0, 1, 1, 0 });
    EXPECT_EQ(luDecompose(swap, 2, index, parity), 1);
    EXPECT_EQ(parity, -1.0f);
    EXPECT_EQ(index[1], 2);
    EXPECT_EQ(index[2], 2);
    // Solving the swapped system exchanges the right-hand side.
    float* b = vector(1, 2);
    b[1] = 3.0f;
    b[2] = 7.0f;
    luBackSubstitute(swap, 2, index, b);
    EXPECT_FLOAT_EQ(b[1], 7.0f);
    EXPECT_FLOAT_EQ(b[2], 3.0f);
    freeVector(b, 1, 2);
    freeMatrix(swap, 1, 2, 1, 2);

    // No exchange is needed, so parity must go back to 1 from the -1 left by the previous system,
    // and the right-hand side must come back unchanged, its leading zero included.
    float** identity = makeMatrix(3, { 1, 0, 0, 0, 1, 0, 0, 0, 1 });
    EXPECT_EQ(luDecompose(identity, 3, index, parity), 1);
    EXPECT_EQ(parity, 1.0f);
    float* c = vector(1, 3);
    c[1] = 0.0f;
    c[2] = -2.5f;
    c[3] = 4.0f;
    luBackSubstitute(identity, 3, index, c);
    EXPECT_EQ(c[1], 0.0f);
    EXPECT_EQ(c[2], -2.5f);
    EXPECT_EQ(c[3], 4.0f);
    freeVector(c, 1, 3);
    freeMatrix(identity, 1, 3, 1, 3);
    freeVector(index, 1, 3);
}

TEST(NumericalRoutinesTest, LuSolvesAGeneralSystem)
{
    // A x = b with x = (1, -2, 3).
    float** a = makeMatrix(3, { 2, 1, -1, -3, -1, 2, -2, 1, 2 });
    // x[0] is padding, so that x is indexed from 1 like b. The products give b = (-3, 5, 2); they
    // must be formed before luDecompose overwrites a.
    const float x[] = { 0, 1, -2, 3 };
    float* b = vector(1, 3);
    for (int i = 1; i <= 3; ++i) {
        b[i] = 0.0f;
        for (int j = 1; j <= 3; ++j)
            b[i] += a[i][j] * x[j];
    }
    int* index = ivector(1, 3);
    float parity = 0.0f;
    ASSERT_EQ(luDecompose(a, 3, index, parity), 1);
    luBackSubstitute(a, 3, index, b);
    for (int i = 1; i <= 3; ++i)
        EXPECT_NEAR(b[i], x[i], 1e-5) << i;
    freeVector(index, 1, 3);
    freeVector(b, 1, 3);
    freeMatrix(a, 1, 3, 1, 3);
}

namespace {

// Reaches the callbacks through newtonSolve's untyped context pointer and counts how often the
// system is evaluated.
struct Calls {
    int count = 0;
};

// x1^2 + x2^2 = 4, x1 - x2 = 0: root (sqrt 2, sqrt 2).
void circleAndDiagonal(void* context, float* x, float** jacobian, float* rhs)
{
    ++static_cast<Calls*>(context)->count;
    // The right-hand side is the negated residual, since a Newton step solves J dx = -F. At (1, 2)
    // it is (-1, 1), which gives the step (0.5, -0.5) and the next point (1.5, 1.5).
    rhs[1] = -(x[1] * x[1] + x[2] * x[2] - 4.0f);
    rhs[2] = -(x[1] - x[2]);
    jacobian[1][1] = 2.0f * x[1];
    jacobian[1][2] = 2.0f * x[2];
    jacobian[2][1] = 1.0f;
    jacobian[2][2] = -1.0f;
}

// A constant zero Jacobian with a non-zero residual.
void flat(void* context, float* x, float** jacobian, float* rhs)
{
    ++static_cast<Calls*>(context)->count;
    for (int i = 1; i <= 2; ++i) {
        rhs[i] = 1.0f;
        for (int j = 1; j <= 2; ++j)
            jacobian[i][j] = 0.0f;
    }
}

} // namespace

TEST(NumericalRoutinesTest, NewtonSolveResults)
{
    // Result 0 means converged, 1 a singular Jacobian and 2 that the trials ran out. A calls value
    // of -1 leaves the number of evaluations unchecked.
    struct Case {
        const char* name;
        int trials;
        float start1, start2;
        NewtonFunction function;
        int result;
        int calls;
    } cases[] = {
        { "converges", 20, 1.0f, 2.0f, circleAndDiagonal, 0, -1 },
        { "no trials", 0, 1.0f, 2.0f, circleAndDiagonal, 2, 0 },
        { "too few trials", 1, 1.0f, 2.0f, circleAndDiagonal, 2, 1 },
        { "already solved", 5, std::sqrt(2.0f), std::sqrt(2.0f), circleAndDiagonal, 0, 1 },
        { "singular", 5, 1.0f, 1.0f, flat, 1, 1 },
    };
    for (const Case& c : cases) {
        float* x = vector(1, 2);
        x[1] = c.start1;
        x[2] = c.start2;
        Calls calls;
        EXPECT_EQ(newtonSolve(c.trials, x, 2, 1e-6f, 1e-6f, &calls, c.function), c.result) << c.name;
        if (c.calls >= 0) {
            EXPECT_EQ(calls.count, c.calls) << c.name;
        }
        if (c.result == 0) {
            EXPECT_NEAR(x[1], std::sqrt(2.0f), 1e-5) << c.name;
            EXPECT_NEAR(x[2], std::sqrt(2.0f), 1e-5) << c.name;
        }
        // With no trials, or with a start that already solves the system at the first evaluation,
        // x must keep its start values exactly.
        if (c.trials == 0 || (c.result == 0 && c.calls == 1)) {
            EXPECT_EQ(x[1], c.start1) << c.name;
            EXPECT_EQ(x[2], c.start2) << c.name;
        }
        freeVector(x, 1, 2);
    }
}

TEST(NumericalRoutinesTest, NewtonSolveWithoutASystemIsReported)
{
    float* x = vector(1, 2);
    Calls calls;
    testing::internal::CaptureStderr();
    // A system of size 0 gives result 3, and the callback is not run at all.
    EXPECT_EQ(newtonSolve(5, x, 0, 1e-6f, 1e-6f, &calls, circleAndDiagonal), 3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "\nError in newtonSolve(): No system to solve\n");
    EXPECT_EQ(calls.count, 0);
    freeVector(x, 1, 2);
}

} // namespace numerical_routines_test
