#pragma once

class ParamCurve2D;

// Ties an object to a plane curve (not owned) and to a value.
class Curve2DAssociation {
public:
    virtual ~Curve2DAssociation() = default;

    // Stores the value and returns it.
    virtual double setValue(double v);

    void setCurve(ParamCurve2D* c) { curve = c; }
    ParamCurve2D* getCurve() const { return curve; }
    double getValue() const { return value; }

protected:
    ParamCurve2D* curve = nullptr;
    double value = 0.0;
};
