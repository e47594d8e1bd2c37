/*
 * Runs the project commands as chains of dialogs, ProjectManager calls and callbacks to the host.
 * New, load and exit go through closeProject(), which may lead into saveProject() and from there
 * into saveProjectAs(); a cancelled or failed step travels back up as a return value and stops the
 * command. The slot methods wrap the commands and switch the add action by their result. A null
 * file name in ProjectManager stands for "no project open". New, load, add and close empty the
 * undo stack.
 */
#include "OrbelGUI/mainwindow/ProjectCommands.h"

#include "app/Prompt.h"
#include "app/ShellUtilities.h"
#include "app/config/ConfigManager.h"
#include "formats/project/MissingPictures.h"
#include "formats/project/ProjectManager.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/QtUndoStack.h"
#include "views/GuiHelpers.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QWidget>

namespace {

const QString projectSuffix = QStringLiteral(".yqt");

// The message of a failed load, then the file and the reason when the reader gave one.
QString projectFailureText(const QString& message, const QString& reason)
{
    return reason.isEmpty() ? message : message + QStringLiteral("\n\n") + reason;
}

void clearUndo()
{
    if (QtUndoStack* stack = QtUndoStack::instance())
        stack->clear();
}

} // namespace

ProjectCommands::ProjectCommands(
    QWidget* window, ProjectCommandHost* host, const QString& titlePrefix, QAction* addAction, QMenu* recentMenu)
    : window(window)
    , host(host)
    , titlePrefix(titlePrefix)
    , loadAddProjectAction(addAction)
    , recentProjectMenu(recentMenu)
{
}

ProjectCommands::~ProjectCommands() = default;

void ProjectCommands::updateTitle()
{
    window->setWindowTitle(titlePrefix + ProjectManager::instance()->displayName());
}

// Reads the settings' folder once; after that projectFolder follows the user's choices until
// forgetProjectFolder() clears the flag.
void ProjectCommands::fillProjectFolder()
{
    if (projectFolderFilled)
        return;
    projectFolder = ConfigManager::instance()->projectDirectory();
    projectFolderFilled = true;
}

QStringList ProjectCommands::chooseProjectFiles(bool several, const QString& captionPrefix)
{
    fillProjectFolder();
    const QString caption = captionPrefix + tr("Wählen Sie bitte die Projektdatei");
    const QString filter = tr("Projektdateien (*.yqt)");
    // Several names are returned as the prompt gives them, without the suffix and folder steps
    // below.
    if (several)
        return promptOpenFileNames(window, caption, projectFolder, filter);
    QString fileName = promptOpenFileName(window, caption, projectFolder, filter);
    if (fileName.isEmpty())
        return QStringList();
    ensureFileSuffix(fileName, projectSuffix);
    // From here on projectFolder holds a file's path rather than a folder.
    projectFolder = fileName;
    return QStringList(fileName);
}

bool ProjectCommands::newProject()
{
    ProjectManager* project = ProjectManager::instance();
    // The null test must come first: with nothing open closeProject() answers NotClosed, which the
    // comparison would take for a refusal.
    if (!project->fileName().isNull() && closeProject() != Closed)
        return false;
    project->newProject(tr("Neues Projekt"));
    updateTitle();
    host->projectStarted();
    clearUndo();
    return true;
}

bool ProjectCommands::loadProject(const QString& given)
{
    QString fileName = given;
    if (fileName.isNull()) {
        const QStringList chosen = chooseProjectFiles(false, tr("Projekt Laden: "));
        if (chosen.isEmpty())
            return false;
        fileName = chosen.first();
    }
    ProjectManager* project = ProjectManager::instance();
    // The open project is closed only after a file was chosen, so a cancelled file dialog leaves
    // it as it is.
    if (!project->fileName().isNull()) {
        host->prepareProjectLoad();
        if (closeProject() != Closed)
            return false;
    }
    beginWaitCursor();
    clearUndo();
    if (project->open(fileName)) {
        endWaitCursor();
        updateTitle();
        host->projectLoaded();
        addRecentProject(fileName);
        tellWhatWasLeftOut(tr("Projekt laden"));
        return true;
    }
    endWaitCursor();
    promptMessage(PromptIcon::Warning, window, tr("Projekt laden"),
        projectFailureText(tr("Fehler beim Laden des Projektes!"), project->loadError()), QMessageBox::Ok);
    // The former project is closed by now, so a failed load falls back to an empty one. Should the
    // failed open have left a file name behind, newProject() closes that first.
    newProject();
    return false;
}

