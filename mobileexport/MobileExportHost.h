#pragma once

#include "geometry/base/BBox3D.h"

#include <QList>
#include <QString>

class BBox2D;
class KtGeoObject;
class QuadTreeMediator;

// The map an export renders: the current product's 2D data basis and the 2D view's texture tree.
struct MapExportSource {
    QString dataBasisName; // folder of the current 2D data basis
    QString mapFile; // the tile archive, relative to that folder
    int backgroundRed = 255;
    int backgroundGreen = 255;
    int backgroundBlue = 255;
    double exportMetersPerPixel = 0;
    int exportLevel = -1;
    int maxExportTiles = -1;
    QString toolFolder; // the companion programs' folder
    QString gpsMapExportCopyright;
    QString productName;
    QuadTreeMediator* textureTree = nullptr; // not owned
    // Without a tree: the archive's deepest level and its box (tests render a bare archive).
    int levelCount = -1;
    BBox3D modelBox;

    // The values of the current product and its current 2D data basis; no texture tree.
    static MapExportSource fromCurrentProduct();
};

// What the device export dialog needs of the windows above this library: the object manager
// implements it (the 2D view and the project files lie above); tests install their own.
class MobileExportHost {
public:
    virtual ~MobileExportHost() = default;
    // The map area the 2D view shows, in map coordinates.
    virtual BBox2D visibleArea() const = 0;
    // The map to render.
    virtual MapExportSource mapSource() const = 0;
    // Writes the objects as a project file of version 1.0; false when it could not be written.
    virtual bool saveObjects(const QString& fileName, const QList<KtGeoObject*>& objects) = 0;
};
