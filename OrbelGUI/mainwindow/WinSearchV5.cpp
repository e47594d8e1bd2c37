#include "OrbelGUI/mainwindow/WinSearchV5.h"

WinSearchV5::WinSearchV5(QWidget* page) : QWidget(page)
{
    setObjectName(QStringLiteral("WinSearchV5"));
}
