#pragma once

#include "OrbelGUI/printing/capture/CaptureView.h"
#include "geometry/base/BBox2D.h"
#include "geometry/base/BBox3D.h"
#include "geometry/base/P2D.h"
#include "geometry/base/P3D.h"
#include "resources/files/CFileManager.h"
#include "views/Wid2D.h"

#include <QByteArray>
#include <QCursor>
#include <QMetaType>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class BackgroundGouraud;
class DispOpenGL;
class GadgetDrawable;
class Overlay2DDraw;
class OverviewMap;
class Path;
class PhotoDrawable;
class Quad;
class QuadTreeMediator;
struct RGBAColor;
class RedrawDispOpenGLMediator;
class Rubberband;
class Simple2DDraw;
template<class T> class Tree;

// What the photo feature gives the view for its photo layer: the cache folder, the load and icon
// distances and the size of the request grid (below 0: no request area).
struct PhotoLayerSettings {
    QString cacheFolder;
    double loadDistance = 0;
    double iconDistance = 0;
    int requestCacheWidth = -1;
    int requestCacheHeight = -1;
};

// The 2D map view: the topographic map from straight above. Its display manager draws, in render
// queue order: 0 the background, 10 the map tiles (a quadtree mediator over the data basis's texture
// file), 11 the vector features, 12 the search markers, 50 the user objects and the photo layer
// (prioritised), 120 the overlays (grid, scale bar, GPS marker, 3D camera icon, rubber band, data
// notice label) and 121 the overview map. Every paint hands the camera to the redraw mediator; the
// outlines of the 2D window's mouse tools are drawn on top. The camera looks down the negative z
// axis; the eye height is the zoom, and at the default half opening of 45 degrees the view shows
// plus and minus the eye height around the eye.
//
// A data basis is set up on the next paint (setMapData), with the GL context current. Mouse events
// go to the 2D window as sigMapMouseEvent (map x, y truncated, kind: 0 left press, 1 release, 2 move
// (also right after every release), 3 double click, 4 middle press at (0, 0), 5 right press).
// One view for the whole run (instance()); GUI thread only. Off-screen captures and prints reach its
// display manager, tile tree and switches as a CaptureView.
class Viewer2D : public Wid2D, public CaptureView {
    Q_OBJECT
public:
    // extent: the data extent for the navigation; without one the height limits are 0.05 and 0.45
    // until setDataExtent.
    Viewer2D(QWidget* parent, const char* name, int unused = 0, const BBox3D* extent = nullptr);
    ~Viewer2D() override;

    // The view made last, null before.
    static Viewer2D* instance();

    DispOpenGL* displayOpenGL() const { return display.get(); }

    // --- Coordinates and camera ---

    // The map position of a pixel (counted from the top left).
    void pixelToMap(int px, int py, float& x, float& y) const;
    P2D pixelToMap(int px, int py) const;
    // The box of the map positions of pixel (0, 0) and pixel (width, height).
    BBox2D visibleArea() const override;
    // The eye of the camera; (0, 0, 0) without a display manager.
    P3D cameraPosition() const;
    // The eye goes to p, the look-at point with it; a pending set-up no longer fits the whole map.
    void setStartView(const P3D& p);
    // Visible: the 3D camera marker follows MAP2D_SHOW3D2D and the view repaints at once. Hidden:
    // nothing.
    void refresh() override;
    // One paint on the next pass of the event loop (visible only): the requests of one step make
    // one paint, and none is made when the view painted meanwhile.
    void requestRefresh();
    // Fits the map rectangle into the view: unless exact, the height is at least MIN_DIST, heights
    // above 115200 become 240000 and others get a quarter more, and the eye stays within 5000 units
    // of the map area. Repaints at once only on every eleventh call of a burst (the frame driver
    // repaints the rest); emits sigClippingArea.
    void zoomToArea(double x1, double y1, double x2, double y2, bool exact) override;
    // Zooms out so that the view's width or height fits into the pixel rectangle's width, within
    // MIN_DIST and MAX_DIST.
    void zoomOutToRect(int x1, int y1, int x2, int y2);
    // Keyboard navigation: a middle-button drag by (dx, dy), or a right-button drag by dy, from the
    // last mouse position; then refresh.
    void panBy(int dx, int dy);
    void zoomBy(int dy);
    void emitClippingArea();
    void setDataExtent(const BBox3D& box);
    // Whether tiles still change or load, or the user objects changed or animate.
    bool needsRepaint() const;

