#pragma once

#include "geometry/containers/RefCounter.h"
#include "geometry/curves/CurveWithBorder2D.h"

#include <iosfwd>

class BBox2D;
class Domain1D;
class P2D;
class Polygon1D;
class Polygon2D;
class V2D;

// Samples per unit of the parameter interval taken by getMaxDerivation of the plane curves (10 at
// start). Process-wide; read at every call.
extern int curve2DSamplesPerUnit;

// A plane curve: the design of ParamCurve with plane points and vectors, plus a bounding box, a
// text form and a normalisation to a unit frame. The curve holds one reference on its interval.
// Operations that need the interval report "Parameters not set" and give their failure value when
// the curve has none.
class ParamCurve2D : public CurveWithBorder2D, public RefCounter {
public:
    ParamCurve2D() = default;
    // Takes a reference on d.
    explicit ParamCurve2D(Domain1D* d);
    ParamCurve2D(const ParamCurve2D&) = delete;
    ParamCurve2D& operator=(const ParamCurve2D&) = delete;
    ~ParamCurve2D() override;

    GeoObjectTypeId getTypeId() const override;
    // getPoint at the interval's start and end; (0, 0) without an interval.
    P2D getStartPoint() const override;
    P2D getEndPoint() const override;
    // Unimplemented here: reported, (0, 0).
    virtual P2D getPoint(double t) const;
    // As ParamCurve::getPoly.
    virtual P2D* getPoly(double step) const;
    virtual P2D* getPoly(int n) const;
    // A point polyline over the parameter polygon (parameters not clamped).
    virtual Polygon2D* getNet(const Polygon1D* params) const;
    virtual Polygon2D* getNet(int n) const;
    // The parameter polygon whose chords stay within tolerance of the curve; each vertex carries
    // the chord distance at which it was kept as its intensity (-100 at the ends).
    virtual Polygon1D* getAdapParamNet(double tolerance) const;
    // The largest second derivative over the samples of the interval; step receives the parameter
    // step for tolerance, at least 1 / curve2DSamplesPerUnit.
    virtual double getMaxDerivation(double tolerance, double& step) const;
    virtual Polygon1D* getParamNet(double tolerance) const;
    virtual void getDomain(double& start, double& end) const;
    virtual void setDomain(Domain1D* d);
    // The interval itself, shared with whoever takes a reference on it; null when none is set.
    Domain1D* getInterval() const { return domain; }
    virtual double getArcLength(double t) const;
    virtual V2D getuDerivation(double t) const;
    virtual V2D getuuDerivation(double t) const;
    virtual V2D getuuuDerivation(double t) const;
    // |second derivative| / |first derivative|^3.
    virtual double getCurvature(double t) const;
    // Unimplemented here: reported, the empty box.
    virtual BBox2D getBoundingBox2D() const;
    virtual int getReserved1() const { return reserved1; }
    virtual int getReserved2() const { return reserved2; }
    // The text form; the base writes nothing.
    virtual void write(std::ostream& out) const;
    // Reads the text form; 1 when read, 0 when the stream holds another curve or bad data. The base
    // reads nothing and gives 0.
    virtual int read(std::istream& in);
    // Maps every defining point p to (p - origin) / scale; the base has none.
    virtual void normalizeGeometry(const P2D& origin, double scale);

protected:
    // False, with the report "Parameters not set" at where, when the curve has no interval.
    bool hasDomain(const char* where) const;

    Domain1D* domain = nullptr;
    int reserved1 = -1;
    int reserved2 = -1;
};
