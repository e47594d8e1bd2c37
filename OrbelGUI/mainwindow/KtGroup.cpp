/*
 * Turns the flat property into a hover flag: set on enter, cleared on leave, before the base class
 * handles the event.
 */
#include "OrbelGUI/mainwindow/KtGroup.h"

KtGroup::KtGroup(QWidget* parent)
    : QGroupBox(parent)
{
    setAttribute(Qt::WA_MouseTracking);
    setAttribute(Qt::WA_Hover);
}

void KtGroup::enterEvent(QEvent* event)
{
    setFlat(true);
    QGroupBox::enterEvent(event);
}

void KtGroup::leaveEvent(QEvent* event)
{
    setFlat(false);
    QGroupBox::leaveEvent(event);
}
