#pragma once

#include "views/MainWindowServices.h"

#include <QMainWindow>

class QAction;

// The object manager panel: the project's objects, their creation tools and commands. So far it
// serves the map windows through the views' ObjectWindowLink (zoom onto objects, new objects as an
// undo step, the list's selection mode, ending a creation mode); its tree, tools and commands come
// with the object manager.
class WinObject : public QMainWindow, public ObjectWindowLink {
    Q_OBJECT
public:
    WinObject();

    // The 2D view shows the box of the objects' map positions.
    void zoomToObjects(const std::vector<KtGeoObject*>& objects) override;
    // The object joins the project at the top level as the undo step "Objekt erstellt".
    void addNewObject(KtGeoObject* object) override;
    void setListMultiSelection(bool multi) override { multiSelection = multi; }
    bool isListMultiSelection() const { return multiSelection; }
    void endCreationMode() override { resetToolModes(nullptr); }
    // Unchecks the creation actions but the one to keep (none for null).
    void resetToolModes(QAction* keep);

    QAction* createTextPointAction = nullptr;
    QAction* createImagePointAction = nullptr;
    QAction* createMarkerPointAction = nullptr;
    QAction* createAnnotationAction = nullptr;
    // The action that ends object creation (select mode).
    QAction* selectModeAction = nullptr;
    // Commands the ribbon triggers by name; they run with the object manager's commands.
    QAction* fileImportAction = nullptr;
    QAction* fileExportAction = nullptr;
    QAction* datei_Projekt_Container_expand_Action = nullptr;
    QAction* datei_Projekt_Container_packing_Action = nullptr;
    QAction* editDeleteObjectAction = nullptr;
    QAction* editCopyObjectAction = nullptr;
    QAction* fileConvertPOIAction = nullptr;
    QAction* createLineAction = nullptr;
    QAction* createAreaAction = nullptr;
    QAction* zoomSelection2DAction = nullptr;
    QAction* zoomSelection3DAction = nullptr;

    // A new routing path for the routing panel; comes with the object manager's commands.
    void createRoutingPath() {}

    // Opens a file given by name (the command line's).
    bool openFile(const QString& fileName);

    // The proposed export file name of an object name: every character outside letters, digits,
    // the German umlauts and ß, blank and -.#~'$!_()[]{}@ becomes "_"; white space simplified.
    static QString safeFileName(const QString& name);

signals:
    void sigPathActive(bool active);

public slots:
    void slotPoiPositionChanged() {}
    void slotElevationChanged() {}
    void slotResetSubWindowPicking() {}
    void slotCircle() {}
    void slotAddBearing() {}
    void slotImportGeoRef() {}
    void slotShowLocr() {}

private:
    bool multiSelection = false;

    // --- File import and export (WinObjectFiles.cpp) ---
public:
    // Imports one file, its format chosen by its suffix; a failure is reported in a box. Nothing
    // for an empty path. Clears the undo stack afterwards.
    void importFile(const QString& path);
    // The filters of the export dialog for the selection and the current object; empty when
    // nothing is selected.
    QString exportFilterList() const;

    // The object whose property page is shown; null for none. Not owned.
    KtGeoObject* currentObject = nullptr;

public slots:
    void slotImport();
    void slotExport();

signals:
    void sigUpdate2D();
    void sigUpdate3D();

private:
    // Runs the import of one file; answers false when the user declined to go on with the rest.
    bool importOne(const QString& path, bool askToGoOn);
};
