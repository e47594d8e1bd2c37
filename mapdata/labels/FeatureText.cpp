/*
 * Measures and draws labels with fonts made once at size 100: a measurement is divided by 100 and
 * multiplied by the wanted size, and drawing applies the same ratio as a GL scale. Both drawing
 * operations fetch their slot's font, place the matrix, measure, and then work in font units until
 * the matrix is popped. The font name is guarded by a mutex, while the slots and the stored size
 * have no lock. A changed name affects a slot only when that slot is empty and has to be filled.
 */
#include "mapdata/labels/FeatureText.h"

#include "geoobjects/poi/SignFontFace.h"

#include <FTGL/ftgl.h>
#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <mutex>

namespace {

std::mutex& fontNameMutex()
{
    static std::mutex m;
    return m;
}

std::string& fontNameSetting()
{
    static std::string name = "DejaVu Sans";
    return name;
}

// An FTGL outline font at size 100 over a face that it keeps alive.
class FtglLabelFont : public LabelFont {
public:
    FtglLabelFont(const SignFontFace& f, std::unique_ptr<FTFont> ft)
        : face(f)
        , font(std::move(ft))
    {
    }
    double advance(const char* text) override { return text ? font->Advance(text) : 0.0; }
    double height() override { return font->Ascender() - font->Descender(); }
    void render(const char* text) override
    {
        if (text)
            font->Render(text);
    }

private:
    SignFontFace face; // the fonts read its bytes while they live
    // Declared after the face so that it is destroyed first, while the bytes it reads still exist.
    std::unique_ptr<FTFont> font;
};

std::unique_ptr<LabelFont> makeFont()
{
    const QString name = QString::fromStdString(FeatureText::fontName());
    QString file = SignFontFace::locate(name);
    if (file.isEmpty())
        file = SignFontFace::defaultFontFile();
    SignFontFace face;
    if (!face.open(file)) {
        std::fprintf(stderr, "Fehler beim Anlegen des Fonts im FeatureText!\n");
        return nullptr;
    }
    std::unique_ptr<FTFont> ft = face.createOutlineFont(100);
    if (!ft)
        return nullptr;
    return std::make_unique<FtglLabelFont>(face, std::move(ft));
}

void rectangle(double x0, double y0, double x1, double y1)
{
    glRectd(x0, y0, x1, y1);
}

} // namespace

FeatureText* FeatureText::instance()
{
    // Held by a plain pointer, so no static destructor runs for the writer or its fonts at program
    // exit.
    static FeatureText* text = new FeatureText();
    return text;
}

void FeatureText::setFontName(const std::string& name)
{
    std::lock_guard<std::mutex> guard(fontNameMutex());
    fontNameSetting() = name;
}

std::string FeatureText::fontName()
{
    std::lock_guard<std::mutex> guard(fontNameMutex());
    return fontNameSetting();
}

void FeatureText::setFont(int slot, std::unique_ptr<LabelFont> newFont)
{
    // For any other slot the call changes nothing, and the passed font is destroyed with the
    // parameter.
    if (slot == 0 || slot == 1)
        fonts[slot] = std::move(newFont);
}

LabelFont* FeatureText::font(int slot)
{
    if (!fonts[slot])
        fonts[slot] = makeFont();
    return fonts[slot].get();
}

void FeatureText::measureText(const char* text, double& width, double& height, int style)
{
    width = 0.0;
    height = 0.0;
    LabelFont* f = font(0);
    if (!f || !text)
        return;
    // Only the height takes the style factor: at size 10 and a font height of 120, style 2 gives
    // 1.2 x 10 x 1.1 = 13.2, while the width stays that of style 0.
    const double factor = style == 2 ? 1.1 : style == 1 ? static_cast<double>(1.05f) : 1.0;
    height = f->height() / 100.0 * size * factor;
    width = f->advance(text) / 100.0 * size;
}

void FeatureText::measureText3D(const char* text, double& width, double& height, double textSize)
{
    width = 0.0;
    height = 0.0;
    LabelFont* f = font(1);
    if (!f || !text)
        return;
    height = f->height() / 100.0 * textSize;
    width = f->advance(text) / 100.0 * textSize;
}

