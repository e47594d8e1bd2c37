#pragma once

#include "engine3d/core/DrawableObject.h"
#include "geometry/meshes/RGBAColor.h"

#include <vector>

class BBox2D;
class GLUtesselator;
class P2D;
class Path;
class PathPoint;
class XML_File;

// The drawable of a path in the 2D map: keeps the path's 2D colours, transparency and selection and
// a snapshot of its point list that the path hands in whenever its geometry changes, and draws the
// path in map coordinates: a band for lines and routing paths, a filled polygon for areas, point
// markers, direction arrows and kilometre ticks of a selected line, dashed bridge sections, the
// routing points' squares and the track profile's marker. The band and marker sizes follow the 2D
// camera's height, so that they keep their size on the screen; pointRadius and bandHalfWidth are
// those of the last draw. Draws in the 2D view's GL context and leaves the GL state it set.
class PathDrawable2D : public DrawableObject {
public:
    explicit PathDrawable2D(Path* path);
    // Copies the drawing state and the look; no path and no vertices until the new path binds it.
    PathDrawable2D(const PathDrawable2D& other);
    PathDrawable2D& operator=(const PathDrawable2D&) = delete;
    ~PathDrawable2D() override;

    void draw() override;
    // Lines and routing paths without smoothing share the GL state of a run of them.
    const GLStateKind* glStateKind() const override;
    // A hit within camera height / 50 of the line (or of an area's outline), inside an area, or on
    // a routing point's square (whose hit flag is then set).
    bool intersects(const P3D& p) const override;

    Path* path() const { return pathPtr; }
    void setPath(Path* path) { pathPtr = path; }
    bool isSelected() const { return selected; }
    void setSelected(bool value) { selected = value; }
    // The path's points, not owned.
    const std::vector<PathPoint*>& vertices() const { return vertexList; }
    void setVertices(const std::vector<PathPoint*>& points) { vertexList = points; }
    void appendVertex(PathPoint* point) { vertexList.push_back(point); }

    RGBAColor pathColor() const { return pathColorValue; }
    void setPathColor(const RGBAColor& color) { pathColorValue = color; }
    RGBAColor pointColor() const { return pointColorValue; }
    void setPointColor(const RGBAColor& color) { pointColorValue = color; }
    RGBAColor markingColor() const { return markingColorValue; }
    void setMarkingColor(const RGBAColor& color) { markingColorValue = color; }
    float alpha() const { return alphaValue; }
    void setAlpha(float value) { alphaValue = value; }
    bool antialiasing() const { return antialiasingOn; }
    void setAntialiasing(bool on) { antialiasingOn = on; }
    // Stored and saved only: discs always have 12 pieces.
    int circlePieces() const { return pieces; }
    void setCirclePieces(int value) { pieces = value; }

    double pointRadius() const { return radius; }
    double bandHalfWidth() const { return halfWidth; }
    // Band and point sizes from the camera height of the display manager; nothing without one.
    void updateScale();
    // True when the map distance from the position to the path's point at the index is at most twice
    // the point radius; false when the path has no point there.
    bool isNearPoint(const P2D& position, int index) const;

    // Point markers and kilometre ticks of a selected line are drawn only where they can reach the
    // viewport; with drawEveryMarker set they are all drawn (for comparing pictures).
    void setDrawEveryMarker(bool on) { everyMarker = on; }
    // The point markers of the last draw of a selected line.
    int markersDrawn() const { return markerCount; }

    // "PathColor", "PointColor", "MarkingColor", "Alpha", "Antialiasing", "CirclePieces".
    void writeXML(XML_File& element) const;
    // Reads them back, each with the current value as default; always true.
    bool readXML(XML_File& element);

private:
    double cameraHeight() const;
    void drawLine();
    void drawBand();
    void drawArea();
    void drawDisc(const P2D& position, double discRadius, bool ring);
    void drawPointMarkers(const BBox2D& reach, bool everywhere);
    void drawKilometreTicks(const BBox2D& reach, bool everywhere);
    void drawRoutingPoints();
    void drawProfileMarker();

    bool antialiasingOn = false;
    double halfWidth = 100.0;
    RGBAColor pathColorValue { 1, 1, 1, 1 };
    RGBAColor pointColorValue { 1, 1, 1, 1 };
    RGBAColor markingColorValue { 1, 1, 1, 1 };
    float alphaValue = 1.0f;
    bool selected = false;
    Path* pathPtr = nullptr; // not owned
    std::vector<PathPoint*> vertexList;
    double radius = 10.0;
    int pieces = 12;
    GLUtesselator* tessellator = nullptr; // owned
    bool everyMarker = false;
    int markerCount = 0;
};
