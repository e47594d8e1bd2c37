#pragma once

#include "app/HeightReadout.h"
#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"
#include "views/DataIndicators.h"
#include "views/GUI_2D.h"

#include <QImage>
#include <QMainWindow>
#include <QMetaType>
#include <QPoint>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

class DrawableObject;
class FeaturePOIData;
class KtGeoObject;
class LinePoiConnectQuestion;
class MapToolTip;
class Path;
class POI;
class Viewer2D;
class P3D;

// The 2D map window: the 2D view as central widget, the actions of its form, the tool state of the
// mouse tools and the status bar read-outs (position with height, distance, area, the two data
// indicators). It turns the view's mouse events (slotMapMouseEvent) and its keys into tool gestures,
// object selection, dragging of point objects and line points, spreading and fading of overlapping
// point objects, tool tips and the map feature information; it makes point objects of dropped files
// and texts, copies, saves and prints the view, and moves the 2D and 3D views to each other.
//
// The main window and its panels are reached through MainWindowServices (picking, the object window,
// the path editing state, the print dialogs); an object query (sigGetSelectedDrawables2D) must be
// answered within the emit (slotGetSelectedDrawables2D), as the main window's direct connections do.
// Questions and dialogs go through the prompt layer. Objects the window tracks are not owned. One
// per process; GUI thread only.
class Win2D : public QMainWindow, public Ui_GUI_2D {
    Q_OBJECT
public:
    enum Tool {
        ToolSelect = -1,
        ToolMove = 0,
        ToolZoomIn = 1,
        ToolDistance = 2,
        ToolArea = 3,
        ToolZoomOut = 4,
        ToolPick = 9
    };
    enum Gesture {
        GestureZoomIn = 0,
        GestureZoomOut = 1,
        GestureDistance = 2,
        GestureArea = 3,
        GestureIdle = 4,
        GestureDrag = 5,
        GestureSelect = 6
    };
    // The height kept for a dropped line point that has none.
    static constexpr double noHeight = -10000000000.0;

