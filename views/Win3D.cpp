// The 3D map window: construction, the camera commands, keys and wheel, the status bar, fog and the
// reaction to changed settings.
#include "views/Win3D.h"

#include "app/ShellState.h"
#include "app/SpecialFolders.h"
#include "app/VersionControl.h"
#include "app/config/ConfigManager.h"
#include "engine3d/gl/BackgroundGouraud.h"
#include "engine3d/gl/DispOpenGL.h"
#include "engine3d/gl/FeatureDrawable3D.h"
#include "engine3d/gl/FlyPlaneViewer.h"
#include "engine3d/terrain/QuadTreeMediator.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/KtGeoObject.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/poi/POI.h"
#include "resources/gl/CTextureManager.h"
#include "views/GuiHelpers.h"
#include "views/MainWindowServices.h"
#include "views/SearchDrawables.h"
#include "views/SearchMarkers.h"
#include "views/Viewer2D.h"
#include "views/WVentora.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QStatusBar>
#include <QWheelEvent>

#include <cmath>

namespace {

// The pointer position of the simulated drags of the keyboard navigation.
constexpr int dragOrigin = 100;

// One row of the arrow key table: the drag (pixels, button mask) and the three modifier values.
struct KeyMove {
    // The z component is no distance: slotMoveCam casts it to the button mask.
    P3D drag;
    int m1;
};

// The first matching row: Shift, then Control or Alt, then none.
bool arrowMove(int key, Qt::KeyboardModifiers modifiers, KeyMove& move)
{
    // Shift wins over Control and Alt. Up alone gives (0, -60) with mask 1, with Shift (0, -120)
    // with mask 1 and m1 set, with Control or Alt (0, -60) with mask 2.
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool controlOrAlt = modifiers & (Qt::ControlModifier | Qt::AltModifier);
    const double vertical = shift ? 120 : 60;
    const double sideways = controlOrAlt && !shift ? 60 : 120;
    const double button = controlOrAlt && !shift ? 2 : 1;
    const int m1 = shift ? 1 : 0;
    switch (key) {
    case Qt::Key_Up:
        move = { P3D(0, -vertical, button), m1 };
        return true;
    case Qt::Key_Down:
        move = { P3D(0, vertical, button), m1 };
        return true;
    case Qt::Key_Right:
        // Sideways moves pass 0 for m1 even with Shift held, so Shift+Right is the same drag as
        // Right alone: 120 pixels with mask 1. Control+Right gives 60 pixels with mask 2.
        move = { P3D(sideways, 0, button), 0 };
        return true;
    case Qt::Key_Left:
        move = { P3D(-sideways, 0, button), 0 };
        return true;
    default:
        // move stays unset here, so the caller may read it only after true.
        return false;
    }
}

} // namespace

