#pragma once

#include "Projects/QVXCreator/Import/DTMFI/Clustering/DTMSurfaceStencil.h"
#include "Projects/QVXCreator/Import/DTMFI/SourceRepresentation/DTMRasterPatch.h"
#include "Projects/QVXCreator/QVXHelper/Container/RectPlane.h"
#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/LAVector.h"
#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/StencilSystem.h"

#include <cstdint>

// The least-squares projection of a rectangle of source heights onto the continuous piecewise-linear
// functions of a triangulated square grid of nx x ny elements (size H in source pixels): the mass
// matrix (DTMSurfaceStencil) against the integrals of the heights times the nodal basis functions.
// Clusters of (N-1) x (N-1) elements keep their own right-hand sides and square integrals, so that
// the deviation of the surface from the source on each cluster needs no second integration.
// The caller prescribes boundary heights through GetSystem() and solves there.
//
// Error channel: Assemble logs (0x10000200) and answers false, leaving the object unset and cleared;
// elements that cannot be positioned and calls out of order are reported to the assertion handler.
class DTMSurfaceSystem {
public:
    DTMSurfaceSystem(int32_t numClusterPoints = -1, double h = -1.0, int32_t layer = -1);
    DTMSurfaceSystem(const DTMSurfaceSystem&) = delete;
    DTMSurfaceSystem& operator=(const DTMSurfaceSystem&) = delete;
    virtual ~DTMSurfaceSystem();

    // N: N - 1 must be a power of two.
    void SetNumClusterPoints(int32_t numClusterPoints);
    void SetElementSize(double h) { m_h = h; }
    void SetLayer(int32_t layer) { m_layer = layer; }

    // Assembles nx x ny elements whose lower-left corner lies at (x0, y0) in source pixels.
    bool Assemble(const DTMRasterPatch& source, double x0, double y0, int32_t nx, int32_t ny);
    // The (nx+1) x (ny+1) solution heights, valid after a solve.
    RectPlane<double>& GetSolutionPlane() { return m_solutionPlane; }
    LAVector& GetSolution() { return m_solution; }
    StencilSystem& GetSystem() { return m_system; }
    // One value per cluster: the root of the integral of (surface - source)^2 (pixel-area units).
    bool ComputeClusterDeviation(RectPlane<double>& out) const;
    void Clear();

    bool IsAssembled() const { return m_assembled; }
    int32_t GetLayer() const { return m_layer; }
    double GetElementSize() const { return m_h; }
    int32_t GetNumClusterPoints() const { return m_numClusterPoints; }

private:
    bool FailAssembly();

    int32_t m_layer;
    double m_h;
    int32_t m_numClusterPoints;
    RectPlane<double> m_solutionPlane;
    RectPlane<double> m_rhsPlane;
    RectPlane<double> m_clusterSquareSums;
    bool m_assembled = false;
    StencilSystem m_system;
    RectPlane<LAVector> m_clusterRhs;
    DTMSurfaceStencil m_stencil;
    LAVector m_solution;
    LAVector m_rhs;
};
