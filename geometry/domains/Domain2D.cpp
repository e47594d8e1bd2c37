#include "geometry/domains/Domain2D.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/base/Tr2D.h"
#include "geometry/containers/C_Str.h"
#include "geometry/containers/PtrQueue.h"
#include "geometry/curves/Domain1D.h"
#include "geometry/curves/ParamCurve2D.h"
#include "geometry/curves/ReadCurve2D.h"
#include "geometry/domains/LoopTriangulation.h"
#include "geometry/domains/PolygonalDomain2D.h"
#include "geometry/domains/SparseVector.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/MeshElN.h"
#include "geometry/meshes/Polygon1D.h"
#include "geometry/meshes/Polygon2D.h"
#include "geometry/meshes/VertexIndexMap.h"
#include "geometry/triangulation/ConstrDelMesh2D.h"
#include "geometry/triangulation/InPolygonGrid2D.h"

#include <cmath>
#include <locale>
#include <memory>
#include <sstream>
#include <string>

namespace {

const char* const readWhere = "Domain2D::readGeometry()";

template<typename T> void release(T*& shared)
{
    if (shared)
        shared->unrefAndDelete();
    shared = nullptr;
}

} // namespace

Domain2D::Domain2D()
{
    dimension = 2;
}

Domain2D::~Domain2D()
{
    for (int i = 0; i < curves.getCount(); ++i) {
        if (ParamCurve2D* curve = getCurve(i))
            curve->unrefAndDelete();
    }
    release(net);
    release(polygon);
    delete inPolygonGrid;
}

MeshTypeId Domain2D::getTypeId() const
{
    static const MeshTypeId id("Domain2D");
    return id;
}

int Domain2D::addCurve(ParamCurve2D* curve)
{
    curves.append(curve);
    return curves.getCount() - 1;
}

ParamCurve2D* Domain2D::getLoopCurve(int loop, int position) const
{
    const MeshEl* element = getElement(loop);
    if (!element || position < 0 || position >= element->getNumVertices())
        return nullptr;
    return getCurve(element->getVertex(position));
}

double Domain2D::getVertexX(int i) const
{
    const ParamCurve2D* curve = getCurve(i);
    return curve ? curve->getStartPoint().x : 0.0;
}

int Domain2D::isSameVertex(int i, int j, int mode) const
{
    const ParamCurve2D* a = getCurve(i);
    const ParamCurve2D* b = getCurve(j);
    if (!a || !b)
        return 0;
    if (i == j)
        return 1;
    return a->getStartPoint() == b->getStartPoint() ? 1 : 0;
}

int Domain2D::areVertexIndices(int i, int j) const
{
    return i >= 0 && j >= 0 && i < curves.getCount() && j < curves.getCount() ? 1 : 0;
}

int Domain2D::applyVertexMap(VertexIndexMap& map)
{
    PtrArray mapped(map.newCount > 0 ? map.newCount : 0);
    for (int i = 0; i < curves.getCount(); ++i) {
        const int m = map[i];
        ParamCurve2D* curve = getCurve(i);
        if (m >= 0 && curve) {
            mapped.set(m, curve);
            curve->ref();
        }
    }
    for (int i = 0; i < curves.getCount(); ++i) {
        if (ParamCurve2D* curve = getCurve(i))
            curve->unrefAndDelete();
    }
    curves = mapped;
    return 1;
}

