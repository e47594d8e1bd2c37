#pragma once

#include "views/MapOverlay.h"

#include <QObject>

#include <memory>
#include <string>

class BBox2D;
class Camera;
class DispManager;

// The scale bar in the upper left corner of the 2D map: alternating white and black segments whose
// length is a whole number of metres or kilometres with one leading digit, a little below a quarter
// of the view's width, the unit under its left end and the length under its right end. One object
// for the whole run (made by the start-up, createInstance); the 2D view gives it its display
// manager and camera, the 2D overlay drawable draws it every frame. Shown while the user setting
// MAP2D_MASSSTAB is on. A font that fails leaves it off for good (OverlayFonts).
class ScaleInfo : public MapOverlay {
    Q_OBJECT
public:
    // The bar for a map length: its length, the value and unit texts and the segment count.
    struct Bar {
        double length = 0; // metres
        std::string value;
        std::string unit;
        int segments = 0;
    };

    // fontName: a font name for fontconfig (the user's sign font by default).
    explicit ScaleInfo(const QString& fontName);
    ~ScaleInfo() override;

    // Makes the process-wide bar with the configured font when there is none; instance() is null
    // before.
    static ScaleInfo* createInstance();
    static ScaleInfo* instance();

    // Map units of one pixel (from the vertical angle).
    float metresPerPixel() const;
    // Draws the bar (GL context of the 2D view current).
    void draw();
    // The box that the bar, its frame and its texts take in the frame (pixels, origin at the bottom
    // left; the view's, or the picture's during an off-screen render) with its current camera; false when no bar is
    // drawn (switched off, no camera or display manager, a font that failed). The coordinate grid keeps its labels out
    // of it.
    bool occupiedBox(BBox2D& box) const;

    // H / 70, at least 11.
    static int fontSizeFor(int viewHeight);
    // The bar for a quarter view of that many metres: cut to whole metres, then down to its leading
    // digit; one segment is drawn as ten.
    static Bar barFor(double metres);

private:
    // Where the bar goes in a view of w x h pixels: its origin, the unit of its proportions, its bar
    // and its length in pixels.
    struct Placement {
        int x0 = 0;
        int y0 = 0;
        float u = 1;
        Bar bar;
        float pixels = 0;
    };
    Placement placementFor(int w, int h) const;
};
