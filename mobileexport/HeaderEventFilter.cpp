/*
 * Translates mouse buttons on the watched object into signals, swallowing only the right press.
 */
#include "mobileexport/HeaderEventFilter.h"

#include <QMouseEvent>

bool HeaderEventFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            emit rightButtonPress(mouse->globalPos());
            return true;
        }
        if (mouse->button() == Qt::LeftButton)
            emit leftButtonPressed(true);
    } else if (event->type() == QEvent::MouseButtonRelease) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            emit leftButtonPressed(false);
    }
    // The base class returns false, so left clicks still reach the header for its own handling.
    return QObject::eventFilter(watched, event);
}
