#include "OrbelGUI/properties/WinRoutingPathProperties.h"

WinRoutingPathProperties::WinRoutingPathProperties(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("winRoutingPathProperties"));
}
