/*
 * Works out a scale bar for the current 2D view and draws it with its texts in pixel coordinates.
 * placementFor is the shared core: it measures a quarter of the view in map units, lets barFor cut
 * that down to a round length, and converts the length back to pixels. Both draw and occupiedBox
 * go through it, so the reserved box follows the drawn bar. The process-wide object is held in a
 * file-level pointer that its destructor clears.
 */
#include "views/ScaleInfo.h"

#include "app/config/ConfigManager.h"
#include "engine3d/core/Camera.h"
#include "engine3d/core/DispManager.h"
#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double pi = 3.14159265358979;

ScaleInfo* theScaleInfo = nullptr;

double tanDegrees(double degrees)
{
    return std::tan(degrees * pi / 180.0);
}

// The corner array is local, so the draw call has to happen in here; after the return the vertex
// pointer is stale until it is set again.
void rectangle(float x0, float y0, float x1, float y1)
{
    const float corners[8] = { x0, y0, x1, y0, x1, y1, x0, y1 };
    glVertexPointer(2, GL_FLOAT, 0, corners);
    glDrawArrays(GL_QUADS, 0, 4);
}

void frame(float x0, float y0, float x1, float y1)
{
    const float corners[10] = { x0, y0, x1, y0, x1, y1, x0, y1, x0, y0 };
    glVertexPointer(2, GL_FLOAT, 0, corners);
    glDrawArrays(GL_LINE_STRIP, 0, 5);
}

} // namespace

ScaleInfo::ScaleInfo(const QString& fontName)
    : MapOverlay(fontName)
{
}

ScaleInfo::~ScaleInfo()
{
    // The constructor is public, so some other object may be the one destroyed; only the shared
    // one clears the pointer, after which createInstance makes a new one.
    if (theScaleInfo == this)
        theScaleInfo = nullptr;
}

ScaleInfo* ScaleInfo::createInstance()
{
    if (!theScaleInfo)
        theScaleInfo = new ScaleInfo(ConfigManager::instance()->signFont());
    return theScaleInfo;
}

ScaleInfo* ScaleInfo::instance()
{
    return theScaleInfo;
}

float ScaleInfo::metresPerPixel() const
{
    const Frame f = pixelFrame();
    const Camera* c = f.camera;
    if (!c || f.height <= 0)
        return 1;
    // Twice the tangent times the eye height spans the view's height: with fovY 45, eye.z 1000 and
    // 500 pixels, one pixel is 4 map units.
    return static_cast<float>(tanDegrees(c->fovY) * c->eye.z * 2 / f.height);
}

int ScaleInfo::fontSizeFor(int viewHeight)
{
    // Integer division: a height of 1080 gives 15, and below 840 the result is 11.
    return std::max(viewHeight / 70, 11);
}

// For example, 2750 gives the unit length 1000, a length of 2000, two segments and the texts 2 and
// km. Below 10 metres the length and the segment count are 0. From a million on the unit length
// stays 100000, so 1250000 gives 12 segments and 1200 km.
ScaleInfo::Bar ScaleInfo::barFor(double metres)
{
    Bar bar;
    const double whole = std::floor(metres);
    double unitLength = 10;
    if (whole >= 100000)
        unitLength = 100000;
    else if (whole >= 10000)
        unitLength = 10000;
    else if (whole >= 1000)
        unitLength = 1000;
    else if (whole >= 100)
        unitLength = 100;
    bar.length = std::floor(whole / unitLength) * unitLength;
    bar.segments = static_cast<int>(bar.length / unitLength);
    const bool kilometres = bar.length >= 1000;
    char text[64];
    std::snprintf(text, sizeof text, "%.0lf", kilometres ? bar.length / 1000 : bar.length);
    bar.value = text;
    bar.unit = kilometres ? "km" : "m";
    // Changes only the subdivision, as the length and texts are already fixed: 130 metres gives a
    // bar of 100 m in ten parts.
    if (bar.segments == 1)
        bar.segments = 10;
    return bar;
}

