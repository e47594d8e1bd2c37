#pragma once

#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"
#include "geometry/meshes/RGBAColor.h"

#include <QString>

#include <vector>

// One layer of the overview map as its configuration gives it: a pre-rendered picture of the
// product's area (TEXTURENAME in the overview folder), the map rectangle it covers, the window
// scales for which it is chosen, and how the inset's window is placed on it.
struct OverviewMapLayerConfig {
    enum Alignment { none = 0, centre = 1, floating = 2 };
    QString textureName;
    BBox2D geometry;
    double maxLevel = 0;
    double minLevel = 0;
    int alignment = none;
};

// The overview map configuration of a product ("Overview-Config-File"): each key is an element of
// that name below the root; a number is its attribute X, a point its attributes X and Y, a colour
// Red, Green and Blue, a box its child elements MIN and MAX, a text the element's content. LAYERS
// says how many LAYER elements (attribute INDEX from 0) are read. A missing or unreadable key takes
// its default.
struct OverviewMapConfig {
    int coordSystem = -1; // COORDSYSTEM by name (coordSystemFromName); the inset does not use it
    int zone = 0;
    RGBAColor backgroundColor { 0, 0, 0, 1 };
    double texScaleMin = 0.05;
    double texScaleMax = 1.0;
    double borderFactor = 0.5;
    P2D buttonPosition; // MINIMIZEBUTTONPOSITION
    P2D minimizedButtonPosition; // MINIMIZEDBUTTONPOSITION
    P2D buttonSize; // MINIMIZEBUTTONSIZE, pixels
    P2D windowPosition; // WINDOWPOSITION: negative values count from the right and top
    P2D windowSize;
    std::vector<OverviewMapLayerConfig> layers;
};

// False when the file cannot be opened or parsed (the configuration then stays as it was).
bool readOverviewMapConfig(const QString& fileName, OverviewMapConfig& config);

// The configuration file of a view's inset: data folder, backslash, OVERVIEWMAPDIR, backslash, then
// OVERVIEWMAP2DCONFIG (mode 0) or OVERVIEWMAP3DCONFIG (mode 1); empty for any other mode. The folder
// of the layer pictures goes to folder.
QString overviewMapConfigFile(int mode, QString& folder);
