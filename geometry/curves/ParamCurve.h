#pragma once

#include "geometry/containers/RefCounter.h"
#include "geometry/curves/CurveWithBorder.h"

class Domain1D;
class P3D;
class Polygon1D;
class Polygon3D;
class V3D;

// Samples per unit of the parameter interval taken by getMaxDerivation and getParamNet of the
// space curves (50 at start). Process-wide; read at every call.
extern int curveSamplesPerUnit;

// A space curve: a map from the parameters of its interval to points. A subclass supplies
// getPoint; everything else is derived from it numerically (samples, nets over parameter polygons,
// adaptive parameter polygons, derivatives, curvature, torsion, arc length).
//
// The curve holds one reference on its interval. Arrays and meshes returned belong to the caller
// (arrays are released with delete[]). Operations that need the interval report "Parameters not
// set" and give their failure value when the curve has none.
class ParamCurve : public CurveWithBorder, public RefCounter {
public:
    ParamCurve() = default;
    ParamCurve(const ParamCurve&) = delete;
    ParamCurve& operator=(const ParamCurve&) = delete;
    ~ParamCurve() override;

    GeoObjectTypeId getTypeId() const override;
    // getPoint at the interval's start and end; the zero point without an interval.
    P3D getStartPoint() const override;
    P3D getEndPoint() const override;
    // Unimplemented here: reported, the zero point.
    virtual P3D getPoint(double t) const;
    // Samples from the start by step (its sign follows the interval), stopping short of the end:
    // (int)((end - start) / step) - 1 of them; the caller computes that count by the same rule.
    // Null (reported) when that count is not usable.
    virtual P3D* getPoly(double step) const;
    // n equally spaced samples, both ends included; null (reported) for n below 2.
    virtual P3D* getPoly(int n) const;
    // A point polyline over the parameter polygon, its parameters clamped into the interval.
    virtual Polygon3D* getNet(const Polygon1D* params) const;
    // The point polyline over n equally spaced parameters (at least 2).
    virtual Polygon3D* getNet(int n) const;
    // The parameter polygon whose chords stay within tolerance of the curve; each vertex carries
    // the chord distance at which it was kept as its alpha value (-100 at the ends).
    virtual Polygon1D* getAdapParamNet(double tolerance) const;
    // The largest second derivative over the samples of the interval; step receives the parameter
    // step whose chords deviate by at most tolerance.
    virtual double getMaxDerivation(double tolerance, double& step) const;
    // The equally spaced parameter polygon fine enough for tolerance.
    virtual Polygon1D* getParamNet(double tolerance) const;
    // The interval's ends; both 0 (reported) without an interval.
    virtual void getDomain(double& start, double& end) const;
    // Takes a reference on d and gives back the one on the previous interval; null leaves the
    // curve without an interval.
    virtual void setDomain(Domain1D* d);
    // The length of the polygon through 100 equal steps of the interval up to t.
    virtual double getArcLength(double t) const;
    virtual V3D getuDerivation(double t) const;
    virtual V3D getuuDerivation(double t) const;
    virtual V3D getuuuDerivation(double t) const;
    virtual double getCurvature(double t) const;
    virtual double getTorsion(double t) const;
    // Two values kept for subclasses; -1 here.
    virtual int getReserved1() const { return reserved1; }
    virtual int getReserved2() const { return reserved2; }

protected:
    // False, with the report "Parameters not set" at where, when the curve has no interval.
    bool hasDomain(const char* where) const;

    Domain1D* domain = nullptr;
    int reserved1 = -1;
    int reserved2 = -1;
};
