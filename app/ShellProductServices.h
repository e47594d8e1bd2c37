#pragma once

#include "app/ProductServices.h"

// The product's services as the program has them: the settings from ConfigManager, the elevation
// model through loadElevationModel, and the windows and engines through the installed
// ShellServices (skipped while none is installed). The start-up installs one when none is.
class ShellProductServices : public ProductServices {
public:
    int userLanguage() override;
    void setUserLanguage(int languageId) override;
    QString vectorSettings() override;
    void setVectorSettings(const QString& text) override;
    void setSettingsModified() override;
    // Reads the global settings of the (new) current product's user settings file.
    void applyUserSettings() override;
    void applyMainWindowOptions() override;
    bool terrainExtent(P2D& lowerLeft, P2D& upperRight) override;
    bool reloadElevationModel(const QString& basePath, const QString& heightMap) override;
    void setRoutingMarkers(const RoutingMarkerSettings& settings) override;
    void resetFeatures() override;
};
