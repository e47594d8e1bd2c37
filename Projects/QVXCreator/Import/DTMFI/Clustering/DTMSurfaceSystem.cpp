/*
 * Builds and holds a least-squares fit of a surface to source heights. Assemble checks the
 * geometry, sizes the storage, adds up the element integrals and hands the operator and right-hand
 * side to m_system; the caller then solves, and ComputeClusterDeviation measures the fit from the
 * sums kept per cluster. The solution and right-hand side each exist once, as a vector for the
 * solver and as a plane over the same memory for access by column and row.
 */
#include "Projects/QVXCreator/Import/DTMFI/Clustering/DTMSurfaceSystem.h"

#include "Projects/QVXCreator/Import/DTMFI/Clustering/DTMSurfaceElement.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <cmath>

namespace {

const uint32_t kCode = 0x10000200;
const char* const kAssemble = "DTMSurfaceSystem::Assemble";

} // namespace

DTMSurfaceSystem::DTMSurfaceSystem(int32_t numClusterPoints, double h, int32_t layer)
    : m_layer(layer)
    , m_h(h)
    , m_numClusterPoints(numClusterPoints)
{
    m_system.Reset();
}

DTMSurfaceSystem::~DTMSurfaceSystem()
{
    m_h = -1.0;
    m_numClusterPoints = -1;
    Clear();
}

void DTMSurfaceSystem::SetNumClusterPoints(int32_t numClusterPoints)
{
    const int32_t cells = numClusterPoints - 1;
    // For N = 65, 64 & 63 is 0 and passes; N = 64 gives 63 & 62, which is not 0.
    WK_ASSERT(numClusterPoints >= 2 && (cells & (cells - 1)) == 0);
    m_numClusterPoints = numClusterPoints;
}

void DTMSurfaceSystem::Clear()
{
    // Element size, cluster points and layer survive, so Assemble can start with this call. The
    // planes look into the memory of m_solution and m_rhs and are therefore cleared before those
    // vectors are emptied.
    m_stencil.Clear();
    m_solutionPlane.Clear();
    m_rhsPlane.Clear();
    m_clusterSquareSums.Clear();
    m_clusterRhs.Clear();
    m_solution.RemoveAll();
    m_rhs.RemoveAll();
    m_system.Reset();
    m_assembled = false;
}

bool DTMSurfaceSystem::FailAssembly()
{
    LogIndentedLine(kCode, u'-', 0, 50);
    // After a failure both the element size and the cluster points have to be set again before
    // another Assemble; the layer is kept.
    m_h = -1.0;
    m_numClusterPoints = -1;
    Clear();
    return false;
}

