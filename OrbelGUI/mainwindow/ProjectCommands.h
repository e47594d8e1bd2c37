#pragma once

#include "app/UserDatabase.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QWidget;

// What the project commands need of the main window beyond the project itself: the views, the
// object panel, the settings and the end of the process.
class ProjectCommandHost {
public:
    virtual ~ProjectCommandHost() = default;
    // Before a project is loaded over the open one: point picking off, the object panel's mode ended.
    virtual void prepareProjectLoad() = 0;
    // A new project is open: the line page's edit mode off.
    virtual void projectStarted() = 0;
    // A project was loaded: the object panel takes all objects and shows them in the 2D view.
    virtual void projectLoaded() = 0;
    // The exit with AUTOSAVECONFIG: the start views (only with AUTOSAVEVIEW), the layout, the
    // settings file and the layout again.
    virtual void saveStartViews() = 0;
    virtual void saveLayout() = 0;
    virtual void saveSettings() = 0;
    // Ends the process at once with exit code 0.
    virtual void endProcess() = 0;
};

// The project commands of the main window: new, load, add, save, save as, close, the recent projects
// and the exit. Questions and file dialogs go through the prompt layer, files through ProjectManager.
// The window title is always the title prefix followed by the project's display name.
//
// A save that fails inside the close question, or a save-as whose dialog is cancelled, stops the
// command that asked (new, load, close, exit) as Cancel does: the project stays open and modified.
class ProjectCommands {
    Q_DECLARE_TR_FUNCTIONS(WinPyrel)
public:
    enum CloseResult { NotClosed = 0, Closed = 1, Cancelled = 2 };
    enum SaveResult { SaveFailed, Saved, SaveCancelled };

    // window: parent of the boxes and owner of the title; addAction: enabled after every successful
    // new, load or save, disabled after a close; recentMenu: gets the recent files after its first
    // entries.
    ProjectCommands(
        QWidget* window, ProjectCommandHost* host, const QString& titlePrefix, QAction* addAction, QMenu* recentMenu);
    ~ProjectCommands();

    bool newProject();
    // A null file name asks for one.
    bool loadProject(const QString& fileName);
    bool addProjects();
    SaveResult saveProject();
    SaveResult saveProjectAs();
    CloseResult closeProject();
    // Returns only when the user cancelled (or a save failed); otherwise the process ends.
    void exitApplication();
    // The same; beforeEnd runs once the exit is certain (the project closed, the settings saved),
    // just before the process ends.
    void exitApplication(const std::function<void()>& beforeEnd);

    // The slots' parts that enable or disable the add command.
    void slotNewProject();
    void slotLoadProject();
    void slotSaveProject();
    void slotSaveAs();
    void slotCloseProject();
    // A recent-project menu entry: the new-project entry or a file.
    void menuTriggered(QAction* action);

    void rebuildRecentProjects();
    const std::vector<QAction*>& recentActionList() const { return recentActions; }
    QAction* newEmptyProjectAction() const { return newEmptyAction; }
    void setNewEmptyProjectAction(QAction* action) { newEmptyAction = action; }
    void updateTitle();
    // The next project open or save dialog starts in the settings' project folder again.
    void forgetProjectFolder() { projectFolderFilled = false; }

private:
    // One box of what the last open or add left out: the values that did not read and the picture
    // files that could not be found.
    void tellWhatWasLeftOut(const QString& title);
    QStringList chooseProjectFiles(bool several, const QString& captionPrefix);
    void fillProjectFolder();
    void addRecentProject(const QString& fileName);

    QWidget* window;
    ProjectCommandHost* host;
    QString titlePrefix;
    QAction* loadAddProjectAction;
    QMenu* recentProjectMenu;
    QAction* newEmptyAction = nullptr;
    QString projectFolder;
    bool projectFolderFilled = false;
    std::vector<QAction*> recentActions; // owned by the menu
    std::vector<std::unique_ptr<LastOpenedProjectRecord>> recentProjects;
};
