#include "OrbelGUI/pathtools/WinPathProperties.h"

WinPathProperties::WinPathProperties(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("winPathProperties"));
}

void WinPathProperties::slotTextAtPoint() {}
void WinPathProperties::slotSimplify() {}
void WinPathProperties::slotFilter() {}
void WinPathProperties::slotDelHeight() {}
void WinPathProperties::slotRaster() {}
void WinPathProperties::slotGeotagging() {}
void WinPathProperties::slotEditPoints(bool) {}
