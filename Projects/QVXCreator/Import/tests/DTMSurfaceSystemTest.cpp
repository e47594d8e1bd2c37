// The surface system of the terrain compilation: the mass-matrix stencil, the exact element
// integrals, assembly over clusters with its refusals, the solve and the cluster deviations.
#include "Projects/QVXCreator/Import/DTMFI/Clustering/DTMSurfaceSystem.h"
#include "Projects/QVXCreator/Import/DTMFI/Clustering/DTMSurfaceElement.h"
#include "Projects/QVXCreator/Import/DTMFI/Clustering/DTMSurfaceStencil.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dtm_surface_system_test {

namespace {

void FillPlane(RectPlane<int16_t>& plane, uint32_t width, uint32_t height, int16_t (*height_of)(uint32_t, uint32_t))
{
    ASSERT_TRUE(plane.Resize(width, height));
    for (uint32_t y = 0; y < height; y++)
        for (uint32_t x = 0; x < width; x++)
            plane.At(x, y) = height_of(x, y);
}

} // namespace

TEST(DTMSurfaceSystem, StencilRowsSumToTheBasisIntegrals)
{
    // Mass-matrix row sums equal the integral of each node's basis function: H^2 inside, the
    // triangles' share at edges and corners (corners differ by the diagonal's direction).
    DTMSurfaceStencil stencil;
    const double h = 2.0;
    stencil.Init(h, 4, 3);
    const struct {
        int column;
        int row;
        double triangles; // the basis integral in sixths of H^2: one per triangle at the node
    } cases[] = { { 0, 0, 1 }, { 1, 0, 3 }, { 3, 0, 2 }, { 0, 1, 3 }, { 1, 1, 6 }, { 3, 1, 3 }, { 0, 2, 2 },
        { 2, 2, 3 }, { 3, 2, 1 } };
    for (const auto& c : cases) {
        const int* offsets = nullptr;
        const double* weights = nullptr;
        const int count = stencil.GetStencil(c.column, c.row, offsets, weights);
        double sum = 0.0;
        for (int k = 0; k < count; k++)
            sum += weights[k];
        EXPECT_EQ(offsets[0], 0);
        EXPECT_NEAR(sum, c.triangles * h * h / 6.0, 1e-12) << c.column << "," << c.row;
    }
}

TEST(DTMSurfaceSystem, ElementPositionAndExactIntegrals)
{
    RectPlane<int16_t> source;
    FillPlane(source, 4, 4, [](uint32_t x, uint32_t y) { return static_cast<int16_t>(10 * x + y); });
    DTMSurfaceElement element(2.0);
    EXPECT_FALSE(element.SetPosition(-0.5, 0.0));
    ASSERT_TRUE(element.SetPosition(1.0, 0.5));
    EXPECT_EQ(element.GetFirstColumn(), 1);
    EXPECT_EQ(element.GetFurtherColumns(), 1) << "the right edge at 3.0 touches pixel 3 only at its edge";
    EXPECT_EQ(element.GetFurtherRows(), 2);
    // A constant source: each node's integral is f times its basis integral (T1 corner H^2/6 ...).
    RectPlane<int16_t> flat;
    FillPlane(flat, 4, 4, [](uint32_t, uint32_t) { return static_cast<int16_t>(6); });
    double w00 = 0, w10 = 0, w11 = 0, w01 = 0, ff = 0;
    ASSERT_TRUE(element.SetPosition(0.5, 1.25));
    element.Integrate(flat, w00, w10, w11, w01, ff);
    EXPECT_NEAR(w00, 6 * 4.0 / 6, 1e-12);
    EXPECT_NEAR(w10, 6 * 4.0 / 3, 1e-12);
    EXPECT_NEAR(w11, 6 * 4.0 / 6, 1e-12);
    EXPECT_NEAR(w01, 6 * 4.0 / 3, 1e-12);
    EXPECT_NEAR(ff, 36 * 4.0, 1e-12);
}

