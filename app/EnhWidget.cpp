/*
 * Forwards a widget's key, resize and hide events as signals and leaves the other handlers empty.
 */
#include "app/EnhWidget.h"

#include <QKeyEvent>
#include <QResizeEvent>

EnhWidget::EnhWidget(QWidget* parent, const char* name, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    (void)name;
}

void EnhWidget::keyPressEvent(QKeyEvent* event)
{
    emit sigKeyEvent(event);
    // An ignored event goes on to the parent widget, even if a receiver has already acted on it.
    event->ignore();
}

void EnhWidget::focusInEvent(QFocusEvent*)
{
}

void EnhWidget::focusOutEvent(QFocusEvent*)
{
}

void EnhWidget::resizeEvent(QResizeEvent* event)
{
    emit sigWidgetResize(event->size());
}

void EnhWidget::showEvent(QShowEvent*)
{
}

void EnhWidget::hideEvent(QHideEvent*)
{
    // Hiding while minimised sends no signal.
    if (!isMinimized())
        emit sigWidgetHide();
}
