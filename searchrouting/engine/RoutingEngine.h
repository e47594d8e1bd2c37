#pragma once

#include "geometry/base/P2D.h"

#include <QString>

#include <memory>

class POI;

// The route planner, as far as the program's start and the product switch set it up: its
// language, the pictures and the placement of its route markers, and its hidden start and
// destination flags. The street graph and the route search join it later.
class RoutingEngine {
public:
    // The process-wide planner, created on first use.
    static RoutingEngine* instance();
    ~RoutingEngine();

    void setLanguageId(int languageId) { languageIdValue = languageId; }
    int languageId() const { return languageIdValue; }
    // The folder of the routing marker pictures, ending in "\".
    void setMarkerFolder(const QString& folder) { markerFolderValue = folder; }
    QString markerFolder() const { return markerFolderValue; }
    void setMarkerOffset2D(const P2D& offset) { markerOffset = offset; }
    void setMarkerSize2D(double size) { markerSize = size; }
    void setUseStreetType(bool use) { useStreetTypeValue = use; }
    void setMarkerFontSize(int size) { fontSize = size; }
    void setMarkerFontRect(int x, int y, int width, int height);
    // Takes over the vector feature manager's settings (data extent and tile levels) once it exists.
    void takeOverFeatureSettings();

    // The start and the destination flag: picture points without a 3D sign ("data/flag_start.tif",
    // "data/flag_destination.tif"), scale factor 1.05, hidden, added to the 2D scene at priority 100
    // when there is one. They belong to the planner, not to the project's objects.
    void createFlags();
    POI* startFlag() const { return start.get(); }
    POI* destinationFlag() const { return destination.get(); }

private:
    RoutingEngine() = default;
    static std::unique_ptr<POI> makeFlag(const QString& picture);

    int languageIdValue = 0;
    QString markerFolderValue;
    P2D markerOffset { 0, 0 };
    double markerSize = 0;
    bool useStreetTypeValue = false;
    int fontSize = 0;
    int fontRectX = 0, fontRectY = 0, fontRectWidth = 0, fontRectHeight = 0;
    std::unique_ptr<POI> start;
    std::unique_ptr<POI> destination;
};
