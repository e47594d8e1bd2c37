/*
 * Draws a path flat on the map as a coloured band or filled area with point markers, kilometre
 * ticks and routing squares, and tells whether a map position hits it. A draw sets the GL state,
 * derives band and marker sizes from the camera height, and then branches by draw type. Selection
 * is asked from the path by vertex index, so the vertex list must keep the order of the path's
 * points. Drawing the routing squares also stores their pick boxes, which the hit test reads
 * later. Colours, transparency, smoothing and the circle piece count go to and from XML.
 */
#include "geoobjects/path/PathDrawable2D.h"

#include "engine3d/core/DispManager.h"
#include "engine3d/core/GLStateManagement.h"
#include "geometry/base/LineSegment2D.h"
#include "geoobjects/DrawingStateCopy.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/ObjectReadNotes.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/xml/XML_File.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

namespace {

// The unit circle in 13 points at 30 degree steps, the last one equal to the first.
constexpr double circle[13][2]
    = { { 1, 0 }, { 0.866025, 0.5 }, { 0.5, 0.866025 }, { 0, 1 }, { -0.5, 0.866025 }, { -0.866025, 0.5 }, { -1, 0 },
          { -0.866025, -0.5 }, { -0.5, -0.866025 }, { 0, -1 }, { 0.5, -0.866025 }, { 0.866025, -0.5 }, { 1, 0 } };

// The vertex records of one tessellated polygon; combined vertices join them and all go with it.
using VertexStore = std::deque<std::array<GLdouble, 3>>;

void GLAPIENTRY tessBegin(GLenum mode)
{
    glBegin(mode);
}

// The data pointer is the one given to gluTessVertex or handed out by pathTessCombine; both point
// to three doubles in the VertexStore, which is why it can go to glVertex3dv unconverted.
void GLAPIENTRY tessVertex(void* data)
{
    glVertex3dv(static_cast<const GLdouble*>(data));
}

void GLAPIENTRY tessEnd()
{
    glEnd();
}

void GLAPIENTRY pathTessError(GLenum code)
{
    // Tessellation errors draw less; nothing is reported.
    (void)gluErrorString(code);
}

// GLU calls this where edges of the outline cross and a new vertex is needed; without it a
// self-crossing area could not be filled. The vertices carry nothing but a position, so the
// weights and neighbours are ignored. The new record goes into the polygon's own store, because
// GLU keeps the pointer until the polygon is ended.
void GLAPIENTRY pathTessCombine(
    GLdouble coords[3], void* /*vertexData*/[4], GLfloat /*weight*/[4], void** out, void* polygonData)
{
    auto* store = static_cast<VertexStore*>(polygonData);
    store->push_back({ coords[0], coords[1], coords[2] });
    *out = store->back().data();
}

using TessCallback = void(GLAPIENTRY*)();

// The colour's own alpha is ignored; the caller's value counts. That lets markers be drawn opaque
// with 1.0 while bands and areas use the path's transparency.
void colour(const RGBAColor& c, float alpha)
{
    glColor4f(c.r, c.g, c.b, alpha);
}

} // namespace

PathDrawable2D::PathDrawable2D(Path* path)
    : pathPtr(path)
{
}

// Copies look and sizes but neither the path pointer nor the vertex list, which belong to the
// other drawable's path. The tessellator is left out as well: each drawable deletes its own in the
// destructor, and a shared one would be deleted twice.
PathDrawable2D::PathDrawable2D(const PathDrawable2D& other)
    : DrawableObject()
{
    copyDrawingState(*this, other);
    antialiasingOn = other.antialiasingOn;
    halfWidth = other.halfWidth;
    pathColorValue = other.pathColorValue;
    pointColorValue = other.pointColorValue;
    markingColorValue = other.markingColorValue;
    alphaValue = other.alphaValue;
    selected = other.selected;
    radius = other.radius;
    pieces = other.pieces;
}

PathDrawable2D::~PathDrawable2D()
{
    vertexList.clear();
    if (tessellator)
        gluDeleteTess(tessellator);
}

double PathDrawable2D::cameraHeight() const
{
    return displayManager() ? static_cast<float>(displayManager()->camera().getPosition().z) : 0.0;
}