void FeatureText::drawText2D(double x, double y, double dx, double dy, double textSize, const char* text, int style)
{
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length < 0.0001 || textSize < 0.001 || !text)
        return;
    LabelFont* f = font(0);
    if (!f)
        return;
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPushMatrix();
    glEnable(GL_NORMALIZE);
    dx /= length;
    dy /= length;
    glTranslated(x, y, 0.0);
    glRotated(std::atan2(dy, dx) * 180.0 / M_PI, 0.0, 0.0, 1.0);
    const double scale = textSize / 100.0;
    glScaled(scale, scale, scale);
    double w = 0.0;
    double h = 0.0;
    // measureText works with the stored size, not with textSize, so the two must be equal for box
    // and underline to fit the text.
    measureText(text, w, h, style);
    // Back to font units, because the matrix is already scaled: at size 10 the scale is 0.1, and a
    // width of 50 map units becomes 500.
    w /= scale;
    h /= scale;
    // The half turn alone would throw the text to the far side of its start; the shift by (-w, -h)
    // in the turned frame maps (0, 0) to (w, h), so the text covers the same rectangle, now
    // readable.
    if (dx < 0) {
        glRotated(180.0, 0.0, 0.0, 1.0);
        glTranslated(-w, -h, 0.0);
    }
    glColor4d(boxColor.r, boxColor.g, boxColor.b, boxAlpha);
    // The baseline is at 0, with a fifth of the height counted below it: for h = 120 the box runs
    // from -39 to 111.
    rectangle(-20.0, -15.0 - 0.2 * h, w + 20.0, 0.8 * h + 15.0);
    glColor4d(textColor.r, textColor.g, textColor.b, 1.0);
    f->render(text);
    if (style == 1) {
        glLineWidth(2.0f);
        glBegin(GL_LINES);
        glVertex2d(0.0, -0.16 * h);
        glVertex2d(w, -0.16 * h);
        glEnd();
    } else if (style == 2) {
        glLineWidth(1.0f);
        glBegin(GL_LINES);
        glVertex2d(0.0, -0.1 * h);
        glVertex2d(w, -0.1 * h);
        glVertex2d(0.0, -0.2 * h);
        glVertex2d(w, -0.2 * h);
        glEnd();
    }
    glPopMatrix();
    // Depth testing is on afterwards whatever it was before; lighting and texturing stay off and
    // blending stays on.
    glEnable(GL_DEPTH_TEST);
}

void FeatureText::drawText3D(
    double x, double y, double z, double tilt, double heading, double textSize, const char* text, bool framed)
{
    if (textSize < 0.001 || !text)
        return;
    LabelFont* f = font(1);
    if (!f)
        return;
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glPushMatrix();
    glEnable(GL_NORMALIZE);
    glTranslated(x, y, z);
    // GL applies the last rotation to the vertices first: the text is tilted about its own
    // baseline, then the tilted text is turned about z. Swapping the two calls would tilt about
    // the map's x axis instead.
    glRotated(heading, 0.0, 0.0, 1.0);
    glRotated(tilt, 1.0, 0.0, 0.0);
    double w = 0.0;
    double h = 0.0;
    measureText3D(text, w, h, textSize);
    const double scale = textSize / 100.0;
    glScaled(scale, scale, scale);
    w /= scale;
    h /= scale;
    if (framed) {
        glTranslated(-w / 2.0, -h / 2.0, 0.0);
        // The corner fans below are mirrored by their signs, so two of the four wind the other
        // way; culling would drop some of them, and would also hide the sign from one side.
        glDisable(GL_CULL_FACE);
        const double b = -15.0 - 0.2 * h;
        const double t = 0.8 * h + 15.0;
        glColor4d(1.0, 1.0, 0.2, 1.0);
        rectangle(-20.0, b, w + 20.0, t);
        glColor4d(0.0, 0.0, 0.0, 1.0);
        rectangle(-35.0, b, -20.0, t);
        rectangle(w + 20.0, b, w + 35.0, t);
        rectangle(-20.0, b - 15.0, w + 20.0, b);
        rectangle(-20.0, t, w + 20.0, t + 15.0);
        // The rounded corners: fans of radius 15 about the four corners, turned outwards.
        const double cornerX[4] = { -20.0, -20.0, w + 20.0, w + 20.0 };
        const double cornerY[4] = { b, t, t, b };
        const double signX[4] = { -1.0, -1.0, 1.0, 1.0 };
        const double signY[4] = { -1.0, 1.0, 1.0, -1.0 };
        for (int c = 0; c < 4; ++c) {
            glBegin(GL_TRIANGLE_FAN);
            glVertex2d(cornerX[c], cornerY[c]);
            // Five rim points at 0, 22.5, 45, 67.5 and 90 degrees give four triangles, whose outer
            // edges end flush with the border strips.
            for (int i = 0; i <= 4; ++i) {
                const double a = i * 22.5 * M_PI / 180.0;
                glVertex2d(cornerX[c] + signX[c] * 15.0 * std::cos(a), cornerY[c] + signY[c] * 15.0 * std::sin(a));
            }
            glEnd();
        }
        glEnable(GL_CULL_FACE);
    }
    // Text and sign lie in one plane; the negative offset pulls the filled glyphs towards the
    // viewer so that they win the depth test. Without it the two would flicker through each other.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-5.0f, -5.0f);
    glColor4d(textColor.r, textColor.g, textColor.b, 1.0);
    f->render(text);
    glPolygonOffset(0.0f, 0.0f);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glPopMatrix();
}