    explicit Win2D(QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
    ~Win2D() override;

    Viewer2D* view() const { return viewer; }
    HeightReadout& heightReadout() { return readout; }

    // --- Read-outs ---

    // The position read-out of the last mouse position: "(" + first + ", " + second + ")", then ", "
    // + height + " m ü.NN" when the height of this position has been looked up; "-" outside the
    // product's map area.
    QString positionReadout() const;
    // Stores the position read-out and shows it, or the area or distance read-out of a running
    // measurement, as the status message.
    void updatePositionReadout();
    // The distance read-out of a distance drag (the circle outline follows the mouse).
    void updateDistanceReadout();
    // The texts of the read-outs: a measured distance from (dx, dy) map units and the height
    // difference, between the two position read-outs; an area in km².
    static QString distanceText(
        double dx, double dy, double heightDifference, const QString& startText, const QString& currentText);
    static QString areaText(double squareKilometres);
    // Shows the status message, with the data indicators while the product asks for them.
    void showStatusMessage();
    QString statusMessage() const { return message; }
    // Shows the status bar when the user setting MAP2D_SHOWSTATE is on, hides it otherwise.
    void updateStatusBar();
    void hideStatusBar();

    // --- Modes ---

    void setInteractive(bool on);
    bool isInteractive() const { return interactive; }
    void setSelectionActive(bool on) { selectionActive = on; }
    // The pick tool (9) on, or the select tool (-1); the check marks follow.
    void setPickMode(bool on);
    void updateToolChecks();
    int currentTool() const { return tool; }
    int currentGesture() const { return gesture; }
    int currentDragState() const { return dragState; }
    // The area the spread point objects cover.
    BBox2D storedBox() const { return spreadArea; }
    KtGeoObject* currentObject() const { return activeObject; }
    const std::vector<KtGeoObject*>& candidateObjects() const { return candidates; }
    // Set by the main window while it hides itself.
    void setMainWindowHidden(bool hidden) { mainWindowHidden = hidden; }

    // --- Mouse tool handlers (pixels of the view; map positions where x, y are ints) ---

    // The first move of a gesture: the phase becomes 2 and the cursor the pointing hand; true while
    // a gesture runs.
    bool trackDrag();
    void trackZoomRect();
    void finishZoomIn();
    void finishZoomOut();
    void trackSelectRect();
    void finishSelectionRect();
    void selectObjectsInRect(const P2D& corner1, const P2D& corner2);
    void addAreaPoint();
    void finishDistance();
    void grabPoi(int x, int y);
    void dragCurrentPoint(int x, int y);
    void dropActiveObject(int x, int y);
    void linkDroppedPoint(int x, int y, double height);
    bool selectPathPoint(Path* line, int x, int y);
    bool joinLines(QWidget* parent, int x, int y, Path* lineA, Path* lineB);
    bool connectPointToPoi(int x, int y, const std::vector<KtGeoObject*>& points, Path* line, double height);
    void openObjectLink();
    void clearSelection();
    void requestPick(int x, int y);
    // Clears the fade mark of every point object's 2D sign.
    void clearPoiHighlights();
    // Lines before point objects, smaller point objects before larger ones.
    static bool pickOrderLess(const KtGeoObject* a, const KtGeoObject* b);

    // --- Spreading and fading of point objects ---

    // spread: the point objects among the candidates move apart around (x, y), smallest first;
    // otherwise every spread object goes back and the one fully spread at (x, y), if any, is selected.
    void spreadObjects(int x, int y, bool spread);
    // Point objects drawn above a selected object (all) or above the selected object under the mouse
    // fade while they cover it.
    void updateFading(bool all);

    // --- Map feature information ---

    // The tool tip of the map feature at (x, y), once its details have arrived.
    void showFeatureTip(int x, int y);
    // The information box of the feature at (x, y), with "In Textpunkt kopieren".
    void showFeatureInfo(int x, int y);
    // The multi-line text of the tool tip and box, and the one-line text of a copied text point;
    // false (both empty) for a feature without a name.
    static bool featureTexts(const FeaturePOIData& data, QString& multiLine, QString& singleLine);

    // --- Image output ---

    // The view rendered off screen at its size; a null image after a failure already reported.
    QImage renderImage(QWidget* parent);
    QString imageFolderPath() const { return imageFolder; }
    QString imageName() const { return imageFileName; }

signals:
    void visibilityChanged(bool visible);
    void sigPoiPositionChanged();
    void sig2DPointPicked(P2D point);
    void sigGetSelectedDrawables2D(P2D position, int radius);
    void sigWidgetHide();
    void sigActButtonPressed();

public slots:
    void slotPreSwitchProduct();
    void slotSwitchProduct();
    void slot2D3D();
    void slot3D2D();
    void slotUpdate();
    void slotClose();
    void slotCopy();
    void slotPrint();
    void slotPrintLine();
    void slotPrinterSetup();
    void slotSave();
    void slotScaleBar(bool on);
    void slotShowGrid(bool on);
    void slotViewAll();
    void slotZoom(bool on);
    void slotZoomOut(bool on);
    void slotMove(bool on);
    void slotDistance(bool on);
    void slotArea(bool on);
    void slotSelect(bool on);
    void slotMapMouseEvent(int x, int y, int type);
    void slotGetSelectedDrawables2D(std::vector<DrawableObject*> drawables);
    void slotSelectDatabasis(int index);
    void slotPathActive(bool);
    void slotApplyOptions();
    void slotWinProfile();
    void slotBlinkData();
    void slotObjectDeleted(KtGeoObject* object);
    void slotPhotolayer(bool on);
    void slotZoomOnSelection();
    void keyReleaseEvent(QKeyEvent* event) override;
    void slotPathLogicUpdate();
    void slotSetRoutingStart(bool);
    void slotSetRoutingEnd(bool);
    void slotAddRoutingPoint(bool);
    void slotEndRouting();
    void slotRoundTrip(bool);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void connectActions();
    // The tool on (with the view's left-button mode, announced by sigActButtonPressed when asked), or
    // off when it is the current one; then the check marks.
    void switchTool(bool on, int chosen, int leftButtonMode, bool announce);
    void applyOverlaySettings();
    void hover(int x, int y);
    void leftPress(int x, int y);
    void gestureStep(int x, int y, int type);
    void showObjectTip(KtGeoObject* object, int x, int y);
    void selectAndFocus(KtGeoObject* object);
    // Looks the feature at (x, y) up; true when its details are there.
    bool lookUpFeature(int x, int y);
    QPoint lastPixel() const;
    P2D pixelToMapLinear(int px, int py) const;
    void setViewCursor(Qt::CursorShape shape);
    Qt::CursorShape viewCursor() const;
    // The data basis's map file, corners and extent go to the view.
    void applyDataBasis(bool viewAll);
    void saveImage(const QString& fileName);

    Viewer2D* viewer = nullptr; // owned by the widget tree
    HeightReadout readout;

    int tool = ToolSelect;
    int gesture = GestureIdle;
    int dragState = 0;
    QPoint zoomRectStart, zoomRectEnd;
    QPoint selectRectStart, selectRectEnd;
    double distanceStart[2] = { 0, 0 };
    int lastMapPos[2] = { -1, -1 };
    KtGeoObject* activeObject = nullptr; // not owned
    std::vector<KtGeoObject*> candidates; // not owned
    int pickRadius = 100;
    int insertIndex = -1;
    bool selectionActive = false;
    bool ctrlHeld = false;
    bool ctrlOnly = false;
    bool shiftOnly = false;
    bool altOnly = false;
    int pendingPick[2] = { -10000, -10000 };
    bool pointGrabbed = false;
    double grabOffset[3] = { 0, 0, 0 };
    double dragStartPos[2] = { 0, 0 };
    bool dragStartSaved = false;
    bool fadeActive = false;
    BBox2D spreadArea;
    bool poiHighlighted = false;

    int featureId = 0;
    int featureRequest = 0;
    std::unique_ptr<FeaturePOIData> featureData;
    bool featureLoaded = false;

    bool interactive = true;
    bool mainWindowHidden = false;
    std::unique_ptr<MapToolTip> toolTip;
    std::unique_ptr<LinePoiConnectQuestion> linkQuestion;

    QString positionText;
    QString distanceStartText;
    QString message;
    QString imageFolder;
    QString imageFileName = QStringLiteral("Karte2D");

    int rememberedBasis = 0;
    int basisCount = 0;
    P2D savedCentre;

    DataIndicators indicators;
    bool blink = false;
    QTimer blinkTimer;
};

Q_DECLARE_METATYPE(P2D)
