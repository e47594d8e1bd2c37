/*
 * Draws one 3D sign straight into the current GL context: matrix and material first, then the
 * arrow, an optional selection frame, the board and at last the text. The steps hand their
 * coordinate system on: orient turns the axes, drawArrow draws along the up axis and then tips the
 * system into the sign plane, and drawBody moves on to the board and finally to the start of the
 * text. The matrix pushed by applyMaterial is popped by restoreState, so drawSign must not return
 * between the two. Board and frame take their sizes from the drawable's measured text, so
 * measuring goes before drawing.
 */
#include "geoobjects/poi/SignDraw3D.h"

#include "engine3d/core/DispManager.h"
#include "engine3d/core/MaterialManager.h"
#include "geometry/base/SharedException.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/poi/POIDrawable3D.h"
#include "geoobjects/poi/SignFontSet.h"
#include "resources/gl/CTextureManager.h"

#include <FTGL/ftgl.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace signdraw3d {

namespace {

constexpr double pi = 3.14159265358979323846;

// A vector no longer than 1e-12 gives the zero vector, which keeps a division by zero and its NaNs
// out of the matrix.
V3D unit(const V3D& v)
{
    const double length = v.length();
    return length > 1e-12 ? V3D(v.x / length, v.y / length, v.z / length) : V3D(0, 0, 0);
}

// The colour's own alpha is ignored, so the caller passes the complete one; material() multiplies
// the two instead.
void colour(const RGBAColor& c, double alpha)
{
    glColor4f(c.r, c.g, c.b, static_cast<float>(alpha));
}

void material(GLenum which, RGBAColor c, double opacity)
{
    // The opacity scales the colour's alpha: alpha 0.5 at opacity 0.5 gives 0.25.
    const GLfloat values[4] = { c.r, c.g, c.b, static_cast<GLfloat>(c.a * opacity) };
    glMaterialfv(GL_FRONT, which, values);
}

void applyMaterial(POIDrawable3D& d)
{
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_COLOR_MATERIAL);
    RGBAColor ambient(0.1f, 0.1f, 0.1f, 1);
    RGBAColor diffuse(1, 1, 1, 1);
    RGBAColor specular(0, 0, 0, 1);
    RGBAColor emissive(0, 0, 0, 1);
    float shininess = 0;
    MaterialManager* materials = MaterialManager::instance();
    const std::uint32_t handle = d.material();
    // These defaults stay in force for handle 0 and for a handle the manager does not find.
    if (handle != 0 && materials->material(handle)) {
        materials->ambientColor(handle, ambient);
        materials->diffuseColor(handle, diffuse);
        materials->specularColor(handle, specular);
        materials->emissiveColor(handle, emissive);
        shininess = materials->shininess(handle);
    }
    const double o = d.opacity();
    material(GL_AMBIENT, ambient, o);
    material(GL_DIFFUSE, diffuse, o);
    material(GL_SPECULAR, specular, o);
    material(GL_EMISSION, emissive, o);
    glMaterialf(GL_FRONT, GL_SHININESS, shininess);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Orientation 2 reads the position as offsets on the screen and is placed by orient, so it
    // gets no translation here.
    if (d.orientation() != 2 && d.poi()) {
        const P3D at = d.poi()->localPosition();
        glTranslated(at.x, at.y, at.z);
    }
}

