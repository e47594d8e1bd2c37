#pragma once

#include <QString>

#include <vector>

class BBox2D;
class Camera;
class DispManager;
class KtGeoObject;
class P2D;
class P3D;
class Path;
class QImage;
class QWidget;

// What the path being edited asks of the rubber band: the path (null while none is edited) and
// the add-point mode that is on.
struct PathEditState {
    const Path* path = nullptr;
    bool addAtBegin = false;
    bool addAtEnd = false;
    bool addBeforeCurrent = false;
    bool addAfterCurrent = false;
};

// The path editing state of the object manager (its PathEditLogic), as the 2D window's line tools
// use it: the current object, the four add-point modes and the path commands.
class PathEditing {
public:
    virtual ~PathEditing() = default;
    virtual KtGeoObject* currentObject() const = 0;
    virtual bool isAddAtBegin() const = 0;
    virtual bool isAddAtEnd() const = 0;
    virtual bool isAddBeforeCurrent() const = 0;
    virtual bool isAddAfterCurrent() const = 0;
    virtual bool isAddModeOn() const = 0;
    // The current object is a path of draw type 5 (line) or 6 (polygon).
    virtual bool isLineCurrent() const = 0;
    virtual bool isPolygonCurrent() const = 0;
    virtual bool isCurrentLocked() const = 0;
    virtual void addPointAtBegin(bool on) = 0;
    virtual void addPointAtEnd(bool on) = 0;
    virtual void addPointBeforeCurrent(bool on) = 0;
    virtual void addPointAfterCurrent(bool on) = 0;
    virtual void deleteCurrent() = 0;
    virtual void splitPath() = 0;
    virtual void reversePath() = 0;
    virtual void setBridge() = 0;
    virtual void delBridge() = 0;
};

// The object manager window as the map windows use it.
class ObjectWindowLink {
public:
    virtual ~ObjectWindowLink() = default;
    // Zooms the 2D view onto the objects.
    virtual void zoomToObjects(const std::vector<KtGeoObject*>& objects) = 0;
    // Adds a new object to the project as the undoable step "Objekt erstellt"; the project owns it.
    virtual void addNewObject(KtGeoObject* object) = 0;
    // The object list selects several (true) or extended (false).
    virtual void setListMultiSelection(bool multi) = 0;
    // Ends its object-creation mode: creation actions unchecked, point picking off.
    virtual void endCreationMode() = 0;
};

// The modal question that links a line point with one of the point objects near it.
class LinePoiConnectQuestion {
public:
    virtual ~LinePoiConnectQuestion() = default;
    virtual void addName(const QString& name) = 0;
    virtual void clearNames() = 0;
    virtual int nameCount() const = 0;
    // Row 0 becomes the current row.
    virtual void selectFirst() = 0;
    // Runs the question modally (through the prompt layer); true when it was accepted.
    virtual bool run() = 0;
    // The current row's name after run.
    virtual QString chosenName() const = 0;
    // "Linienposition beibehalten": the line point keeps its place and the point object moves there.
    virtual bool keepLinePosition() const = 0;
};

// What the views need of the main window and its panels, which sit above this library: the main
// window implements it and installs itself (setMainWindowServices); tests install fakes. Without
// one installed the views do without (no key passed on, no 3D camera icon, no rubber band, no
// picking, no panels). The operations beyond the first three do nothing (answer nothing) unless an
// implementation overrides them.
class MainWindowServices {
public:
    virtual ~MainWindowServices() = default;

    // The main window, which receives the keys the views pass on (Escape, Delete); null for none.
    virtual QWidget* mainWindowWidget() = 0;
    // The 3D view's camera; false, camera untouched, while there is none.
    virtual bool camera3D(Camera& camera) = 0;
    // The path editing state of the object window.
    virtual PathEditState pathEditState() = 0;

    // The 3D view's display manager; null while there is none.
    virtual DispManager* displayManager3D();
    // The 2D view repaints at once.
    virtual void slotUpdate2D();
    // The 2D view repaints once on the next pass of the event loop, however often it is asked
    // meanwhile.
    virtual void requestUpdate2D();
    // The 3D view updates its scene.
    virtual void slotUpdate3D();
    // The 3D camera changed: the camera dialog and the other followers learn it.
    virtual void slotAktPosition(const Camera& camera);
    // Point picking and selection picking of both views (a double click in the 3D view switches
    // selection on).
    virtual void slotActivatePicking(bool on);
    virtual void slotActivateSelection(bool on);
    // The scene position of a map position, with the terrain height there: by default through the
    // coordinate manager and the terrain that the geo object manager knows (height 0 without one).
    virtual P3D convertGKtoGL(const P2D& mapPosition);
    // Set while the main window has hidden itself: its windows then report no visibility changes.
    virtual bool isMainWindowHidden();
    // The settings dialog, run modally.
    virtual void slotOptions();
    // The marker of a search result at a geographic position (longitude, latitude), shown or
    // hidden; and showing or hiding it where it stands. Without a main window nothing happens.
    virtual void showSearchMarker(double longitude, double latitude, bool visible);
    virtual void setSearchMarkerVisible(bool visible);
    // Shows the sun position window.
    virtual void slotLight(bool on);
    // The routing panel ends routing and hands its path to the object manager.
    virtual void slotEndRouting();
    // A new routing line handed to the route planner, for a route point set from a search hit while
    // the planner edits none; the side panel keeps its page and no map picking starts.
    virtual void createRoutingPath();
    // The profile window shows the profile of the path (null: the current line).
    virtual void showProfile(Path* path);
    // The print dialog takes the image (mode 1: a view image to print as it is; 2: a picture of the
    // 2D map, printed as a fresh render of the area) with its map extent and runs modally;
    // false when there is no print dialog.
    virtual bool printImage(const QImage& image, int mode, const BBox2D& area);
    // Whether the main window has its line printer, and printing along the selected line.
    virtual bool hasLinePrinter();
    virtual void printAlongSelectedLine();
    // The path properties panel links a text point to the single selected point of the selected
    // line (Ctrl+Insert on the 2D map).
    virtual void quickLinkTextPoint();

    // The main window takes its 2D (3D) window back from the training program: shows it and places it
    // at (0, 0) into its area again, in a fresh layout without margin and spacing.
    virtual void takeBackWindow2D();
    virtual void takeBackWindow3D();

    // The panels of later subsystems; null while there is none.
    virtual PathEditing* pathEditing();
    virtual ObjectWindowLink* objectWindow();
    // A new link question (the caller owns it); null when the object manager can't make one.
    virtual LinePoiConnectQuestion* createLinePoiConnectQuestion(QWidget* parent);
};

// The installed services, or null.
MainWindowServices* mainWindowServices();
// The scene position of a map position: the installed services' convertGKtoGL, or the default
// conversion without them.
P3D sceneOfMapPosition(const P2D& mapPosition);
// Installs the services (not owned); null removes them.
void setMainWindowServices(MainWindowServices* services);
