#include "mobileexport/WinMobileSelect.h"

#include <QCloseEvent>

WinMobileSelect::WinMobileSelect(QWidget* mainWindow, Qt::WindowFlags flags) : QDialog(mainWindow, flags)
{
    setObjectName(QStringLiteral("WinMobileSelect"));
}

void WinMobileSelect::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    emit sigShow(true);
}

void WinMobileSelect::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    emit sigClose(false);
}
