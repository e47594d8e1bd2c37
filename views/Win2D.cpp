// The 2D map window: construction, the actions, the tool modes, the view commands, the data basis
// and product switches.
#include "views/Win2D.h"

#include "app/ShellState.h"
#include "app/ShellUtilities.h"
#include "app/SpecialFolders.h"
#include "app/VersionControl.h"
#include "app/config/ConfigManager.h"
#include "engine3d/core/Camera.h"
#include "engine3d/gl/DispOpenGL.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/KtGeoObject.h"
#include "geoobjects/coords/CoordManager.h"
#include "mapdata/features/FeaturePOIData.h"
#include "views/GuiHelpers.h"
#include "views/MainWindowServices.h"
#include "views/Map2DViewer.h"
#include "views/MapToolTip.h"
#include "views/Viewer2D.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>

#include <cmath>

namespace {

// The texture file of the current data basis: its folder followed by its MAP_FILE.
QByteArray mapTextureFile(const VersionControl* product)
{
    // The two parts are joined as they are, so the folder has to end with its separator.
    return product->dataBasisFolder2D().toLocal8Bit() + product->mapFile();
}

BBox3D dataExtent(const VersionControl* product)
{
    return BBox3D(P3D(product->mapMinX(), product->mapMinY(), product->minDist()),
        P3D(product->mapMaxX(), product->mapMaxY(), product->maxDist()));
}

// The basis named by START_DATA_2D becomes the product's current 2D basis.
int selectStartBasis(VersionControl* product)
{
    // A start number outside the list is ignored and the product's own index stays: with 3 bases,
    // 2 is taken, 3 and -1 are not. The selection runs in both cases, because the limits, file and
    // colours read afterwards belong to the selected basis.
    const int start = ConfigManager::instance()->startData2D;
    if (start >= 0 && start < product->dataBasis2DCount())
        product->setDataBasis2DIndex(start);
    product->selectDataBasis2D();
    return product->dataBasis2DIndex();
}

void setMarkerTextures(Viewer2D* view)
{
    // The names are relative, so they are looked up in the current working directory; for a
    // missing file the viewer gets null.
    view->setGpsMarkerTexture(QFileInfo::exists(QStringLiteral("gps_tex.tif")) ? "gps_tex.tif" : nullptr);
    view->setCameraIconTexture(QFileInfo::exists(QStringLiteral("camera_tex.tif")) ? "camera_tex.tif" : nullptr);
}

} // namespace

// The order matters: setupUi makes the actions that connectActions wires up, and the start basis
// is selected before extent, texture file and background are asked from the product. The viewer
// has to exist before updateToolChecks, which writes to it and whose setChecked calls run slots
// that use it.
Win2D::Win2D(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
    setObjectName(QStringLiteral("Win2D"));
    setupUi(this);
    connectActions();
    setFocusPolicy(Qt::StrongFocus);

    AProfile->setEnabled(true);
    VersionControl* product = VersionControl::instance();
    rememberedBasis = selectStartBasis(product);
    basisCount = product->dataBasis2DCount();

    const BBox3D extent = dataExtent(product);
    viewer = new Viewer2D(this, "Viewer2D", 0, &extent);
    viewer->setMapData(mapTextureFile(product).constData(), P2D(product->mapMinX(), product->mapMinY()),
        P2D(product->mapMaxX(), product->mapMaxY()), true);
    // The product gives 0 to 255 per channel and the viewer takes 0 to 1, so 51 becomes 0.2.
    viewer->setBackground(RGBAColor(
        product->backgroundRed() / 255.0f, product->backgroundGreen() / 255.0f, product->backgroundBlue() / 255.0f, 1));
    setCentralWidget(viewer);
    widget = viewer;

    imageFolder = localFolderPath(documentsPath());
    imageFileName = QStringLiteral("Karte2D");

    connect(viewer, &Viewer2D::sigMapMouseEvent, this, &Win2D::slotMapMouseEvent);
    toolTip = std::make_unique<MapToolTip>(viewer);
    updateToolChecks();

    setAcceptDrops(true);
    viewer->slotCanEmitSignals(true);
    setMarkerTextures(viewer);

    setFocusPolicy(Qt::ClickFocus);

    for (QAction* action :
        { actionAddPointAtBegin, actionAddPointAtEnd, actionAddPointBeforeCurrentPos, actionAddPointAfterCurrentPos,
            actionDelPoint, actionSplittLine, actionReverseLine, actionSetBridge, actionDelBridge }) {
        // The line tools stay disabled until slotPathLogicUpdate finds a path to edit. This loop
        // shows them all, so hiding the bridge actions for a product without line editing has to
        // come after it.
        action->setVisible(true);
        action->setEnabled(false);
    }

    blinkTimer.setInterval(1000);
    connect(&blinkTimer, &QTimer::timeout, this, &Win2D::slotBlinkData);
    blinkTimer.start();

    actionRoundTrip->setVisible(false);
    actionShowPhotoLayer->setVisible(product->photoLayer());
    actionShowPhotoLayer->setEnabled(product->photoLayer());
    actionDia->setVisible(product->diashow());
    actionSetBridge->setVisible(product->lineEdit());
    actionDelBridge->setVisible(product->lineEdit());
}

