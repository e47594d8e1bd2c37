#pragma once

#include "geometry/meshes/RGBAColor.h"
#include "mapdata/labels/LabelFont.h"

#include <memory>
#include <string>

// The process-wide writer of the vector map's labels: text measured and drawn in map units, in 2D on
// a light box (optionally underlined), in 3D on a framed sign. Slot 0 holds the font of the 2D
// operations, slot 1 that of the 3D ones; each is made at size 100 from the label font (a font name
// that fontconfig resolves, or a file; DejaVu Sans by default) the first time it is needed, and
// tried again on every use while it cannot be made ("Fehler beim Anlegen des Fonts im FeatureText!"
// on the error stream). Without a font nothing is measured (sizes 0) or drawn.
//
// GUI thread only; the drawing operations need a GL context.
class FeatureText {
public:
    static FeatureText* instance();

    // The label font: a font name or a font file; used by slots made from now on.
    static void setFontName(const std::string& name);
    static std::string fontName();

    // Puts a font into a slot (0 or 1), replacing what is there; null empties it.
    void setFont(int slot, std::unique_ptr<LabelFont> font);

    void setSize(double value) { size = value; }
    double getSize() const { return size; }

    // Height = font height / 100 x size (x 1.1 for style 2, x 1.05 for style 1); width = advance /
    // 100 x size. Slot 0.
    void measureText(const char* text, double& width, double& height, int style);
    // As measureText with the given size and no style factor; slot 1.
    void measureText3D(const char* text, double& width, double& height, double textSize);

    // Writes the text at (x, y) along the direction, textSize high, on a box of the box colour;
    // style 1 underlines once, style 2 twice. A direction pointing left (dx < 0) is turned by 180
    // degrees so the text reads left to right. Nothing for a direction shorter than 0.0001 or a
    // size below 0.001.
    void drawText2D(double x, double y, double dx, double dy, double textSize, const char* text, int style);
    // Writes the text at (x, y, z), turned by heading about z and tilted about x (90 stands it up);
    // framed: centred on a yellow sign with a black rounded border.
    void drawText3D(
        double x, double y, double z, double tilt, double heading, double textSize, const char* text, bool framed);

    double boxAlpha = 0.65;
    RGBAColor textColor { 0, 0, 0, 1 };
    RGBAColor boxColor { 1, 1, 1, 1 };

private:
    FeatureText() = default;
    // The slot's font, made when missing; null when it cannot be made.
    LabelFont* font(int slot);

    double size = 1.0;
    std::unique_ptr<LabelFont> fonts[2];
};
