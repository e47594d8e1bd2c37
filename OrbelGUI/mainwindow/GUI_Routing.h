#pragma once

class QAction;
class QFrame;
class QHBoxLayout;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The form of the routing panel: the end, clear and settings buttons above the frame of the route
// point rows, and the panel's actions.
class Ui_GUI_Routing {
public:
    QAction* actionDelRoutingPoint = nullptr;
    QAction* actionDelAllRoutingPoints = nullptr;
    QAction* actionMoveRoutingPointOneUp = nullptr;
    QAction* actionMoveRoutingPointOneDown = nullptr;
    QAction* actionRoutingOptions = nullptr;
    QAction* actionEndRouting = nullptr;
    QAction* actionZoomOnPoint = nullptr;
    QAction* actionZoomOnPath = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QToolButton* tbEndRouting = nullptr;
    QToolButton* tbClearRouting = nullptr;
    QToolButton* tbParameter = nullptr;
    QFrame* frRoutingItems = nullptr;

    void setupUi(QWidget* widget);
    void retranslateUi(QWidget* widget);
};

namespace Ui {
class GUI_Routing : public Ui_GUI_Routing { };
} // namespace Ui
