#include "OrbelGUI/printing/WPrintPoster.h"

WPrintPoster::WPrintPoster(QWidget* mainWindow, const char* name, Qt::WindowFlags flags)
    : QDialog(mainWindow, flags)
{
    if (name)
        setObjectName(QString::fromUtf8(name));
}

void WPrintPoster::setup(QPrinter* sharedPrinter, QWidget* view, QWidget* mainWindow)
{
    printer = sharedPrinter;
    view3D = view;
    main = mainWindow;
}

void WPrintPoster::showDialog()
{
    show();
}