// Makes sizes proportional to the camera height, so the band keeps about the same width on screen
// at any zoom. At height 900 and width factor 1 the half width is 900 / 90 = 10 map units and the
// point radius 900 / 60 = 15. Without a display manager or path the last sizes stay.
void PathDrawable2D::updateScale()
{
    if (!displayManager() || !pathPtr)
        return;
    const double h = cameraHeight();
    halfWidth = h / 90.0 * pathPtr->widthFactor();
    radius = h / 60.0 * pathPtr->widthFactor();
}

bool PathDrawable2D::isNearPoint(const P2D& position, int index) const
{
    const PathPoint* point = pathPtr ? pathPtr->pointAt(index) : nullptr;
    if (!point)
        return false;
    // Uses the radius from the last updateScale, so the reach follows the zoom: with a radius of
    // 15, positions up to 30 map units away count as near.
    return distance(position, point->position()) <= 2 * radius;
}

namespace {

// Lines and routing paths drawn without smoothing set every state they rely on (draw) and restore
// the line state they change: one saved GL state serves a run of them, as for the signs, instead
// of a save and a restore of the whole state around each line.
const GLStateKind plainBandState { "2D line bands" };

} // namespace

const GLStateKind* PathDrawable2D::glStateKind() const
{
    // Smoothing is switched on in draw and culling off in drawArea, and neither is put back there,
    // so smoothed paths and areas do not join the shared state of plain bands.
    if (antialiasingOn || !pathPtr)
        return nullptr;
    const int type = pathPtr->drawType();
    return type == Path::lineType || type == Path::routingType ? &plainBandState : nullptr;
}

void PathDrawable2D::draw()
{
    if (!isVisible() || vertexList.empty() || !displayManager() || !pathPtr)
        return;
    // Must come before any drawing: the band, the markers and the culling margin all use the sizes
    // set here, and the camera may have moved since the last frame.
    updateScale();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // With the depth test off, what is drawn later covers what came earlier. The order of the
    // calls below therefore decides the layering: band or area first, then point markers, ticks or
    // routing squares, and the profile marker on top.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    if (antialiasingOn) {
        glEnable(GL_LINE_SMOOTH);
        glEnable(GL_POLYGON_SMOOTH);
    }
    const int type = pathPtr->drawType();
    const bool lineLike = type == Path::lineType || type == Path::routingType;
    if (lineLike)
        drawLine();
    else
        drawArea();
    if (pathPtr->isProfileMarkerVisible() && lineLike)
        drawProfileMarker();
}

namespace {

// The map area (plane z = 0) the current GL viewport shows, as the bounding box of its corners
// unprojected onto the plane, widened by margin map units and by lineWidth + 2 pixels; false when a
// corner's ray does not meet the plane ahead of the near plane or the matrices give no finite area.
bool viewportMapArea(double margin, double lineWidth, BBox2D& area)
{
    GLdouble model[16];
    GLdouble projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] <= 0 || viewport[3] <= 0)
        return false;
    const double corners[4][2] = { { 0.0, 0.0 }, { 1.0, 0.0 }, { 1.0, 1.0 }, { 0.0, 1.0 } };
    // Starting from inverted infinities lets the first corner set all four bounds.
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const auto& c : corners) {
        const double wx = viewport[0] + c[0] * viewport[2];
        const double wy = viewport[1] + c[1] * viewport[3];
        GLdouble nx, ny, nz, fx, fy, fz;
        if (gluUnProject(wx, wy, 0.0, model, projection, viewport, &nx, &ny, &nz) != GL_TRUE
            || gluUnProject(wx, wy, 1.0, model, projection, viewport, &fx, &fy, &fz) != GL_TRUE)
            return false;
        // Each corner gives a ray from the near plane (nx, ny, nz) to the far plane (fx, fy, fz).
        // A height difference close to zero means the ray runs parallel to the map and has no
        // usable meeting point.
        const double dz = fz - nz;
        if (!(std::abs(dz) > 1e-12))
            return false;
        // Solves nz + t * dz = 0 for the map plane. With nz = 900 and fz = -100, dz is -1000 and t
        // is 0.9, so the map is met at nine tenths of the ray. The negated comparison below
        // rejects NaN along with negative values.
        const double t = -nz / dz;
        if (!(t >= 0) || !std::isfinite(t))
            return false;
        const double x = nx + t * (fx - nx);
        const double y = ny + t * (fy - ny);
        if (!std::isfinite(x) || !std::isfinite(y))
            return false;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    // Map units per pixel, taken from the coarser axis. If 2000 units span 1000 pixels, a pixel is
    // 2 units, and a line width of 1 adds (1 + 2) * 2 = 6 units to the margin.
    const double pixel = std::max((x1 - x0) / viewport[2], (y1 - y0) / viewport[3]);
    const double reach = margin + (lineWidth + 2) * pixel;
    if (!std::isfinite(reach))
        return false;
    area = BBox2D(P2D(x0 - reach, y0 - reach), P2D(x1 + reach, y1 + reach));
    return true;
}

