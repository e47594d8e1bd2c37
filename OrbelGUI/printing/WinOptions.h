#pragma once

#include "OrbelGUI/printing/GUI_Options.h"
#include "engine3d/core/Camera.h"

#include <QDialog>

#include <functional>

// The settings dialog "Einstellungen": coordinate display, 2D and 3D view options, folders, camera
// opening angle, start views, language, start-up behaviour, proxy and the photo-layer cache. Every
// control is loaded from ConfigManager whenever the dialog shows; OK writes them all back, saves the
// settings file and emits sigApplyOptions; Cancel stores nothing. A few controls act at once (the
// camera angle on the 3D camera, the language, a sub-system, the start views, the photo cache).
class WinOptions : public QDialog, public Ui_GUI_Options {
    Q_OBJECT
public:
    explicit WinOptions(QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

    void loadValues();
    void applyValues();
    void applyCoordSystem();
    // Make CoordManager follow the stored COORD_SYSTEM and COORD_SUBSYSTEM (after sigApplyOptions).
    void syncCoordSystem();
    void syncCoordSubSystem();

    // What "Cache löschen" runs; the photo layer installs its own. Without one the 2D view clears
    // its photo cache (when there is a 2D view).
    using PhotoCacheClearer = std::function<void()>;
    static void setPhotoCacheClearer(PhotoCacheClearer clearer);
    // Run when OK leaves the project folder field at ConfigManager's project folder: the main window
    // forgets the folder of its project dialogs.
    void setProjectFolderReset(std::function<void()> reset) { projectFolderReset = std::move(reset); }

signals:
    void sigApplyOptions();
    void sigSaveOptions();
    void sigCameraChanged(Camera camera);
    void sigRepaintSurveyMap();

public slots:
    virtual void slotActivatedCoordSystem(int index);
    virtual void slotActivatedSubSystem(int subSystem);
    virtual void slotApply();
    virtual void slotCancel();
    virtual void slotLoadDefaults();
    virtual void slotScaleFoVMove(int value);
    virtual void slotScaleFoVEdit();
    virtual void slotChooseGridColor();
    virtual void slotScaleMove(int value);
    virtual void slotScaleEdit();
    virtual void slotSmoothingMove(int) { }
    virtual void slotSmoothingEdit() { }
    virtual void slotNewStartPos();
    virtual void slotNewStartPos2D();
    virtual void slotChooseProjectDir();
    virtual void slotChooseTourDir() { }
    virtual void slotChooseImportDir();
    virtual void slotChooseExportDir();
    virtual void slotLanguageSelection(int index);
    virtual void slotProxyTypeSelection(int type);
    virtual void slotAutoSaveChanged(int);
    virtual void slotTutAutoStart(int) { }
    void slotPhotolayerCacheSizeChanged();
    void slotPhotolayerCacheDir();
    void slotDeletePhotolayerCache();
    void slotResetPhotolayerCacheDir();

    // The main window's name for reloading the pages.
    void refreshDependentPages() { loadValues(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillSubSystems(int system, int current);
    void chooseFolder(QLineEdit* field, const char* title);

    int lastProxyType = 0;
    QString customProxyHost;
    int customProxyPort = 0;
    std::function<void()> projectFolderReset;
};
