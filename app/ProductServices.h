#pragma once

#include "geometry/base/P2D.h"

#include <QString>

// The routing engine's marker settings that follow the product.
struct RoutingMarkerSettings {
    QString markerFolder; // the common application-data folder, ROUTINGMARKERPATH and "\"
    P2D offset2D;
    double size2D = 0;
    int fontSize = 0;
    int fontRectX = 0, fontRectY = 0, fontRectWidth = 0, fontRectHeight = 0;
    bool useStreetType = false;
};

// What the product data needs of the user settings and of the services above this library (main
// window, 3D view, elevation model, routing engine, vector features), which the product reaches
// only through this interface. The program installs its implementation at start-up; until one is
// installed the settings read as language 0 and no vector settings, and a reload skips those
// services.
class ProductServices {
public:
    virtual ~ProductServices() = default;

    // The user settings LANGUAGE and VECTORSETTINGS, and their modified flag.
    virtual int userLanguage() = 0;
    virtual void setUserLanguage(int languageId) = 0;
    virtual QString vectorSettings() = 0;
    virtual void setVectorSettings(const QString& text) = 0;
    virtual void setSettingsModified() = 0;
    // Reads the user settings of the now current product again.
    virtual void applyUserSettings() = 0;
    // The main window applies its options again.
    virtual void applyMainWindowOptions() = 0;
    // The two corners of the 3D view's terrain extent; false when there is no 3D view.
    virtual bool terrainExtent(P2D& lowerLeft, P2D& upperRight) = 0;
    // Resets the elevation model, opens it on the base path and loads the height map; false when
    // the height map can't be loaded.
    virtual bool reloadElevationModel(const QString& basePath, const QString& heightMap) = 0;
    virtual void setRoutingMarkers(const RoutingMarkerSettings& settings) = 0;
    // Resets the vector feature data.
    virtual void resetFeatures() = 0;
};

// The installed services, or null.
ProductServices* productServices();
// Installs the services (not owned; they must outlive their use); null removes them.
void setProductServices(ProductServices* services);
