// Projection of a point onto a parametric surface and intersection with a line, both by Newton's
// method in three unknowns. The target point or line travels to the residual functions in the
// solver's context, so the two operations keep no state between calls.
#include "geometry/base/P2D.h"
#include "geometry/surfaces/ParamSurface.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/containers/NumericalRoutines.h"

#include <cmath>

namespace {

struct ProjectTarget {
    ParamSurface* surface;
    P3D point;
};

struct LineTarget {
    ParamSurface* surface;
    P3D point;
    V3D direction;
};

void setColumn(float** jacobian, int column, const V3D& v)
{
    jacobian[1][column] = static_cast<float>(v.x);
    jacobian[2][column] = static_cast<float>(v.y);
    jacobian[3][column] = static_cast<float>(v.z);
}

void setRhs(float* rhs, const V3D& v)
{
    rhs[1] = static_cast<float>(v.x);
    rhs[2] = static_cast<float>(v.y);
    rhs[3] = static_cast<float>(v.z);
}

// Residual Q - S(u, v) - d N(u, v) in the unknowns (u, v, d); the derivatives of the unit normal
// come from the fundamental forms (Weingarten equations).
void projectResidual(void* context, float* x, float** jacobian, float* rhs)
{
    const ProjectTarget& target = *static_cast<const ProjectTarget*>(context);
    ParamSurface& s = *target.surface;
    const P2D p(x[1], x[2]);
    const double d = x[3];
    V3D su, suu, sv, svv, suv;
    s.getDerivations(p, su, suu, sv, svv, suv);
    const V3D n = s.getNormalP2D(p);
    const double E = dot(su, su), F = dot(su, sv), G = dot(sv, sv);
    const double L = dot(suu, n), M = dot(suv, n), N = dot(svv, n);
    const double delta = E * G - F * F;
    V3D nu, nv;
    if (std::fabs(delta) > 1e-12) {
        nu = (1.0 / delta) * ((F * M - G * L) * su + (F * L - E * M) * sv);
        nv = (1.0 / delta) * ((F * N - G * M) * su + (F * M - E * N) * sv);
    }
    const V3D residual = (target.point - s.getPoint(p)) - d * n;
    setRhs(rhs, -1.0 * residual);
    setColumn(jacobian, 1, -1.0 * (su + d * nu));
    setColumn(jacobian, 2, -1.0 * (sv + d * nv));
    setColumn(jacobian, 3, -1.0 * n);
}

// Residual S(u, v) - L - t D in the unknowns (u, v, t).
void intersectResidual(void* context, float* x, float** jacobian, float* rhs)
{
    const LineTarget& target = *static_cast<const LineTarget*>(context);
    ParamSurface& s = *target.surface;
    const P2D p(x[1], x[2]);
    const double t = x[3];
    const V3D residual = (s.getPoint(p) - target.point) - t * target.direction;
    setRhs(rhs, -1.0 * residual);
    setColumn(jacobian, 1, s.getuDerivation(p));
    setColumn(jacobian, 2, s.getvDerivation(p));
    setColumn(jacobian, 3, -1.0 * target.direction);
}

} // namespace

P2D ParamSurface::projectPoint(const P3D& point, const P2D& startP2D)
{
    ProjectTarget target { this, point };
    float x[4] = { 0.0f, static_cast<float>(startP2D.x), static_cast<float>(startP2D.y),
        static_cast<float>(distance(point, getPoint(startP2D))) };
    const int status = newtonSolve(5, x, 3, 0.0001f, 0.0001f, &target, projectResidual);
    if (status == 3 || !std::isfinite(x[1]) || !std::isfinite(x[2])) {
        reportError(4, "ParamSurface::projectPoint", "Newton iteration failed");
        return startP2D;
    }
    return P2D(x[1], x[2]);
}

int ParamSurface::intersectLine(double& u, double& v, double& t, P3D linePoint, V3D lineDirection)
{
    LineTarget target { this, linePoint, lineDirection };
    float x[4] = { 0.0f, static_cast<float>(u), static_cast<float>(v), static_cast<float>(t) };
    if (newtonSolve(5, x, 3, 0.0001f, 0.0001f, &target, intersectResidual) != 0)
        return 0;
    if (!std::isfinite(x[1]) || !std::isfinite(x[2]) || !std::isfinite(x[3]))
        return 0;
    u = x[1];
    v = x[2];
    t = x[3];
    return 1;
}
