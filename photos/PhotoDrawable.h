#pragma once

#include "engine3d/core/DrawableObject.h"
#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Photo;
class PhotoAtlas;
struct PhotoBatch;
class PhotoAtlasTexture;
class PhotoLayer;
class PhotoPortal;
class QWidget;

// The window that shows one portal photo big (the image viewer of the object manager's tools).
// The photo layer sits below it, so the program hands the drawable a maker for it.
class PhotoViewerWindow {
public:
    virtual ~PhotoViewerWindow() = default;
    // Shows the photo, whose pictures come through the layer's portal image functions.
    virtual void showPhoto(PhotoLayer* layer, const std::shared_ptr<Photo>& photo) = 0;
};

// The photo layer on the 2D map: every portal photo in view as a small square thumbnail with a
// drop shadow and a coloured frame at its map position, or as the portal's icon while the thumbnail
// is missing or the view is far out. A photo under the mouse grows; a click on a single photo opens
// the image viewer on it, a click where several overlap spreads them around the click point. The
// thumbnails are cells of one texture (PhotoAtlas). The drawable owns the PhotoLayer and is its
// GUI-thread side: the 2D view feeds it the visible area and its mouse events at every tick of the
// frame driver, and its display manager draws it. GUI thread only.
class PhotoDrawable : public DrawableObject {
public:
    // Makes the layer (with the given portal, by default the process-wide client) and starts its
    // worker. The atlas texture calls go to the given backend, by default OpenGL.
    explicit PhotoDrawable(PhotoPortal* portal = nullptr, PhotoAtlasTexture* atlasTexture = nullptr);
    // Deletes the image viewer, the atlas and the icon, then the layer, which waits for its worker.
    ~PhotoDrawable() override;

    // --- set-up, in the order the 2D view calls it ---
    // The 2D view widget, parent of the image viewer (not owned).
    void setViewer(QWidget* view) { viewer = view; }
    QWidget* getViewer() const { return viewer; }
    // The photo square at rest: half its width and height, and its four corners.
    void setQuadSize(double width, double height);
    // Keeps a copy of width x height RGB pixels (rows from the top) for the icon texture.
    void setIconImage(const unsigned char* pixels, int width, int height);
    // Makes the atlas once: a square texture of the given side (at most the GL maximum) in cells of
    // the thumbnails' size.
    void createAtlas(int textureSize, int cellSize);
    // The product's client name, for the portal client too.
    void setClient(const std::string& name);
    void setLoadDistance(double distance) { loadDistance = distance; }
    void setIconDistance(double distance) { iconDistance = distance; }
    // The thumbnail cache folder, also the layer's.
    void setCacheDir(const std::string& folder);
    // Switched off, the drawable stops the layer's worker and, once it has ended, frees what the layer
    // holds (photos, records, the atlas's slots).
    void setEnabled(bool on);
    bool isEnabled() const { return enabled; }

    // --- every tick of the frame driver ---
    // The visible area (longitude/latitude) goes to the layer while the camera is low enough.
    void requestArea(const BBox2D& area);
    // Animates the spread, takes the new photos over and asks for a repaint of the 2D view when
    // they or an animation changed.
    void update();

    // A mouse event at a map position: 0 left press, 1 release, 2 move, 3 double click, 4 middle
    // press, 5 right press.
    void mouseEvent(double x, double y, int kind);
    // Closes a spread (the view's wheel and other mouse actions).
    void cancelSpread() { spreadActive = false; }
    void markForRefresh(const std::vector<P2D>& points);
    void clearCache();
    void hidePhoto(int index);

    void draw() override;

    // The maker of the image viewer window; the program sets it once at start-up.
    using ViewerMaker = std::function<std::unique_ptr<PhotoViewerWindow>(QWidget* parent)>;
    static void setViewerMaker(ViewerMaker maker);

    PhotoLayer* getLayer() const { return layer.get(); }
    PhotoAtlas* getAtlas() const { return atlas.get(); }
    double getHalfWidth() const { return halfWidth; }
    double getHalfHeight() const { return halfHeight; }
    bool isSpreadActive() const { return spreadActive; }
    float getSpreadFactor() const { return spreadFactor; }
    const BBox2D& getSpreadArea() const { return spreadArea; }
    int getClickState() const { return clickState; }
    int getHoverCount() const { return hoverCount; }
    PhotoViewerWindow* getImageViewer() const { return imageViewer.get(); }
    const std::string& getClientName() const { return clientName; }

private:
    double cameraHeight() const;
    // Works out how the photo shows (hover, pick, zoom) and adds its shadow, square and frame to the
    // batch of the pass.
    void drawPhoto(Photo& photo, bool icon, bool top, PhotoBatch& batch);
    // Draws the batch in three calls: every shadow, every square (textured), every frame.
    void drawBatch(PhotoBatch& batch);
    // Once the worker has ended after a switch-off: the layer's photos and records and the atlas go.
    void releaseWhenStopped();
    void spreadPhotos();

    std::unique_ptr<PhotoAtlas> atlas;
    PhotoAtlasTexture* atlasTexture; // not owned
    int iconWidth = 0;
    int iconHeight = 0;
    std::vector<unsigned char> iconPixels; // until the icon texture is made
    unsigned iconTexture = 0;
    std::unique_ptr<PhotoLayer> layer;
    std::string cacheDir;
    double quadCorners[8] = {};
    double quadTexCoords[8] = {};
    unsigned char outlineIndices[5] = { 0, 1, 2, 3, 0 };
    double loadDistance = 0;
    double iconDistance = 0;
    // The last mouse position in map units: doubles, as map coordinates of metres need them.
    double mouseX = 0;
    double mouseY = 0;
    double halfWidth = 0;
    double halfHeight = 0;
    bool needsRepaint = false;
    int clickState = -1;
    int pickCount = 0;
    Photo* pickedPhoto = nullptr; // of the frame being drawn
    std::shared_ptr<Photo> pickedShared;
    Photo* topPhoto = nullptr;
    int photosBeforeTop = 0;
    int hoverCount = 0;
    std::unique_ptr<PhotoViewerWindow> imageViewer;
    float spreadFactor = 0;
    bool spreadActive = false;
    BBox2D spreadArea;
    bool enabled = false;
    bool released = true; // nothing of the layer is held while it is off
    std::string clientName;
    QWidget* viewer = nullptr; // not owned
};
