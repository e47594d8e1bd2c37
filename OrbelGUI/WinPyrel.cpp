#include "OrbelGUI/WinPyrel.h"

#include "OrbelGUI/objectmanager/WinLinePOIConnect.h"
#include "OrbelGUI/objectmanager/WinObject.h"
#include "OrbelGUI/pathtools/PathEditLogic.h"
#include "OrbelGUI/printing/WPrintPath.h"
#include "OrbelGUI/printing/WinPrintDialog.h"
#include "OrbelGUI/profile/WinProfile.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/QtUndoStack.h"
#include "geoobjects/path/Path.h"

#include "app/KtApplication.h"
#include "app/Prompt.h"
#include "app/VersionControl.h"
#include "app/config/ConfigManager.h"
#include "devices/TorvikFacade2.h"
#include "engine3d/core/Camera.h"
#include "engine3d/gl/DispOpenGL.h"
#include "engine3d/sunlight/WSunlight.h"
#include "mapdata/manager/FeatureManager.h"
#include "engine3d/core/DrawableObject.h"
#include "views/Viewer2D.h"
#include "views/WVentora.h"
#include "views/Win2D.h"
#include "views/WMinCamera.h"
#include "views/Win3D.h"
#include "views/Win3DDummy.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

WinPyrel* theMainWindow = nullptr;

} // namespace