Win2D::~Win2D() = default;

// toggled also fires when code changes a check state, triggered only when an action is activated.
// The tools use toggled, so each setChecked that changes something comes back into a tool slot,
// and these slots have to bear that.
void Win2D::connectActions()
{
    connect(A2D3D, &QAction::triggered, this, &Win2D::slot2D3D);
    connect(A3D2D, &QAction::triggered, this, &Win2D::slot3D2D);
    connect(AClose, &QAction::triggered, this, &Win2D::slotClose);
    connect(ACopy, &QAction::triggered, this, &Win2D::slotCopy);
    connect(APrint, &QAction::triggered, this, &Win2D::slotPrint);
    connect(APrinterSetup, &QAction::triggered, this, &Win2D::slotPrinterSetup);
    connect(ASave, &QAction::triggered, this, &Win2D::slotSave);
    connect(AScaleBar, &QAction::toggled, this, &Win2D::slotScaleBar);
    connect(AShowGrid, &QAction::toggled, this, &Win2D::slotShowGrid);
    connect(AViewAll, &QAction::triggered, this, &Win2D::slotViewAll);
    connect(AZoom, &QAction::toggled, this, &Win2D::slotZoom);
    connect(APan, &QAction::toggled, this, &Win2D::slotMove);
    connect(ASelect, &QAction::toggled, this, &Win2D::slotSelect);
    connect(ADistance, &QAction::toggled, this, &Win2D::slotDistance);
    connect(AArea, &QAction::toggled, this, &Win2D::slotArea);
    connect(AZoomOut, &QAction::toggled, this, &Win2D::slotZoomOut);
    connect(APrintLine, &QAction::triggered, this, &Win2D::slotPrintLine);
    connect(actionZoomOnSelection, &QAction::triggered, this, &Win2D::slotZoomOnSelection);
    connect(AProfile, &QAction::triggered, this, &Win2D::slotWinProfile);
    connect(actionSetRoutingStart, &QAction::toggled, this, &Win2D::slotSetRoutingStart);
    connect(actionSetRoutingEnd, &QAction::toggled, this, &Win2D::slotSetRoutingEnd);
    connect(actionAddRoutingPoint, &QAction::toggled, this, &Win2D::slotAddRoutingPoint);
    connect(actionRoundTrip, &QAction::toggled, this, &Win2D::slotRoundTrip);
    connect(actionEndRouting, &QAction::triggered, this, &Win2D::slotEndRouting);
    connect(actionShowPhotoLayer, &QAction::toggled, this, &Win2D::slotPhotolayer);

    // The line tools act on the object manager's path editing, when there is one.
    const auto onPathEditing = [](void (PathEditing::*command)(bool)) {
        // Turns a PathEditing member function into a slot. Services and path editing are looked up
        // when the action fires, so the connection can be made before either exists, and a missing
        // one makes the action do nothing.
        return [command](bool on) {
            MainWindowServices* services = mainWindowServices();
            if (PathEditing* editing = services ? services->pathEditing() : nullptr)
                (editing->*command)(on);
        };
    };
    const auto onPathCommand = [](void (PathEditing::*command)()) {
        return [command] {
            MainWindowServices* services = mainWindowServices();
            if (PathEditing* editing = services ? services->pathEditing() : nullptr)
                (editing->*command)();
        };
    };
    connect(actionAddPointAtEnd, &QAction::toggled, this, onPathEditing(&PathEditing::addPointAtEnd));
    connect(actionAddPointAtBegin, &QAction::toggled, this, onPathEditing(&PathEditing::addPointAtBegin));
    connect(
        actionAddPointBeforeCurrentPos, &QAction::toggled, this, onPathEditing(&PathEditing::addPointBeforeCurrent));
    connect(actionAddPointAfterCurrentPos, &QAction::toggled, this, onPathEditing(&PathEditing::addPointAfterCurrent));
    connect(actionDelPoint, &QAction::triggered, this, onPathCommand(&PathEditing::deleteCurrent));
    connect(actionReverseLine, &QAction::triggered, this, onPathCommand(&PathEditing::reversePath));
    connect(actionSplittLine, &QAction::triggered, this, onPathCommand(&PathEditing::splitPath));
    connect(actionSetBridge, &QAction::triggered, this, onPathCommand(&PathEditing::setBridge));
    connect(actionDelBridge, &QAction::triggered, this, onPathCommand(&PathEditing::delBridge));
}

