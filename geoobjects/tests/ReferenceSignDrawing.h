#pragma once

// The 2D text signs and markers as they were drawn before the render queue let a run of them share
// one saved GL state (tree of 742ee868): every sign its own drawable, pushed and popped alone, the
// blending switched off before its opaque lines. The sign drawing tests and bench/view2d_signs
// compare the program's picture with this one, pixel for pixel.
//
// A ReferenceSign2D draws the look of a POIDrawable2D as it stands, without advancing anything: the
// sign's fade opacity is the one its own last draw left, and a point moved aside is drawn at its
// display offset times the offset's fade (the state of a settled spreading, fade 1, shown). It sets
// no sign box. It belongs in a display manager with a state object, as the views' have.

#include "engine3d/core/DispManager.h"
#include "engine3d/core/DrawableObject.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/poi/POIDrawable2D.h"

#include <GL/gl.h>

namespace reference_sign_drawing {

inline void signState()
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
}

inline void connector(const P2D& from, const P2D& to)
{
    GLfloat width = 1;
    glGetFloatv(GL_LINE_WIDTH, &width);
    glEnable(GL_LINE_STIPPLE);
    glLineWidth(2);
    const GLushort patterns[2] = { 0xAAAA, 0x5555 };
    const GLfloat grey[2] = { 1, 0 };
    for (int k = 0; k < 2; ++k) {
        glLineStipple(10, patterns[k]);
        glColor4f(grey[k], grey[k], grey[k], 1);
        glBegin(GL_LINES);
        glVertex3d(from.x, from.y, 1);
        glVertex3d(to.x, to.y, 1);
        glEnd();
    }
    glDisable(GL_LINE_STIPPLE);
    glLineWidth(width);
}

inline P2D place(const POI& owner, bool& moved)
{
    const P2D position = owner.mapPosition();
    moved = owner.displayOffsetFade() > 0.0f && owner.displayOffset();
    if (!moved)
        return position;
    const V2D* offset = owner.displayOffset();
    const P2D aside = position + V2D(offset->x * owner.displayOffsetFade(), offset->y * owner.displayOffsetFade());
    connector(position, aside);
    return aside;
}

inline double backgroundAlpha(const POIDrawable2D& sign, double alpha, bool dimmed)
{
    if (dimmed)
        return alpha * 0.7;
    const double fade = sign.fadeOpacity();
    return fade < 1 ? alpha * (0.5 + 0.5 * fade) : alpha;
}

inline void outline(const P2D& low, const P2D& high, double z)
{
    glBegin(GL_LINE_LOOP);
    glVertex3d(low.x, low.y, z);
    glVertex3d(high.x, low.y, z);
    glVertex3d(high.x, high.y, z);
    glVertex3d(low.x, high.y, z);
    glEnd();
}

inline void squareOutline(const P2D& c, double half, double z)
{
    outline(P2D(c.x - half, c.y - half), P2D(c.x + half, c.y + half), z);
}

inline void vertex4(double x0, double y0, double x1, double y1, double z)
{
    glVertex3d(x0, y0, z);
    glVertex3d(x1, y0, z);
    glVertex3d(x1, y1, z);
    glVertex3d(x0, y1, z);
}

inline void selection(const POIDrawable2D& sign, const P2D& p, double half)
{
    if (!sign.isSelected())
        return;
    glColor4f(1.0f, 0.6f, 0.0f, 1);
    squareOutline(p, half, 1);
}