bool within(const BBox2D& area, const P2D& p)
{
    return area.min.x <= p.x && p.x <= area.max.x && area.min.y <= p.y && p.y <= area.max.y;
}

} // namespace

void PathDrawable2D::drawLine()
{
    drawBand();
    const int type = pathPtr->drawType();
    if (selected && type == Path::lineType) {
        // The largest marker reaches 2.1 point radii from its point (the first point's ring).
        GLfloat lineWidth = 1;
        glGetFloatv(GL_LINE_WIDTH, &lineWidth);
        BBox2D reach;
        // When everyMarker is set or no area can be found, everything is drawn and reach is not
        // read. The margin of 2.5 radii also covers the ticks, which extend at most 1.2 * 0.7 =
        // 0.84 radii from the line. The area is worked out here because GL state cannot be queried
        // between glBegin and glEnd.
        const bool everywhere = everyMarker || !viewportMapArea(2.5 * radius, lineWidth, reach);
        drawPointMarkers(reach, everywhere);
        drawKilometreTicks(reach, everywhere);
    }
    if (type == Path::routingType)
        drawRoutingPoints();
}

void PathDrawable2D::drawBand()
{
    // While display offsets are active the band is drawn fainter: an alpha of 0.8 becomes 0.56.
    // The stored value is untouched.
    const float bandAlpha = GeoObjectManager::instance()->displayOffsetsActive() ? 0.7f * alphaValue : alphaValue;
    colour(pathColorValue, bandAlpha);
    const std::size_t n = vertexList.size();
    if (n < 2)
        return;
    glBegin(GL_TRIANGLE_STRIP);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const P2D p = vertexList[i]->position();
        const P2D q = vertexList[i + 1]->position();
        // Coinciding neighbours have no direction and so no perpendicular to widen the band along.
        if (p == q)
            continue;
        const V2D d = (q - p).getNormalized();
        const V2D across = V2D(-d.y, d.x) * halfWidth;
        // Two corners on either side of each end point. All segments share one strip, so the
        // triangles between the last pair of one segment and the first pair of the next fill the
        // gap at a bend.
        const P2D corners[4] = { p + across, p + across * -1.0, q + across, q + across * -1.0 };
        for (const P2D& c : corners)
            glVertex3d(c.x, c.y, 0);
    }
    glEnd();

    // Bridge sections as a black dashed line, one strip per section, for a line that has some: the
    // change of the line state would end the GL driver's batch of bands at every line.
    if (std::none_of(vertexList.begin(), vertexList.end(),
            [](const PathPoint* point) { return point->bridgeMode() != PathPoint::NoBridge; }))
        return;
    colour(RGBAColor(0, 0, 0, 1), alphaValue);
    GLfloat lineWidth = 1;
    glGetFloatv(GL_LINE_WIDTH, &lineWidth);
    glLineWidth(2);
    glLineStipple(5, 0xAAAA);
    glEnable(GL_LINE_STIPPLE);
    glBegin(GL_LINE_STRIP);
    for (const PathPoint* point : vertexList) {
        if (point->bridgeMode() == PathPoint::NoBridge)
            continue;
        glVertex3d(point->position().x, point->position().y, 0);
        // Ending the strip here keeps the next section from being joined to this one across the
        // plain stretch between them. A joint does not end it, so sections that meet there form
        // one continuous dashed line. After the final section an empty strip remains, which draws
        // nothing.
        if (point->bridgeMode() == PathPoint::BridgeEnd) {
            glEnd();
            glBegin(GL_LINE_STRIP);
        }
    }
    glEnd();
    glDisable(GL_LINE_STIPPLE);
    glLineWidth(lineWidth);
}

