#include "OrbelGUI/properties/WinObjectProperties.h"

#include "OrbelGUI/pathtools/WinPathProperties.h"
#include "OrbelGUI/properties/WinRoutingPathProperties.h"

#include <QStackedWidget>
#include <QVBoxLayout>

WinObjectProperties::WinObjectProperties(QWidget* page) : QWidget(page)
{
    setObjectName(QStringLiteral("WinObjectProperties"));
    pageStack = new QStackedWidget(this);
    pageStack->addWidget(new QWidget(pageStack));
    winPathProperties = new WinPathProperties(pageStack);
    winPathProperties->setObjectName(QStringLiteral("winPathProperties"));
    pageStack->addWidget(winPathProperties);
    winRoutingPathProperties = new WinRoutingPathProperties(pageStack);
    pageStack->addWidget(winRoutingPathProperties);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pageStack);
}
