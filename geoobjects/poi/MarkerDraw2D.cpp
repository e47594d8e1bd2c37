#include "geoobjects/poi/MarkerDraw2D.h"

#include "app/config/ConfigManager.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/poi/POIDrawable2D.h"
#include "geoobjects/poi/SignDraw2D.h"

#include <GL/gl.h>

namespace {

// The unit circle in 13 points at 30 degree steps, the last one equal to the first.
constexpr double circle[13][2] = {{1, 0},         {0.866025, 0.5},   {0.5, 0.866025},   {0, 1},
                                  {-0.5, 0.866025}, {-0.866025, 0.5}, {-1, 0},          {-0.866025, -0.5},
                                  {-0.5, -0.866025}, {0, -1},         {0.5, -0.866025}, {0.866025, -0.5},
                                  {1, 0}};

void rectangle(double x0, double y0, double x1, double y1, double z)
{
    glVertex3d(x0, y0, z);
    glVertex3d(x1, y0, z);
    glVertex3d(x1, y1, z);
    glVertex3d(x0, y1, z);
}

} // namespace

void MarkerDraw2D::applyDefaults(POIDrawable2D* drawable)
{
    const ConfigManager* config = ConfigManager::instance();
    drawable->setMarkerType(config->intValue(QStringLiteral("MARKERTYPE"), 0));
    drawable->setBorderType(config->intValue(QStringLiteral("MARKERBORDER"), 0));
    drawable->setBackAlpha(config->doubleValue(QStringLiteral("MARKERALPHA"), 1));
    drawable->setScaleFac(config->doubleValue(QStringLiteral("MARKERSIZE"), 1));
    drawable->setFrameColor(config->colorValue(QStringLiteral("MARKERBACKCOLOR")));
    drawable->setBorderColor(config->colorValue(QStringLiteral("MARKERBORDERCOLOR")));
}

void MarkerDraw2D::draw(POIDrawable2D* drawable)
{
    using namespace signdraw2d;
    double height = 0;
    if (!drawable->poi() || !cameraHeight(*drawable, height))
        return;
    const double s = height / 40.0 * drawable->scaleFac();
    setSignState(false);
    bool moved = false;
    const P2D p = placeSign(*drawable, drawable->poi()->mapPosition(), moved);
    const bool dimmed = GeoObjectManager::instance()->displayOffsetsActive() && !moved;
    const double alpha = backgroundAlpha(*drawable, drawable->backAlpha(), dimmed);
    const RGBAColor frame = drawable->frameColor();
    const RGBAColor border = drawable->borderColor();
    const bool bordered = drawable->borderType() != 0;
    const int type = drawable->markerType();

    // The outlines are opaque: blending stays on (plainSignState).
    glColor4f(frame.r, frame.g, frame.b, static_cast<float>(alpha));
    switch (type) {
    case 0:
        glBegin(GL_QUADS);
        rectangle(p.x - s, p.y - s, p.x + s, p.y + s, 1);
        glEnd();
        if (bordered) {
            glColor4f(border.r, border.g, border.b, 1);
            squareOutline(p, s, 1);
        }
        break;
    case 1: {
        glBegin(GL_QUADS);
        rectangle(p.x - 0.3 * s, p.y - 1.5 * s, p.x + 0.3 * s, p.y + 1.5 * s, 0);
        rectangle(p.x - 1.5 * s, p.y - 0.3 * s, p.x + 1.5 * s, p.y + 0.3 * s, 0);
        glEnd();
        if (bordered) {
            const double l = 1.6 * s;
            const double w = 0.4 * s;
            const double corners[12][2] = {{-w, -l}, {w, -l}, {w, -w}, {l, -w}, {l, w},  {w, w},
                                           {w, l},   {-w, l}, {-w, w}, {-l, w}, {-l, -w}, {-w, -w}};
            glColor4f(border.r, border.g, border.b, 1);
            glBegin(GL_LINE_LOOP);
            for (const auto& c : corners)
                glVertex3d(p.x + c[0], p.y + c[1], 0);
            glEnd();
        }
        break;
    }
    case 2:
        glBegin(GL_TRIANGLE_FAN);
        glVertex3d(p.x, p.y, 0);
        for (const auto& c : circle)
            glVertex3d(p.x + c[0] * s, p.y + c[1] * s, 0);
        glEnd();
        if (bordered) {
            glColor4f(border.r, border.g, border.b, 1);
            glBegin(GL_LINE_STRIP);
            for (const auto& c : circle)
                glVertex3d(p.x + c[0] * 1.1 * s, p.y + c[1] * 1.1 * s, 0);
            glEnd();
        }
        break;
    case 3:
        glBegin(GL_TRIANGLES);
        glVertex3d(p.x - s, p.y - s, 1);
        glVertex3d(p.x + s, p.y - s, 1);
        glVertex3d(p.x, p.y + s, 1);
        glEnd();
        if (bordered) {
            glColor4f(border.r, border.g, border.b, 1);
            glBegin(GL_LINE_LOOP);
            glVertex3d(p.x - s, p.y - s, 1);
            glVertex3d(p.x + s, p.y - s, 1);
            glVertex3d(p.x, p.y + s, 1);
            glEnd();
        }
        break;
    default:
        break;
    }
    if (drawable->isSelected()) {
        glColor4f(selectionRed, selectionGreen, selectionBlue, 1);
        squareOutline(p, (type == 1 ? 1.85 : 1.25) * s, 1);
    }
    drawable->setSignBox(BBox2D(P2D(p.x - 1.6 * s, p.y - 1.6 * s), P2D(p.x + 1.6 * s, p.y + 1.6 * s)));
}

const GLStateKind* MarkerDraw2D::glStateKind() const
{
    return &signdraw2d::plainSignState;
}