// The sign's axes: right R, towards the viewer F, up U; orientation 2 first moves to its place in
// front of the camera.
void orient(POIDrawable3D& d)
{
    const DispManager* manager = d.displayManager();
    // The other orientations need the manager's camera; without a manager the sign falls back to
    // its fixed axes, and the null pointer is not followed below.
    int orientation = d.orientation();
    if (!manager && orientation != 0)
        orientation = 0;
    const P3D scene = d.poi() ? d.poi()->localPosition() : P3D(0, 0, 0);
    V3D right;
    V3D facing;
    V3D up;
    if (orientation == 1 || orientation == 3) {
        const Camera& camera = manager->camera();
        const P3D eye = camera.getPosition();
        // Facing the view uses the reverse of the camera's line of sight, which is the same for
        // all such signs and keeps them parallel. Otherwise each sign turns towards the eye from
        // its own place.
        if (d.facesTheView()) {
            facing = unit(eye - camera.getLookAt());
            up = unit(camera.getUpVector());
        } else {
            facing = unit(eye - scene);
            up = d.fixedUpAxis();
        }
        right = cross(up, facing);
        // Right was already taken from the first up axis, so changing up from here on tilts the
        // sign without altering its horizontal direction.
        if (orientation == 3 || d.facesTheView()) {
            if (!d.usesCameraUp())
                up = V3D(0, 0, 1);
            else if (orientation == 3)
                up = cross(facing, right);
        }
        right = unit(right);
        up = unit(up);
    } else if (orientation == 2) {
        const Camera& camera = manager->camera();
        const P3D eye = camera.getPosition();
        facing = unit(eye - camera.getLookAt());
        up = unit(camera.getUpVector());
        right = unit(cross(up, facing));
        up = unit(cross(facing, right));
        // Facing points from the target back to the eye, so minus 100 of it lies ahead of the
        // camera. A position of (3, 2, z) ends up 3 to the right, 2 up and 100 ahead; its z is not
        // used.
        const P3D place = eye
            + V3D(scene.x * right.x + scene.y * up.x - 100 * facing.x,
                scene.x * right.y + scene.y * up.y - 100 * facing.y,
                scene.x * right.z + scene.y * up.z - 100 * facing.z);
        glTranslated(place.x, place.y, place.z);
    } else {
        // The fixed axes: right is kept as given, and facing follows from it and the fixed up
        // axis. With right (1, 0, 0) and up (0, 0, 1), facing is (0, -1, 0).
        right = d.fixedRightAxis();
        facing = unit(cross(right, d.fixedUpAxis()));
        up = d.usesCameraUp() ? cross(facing, right) : V3D(0, 0, 1);
    }
    // GL reads matrices column by column, so local x becomes right, y facing and z up. The three
    // form a left-handed set, which is why z points away from the viewer after drawArrow's closing
    // quarter turn.
    const GLdouble basis[16]
        = { right.x, right.y, right.z, 0, facing.x, facing.y, facing.z, 0, up.x, up.y, up.z, 0, 0, 0, 0, 1 };
    glMultMatrixd(basis);
}

void drawArrow(POIDrawable3D& d)
{
    GLUquadric* quadric = d.arrowQuadric();
    const double S = d.scaleFac();
    const double D = d.distance();
    const double r = d.height() * S * 0.04;
    colour(d.arrowColor(), d.opacity());
    if (quadric) {
        if (d.arrowType() == 1) {
            gluSphere(quadric, 2 * r, 6, 5);
            gluCylinder(quadric, r, r, D, 6, 1);
            glTranslated(0, 0, D);
            gluSphere(quadric, 2 * r, 6, 5);
            // Back to the foot, because the selection frame and the body count their heights from
            // there.
            glTranslated(0, 0, -D);
        } else if (d.arrowType() == 2) {
            if (d.arrowFlipped() == 1) {
                glTranslated(0, 0, D);
                glRotated(180, 1, 0, 0);
            }
            // The cone is 2 * head long with its tip at the point, and the shaft starts halfway
            // inside it so that no gap shows. With D 50 and S 1, head is 5, the cone reaches 10
            // and the shaft runs from 5 to 50. From S 2 upwards, D / 5 caps the head at 10.
            const double head = std::min(D * S * 0.1, D / 5);
            gluCylinder(quadric, 0, 2 * r, 2 * head, 6, 1);
            glTranslated(0, 0, head);
            gluCylinder(quadric, r, r, D - head, 6, 1);
            glTranslated(0, 0, D - head);
            gluSphere(quadric, 2 * r, 6, 5);
            glTranslated(0, 0, -D);
        }
    }
    // Into the sign plane: x along R, y along U, z away from the viewer.
    glRotated(90, 1, 0, 0);
}

