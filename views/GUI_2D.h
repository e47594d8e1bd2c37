#pragma once

class QAction;
class QMainWindow;
class QStatusBar;
class QWidget;

// The form of the 2D map window: its actions (map tools, view commands, image output, line editing,
// routing, photo layer and slideshow) with texts, tool tips, shortcuts and icons, the central
// widget "widget" (which the window replaces by its view) and the status bar "status". The actions
// sit in no menu or tool bar: they act through their shortcuts, the window's connections and the
// main window's ribbon. Texts are translated in the context "GUI_2D".
class Ui_GUI_2D {
public:
    QAction* AShowGrid = nullptr;
    QAction* AScaleBar = nullptr;
    QAction* AViewAll = nullptr;
    QAction* A2D3D = nullptr;
    QAction* A3D2D = nullptr;
    QAction* ACopy = nullptr;
    QAction* APrint = nullptr;
    QAction* ASave = nullptr;
    QAction* APrinterSetup = nullptr;
    QAction* AClose = nullptr;
    QAction* AZoom = nullptr;
    QAction* APan = nullptr;
    QAction* ADistance = nullptr;
    QAction* AArea = nullptr;
    QAction* ASelect = nullptr;
    QAction* AZoomOut = nullptr;
    QAction* AProfile = nullptr;
    QAction* APrintLine = nullptr;
    QAction* actionAddPointAtEnd = nullptr;
    QAction* actionAddPointAtBegin = nullptr;
    QAction* actionAddPointBeforeCurrentPos = nullptr;
    QAction* actionAddPointAfterCurrentPos = nullptr;
    QAction* actionDelPoint = nullptr;
    QAction* actionSplittLine = nullptr;
    QAction* actionReverseLine = nullptr;
    QAction* actionSetRoutingStart = nullptr;
    QAction* actionSetRoutingEnd = nullptr;
    QAction* actionAddRoutingPoint = nullptr;
    QAction* actionEndRouting = nullptr;
    QAction* actionRoundTrip = nullptr;
    QAction* actionZoomOnSelection = nullptr;
    QAction* actionFullscreen = nullptr;
    QAction* actionSetBridge = nullptr;
    QAction* actionDelBridge = nullptr;
    QAction* actionShowPhotoLayer = nullptr;
    QAction* actionDia = nullptr;
    QWidget* widget = nullptr;
    QStatusBar* status = nullptr;

    // Makes the actions (children of the window, added to it so that their shortcuts work), the
    // central widget and the status bar; names the window "GUI_2D" when it has no name yet.
    void setupUi(QMainWindow* window);
    void retranslateUi(QMainWindow* window);
};