WinPyrel::WinPyrel(const QString& productName, const char* configFile, const char* dataPathPrefix, QWidget* parent,
    const char* name, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
    theMainWindow = this;
    setObjectName(QString::fromLatin1(name ? name : "WinPyrel"));
    setWindowTitle(productName);
    resize(1200, 800);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* ribbon = new QWidget(central);
    ribbon->setObjectName(QStringLiteral("ribbon"));
    auto* ribbonLayout = new QHBoxLayout(ribbon);
    ribbonLayout->setContentsMargins(0, 0, 0, 0);
    groupBox_look_print = new QGroupBox(tr("Drucken"), ribbon);
    groupBox_look_print->setObjectName(QStringLiteral("groupBox_look_print"));
    groupBox_look_export = new QGroupBox(tr("Export"), ribbon);
    groupBox_look_export->setObjectName(QStringLiteral("groupBox_look_export"));
    ribbonLayout->addWidget(groupBox_look_print);
    ribbonLayout->addWidget(groupBox_look_export);
    ribbonLayout->addStretch(1);
    layout->addWidget(ribbon);

    auto* views = new QSplitter(Qt::Horizontal, central);
    window2D = new Win2D(views);
    window2D->setWindowFlags(Qt::Widget);
    views->addWidget(window2D);
    const QString settingsFile = QString::fromLocal8Bit(configFile ? configFile : "");
    const QString dataFolder = QString::fromLocal8Bit(dataPathPrefix ? dataPathPrefix : "");
    if (VersionControl::instance()->mode3D()) {
        window3D = new Win3D(settingsFile, dataFolder, views, "Win3D", Qt::Widget);
        views->addWidget(window3D);
    } else {
        // The 3D window exists all the same (the program reaches the 3D view through it), hidden,
        // and owned by this window; the placeholder stands in its place.
        window3D = new Win3D(settingsFile, dataFolder, this, nullptr, Qt::Widget);
        window3D->replacedByPlaceholder = true;
        window3D->hide();
        placeholder3D = new Win3DDummy(views, "Win3D", Qt::Widget);
        views->addWidget(placeholder3D);
    }
    views->setStretchFactor(0, 1);
    views->setStretchFactor(1, 1);
    views->setSizes({ 600, 600 });
    layout->addWidget(views, 1);
    setCentralWidget(central);

    // The sun position window, hidden until asked for; it moves the 3D scene's sun light.
    sunDateTime = std::make_unique<QDateTime>(QDate(QDate::currentDate().year(), 3, 21), QTime(15, 0));
    sunWindow = new WSunlight(this, "wSunlight", Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    sunWindow->setWindowTitle(tr("Sonnenstand"));
    sunWindow->setup(window3D->displayManager(), window3D->view(), sunDateTime.get());

    cameraDialog = new WMinCamera(this, "WMinCamera", 0);
    cameraDialog->setWindowIcon(windowIcon());
    WVentora* view3D = window3D->view();
    connect(cameraDialog, &WMinCamera::sigCameraChanged, view3D, &WVentora::slotSetCamera);
    connect(view3D, &WVentora::sigRotDecl, cameraDialog, &WMinCamera::slotRotDecl);
    connect(view3D, &WVentora::sigCameraChanged, this, [this](Camera camera) { slotAktPosition(camera); });
    connect(view3D, &WVentora::sigCameraChanged, window3D, &Win3D::slotAktPosition);

    QtUndoStack::instance(1)->setUndoLimit(25);
    objects = new WinObject;
    linePrinter = new WPrintPath(this, "WPrintPath", Qt::Window);
    linePrinter->setup(nullptr, window3D, this);
    connect(window2D, &Win2D::sigGetSelectedDrawables2D, this, &WinPyrel::slotGetSelectedDrawables2D);
    connect(this, &WinPyrel::sigSelectedDrawables2D, window2D, &Win2D::slotGetSelectedDrawables2D);
    connect(window2D, &Win2D::sig2DPointPicked, this, &WinPyrel::slotGetPickedPoint2D);
    connect(window2D, &Win2D::sigPoiPositionChanged, objects, &WinObject::slotPoiPositionChanged);
    connect(window2D, &Win2D::sigActButtonPressed, objects, &WinObject::slotResetSubWindowPicking);
    connect(objects, &WinObject::sigPathActive, window2D, &Win2D::slotPathActive);
    connect(objects, &WinObject::sigPathActive, window3D, &Win3D::slotPathActive);
    connect(PathEditLogic::instance(), &PathEditLogic::signalUpdate, window2D, &Win2D::slotPathLogicUpdate);
    connect(GeoObjectManager::instance(), &GeoObjectManager::sigDeletingGeoObj, window2D, &Win2D::slotObjectDeleted);

    ConfigManager::instance()->setWindowSettingsOwner(this);
    setMainWindowServices(this);
    if (auto* app = qobject_cast<KtApplication*>(QCoreApplication::instance())) {
        connect(app, &KtApplication::sigMediumRemoved, this, &WinPyrel::slotMediumRemoved);
        connect(app, &KtApplication::sigMediumInserted, this, &WinPyrel::slotMediumInserted);
    }
}

WinPyrel::~WinPyrel()
{
    if (theMainWindow == this)
        theMainWindow = nullptr;
    if (mainWindowServices() == this)
        setMainWindowServices(nullptr);
    ConfigManager::instance()->setWindowSettingsOwner(nullptr);
    delete objects;
}

WinPyrel* WinPyrel::mainWindow()
{
    return theMainWindow;
}

void WinPyrel::setIcons(const QPixmap& logo)
{
    if (!logo.isNull())
        setWindowIcon(QIcon(logo));
}

void WinPyrel::applyVectorSettings(const QString& state)
{
    // The road and POI selector's state: ticked POI category ids; ticked line layers; city names;
    // street names (each part ended by ";").
    const QStringList parts = state.split(QLatin1Char(';'));
    if (parts.size() < 4 || !VersionControl::instance()->hasFeatures())
        return;
    FeatureManager* features = FeatureManager::instance();
    for (const QString& id : parts[0].split(QLatin1Char(','), Qt::SkipEmptyParts))
        features->setPOICategoryVisible(id.toInt(), true);
    for (const QString& layer : parts[1].split(QLatin1Char(','), Qt::SkipEmptyParts))
        features->setStreetClassVisible(layer.toInt(), true);
    features->setPlacesVisible(parts[2] == QLatin1String("1"));
    features->setStreetNamesVisible(parts[3] == QLatin1String("1"));
}

void WinPyrel::applyOptions()
{
    applyVectorSettings(ConfigManager::instance()->vectorSettings());
    window2D->slotApplyOptions();
    window3D->slotApplyOptions();
    emit sigApplyOptions();
}

void WinPyrel::restoreLayout()
{
    show();
}

void WinPyrel::connectProductSwitch(VersionControl* versionControl)
{
    connect(versionControl, &VersionControl::sigPreSwitchProduct, window2D, &Win2D::slotPreSwitchProduct);
    connect(versionControl, &VersionControl::sigSwitchProduct, window2D, &Win2D::slotSwitchProduct);
    connect(versionControl, &VersionControl::sigPreSwitchProduct, window3D, &Win3D::slotPreSwitchProduct);
    connect(versionControl, &VersionControl::sigSwitchProduct, window3D, &Win3D::slotSwitchProduct);
    connect(versionControl, &VersionControl::sigSwitchProduct, this, &WinPyrel::applyOptions);
}

bool WinPyrel::loadProject(const QString& fileName)
{
    // Project files are not read yet: every project counts as one that does not load.
    (void)fileName;
    promptMessage(PromptIcon::Warning, this, tr("Fehler"), tr("Fehler beim Laden des Projektes!"), QMessageBox::Ok);
    return false;
}

bool WinPyrel::importFile(const QString& fileName)
{
    (void)fileName;
    return false;
}

void WinPyrel::firstEditionHook()
{
}

void WinPyrel::secondEditionHook()
{
    TorvikFacade2::instance()->run();
}

void WinPyrel::storeStartViews()
{
    ConfigManager* config = ConfigManager::instance();
    const VersionControl* product = VersionControl::instance();
    if (DispOpenGL* display = window3D->displayManager()) {
        const Camera& camera = display->camera();
        config->startEye = camera.eye;
        config->startPoi = camera.lookAt;
        config->startUp = P3D(camera.up.x, camera.up.y, camera.up.z);
    }
    config->startData = product->dataBasis3DIndex();
    config->startView2D = window2D->view()->cameraPosition();
    config->startData2D = product->dataBasis2DIndex();
    config->modified = true;
}

bool WinPyrel::camera3D(Camera& camera)
{
    DispOpenGL* display = window3D->displayManager();
    if (!display)
        return false;
    camera = display->camera();
    return true;
}

PathEditState WinPyrel::pathEditState()
{
    PathEditState state;
    PathEditLogic* logic = PathEditLogic::instance();
    KtGeoObject* current = logic->currentObject();
    if (current && current->type() == GEO_PATH)
        state.path = static_cast<Path*>(current);
    state.addAtBegin = logic->isAddAtBegin();
    state.addAtEnd = logic->isAddAtEnd();
    state.addBeforeCurrent = logic->isAddBeforeCurrent();
    state.addAfterCurrent = logic->isAddAfterCurrent();
    return state;
}

DispManager* WinPyrel::displayManager3D()
{
    return window3D->displayManager();
}

void WinPyrel::slotUpdate2D()
{
    window2D->view()->refresh();
}

void WinPyrel::slotUpdate3D()
{
    window3D->view()->updateScene();
}

void WinPyrel::slotActivatePicking(bool on)
{
    window2D->setPickMode(on);
    window3D->setPointPicking(on);
    pointPicking = on;
}

void WinPyrel::slotActivateSelection(bool on)
{
    window2D->setSelectionActive(on);
    window3D->setSelectionPicking(on);
    selectionPicking = on;
}

void WinPyrel::slotAktPosition(const Camera& camera)
{
    cameraDialog->setCamera(camera);
}

void WinPyrel::slotLight(bool)
{
    sunWindow->show();
}

void WinPyrel::slotGetPickedPoint2D(P2D point)
{
    if (!pointPicking)
        return;
    window2D->view()->makeCurrent();
    emit sig2DPointPicked(point);
}

void WinPyrel::slotGetSelectedDrawables2D(P2D position, int radius)
{
    if (!selectionPicking)
        return;
    const std::vector<DrawableObject*> found =
        window2D->view()->displayOpenGL()->drawablesAt(position.x, position.y, radius);
    if (!found.empty())
        emit sigSelectedDrawables2D(found);
}

void WinPyrel::showProfile(Path* path)
{
    Q_UNUSED(path);
    WinProfile::instance()->showProfile();
}

bool WinPyrel::printImage(const QImage& image, int mode, const BBox2D& area)
{
    WinPrintDialog::instance()->printImage(image, mode, area);
    return true;
}

void WinPyrel::printAlongSelectedLine()
{
    linePrinter->printAlongSelectedLine();
}

PathEditing* WinPyrel::pathEditing()
{
    return PathEditLogic::instance();
}

ObjectWindowLink* WinPyrel::objectWindow()
{
    return objects;
}

LinePoiConnectQuestion* WinPyrel::createLinePoiConnectQuestion(QWidget* parent)
{
    auto* question = new WinLinePOIConnect;
    if (parent)
        question->setWindowIcon(parent->windowIcon());
    question->setModal(true);
    return question;
}

void WinPyrel::closeEvent(QCloseEvent* event)
{
    ConfigManager* config = ConfigManager::instance();
    if (config->autoSaveConfig) {
        if (config->autoSaveView)
            storeStartViews();
        config->saveUserSettings(true);
    }
    QMainWindow::closeEvent(event);
}

void WinPyrel::restoreWindowSettings(XML_File&)
{
}

void WinPyrel::saveWindowSettings(XML_File&)
{
}

void WinPyrel::slotMediumRemoved(int)
{
}

void WinPyrel::slotMediumInserted(int)
{
}