// --- Modes ---

void Win2D::setInteractive(bool on)
{
    interactive = on;
    viewer->setMouseInputEnabled(on);
}

void Win2D::setPickMode(bool on)
{
    // Picking has no action of its own, so updateToolChecks leaves all six tool actions unchecked.
    // tool is set first, since the slots run by the unchecking leave a tool alone that is not
    // theirs.
    tool = on ? ToolPick : ToolSelect;
    updateToolChecks();
}

// Makes the checks mirror tool, which must be set before the call. Going from zoom to pan,
// slotMove(true) sets ToolMove and comes here; AZoom is unchecked, which runs slotZoom(false);
// that finds tool different from ToolZoomIn and leaves it. The nested calls end because setChecked
// emits nothing when the state is already right. The mode is reset here for callers such as
// setPickMode(false) that do not do it themselves.
void Win2D::updateToolChecks()
{
    APan->setChecked(tool == ToolMove);
    AZoom->setChecked(tool == ToolZoomIn);
    ADistance->setChecked(tool == ToolDistance);
    AArea->setChecked(tool == ToolArea);
    AZoomOut->setChecked(tool == ToolZoomOut);
    ASelect->setChecked(tool == ToolSelect);
    if (tool == ToolSelect)
        viewer->leftButtonMode = 0;
}

// Switching on sets mode and tool before the checks are updated. Switching off the current tool
// falls back to selection; checking ASelect then runs slotSelect, which also ends the object
// window's creation mode.
void Win2D::switchTool(bool on, int chosen, int leftButtonMode, bool announce)
{
    if (on) {
        viewer->leftButtonMode = leftButtonMode;
        tool = chosen;
        if (announce)
            emit sigActButtonPressed();
    } else if (tool == chosen) {
        // Switching off another tool than the current one leaves the current one.
        tool = ToolSelect;
    }
    updateToolChecks();
}

void Win2D::slotZoom(bool on)
{
    switchTool(on, ToolZoomIn, 0, true);
}

void Win2D::slotZoomOut(bool on)
{
    switchTool(on, ToolZoomOut, 0, true);
}

void Win2D::slotMove(bool on)
{
    // Mode 1 makes a left drag count as the middle button, so that it pans.
    switchTool(on, ToolMove, 1, true);
}

void Win2D::slotDistance(bool on)
{
    // A measurement begun earlier is dropped when the tool is switched on again.
    if (on)
        dragState = 0;
    switchTool(on, ToolDistance, 3, false);
}

void Win2D::slotArea(bool on)
{
    // Kept apart from switchTool because leaving this tool also hides the polygon. That happens
    // even when another tool has already taken over, and the last test then keeps the new tool
    // from being replaced by selection.
    if (on) {
        viewer->leftButtonMode = 4;
        tool = ToolArea;
        dragState = 0;
    } else {
        viewer->setPolygonVisible(false);
        viewer->refresh();
        dragState = 0;
        if (tool == ToolArea)
            tool = ToolSelect;
    }
    updateToolChecks();
}

void Win2D::slotSelect(bool on)
{
    if (on) {
        // Has to be tested before tool changes: leaving pick mode is announced, coming from
        // another tool is not.
        if (tool == ToolPick)
            emit sigActButtonPressed();
        viewer->leftButtonMode = 0;
        tool = ToolSelect;
        MainWindowServices* services = mainWindowServices();
        if (ObjectWindowLink* objects = services ? services->objectWindow() : nullptr)
            objects->endCreationMode();
    }
    // Unchecking the active selection arrives here with tool still ToolSelect, so ASelect is
    // checked again and the window is not left without a tool.
    updateToolChecks();
}

