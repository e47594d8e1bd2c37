/*
 * Turns a gadget's signed offsets and size into a pixel rectangle within the view. The view size
 * arrives with the first draw, so setGeometry before that only stores its values and the layout
 * follows later.
 */
#include "views/Gadget.h"

#include <QEvent>

Gadget::Gadget(QObject* parent)
    : QObject(parent)
{
}

Gadget::~Gadget() = default;

void Gadget::setGeometry(int newX, int newY, int newWidth, int newHeight)
{
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
    if (viewWidth > 0)
        updateLayout();
    // A zero height would divide by zero, so the old aspect values stay. 200 x 100 gives aspect 2,
    // aspectX 1 and aspectY 0.5.
    if (width != 0 && height != 0) {
        aspect = static_cast<double>(width) / height;
        if (aspect > 1) {
            aspectX = 1;
            aspectY = 1 / aspect;
        } else {
            aspectX = aspect;
            aspectY = 1;
        }
    }
}

void Gadget::updateLayout()
{
    double left, right, bottom, top;
    if (x >= 0) {
        left = x;
        right = x + width;
    } else {
        // With a view 800 wide, x = -10 and width 100, right is 790 and left 690.
        right = viewWidth + x;
        left = right - width;
    }
    if (y >= 0) {
        bottom = y;
        top = y + height;
    } else {
        top = viewHeight + y;
        bottom = top - height;
    }
    rect = BBox2D(P2D(left, bottom), P2D(right, top));
    afterLayout();
}

bool Gadget::isMouseEvent(const QEvent* event)
{
    const QEvent::Type type = event->type();
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick
        || type == QEvent::MouseMove;
}