bool DTMSurfaceSystem::Assemble(const DTMRasterPatch& source, double x0, double y0, int32_t nx, int32_t ny)
{
    WK_ASSERT(m_h > 0.0);
    Clear();
    Logger* log = GetLogger();
    const int32_t cells = m_numClusterPoints - 1;
    // cells < 1 comes first so that the remainders never divide by zero. With N = 5 a cluster has
    // 4 elements per side: nx = 12 makes three clusters, nx = 10 is refused.
    if (cells < 1 || nx < 1 || ny < 1 || nx % cells != 0 || ny % cells != 0) {
        log->Print(kCode, "ERROR: %s", kAssemble);
        log->Print(kCode, "  Grid dimensions cut cluster boundaries:");
        log->Print(kCode, "   o N cluster : %d", m_numClusterPoints);
        log->Print(kCode, "   o N elements: %d x %d", nx, ny);
        log->Print(kCode, "   o overlap   : %d x %d", cells > 0 ? nx % cells : nx, cells > 0 ? ny % cells : ny);
        return FailAssembly();
    }
    if (!(m_h > 0.0) || x0 < -0.5000000001 || y0 < -0.5000000001 || x0 + nx * m_h > source.GetWidth() + 1e-10
        || y0 + ny * m_h > source.GetHeight() + 1e-10) {
        LogIndentedLine(kCode, u'-', 0, 50);
        log->Print(kCode, "ERROR: %s", kAssemble);
        log->Print(kCode, "  Incompatible dimensions: ");
        source.GetInfo().Print(0x10000080);
        log->Print(kCode, "  element H : %f", m_h);
        log->Print(kCode, "  grid      : %d x %d", nx + 1, ny + 1);
        log->Print(kCode, "  grid rect : (%f,%f)->(%f,%f)", x0, y0, x0 + nx * m_h, y0 + ny * m_h);
        return FailAssembly();
    }
    const int32_t clustersX = nx / cells;
    const int32_t clustersY = ny / cells;
    // Multiplied in 64 bits, because the product can exceed the 32-bit sizes the vectors take; the
    // limit is tested before anything is allocated.
    const int64_t nodes = static_cast<int64_t>(nx + 1) * (ny + 1);
    bool sized = nodes <= 0x7fffffff;
    if (sized) {
        m_stencil.Init(m_h, nx + 1, ny + 1);
        sized = m_clusterSquareSums.Resize(clustersX, clustersY) && m_clusterRhs.Resize(clustersX, clustersY);
    }
    if (sized) {
        m_solution.SetSize(static_cast<int32_t>(nodes));
        m_rhs.SetSize(static_cast<int32_t>(nodes));
        sized = m_solution.GetSize() == nodes && m_rhs.GetSize() == nodes;
    }
    if (!sized) {
        log->Print(kCode, "ERROR: %s:", kAssemble);
        log->Print(kCode, "  not enough memory to assemble system");
        return FailAssembly();
    }
    const int32_t n = m_numClusterPoints;
    for (int32_t j = 0; j < clustersY; j++) {
        for (int32_t i = 0; i < clustersX; i++) {
            // Clusters hold n x n nodes including their borders, so nodes on a common border have
            // an entry in each adjoining cluster.
            LAVector& rhs = m_clusterRhs.At(i, j);
            rhs.SetSize(n * n);
            rhs.Fill(0.0);
        }
    }
    if (!m_solutionPlane.UseExternBuffer(nx + 1, ny + 1, m_solution.GetData(), static_cast<uint32_t>(nodes))
        || !m_rhsPlane.UseExternBuffer(nx + 1, ny + 1, m_rhs.GetData(), static_cast<uint32_t>(nodes))) {
        log->Print(kCode, "ERROR: %s:", kAssemble);
        log->Print(kCode, "  Could not attach plane objects to vectors");
        return FailAssembly();
    }
    // The element loop only adds, so the totals must start at zero.
    m_solution.Fill(0.0);
    m_rhs.Fill(0.0);
    m_clusterSquareSums.Fill(0.0);

    DTMSurfaceElement element(m_h);
    for (int32_t r = 0; r < ny; r++) {
        for (int32_t c = 0; c < nx; c++) {
            if (!element.SetPosition(x0 + c * m_h, y0 + r * m_h)) {
                WK_ASSERTION_FAILED();
                continue;
            }
            double w00 = 0.0;
            double w10 = 0.0;
            double w11 = 0.0;
            double w01 = 0.0;
            double ff = 0.0;
            element.Integrate(source, w00, w10, w11, w01, ff);
            // With N = 5, element column 6 lies in cluster 1 at local column 2.
            const int32_t lc = c % cells;
            const int32_t lr = r % cells;
            m_clusterSquareSums.At(c / cells, r / cells) += ff;
            double* local = m_clusterRhs.At(c / cells, r / cells).GetData();
            // A cluster receives just the shares of its own elements, while m_rhsPlane sums over
            // all elements around a node. At the border between clusters 0 and 1 the two local
            // entries together give the global one.
            local[lc + lr * n] += w00;
            local[lc + 1 + lr * n] += w10;
            local[lc + 1 + (lr + 1) * n] += w11;
            local[lc + (lr + 1) * n] += w01;
            m_rhsPlane.At(c, r) += w00;
            m_rhsPlane.At(c + 1, r) += w10;
            m_rhsPlane.At(c + 1, r + 1) += w11;
            m_rhsPlane.At(c, r + 1) += w01;
        }
    }
    // The system is given the addresses of members, so the stencil and right-hand side must stay
    // in place until the solve is done.
    m_system.SetStencilOperator(&m_stencil);
    m_system.SetRightHandSide(&m_rhs);
    m_system.SetSolverType(1);
    m_system.SetPreconditionerType(1);
    m_system.SetVerbosity(1);
    m_assembled = true;
    return true;
}

bool DTMSurfaceSystem::ComputeClusterDeviation(RectPlane<double>& out) const
{
    WK_ASSERT(m_assembled);
    WK_ASSERT(m_clusterSquareSums.GetWidth() == m_clusterRhs.GetWidth()
        && m_clusterSquareSums.GetHeight() == m_clusterRhs.GetHeight());
    if (!m_assembled)
        return false;
    const int32_t n = m_numClusterPoints;
    const int32_t cells = n - 1;
    DTMSurfaceStencil local;
    // A stencil of the cluster's own size treats its border nodes as grid borders, so triangles of
    // neighbouring clusters do not enter the sum.
    local.Init(m_h, n, n);
    LAVector u(n * n);
    LAVector v(n * n);
    const uint32_t clustersX = m_clusterSquareSums.GetWidth();
    const uint32_t clustersY = m_clusterSquareSums.GetHeight();
    if (!out.Resize(clustersX, clustersY))
        return false;
    for (uint32_t i = 0; i < clustersX; i++) {
        for (uint32_t j = 0; j < clustersY; j++) {
            // Clusters start every n - 1 nodes, so the last node column of one is the first of the
            // next.
            for (int32_t l = 0; l < n; l++)
                for (int32_t k = 0; k < n; k++)
                    u[k + l * n] = m_solutionPlane.At(
                        static_cast<uint32_t>(i * cells + k), static_cast<uint32_t>(j * cells + l));
            local.Apply(u, v);
            // Expands the integral of (surface - f)^2 to the integral of f^2, plus u·Mu, minus 2
            // u·b. One element with h = 1, height 10 and all u = 10 gives 100 + 100 - 200 = 0.
            const double e = m_clusterSquareSums.At(i, j) + u.Dot(v) - 2.0 * u.Dot(m_clusterRhs.At(i, j));
            // For a near-perfect fit, rounding in this difference of large terms can fall just
            // below zero, which would make the root NaN.
            out.At(i, j) = e >= 0.0 ? std::sqrt(e) : 0.0;
        }
    }
    return true;
}