int Domain2D::readGeometry(FILE* file, int binary)
{
    if (binary == 1) {
        reportError(4, readWhere, "Binary mode not implemented");
        return MESH_READ_STRUCTURE;
    }
    C_Str line;
    if (!file || !readNextLine(file, line)) {
        reportError(4, readWhere, "Read error: end of file");
        return MESH_READ_END_OF_FILE;
    }
    C_Str word = line.extractWord();
    word.toUpper();
    bool ok = false;
    const int n = line.extractInt(ok);
    if ((word != "CURVES" && word != "VERTICES") || !ok || n < 0) {
        reportError(4, readWhere, "Curve list of domain not found");
        return MESH_READ_STRUCTURE;
    }

    // The curves are read from the text that follows; the file then continues behind them.
    const long start = std::ftell(file);
    std::string text;
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, got);
    // Every curve takes more than two characters: a larger count can't be right.
    if (start < 0 || static_cast<size_t>(n) > text.size() / 2) {
        reportError(4, readWhere, "Curve list of domain not found");
        return MESH_READ_STRUCTURE;
    }

    for (int i = 0; i < curves.getCount(); ++i) {
        if (ParamCurve2D* curve = getCurve(i))
            curve->unrefAndDelete();
    }
    curves = PtrArray(n);
    // What was derived from the old curves no longer holds.
    release(net);
    release(polygon);
    delete inPolygonGrid;
    inPolygonGrid = nullptr;

    std::istringstream in(text);
    in.imbue(std::locale::classic());
    for (int i = 0; i < n; ++i) {
        ParamCurve2D* curve = readCurve2D(in);
        if (!curve) {
            reportError(4, readWhere, "No valid curve in file");
            continue;
        }
        Domain1D* interval = new Domain1D();
        interval->read(in);
        curve->setDomain(interval);
        interval->unrefAndDelete();
        curves.set(i, curve);
    }
    in.clear();
    std::streamoff consumed = in.tellg();
    if (consumed < 0)
        consumed = static_cast<std::streamoff>(text.size());
    std::fseek(file, start + static_cast<long>(consumed), SEEK_SET);

    if (!readNextLine(file, line)) {
        reportError(4, readWhere, "Read error: end of file");
        return MESH_READ_END_OF_FILE;
    }
    const C_Str end = line.getWord();
    if (end != "ENDCURVES" && end != "ENDVERTICES") {
        reportError(4, readWhere, "Read error: no end of curve list found");
        return MESH_READ_NO_HEADER;
    }
    return MESH_READ_OK;
}

int Domain2D::setCurveNet(const Domain2D& curveNet)
{
    const int offset = curves.getCount();
    const int elementStart = elements.getCount();
    const int borderStart = borderElements.getCount();
    for (int i = 0; i < curveNet.curves.getCount(); ++i) {
        ParamCurve2D* curve = curveNet.getCurve(i);
        curves.append(curve);
        if (curve)
            curve->ref();
    }
    copyTopology(curveNet);
    // The copied faces name the curves by their new indices.
    for (int i = 0; offset > 0 && i < elements.getCount() + borderElements.getCount(); ++i) {
        MeshEl* e = i < elements.getCount() ? getElement(i) : getBorderElement(i - elements.getCount());
        const bool copied = i < elements.getCount() ? i >= elementStart : i - elements.getCount() >= borderStart;
        for (int k = 0; e && copied && k < e->getNumVertices(); ++k) {
            if (e->getVertex(k) >= 0)
                e->setVertex(k, e->getVertex(k) + offset);
        }
    }

    PtrQueue out;
    int result = 0;
    {
        SparseVector vector(*this, elements, 0);
        result = vector.establishNeighbourInfos(*this, out);
    }
    // The collected loops: a null entry, then the records of one loop.
    std::vector<std::vector<NeighbourInfo*>> loops;
    while (out.getCount() > 0) {
        NeighbourInfo* info = static_cast<NeighbourInfo*>(out.takeFirst());
        if (!info)
            loops.emplace_back();
        else if (!loops.empty())
            loops.back().push_back(info);
        else
            delete info;
    }
    if (result == 1) {
        for (int i = 0; i < borderElements.getCount(); ++i)
            deleteElement(getBorderElement(i));
        borderElements = PtrArray();
        for (const auto& loop : loops) {
            const int n = static_cast<int>(loop.size());
            MeshElN* border = createMeshElN(n);
            if (!border)
                continue;
            border->border = 1;
            for (int j = 0; j < n; ++j) {
                const NeighbourInfo* info = loop[static_cast<size_t>(j)];
                border->setVertex(j, info->element ? info->element->getVertex(info->edge) : -1);
                if (info->element)
                    border->setNeighbour(j, *info);
            }
            borderElements.append(border);
        }
    }
    for (const auto& loop : loops) {
        for (NeighbourInfo* info : loop)
            delete info;
    }

    // The loops are the border polygons the other way round.
    for (int i = 0; i < elements.getCount(); ++i)
        deleteElement(getElement(i));
    elements = PtrArray();
    for (int i = 0; i < borderElements.getCount(); ++i) {
        MeshEl* border = getBorderElement(i);
        const int n = border->getNumVertices();
        MeshElN* loop = createMeshElN(n);
        if (!loop)
            continue;
        for (int k = 0; k < n; ++k)
            loop->setVertex(k, border->getVertex(n - 1 - k));
        for (int k = 0; k < n; ++k)
            loop->setNeighbour(k, NeighbourInfo { border, n - 1 - k, 0 });
        elements.append(loop);
    }
    removeUnusedVertices();
    release(net);
    release(polygon);
    delete inPolygonGrid;
    inPolygonGrid = nullptr;
    return result;
}

