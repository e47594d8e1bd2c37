#include "OrbelGUI/printing/WPrinter.h"

namespace {
WPrinter* current = nullptr;
}

WPrinter::WPrinter(QWidget* mainWindow, const char* name, Qt::WindowFlags flags) : QDialog(mainWindow, flags)
{
    if (name)
        setObjectName(QString::fromUtf8(name));
}

WPrinter::~WPrinter()
{
    if (current == this)
        current = nullptr;
}

WPrinter* WPrinter::instance()
{
    return current;
}

void WPrinter::setup(QPrinter* sharedPrinter, QWidget* view, QWidget* mainWindow)
{
    printer = sharedPrinter;
    view3D = view;
    main = mainWindow;
    current = this;
}
