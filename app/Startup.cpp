#include "app/Startup.h"

#include "app/GlewLoader.h"
#include "app/HeightReadout.h"
#include "app/IdleLoop.h"
#include "app/InstanceLock.h"
#include "app/KtApplication.h"
#include "app/ProductConfigHost.h"
#include "app/Prompt.h"
#include "app/ShellProductServices.h"
#include "app/ShellServices.h"
#include "app/ShellState.h"
#include "app/ShellUtilities.h"
#include "app/SpecialFolders.h"
#include "app/SupportLauncher.h"
#include "app/UserDatabase.h"
#include "app/UserLanguage.h"
#include "app/VersionControl.h"
#include "app/WLoading.h"
#include "app/config/ConfigManager.h"
#include "app/config/PictureTextureSize.h"
#include "engine3d/core/DispManager.h"
#include "engine3d/gl/DispOpenGL.h"
#include "geoobjects/coords/CoordManager.h"
#include "mapdata/db/MultiPartLayer.h"
#include "mapdata/db/SingleFileLayer.h"
#include "platform/files/FileReplacement.h"
#include "resources/gl/CTextureManager.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QStyleFactory>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include <tiffio.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

QTranslator* appTranslator = nullptr;
QString translationBaseName;
std::uint32_t textureMemoryBudget = 0;
int ecwCacheSize = 0;