// The order matters: setupUi makes the actions that connectActions wires, and the start data basis
// must be chosen before currentDataBasis looks up which settings file the scene is built from. The
// fallbacks are stored first because that lookup may need them.
Win3D::Win3D(
    const QString& settingsFile, const QString& dataFolder, QWidget* parent, const char*, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
    , fallbackSettingsFile(settingsFile)
    , fallbackDataFolder(dataFolder)
{
    // A main window is a window of its own whatever the flags say; the main window embeds this one
    // (Qt::Widget), before the view's GL window is made.
    setWindowFlags(flags);
    setObjectName(QStringLiteral("Win3D"));
    setupUi(this);
    connectActions();
    // Set directly, since setInputEnabled also reaches into the 3D view, which does not exist yet.
    inputEnabled = true;
    takeStartDataBasis();
    setMouseTracking(true);
    // Key events arrive only at a widget that can take the focus; this allows it by click and by
    // Tab.
    setFocusPolicy(Qt::StrongFocus);

    ventora = new WVentora(this, "WVentora");
    ventora->setMouseTracking(false);
    setCentralWidget(ventora);
    widget = ventora;
    QByteArray file;
    QString folder;
    currentDataBasis(file, folder);
    // The raw pointer is valid only while file lives, which is to the end of the constructor. The
    // result can be null, so code that uses display has to test it or rely on a caller that did.
    display = ventora->setupScene(this, file.constData(), folder, 700, 500, 1);

    imageDir = localFolderPath(documentsPath());
    imageFile = QStringLiteral("Karte3D");

    popupMenu = new QMenu(this);
    popupMenu->addAction(tr("Startansicht"), this, &Win3D::slotViewAll);
    popupMenu->addAction(tr("Draufsicht"), this, &Win3D::slotBirdView);
    popupMenu->addAction(tr("Blick horizontal ausrichten"), this, &Win3D::slotStraight);
    // The services are looked up when the entry is chosen, not when the menu is built, and the
    // entry does nothing while there are none.
    popupMenu->addAction(tr("Einstellungen..."), this, [] {
        if (MainWindowServices* services = mainWindowServices())
            services->slotOptions();
    });
    connect(ventora, &WVentora::sigOpenPopupMenu, this, &Win3D::slotOpenPopupMenu);

    attachOverlays();
    if (display) {
        // The search marks belong to a shared instance, so they are bound to this window's display
        // before being added to it.
        SearchDrawable3D* marks = SearchMarkers::instance()->drawable3D();
        marks->setDisplayManager(display);
        display->addDrawable(marks);
    }
}

Win3D::~Win3D() = default;

void Win3D::connectActions()
{
    connect(ACopy, &QAction::triggered, this, &Win3D::slotCopy);
    connect(ASave, &QAction::triggered, this, &Win3D::slotSave);
    connect(APrint, &QAction::triggered, this, &Win3D::slotPrint);
    connect(A2D3D, &QAction::triggered, this, &Win3D::slot2D3D);
    connect(A3D2D, &QAction::triggered, this, &Win3D::slot3D2D);
    connect(ABirdView, &QAction::triggered, this, &Win3D::slotBirdView);
    connect(AStraight, &QAction::triggered, this, &Win3D::slotStraight);
    connect(ALeft, &QAction::triggered, this, &Win3D::slotLeft);
    connect(ARight, &QAction::triggered, this, &Win3D::slotRight);
    connect(APrintSetup, &QAction::triggered, this, &Win3D::slotPrinterSetup);
    connect(AClose, &QAction::triggered, this, &Win3D::slotClose);
    connect(AViewAll, &QAction::triggered, this, &Win3D::slotViewAll);
    connect(AGreen, &QAction::triggered, this, &Win3D::slotGreen);
    connect(AMap, &QAction::triggered, this, &Win3D::slotMap);
    // The switches use toggled, which also fires when code changes the check state; the commands
    // above use triggered, which setChecked does not fire.
    connect(ACamWin, &QAction::toggled, this, &Win3D::slotCamWin);
    connect(ALight, &QAction::toggled, this, &Win3D::slotLight);
    connect(AFog, &QAction::toggled, this, &Win3D::slotFog);
}

void Win3D::takeStartDataBasis()
{
    VersionControl* product = VersionControl::instance();
    const int start = ConfigManager::instance()->startData;
    product->setDataBasis3DIndex(start);
    dataBasisCount = product->dataBasis3DCount();
    product->selectDataBasis3D();
    dataBasis = start;
}

// Asks the product for its current index instead of using dataBasis. Folder and file name are
// joined without a separator, so the folder must end with one. The path is converted to the local
// 8-bit encoding, which loses characters that encoding can't express.
void Win3D::currentDataBasis(QByteArray& settingsFile, QString& folder) const
{
    const VersionControl* product = VersionControl::instance();
    if (const DataBasis3D* basis = product->dataBasis3D(product->dataBasis3DIndex())) {
        folder = basis->folder;
        settingsFile = (basis->folder + basis->configFile).toLocal8Bit();
    } else {
        folder = fallbackDataFolder;
        settingsFile = (fallbackDataFolder + fallbackSettingsFile).toLocal8Bit();
    }
}

void Win3D::attachOverlays()
{
    if (!display)
        return;
    FeatureDrawable3D* features = FeatureDrawable3D::instance();
    features->setDisplayManager(display);
    // Both outcomes are handled, so a call for a product without features also takes away the
    // overlay an earlier product had.
    if (VersionControl::instance()->hasFeatures())
        display->addDrawable(features);
    else
        display->removeDrawable(features);
}

// The result is also a divisor in slotAktPosition, so it must not be 0. A setting of 150 gives
// 1.5, and an eye at scene height 3000 is then shown as 2000 m.
double Win3D::heightScale()
{
    const int scaleZ = ConfigManager::instance()->scaleZ;
    return scaleZ == 0 ? 0.001 : scaleZ / 100.0;
}

// --- Modes ---

void Win3D::setInputEnabled(bool on)
{
    // The flag stops this window's keys, wheel and context menu; the view is switched separately.
    // The camera slots don't test it, so actions and other callers can still move the camera.
    inputEnabled = on;
    ventora->setInteractive(on);
}

void Win3D::setPointPicking(bool on)
{
    ventora->setPickMode(on);
}

void Win3D::showStatusBar()
{
    statusBar()->show();
}

// --- Camera commands ---

void Win3D::notifyCamera(bool update)
{
    // Callers must have checked display. With update set, the scene is updated first, so the
    // indicators that slotAktPosition refreshes read the view's state after it.
    if (update)
        ventora->updateScene();
    slotAktPosition(display->camera());
    ventora->notifyCameraChanged(display->camera());
}

void Win3D::setStartView()
{
    const ConfigManager* config = ConfigManager::instance();
    const P3D zero(0, 0, 0);
    // Without a configured start view the viewer's place over the terrain stands in: a camera of
    // zero vectors has no direction.
    if (config->startEye == zero || config->startPoi == zero || config->startUp == zero) {
        // One zero vector among the three is enough to drop the whole configured view; the parts
        // are not mixed.
        ventora->applyViewerCamera(true);
        return;
    }
    const P3D& up = config->startUp;
    display->camera().setView(config->startEye, config->startPoi, V3D(up.x, up.y, up.z));
}

void Win3D::slotViewAll()
{
    if (!display)
        return;
    // setStartView changes the display's camera in place, so the calls below already report the
    // new view.
    setStartView();
    slotAktPosition(display->camera());
    ventora->notifyCameraChanged(display->camera());
    ventora->updateScene();
}

void Win3D::slotBirdView()
{
    if (!display)
        return;
    ventora->birdView();
    notifyCamera(false);
}

void Win3D::slotStraight()
{
    if (!display)
        return;
    ventora->levelView();
    notifyCamera(false);
}

// Turns by a cross product: up x look gives the direction to the left, look x up the one to the
// right. The eye stays where it is and only the point looked at moves around it. The work is done
// on a copy that setCamera puts back.
void Win3D::turn(bool left)
{
    if (!display)
        return;
    Camera camera = display->camera();
    const V3D d = camera.lookAt - camera.eye;
    const V3D u = camera.up;
    // For a left turn with up (0, 0, 1) and look (1, 0, -0.5) this gives (0, 1, 0). The step below
    // restores z, so the new look is (0, 1, -0.5).
    V3D n = left ? V3D(u.y * d.z - u.z * d.y, u.z * d.x - u.x * d.z, u.x * d.y - u.y * d.x)
                 : V3D(d.y * u.z - d.z * u.y, d.z * u.x - d.x * u.z, d.x * u.y - d.y * u.x);
    // The turn is about the vertical: the look keeps its tilt unless it looked almost straight down.
    if (!(n.z < -0.9))
        n.z = d.z;
    camera.setView(camera.eye, camera.eye + n, camera.up);
    display->setCamera(camera);
    notifyCamera(true);
}

void Win3D::slotLeft()
{
    turn(true);
}

void Win3D::slotRight()
{
    turn(false);
}

void Win3D::slot2D3D()
{
    place3DCameraOver2DView();
}

P2D Win3D::cameraMapPosition() const
{
    // Needs display, which slot3D2D tests before calling. The eye's height plays no part in the
    // map position.
    const P3D& eye = display->camera().eye;
    return sceneToMapPosition(P2D(eye.x, eye.y));
}

void Win3D::slot3D2D()
{
    if (display)
        zoom2DAroundPosition(cameraMapPosition());
}

void Win3D::slotUpdate()
{
    ventora->updateScene();
}

void Win3D::slotClose()
{
    // Only hides the window, so the scene and camera survive until it is shown again; hideEvent
    // reports the change.
    hide();
}

void Win3D::slotMoveCam(P3D d, int m1, int m2, int m3)
{
    FlyPlaneViewer* navigation = ventora->flyPlaneViewer();
    if (!display || !navigation)
        return;
    Camera& camera = display->camera();
    // The viewer works on the display's own camera through this pointer, so navigate() moves it in
    // place and nothing has to be copied back.
    navigation->camera = &camera;
    // First the press at the drag's origin, which only records the place...
    navigation->mouseX = navigation->mouseY = dragOrigin;
    camera.pointerX = camera.pointerY = dragOrigin;
    // The old mask must be saved before the new one overwrites it.
    navigation->lastButtons = navigation->buttons;
    navigation->buttons = static_cast<int>(d.z);
    navigation->lastMouseX = navigation->lastMouseY = dragOrigin;
    navigation->shiftHeld = m1;
    navigation->ctrlHeld = m3;
    navigation->altHeld = m2;
    navigation->navigate();
    // ... then the move by the drag.
    navigation->lastMouseX = navigation->lastMouseY = dragOrigin;
    // Fractions of a pixel are cut off. For the Up key, d is (0, -60, 1): the press was at (100,
    // 100) and the pointer now goes to (100, 40).
    navigation->mouseX = dragOrigin + static_cast<int>(d.x);
    navigation->mouseY = dragOrigin + static_cast<int>(d.y);
    camera.pointerX = navigation->mouseX;
    camera.pointerY = navigation->mouseY;
    navigation->navigate();
    // The drag may have taken the eye into the ground, so its height is settled before the scene
    // is updated and the position reported.
    ventora->keepAboveTerrain();
    ventora->updateScene();
    slotAktPosition(camera);
    ventora->notifyCameraChanged(camera);
}

void Win3D::keyPressEvent(QKeyEvent* event)
{
    // Returning without ignore() leaves the event accepted, so the key is swallowed here and not
    // offered to the parent. The same holds for keys that arrowMove doesn't know.
    if (!inputEnabled)
        return;
    if (event->key() == Qt::Key_Escape) {
        // The same event object is passed on, marked ignored first, so it counts as handled only
        // if a receiver accepts it.
        event->ignore();
        QApplication::sendEvent(ventora, event);
        return;
    }
    if (event->key() == Qt::Key_Delete) {
        event->ignore();
        MainWindowServices* services = mainWindowServices();
        // Without services or a main window the event simply stays ignored.
        if (QWidget* main = services ? services->mainWindowWidget() : nullptr)
            QApplication::sendEvent(main, event);
        return;
    }
    KeyMove move;
    if (arrowMove(event->key(), event->modifiers(), move))
        slotMoveCam(move.drag, move.m1, 0, 0);
}

void Win3D::wheelEvent(QWheelEvent* event)
{
    if (!inputEnabled)
        return;
    // The window doesn't move the camera itself but leaves that to the signal's receivers. The
    // delta is in eighths of a degree, so a usual wheel notch of 15 degrees gives 120 or -120.
    emit sigRotDecl(event->angleDelta().y());
    event->accept();
}

void Win3D::slotOpenPopupMenu()
{
    if (inputEnabled)
        popupMenu->popup(QCursor::pos());
}

// --- Status bar ---

void Win3D::slotAktPosition(Camera camera)
{
    // The eye's height over the sea: scene heights carry the height exaggeration.
    const long height = static_cast<long>(std::trunc(camera.eye.z / heightScale()));
    CoordManager* coords = CoordManager::instance();
    P2D geo;
    coords->sceneToGeo(P2D(camera.eye.x, camera.eye.y), geo);
    QString first, second;
    coords->formatPosition(geo.x, geo.y, first, second, true);
    // The places are filled by the loop below, not by printf. A translation must keep their order:
    // the two position parts, then the height. If it has fewer places, the remaining values are
    // dropped.
    statusText = tr("Kameraposition (%s, %s), Höhe ca. %s m über dem Meer.");
    // Filled place by place: a text such as "%s" inside a position is not taken for a place.
    int at = 0;
    for (const QString& part : { first, second, QString::number(height) }) {
        at = statusText.indexOf(QLatin1String("%s"), at);
        if (at < 0)
            break;
        statusText.replace(at, 2, part);
        // In the German text the first place is at index 16. Once "7,1" stands there, the search
        // goes on at 19, behind it.
        at += part.size();
    }
    updateStatusBar();
}

void Win3D::updateStatusBar()
{
    // There may be no mediator, in which case detail does not count as incomplete. The text comes
    // from the member, so the indicators can be refreshed without a new camera position.
    const QuadTreeMediator* mediator = ventora->quadTreeMediator();
    indicators.update(this, statusBar(), VersionControl::instance()->missingDataControl3D(), ventora->needsRepaint(),
        mediator && !mediator->isDetailComplete());
    statusBar()->showMessage(statusText);
}

// --- View options ---

void Win3D::slotFog(bool on)
{
    SceneSettings& settings = ventora->sceneSettings();
    if (BackgroundGouraud* background = ventora->background()) {
        ventora->makeCurrent();
        // With fog all four corners take the fog colour, so the background is one even surface;
        // without it the gradient from north to south returns.
        const RGBAColor upper = on ? settings.fogColour : settings.north;
        const RGBAColor lower = on ? settings.fogColour : settings.south;
        background->upperLeft = background->upperRight = upper;
        background->lowerLeft = background->lowerRight = lower;
        background->invalidate();
    }
    // The fog state is held in the scene settings and in the display, and both must change
    // together.
    settings.fog = on ? 1 : 0;
    if (display)
        display->fogOn = on;
}

void Win3D::slotApplyOptions()
{
    const ConfigManager* config = ConfigManager::instance();
    SceneSettings& settings = ventora->sceneSettings();
    settings.trilinear = config->trilinear;
    CTextureManager* textures = CTextureManager::instance();
    // The textures are converted only when the setting differs from the one in use, and the GL
    // context must be current for it.
    if (textures && config->mipmapping != settings.mipmapping) {
        ventora->makeCurrent();
        settings.mipmapping = config->mipmapping;
        textures->setAllTexturesMipmapped(config->mipmapping != 0);
        ventora->applyTextureFiltering();
    }
    // Comes before the objects are placed again below, so that they meet the terrain at its new
    // height scale.
    ventora->setHeightScale(heightScale());
    for (KtGeoObject* object : GeoObjectManager::instance()->allObjects()) {
        if (object->type() == GEO_POI) {
            auto* poi = static_cast<POI*>(object);
            // Setting a point to its own position is not idle: it has the object placed anew.
            poi->setGeoPosition(poi->geoPosition());
        } else if (object->type() == GEO_PATH) {
            static_cast<Path*>(object)->updateDrawables();
        }
    }
    // Sent once the objects are done, so receivers find the new heights already in place.
    emit sigElevationChanged();
    ventora->updateScene();
    if (display)
        ventora->notifyCameraChanged(display->camera());
}

void Win3D::slotGreen()
{
    qWarning("Win3D::slotGreen() not yet implemented!");
}

void Win3D::slotMap()
{
    qWarning("Win3D::slotMap() not yet implemented!");
}

void Win3D::slotPrinterSetup()
{
}

void Win3D::slotCamWin(bool)
{
}

void Win3D::slotLight(bool on)
{
    if (MainWindowServices* services = mainWindowServices())
        services->slotLight(on);
}

void Win3D::slotPathActive(bool active)
{
    AFlight->setEnabled(active);
}

// --- Visibility ---

void Win3D::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Stays silent while the placeholder stands in or the main window hides itself, since neither
    // is the user showing or closing this view.
    if (!replacedByPlaceholder && !mainWindowHidden)
        emit visibilityChanged(true);
    // The GL version is asked for only when glewReady is not set. The test is repeated at every
    // show, and the tool tips tell the user why the commands are off.
    const bool supported = glewReady || DispOpenGL::glVersion() >= 1.3;
    APrint->setEnabled(supported);
    ACopy->setEnabled(supported);
    ASave->setEnabled(supported);
    APrint->setToolTip(supported ? tr("Drucken (Strg+P)") : tr("Druck deaktiviert."));
    ACopy->setToolTip(supported ? tr("In Zwischenablage kopieren (Strg+C)") : tr("Ablage deaktiviert."));
    ASave->setToolTip(supported ? tr("Als Bilddatei speichern (F8)") : tr("Speichern deaktiviert."));
}

void Win3D::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    if (!replacedByPlaceholder && !mainWindowHidden)
        emit visibilityChanged(false);
}
