#pragma once

class QAction;
class QMainWindow;
class QStatusBar;
class QWidget;

// The form of the 3D map window: its nineteen actions (image output, camera commands, view options,
// sun, flight, fog, full screen) with texts, tool tips, shortcuts and icons, the central widget
// "widget" (which the window replaces by its view) and the status bar "status". The actions sit in no
// menu or tool bar: they act through their shortcuts, the window's connections and the main window's
// ribbon. Texts are translated in the context "GUI_3D".
class Ui_GUI_3D {
public:
    QAction* ACopy = nullptr;
    QAction* ASave = nullptr;
    QAction* APrint = nullptr;
    QAction* A2D3D = nullptr;
    QAction* A3D2D = nullptr;
    QAction* ABirdView = nullptr;
    QAction* AStraight = nullptr;
    QAction* ALeft = nullptr;
    QAction* ARight = nullptr;
    QAction* APrintSetup = nullptr;
    QAction* AClose = nullptr;
    QAction* AViewAll = nullptr;
    QAction* AGreen = nullptr;
    QAction* AMap = nullptr;
    QAction* ACamWin = nullptr;
    QAction* ALight = nullptr;
    QAction* AFlight = nullptr;
    QAction* AFog = nullptr;
    QAction* actionFullscreen = nullptr;
    QWidget* widget = nullptr;
    QStatusBar* status = nullptr;

    // Makes the actions (children of the window, added to it so that their shortcuts work), the
    // central widget and the status bar; names the window "GUI_3D" when it has no name yet.
    void setupUi(QMainWindow* window);
    void retranslateUi(QMainWindow* window);
};
