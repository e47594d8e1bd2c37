#include "OrbelGUI/mainwindow/WinUpdater.h"

WinUpdater::WinUpdater(QWidget* mainWindow) : QDialog(mainWindow)
{
    setObjectName(QStringLiteral("WinUpdater"));
}