// --- View commands ---

void Win2D::applyOverlaySettings()
{
    const ConfigManager* config = ConfigManager::instance();
    // The viewer takes the five values together from the configuration, so a caller stores its
    // change there first.
    viewer->applyTextureOptions(config->map2DBilinear, config->map2DMipmapping, config->map2DTrilinear,
        config->map2DMassstab, config->map2DGrid);
}

void Win2D::slotScaleBar(bool on)
{
    ConfigManager* config = ConfigManager::instance();
    config->map2DMassstab = on ? 1 : 0;
    config->modified = true;
    applyOverlaySettings();
    viewer->refresh();
    // Serves calls that do not come from the action. If the check state changes, toggled runs this
    // slot once more with the same value, and there it ends.
    AScaleBar->setChecked(on);
}

void Win2D::slotShowGrid(bool on)
{
    ConfigManager* config = ConfigManager::instance();
    config->map2DGrid = on ? 1 : 0;
    config->modified = true;
    applyOverlaySettings();
    viewer->refresh();
    AShowGrid->setChecked(on);
}

void Win2D::slotApplyOptions()
{
    applyOverlaySettings();
    updateStatusBar();
    viewer->refresh();
}

void Win2D::slotViewAll()
{
    const VersionControl* product = VersionControl::instance();
    // A stored position counts with a z above 1.0 only. At 1.0 or less, or without a basis, the
    // map viewer's own update() runs instead.
    const DataBasis2D* basis = product->dataBasis2D(product->dataBasis2DIndex());
    if (basis && basis->viewAllPosition.z > 1.0)
        viewer->setStartView(basis->viewAllPosition);
    else
        viewer->mapViewer()->update();
    viewer->refresh();
}

void Win2D::slot2D3D()
{
    place3DCameraOver2DView();
}

void Win2D::slot3D2D()
{
    MainWindowServices* services = mainWindowServices();
    Camera camera;
    if (!services || !services->camera3D(camera))
        return;
    viewer->setTileLoading(true);
    // The eye is in scene coordinates, which start at the terrain's reference corner, so it is
    // converted before the map can use it. Without a 3D camera the map stays as it is.
    zoom2DAroundPosition(sceneToMapPosition(P2D(camera.eye.x, camera.eye.y)));
}

void Win2D::slotUpdate()
{
    viewer->refresh();
}

void Win2D::slotClose()
{
    // Hidden, not destroyed: viewer and tool survive until the window is shown again, and
    // hideEvent reports the change.
    hide();
}

void Win2D::slotPrinterSetup()
{
}
void Win2D::slotPathActive(bool)
{
}
void Win2D::slotSetRoutingStart(bool)
{
}
void Win2D::slotSetRoutingEnd(bool)
{
}
void Win2D::slotAddRoutingPoint(bool)
{
}
void Win2D::slotRoundTrip(bool)
{
}

void Win2D::slotEndRouting()
{
    if (MainWindowServices* services = mainWindowServices())
        services->slotEndRouting();
}

void Win2D::slotWinProfile()
{
    if (MainWindowServices* services = mainWindowServices())
        services->showProfile(nullptr);
}

void Win2D::slotZoomOnSelection()
{
    // A selection decides the zoom; without one it covers all objects, and with no objects the
    // view stays.
    GeoObjectManager* manager = GeoObjectManager::instance();
    MainWindowServices* services = mainWindowServices();
    ObjectWindowLink* objects = services ? services->objectWindow() : nullptr;
    if (!objects)
        return;
    const QList<KtGeoObject*> selected = manager->selectedObjects();
    if (!selected.isEmpty()) {
        objects->zoomToObjects(std::vector<KtGeoObject*>(selected.begin(), selected.end()));
        return;
    }
    const QList<KtGeoObject*> all = manager->allObjects();
    if (!all.isEmpty())
        objects->zoomToObjects(std::vector<KtGeoObject*>(all.begin(), all.end()));
}

void Win2D::slotObjectDeleted(KtGeoObject* object)
{
    // candidates holds plain pointers, so the deleted object has to leave before the list is used
    // again.
    const auto found = std::find(candidates.begin(), candidates.end(), object);
    if (found != candidates.end())
        candidates.erase(found);
    // The object under the cursor must not outlive its deletion either.
    if (activeObject == object)
        activeObject = nullptr;
}

