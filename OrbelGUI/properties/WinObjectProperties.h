#pragma once

#include <QWidget>

class QStackedWidget;
class WinPathProperties;
class WinRoutingPathProperties;

// The property pages of the selected object on the side panel's property page: a stack with one
// page per kind of object. So far it holds the line page and the routing line page.
class WinObjectProperties : public QWidget {
    Q_OBJECT
public:
    explicit WinObjectProperties(QWidget* page);

    QStackedWidget* pageStack = nullptr; // children
    WinPathProperties* winPathProperties = nullptr;
    WinRoutingPathProperties* winRoutingPathProperties = nullptr;
};
