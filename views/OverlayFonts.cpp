/*
 * Opens one font file as three FTGL fonts that succeed or fail together. The constructor opens
 * them, and setSize has to succeed before texts are measured or drawn. Measuring uses the vector
 * font at every size, even where render picks the outline font.
 */
#include "views/OverlayFonts.h"

#include "geoobjects/poi/SignFontFace.h"

#include <FTGL/ftgl.h>

#include <cstdio>

OverlayFonts::OverlayFonts(const QString& fontName)
    : file(SignFontFace::locate(fontName))
{
    if (!file.isEmpty()) {
        const QByteArray path = file.toLocal8Bit();
        pixmapFont = std::make_unique<FTPixmapFont>(path.constData());
        vectorFont = std::make_unique<FTPolygonFont>(path.constData());
        outlineFont = std::make_unique<FTOutlineFont>(path.constData());
        usable = !pixmapFont->Error() && !vectorFont->Error() && !outlineFont->Error();
    }
    if (!usable) {
        pixmapFont.reset();
        vectorFont.reset();
        outlineFont.reset();
        std::fputs("Unable to open arial.ttf file (Windows font) !\n", stderr);
    }
}

// Defined here, where FTFont is complete for the unique_ptr members.
OverlayFonts::~OverlayFonts() = default;

bool OverlayFonts::setSize(unsigned size)
{
    if (!usable)
        return false;
    // currentSize starts at 0, so sized tells a first request for size 0 from a repeated one.
    if (sized && size == currentSize)
        return true;
    // The fonts are resized in turn, so a failure can leave them at different sizes; the whole set
    // is then given up for good.
    if (!pixmapFont->FaceSize(size) || !vectorFont->FaceSize(size) || !outlineFont->FaceSize(size)) {
        std::fputs("Unable to create font!\n", stderr);
        usable = false;
        return false;
    }
    currentSize = size;
    sized = true;
    pixmapHeight = pixmapFont->LineHeight();
    return true;
}

FTFont* OverlayFonts::textFont() const
{
    return currentSize < 12 ? outlineFont.get() : vectorFont.get();
}

void OverlayFonts::textBox(const char* text, float& llx, float& lly, float& urx, float& ury) const
{
    // Zeroed first, so an unusable set measures as an empty box of width 0.
    llx = lly = urx = ury = 0;
    if (!usable)
        return;
    const FTBBox box = vectorFont->BBox(text);
    llx = box.Lower().Xf();
    lly = box.Lower().Yf();
    urx = box.Upper().Xf();
    ury = box.Upper().Yf();
}

float OverlayFonts::textWidth(const char* text) const
{
    float llx, lly, urx, ury;
    textBox(text, llx, lly, urx, ury);
    return urx - llx;
}

void OverlayFonts::render(const char* text) const
{
    if (usable)
        textFont()->Render(text);
}