namespace {

// The program's own texts are German: the language a start without its translation falls back to.
constexpr int germanLanguageId = 1031;

QString trMainText(const char* text)
{
    return QCoreApplication::translate("main", text);
}

// A point or vector counts as zero when every component is within 1e-6 of 0.
bool isZero(const P3D& p)
{
    return std::fabs(p.x) <= P3D::epsilon && std::fabs(p.y) <= P3D::epsilon && std::fabs(p.z) <= P3D::epsilon;
}

// The folder of the program's own file: argv[0] made absolute, or, for a name found on the search
// path, the running program's file.
QString programFolder(const char* argv0)
{
    if (argv0 && std::strchr(argv0, '/'))
        return QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

KtApplication* makeApplication(int& argc, char** argv)
{
    if (auto* existing = qobject_cast<KtApplication*>(QCoreApplication::instance()))
        return existing;
    auto* app = new KtApplication(argc, argv);
    app->watchMedia();
    return app;
}

// The settings and product services the sequence relies on, unless the program installed its own.
void installDefaultServices()
{
    static ProductConfigHost configHost;
    static ShellProductServices productServicesOfShell;
    if (!ConfigManager::instance()->host())
        ConfigManager::instance()->setHost(&configHost);
    if (!productServices())
        setProductServices(&productServicesOfShell);
}

// Lets the event loop draw a window that was just shown. A window system that maps windows
// asynchronously (X11) exposes it only some events later, so the events are processed until it is
// exposed (at most a second), then once more for its paint.
void showPending(QWidget* window)
{
    QCoreApplication::processEvents();
    if (!window->isVisible() || !window->windowHandle())
        return;
    QElapsedTimer waited;
    waited.start();
    while (!window->windowHandle()->isExposed() && waited.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents();
}

// Step 5's failure path: the box, then the end.
[[noreturn]] void productListFailed(int& argc, char** argv, VersionControl* versionControl)
{
    makeApplication(argc, argv);
    const QString reinstall = trMainText(
        "Führen Sie die Installation erneut durch um \ngegenebenfalls veränderte oder gelöschte Dateien zu ersetzen.");
    const QString text = versionControl->hasError()
        ? versionControl->takeErrorMessage() + QLatin1Char('\n') + reinstall
        : trMainText("Die Installation ist unvollständig.") + QLatin1Char('\n') + reinstall;
    promptButtonMessage(PromptIcon::Information, nullptr, trMainText("Fehler"), text, trMainText("&Abbruch"));
    std::exit(1);
}

// Step 37: warns about an OpenGL older than 1.3 and a failing GLEW; disables printing and export
// then.
void checkOpenGL(ShellServices* shell)
{
    shell->makeGLContextCurrent();
    const double version = DispOpenGL::glVersion();
    if (version < 1.3) {
        endWaitCursor();
        promptButtonMessage(PromptIcon::Warning, nullptr, trMainText("Warnung"),
            trMainText("Dieser Rechner verwendet eine veraltete OpenGL-Version < 1.3.\nVerschiedene "
                       "Funktionen entfallen daher."),
            trMainText("&Ok"));
        beginWaitCursor();
    }
    QString glewError;
    if (!initGlew(glewError)) {
        endWaitCursor();
        promptButtonMessage(PromptIcon::Warning, nullptr, trMainText("Warnung"),
            trMainText("glewInit() schlug fehl mit folgendem Fehler: ") + glewError, trMainText("&Ok"));
        glewReady = false;
        beginWaitCursor();
    } else {
        glewReady = true;
    }
    if (!glewReady || version < 1.3)
        shell->disableOutputGroups(
            trMainText("Diese Funktionen sind wegen der nicht ausreichenden OpenGL-Version deaktiviert."));
}

// 13-15: the translation of the user's language, asked for when its file is missing (without a
// choice the program goes on in German).
void installTranslation(KtApplication* app, ConfigManager* config)
{
    QString qmFile = translationFileName(translationBaseName, config->languageCount(), config->languageCode());
    if (!QFileInfo::exists(qmFile)) {
        // The dialog alone would leave the user guessing what is asked and why; a language number
        // that the product does not know names no file at all, so the box names the number and the
        // languages there are.
        const QString reason = config->languageCount() > 1 && config->languageIndex() < 0
            ? trMainText("Die eingestellte Sprache %1 ist keine der Sprachen des Produkts (%2).")
                  .arg(config->language)
                  .arg(knownLanguagesText(*config))
            : trMainText("Die Übersetzungsdatei \"%1\" der eingestellten Sprache wurde nicht gefunden.").arg(qmFile);
        promptMessage(PromptIcon::Information, nullptr, trMainText("Übersetzung nicht gefunden"),
            reason + QLatin1Char('\n')
                + trMainText("Bitte wählen Sie im folgenden Dialog eine Übersetzungsdatei (*.qm) aus. Ohne Auswahl "
                             "startet das Programm auf Deutsch."),
            QMessageBox::Ok, QMessageBox::Ok);
        qmFile = promptOpenFileName(nullptr,
            trMainText("Übersetzungsdatei '") + translationBaseName + trMainText("' nicht gefunden!"),
            QDir::currentPath(), trMainText("QT-Übersetzungsdatei (*.qm)"));
        if (qmFile.isEmpty()) {
            // German throughout, Qt's own texts and the numbers too, also in the settings it saves.
            config->language = germanLanguageId;
            installUserLanguage(localeOfLanguageId(germanLanguageId));
        }
    }
    if (appTranslator->load(qmFile))
        app->installTranslator(appTranslator);
}

// 17: a product that reads its data from a medium asks for it until its regions are found; a cancel
// ends the program.
void waitForDataMedium(VersionControl* versionControl)
{
    if (!versionControl->readDataFromDVD())
        return;
    while (versionControl->availableRegionCount() == 0) {
        const QMessageBox::StandardButton answer = promptMessage(PromptIcon::Information, nullptr,
            trMainText("Information"), trMainText("Bitte legen Sie eine Daten-DVD in Ihr DVD-Laufwerk ein."),
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton);
        if (answer != QMessageBox::Ok)
            std::exit(1);
        versionControl->scanRegions();
        versionControl->registerFileMappings();
    }
}

// The routing flags' look as the product describes it.
RoutingMarkerSettings routingMarkersOf(const VersionControl& versionControl)
{
    RoutingMarkerSettings markers;
    markers.markerFolder = commonAppDataPath() + versionControl.routingMarkerFolder();
    markers.offset2D = versionControl.routingMarkerOffset2D();
    markers.size2D = versionControl.routingMarkerSize2D();
    markers.useStreetType = versionControl.routingUseStreetType();
    markers.fontSize = versionControl.routingMarkerFontSize();
    markers.fontRectX = versionControl.routingMarkerFontRectX();
    markers.fontRectY = versionControl.routingMarkerFontRectY();
    markers.fontRectWidth = versionControl.routingMarkerFontRectWidth();
    markers.fontRectHeight = versionControl.routingMarkerFontRectHeight();
    return markers;
}

// 44: an update that the support tool offers, on the user's word.
void offerUpdateAtStart(ShellServices* shell, VersionControl* versionControl)
{
    if (!offerUpdate(versionControl->productKeyPath()))
        return;
    const QMessageBox::StandardButton answer
        = promptMessage(PromptIcon::Question, shell->mainWindow(), trMainText("Update"),
            trMainText("Es steht ein Update zum Download zur Verfügung.\r\nWollen Sie das Kartello Support und "
                       "Update Tool starten?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer == QMessageBox::Yes)
        startSupportTool();
}
} // namespace

CommandLine parseCommandLine(int argc, char** argv)
{
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "/torvik") == 0) {
            line.firstEdition = true;
        } else if (std::strcmp(a, "/torvik2") == 0) {
            line.secondEdition = true;
        } else if (std::strcmp(a, "/open") == 0) {
            if (i + 1 < argc)
                line.file = QString::fromLocal8Bit(argv[++i]);
        } else {
            line.file = QString::fromLocal8Bit(a);
        }
    }
    return line;
}

std::uint32_t totalPhysicalMemory()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    const unsigned long long bytes = static_cast<unsigned long long>(pages) * static_cast<unsigned long long>(pageSize);
    return bytes > 0xffffffffull ? 0xffffffffu : static_cast<std::uint32_t>(bytes);
}

