/*
 * Turns mouse events on a page miniature into changes of the printed rectangle. The pointer is
 * classified on each axis by zone; the two results pick the cursor shape and, on a press, the drag
 * mode. Later moves reach apply as steps from the last pointer position. Rect holds references, so
 * apply writes straight into the caller's values.
 */
#include "OrbelGUI/printing/PrintedRectDrag.h"

#include <QWidget>

#include <cstdlib>

// Example for a close pair, low 10 and high 19: t is 3, so 5 to 13 gives 0, 14 and 15 give 1, and
// 16 to 24 gives 2.
int PrintedRectDrag::zone(int low, int high, int m)
{
    int z = low < m && m < high ? 1 : -1;
    if (high - low < 15) {
        const int t = (high - low) / 3;
        if (low - 5 <= m && m <= low + t)
            z = 0;
        if (high - t <= m && m <= high + 5)
            z = 2;
    } else {
        if (std::abs(low - m) < 5)
            z = 0;
        if (std::abs(high - m) < 5)
            z = 2;
    }
    return z;
}

PrintedRectDrag::Outcome PrintedRectDrag::handle(
    const QMouseEvent& event, const Preview& preview, bool fixedRatio, Rect rect, QWidget* cursorWidget)
{
    Outcome outcome;
    const int mx = event.pos().x() - 4;
    const int my = event.pos().y() - 4;
    const int hx = zone(preview.left, preview.right, mx);
    const int hy = zone(preview.top, preview.bottom, my);
    const bool press = event.type() == QEvent::MouseButtonPress;
    const bool button = press || event.type() == QEvent::MouseButtonRelease;
    if (drag == 0) {
        Qt::CursorShape shape = Qt::ArrowCursor;
        if (hx != -1 && hy != -1) {
            const int a = hx - 1, b = hy - 1;
            if (a * b > 0)
                shape = Qt::SizeFDiagCursor;
            else if (a * b < 0)
                shape = Qt::SizeBDiagCursor;
            else if (hx == 1 && hy == 1)
                shape = Qt::SizeAllCursor;
            else if (std::abs(b) == 1 && hx == 1)
                shape = Qt::SizeVerCursor;
            else if (std::abs(a) == 1 && hy == 1)
                shape = Qt::SizeHorCursor;
        }
        if (cursorWidget)
            cursorWidget->setCursor(shape);
        if (press && hx != -1 && hy != -1) {
            static const int modes[3][3] = { { 2, 9, 8 }, { 3, 1, 7 }, { 4, 5, 6 } }; // [hx][hy]
            drag = modes[hx][hy];
        }
    } else if (button) {
        // The button event that ends a drag applies no step, so the rectangle stays as the last
        // move left it.
        drag = 0;
    } else {
        outcome.scaleCleared = drag >= 2;
        apply((mx - lastX) / preview.scale, (my - lastY) / preview.scale, fixedRatio, rect);
    }
    // The press position is stored too, so the first move of a drag measures its step from there.
    if (mx != lastX || my != lastY) {
        lastX = mx;
        lastY = my;
        outcome.redraw = drag != 0;
    }
    return outcome;
}

void PrintedRectDrag::apply(double dx, double dy, bool fixedRatio, Rect rect) const
{
    // The ratio is taken before any side changes; the height must not be 0.
    const double r = rect.width / rect.height;
    const bool sidesResizeHeight = fixedRatio && sideEdges == SideEdges::ResizeBoth;
    switch (drag) {
    case 1:
        rect.x += dx;
        rect.y += dy;
        break;
    case 2:
        // With r = 2 and dx = 10, dy becomes 5: 100 x 50 shrinks to 90 x 45 and the bottom right
        // corner stays.
        if (fixedRatio)
            dy = dx / r;
        rect.x += dx;
        rect.y += dy;
        rect.width -= dx;
        rect.height -= dy;
        break;
    case 3:
        rect.y += dy;
        rect.height -= dy;
        if (fixedRatio) {
            rect.width -= r * dy;
            rect.x += r * dy / 2;
        }
        break;
    case 4:
        if (fixedRatio)
            dy = -dx / r;
        rect.y += dy;
        rect.width += dx;
        rect.height -= dy;
        break;
    case 5:
        rect.width += dx;
        if (sidesResizeHeight)
            rect.height += dx / r;
        // Half the height change goes to y, with WidthOnly ahead of the height itself: r = 2 and
        // dx = 10 move it up by 2.5.
        if (fixedRatio)
            rect.y -= dx / (2 * r);
        break;
    case 6:
        rect.width += dx;
        rect.height += dy;
        break;
    case 7:
        rect.height += dy;
        if (fixedRatio) {
            rect.width += r * dy;
            rect.x -= r * dy / 2;
        }
        break;
    case 8:
        rect.x += dx;
        rect.width -= dx;
        rect.height += dy;
        break;
    case 9:
        rect.x += dx;
        rect.width -= dx;
        if (sidesResizeHeight)
            rect.height -= dx / r;
        if (fixedRatio)
            rect.y += dx / (2 * r);
        break;
    default:
        break;
    }
}