BBox2D Domain2D::getBoundingBox2D() const
{
    BBox2D box;
    for (int i = 0; i < curves.getCount(); ++i) {
        if (const ParamCurve2D* curve = getCurve(i))
            box.extend(curve->getBoundingBox2D());
    }
    return box;
}

void Domain2D::normalizeGeometry(const P2D& origin, double scale)
{
    normOrigin = origin;
    normScale = scale;
    for (int i = 0; i < curves.getCount(); ++i) {
        if (ParamCurve2D* curve = getCurve(i))
            curve->normalizeGeometry(origin, scale);
    }
    GrVertexArray* points = net ? net->getVertexArray() : nullptr;
    for (int i = 0; points && i < points->getCount(); ++i) {
        const P2D p = points->getPoint2(i);
        points->setPoint(i, P2D((p.x - origin.x) / scale, (p.y - origin.y) / scale));
    }
}

bool Domain2D::sampleLoop(const MeshEl* loop, double step, bool dropSmallClosedCurve, std::vector<P2D>& points) const
{
    points.clear();
    for (int k = 0; k < loop->getNumVertices(); ++k) {
        const ParamCurve2D* curve = getCurve(loop->getVertex(k));
        if (!curve)
            return false;
        std::unique_ptr<Polygon1D> params(curve->getAdapParamNet(step));
        std::unique_ptr<Polygon2D> net(params ? curve->getNet(params.get()) : nullptr);
        if (!net)
            return false;
        // The next curve starts where this one ends.
        for (int i = 0; i + 1 < net->getNumVertices(); ++i)
            points.push_back(net->getPoint(i));
        // A closed curve sampled into three points or fewer would give no area.
        if (dropSmallClosedCurve && loop->getNumVertices() == 1 && net->getNumVertices() < 4)
            points.clear();
    }
    return true;
}

PolygonalDomain2D* Domain2D::getPolygon(double step)
{
    PolygonalDomain2D* result = nullptr;
    std::vector<P2D> points;
    for (int i = 0; i < getNumElements(); ++i) {
        const MeshEl* loop = getElement(i);
        if (!loop)
            continue;
        bool set = true;
        for (int k = 0; k < loop->getNumVertices(); ++k)
            set = set && loop->getVertex(k) >= 0;
        if (!set) {
            reportError(4, "Domain2D::getPolygon", "Loop not correctly set");
            continue;
        }
        if (!sampleLoop(loop, step, false, points) || points.empty())
            continue;
        if (!result)
            result = new PolygonalDomain2D();
        const int index = result->addLoop(static_cast<int>(points.size()));
        for (size_t k = 0; k < points.size(); ++k)
            result->setLoopPoint(index, static_cast<int>(k), points[k]);
    }
    return result;
}

