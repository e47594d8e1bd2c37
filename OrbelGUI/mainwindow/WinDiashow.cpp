#include "OrbelGUI/mainwindow/WinDiashow.h"

#include <QCloseEvent>

WinDiashow::WinDiashow(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("WinDiashow"));
}

void WinDiashow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit sigClosed();
}
