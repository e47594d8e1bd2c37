/*
 * Checks two results that a ParamSurface computes from samples: the height lines that
 * intersection() finds on the triangle mesh, and the regular net that getRegularNet() lays over
 * the domain. A test first gives the surface a domain and, except where the missing mesh is the
 * point, a triangle grid over it. Height lines come back as pairs of parameter points in a list
 * that the caller must free. The net comes back as a vertex array, with its counts, steps and
 * corner written through reference arguments.
 */
#include "SurfaceTestSupport.h"

#include "geometry/containers/PtrArray.h"
#include "geometry/domains/PolygonalDomain2D.h"
#include "geometry/meshes/GrVertexArray.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace height_lines_sampling_test {

using namespace surfacetest;

namespace {

// z = u over the parameter plane.
class Ramp : public ParamSurface {
public:
    P3D getPoint(const P2D& p) const override { return P3D(p.x, p.y, p.x); }
};

// Owns the segments that intersection() appends: each entry is a P2D array of two ends, stored as
// an untyped pointer. The destructor has to cast back to P2D* because delete[] on a void* is
// undefined.
struct Segments {
    PtrArray list;
    ~Segments()
    {
        for (int i = 0; i < list.getCount(); ++i)
            delete[] static_cast<P2D*>(list.at(i));
    }
    const P2D* at(int i) const { return static_cast<const P2D*>(list.at(i)); }
};

} // namespace

TEST(HeightLinesSamplingTest, HeightLinesEndOnTheTrueSurface)
{
    // Grid vertices at u = 0, 1/3, 2/3, 1: no vertex lies at the height.
    Ramp ramp;
    giveRectangle(ramp, P2D(0, 0), P2D(1, 1));
    giveGrid(ramp, P2D(0, 0), P2D(1, 1), 4, 4);
    Segments ramped;
    const double half = 0.5;
    // The height 0.5 falls in the middle column of cells, between u = 1/3 and 2/3; its three cells
    // of two triangles each give the six segments.
    ramp.intersection(&half, 1, &ramped.list);
    // One segment per triangle of the column of cells that the height crosses.
    EXPECT_EQ(ramped.list.getCount(), 6);
    for (int i = 0; i < ramped.list.getCount(); ++i) {
        EXPECT_NEAR(ramped.at(i)[0].x, 0.5, 1e-4);
        EXPECT_NEAR(ramped.at(i)[1].x, 0.5, 1e-4);
        // The line cuts a cell of side 1/3 in the middle, so each triangle holds about 1/6 of it,
        // which is above 0.1. A segment shrunk to a point would pass the two checks before this
        // one.
        EXPECT_GT(distance(ramped.at(i)[0], ramped.at(i)[1]), 0.1);
    }

    // A curved surface: the ends lie on the circle z = 0.5 up to the bisection's precision.
    PolynomialSurface bowl(1.0, 0.0, 1.0);
    giveRectangle(bowl, P2D(-1, -1), P2D(1, 1));
    giveGrid(bowl, P2D(-1, -1), P2D(1, 1), 6, 6);
    Segments circle;
    bowl.intersection(0.5, &circle.list, 1.0, 1);
    // Keeps the loop below from passing on an empty or nearly empty list.
    ASSERT_GT(circle.list.getCount(), 8);
    for (int i = 0; i < circle.list.getCount(); ++i) {
        for (int k = 0; k < 2; ++k)
            EXPECT_NEAR(bowl.getPoint(circle.at(i)[k]).z, 0.5, 3e-4);
    }
}

TEST(HeightLinesSamplingTest, HeightsWithoutSegments)
{
    Ramp ramp;
    giveRectangle(ramp, P2D(0, 0), P2D(1, 1));
    giveGrid(ramp, P2D(0, 0), P2D(1, 1), 3, 3);
    struct Case {
        const char* name;
        double first;
        double step;
        int count;
    };
    // Vertices at u = 0.5 lie exactly at the height: no edge is crossed strictly.
    const Case cases[]
        = { { "above", 2.0, 1.0, 3 }, { "vertex at the height", 0.5, 0.0, 1 }, { "no heights", 0.3, 0.1, 0 } };
    for (const Case& c : cases) {
        Segments segments;
        // The arguments are the first height, the step and the count: "above" asks for 2, 3 and 4
        // while the ramp ends at 1.
        ramp.intersection(c.first, &segments.list, c.step, c.count);
        EXPECT_EQ(segments.list.getCount(), 0) << c.name;
    }
    // Several heights at once: one line of segments each.
    Segments three;
    Ramp fine;
    giveRectangle(fine, P2D(0, 0), P2D(1, 1));
    giveGrid(fine, P2D(0, 0), P2D(1, 1), 2, 2);
    // The heights 0.2, 0.5 and 0.8 lie strictly between the vertices at u = 0 and 1, so each
    // crosses both triangles of the single cell.
    fine.intersection(0.2, &three.list, 0.3, 3);
    EXPECT_EQ(three.list.getCount(), 3 * 2);
}

TEST(HeightLinesSamplingTest, HeightLinesNeedATriangleMesh)
{
    Ramp ramp;
    giveRectangle(ramp, P2D(0, 0), P2D(1, 1));
    Segments segments;
    testing::internal::CaptureStderr();
    // Two heights are asked for, yet the message is expected just once.
    ramp.intersection(0.5, &segments.list, 0.1, 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), " Kein Triangle Mesh in Flaeche 1 -- Abbruch in intersection \n");
    EXPECT_EQ(segments.list.getCount(), 0);
}

