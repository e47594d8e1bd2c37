/*
 * Keeps two scroll bars and a corner filler on the canvas in step with the zoom rectangle. A zoom
 * change reaches rescale, which lets the base class apply the axes and then calls updateBars; that
 * decides which bars show, reserves canvas margin for them and ends in layoutBars, which places
 * them. In the other direction a bar's valueChanged reaches scrollBarMoved, which moves the zoom
 * rectangle and so comes back through rescale. Both bar states exist only if the zoomer was built
 * with a canvas.
 */
#include "OrbelGUI/profile/scrollzoomer.h"

#include "OrbelGUI/profile/scrollbar.h"

#include <QChildEvent>
#include <QEvent>
#include <QFrame>

#include <qwt_plot.h>
#include <qwt_plot_layout.h>

ScrollZoomer::ScrollZoomer(QWidget* canvas, bool doReplot)
    : QwtPlotZoomer(canvas, doReplot)
{
    // Without a canvas both states stay null, and the getters and setters test for that instead of
    // testing the canvas.
    if (!canvas)
        return;
    horizontalState = std::make_unique<ScrollBarState>();
    verticalState = std::make_unique<ScrollBarState>();
}

ScrollZoomer::~ScrollZoomer()
{
    delete filler;
    if (verticalState)
        delete verticalState->bar;
    if (horizontalState)
        delete horizontalState->bar;
}

ScrollBar* ScrollZoomer::horizontalBar() const
{
    return horizontalState ? horizontalState->bar : nullptr;
}

ScrollBar* ScrollZoomer::verticalBar() const
{
    return verticalState ? verticalState->bar : nullptr;
}

void ScrollZoomer::setHBarPolicy(Qt::ScrollBarPolicy policy)
{
    // An unchanged policy skips the relayout; without a canvas the call has no effect and the
    // getter keeps reporting its default.
    if (horizontalState && horizontalState->policy != policy) {
        horizontalState->policy = policy;
        updateBars();
    }
}

void ScrollZoomer::setVBarPolicy(Qt::ScrollBarPolicy policy)
{
    if (verticalState && verticalState->policy != policy) {
        verticalState->policy = policy;
        updateBars();
    }
}

Qt::ScrollBarPolicy ScrollZoomer::hBarPolicy() const
{
    return horizontalState ? horizontalState->policy : Qt::ScrollBarAsNeeded;
}

Qt::ScrollBarPolicy ScrollZoomer::vBarPolicy() const
{
    return verticalState ? verticalState->policy : Qt::ScrollBarAsNeeded;
}

void ScrollZoomer::setHBarSide(ScrollBarSide side)
{
    if (horizontalState && horizontalState->side != side) {
        horizontalState->side = side;
        updateBars();
    }
}

void ScrollZoomer::setVBarSide(ScrollBarSide side)
{
    if (verticalState && verticalState->side != side) {
        verticalState->side = side;
        updateBars();
    }
}

ScrollZoomer::ScrollBarSide ScrollZoomer::hBarSide() const
{
    return horizontalState ? horizontalState->side : OppositeSide;
}

ScrollZoomer::ScrollBarSide ScrollZoomer::vBarSide() const
{
    return verticalState ? verticalState->side : OppositeSide;
}

// Takes ownership of w and deletes the previous filler. Null is accepted: updateBars then creates
// a plain widget once both bars are needed. Without a canvas w is not taken over and stays with
// the caller.
void ScrollZoomer::setCornerFiller(QWidget* w)
{
    QWidget* c = canvas();
    if (!c || w == filler)
        return;
    delete filler;
    filler = w;
    if (filler && filler->parent() != c) {
        // Qt hides a widget when its parent changes, so the updateBars call below is also what
        // makes the new filler visible.
        filler->setParent(c);
        filler->move(0, 0);
    }
    updateBars();
}

