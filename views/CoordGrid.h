#pragma once

#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"
#include "views/MapOverlay.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class Camera;
class DispManager;

// The coordinate grid of the user's display coordinate system over the 2D map, with the grid values
// along the left and bottom edges. The grid is computed in the grid coordinates of the display
// system (for zoned systems in each zone's own coordinates, clipped to the zone's meridians),
// converted point by point into map coordinates and then into screen pixels, so the lines of a
// system other than the map's projection come out bent. One object for the whole run (made by the
// start-up, createInstance); the 2D view gives it its display manager and camera, the 2D overlay
// drawable draws it every frame; in a picture rendered off screen in tiles it lays itself out in the
// whole picture (MapOverlay::Frame). Shown while the user setting MAP2D_GRID is on, in GRIDCOLOR. A
// font that fails leaves it off for good (OverlayFonts). Lines go to OpenGL as one vertex array.
class CoordGrid : public MapOverlay {
    Q_OBJECT
public:
    // A label: its screen position (y for left labels, x for bottom labels) and its text.
    using Label = std::pair<int, QString>;

    // fontName: a font name for fontconfig (the user's sign font by default).
    explicit CoordGrid(const QString& fontName);
    ~CoordGrid() override;

    // Makes the process-wide grid with the configured font when there is none; instance() is null
    // before.
    static CoordGrid* createInstance();
    static CoordGrid* instance();

    // Draws the grid (GL context of the 2D view current).
    void draw();

    // The labels of the last draw.
    const std::vector<Label>& leftLabelList() const { return leftLabelsDrawn; }
    const std::vector<Label>& bottomLabelList() const { return bottomLabelsDrawn; }
    // The boxes (pixels, origin at the view's bottom left) of the labels the last draw showed. A
    // label is shown only whole inside the view and clear of the scale bar, of the areas kept clear
    // and of the labels shown before it (the left labels first).
    const std::vector<BBox2D>& shownLabelBoxes() const { return shownBoxes; }

    // Areas of a frame of the given size (pixels, origin at the bottom left) that the labels keep
    // clear of: the 2D view's data notice and overview inset, or on a printed map its copyright line
    // and notice (the print sets them for its picture's size). A draw at another size ignores them.
    void setKeptClear(int viewWidth, int viewHeight, std::vector<BBox2D> areas);

    // H / 85, at least 10.
    static int fontSizeFor(int viewHeight);
    // The first spacing of the list for which both extents give at most 15 lines; the last one when
    // none does; 0 for an empty list.
    static double chooseSpacing(const QList<double>& spacings, double width, double height);
    // A label with the same text takes the new position, else the label is appended.
    static void addLabel(std::vector<Label>& labels, int position, const QString& text);

    // Cleared by the poster printing for pages not on the first column or row.
    bool leftLabels = true;
    bool bottomLabels = true;

private:
    void drawLabels(int w, int h);

    std::vector<Label> leftLabelsDrawn;
    std::vector<Label> bottomLabelsDrawn;
    std::vector<BBox2D> shownBoxes;
    std::vector<BBox2D> keptClear;
    int keptClearWidth = -1;
    int keptClearHeight = -1;
};