ScaleInfo::Placement ScaleInfo::placementFor(int w, int h) const
{
    Placement place;
    // 1 at the smallest font size, so that the bar's thickness and frame grow with the text; at a
    // height of 1080 it is 15 / 11.
    place.u = static_cast<float>(fontSizeFor(h)) / 11.0f;
    place.x0 = static_cast<int>(0.05 * h);
    place.y0 = static_cast<int>(h - 0.05 * h);
    double ax = 0, ay = 0, bx = 0, by = 0;
    screenToMap(place.x0 + w / 4, h, ax, ay);
    screenToMap(place.x0, 0, bx, by);
    const double quarter = ax - bx;
    const double m = w / 4 != 0 ? metresPerPixel() : 1.0;
    place.bar = barFor(quarter);
    place.pixels = static_cast<float>(place.bar.length / m);
    return place;
}

bool ScaleInfo::occupiedBox(BBox2D& box) const
{
    if (!viewCamera || !display || !fontSet->isUsable() || !ConfigManager::instance()->map2DMassstab)
        return false;
    const Frame f = pixelFrame();
    const int w = f.width, h = f.height;
    const Placement place = placementFor(w, h);
    // The frame (-12, -17 u) to (p + 13, 12 u) about the origin holds the segments and both texts
    // (whose descenders may reach a little below it once the fonts are sized).
    const double textBottom = fontSet->height() > 0 ? fontSet->height() + fontSizeFor(h) / 4.0 : 0.0;
    const double below = std::max(17.0 * place.u, textBottom);
    box = BBox2D(P2D(place.x0 - 12, place.y0 - below), P2D(place.x0 + place.pixels + 13, place.y0 + 12 * place.u));
    return true;
}

void ScaleInfo::draw()
{
    if (!viewCamera || !display || !fontSet->isUsable())
        return;
    const Frame f = pixelFrame();
    const int w = f.width, h = f.height;
    const int fontSize = fontSizeFor(h);
    // The text height and width used below depend on this size, so it is set first.
    if (!fontSet->setSize(static_cast<unsigned>(fontSize)))
        return;
    if (!ConfigManager::instance()->map2DMassstab)
        return;

    const Placement place = placementFor(w, h);
    const int x0 = place.x0, y0 = place.y0;
    const float u = place.u;
    const Bar& bar = place.bar;
    const float p = place.pixels;
    const float segment = bar.segments > 0 ? p / static_cast<float>(bar.segments) : 0.0f;

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glLineWidth(1);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(f.left, f.right, f.bottom, f.top);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);

    glTranslatef(static_cast<float>(x0), static_cast<float>(y0), 0);
    glEnable(GL_BLEND);
    // With alpha 0.5 both factors are 0.5, an even mix of white and the map; with another alpha
    // the two weights would no longer add up to 1.
    glBlendFunc(GL_SRC_ALPHA, GL_SRC_ALPHA);
    glColor4f(1, 1, 1, 0.5f);
    rectangle(-12, -17 * u, p + 13, 12 * u);
    glDisable(GL_BLEND);
    glColor3f(0, 0, 0);
    frame(-12, -17 * u, p + 13, 12 * u);
    for (int i = 1; i <= bar.segments; ++i) {
        const float grey = static_cast<float>(i % 2);
        glColor3f(grey, grey, grey);
        rectangle((i - 1) * segment, u, i * segment, 5 * u);
    }
    glColor3f(0, 0, 0);
    frame(0, 0, p, 5 * u);
    glPopClientAttrib();

    const float textY = static_cast<float>(y0 - fontSet->height());
    glLoadIdentity();
    glTranslatef(static_cast<float>(x0), textY, 0);
    fontSet->render(bar.unit.c_str());
    glLoadIdentity();
    // Starts the text its own width before the bar's right end, so that both end together.
    glTranslatef(x0 + p - fontSet->textWidth(bar.value.c_str()), textY, 0);
    fontSet->render(bar.value.c_str());
    glLoadIdentity();

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}