TEST(HeightLinesSamplingTest, RegularNetFollowsTheSecondDerivatives)
{
    // uu = 2, uv = 2, vv = 6: step = sqrt(8 tol / 12), intervals = (int)(sqrt(2) * side / step + 0.5).
    auto intervalsFor = [](double tolerance, double side) {
        return static_cast<int>(std::sqrt(2.0) * side / std::sqrt(8.0 * tolerance / 12.0) + 0.5);
    };
    PolynomialSurface s(1.0, 2.0, 3.0);
    giveRectangle(s, P2D(-1, 0), P2D(1, 0.5));
    giveGrid(s, P2D(-1, 0), P2D(1, 0.5), 3, 3);
    int nx = 0, ny = 0;
    double dx = 0, dy = 0;
    P2D corner;
    testing::internal::CaptureStderr();
    GrVertexArray* grid = s.getRegularNet(nx, ny, dx, dy, corner, 0.01, 0.0);
    const std::string progress = testing::internal::GetCapturedStderr();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid, s.getGridArray());
    // The step is about 0.0816, so side 2 gives (int)(34.64 + 0.5) = 35 intervals and side 0.5
    // gives (int)(8.66 + 0.5) = 9. The net then has 36 by 10 points.
    const int ix = intervalsFor(0.01, 2.0), iy = intervalsFor(0.01, 0.5);
    EXPECT_EQ(nx, ix + 1);
    EXPECT_EQ(ny, iy + 1);
    EXPECT_EQ(progress,
        "xanzahl: " + std::to_string(ix) + "     yanzahl: " + std::to_string(iy) + "   duu:2   duv:2   dvv:6\n");
    EXPECT_NEAR(dx, 2.0 / ix, 1e-12);
    EXPECT_NEAR(dy, 0.5 / iy, 1e-12);
    EXPECT_EQ(corner, P2D(-1, 0));
    ASSERT_EQ(grid->getCount(), nx * ny);
    EXPECT_EQ(grid->getMode(), GRV_MD);
    for (int i = 0; i < ny; ++i) {
        for (int j = 0; j < nx; ++j) {
            // Points are stored row by row with u running fastest: index 1 is one dx to the right
            // of the corner, index nx one dy above it.
            const int index = j + nx * i;
            const P2D p(-1 + j * dx, i * dy);
            EXPECT_NEAR(grid->getPoint(index).z, s.height(p.x, p.y), 1e-5);
            EXPECT_EQ(grid->getMd(index), 1);
        }
    }

    // A quarter of the tolerance doubles the intervals, up to the rounding.
    int nx4 = 0, ny4 = 0;
    captureReports([&] { s.getRegularNet(nx4, ny4, dx, dy, corner, 0.0025, 0.0); });
    // Truncation can cost one interval: 69.28 + 0.5 gives 69 instead of 70, and 17.32 + 0.5 gives
    // 17 instead of 18.
    EXPECT_NEAR(nx4 - 1, 2 * ix, 1);
    EXPECT_NEAR(ny4 - 1, 2 * iy, 1);
}

TEST(HeightLinesSamplingTest, FlatSurfaceGetsOneInterval)
{
    Ramp ramp;
    giveRectangle(ramp, P2D(0, 0), P2D(3, 2));
    giveGrid(ramp, P2D(0, 0), P2D(3, 2), 2, 2);
    int nx = 0, ny = 0;
    double dx = 0, dy = 0;
    P2D corner;
    testing::internal::CaptureStderr();
    GrVertexArray* grid = ramp.getRegularNet(nx, ny, dx, dy, corner, 0.01, 0.0);
    testing::internal::GetCapturedStderr();
    ASSERT_NE(grid, nullptr);
    // With all second derivatives zero the curvature sets no limit on the step, and the net
    // shrinks to the four corners of the rectangle.
    EXPECT_EQ(nx, 2);
    EXPECT_EQ(ny, 2);
    EXPECT_EQ(dx, 3.0);
    EXPECT_EQ(dy, 2.0);
    EXPECT_EQ(grid->getCount(), 4);
}

TEST(HeightLinesSamplingTest, GridPointsOutsideTheDomainCarryMdZero)
{
    // The rectangle's inside test follows its polygon: the triangle below the diagonal.
    PolynomialSurface s(1.0, 0.0, 1.0);
    auto* domain = new RectangleDomain2D(P2D(0, 0), P2D(1, 1));
    PolygonalDomain2D* triangle = domaintest::makeDomain({ { P2D(0, 0), P2D(1, 0), P2D(1, 1) } });
    domain->setPolygon(triangle);
    s.setDomain(domain);
    giveGrid(s, P2D(0, 0), P2D(1, 1), 2, 2);
    int nx = 0, ny = 0;
    double dx = 0, dy = 0;
    P2D corner;
    testing::internal::CaptureStderr();
    GrVertexArray* grid = s.getRegularNet(nx, ny, dx, dy, corner, 0.001, 0.0);
    testing::internal::GetCapturedStderr();
    ASSERT_NE(grid, nullptr);
    int outside = 0;
    for (int i = 0; i < ny; ++i) {
        for (int j = 0; j < nx; ++j) {
            const int index = j + nx * i;
            const P2D p(j * dx, i * dy);
            // Every point is evaluated, inside or not.
            EXPECT_NEAR(grid->getPoint(index).z, s.height(p.x, p.y), 1e-5);
            // Points within 1e-3 of the diagonal are left out, since rounding may put them on
            // either side.
            if (p.y > p.x + 1e-3) {
                EXPECT_EQ(grid->getMd(index), 0) << p.x << " " << p.y;
                ++outside;
            } else if (p.y < p.x - 1e-3) {
                EXPECT_EQ(grid->getMd(index), 1) << p.x << " " << p.y;
            }
        }
    }
    EXPECT_GT(outside, 100);
}

} // namespace height_lines_sampling_test
