// The main window's project, layout and window settings commands.
#include "OrbelGUI/WinPyrel.h"

#include "OrbelGUI/mainwindow/KtButton.h"
#include "OrbelGUI/mainwindow/WindowLayout.h"
#include "OrbelGUI/objectmanager/WinObject.h"
#include "OrbelGUI/pathtools/WinPathProperties.h"
#include "OrbelGUI/properties/WinObjectProperties.h"
#include "app/InstanceLock.h"
#include "app/VersionControl.h"
#include "app/config/ConfigManager.h"
#include "geoobjects/GeoObjectManager.h"

#include <QAction>
#include <QFile>

#include <cstdio>
#include <unistd.h>

namespace {

QString layoutLanguagePart()
{
    const ConfigManager* config = ConfigManager::instance();
    return WindowLayout::languagePart(config->languageCount(), config->languageCode());
}

// The layout file's bytes; empty when it cannot be read.
QByteArray layoutFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

bool WinPyrel::loadProject(const QString& fileName)
{
    if (!projectCommands->loadProject(fileName))
        return false;
    loadAddProject_Action->setEnabled(true);
    return true;
}

void WinPyrel::slotNewProject()
{
    projectCommands->slotNewProject();
}

void WinPyrel::slotLoadProject()
{
    projectCommands->slotLoadProject();
}

void WinPyrel::slotSaveProject()
{
    projectCommands->slotSaveProject();
}

void WinPyrel::slotSaveAs()
{
    projectCommands->slotSaveAs();
}

void WinPyrel::slotCloseProject()
{
    projectCommands->slotCloseProject();
}

void WinPyrel::slotAddProject()
{
    projectCommands->addProjects();
}

void WinPyrel::slotExit()
{
    projectCommands->exitApplication();
}

void WinPyrel::slotMenuTriggered(QAction* action)
{
    projectCommands->menuTriggered(action);
}

void WinPyrel::slot_file_project_open()
{
    if (ribbonCommand(tb_file_project_open, 0))
        slotLoadProject();
}

void WinPyrel::slot_file_project_add()
{
    if (ribbonCommand(tb_file_project_add, 0))
        slotAddProject();
}

void WinPyrel::slot_file_project_save()
{
    if (ribbonCommand(tb_file_project_save, 0))
        slotSaveProject();
}

void WinPyrel::slot_file_project_saveas()
{
    if (ribbonCommand(tb_file_project_saveas, 0))
        slotSaveAs();
}

void WinPyrel::slot_file_project_last()
{
}

void WinPyrel::slot_file_software_exit()
{
    if (ribbonCommand(tb_file_software_exit, 0))
        slotExit();
}

void WinPyrel::prepareProjectLoad()
{
    slotActivatePicking(false);
    objects->slotDisableButtons();
}

void WinPyrel::projectStarted()
{
    propertyPanel->winPathProperties->slotEditPoints(false);
}

// The object panel zooms the 2D view onto the loaded objects and shows the 2D page.
void WinPyrel::projectLoaded()
{
    const QList<KtGeoObject*> loaded = GeoObjectManager::instance()->allObjects();
    objects->slotFocusObjects2D(GeoObjectVector(loaded.begin(), loaded.end()));
}

void WinPyrel::saveStartViews()
{
    storeStartViews();
}

void WinPyrel::saveLayout()
{
    // Beside another instance, or when another wrote the layout file since this window read it, an
    // unchanged layout is not written: the other's stays.
    if ((ConfigManager::instance()->sharesUserFolder() || layoutFileBytes(userLayoutFileName()) != layoutFileSeen)
        && WindowLayout::layoutText(*this) == layoutBase)
        return;
    slotSaveWins();
}

void WinPyrel::saveSettings()
{
    ConfigManager::instance()->saveUserSettings(true);
}

void WinPyrel::endProcess()
{
    // At once, without destroying the windows or the singletons (the user folder's lock is let go
    // by hand: no exit handler runs).
    releaseInstanceLock();
    std::fflush(nullptr);
    ::_exit(0);
}

QString WinPyrel::userLayoutFileName() const
{
    const ConfigManager* config = ConfigManager::instance();
    const QString folder = config->host() ? config->host()->userConfigFolder() : QString();
    return WindowLayout::userLayoutFileName(
        folder, VersionControl::instance()->windowLayoutFileName(), layoutLanguagePart());
}

QString WinPyrel::standardLayoutFileName() const
{
    return WindowLayout::standardLayoutFileName(layoutLanguagePart());
}

void WinPyrel::rememberLayout()
{
    layoutBase = WindowLayout::layoutText(*this);
    layoutFileSeen = layoutFileBytes(userLayoutFileName());
}

void WinPyrel::slotSaveWins()
{
    if (WindowLayout::saveUserLayout(*this, userLayoutFileName()))
        rememberLayout();
}

void WinPyrel::slotNormWins()
{
    WindowLayout::readLayout(*this, standardLayoutFileName());
}

void WinPyrel::slotLoadWins()
{
    if (WindowLayout::loadUserLayout(*this, userLayoutFileName(), standardLayoutFileName()))
        rememberLayout();
}

void WinPyrel::restoreLayout()
{
    // Without a layout (none installed, or a damaged one) the window shows as the form made it.
    if (!WindowLayout::loadUserLayout(*this, userLayoutFileName(), standardLayoutFileName()))
        show();
    rememberLayout();
}
