#include "OrbelGUI/mainwindow/WLegend.h"

WLegend::WLegend(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("WLegend"));
}
