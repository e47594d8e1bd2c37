#include "OrbelGUI/mainwindow/WinPathFlight.h"

#include <QCloseEvent>

WinPathFlight::WinPathFlight(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("WinPathFlight"));
}

void WinPathFlight::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit sigClosed();
}