std::uint32_t textureMemoryBudgetFor(std::uint32_t physicalBytes)
{
    return static_cast<std::uint32_t>(static_cast<double>(physicalBytes) * 0.6);
}

int ecwCacheSizeFor(int textureCache)
{
    return textureCache >= 0 ? textureCache * 1024 : 102400;
}

QString translationFileName(const QString& base, int languageCount, const QString& languageCode)
{
    if (languageCount > 1)
        return base + QLatin1Char('_') + languageCode + QStringLiteral(".qm");
    return base + QStringLiteral(".qm");
}

QString knownLanguagesText(const ConfigManager& config)
{
    QStringList known;
    for (int i = 0; i < config.languageCount(); ++i)
        if (const ProductLanguage* language = config.languageEntry(i))
            known << QStringLiteral("%1 %2").arg(language->name).arg(language->id);
    return known.join(QStringLiteral(", "));
}

QString splashImageName(int languageCount, const QString& languageCode)
{
    if (languageCount > 1)
        return QStringLiteral("titel_") + languageCode + QStringLiteral(".f3d");
    return QStringLiteral("titel_de.f3d");
}

namespace {

// Steps 1-8, before the application object: local times, the command line, the database layers and
// the widget style, the product list, the user's folders and the texture memory budget.
VersionControl* prepareProcess(int& argc, char** argv, CommandLine& line)
{
    // Local times: with TZ unset the C library looks at the zone file on disk again at every
    // conversion of a local time, which the project reader, the phone link and the profile's made
    // times do once a point (20 s for the profile of 10^6 points without time stamps, 2 s with the
    // zone named). Named once, the system's zone is read once; a zone changed while the program
    // runs counts from its next start.
    if (!std::getenv("TZ"))
        ::setenv("TZ", ":/etc/localtime", 0);

    // 1-2: command line; with a file argument the program's folder becomes the current directory.
    line = parseCommandLine(argc, argv);
    if (!line.file.isEmpty())
        QDir::setCurrent(programFolder(argc > 0 ? argv[0] : nullptr));

    // 3-4: the database file layers and the widget style.
    registerSingleFileLayer();
    registerMultiPartLayer();
    if (!QCoreApplication::instance())
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    // 5: the product list.
    installDefaultServices();
    VersionControl* versionControl = VersionControl::instance();
    versionControl->clearErrorMessage();
    if (!versionControl->readProductList(QStringLiteral("ProductsList.xml")))
        productListFailed(argc, argv, versionControl);

    // 6-8: the user settings folder, TIFF warnings, the texture memory budget.
    QDir().mkpath(localFilePath(versionControl->userConfigPath()));
    // The product's folders for projects, imports and exports in the user's documents, where the file
    // dialogs start (on the designed system the product's installation made them).
    for (const QString& folder :
        { versionControl->projectBase(), versionControl->importBase(), versionControl->exportBase() })
        if (!folder.isEmpty())
            QDir().mkpath(folder);
    TIFFSetWarningHandler(nullptr);
    textureMemoryBudget = textureMemoryBudgetFor(totalPhysicalMemory());
    setResourceBudgets(textureMemoryBudget);
    return versionControl;
}

// Steps 9-17: the application object (the count is referenced for its whole life), the user's
// folder claimed, the translator, the user settings and language, the translation, the product
// texts and the data medium.
KtApplication* startApplication(int& argc, char** argv, VersionControl* versionControl, ConfigManager*& config)
{
    // 9-12: the application object, the translator, the global settings, the ECW cache value.
    KtApplication* app = makeApplication(argc, argv);
    // The application object took the C library's locale from the environment; numbers written
    // through it (printf and the like) go into files and keep the C form.
    std::setlocale(LC_NUMERIC, "C");
    // The program already running for this user: start anyway (then this instance writes only the
    // settings it changes) or end.
    if (!claimUserFolder(localFilePath(versionControl->userConfigPath())))
        std::exit(0);
    // A save killed on the way (at the end of an earlier run) left its temporary beside the file; a
    // file that is seldom saved would keep it for good.
    const QByteArray userFolder = QFile::encodeName(localFilePath(versionControl->userConfigPath()));
    platform::removeReplacementLeftoversIn(userFolder.toStdString());
    // A file in place whose folder could not be flushed is told in a box.
    installFolderNotFlushedNotice();
    appTranslator = new QTranslator;
    translationBaseName = QString::fromUtf8(versionControl->translationFile());
    config = ConfigManager::instance();
    config->loadUserSettings(false);
    ecwCacheSize = ecwCacheSizeFor(config->textureCache);
    // Qt's own dialogs and buttons (also the file dialog below) and the numbers shown to the user in
    // the user's language; the program's translation is installed after Qt's, so that it is asked
    // first.
    installUserLanguage(localeOfLanguageId(config->language));

    // 13-15: the translation, asked for when its file is missing.
    installTranslation(app, config);
    // Said once, now that the box speaks the user's language; the end of the program then keeps quiet.
    checkUserFolderWritable(localFilePath(versionControl->userConfigPath()));

    // 16-17: the product texts of the user's language; the data medium.
    versionControl->applyLanguage();
    waitForDataMedium(versionControl);
    return app;
}

// Steps 20-31: the overlays, the sign textures, the vector features and the routing engine, the
// settings database and the coordinate systems, the main window with its height read-out, the
// window settings and the frame driver.
void buildMainWindow(ShellServices* shell, VersionControl* versionControl, ConfigManager* config)
{
    // 20-23: overlays, sign texture size, vector features, routing engine.
    shell->createOverlays();
    pictureTextureSize = versionControl->picSignTextureSize();
    const bool severalLanguages = versionControl->languageCount() > 1;
    shell->setupFeatures(severalLanguages, config->language, versionControl->ventoraLite());
    shell->setupRoutingEngine(severalLanguages ? config->language : 0, routingMarkersOf(*versionControl));

    // 24-25: the settings database and the coordinate systems.
    UserDatabase::instance()->setProduct(versionControl->productId());
    CoordManager* coords = CoordManager::instance();
    coords->setMapSystem(versionControl->coordSystem(), versionControl->gkZone());
    coords->setSceneSystem(versionControl->coordSystem(), versionControl->gkZone());

    // 26-28: the main window with the configuration file of the first 3D data basis; the height
    // read-out record of its 2D window.
    QByteArray firstDataBasis3DConfigFile;
    if (const DataBasis3D* basis = versionControl->dataBasis3D(0))
        firstDataBasis3DConfigFile = basis->configFile.toUtf8().left(199);
    QWidget* mainWindow = shell->createMainWindow(
        QString::fromUtf8(versionControl->productNameInLanguage()), firstDataBasis3DConfigFile, QString());
    if (mainWindow)
        mainWindow->setFocusPolicy(Qt::ClickFocus);
    shell->setMainWindowIcons(QPixmap(QStringLiteral(":/Orbel_Icons/Orbel_Icons/kt_logo_32px.png")));
    heightReadout = shell->heightReadoutRecord();
    if (heightReadout)
        heightReadout->reset();

    // 29-31: the window settings, the options, the frame driver and its timer.
    config->loadUserSettings(true);
    shell->applyMainWindowOptions();
    new IdleLoop;
    frameTimer()->start(0);
}

// Steps 32-36: the 3D view's clearance, the product area, the start camera, the routing flags and
// the window layout.
void placeStartViews(ShellServices* shell, VersionControl* versionControl, ConfigManager* config)
{
    shell->setMinimumClearance(versionControl->minHeight());
    P2D lower(0, 0), upper(0, 0);
    shell->terrainExtent(lower, upper);
    CoordManager::instance()->setArea(BBox2D(lower, upper));
    if (!isZero(config->startEye) && !isZero(config->startPoi) && !isZero(config->startUp))
        shell->setStartCamera(config->startEye, config->startPoi, config->startUp);
    else
        shell->placeDefaultCamera();
    shell->createRoutingFlags();
    if (DispManager* display = shell->displayManager3D())
        display->sceneSetUpPending = false;
    shell->restoreWindowLayout();
}

// Steps 37-41: OpenGL, the product switch, the 2D start view, the command-line file, the edition
// hooks; the wait cursor of the start goes before the hooks.
void openStartFiles(
    ShellServices* shell, VersionControl* versionControl, ConfigManager* config, const CommandLine& line)
{
    checkOpenGL(shell);
    shell->connectProductSwitch(versionControl);
    if (!isZero(config->startView2D))
        shell->setStartView2D(config->startView2D);
    if (!line.file.isEmpty()) {
        if (line.file.contains(QStringLiteral(".yqt"), Qt::CaseInsensitive))
            shell->openProject(line.file);
        else
            shell->importFile(line.file);
    }
    endWaitCursor();
    if (line.firstEdition)
        shell->firstEditionHook();
    else if (line.secondEdition)
        shell->secondEditionHook();
}

} // namespace