PolygonalDomain2D* Domain2D::getPolygon()
{
    if (!polygon) {
        const BBox2D box = getBoundingBox2D();
        const double diagonal = distance(box.min, box.max);
        if (!(std::isfinite(diagonal) && diagonal > 0.0)) {
            if (getNumElements() > 0)
                reportError(4, "Domain2D::getPolygon", "Domain without extent");
            return nullptr;
        }
        polygon = getPolygon(diagonal / 100.0);
    }
    return polygon;
}

void Domain2D::setPolygon(PolygonalDomain2D* newPolygon)
{
    release(polygon);
    delete inPolygonGrid;
    inPolygonGrid = nullptr;
    polygon = newPolygon;
}

ConstrDelMesh2D* Domain2D::getNet(double step)
{
    GrVertexArray points(0, 0, 2);
    BBox2D box;
    PtrArray loops;
    std::vector<P2D> sampled;
    for (int i = 0; i < getNumElements(); ++i) {
        const MeshEl* loop = getElement(i);
        if (!loop)
            continue;
        bool set = true;
        for (int k = 0; k < loop->getNumVertices(); ++k)
            set = set && loop->getVertex(k) >= 0;
        if (!set) {
            reportError(4, "Domain::getNet()", "Domain loop not correctly set");
            continue;
        }
        if (!sampleLoop(loop, step, true, sampled) || sampled.empty())
            continue;
        MeshElN* element = new MeshElN(static_cast<int>(sampled.size()));
        for (size_t k = 0; k < sampled.size(); ++k) {
            element->setVertex(static_cast<int>(k), points.getCount());
            points.AddVert(sampled[k]);
            box.extend(sampled[k]);
        }
        loops.append(element);
    }
    ConstrDelMesh2D* mesh = points.getCount() > 0 ? triangulateLoops(points, loops, &box) : nullptr;
    for (int i = 0; i < loops.getCount(); ++i)
        delete static_cast<MeshElN*>(loops.at(i));
    return mesh;
}

int Domain2D::isInside(const P2D& p)
{
    if (!inPolygonGrid) {
        PolygonalDomain2D* border = getPolygon();
        // Without loops nothing is inside.
        if (!border)
            return 0;
        inPolygonGrid = new InPolygonGrid2D(border->getBBox(), 50, 50);
        for (int l = 0; l < border->getNumLoops(); ++l) {
            const int n = border->getElement(l)->getNumVertices();
            for (int k = 0; k < n; ++k)
                inPolygonGrid->addSegment(border->getLoopPoint(l, k), border->getLoopPoint(l, (k + 1) % n));
        }
    }
    return inPolygonGrid->isInside(p);
}

int Domain2D::classifyTriangle(const P2D& a, const P2D& b, const P2D& c)
{
    const int k = isInside(a) + isInside(b) + isInside(c);
    if (k > 0)
        return k;
    // Sample the interior with a step of a tenth of the circumradius.
    const double r = Tr2D(a, b, c).getCircumradius() / 10.0;
    const double f = std::fmin(r / distance(a, b), std::fmin(r / distance(b, c), r / distance(a, c)));
    // A triangle has a circumradius of at least half its longest side, so f is at least 0.05; a
    // degenerate one (no circumcircle) has no interior to sample.
    if (!(f >= 0.05 - 1e-12) || !std::isfinite(f)) {
        reportError(4, "Domain2D::classifyTriangle()", "Degenerate triangle");
        return -1;
    }
    for (double u = 0.0; u <= 1.0; u += f) {
        for (double v = 0.0; u + v <= 1.0; v += f) {
            const P2D p(u * a.x + v * b.x + (1.0 - u - v) * c.x, u * a.y + v * b.y + (1.0 - u - v) * c.y);
            if (isInside(p))
                return 0;
        }
    }
    return -1;
}

int Domain2D::setNet(const TriangleMesh2D& mesh)
{
    const int n = mesh.getNumVertices();
    if (n < 3)
        return n;
    release(net);
    net = new ConstrDelMesh2D(mesh);
    return net->buildVertexQuadtree(1);
}