void PathDrawable2D::drawArea()
{
    colour(pathColorValue, alphaValue);
    // The triangles' facing depends on the direction in which the outline was entered; with
    // culling off, clockwise and anticlockwise areas are both filled.
    glDisable(GL_CULL_FACE);
    // Made for the first fill: only areas fill, and a tessellator keeps about 1.7 KB, more than the
    // rest of a short line.
    if (!tessellator)
        tessellator = gluNewTess();
    if (tessellator) {
        // A deque, because pathTessCombine appends to it while GLU still holds pointers to earlier
        // records. Appending to a deque leaves its elements in place, whereas a vector could move
        // them. It has to live until gluTessEndPolygon returns.
        VertexStore store;
        for (const PathPoint* point : vertexList)
            store.push_back({ point->position().x, point->position().y, 0.0 });
        gluTessCallback(tessellator, GLU_TESS_BEGIN, reinterpret_cast<TessCallback>(&tessBegin));
        gluTessCallback(tessellator, GLU_TESS_VERTEX, reinterpret_cast<TessCallback>(&tessVertex));
        gluTessCallback(tessellator, GLU_TESS_END, reinterpret_cast<TessCallback>(&tessEnd));
        gluTessCallback(tessellator, GLU_TESS_ERROR, reinterpret_cast<TessCallback>(&pathTessError));
        gluTessCallback(tessellator, GLU_TESS_COMBINE_DATA, reinterpret_cast<TessCallback>(&pathTessCombine));
        // Parts that a self-crossing outline winds around twice in the same direction are filled
        // too; an odd-even rule would leave them as holes.
        gluTessProperty(tessellator, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
        // The store passed here arrives in pathTessCombine as the polygon data. GLU closes the
        // contour itself, so the first point is not repeated.
        gluTessBeginPolygon(tessellator, &store);
        gluTessBeginContour(tessellator);
        const std::size_t n = store.size();
        for (std::size_t i = 0; i < n; ++i)
            gluTessVertex(tessellator, store[i].data(), store[i].data());
        gluTessEndContour(tessellator);
        gluTessEndPolygon(tessellator);
    }
    if (!selected)
        return;
    const bool pathSelected = pathPtr->isSelected();
    for (std::size_t i = 0; i < vertexList.size(); ++i) {
        const P2D p = vertexList[i]->position();
        if (pathSelected && pathPtr->isPointSelected(static_cast<int>(i))) {
            // The larger disc in the marking colour goes first, so that the point disc on top
            // leaves a rim half a radius wide.
            colour(markingColorValue, 1.0f);
            drawDisc(p, 1.5 * radius, false);
            colour(pointColorValue, 1.0f);
            drawDisc(p, radius, false);
        }
        colour(pointColorValue, 1.0f);
        drawDisc(p, radius, false);
    }
}

// The disc takes the current GL colour, so callers set it first. With a ring, a white band from 1
// to 1.4 radii and a black outline follow, for a radius of 10 from 10 to 14 units. The current
// colour is black afterwards and must be set again before other drawing.
void PathDrawable2D::drawDisc(const P2D& position, double discRadius, bool ring)
{
    glPushMatrix();
    glTranslated(position.x, position.y, 0);
    glBegin(GL_TRIANGLE_FAN);
    glVertex3d(0, 0, 0);
    for (const auto& c : circle)
        glVertex3d(c[0] * discRadius, c[1] * discRadius, 0);
    glEnd();
    if (ring) {
        colour(RGBAColor(1, 1, 1, 1), alphaValue);
        glBegin(GL_TRIANGLE_STRIP);
        for (const auto& c : circle) {
            glVertex3d(c[0] * discRadius, c[1] * discRadius, 0);
            glVertex3d(c[0] * discRadius * 1.4, c[1] * discRadius * 1.4, 0);
        }
        glEnd();
        colour(RGBAColor(0, 0, 0, 1), alphaValue);
        glBegin(GL_LINE_STRIP);
        for (const auto& c : circle)
            glVertex3d(c[0] * discRadius * 1.4, c[1] * discRadius * 1.4, 0);
        glEnd();
    }
    glPopMatrix();
}

namespace {

// The arrow length of the point markers and ticks for a point radius.
double arrowLength(double r)
{
    // The share taken off grows with the radius: at 6500 it is 0.5 and the length is 0.7 * 6500 *
    // 0.5 = 2275. From 8000 on it stays at about 8000 / 13000, since the length would otherwise
    // fall to zero at 13000 and then turn negative.
    const double c = r <= 8000 ? r / 13000.0 : 0.6154;
    return 0.7 * r * (1 - c);
}

// Emits four vertices, two lines, and so must run inside a glBegin(GL_LINES) of the caller. A side
// switched off shortens the horizontal line to the centre: for selected points a bridge start has
// its arm to the right only, an end to the left only, and a joint on both sides.
void crossLines(const P2D& p, double r, bool left, bool right)
{
    glVertex3d(p.x, p.y - r, 0);
    glVertex3d(p.x, p.y + r, 0);
    glVertex3d(left ? p.x - r : p.x, p.y, 0);
    glVertex3d(right ? p.x + r : p.x, p.y, 0);
}

} // namespace

// Selected points get a disc with a rim, other inner points an arrow in the path's direction, and
// the first and last point a plain disc; the first point's disc has the ring. Points outside the
// reach are skipped before any GL call, which keeps long paths cheap when zoomed in.
void PathDrawable2D::drawPointMarkers(const BBox2D& reach, bool everywhere)
{
    const double r = radius;
    const double a = arrowLength(r);
    const int n = static_cast<int>(vertexList.size());
    const bool pathSelected = pathPtr->isSelected();
    const RGBAColor black(0, 0, 0, 1);
    markerCount = 0;
    for (int i = 0; i < n; ++i) {
        const PathPoint* point = vertexList[static_cast<std::size_t>(i)];
        const P2D p = point->position();
        if (!everywhere && !within(reach, p))
            continue;
        ++markerCount;
        const int mode = point->bridgeMode();
        const bool sectionEnd
            = mode == PathPoint::BridgeJoint || mode == PathPoint::BridgeStart || mode == PathPoint::BridgeEnd;
        if (pathSelected && pathPtr->isPointSelected(i)) {
            colour(markingColorValue, 1.0f);
            drawDisc(p, 1.5 * r, i == 0);
            colour(pointColorValue, 1.0f);
            drawDisc(p, r, false);
            if (sectionEnd) {
                colour(black, 1.0f);
                glBegin(GL_LINES);
                crossLines(p, r, mode != PathPoint::BridgeStart, mode != PathPoint::BridgeEnd);
                glEnd();
            }
        } else if (i > 0 && i < n - 1) {
            const P2D before = vertexList[static_cast<std::size_t>(i - 1)]->position();
            const P2D after = vertexList[static_cast<std::size_t>(i + 1)]->position();
            // The arrow follows the line from the previous to the next point, which gives a middle
            // direction at a bend. If those two coincide, as where the path turns straight back,
            // there is no direction and dividing by the length would fail, hence the check below.
            const V2D v = after - before;
            const float length = static_cast<float>(v.length());
            if (length <= 1e-5f)
                continue;
            const V2D u = v * (a / length);
            // The wings: u turned by -120 and +120 degrees, 1.4 times as long.
            const V2D left(-0.5 * u.x + 0.866 * u.y, -0.866 * u.x - 0.5 * u.y);
            const V2D right(-0.5 * u.x - 0.866 * u.y, 0.866 * u.x - 0.5 * u.y);
            // For u = (10, 0) the tip lies 12 ahead, the wings about 7 behind and 12 to either
            // side, and the tail 5 behind. The tail thus forms a notch between the wings, and the
            // fan has to start at the tip to cover this concave shape correctly.
            const P2D tip = p + u * 1.2;
            const P2D wing1 = p + left * 1.4;
            const P2D wing2 = p + right * 1.4;
            const P2D tail = p + u * -0.5;
            colour(pointColorValue, 1.0f);
            glBegin(GL_TRIANGLE_FAN);
            glVertex3d(tip.x, tip.y, 0);
            glVertex3d(wing1.x, wing1.y, 0);
            glVertex3d(tail.x, tail.y, 0);
            glVertex3d(wing2.x, wing2.y, 0);
            glEnd();
            if (sectionEnd) {
                colour(black, 1.0f);
                glBegin(GL_LINES);
                for (const P2D& end : { tip, wing1, wing2 }) {
                    glVertex3d(p.x, p.y, 0);
                    glVertex3d(end.x, end.y, 0);
                }
                glEnd();
            }
        } else {
            colour(pointColorValue, 1.0f);
            drawDisc(p, r, i == 0);
            if (sectionEnd) {
                colour(black, 1.0f);
                glBegin(GL_LINES);
                crossLines(p, r, true, true);
                glEnd();
            }
        }
    }
}

void PathDrawable2D::drawKilometreTicks(const BBox2D& reach, bool everywhere)
{
    const double h = cameraHeight();
    if (h > 20000)
        return;
    // Ticks are opaque up to a camera height of 10000 and fade out towards 20000; at 15000 the
    // alpha is 0.5.
    const double e = h > 10000 ? (h - 10000) / 10000 : 0.0;
    const double a = arrowLength(radius);
    colour(RGBAColor(0, 0, 0, 1), static_cast<float>(1 - e));
    glBegin(GL_LINES);
    double walked = 0;
    long long lastKilometre = 0;
    for (std::size_t i = 0; i + 1 < vertexList.size(); ++i) {
        const P2D p = vertexList[i]->position();
        const P2D q = vertexList[i + 1]->position();
        const double s = distance(p, q);
        // Whole kilometres reached at the end of this segment. With 900 walked and a segment of
        // 300, it is 1200 / 1000 = 1, and the tick for kilometre 1 sits at f = (1000 - 900) / 300,
        // a third of the way along. A long segment can hold several ticks.
        const long long kilometre = static_cast<long long>((walked + s) / 1000);
        if (s > 0) {
            const V2D d = (q - p) * (1.0 / s);
            const V2D t = V2D(d.y, -d.x) * (1.2 * a);
            for (long long k = lastKilometre + 1; k <= kilometre; ++k) {
                const double f = (1000.0 * k - walked) / s;
                const P2D at(p.x + f * (q.x - p.x), p.y + f * (q.y - p.y));
                if (!everywhere && !within(reach, at))
                    continue;
                glVertex3d(at.x + t.x, at.y + t.y, 0);
                glVertex3d(at.x - t.x, at.y - t.y, 0);
            }
        }
        // Both values advance even when ticks were skipped as out of view, so the remaining ticks
        // keep their places along the path.
        walked += s;
        lastKilometre = kilometre;
    }
    glEnd();
}

void PathDrawable2D::drawRoutingPoints()
{
    if (pathPtr->isCurrentRoute())
        return;
    const CoordManager* coords = CoordManager::instance();
    const double g = 2 * radius;
    const RGBAColor fill = pathPtr->isSelected() ? markingColorValue : pointColorValue;
    for (int i = 0; i < pathPtr->routingPointCount(); ++i) {
        RoutingPathPoint& routingPoint = pathPtr->routingPoint(i);
        P2D p;
        // Routing points are kept geographically, so their map position is worked out at each
        // draw.
        coords->geoToMap(routingPoint.position(), p);
        colour(fill, alphaValue);
        glBegin(GL_QUADS);
        glVertex3d(p.x - g, p.y - g, 1);
        glVertex3d(p.x + g, p.y - g, 1);
        glVertex3d(p.x + g, p.y + g, 1);
        glVertex3d(p.x - g, p.y + g, 1);
        glEnd();
        // The outline is drawn solid; blending comes back on afterwards for the next square's
        // transparent fill.
        glDisable(GL_BLEND);
        colour(RGBAColor(0, 0, 0, 1), 1.0f);
        glBegin(GL_LINE_STRIP);
        glVertex3d(p.x - g, p.y - g, 1);
        glVertex3d(p.x + g, p.y - g, 1);
        glVertex3d(p.x + g, p.y + g, 1);
        glVertex3d(p.x - g, p.y + g, 1);
        glVertex3d(p.x - g, p.y - g, 1);
        glEnd();
        glEnable(GL_BLEND);
        // The pick box equals the square just drawn, so a hit matches what is on screen at this
        // zoom. At a radius of 15 it is 60 units wide.
        routingPoint.setPickBox(BBox2D(P2D(p.x - g, p.y - g), P2D(p.x + g, p.y + g)));
    }
}

void PathDrawable2D::drawProfileMarker()
{
    updateScale();
    // Four triangles point at the marker position from below, above, right and left. Their bases
    // grow with the band, while the tips stay 5 map units from the position: a half width of 10
    // gives e = 15, so bases 30 wide at a distance of 45.
    const double e = 1.5 * halfWidth;
    const P2D m = pathPtr->profileMarkerPosition();
    const double x = m.x;
    const double y = m.y;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_COLOR_MATERIAL);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_LIGHTING);
    // The four triangles do not all have the same winding order, so culling would drop some of
    // them.
    glDisable(GL_CULL_FACE);
    glColor3f(0, 0, 1);
    glBegin(GL_TRIANGLES);
    const double corners[4][3][2] = {
        { { x - e, y - 3 * e }, { x + e, y - 3 * e }, { x, y - 5 } },
        { { x - e, y + 3 * e }, { x + e, y + 3 * e }, { x, y + 5 } },
        { { x + 3 * e, y - e }, { x + 3 * e, y + e }, { x + 5, y } },
        { { x - 3 * e, y - e }, { x - 3 * e, y + e }, { x - 5, y } },
    };
    for (const auto& triangle : corners)
        for (const auto& c : triangle)
            glVertex3d(c[0], c[1], 1);
    glEnd();
    glDisable(GL_COLOR_MATERIAL);
}

