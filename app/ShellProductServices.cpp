/*
 * Forwards each product request to its holder and keeps no state of its own. Settings go straight
 * to the ConfigManager singleton, while window, feature and routing work looks up shellServices()
 * afresh on each call, so an implementation installed later is picked up.
 */
#include "app/ShellProductServices.h"

#include "app/ElevationLoading.h"
#include "app/ShellServices.h"
#include "app/config/ConfigManager.h"

int ShellProductServices::userLanguage()
{
    return ConfigManager::instance()->language;
}

// Only stores the value; the modified flag is raised separately, through setSettingsModified.
void ShellProductServices::setUserLanguage(int languageId)
{
    ConfigManager::instance()->language = languageId;
}

QString ShellProductServices::vectorSettings()
{
    return ConfigManager::instance()->vectorSettings();
}

void ShellProductServices::setVectorSettings(const QString& text)
{
    ConfigManager::instance()->setVectorSettings(text);
}

void ShellProductServices::setSettingsModified()
{
    ConfigManager::instance()->modified = true;
}

void ShellProductServices::applyUserSettings()
{
    ConfigManager::instance()->loadUserSettings(false);
}

void ShellProductServices::applyMainWindowOptions()
{
    if (ShellServices* shell = shellServices())
        shell->applyMainWindowOptions();
}

bool ShellProductServices::terrainExtent(P2D& lowerLeft, P2D& upperRight)
{
    ShellServices* shell = shellServices();
    // Without a shell the answer is false and both corners keep the caller's values.
    return shell && shell->terrainExtent(lowerLeft, upperRight);
}

bool ShellProductServices::reloadElevationModel(const QString& basePath, const QString& heightMap)
{
    return loadElevationModel(basePath, heightMap);
}

void ShellProductServices::setRoutingMarkers(const RoutingMarkerSettings& settings)
{
    ConfigManager* config = ConfigManager::instance();
    // The configured language counts only when there is a choice: with one language or none the
    // engine gets 0.
    if (ShellServices* shell = shellServices())
        shell->setupRoutingEngine(config->languageCount() > 1 ? config->language : 0, settings);
}

void ShellProductServices::resetFeatures()
{
    if (ShellServices* shell = shellServices())
        shell->resetFeatures();
}