void drawSelectionFrame(POIDrawable3D& d, bool picture)
{
    const double S = d.scaleFac();
    const double M = d.sideMargin() * S;
    const double D = d.arrowType() == 3 ? 0.0 : d.distance();
    const double H = d.height();
    // The sign width already contains the scale and both side margins (measureText), so unlike the
    // height it is not multiplied by S again.
    const double W = d.signWidth();
    double top = picture ? D + S * d.pictureSignHeight() + 4 * M : D + S * H + 2 * M;
    double left;
    double right;
    switch (d.alignment()) {
    case 0:
        left = -M;
        right = W + M;
        break;
    case 2:
        left = -W - M;
        right = M;
        break;
    case 3:
        // This alignment centres the board on its anchor height instead of standing it there, so
        // the top comes down by half the sign's height.
        top -= S * H / 2;
        left = -W / 2 - M;
        right = W / 2 + M;
        break;
    default:
        left = -W / 2 - M;
        right = W / 2 + M;
        break;
    }
    // The half discs at the board's ends reach beyond the measured width, so the frame is widened
    // on both sides.
    if (d.backRoundedEnds()) {
        left -= S * H / 2;
        right += S * H / 2;
    }
    glEnable(GL_LINE_STIPPLE);
    // Each bit of the alternating pattern counts for three pixels, which gives dashes and gaps of
    // three pixels.
    glLineStipple(3, 0xAAAA);
    glColor4f(1, 0.6f, 0, static_cast<float>(d.opacity()));
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glDisable(GL_CULL_FACE);
    glBegin(GL_LINE_LOOP);
    glVertex3d(left, 0, 0);
    glVertex3d(left, top, 0);
    glVertex3d(right, top, 0);
    glVertex3d(right, 0, 0);
    glEnd();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_CULL_FACE);
    glDisable(GL_LINE_STIPPLE);
}

// A frame of width b along the inside of the rectangle.
void frameRects(double x0, double y0, double x1, double y1, double b)
{
    // For a rectangle from (0, 0) to (10, 6) and b 1, the strips cover y 0 to 1, y 5 to 6, x 0 to
    // 1 and x 9 to 10.
    glRectd(x0, y0, x1, y0 + b);
    glRectd(x0, y1 - b, x1, y1);
    glRectd(x0, y0, x0 + b, y1);
    glRectd(x1 - b, y0, x1, y1);
}

// A border of the board area along its edge (type other than 1) or one width inside it (type 1).
void boardBorder(int type, double x0, double y0, double x1, double y1, double b)
{
    if (type == 1)
        frameRects(x0 + b, y0 + b, x1 - b, y1 - b, b);
    else
        frameRects(x0, y0, x1, y1, b);
}

// A disc sector as a triangle fan around the centre, in steps of pi/20.
void sector(double cx, double cy, double radius, double from, int steps)
{
    glBegin(GL_TRIANGLE_FAN);
    glVertex3d(cx, cy, 0);
    // The end is included, so the rim gets steps + 1 points: 10 steps make a quarter circle and 20
    // a half circle, running anticlockwise from the start angle.
    for (int i = 0; i <= steps; ++i) {
        const double a = from + i * pi / 20;
        glVertex3d(cx + radius * std::cos(a), cy + radius * std::sin(a), 0);
    }
    glEnd();
}

// A ring sector between two radii as a triangle strip, in steps of pi/20.
void ringSector(double cx, double cy, double inner, double outer, double from, int steps)
{
    glBegin(GL_TRIANGLE_STRIP);
    for (int i = 0; i <= steps; ++i) {
        const double a = from + i * pi / 20;
        glVertex3d(cx + inner * std::cos(a), cy + inner * std::sin(a), 0);
        glVertex3d(cx + outer * std::cos(a), cy + outer * std::sin(a), 0);
    }
    glEnd();
}

