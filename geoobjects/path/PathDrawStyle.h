#pragma once

#include "geometry/meshes/RGBAColor.h"

class XML_File;

// The look of a path in the 3D view: line, point and marking colour, transparency, selection and
// line width factor. The 3D drawable keeps one and hands it to the segments it draws; its colours
// and transparency are part of the 3D drawable's XML.
class PathDrawStyle {
public:
    PathDrawStyle() = default;
    PathDrawStyle(const PathDrawStyle&) = default;
    PathDrawStyle& operator=(const PathDrawStyle&) = default;
    virtual ~PathDrawStyle() = default;

    RGBAColor pathColor() const { return path; }
    void setPathColor(const RGBAColor& color) { path = color; }
    RGBAColor pointColor() const { return point; }
    void setPointColor(const RGBAColor& color) { point = color; }
    RGBAColor markingColor() const { return marking; }
    void setMarkingColor(const RGBAColor& color) { marking = color; }
    double alpha() const { return alphaValue; }
    void setAlpha(double value) { alphaValue = value; }
    bool isSelected() const { return selected; }
    void setSelected(bool value) { selected = value; }
    double widthFactor() const { return width; }
    void setWidthFactor(double value) { width = value; }

    // "PathColor", "PointColor", "MarkingColor" and "Alpha" into the view's element. The selection and
    // the width factor are not stored here.
    void writeXML(XML_File& element) const;
    // Reads them back, each with the current value as default; always true.
    bool readXML(XML_File& element);

private:
    RGBAColor path { 1, 0, 0, 1 };
    RGBAColor point { 1, 1, 0, 1 };
    RGBAColor marking { 1, 0, 1, 1 };
    double alphaValue = 1.0;
    bool selected = false;
    double width = 1.0;
};
