#pragma once

#include "app/config/ConfigHost.h"
#include "geometry/base/P2D.h"
#include "views/MainWindowServices.h"

#include <QDateTime>
#include <QMainWindow>

#include <memory>
#include <vector>

class DrawableObject;
class QGroupBox;
class VersionControl;
class Win2D;
class Win3D;
class Win3DDummy;
class WMinCamera;
class WinObject;
class WPrintPath;
class WSunlight;

// The main window: the 2D and the 3D map window side by side below the ribbon, whose print and
// export groups the start-up disables when OpenGL is too old. It owns its part of the user
// settings file (WINDOW_SETTINGS) and registers itself for it, and serves the views
// (MainWindowServices). One per process (mainWindow()).
class WinPyrel : public QMainWindow, public WindowSettingsOwner, public MainWindowServices {
    Q_OBJECT
public:
    // productName: NAME_LANG of the product; configFile: the 3D settings file of the first 3D data
    // basis; dataPathPrefix: the folder prefix of the 3D data.
    WinPyrel(const QString& productName, const char* configFile, const char* dataPathPrefix, QWidget* parent,
        const char* name, Qt::WindowFlags flags);
    ~WinPyrel() override;

    // The process-wide main window, null before it exists.
    static WinPyrel* mainWindow();

    Win2D* win2D() const { return window2D; }
    Win3D* win3D() const { return window3D; }
    WSunlight* sunlightWindow() const { return sunWindow; }
    // The placeholder of a product without the 3D mode; null otherwise.
    Win3DDummy* win3DPlaceholder() const { return placeholder3D; }
    WMinCamera* cameraPositionDialog() const { return cameraDialog; }
    QGroupBox* groupBox_look_print = nullptr;
    QGroupBox* groupBox_look_export = nullptr;

    void setIcons(const QPixmap& logo);
    // Refreshes the windows and the shown vector features from the user settings and emits
    // sigApplyOptions.
    void applyOptions();
    // Shows the features that a VECTORSETTINGS text ticks (nothing for a text of fewer than four
    // parts, or without the product's features).
    static void applyVectorSettings(const QString& state);
    // Restores the window layout and shows the window.
    void restoreLayout();
    // The windows follow the product switch of the version control.
    void connectProductSwitch(VersionControl* versionControl);
    // Takes the current 3D camera and 2D eye as the start views of the user settings.
    void storeStartViews();
    // Opens a project file; "Fehler beim Laden des Projektes!" when it can't be loaded.
    bool loadProject(const QString& fileName);
    // Imports a track or overlay file by its extension; false when it can't be imported.
    bool importFile(const QString& fileName);
    // The edition hooks: the first does nothing, the second starts the training-software link.
    void firstEditionHook();
    void secondEditionHook();

    QWidget* mainWindowWidget() override { return this; }
    bool camera3D(Camera& camera) override;
    // The path and add-point mode of the path editing logic.
    PathEditState pathEditState() override;
    DispManager* displayManager3D() override;
    void slotUpdate2D() override;
    void slotUpdate3D() override;
    void slotActivatePicking(bool on) override;
    void slotActivateSelection(bool on) override;
    // The camera dialog shows the 3D camera.
    void slotAktPosition(const Camera& camera) override;
    // Shows the sun position window.
    void slotLight(bool on) override;
    void showProfile(Path* path) override;
    bool printImage(const QImage& image, int mode, const BBox2D& area) override;
    bool hasLinePrinter() override { return linePrinter != nullptr; }
    void printAlongSelectedLine() override;
    PathEditing* pathEditing() override;
    ObjectWindowLink* objectWindow() override;
    LinePoiConnectQuestion* createLinePoiConnectQuestion(QWidget* parent) override;
    WinObject* objectPanel() const { return objects; }

    void restoreWindowSettings(XML_File& section) override;
    void saveWindowSettings(XML_File& section) override;

protected:
    // Ending the program: with AUTOSAVECONFIG the user settings are saved (with AUTOSAVEVIEW the
    // current 3D and 2D views become the start views first).
    void closeEvent(QCloseEvent* event) override;

public slots:
    void slotMediumRemoved(int drive);
    void slotMediumInserted(int drive);
    // Pick results of the 2D view: passed on while the picking mode is on.
    void slotGetPickedPoint2D(P2D point);
    // The drawables of the 2D view at the position (radius passed on), while selection picking is on.
    void slotGetSelectedDrawables2D(P2D position, int radius);

signals:
    void sigApplyOptions();
    void sig2DPointPicked(P2D point);
    void sigSelectedDrawables2D(std::vector<DrawableObject*> drawables);

private:
    Win2D* window2D = nullptr; // owned by the widget tree
    Win3D* window3D = nullptr;
    Win3DDummy* placeholder3D = nullptr;
    WMinCamera* cameraDialog = nullptr;  // a child
    WinObject* objects = nullptr;  // owned
    WPrintPath* linePrinter = nullptr;  // a child
    bool pointPicking = false;
    bool selectionPicking = false;
    WSunlight* sunWindow = nullptr; // owned by the widget tree
    std::unique_ptr<QDateTime> sunDateTime; // the moment the sun window shows
};
