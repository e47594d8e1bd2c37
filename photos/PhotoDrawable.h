#pragma once

#include "engine3d/core/DrawableObject.h"
#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"

#include <QString>

#include <vector>

class QObject;

// The photo layer of the 2D view: photos of the photo portal shown as icons over the map near their
// positions, loaded for the visible area. The view makes it, feeds it the visible area and its mouse
// events and puts it into its default render queue. The portal client is not part of the program
// yet: the layer keeps its settings and requests but has no photos to show, and draws nothing.
class PhotoDrawable : public DrawableObject {
public:
    PhotoDrawable();
    ~PhotoDrawable() override;

    // The 2D view it belongs to (not owned).
    void setView(QObject* view) { owner = view; }
    QObject* view() const { return owner; }
    void setIconSize(double width, double height);
    // Copies the RGBA pixels (rows from the top); the caller keeps its own.
    void setIconImage(const unsigned char* pixels, int width, int height);
    bool hasIconImage() const { return !icon.empty(); }
    void setTextureCache(int size, int tileSize);
    void setClientName(const QString& name) { client = name; }
    QString clientName() const { return client; }
    void setLoadDistance(double distance) { loadDistanceValue = distance; }
    void setIconDistance(double distance) { iconDistanceValue = distance; }
    double loadDistance() const { return loadDistanceValue; }
    double iconDistance() const { return iconDistanceValue; }
    // The cache folder; the request cache uses it with a separator appended.
    void setCacheFolder(const QString& folder);
    QString cacheFolder() const { return folder; }
    QString requestCacheFolder() const { return requestFolder; }

    // The request cache: its geographic area with the grid size (marks the area as set) and the
    // points to ask the portal about.
    void setRequestArea(const BBox2D& area, int width, int height);
    bool isRequestAreaSet() const { return requestAreaSet; }
    void addRequestPoint(const P2D& point) { requestPoints.push_back(point); }
    const std::vector<P2D>& pendingRequestPoints() const { return requestPoints; }
    // The visible geographic area.
    void setVisibleArea(const BBox2D& area) { visible = area; }
    BBox2D visibleArea() const { return visible; }
    // Starts the requests for the visible area; nothing to ask without the portal client.
    void startRequests();
    // A mouse event of the view at a map position (kinds as the view's sigMapMouseEvent).
    void mouseEvent(int x, int y, int kind);
    void resetHover() { hovered = -1; }
    void setDisplay(bool on) { displayOn = on; }
    bool isDisplayOn() const { return displayOn; }
    // Forgets what was loaded and deletes the cache files in the cache folder.
    void clearCache();

    void draw() override;

    // Deletes the photo cache files (*.ktlocr, *.ktflickr, *.ktnt) directly in the folder; other
    // files and sub-folders stay. Nothing for a folder that does not exist.
    static void deleteCacheFiles(const QString& folder);

private:
    QObject* owner = nullptr;  // not owned
    double iconWidth = 0;
    double iconHeight = 0;
    std::vector<unsigned char> icon;
    int iconImageWidth = 0;
    int iconImageHeight = 0;
    int textureCacheSize = 0;
    int textureCacheTileSize = 0;
    QString client;
    double loadDistanceValue = 0;
    double iconDistanceValue = 0;
    QString folder;
    QString requestFolder;
    BBox2D requestArea;
    int requestWidth = 0;
    int requestHeight = 0;
    bool requestAreaSet = false;
    std::vector<P2D> requestPoints;
    BBox2D visible;
    int hovered = -1;
    bool displayOn = true;
};