int ScrollZoomer::mirroredAxis(int axis) const
{
    switch (axis) {
    case QwtPlot::yLeft:
        return QwtPlot::yRight;
    case QwtPlot::yRight:
        return QwtPlot::yLeft;
    case QwtPlot::xBottom:
        return QwtPlot::xTop;
    case QwtPlot::xTop:
        return QwtPlot::xBottom;
    default:
        return axis;
    }
}

// Returns the axis along whose edge the bar lies, which is also the axis whose canvas margin makes
// room for it. With xBottom zoomed and OppositeSide set, that is xTop.
int ScrollZoomer::barAxis(Qt::Orientation orientation) const
{
    if (orientation == Qt::Horizontal)
        return hBarSide() == OppositeSide ? mirroredAxis(xAxis()) : xAxis();
    return vBarSide() == OppositeSide ? mirroredAxis(yAxis()) : yAxis();
}

bool ScrollZoomer::needsBar(Qt::Orientation orientation) const
{
    const Qt::ScrollBarPolicy policy = orientation == Qt::Horizontal ? hBarPolicy() : vBarPolicy();
    if (policy == Qt::ScrollBarAlwaysOff)
        return false;
    if (policy == Qt::ScrollBarAlwaysOn)
        return true;
    // As needed means that the zoom rectangle ends inside the base on at least one side. With a
    // base of 0 to 100, a view of 20 to 30 needs a bar and a view of 0 to 100 does not.
    const QRectF base = zoomBase();
    const QRectF rect = zoomRect();
    if (orientation == Qt::Horizontal)
        return rect.left() > base.left() || rect.right() < base.right();
    return rect.top() > base.top() || rect.bottom() < base.bottom();
}

// Creates the bar on first use and returns the same one afterwards. The states must exist, since
// the pointer is used unchecked; updateBars tests this first.
ScrollBar* ScrollZoomer::barFor(Qt::Orientation orientation)
{
    ScrollBarState* state = orientation == Qt::Vertical ? verticalState.get() : horizontalState.get();
    if (state->bar)
        return state->bar;
    state->bar = new ScrollBar(orientation, canvas());
    // A new bar starts hidden so that updateBars sees it change to shown and adds its thickness to
    // the margin.
    state->bar->hide();
    connect(state->bar, SIGNAL(valueChanged(Qt::Orientation, double, double)), this,
        SLOT(scrollBarMoved(Qt::Orientation, double, double)));
    return state->bar;
}

bool ScrollZoomer::barVisible(const ScrollBar* bar) const
{
    // Visibility is asked relative to the canvas, so a shown bar counts even while the chart's
    // window is not on screen.
    return bar && bar->isVisibleTo(canvas());
}

void ScrollZoomer::rescale()
{
    QwtPlotZoomer::rescale();
    updateBars();
}

void ScrollZoomer::updateBars()
{
    QWidget* c = canvas();
    if (!c || !horizontalState)
        return;
    QwtPlotLayout* layout = plot()->plotLayout();
    const QRectF base = zoomBase();
    const QRectF rect = zoomRect();
    for (Qt::Orientation o : { Qt::Horizontal, Qt::Vertical }) {
        const int axis = barAxis(o);
        ScrollBar* existing = o == Qt::Horizontal ? horizontalState->bar : verticalState->bar;
        if (needsBar(o)) {
            ScrollBar* bar = barFor(o);
            bar->setPalette(plot()->palette());
            if (o == Qt::Horizontal) {
                bar->setBase(base.left(), base.right());
                bar->moveSlider(rect.left(), rect.right());
            } else {
                // Zoom rectangles are in axis values, so top is the smaller y and bottom the
                // larger one, and the bar gets its range in ascending order.
                bar->setBase(base.top(), base.bottom());
                bar->moveSlider(rect.top(), rect.bottom());
            }
            // The margin grows only on the change from hidden to shown. Adding it on each call
            // would shrink the plot area with every rescale.
            if (!barVisible(bar)) {
                bar->show();
                layout->setCanvasMargin(layout->canvasMargin(axis) + bar->thickness(), axis);
            }
        } else if (barVisible(existing)) {
            existing->hide();
            layout->setCanvasMargin(layout->canvasMargin(axis) - existing->thickness(), axis);
        }
    }
    if (needsBar(Qt::Horizontal) && needsBar(Qt::Vertical)) {
        if (!filler) {
            filler = new QWidget(c);
            filler->setPalette(plot()->palette());
        }
        filler->show();
    } else if (filler) {
        filler->hide();
    }
    // Must come last, because layoutBars reads the visibility settled above.
    layoutBars(c->contentsRect());
}