// Reads what ProjectManager holds at the moment of the call, so addProjects() calls this file by
// file instead of once at the end.
void ProjectCommands::tellWhatWasLeftOut(const QString& title)
{
    const ProjectManager* project = ProjectManager::instance();
    PromptGathering box;
    if (!project->leftOutValues().isEmpty())
        box.add(PromptIcon::Warning, project->leftOutValues());
    if (!project->missingPictures().isEmpty())
        box.add(PromptIcon::Information, missingPicturesText(project->missingPictures()));
    box.show(window, title);
}

bool ProjectCommands::addProjects()
{
    const QStringList files = chooseProjectFiles(true, tr("Projekt hinzuladen: "));
    if (files.isEmpty())
        return false;
    beginWaitCursor();
    // A file that fails gets its box and the loop goes on: of three files with a bad second one,
    // the first and third are still added. The result is therefore true once files were chosen,
    // and false only when the dialog gave none.
    for (const QString& file : files) {
        if (!ProjectManager::instance()->addProject(file)) {
            // The wait cursor is lifted for the box and set again after it, which keeps begin and
            // end paired for the call behind the loop.
            endWaitCursor();
            promptMessage(PromptIcon::Warning, window, tr("Projekt hinzufügen"),
                projectFailureText(
                    tr("Fehler beim Hinzuladen des Projektes!"), ProjectManager::instance()->loadError()),
                QMessageBox::Ok);
            beginWaitCursor();
        } else if (!ProjectManager::instance()->missingPictures().isEmpty()
            || !ProjectManager::instance()->leftOutValues().isEmpty()) {
            endWaitCursor();
            tellWhatWasLeftOut(tr("Projekt hinzufügen"));
            beginWaitCursor();
        }
    }
    endWaitCursor();
    updateTitle();
    clearUndo();
    return true;
}

ProjectCommands::SaveResult ProjectCommands::saveProjectAs()
{
    fillProjectFolder();
    const QString version2 = tr("Projektdateien v2 (*.yqt)");
    QString selected;
    QString fileName
        = promptSaveFileNameAndFilter(window, tr("Speichern Unter: Bitte wählen Sie einen Dateinamen für das Projekt"),
            projectFolder, version2 + QStringLiteral(";;") + tr("Projektdateien v1 (*.yqt)"), &selected);
    if (fileName.isEmpty())
        return SaveCancelled;
    ensureFileSuffix(fileName, projectSuffix);
    // Set before the save, so that after a failure the next dialog starts from the name just
    // tried.
    projectFolder = fileName;
    beginWaitCursor();
    // The chosen filter decides the file version: the v2 text gives 2.0, anything else, an empty
    // selection included, gives 1.0. Offering and comparing the same translated string keeps the
    // two in step in every language.
    const double version = selected.compare(version2, Qt::CaseInsensitive) == 0 ? 2.0 : 1.0;
    if (!ProjectManager::instance()->saveAs(fileName, version)) {
        endWaitCursor();
        promptMessage(PromptIcon::Warning, window, tr("Projekt speichern unter"),
            tr("Projekt konnte nicht gespeichert werden!"), QMessageBox::Ok);
        return SaveFailed;
    }
    projectFolder = fileName;
    updateTitle();
    addRecentProject(fileName);
    endWaitCursor();
    return Saved;
}

ProjectCommands::SaveResult ProjectCommands::saveProject()
{
    ProjectManager* project = ProjectManager::instance();
    // A new project has only a provisional name: ask for the real one first. A cancelled dialog
    // stops the save (rather than writing "Neu.yqt" into the working folder).
    if (project->fileName() == QLatin1String("Neu.yqt")) {
        const SaveResult named = saveProjectAs();
        if (named != Saved)
            return named;
    }
    // After a successful saveProjectAs() control still goes on to save() below, so Saved is
    // returned only when that call succeeds.
    if (project->fileName().isNull()) {
        const SaveResult named = saveProjectAs();
        if (named != Saved)
            return named;
    }
    beginWaitCursor();
    if (project->save()) {
        updateTitle();
        endWaitCursor();
        return Saved;
    }
    endWaitCursor();
    // Abort in the version question: nothing was written and the caller stops, without a failure box.
    if (project->wasCancelled())
        return SaveCancelled;
    promptMessage(PromptIcon::Warning, window, tr("Projekt speichern"), tr("Projekt konnte nicht gespeichert werden!"),
        QMessageBox::Ok);
    return SaveFailed;
}

