/*
 * Turns events of the dialog into signals, sent synchronously from within the handlers.
 */
#include "app/EnhDialog.h"

#include <QKeyEvent>
#include <QResizeEvent>

EnhDialog::EnhDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
}

void EnhDialog::keyPressEvent(QKeyEvent* event)
{
    // The event lives only during this call; receivers must not keep the pointer.
    emit sigKeyEvent(event);
    event->ignore();
}

void EnhDialog::focusInEvent(QFocusEvent*)
{
}

void EnhDialog::focusOutEvent(QFocusEvent*)
{
}

void EnhDialog::resizeEvent(QResizeEvent* event)
{
    emit sigWidgetResize(event->size());
}

void EnhDialog::showEvent(QShowEvent*)
{
}

void EnhDialog::hideEvent(QHideEvent*)
{
    // A minimised window may be hidden too, which is not reported.
    if (!isMinimized())
        emit sigWidgetHide();
}
