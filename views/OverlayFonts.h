#pragma once

#include <QString>

#include <memory>

class FTFont;

// The label fonts of the coordinate grid and the scale bar: a pixmap, a polygon (vector) and an
// outline font made from the font file that fontconfig finds for a font name. Fonts are sized on
// demand; texts below size 12 are drawn with the outline font, larger ones with the vector font.
// Once a font fails the set stays unusable and its owner draws nothing: the failure is written to
// the error stream once, when it happens ("Unable to open arial.ttf file (Windows font) !" for a
// font that cannot be opened, "Unable to create font!" for one that cannot take its size). Text
// is UTF-8. GL context current for everything but construction.
class OverlayFonts {
public:
    explicit OverlayFonts(const QString& fontName);
    ~OverlayFonts();
    OverlayFonts(const OverlayFonts&) = delete;
    OverlayFonts& operator=(const OverlayFonts&) = delete;

    bool isUsable() const { return usable; }
    bool isSized() const { return sized; }
    QString fileName() const { return file; }
    // Gives the three fonts the size when it differs from the last; false, with the message, when
    // any of them fails.
    bool setSize(unsigned size);
    unsigned size() const { return currentSize; }
    // The pixmap font's line height at the current size.
    double height() const { return pixmapHeight; }
    // The text's box in the vector font.
    void textBox(const char* text, float& llx, float& lly, float& urx, float& ury) const;
    float textWidth(const char* text) const;
    // Draws the text at the origin of the model-view matrix in the font of the current size.
    void render(const char* text) const;

private:
    FTFont* textFont() const;

    QString file;
    std::unique_ptr<FTFont> pixmapFont;
    std::unique_ptr<FTFont> vectorFont;
    std::unique_ptr<FTFont> outlineFont;
    bool usable = false;
    bool sized = false;
    unsigned currentSize = 0;
    double pixmapHeight = 0;
};