void ScrollZoomer::layoutBars(const QRect& rect)
{
    if (!horizontalState)
        return;
    ScrollBar* hBar = horizontalState->bar;
    ScrollBar* vBar = verticalState->bar;
    const int hExt = hBar ? hBar->thickness() : 0;
    const int vExt = vBar ? vBar->thickness() : 0;
    const bool hShown = barVisible(hBar), vShown = barVisible(vBar);
    if (hShown) {
        int x = rect.x();
        // QRect's bottom is top + height - 1, hence the + 1: with a height of 300 from 0 and a bar
        // 16 thick, y is 299 - 16 + 1 = 284 and the bar covers rows 284 to 299.
        const int y = barAxis(Qt::Horizontal) == QwtPlot::xTop ? rect.top() : rect.bottom() - hExt + 1;
        int w = rect.width();
        if (vShown) {
            if (barAxis(Qt::Vertical) == QwtPlot::yLeft)
                x += vExt;
            // With a width of 400 from 0 and a vertical bar 16 thick on the right, that bar starts
            // at 399 - 16 = 383; the width here becomes 383, so this one ends at column 382, just
            // before it.
            w -= vExt + 1;
        }
        hBar->setGeometry(x, y, w, hExt);
    }
    if (vShown) {
        const int x = barAxis(Qt::Vertical) == QwtPlot::yLeft ? rect.left() : rect.right() - vExt;
        int y = rect.y();
        int h = rect.height();
        if (hShown) {
            if (barAxis(Qt::Horizontal) == QwtPlot::xTop)
                y += hExt;
            h -= hExt;
        }
        vBar->setGeometry(x, y, vExt, h);
    }
    // The filler takes its corner from both bars' geometry, so it can be placed only after them.
    if (hShown && vShown && filler)
        filler->setGeometry(vBar->geometry().x(), hBar->geometry().y(), vExt, hExt);
}

bool ScrollZoomer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == canvas() && horizontalState) {
        if (event->type() == QEvent::Resize) {
            const QFrame* frame = qobject_cast<const QFrame*>(canvas());
            const int fw = frame ? frame->frameWidth() : 0;
            const QSize size = canvas()->size();
            // The bars belong inside the frame: a canvas of 600 x 400 with a frame of 2 gives a
            // rectangle of 596 x 396 at (2, 2).
            layoutBars(QRect(fw, fw, size.width() - 2 * fw, size.height() - 2 * fw));
        } else if (event->type() == QEvent::ChildRemoved) {
            // The child may already be partly destroyed when this event arrives, so its address is
            // compared and nothing is called on it.
            const QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child == filler)
                filler = nullptr;
            else if (child == horizontalState->bar)
                horizontalState->bar = nullptr;
            else if (child == verticalState->bar)
                verticalState->bar = nullptr;
        }
    }
    return QwtPlotZoomer::eventFilter(watched, event);
}

// Only the lower end is needed, since moveTo keeps the rectangle's size. The other axis passes its
// present position and so stays put.
void ScrollZoomer::scrollBarMoved(Qt::Orientation o, double min, double)
{
    if (o == Qt::Horizontal)
        moveTo(QPointF(min, zoomRect().top()));
    else
        moveTo(QPointF(zoomRect().left(), min));
    // moveTo does not report the move itself, so listeners learn of a scroll from this signal.
    emit zoomed(zoomRect());
}
