/*
 * Passes mouse events on as signals without calling the QwtPlot handlers; the copy lives only
 * during the emit, so slots mustn't keep its address.
 */
#include "OrbelGUI/profile/NQwtPlot.h"

#include <QMouseEvent>

NQwtPlot::NQwtPlot(const QwtText& title, QWidget* parent)
    : QwtPlot(title, parent)
{
}

void NQwtPlot::mousePressEvent(QMouseEvent* event)
{
    const QMouseEvent copy(*event);
    emit mousePressed(copy);
}

void NQwtPlot::mouseReleaseEvent(QMouseEvent* event)
{
    const QMouseEvent copy(*event);
    emit mouseReleased(copy);
}

void NQwtPlot::mouseMoveEvent(QMouseEvent* event)
{
    const QMouseEvent copy(*event);
    emit mouseMoved(copy);
}