void Win2D::slotPathLogicUpdate()
{
    MainWindowServices* services = mainWindowServices();
    PathEditing* editing = services ? services->pathEditing() : nullptr;
    // A locked path counts as neither line nor polygon, which disables all nine tools. A polygon
    // has no begin or end and gets the three tools that work at the current point; a line gets all
    // nine.
    const bool line = editing && editing->isLineCurrent() && !editing->isCurrentLocked();
    const bool polygon = editing && editing->isPolygonCurrent() && !editing->isCurrentLocked();
    for (QAction* action : { actionDelPoint, actionAddPointAfterCurrentPos, actionAddPointBeforeCurrentPos })
        action->setEnabled(line || polygon);
    for (QAction* action : { actionAddPointAtBegin, actionAddPointAtEnd, actionReverseLine, actionSplittLine,
             actionSetBridge, actionDelBridge })
        action->setEnabled(line);
    if (!line && !polygon)
        return;
    // editing is not null here, since line and polygon both need it. A check that changes reaches
    // it again through toggled, with the value just read from it.
    actionAddPointAfterCurrentPos->setChecked(editing->isAddAfterCurrent());
    actionAddPointBeforeCurrentPos->setChecked(editing->isAddBeforeCurrent());
    actionAddPointAtBegin->setChecked(editing->isAddAtBegin());
    actionAddPointAtEnd->setChecked(editing->isAddAtEnd());
}

void Win2D::slotPhotolayer(bool on)
{
    if (on) {
        const VersionControl* product = VersionControl::instance();
        PhotoLayerSettings settings;
        // A width of 20 with a height of -1 ends as 10 by 10, while 20 by 0 is kept.
        settings.requestCacheWidth = product->photoLayerRequestCacheSizeX();
        settings.requestCacheHeight = product->photoLayerRequestCacheSizeY();
        // One common size for both when either is negative.
        if (settings.requestCacheWidth < 0 || settings.requestCacheHeight < 0)
            settings.requestCacheWidth = settings.requestCacheHeight = 10;
        // A folder stored with backslashes (as earlier runs wrote it) is the same folder here.
        settings.cacheFolder = localFilePath(ConfigManager::instance()->photoLayerCacheDir());
        QDir().mkpath(settings.cacheFolder);
        settings.loadDistance = product->photoLayerLoadDistance();
        settings.iconDistance = product->photoLayerIconDistance();
        viewer->setPhotoLayer(settings);
        viewer->setPhotoLayerFlag(true);
    } else {
        // Off clears the flag and leaves the layer in the viewer; slotPreSwitchProduct is where it
        // is removed.
        viewer->setPhotoLayerFlag(false);
    }
    viewer->refresh();
}

// --- Data basis and product switch ---

void Win2D::applyDataBasis(bool viewAll)
{
    // Everything is read from the product's selected basis, so selectDataBasis2D has to run first.
    // viewAll goes on to setMapData: false for a change of basis, true as slotSwitchProduct's last
    // resort.
    const VersionControl* product = VersionControl::instance();
    viewer->setDataExtent(dataExtent(product));
    viewer->setMapData(mapTextureFile(product).constData(), P2D(product->mapMinX(), product->mapMinY()),
        P2D(product->mapMaxX(), product->mapMaxY()), viewAll);
    viewer->setBackground(RGBAColor(
        product->backgroundRed() / 255.0f, product->backgroundGreen() / 255.0f, product->backgroundBlue() / 255.0f, 1));
}

void Win2D::slotSelectDatabasis(int index)
{
    beginWaitCursor();
    // Choosing the current basis again does nothing between the two cursor calls. There is one way
    // out of the function, so beginWaitCursor is matched by endWaitCursor.
    const int before = rememberedBasis;
    rememberedBasis = index;
    if (index != before) {
        VersionControl* product = VersionControl::instance();
        product->setDataBasis2DIndex(index);
        product->selectDataBasis2D();
        viewer->releaseMaterial();
        applyDataBasis(false);
        // The view stays if the new map covers it, edges included. Otherwise it goes to the
        // middle, cut to whole units: limits of 4000 and 6001 give 5000.
        const P3D eye = viewer->cameraPosition();
        if (eye.x < product->mapMinX() || eye.x > product->mapMaxX() || eye.y < product->mapMinY()
            || eye.y > product->mapMaxY())
            viewer->slotCameraPosition(static_cast<int>((product->mapMinX() + product->mapMaxX()) / 2),
                static_cast<int>((product->mapMinY() + product->mapMaxY()) / 2));
        viewer->refresh();
    }
    endWaitCursor();
}

