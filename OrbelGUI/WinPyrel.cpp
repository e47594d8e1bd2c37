#include "OrbelGUI/WinPyrel.h"

#include "app/KtApplication.h"
#include "app/Prompt.h"
#include "app/VersionControl.h"
#include "app/config/ConfigManager.h"
#include "devices/TorvikFacade2.h"
#include "engine3d/core/Camera.h"
#include "engine3d/gl/DispOpenGL.h"
#include "engine3d/sunlight/WSunlight.h"
#include "mapdata/manager/FeatureManager.h"
#include "views/Viewer2D.h"
#include "views/Win2D.h"
#include "views/Win3D.h"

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
    window3D = new Win3D(views, configFile, QString::fromLocal8Bit(dataPathPrefix ? dataPathPrefix : ""));
    window3D->setWindowFlags(Qt::Widget);
    views->addWidget(window2D);
    views->addWidget(window3D);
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
    window2D->updateStatusBar();
    window2D->slotSwitchProduct();
    emit sigApplyOptions();
}

void WinPyrel::restoreLayout()
{
    show();
}

void WinPyrel::connectProductSwitch(VersionControl* versionControl)
{
    connect(versionControl, &VersionControl::sigSwitchProduct, window2D, &Win2D::slotSwitchProduct);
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