TEST(DTMSurfaceSystem, ConstantSourceGivesConstantSurfaceWithoutDeviation)
{
    DTMRasterPatch source;
    FillPlane(source, 20, 12, [](uint32_t, uint32_t) { return static_cast<int16_t>(321); });
    DTMSurfaceSystem system;
    system.SetNumClusterPoints(5);
    system.SetElementSize(1.25);
    // Two clusters side by side share a column of nodes.
    ASSERT_TRUE(system.Assemble(source, 0.5, 0.5, 8, 4));
    ASSERT_TRUE(system.GetSystem().Solve(system.GetSolution(), 1e-18));
    for (uint32_t y = 0; y < 5; y++)
        for (uint32_t x = 0; x < 9; x++)
            EXPECT_NEAR(system.GetSolutionPlane().At(x, y), 321.0, 1e-6) << x << "," << y;
    RectPlane<double> deviation;
    ASSERT_TRUE(system.ComputeClusterDeviation(deviation));
    ASSERT_EQ(deviation.GetWidth(), 2u);
    ASSERT_EQ(deviation.GetHeight(), 1u);
    EXPECT_LT(deviation.At(0u, 0u), 1e-3);
    EXPECT_LT(deviation.At(1u, 0u), 1e-3);
}

TEST(DTMSurfaceSystem, PrescribedBordersAndARampSource)
{
    // A source that rises by 8 m per pixel to the east, prescribed at the western and eastern borders.
    DTMRasterPatch source;
    FillPlane(source, 16, 16, [](uint32_t x, uint32_t) { return static_cast<int16_t>(8 * x); });
    DTMSurfaceSystem system(9, 1.0, 0);
    ASSERT_TRUE(system.Assemble(source, 0.0, 0.0, 16, 16));
    // Pixel x covers [x, x+1): the surface is piecewise constant there, its projection close to 8u - 4.
    for (int row = 0; row <= 16; row++) {
        system.GetSystem().SetValue(0, row, -4.0);
        system.GetSystem().SetValue(16, row, 8 * 16 - 4.0);
    }
    ASSERT_TRUE(system.GetSystem().Solve(system.GetSolution(), 1e-16));
    EXPECT_NEAR(system.GetSolutionPlane().At(8u, 8u), 60.0, 1.0);
    RectPlane<double> deviation;
    ASSERT_TRUE(system.ComputeClusterDeviation(deviation));
    // The step function departs from its linear fit by 8/sqrt(12) per pixel: 64 pixels per cluster.
    EXPECT_NEAR(deviation.At(0u, 0u), std::sqrt(64.0 * 64.0 / 12.0), 2.0);
}

TEST(DTMSurfaceSystem, AssemblyRefusesGridsThatDoNotFit)
{
    DTMRasterPatch source;
    FillPlane(source, 8, 8, [](uint32_t, uint32_t) { return static_cast<int16_t>(1); });
    const struct {
        double x0;
        int32_t nx;
        int32_t ny;
        const char* message;
    } cases[] = {
        { 0.0, 4, 3, "  Grid dimensions cut cluster boundaries:" },
        { 0.0, 12, 4, "  Incompatible dimensions: " },
        { -0.6, 4, 4, "  Incompatible dimensions: " },
    };
    for (const auto& c : cases) {
        DTMSurfaceSystem system(5, 1.0, 0);
        LogCapture log;
        EXPECT_FALSE(system.Assemble(source, c.x0, 0.0, c.nx, c.ny)) << c.message;
        EXPECT_TRUE(log.Has(c.message)) << c.message;
        EXPECT_EQ(log.Has("DTMRasterPatchInfo (NOT VALID)"), c.nx == 12 || c.x0 < -0.5) << c.message;
        EXPECT_FALSE(system.IsAssembled());
        EXPECT_EQ(system.GetElementSize(), -1.0);
        EXPECT_EQ(system.GetNumClusterPoints(), -1);
    }
    // -0.5 passes the range check; the elements at a negative position are left out and reported.
    DTMSurfaceSystem system(5, 1.0, 0);
    AssertionRecorder assertions;
    EXPECT_TRUE(system.Assemble(source, -0.5, 0.0, 4, 4));
    EXPECT_EQ(assertions.Count(), 4u);
}

} // namespace dtm_surface_system_test