// NotClosed means that nothing was open, Cancelled that the project stays open. Callers must keep
// them apart: the exit goes on after the first and stops at the second.
ProjectCommands::CloseResult ProjectCommands::closeProject()
{
    ProjectManager* project = ProjectManager::instance();
    if (project->fileName().isNull())
        return NotClosed;
    // A modified project without objects is closed without a question.
    if (project->isModified() && GeoObjectManager::instance()->objectCount() > 0) {
        const QMessageBox::StandardButton answer = promptMessage(PromptIcon::Question, window, tr("Projekt schließen"),
            tr("Das aktuelle Projekt wurde verändert,\naber noch nicht gesichert.\nWollen Sie die Änderungen "
               "jetzt speichern?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // No falls through to close() and drops the changes; Yes gets there only after a completed
        // save.
        if (answer == QMessageBox::Cancel)
            return Cancelled;
        // A save that failed or whose file dialog was cancelled keeps the project open, as Cancel does.
        if (answer == QMessageBox::Yes && saveProject() != Saved)
            return Cancelled;
    }
    project->close();
    updateTitle();
    clearUndo();
    return Closed;
}

void ProjectCommands::exitApplication()
{
    exitApplication(std::function<void()>());
}

void ProjectCommands::exitApplication(const std::function<void()>& beforeEnd)
{
    switch (closeProject()) {
    case Cancelled:
        return;
    case Closed:
        loadAddProjectAction->setEnabled(false);
        break;
    case NotClosed:
        break;
    }
    // autoSaveView counts only together with autoSaveConfig: with the latter off, neither views
    // nor layout nor settings are saved.
    ConfigManager* config = ConfigManager::instance();
    // A user folder that cannot be written was said at the start: no second failure at the end.
    if (config->autoSaveConfig && config->userFolderWritable()) {
        if (config->autoSaveView)
            host->saveStartViews();
        host->saveLayout();
        host->saveSettings();
        host->saveLayout();
    }
    // The overload without arguments passes an empty std::function, and calling that would throw.
    if (beforeEnd)
        beforeEnd();
    host->endProcess();
}

// In this and the following slots only success changes the add action; a cancelled or failed
// command leaves it as it was.
void ProjectCommands::slotNewProject()
{
    if (newProject())
        loadAddProjectAction->setEnabled(true);
}

void ProjectCommands::slotLoadProject()
{
    if (loadProject(QString()))
        loadAddProjectAction->setEnabled(true);
}

void ProjectCommands::slotSaveProject()
{
    if (saveProject() == Saved)
        loadAddProjectAction->setEnabled(true);
}

void ProjectCommands::slotSaveAs()
{
    if (saveProjectAs() == Saved)
        loadAddProjectAction->setEnabled(true);
}

void ProjectCommands::slotCloseProject()
{
    if (closeProject() == Closed)
        loadAddProjectAction->setEnabled(false);
}

void ProjectCommands::menuTriggered(QAction* action)
{
    // newEmptyAction is null until it is set, so without the first test a null action would match
    // it.
    if (action && action == newEmptyAction) {
        slotNewProject();
        return;
    }
    // recentActions and recentProjects run in parallel: the entry at index i opens the project at
    // index i.
    for (size_t i = 0; i < recentActions.size(); ++i)
        if (recentActions[i] == action && i < recentProjects.size()) {
            loadProject(recentProjects[i]->fileName);
            return;
        }
}

// A file already listed keeps its place and is not stored again; "A.yqt" and "a.yqt" count as the
// same. The comparison covers only the trimmed list of at most four, so a file beyond it is handed
// to the database again.
void ProjectCommands::addRecentProject(const QString& fileName)
{
    const QString lower = fileName.toLower();
    for (const auto& record : recentProjects)
        if (record->fileName.toLower() == lower)
            return;
    LastOpenedProjectRecord record;
    record.fileName = fileName;
    UserDatabase::instance()->addLastOpenedProject(record);
    rebuildRecentProjects();
}

void ProjectCommands::rebuildRecentProjects()
{
    for (QAction* action : recentActions) {
        if (recentProjectMenu)
            recentProjectMenu->removeAction(action);
        delete action;
    }
    // The actions were deleted above, so their pointers must not stay in the list.
    recentActions.clear();
    recentProjects = UserDatabase::instance()->lastOpenedProjects();
    // Going backwards, an erase does not shift the entries still to be checked. The decrement
    // inside the condition lets the unsigned index end cleanly: three records are visited as 2, 1,
    // 0.
    for (size_t i = recentProjects.size(); i-- > 0;)
        if (!QFileInfo::exists(recentProjects[i]->fileName))
            recentProjects.erase(recentProjects.begin() + static_cast<std::ptrdiff_t>(i));
    // Trimmed only after the vanished files are out: six records with two files gone still give
    // four entries.
    if (recentProjects.size() > 4)
        recentProjects.resize(4);
    // Without a menu the project list is still renewed, since addRecentProject() searches it for
    // duplicates.
    if (!recentProjectMenu)
        return;
    // Entries are added in the order of recentProjects, on which the index lookup in
    // menuTriggered() relies.
    for (const auto& record : recentProjects)
        recentActions.push_back(recentProjectMenu->addAction(QFileInfo(record->fileName).fileName()));
}