    // --- Data basis ---

    // Queues the set-up of a data basis (its texture file and map corners) for the next paint, and
    // makes the overlay drawable and the rubber band when they do not exist. False for a null name.
    bool setMapData(const char* fileName, const P2D& min, const P2D& max, bool viewAll);
    // The set-up itself (GL context made current): material and texture request, a new tile tree
    // and quadtree mediator over the file's extents (the corners when the file reports none, as a
    // single image does), the feature and search drawables. False for a null name.
    bool setupGL(const char* fileName, const P2D& min, const P2D& max, bool viewAll);
    bool isSetupPending() const { return setupPending; }
    void applyTextureOptions(int bilinear, int mipmapping, int trilinear, int unused1, int unused2);
    void flushTextures(bool makeCurrentFirst) override;
    void setTileLoading(bool on) override;
    void setPaintEnabled(bool on);
    void releaseMaterial();
    void reloadTextureFile();
    QuadTreeMediator* quadTreeMediator() const { return mediator.get(); }
    std::uint32_t mapMaterial() const { return materialHandle ? *materialHandle : 0; }
    // The background colour (opaque) at all four corners.
    void setBackground(const RGBAColor& colour);
    BackgroundGouraud* background() const { return backgroundDrawable.get(); }

    // --- Overlays ---

    void setOverlaysVisible(bool on) override;
    void setMouseInputEnabled(bool on) override;
    void setNoticeVisible(bool on);
    bool isNoticeShown() const { return noticeShown; }
    Simple2DDraw* noticeLabel() const { return notice.get(); }
    // Where the notice stands in the view (pixels, origin at the bottom left), once it is made.
    const BBox2D& noticeBox() const { return noticeArea; }
    void removeNoticeLabel();
    void setGpsMarkerTexture(const char* fileName);
    void setCameraIconTexture(const char* fileName);
    void setGpsMarkerVisible(bool on);
    Overlay2DDraw* overlay() const { return overlayDrawable.get(); }
    Rubberband* rubberband() const { return rubberbandDrawable.get(); }
    void createOverviewMap();
    void removeOverviewMap();
    OverviewMap* overviewMap() const { return overview; }

    // --- Tool outlines (pixels; the polygon in map coordinates) ---

    void setSolidRectVisible(bool on) { solidRectShown = on; }
    void setSolidRect(int x1, int y1, int x2, int y2);
    void setDashedRectVisible(bool on) { dashedRectShown = on; }
    void setDashedRect(int x1, int y1, int x2, int y2);
    void setCircleVisible(bool on) { circleShown = on; }
    void setCircle(const P2D& centre, const P2D& rim);
    // Removes the polygon's points, then sets its shown flag.
    void setPolygonVisible(bool on);
    // Appends a point at the map position and repaints at once.
    void addPolygonPoint(double x, double y);
    const Path& polygon() const { return *polygonPath; }

    // --- Photo layer ---

    void setPhotoLayer(const PhotoLayerSettings& settings);
    void removePhotoLayer();
    PhotoDrawable* photoLayer() const { return photos.get(); }
    // The visible area, in geographic coordinates, goes to the photo layer, which starts its
    // requests. Called by the frame driver.
    void updatePhotoLayerArea();
    void setPhotoLayerFlag(bool on);
    // The photo layer's own clearing; without one the cache files in the user's PHOTOLAYERCACHEDIR
    // are deleted (sub-folders stay).
    void clearPhotoCache();

    // --- Off-screen capture ---

    DispManager* captureDisplay() const override;
    QuadTreeMediator* captureTileTree() const override { return mediator.get(); }
    void makeViewCurrent() override { makeCurrent(); }
    void setPaintingEnabled(bool on) override { setPaintEnabled(on); }
    // The data notice is the copyright text drawn on the map.
    void setCopyrightVisible(bool on) override { setNoticeVisible(on); }
    bool placeNoticeOnPicture(int height, double bottom, BBox2D& box) override;
    void placeNoticeInView() override;