bool PathDrawable2D::intersects(const P3D& at) const
{
    const int n = static_cast<int>(vertexList.size());
    if (!pathPtr || !displayManager() || n == 0)
        return false;
    const P2D q(at.x, at.y);
    // The tolerance grows with the camera height like the band: at 900 it is 18 map units, against
    // a half width of 10 at width factor 1.
    const double tolerance = static_cast<float>(displayManager()->camera().getPosition().z) / 50.0;
    // Routing squares are tested before the line, so that a hit on one flags that point even where
    // the line runs beneath it. When none is hit, the route is tested like a line.
    if (pathPtr->drawType() == Path::routingType) {
        for (int i = 0; i < pathPtr->routingPointCount(); ++i) {
            RoutingPathPoint& routingPoint = pathPtr->routingPoint(i);
            if (routingPoint.pickBox().contains(q)) {
                routingPoint.setHit(true);
                return true;
            }
        }
    }
    // Crossings of the test segment from the point to the map origin count the edges around it.
    const P2D origin(0, 0);
    int crossings = 0;
    // Returns true as soon as the position is within tolerance of the edge, which settles the
    // test; otherwise it only adds to the crossing count, which matters for areas alone.
    auto edge = [&](const P2D& a, const P2D& b) {
        const LineSegment2D segment(a, b);
        P2D nearest;
        if (segment.distance(q, nearest) < tolerance)
            return true;
        if (LineSegment2D::intersects(a, b, q, origin) != 0)
            ++crossings;
        return false;
    };
    for (int i = 1; i < n; ++i)
        if (edge(vertexList[static_cast<std::size_t>(i - 1)]->position(),
                vertexList[static_cast<std::size_t>(i)]->position()))
            return true;
    if (pathPtr->drawType() != Path::areaType)
        return false;
    // The vertex list does not repeat the first point, so the closing edge is tested separately.
    // Without it the crossing count would be wrong for positions whose test segment passes through
    // that edge.
    if (edge(vertexList[static_cast<std::size_t>(n - 1)]->position(), vertexList[0]->position()))
        return true;
    // An odd count means inside. For a position within a square that lies away from the origin,
    // the test segment leaves through one edge: 1 % 2 is 1, a hit.
    return crossings % 2 == 1;
}

