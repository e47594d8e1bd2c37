#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <string>

class BBox2D;

namespace platform {
class Registry;
}

// A small synthetic installation of the program, made by code: the product list, the product
// description and data configuration in their blob containers, the registry entries of the program
// and of one region, the region's description and update list, the default user settings, the
// translations, the splash pictures, a height map for the elevation model, a 2D map as one JPEG 2000
// image, the marker and icon pictures of the 2D view, and a few vector features with their
// configuration. The build makes one for
// ./scripts/run.sh; the tests make theirs in scratch folders.
namespace demo {

struct InstallationOptions {
    QString folder; // the installation folder (created)
    QString registryKey = QStringLiteral("SOFTWARE\\Kartello\\Ventora Demo");
    QString productId = QStringLiteral("VENTORADEMO");
    QString productName = QStringLiteral("Ventora Demo");
    QString version = QStringLiteral("5.0.1");
    bool twoLanguages = true; // German and English, else German only
    bool readDataFromDvd = false; // true: Region1 is written but not registered
    bool heightMap = true; // false: the header names a height map that is missing
    bool translations = true; // the ".qm" files
    bool splash = true;
    bool features = true; // FEATURES: the vector features of the search and the vector selector
    int searchVersion = 5; // SEARCHVERSION: the search page of the side panel (2 the older one)
    // Extra keys of the product description, as "<KEY>value</KEY>" text.
    QString extraDescription;
};

// The map area of the demo (Gauss-Krueger zone 3 coordinates) and its terrain: a valley between two
// ridges, 600 to 1500 height units.
BBox2D demoArea();
double demoHeight(double x, double y);

// The RGB colour of the demo splash picture's background, which tests look for on the screen.
constexpr unsigned demoSplashRgb = 0x1e5a3c;
// The RGB colour of the main window's search mark ("select.tif", "pfeil.tif").
constexpr unsigned demoSearchMarkRgb = 0xe01ec8;

// Writes the installation and its registry entries. False, with the reason in error, on the first
// file that can't be written.
bool writeInstallation(const InstallationOptions& options, platform::Registry& registry, std::string& error);

// The 2D map of the demo area as "<folder>/demo.jp2": one JPEG 2000 image of 2048 x 2048 pixels
// (6.25 map units a pixel) whose regions are read at the resolution each tile needs, shaded from the
// terrain with contour lines and two roads.
bool writeMap2D(const QString& folder, std::string& error);

// The bytes as the whole file (folders made); false, with the reason in error, when it can't be written.
bool writeFile(const QString& path, const QByteArray& bytes, std::string& error);

// An RGBA TIFF of the picture (the marker, icon and gadget pictures of the views).
bool writeTiff(const QString& path, const QImage& picture, std::string& error);

// A height map in the elevation model's header format with version 3 tiles (32-bit little-endian
// floats, each tile row by row from its south edge): header "<folder>/<name>.hdr", tiles
// "<folder>/<name>.<letters>.dat".
bool writeHeightMap(const QString& folder, const QString& name, const BBox2D& area, int width, int height, int tilesX,
    int tilesY, const std::function<double(double, double)>& heightAt);

} // namespace demo