void drawBody(POIDrawable3D& d, bool picture)
{
    const double S = d.scaleFac();
    const double o = d.opacity();
    const double w = d.textWidth();
    const double h = d.textHeight();
    const double e = d.textDescender();
    const double m = d.sideMargin();
    const double b = d.borderWidth();
    const double depth = 0.02 * h;
    const double top = picture ? d.pictureSignHeight() : h;
    // Only the background takes both factors: a back alpha of 0.5 at opacity 0.8 gives 0.4, while
    // border and text use the 0.8 alone.
    const double backAlpha = d.backAlpha() * o;

    // This comes before the scaling, so the distance stays in unscaled units and matches the
    // length of the arrow. Type 3 has no distance to bridge.
    if (d.arrowType() != 3)
        glTranslated(0, d.distance(), 0);
    if (S != 1) {
        // Scaling changes the length of normals too; GL brings them back to length one until
        // restoreState switches this off.
        glEnable(GL_NORMALIZE);
        glScaled(S, S, S);
    }
    // From here the origin is the lower left corner of the text area, and the board reaches one
    // margin m beyond it. For alignment 0 the board therefore starts exactly at the anchor, for
    // alignment 2 it ends there.
    switch (d.alignment()) {
    case 0:
        glTranslated(m, m, 0);
        break;
    case 2:
        glTranslated(-w - m, m, 0);
        break;
    case 3:
        glTranslated(-w / 2, m - (h - e) / 2, 0);
        break;
    default:
        glTranslated(-w / 2, m, 0);
        break;
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);

    if (picture) {
        if (d.frame() == 1) {
            glPushMatrix();
            // z points away from the viewer, so the background lies behind the border and text at
            // z 0 and does not share their depth. With h 50 it is 2 units back, before scaling.
            glTranslated(0, 0, 2 * depth);
            glDisable(GL_COLOR_MATERIAL);
            glColor4f(1, 1, 1, static_cast<float>(backAlpha));
            glBegin(GL_TRIANGLE_STRIP);
            // Texture row 0 belongs to the upper edge, hence t is 1 at the bottom and 0 at the
            // top.
            glTexCoord2d(0, 1);
            glVertex3d(-m, -m, 0);
            glTexCoord2d(0, 0);
            glVertex3d(-m, top + m, 0);
            glTexCoord2d(1, 1);
            glVertex3d(w + m, -m, 0);
            glTexCoord2d(1, 0);
            glVertex3d(w + m, top + m, 0);
            glEnd();
            // The border that follows has to be drawn in its plain colour.
            glDisable(GL_TEXTURE_2D);
            glEnable(GL_CULL_FACE);
            glPopMatrix();
        }
        if (d.borderType() != 0) {
            colour(d.borderColor(), o);
            boardBorder(d.borderType(), -m, -m, w + m, top + m, b);
        }
        return;
    }

    const RGBAColor back = d.frameColor();
    if (d.frame() == 1) {
        glPushMatrix();
        glTranslated(0, 0, 2 * depth);
        if (d.fadedEndsStyle()) {
            // The colour runs from transparent to full between the outer edge and the start of the
            // text. With m 6 and h 30 each fade is 54 wide.
            const double reach = m + 1.6 * h;
            glBegin(GL_TRIANGLE_STRIP);
            glColor4f(1, 1, 1, 0);
            glVertex3d(-reach, -m, 0);
            glVertex3d(-reach, h, 0);
            colour(back, backAlpha);
            glVertex3d(0, -m, 0);
            glVertex3d(0, h, 0);
            glVertex3d(w, -m, 0);
            glVertex3d(w, h, 0);
            glColor4f(1, 1, 1, 0);
            glVertex3d(w + reach, -m, 0);
            glVertex3d(w + reach, h, 0);
            glEnd();
        } else if (d.roundedCornersStyle()) {
            // The corner radius is a sixth of the board's height: m 8 and h 32 give 8. The side
            // strips then span y 0 to 32, and the quarter discs fill the corners above and below.
            const double c = (2 * m + h) / 6;
            colour(back, backAlpha);
            glRectd(-m, -m, w + m, h + m);
            glRectd(w + m, c - m, w + m + c, h + m - c);
            sector(w + m, c - m, c, -pi / 2, 10);
            sector(w + m, h + m - c, c, 0, 10);
            colour(d.borderColor(), backAlpha);
            // The left side is a band 2 * c wide in the border colour, rounded only on its outer
            // edge.
            glRectd(-m - c, -m, -m, h + m);
            glRectd(-m - 2 * c, c - m, -m - c, h + m - c);
            sector(-m - c, h + m - c, c, pi / 2, 10);
            sector(-m - c, c - m, c, pi, 10);
        } else {
            colour(back, backAlpha);
            glRectd(-m, -m, w + m, h + m);
            if (d.backRoundedEnds()) {
                // The radius is half the board's height, so the half discs meet its upper and
                // lower edges without a step.
                sector(-m, h / 2, h / 2 + m, pi / 2, 20);
                sector(w + m, h / 2, h / 2 + m, -pi / 2, 20);
            }
        }
        glEnable(GL_CULL_FACE);
        glPopMatrix();
    }
    if (d.borderType() != 0 && !d.roundedCornersStyle()) {
        colour(d.borderColor(), o);
        if (!d.backRoundedEnds()) {
            boardBorder(d.borderType(), -m, -m, w + m, h + m, b);
        } else {
            glRectd(-m, b - m, w + m, 2 * b - m);
            glRectd(-m, h + m - 2 * b, w + m, h + m - b);
            // The rings continue the two strips above, one border width inside the edge. With h
            // 32, m 6 and b 1 the radii are 20 and 21 around y 16, so the outer one meets the
            // lower strip at -5, which is b - m.
            const double inner = h / 2 + m - 2 * b;
            const double outer = h / 2 + m - b;
            ringSector(-m, h / 2, inner, outer, pi / 2, 20);
            ringSector(w + m, h / 2, inner, outer, -pi / 2, 20);
        }
    }
    FTFont* font = d.currentFont();
    const double g = font ? font->Ascender() - font->Descender() : h;
    // Half of each margin goes before the text, and subtracting the negative descender lifts the
    // baseline. With ascender 24, descender -8, a horizontal factor of 0.5 and no vertical margin
    // or offset, the text starts 8 to the right and 8 up.
    glTranslated(g * d.horizontalTextMargin() / 2, g * d.verticalTextMargin() / 2 - e - d.textOffset(), 0);
    colour(d.textColor(), o);
}

