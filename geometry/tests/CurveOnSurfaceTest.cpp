#include "SurfaceTestSupport.h"

#include "geometry/curves/Circle2D.h"
#include "geometry/curves/Domain1D.h"
#include "geometry/curves/ParamLine2D.h"
#include "geometry/domains/PolygonalDomain2D.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/MeshElN.h"
#include "geometry/surfaces/CurveOnSurface.h"

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace curve_on_surface_test {

using namespace surfacetest;

TEST(CurveOnSurfaceTest, DrawsThePlaneCurveOnTheSurface)
{
    PolynomialSurface s(1.0, 0.0, 0.5);
    giveRectangle(s, P2D(0, 0), P2D(2, 2));
    ParamLine2D line(P2D(0.2, 0.4), P2D(1.8, 1.0));
    Domain1D* interval = new Domain1D(0.0, 1.0);
    line.setDomain(interval);
    interval->unref(); // the line becomes the only holder
    const int before = interval->getRefCount();
    {
        std::unique_ptr<CurveOnSurface> curve(s.getCurveOnSurface(&line));
        ASSERT_NE(curve, nullptr);
        EXPECT_EQ(curve->getTypeId(), GeoObjectTypeId("CurveOnSurface"));
        EXPECT_EQ(curve->getSurface(), &s);
        EXPECT_EQ(curve->getCurve(), &line);
        // The plane curve's interval is shared with one more reference.
        EXPECT_EQ(interval->getRefCount(), before + 1);
        for (double t : { 0.0, 0.3, 1.0 })
            expectNear(curve->getPoint(t), s.getPoint(line.getPoint(t)), 1e-12);
        double start = -1, end = -1;
        curve->getDomain(start, end);
        EXPECT_EQ(start, 0.0);
        EXPECT_EQ(end, 1.0);
    }
    EXPECT_EQ(interval->getRefCount(), before);

    CurveOnSurface loose;
    P3D p(1, 1, 1);
    const std::string text = captureReports([&] { p = loose.getPoint(0.5); });
    EXPECT_EQ(p, P3D(0, 0, 0));
    EXPECT_NE(text.find("CurveOnSurface::getPoint"), std::string::npos) << text;
}

TEST(CurveOnSurfaceTest, AdaptiveBorderNetOfARectangle)
{
    // On a plane each side stays straight in space: its two end points only.
    PolynomialSurface flat(0.0, 0.0, 0.0);
    giveRectangle(flat, P2D(0, 0), P2D(2, 1));
    PolygonalDomain2D* corners = flat.getAdapBorderNet(0.01);
    ASSERT_NE(corners, nullptr);
    EXPECT_EQ(corners->getNumLoops(), 1);
    const GrVertexArray* v = corners->getVertexArray();
    ASSERT_EQ(v->getCount(), 4);
    EXPECT_EQ(v->getMode(), GRV_ALPHA | GRV_MD);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v->getMd(i), 1);
        EXPECT_EQ(v->getAlpha(i), -100.0f);
        EXPECT_EQ(corners->getElement(0)->getVertex(i), i);
    }
    EXPECT_EQ(corners->checkLoops(), 1) << "counter-clockwise";
    // The domain keeps the net as its polygon; the caller holds the other reference.
    EXPECT_EQ(flat.getDomain()->getPolygon(), corners);
    EXPECT_EQ(corners->getRefCount(), 1);
    corners->unrefAndDelete();

    // Bent sides: more points, all on the border, each curve's last point left out.
    PolynomialSurface bent(2.0, 0.0, 2.0);
    giveRectangle(bent, P2D(0, 0), P2D(2, 1));
    PolygonalDomain2D* border = bent.getAdapBorderNet(0.001);
    ASSERT_NE(border, nullptr);
    const GrVertexArray* b = border->getVertexArray();
    EXPECT_GT(b->getCount(), 12);
    ASSERT_EQ(border->getElement(0)->getNumVertices(), b->getCount());
    for (int i = 0; i < b->getCount(); ++i) {
        const P2D p = b->getPoint2(i);
        const bool onBorder
            = std::fabs(p.x) < 1e-9 || std::fabs(p.x - 2) < 1e-9 || std::fabs(p.y) < 1e-9 || std::fabs(p.y - 1) < 1e-9;
        EXPECT_TRUE(onBorder) << p.x << " " << p.y;
        EXPECT_NE(p, b->getPoint2((i + 1) % b->getCount()));
    }
    border->unrefAndDelete();
}

