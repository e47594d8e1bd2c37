/*
 * Builds the plain entry holder, passing its parent to QWidget.
 */
#include "OrbelGUI/mainwindow/WinFastSearchPopupList.h"

WinFastSearchPopupList::WinFastSearchPopupList(QWidget* parent)
    : QWidget(parent)
{
}