// The half width and radius are not stored, since updateScale derives them from the camera; the
// selection is left out too.
void PathDrawable2D::writeXML(XML_File& element) const
{
    element.writeColor(QStringLiteral("PathColor"), pathColorValue);
    element.writeColor(QStringLiteral("PointColor"), pointColorValue);
    element.writeColor(QStringLiteral("MarkingColor"), markingColorValue);
    element.writeDouble(QStringLiteral("Alpha"), alphaValue);
    element.writeBool(QStringLiteral("Antialiasing"), antialiasingOn);
    element.writeInt(QStringLiteral("CirclePieces"), pieces);
}

// Each current value serves as the default, so an element that is absent leaves the setting as it
// was, and the result is true in every case.
bool PathDrawable2D::readXML(XML_File& element)
{
    markingColorValue = ObjectReadNotes::readColor(element, QStringLiteral("MarkingColor"), markingColorValue);
    pathColorValue = ObjectReadNotes::readColor(element, QStringLiteral("PathColor"), pathColorValue);
    pointColorValue = ObjectReadNotes::readColor(element, QStringLiteral("PointColor"), pointColorValue);
    alphaValue = static_cast<float>(element.readDouble(QStringLiteral("Alpha"), alphaValue));
    antialiasingOn = element.readBool(QStringLiteral("Antialiasing"), antialiasingOn);
    pieces = element.readInt(QStringLiteral("CirclePieces"), pieces);
    return true;
}
