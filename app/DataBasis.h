#pragma once

#include "app/Translation.h"
#include "geometry/base/P3D.h"

#include <QString>
#include <QVector>

// One raster map series of the 2D view, as the data configuration describes it.
struct DataBasis2D {
    QString name; // replaced by the translation of the user's language
    QVector<Translation> nameTranslations;
    double west = 0, south = 0, east = 0, north = 0; // map coordinates of the product's system
    QString mapFile; // relative to the basis folder
    double metersPerPixel = 0;
    int minDist = 0;
    int maxDist = 0;
    int exportLevel = -1;
    double exportMetersPerPixel = 0;
    QString folder; // the installation folder followed by "/"
    QString copyright; // replaced by the translation of the user's language
    QString mapExportCopyright;
    bool mapExport = false;
    QVector<Translation> copyrightTranslations; // as long as nameTranslations, same languages
    bool showCopyright = false;
    int backgroundRed = 255, backgroundGreen = 255, backgroundBlue = 255;
    P3D viewAllPosition = P3D(0, 0, 0); // used by "view all" when its z is above 1
};

// One terrain data set of the 3D view.
struct DataBasis3D {
    QString name;
    QVector<Translation> nameTranslations;
    QString configFile; // the 3D view settings file of the basis
    double metersPerPixel = 0;
    double minMeshQuality = 0;
    double maxMeshQuality = 0;
    double minHeight = 0;
    QString folder;
    QString copyright;
    QVector<Translation> copyrightTranslations;
};

// The 2D and 3D data bases of a product, in file order.
struct DataBaseSet {
    QVector<DataBasis2D> bases2D;
    QVector<DataBasis3D> bases3D;
};
