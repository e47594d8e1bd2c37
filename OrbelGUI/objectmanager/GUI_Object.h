/*
 * Holds plain pointers to the parts of the object manager window, which setupUi creates and
 * retranslateUi labels. They are null before setupUi, and since the window owns the parts through
 * Qt's parent relation, they dangle once it is destroyed.
 */
#pragma once

class ObjectListView;
class QAction;
class QGridLayout;
class QMainWindow;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

// The form of the object manager window: the object tree, the creation and editing toolbars, the
// menu bar and the actions (their shortcuts work application-wide also while the main window hides
// bar and toolbars). Texts are translated in the context "GUIObject".
class Ui_GUIObject {
public:
    // Each action is created from its row in actionRows; one added here without a row stays null.
    QAction* createTextPointAction = nullptr;
    QAction* createImagePointAction = nullptr;
    QAction* createMarkerPointAction = nullptr;
    QAction* createAnnotationAction = nullptr;
    QAction* usePointDigiModusAction = nullptr;
    QAction* fileImportAction = nullptr;
    QAction* fileExportAction = nullptr;
    QAction* createLineAction = nullptr;
    QAction* createPolygonAction = nullptr;
    QAction* fileConvertPOIAction = nullptr;
    QAction* editCopyObjectAction = nullptr;
    QAction* editDeleteObjectAction = nullptr;
    QAction* editFocus2DAction = nullptr;
    QAction* editFocus3DAction = nullptr;
    QAction* fileCloseObjectManagerAction = nullptr;
    QAction* editUndoAction = nullptr;
    QAction* editRedoAction = nullptr;
    QAction* lockAllAction = nullptr;
    QAction* hideAllAction = nullptr;
    QAction* unlockAllAction = nullptr;
    QAction* showAllAction = nullptr;
    QAction* loadProject_Action = nullptr;
    QAction* loadAddProjectAction = nullptr;
    QAction* saveProject_Action = nullptr;
    QAction* saveProjectAs_Action = nullptr;
    QAction* datei_Projekt_Container_packing_Action = nullptr;
    QAction* datei_Projekt_Container_expand_Action = nullptr;
    QAction* actionObjekteigenschaften = nullptr;
    QAction* actionCreateFolder = nullptr;
    QAction* actionTourExportCadenzoII = nullptr;
    QAction* bearingAction = nullptr;
    QAction* actionCircle = nullptr;
    QAction* actionShowLocr = nullptr;
    QAction* action_GeorefPic = nullptr;

    QWidget* widget = nullptr;
    QGridLayout* gridLayout = nullptr;
    // Created as a child of widget, the central widget, and laid out by gridLayout.
    ObjectListView* objectTree = nullptr;
    QToolBar* CreateToolbar = nullptr;
    QToolBar* EditToolbar = nullptr;
    QMenuBar* MenuBarEditor = nullptr;
    QMenu* Datei = nullptr;
    QMenu* Bearbeiten = nullptr;
    QMenu* Erstellen = nullptr;
    QMenu* menuMobileDevice = nullptr;

    // To be called once, before any member is used; a second call would create a second set of
    // parts and redirect the pointers to it.
    void setupUi(QMainWindow* window);
    // Needs setupUi to have run, as it uses the pointers without checking them.
    void retranslateUi(QMainWindow* window);
};

namespace Ui {
// Adds nothing; it offers the form under the Ui::GUIObject name customary for Qt forms.
class GUIObject : public Ui_GUIObject { };
} // namespace Ui