void restoreState(POIDrawable3D& d)
{
    if (d.antiAliasing()) {
        glDisable(GL_POLYGON_SMOOTH);
        glDisable(GL_LINE_SMOOTH);
    }
    if (d.scaleFac() != 1)
        glDisable(GL_NORMALIZE);
    // drawBody turns culling off and back on only where it draws a background; for the other frame
    // values it is restored here.
    if (d.frame() != 1)
        glEnable(GL_CULL_FACE);
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glDisable(GL_COLOR_MATERIAL);
}

} // namespace

void drawSign(POIDrawable3D& d, bool picture)
{
    // A sign of orientation 2 hangs in front of the camera wherever its point lies, so being
    // outside does not hide it.
    if (d.isOutside() && d.orientation() != 2)
        return;
    if (d.antiAliasing()) {
        glEnable(GL_LINE_SMOOTH);
        glEnable(GL_POLYGON_SMOOTH);
    }
    if ((picture && d.picFileName().isEmpty()) || d.opacity() == 0 || !d.isInsideClipBox())
        return;
    if (picture && d.needsPictureReload())
        d.loadPicture();

    // Issued as they are every frame, without display lists: a driver may keep its small lists in
    // one store that it searches through for each new one, which made the first frame of 10^5 signs
    // grow with their square; the commands are few beside the text's outlines.
    if (d.isChanged()) {
        // This can throw when there is no font. No matrix has been pushed yet, so the exception
        // leaves the matrix stack as it was. measureText needs the font and supplies the sizes for
        // all later steps.
        d.ensureFont();
        d.measureText();
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    applyMaterial(d);
    orient(d);
    d.setGeometryChanged(false);
    drawArrow(d);
    if (d.isSelected())
        drawSelectionFrame(d, picture);
    if (picture) {
        const DispManager* manager = d.displayManager();
        CTextureManager* textures = CTextureManager::instance();
        if (manager && manager->pickRequested) {
            // While a pick is requested the picture's rectangle is drawn without its texture, and
            // none is loaded.
            glDisable(GL_TEXTURE_2D);
        } else {
            glEnable(GL_TEXTURE_2D);
            if (!textures || d.pictureTexture().isNull() || !textures->loadTextureLevel(d.pictureTexture(), 0))
                glBindTexture(GL_TEXTURE_2D, 0); // untextured without a picture
        }
    }
    d.setChanged(false);
    drawBody(d, picture);
    if (picture) {
        glBindTexture(GL_TEXTURE_2D, 0);
    } else {
        // An unchanged sign can still lack its font: the shared font is dropped whenever any sign
        // using it opens another font file.
        if (!d.currentFont()) {
            // A paint must not throw: the sign goes without its text and the failure is said once.
            // The matrix pushed by the material step is popped by the closing step below.
            try {
                d.ensureFont();
            } catch (const SharedException& e) {
                SignFontSet::reportDrawFailure(e.what());
            }
        }
        if (FTFont* font = d.currentFont())
            font->Render(d.text().toUtf8().constData());
    }
    restoreState(d);
}

} // namespace signdraw3d
