#pragma once

#include "OrbelGUI/printing/PrintHelpers.h"
#include "geometry/base/BBox2D.h"

#include <QPoint>
#include <QRect>

class CaptureView;
class QPainter;

// The foot of a printed map, laid out before the map renders: the copyright line that drawCopyright
// draws at its bottom left, the view's data notice (on prints that keep it) standing on that line,
// and the coordinate grid's labels kept clear of both, so that none of them covers another.
//
// The map's picture is `picture` in the painter's device pixels; the copyright line is the one
// drawCopyright(painter, copyrightAt.x, copyrightAt.y, copyrightWidth, pageNumber, kind) draws,
// none when copyrightWidth is 0. The boxes answered are in the picture's pixels with the origin at
// its bottom left, as the overlays lay themselves out in it; empty ones for what is not printed.
struct PageFoot {
    BBox2D copyrightLine;
    BBox2D notice;
    bool hasCopyrightLine = false;
    bool hasNotice = false;
};

PageFoot layOutPageFoot(QPainter& painter, CaptureView& view, const QRect& picture, QPoint copyrightAt,
    int copyrightWidth, int pageNumber, CopyrightKind kind);

// After the print: the notice back where the view shows it, the grid's labels clear of what the
// view keeps clear again (from its next paint on).
void clearPageFoot(CaptureView& view);
