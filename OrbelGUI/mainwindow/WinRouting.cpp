#include "OrbelGUI/mainwindow/WinRouting.h"

WinRouting::WinRouting(QWidget* page) : QWidget(page)
{
    setObjectName(QStringLiteral("WinRouting"));
}

void WinRouting::slotEndRouting()
{
    pointPicking = false;
    ++endings;
}
