#pragma once

#include "Projects/QVXCreator/Statistics/EpsText.h"
#include "Projects/WkCommon/Geometry/WkPolygonPoint.h"

// A point marker of a debug drawing: a circle of a radius in points around a position of the
// drawing, with its text (may be empty) beside it.
class EpsPoint : public EpsText {
public:
    bool AddToBounds(int64_t box[4], bool& empty) const override;
    void WritePostScript(std::string& out, const Page& page) const override;

    WkPolygonPoint m_centre;
    float m_radius = 2.0f;
};
