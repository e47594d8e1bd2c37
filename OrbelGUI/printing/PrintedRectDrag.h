#pragma once

#include <QMouseEvent>

class QWidget;

// The mouse editing of the printed rectangle on a page miniature, shared by the print windows. The
// pointer is taken relative to (4, 4) of the preview widget; near an edge (5 pixels, or the outer
// thirds of a small rectangle) a press starts a resize, inside it a move. Only a press starts a
// drag; the next button event ends it. Deltas are in millimetres (pointer pixels / scale).
class PrintedRectDrag {
public:
    // How the left and right edges resize with a fixed ratio: both sides at once, or the width (and
    // the vertical position) only, the height following at the window's next redraw.
    enum class SideEdges { ResizeBoth, WidthOnly };

    // The printed rectangle in millimetres and where the preview last drew it, in preview pixels.
    struct Rect {
        double& x;
        double& y;
        double& width;
        double& height;
    };
    struct Preview {
        int left, right, top, bottom;
        double scale; // pixels per millimetre
    };
    struct Outcome {
        bool redraw = false; // the rectangle may have changed: redraw (which applies the limits)
        bool scaleCleared = false; // a resize: the chosen map scale no longer holds
    };

    explicit PrintedRectDrag(SideEdges sideEdges)
        : sideEdges(sideEdges)
    {
    }

    // One mouse event of the preview; the cursor shape goes to cursorWidget while no drag runs.
    Outcome handle(const QMouseEvent& event, const Preview& preview, bool fixedRatio, Rect rect, QWidget* cursorWidget);
    // 0 none, 1 move, 2 to 9 the corners and edges clockwise from the top-left corner.
    int mode() const { return drag; }
    void reset() { drag = 0; }

    // Zone of a pointer coordinate against an edge pair: 0 at the low edge, 2 at the high edge, 1
    // inside, -1 outside.
    static int zone(int low, int high, int m);

private:
    void apply(double dx, double dy, bool fixedRatio, Rect rect) const;

    SideEdges sideEdges;
    int drag = 0;
    int lastX = 0, lastY = 0;
};
