#include "geometry/curves/ReadCurve2D.h"

#include "geometry/base/P2D.h"
#include "geometry/curves/BSplineCurve2D.h"
#include "geometry/curves/Circle2D.h"
#include "geometry/curves/ParamLine2D.h"
#include "geometry/curves/PolygonalLine2D.h"

#include <istream>

namespace {

ParamCurve2D* makeCandidate(int kind)
{
    switch (kind) {
    case 0:
        return new Circle2D();
    case 1:
        return new BSplineCurve2D();
    case 2:
        return new ParamLine2D();
    default:
        return new PolygonalLine2D();
    }
}

} // namespace

ParamCurve2D* readCurve2D(std::istream& in)
{
    const std::istream::pos_type position = in.tellg();
    if (position == std::istream::pos_type(-1))
        return nullptr;
    for (int kind = 0; kind < 4; ++kind) {
        ParamCurve2D* candidate = makeCandidate(kind);
        if (candidate->read(in))
            return candidate;
        delete candidate;
        in.clear();
        in.seekg(position);
    }
    return nullptr;
}