void Win2D::slotPreSwitchProduct()
{
    // Map coordinates need not mean the same place under the next product, so the centre is kept
    // as a geographic position. This has to run while the old product is still in force;
    // slotSwitchProduct converts it back.
    const P3D eye = viewer->cameraPosition();
    savedCentre = CoordManager::instance()->mapToGeo(P2D(eye.x, eye.y));
    viewer->removePhotoLayer();
    viewer->releaseMaterial();
    viewer->removeOverviewMap();
    actionShowPhotoLayer->setChecked(false);
    actionShowPhotoLayer->setVisible(false);
}

void Win2D::slotSwitchProduct()
{
    VersionControl* product = VersionControl::instance();
    rememberedBasis = selectStartBasis(product);
    basisCount = product->dataBasis2DCount();

    applyDataBasis(false);
    setMarkerTextures(viewer);
    viewer->removeOverviewMap();
    viewer->createOverviewMap();

    P2D centre;
    CoordManager::instance()->geoToMap(savedCentre, centre);
    // Three choices in turn: the old centre at the present height if it lies on the new map, the
    // configured start view unless that is (0, 0, 0), which counts as none, and last the whole map
    // through applyDataBasis(true).
    const double height = viewer->cameraPosition().z;
    if (centre.x >= product->mapMinX() && centre.x <= product->mapMaxX() && centre.y >= product->mapMinY()
        && centre.y <= product->mapMaxY()) {
        viewer->setStartView(P3D(centre.x, centre.y, height));
    } else {
        const P3D start = ConfigManager::instance()->startView2D;
        if (start != P3D(0, 0, 0))
            viewer->setStartView(start);
        else
            applyDataBasis(true);
    }

    viewer->removeNoticeLabel();
    viewer->refresh();

    imageFolder = localFolderPath(documentsPath());
    imageFileName = QStringLiteral("Karte2D");
    if (product->photoLayer())
        actionShowPhotoLayer->setVisible(true);
}

// --- Show, hide and events ---

void Win2D::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    MainWindowServices* services = mainWindowServices();
    // While the main window is hidden, by its own account or by the flag mainWindowHidden, a show
    // is not reported as a change of this window. Without services the flag alone decides.
    // hideEvent uses the same test.
    if (!(services && services->isMainWindowHidden()) && !mainWindowHidden)
        emit visibilityChanged(true);
    const ConfigManager* config = ConfigManager::instance();
    AScaleBar->setChecked(config->map2DMassstab != 0);
    AShowGrid->setChecked(config->map2DGrid != 0);
    // Printing, copying and saving need GLEW or a recent enough OpenGL; otherwise the actions are
    // disabled and their tool tips say so. This is decided at each show, not once in the
    // constructor.
    const bool outputPossible = glewReady || DispOpenGL::glVersion() >= 1.3;
    for (QAction* action : { APrint, APrintLine, ACopy, ASave })
        action->setEnabled(outputPossible);
    APrint->setToolTip(outputPossible ? tr("Drucken (Strg+P)") : tr("Druck deaktiviert."));
    APrintLine->setToolTip(outputPossible ? tr("Drucken entlang einer Linie") : tr("Druck deaktiviert."));
    ACopy->setToolTip(outputPossible ? tr("In Zwischenablage kopieren (Strg+C)") : tr("Ablage deaktiviert."));
    ASave->setToolTip(outputPossible ? tr("Als Bilddatei speichern (F8)") : tr("Speichern deaktiviert."));
}

void Win2D::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    MainWindowServices* services = mainWindowServices();
    if (!(services && services->isMainWindowHidden()) && !mainWindowHidden)
        emit visibilityChanged(false);
}

bool Win2D::event(QEvent* event)
{
    // The window shows no tool tips of its own.
    if (event->type() == QEvent::ToolTip) {
        // Qt hands a tool tip event that a child ignores to its parent, so this also stops those
        // travelling up from inside the window; returning true tells Qt that it is dealt with.
        event->accept();
        return true;
    }
    return QMainWindow::event(event);
}