    const QCursor& zoomCursor() const { return zoomCursorShape; }
    // Paints that drew (not skipped), for the tests of the repaint throttle.
    int paintCount() const { return paints; }
    // Of those, the paints the window system asked for (an expose by another window on the screen),
    // not the program.
    int exposedPaintCount() const { return exposedPaints; }
    QPoint lastMousePosition() const { return QPoint(lastMouseX, lastMouseY); }

signals:
    void sigFlyToCoordiantes(int x, int y);
    void sigMapMouseEvent(int x, int y, int kind);
    void sigMapResizeEvent();
    void sigClippingArea(BBox2D area);
    void sigFullscreenMode(bool on);

public slots:
    void slotCanEmitSignals(bool on) { canEmitSignals = on; }
    // Centres the view on the map point, keeping the height and the view vector.
    void slotCameraPosition(int x, int y);
    void slotRenderThreadActive(bool) { }
    void slotIgnoreUpdate(int value) { ignoreUpdate = value; }
    void slotUpdatePhotolayerRequestCache(std::vector<P2D> points);
    void slotProcessPaintGL() { refresh(); }

protected:
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Sends sigMapMouseEvent and passes the event on to the photo layer.
    void sendMapEvent(int x, int y, int kind);
    void sendMapEventAt(int px, int py, int kind);
    // The camera takes the eye with the old view vector and up (0, 1, 0).
    void placeEye(const P3D& eye);
    // Every eleventh call repaints at once.
    void throttledRepaint();
    // Drag steps of the keyboard navigation.
    void simulateDrag(int mask, int dx, int dy);
    void createNoticeLabel();
    // Sizes the notice (its width in pixels for a wide text: 200, less where the view is too
    // narrow) in the lower left corner and notes its area.
    void placeNotice(double size);
    // Shrinks the notice to the room left of the overview inset in a narrow view, and hands the
    // notice's and the inset's areas to the coordinate grid, whose labels keep clear of them.
    void keepGridLabelsClear();
    void drawToolOutlines();
    void tearDownTiles();

    std::unique_ptr<DispOpenGL> display;
    std::unique_ptr<BackgroundGouraud> backgroundDrawable;
    std::unique_ptr<Tree<Quad>> tree;
    std::unique_ptr<QuadTreeMediator> mediator;
    std::unique_ptr<RedrawDispOpenGLMediator> redraws;
    QByteArray textureFileName;
    std::unique_ptr<std::uint32_t> materialHandle;
    CFileManager::Handle textureFile; // the map texture file

    QByteArray pendingName;
    P2D pendingMin;
    P2D pendingMax;
    bool pendingViewAll = false;
    bool setupPending = false;
    bool flushPending = false;

    int mipmapping = 1;
    int trilinear = 1;
    int bilinear = 1;

    std::unique_ptr<Overlay2DDraw> overlayDrawable;
    std::unique_ptr<Rubberband> rubberbandDrawable;
    OverviewMap* overview = nullptr; // a child of the view
    std::unique_ptr<GadgetDrawable> gadgets;
    std::unique_ptr<Simple2DDraw> notice;
    bool noticeShown = false;
    BBox2D noticeArea; // where the notice stands (pixels, origin at the bottom left)
    double noticeViewSize = 0; // the notice's size in the view while it stands on a picture
    std::unique_ptr<PhotoDrawable> photos;

    int currentMouseX = 0;
    int currentMouseY = 0;
    int lastMouseX = 0;
    int lastMouseY = 0;
    int throttle = 0;
    bool canEmitSignals = true;
    int ignoreUpdate = 0;
    QCursor zoomCursorShape;
    int paints = 0;
    int exposedPaints = 0;
    bool inPaintEvent = false;
    bool refreshOwed = false; // a requested paint has not been made yet
    bool refreshPosted = false; // its call waits in the event queue
    qint64 lastPaintMilliseconds = 0;

    bool solidRectShown = false;
    int solidRect[4] = { 0, 0, -1, -1 };
    bool dashedRectShown = false;
    int dashedRect[4] = { 0, 0, -1, -1 };
    bool circleShown = false;
    P2D circleCentre;
    P2D circleRim;
    bool polygonShown = false;
    std::unique_ptr<Path> polygonPath;
};

Q_DECLARE_METATYPE(BBox2D)
