#pragma once

// An outline font of the label writer, in the units of a font made at size 100: the writer scales
// from these units to map units. The writer's fonts are FTGL fonts on a TrueType file; tests put in
// fonts of fixed metrics, so that label placement does not depend on a font file.
class LabelFont {
public:
    virtual ~LabelFont() = default;
    // The advance width of the text.
    virtual double advance(const char* text) = 0;
    // The font's height (ascender to descender).
    virtual double height() = 0;
    // Draws the text with its baseline starting at the origin, in the current GL colour; needs a GL
    // context.
    virtual void render(const char* text) = 0;
};
