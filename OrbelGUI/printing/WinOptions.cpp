#include "OrbelGUI/printing/WinOptions.h"

WinOptions::WinOptions(QWidget* mainWindow) : QDialog(mainWindow)
{
    setObjectName(QStringLiteral("WinOptions"));
}