TEST(CurveOnSurfaceTest, BorderNetIsRefusedWhenASideRefusesItsNet)
{
    // A tolerance far below what the sample limit allows: each bent side refuses its net, and a
    // loop with a gap gives no border at all instead of reading a missing net.
    PolynomialSurface bent(2.0, 0.0, 2.0);
    giveRectangle(bent, P2D(0, 0), P2D(2, 1));
    PolygonalDomain2D* net = nullptr;
    const std::string text = captureReports([&] { net = bent.getAdapBorderNet(1e-15); });
    EXPECT_EQ(net, nullptr);
    EXPECT_NE(text.find("Border curve has no net"), std::string::npos) << text;
}

namespace {

Circle2D* circle(double cx, double cy, double r)
{
    Circle2D* c = new Circle2D();
    std::istringstream in("Circle2D\n(" + std::to_string(cx) + "," + std::to_string(cy) + ") " + std::to_string(r));
    EXPECT_EQ(c->read(in), 1);
    return c;
}

// Appends a loop of the given curve indices (-1 for an unset entry).
void addLoop(Domain2D& domain, const std::vector<int>& entries)
{
    MeshElN* loop = domain.createMeshElN(static_cast<int>(entries.size()));
    for (size_t k = 0; k < entries.size(); ++k)
        loop->setVertex(static_cast<int>(k), entries[k]);
    domain.getElements()->append(loop);
}

} // namespace

TEST(CurveOnSurfaceTest, BorderNetLoopsAndTheirNumbers)
{
    // Loop 0: a large circle; loop 1: an entry not set; loop 2: a circle too small for the
    // tolerance; loop 3: a square hole of four segments, clockwise.
    auto* domain = new Domain2D();
    domain->addCurve(circle(0, 0, 10));
    domain->addCurve(circle(20, 20, 0.3));
    const P2D square[4] = { P2D(-1, -1), P2D(-1, 1), P2D(1, 1), P2D(1, -1) };
    for (int k = 0; k < 4; ++k)
        domain->addCurve(new ParamLine2D(square[k], square[(k + 1) % 4]));
    addLoop(*domain, { 0 });
    addLoop(*domain, { 1, -1 });
    addLoop(*domain, { 1 });
    addLoop(*domain, { 2, 3, 4, 5 });
    PolynomialSurface flat(0.0, 0.0, 0.0);
    flat.setDomain(domain);

    PolygonalDomain2D* net = nullptr;
    const std::string text = captureReports([&] { net = flat.getAdapBorderNet(1.0); });
    EXPECT_NE(text.find("Domain loop not correctly set"), std::string::npos) << text;
    ASSERT_NE(net, nullptr);
    ASSERT_EQ(net->getNumLoops(), 2);
    const GrVertexArray* v = net->getVertexArray();
    const MeshEl* outer = net->getElement(0);
    const MeshEl* hole = net->getElement(1);
    ASSERT_EQ(hole->getNumVertices(), 4);
    EXPECT_EQ(outer->getNumVertices() + 4, v->getCount());
    EXPECT_GT(outer->getNumVertices(), 3);
    // The closing point of the circle is not repeated; every point lies on its curve.
    for (int k = 0; k < outer->getNumVertices(); ++k) {
        const P2D p = v->getPoint2(outer->getVertex(k));
        EXPECT_NEAR(distance(p, P2D(0, 0)), 10.0, 1e-5);
        EXPECT_EQ(v->getMd(outer->getVertex(k)), 1);
        if (k > 0) {
            EXPECT_NE(p, v->getPoint2(outer->getVertex(0)));
        }
    }
    // Loop numbers count the dropped small circle but not the loop that was not set.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(v->getPoint2(hole->getVertex(k)), square[k]);
        EXPECT_EQ(v->getMd(hole->getVertex(k)), 3);
        EXPECT_EQ(v->getAlpha(hole->getVertex(k)), -100.0f);
    }
    EXPECT_EQ(net->checkLoops(), 1);
    net->unrefAndDelete();
}

TEST(CurveOnSurfaceTest, BorderNetWithoutAnyPoints)
{
    auto* domain = new Domain2D();
    domain->addCurve(circle(0, 0, 0.1));
    addLoop(*domain, { 0 });
    PolynomialSurface flat(0.0, 0.0, 0.0);
    flat.setDomain(domain);
    PolygonalDomain2D* previous = domain->getPolygon();
    PolygonalDomain2D* net = nullptr;
    captureReports([&] { net = flat.getAdapBorderNet(1.0); });
    EXPECT_EQ(net, nullptr);
    // The domain keeps the polygon it had.
    EXPECT_EQ(domain->getPolygon(), previous);
}

} // namespace curve_on_surface_test
