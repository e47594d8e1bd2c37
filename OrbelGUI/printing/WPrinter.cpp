#include "OrbelGUI/printing/WPrinter.h"

WPrinter::WPrinter(QWidget* mainWindow, const char* name, Qt::WindowFlags flags) : QDialog(mainWindow, flags)
{
    if (name)
        setObjectName(QString::fromUtf8(name));
}

void WPrinter::setup(QPrinter* sharedPrinter, QWidget* view, QWidget* mainWindow)
{
    printer = sharedPrinter;
    view3D = view;
    main = mainWindow;
}