void runVentora(int argcIn, char** argv)
{
    // The application object keeps a reference to the count for its whole life.
    static int argc = argcIn;
    CommandLine line;
    VersionControl* versionControl = prepareProcess(argc, argv, line);
    ConfigManager* config = nullptr;
    KtApplication* app = startApplication(argc, argv, versionControl, config);

    // 18-19: no tooltip effects, the wait cursor, the splash.
    QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
    QApplication::setEffectEnabled(Qt::UI_FadeTooltip, false);
    beginWaitCursor();
    auto* splash = new WLoading(nullptr, "wLoad", splashImageName(config->languageCount(), config->languageCode()));
    showPending(splash);

    ShellServices* shell = shellServices();
    if (!shell) {
        std::fprintf(stderr, "No shell services installed.\n");
        std::exit(1);
    }
    buildMainWindow(shell, versionControl, config);
    placeStartViews(shell, versionControl, config);
    openStartFiles(shell, versionControl, config, line);

    // 42-44: the splash goes, start-up is over, an update is offered.
    splash->hide();
    // A map delivery that a killed run left half done on a device is put right now, before the
    // user exports again.
    shell->recoverInterruptedExports();
    startupFinished = true;
    if (config->checkUpdates)
        offerUpdateAtStart(shell, versionControl);

    // 45: the event loop; then the process ends at once, whatever the loop answered.
    app->exec();
    releaseInstanceLock();
    std::fflush(nullptr);
    ::_exit(0);
}