inline void textSign(const POIDrawable2D& sign, const POI& owner, double s)
{
    signState();
    bool moved = false;
    const P2D p = place(owner, moved);
    const bool dimmed = GeoObjectManager::instance()->displayOffsetsActive() && !moved;
    double alpha = sign.backAlpha();
    if (alpha < 0 || alpha > 1)
        alpha = 1;
    alpha = backgroundAlpha(sign, alpha, dimmed);
    const RGBAColor frame = sign.frameColor();
    glColor4f(frame.r, frame.g, frame.b, static_cast<float>(alpha));
    glBegin(GL_QUADS);
    vertex4(p.x - s, p.y - s, p.x + s, p.y + s, 1);
    glEnd();
    glDisable(GL_BLEND);
    const RGBAColor text = sign.textColor();
    glColor4f(text.r, text.g, text.b, 1);
    glBegin(GL_LINES);
    glVertex3d(p.x - s, p.y - s, 1);
    glVertex3d(p.x + s, p.y + s, 1);
    glVertex3d(p.x - s, p.y + s, 1);
    glVertex3d(p.x + s, p.y - s, 1);
    glEnd();
    if (sign.borderType() != 0) {
        const RGBAColor border = sign.borderColor();
        glColor4f(border.r, border.g, border.b, 1);
        squareOutline(p, s, 1);
    }
    selection(sign, p, 1.25 * s);
}

inline void marker(const POIDrawable2D& sign, const POI& owner, double s)
{
    static const double circle[13][2]
        = { { 1, 0 }, { 0.866025, 0.5 }, { 0.5, 0.866025 }, { 0, 1 }, { -0.5, 0.866025 }, { -0.866025, 0.5 }, { -1, 0 },
              { -0.866025, -0.5 }, { -0.5, -0.866025 }, { 0, -1 }, { 0.5, -0.866025 }, { 0.866025, -0.5 }, { 1, 0 } };
    signState();
    bool moved = false;
    const P2D p = place(owner, moved);
    const bool dimmed = GeoObjectManager::instance()->displayOffsetsActive() && !moved;
    const double alpha = backgroundAlpha(sign, sign.backAlpha(), dimmed);
    const RGBAColor frame = sign.frameColor();
    const RGBAColor border = sign.borderColor();
    const bool bordered = sign.borderType() != 0;
    const int type = sign.markerType();
    glColor4f(frame.r, frame.g, frame.b, static_cast<float>(alpha));
    switch (type) {
    case 0:
        glBegin(GL_QUADS);
        vertex4(p.x - s, p.y - s, p.x + s, p.y + s, 1);
        glEnd();
        glDisable(GL_BLEND);
        if (bordered) {
            glColor4f(border.r, border.g, border.b, 1);
            squareOutline(p, s, 1);
        }
        break;
    case 1: {
        glBegin(GL_QUADS);
        vertex4(p.x - 0.3 * s, p.y - 1.5 * s, p.x + 0.3 * s, p.y + 1.5 * s, 0);
        vertex4(p.x - 1.5 * s, p.y - 0.3 * s, p.x + 1.5 * s, p.y + 0.3 * s, 0);
        glEnd();
        glDisable(GL_BLEND);
        if (bordered) {
            const double l = 1.6 * s;
            const double w = 0.4 * s;
            const double corners[12][2] = { { -w, -l }, { w, -l }, { w, -w }, { l, -w }, { l, w }, { w, w }, { w, l },
                { -w, l }, { -w, w }, { -l, w }, { -l, -w }, { -w, -w } };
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
        glDisable(GL_BLEND);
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
        glDisable(GL_BLEND);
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
        glDisable(GL_BLEND);
        break;
    }
    selection(sign, p, (type == 1 ? 1.85 : 1.25) * s);
}

} // namespace reference_sign_drawing

// The old drawing of one text sign (draw type 1) or marker (draw type 2); other draw types draw
// nothing. Registered with the priority of its sign, it stands where its sign stands in a
// prioritised group.
class ReferenceSign2D : public DrawableObject {
public:
    explicit ReferenceSign2D(const POIDrawable2D* sign)
        : sign(sign)
    {
        setPriority(sign->priority());
    }
    void draw() override
    {
        const POI* owner = sign->poi();
        if (!sign->isVisible() || !owner || !displayManager())
            return;
        const double height = displayManager()->camera().getPosition().z;
        if (sign->drawType() == 1)
            reference_sign_drawing::textSign(*sign, *owner, height / 40.0 * sign->scaleFac());
        else if (sign->drawType() == 2)
            reference_sign_drawing::marker(*sign, *owner, height / 40.0 * sign->scaleFac());
    }

private:
    const POIDrawable2D* sign;
};
