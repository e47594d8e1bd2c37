/*
 * Carries a training run from locating the installed library to giving the project back.
 * loadTrainingDll calls findInstallation for the folder, resolves the exports and registers the
 * callbacks; only then can startTraining go ahead. A start swaps the translator, records and hides
 * the objects, builds the display and then hands the library its data. endTraining undoes these
 * steps from the state the start recorded: courseHeaders, otherVisibility, positions and overlay.
 * The two flags available and incompatible decide together whether a start is allowed, and running
 * keeps a second start or a second end from doing anything.
 */
#include "devices/TorvikFacade2.h"

#include "app/Startup.h"
#include "devices/training/DriverPOI.h"
#include "devices/training/InlayPOI.h"
#include "devices/training/TrainingViews.h"
#include "devices/training/WindowTrainingViews.h"
#include "engine3d/gl/Simple2DDraw.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/xml/XmlNesting.h"
#include "platform/folders/KnownFolders.h"
#include "platform/registry/Registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QHash>
#include <QTranslator>

namespace {

const char* const kTrainingRegistryKey = "SOFTWARE\\Kartello\\TORVIK\\RIDE ATLAS\\Ventora\\4.0";
const char* const kTrainingLibraryFile = "libPedalis2.so";
// The registry value's data is read as the designed buffer of 255 bytes held it.
constexpr std::size_t kTrainingMaxValueData = 255;

QString trainingFolderWithSlash(QString folder)
{
    // Either separator counts as an ending, so "C:\Pedalis\" stays as it is and "/opt/pedalis"
    // becomes "/opt/pedalis/". An empty folder would become "/", the root, so callers deal with
    // empty text themselves.
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

TorvikFacade2* TorvikFacade2::instance()
{
    static TorvikFacade2* facade = new TorvikFacade2;
    return facade;
}

TorvikFacade2::TorvikFacade2() = default;

TorvikFacade2::~TorvikFacade2() = default;

void TorvikFacade2::setWindows(Win2D* w2D, Win3D* w3D, QWidget* main)
{
    window2D = w2D;
    window3D = w3D;
    mainWindow = main;
    // Replaces the earlier adapter, so a pointer taken from views() before this call must not be
    // kept.
    windowViews = std::make_unique<WindowTrainingViews>(w2D, w3D, main);
}

TrainingViews* TorvikFacade2::views() const
{
    // The result is null until setWindows or setViews has been called, which is why the callers
    // test it.
    return viewsOverride ? viewsOverride : windowViews.get();
}

// Fills dataFolder and installFolder and sets available when the library file exists. It never
// clears available, so loadTrainingDll does that first; without an acceptable registry value the
// flag stays false.
void TorvikFacade2::findInstallation()
{
    const std::string common = platform::knownFolder(platform::KnownFolder::CommonAppData);
    if (!common.empty()) {
        const QString folder = trainingFolderWithSlash(QString::fromStdString(common));
        QDir().mkpath(folder + QStringLiteral("TORVIK/Pedalis"));
        dataFolder = folder + QStringLiteral("TORVIK/Pedalis/");
    }
    platform::Registry& registry = platform::Registry::instance();
    const auto hive = platform::RegistryHive::LocalMachine;
    for (const std::string& name : registry.valueNames(hive, kTrainingRegistryKey)) {
        if (name != "INSTDIR")
            continue;
        const auto value = registry.readValue(hive, kTrainingRegistryKey, name);
        // The text must be a string type, not empty and at most 255 bytes long; a value that fails
        // is skipped and leaves installFolder unchanged.
        if (!value
            || (value->type != platform::RegistryValueType::String
                && value->type != platform::RegistryValueType::ExpandString)
            || value->text.empty() || value->text.size() > kTrainingMaxValueData)
            continue;
        installFolder = trainingFolderWithSlash(QString::fromStdString(value->text));
        available = QFile::exists(installFolder + QLatin1String(kTrainingLibraryFile));
    }
}

void TorvikFacade2::loadTrainingDll(int edition)
{
    // The function pointers below lead into the loaded library, so they are cleared along with it.
    // A return further down then leaves no pointer into an unloaded library.
    library.unload();
    available = incompatible = false;
    initCoordManager = nullptr;
    setCourseHeaders = nullptr;
    execute = nullptr;
    editionCode = edition;
    findInstallation();
    if (!available)
        return;
    // By absolute path: the loader's search folders play no part. The library finds its own
    // libraries through its run path, where the designed program set an extra search folder.
    const auto version = library.load((installFolder + QLatin1String(kTrainingLibraryFile)).toStdString())
        ? reinterpret_cast<PD_GetDLLVersionFunction>(library.symbol("PD_GetDLLVersion"))
        : nullptr;
    // Null stands for two cases, a library that did not load and one without the version export;
    // both end as not available.
    if (!version) {
        library.unload();
        available = false;
        return;
    }
    const auto initialize = reinterpret_cast<PD_InitializeFunction>(library.symbol("PD_Initialize"));
    initCoordManager = reinterpret_cast<PD_InitCoordManagerFunction>(library.symbol("PD_InitCoordManager"));
    setCourseHeaders = reinterpret_cast<PD_SetCourseHeadersFunction>(library.symbol("PD_SetCourseHeaders"));
    execute = reinterpret_cast<PD_ExecuteFunction>(library.symbol("PD_Execute"));
    // Without the training start's exports a start could only fail: such a library is incompatible.
    if (version() != PD_DLL_VERSION || !initialize || !initCoordManager || !execute) {
        // The library stays loaded and available stays true here, so a start has to test
        // incompatible as well. PD_SetCourseHeaders is not among the required exports;
        // startTraining checks it separately.
        incompatible = true;
        return;
    }
    initialize(app, window2D, window3D, editionCode);
    registerCallbacks();
}

// Builds the file name from the configured language and puts the link's translator in place of the
// program's. The member translator doubles as the mark that the swap has been made.
void TorvikFacade2::useLinkTranslation(const QString& configFolder, const QString& translationFolder)
{
    if (translator)
        return;
    if (appTranslator)
        QCoreApplication::removeTranslator(appTranslator);
    translator = std::make_unique<QTranslator>();
    languageValue = QStringLiteral("de");
    // An empty folder is kept empty, which makes the configuration path relative to the working
    // directory instead of the root.
    const QString folder = configFolder.isEmpty() ? configFolder : trainingFolderWithSlash(configFolder);
    QFile config(folder + QStringLiteral("torvik_2.xml"));
    QDomDocument document(QStringLiteral("TorvikConfig"));
    if (config.open(QIODevice::ReadOnly) && setDomContent(document, config, false, nullptr)) {
        // With several LanguageKey elements the last one wins, and an empty one gives an empty
        // language.
        for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            if (e.tagName() == QLatin1String("LanguageKey"))
                languageValue = e.text();
    }
    const QString qmFolder = translationFolder.isEmpty() ? folder : trainingFolderWithSlash(translationFolder);
    // The language "de" gives "Pedalis_de.qm", an empty language "Pedalis.qm".
    const QString file = languageValue.isEmpty()
        ? qmFolder + QStringLiteral("Pedalis.qm")
        : qmFolder + QStringLiteral("Pedalis_") + languageValue + QStringLiteral(".qm");
    // translator stays set even when no file was loaded, so restoreTranslation still puts the
    // program's translator back.
    if (QFile::exists(file) && translator->load(file))
        QCoreApplication::installTranslator(translator.get());
}

void TorvikFacade2::restoreTranslation()
{
    if (!translator)
        return;
    QCoreApplication::removeTranslator(translator.get());
    // Clearing the member lets the next useLinkTranslation do its work again.
    translator.reset();
    if (appTranslator)
        QCoreApplication::installTranslator(appTranslator);
}

// Records what restoreVisibility needs and then hides each object. Paths are kept as headers,
// everything else as identifier and visibility; a point object additionally goes into coursePois.
void TorvikFacade2::collectCourseData()
{
    courseHeaders.clear();
    coursePois.clear();
    otherVisibility.clear();
    for (KtGeoObject* object : GeoObjectManager::instance()->allObjects()) {
        if (auto* path = dynamic_cast<Path*>(object))
            courseHeaders.emplace_back(CourseHeader::fromPath(*path));
        else {
            if (auto* poi = dynamic_cast<POI*>(object))
                coursePois.push_back(CoursePOI::fromPoi(*poi));
            otherVisibility.emplace_back(object->id, object->isVisible());
        }
        // Hiding comes after the recording above, otherwise each object would be remembered as
        // hidden.
        object->setVisible(false);
    }
}

void TorvikFacade2::createTrainingDisplay()
{
    GeoObjectManager* objects = GeoObjectManager::instance();
    if (positions.empty()) {
        // Riders are numbered 1 to 99 but callbacks address them by position in the vector, so
        // index 0 is rider 1 and index 98 is rider 99.
        for (int number = 1; number <= 99; ++number) {
            positions.push_back(std::make_unique<DriverPOI>(number, installFolder));
            const DriverPOI& rider = *positions.back();
            for (POI* marker : { rider.marker2D(), rider.picture3D(), rider.text3D() })
                objects->addObject(marker);
        }
    }
    // The overlay must exist before the inlays, which are constructed on it. The order of the
    // identifiers below is also the order from left to right in which layoutInlays places the
    // band.
    overlay = std::make_unique<Simple2DDraw>();
    bottomBackground = new Simple2D;
    bottomBackground->visible = 0;
    overlay->addImage(bottomBackground);
    if (inlays.empty())
        for (int id : { -1, -2, 1, 2, 3, 4, 5, 7, 9, 6, 10, 8, 15, 17 })
            inlays.push_back(std::make_unique<InlayPOI>(id, *overlay));
    if (TrainingViews* v = views())
        v->addOverlay(overlay.get(), 120);
}

void TorvikFacade2::dropTrainingDisplay()
{
    GeoObjectManager* objects = GeoObjectManager::instance();
    // The markers leave the object manager, and the list change is announced, before the riders
    // are destroyed. Clearing positions also makes the next createTrainingDisplay build new ones.
    for (const auto& rider : positions)
        for (POI* marker : { rider->marker2D(), rider->picture3D(), rider->text3D() })
            objects->takeObject(marker);
    objects->sendSigObjectListChanged();
    positions.clear();
    if (overlay)
        if (TrainingViews* v = views())
            v->removeOverlay(overlay.get());
    // Inlays go before the overlay they were built on, and the overlay is destroyed only after the
    // views have let go of it.
    inlays.clear();
    // The image drawables go with the overlay; the stored images go too, so that no identifier
    // keeps pointing at a drawable that is gone.
    overlayDrawables.clear();
    overlayImages.clear();
    bottomBackground = nullptr;
    overlay.reset();
}

bool TorvikFacade2::startTraining()
{
    if (!available || incompatible || running)
        return false;
    running = true;
    TrainingViews* v = views();
    if (v)
        v->setMainWindowShown(false);
    useLinkTranslation(dataFolder, installFolder);
    // Recording comes before the display is created, so the rider markers are neither hidden nor
    // remembered as project objects.
    collectCourseData();
    createTrainingDisplay();
    GeoObjectManager::instance()->sendSigObjectListChanged();
    if (setCourseHeaders) {
        std::vector<const PD_CourseHeader*> records;
        records.reserve(courseHeaders.size());
        for (const auto& header : courseHeaders)
            records.push_back(header->record());
        // The second and third pointers both mark the end of the records. The pointer array lives
        // only for this call, while the headers stay in courseHeaders until the run ends.
        PD_List list { records.data(), records.data() + records.size(), records.data() + records.size() };
        setCourseHeaders(&list);
    }
    if (v)
        v->handOverViews();
    const CoordManager* coords = CoordManager::instance();
    const BBox2D area = coords->area();
    // The coordinate system is handed over before the library runs.
    initCoordManager(coords->mapSystem(), coords->mapZone(),
        PD_BBox2D { area.min.x, area.min.y, area.max.x, area.max.y, area.lowerRight.x, area.lowerRight.y,
            area.upperLeft.x, area.upperLeft.y });
    return execute() != 0;
}

// Goes by identifiers, not stored pointers, so objects deleted during the run are passed over and
// paths added during it keep their visibility.
void TorvikFacade2::restoreVisibility()
{
    GeoObjectManager* objects = GeoObjectManager::instance();
    QHash<QString, bool> pathVisibility;
    for (const auto& header : courseHeaders)
        pathVisibility.insert(header->identifier, header->visible);
    for (KtGeoObject* object : objects->allObjects())
        if (auto* path = dynamic_cast<Path*>(object)) {
            // Uses the decimal text form of the identifier, the same form in which the headers are
            // looked up.
            const auto it = pathVisibility.constFind(guidToDecimalText(path->id.toUInt64()));
            if (it != pathVisibility.constEnd())
                path->setVisible(it.value());
        }
    courseHeaders.clear();
    // Point objects and containers were hidden with the paths; they come back as well.
    for (const auto& [id, visible] : otherVisibility)
        if (KtGeoObject* object = objects->findObject(id))
            object->setVisible(visible);
    otherVisibility.clear();
    objects->sendSigObjectListChanged();
}

void TorvikFacade2::endTraining()
{
    if (!running)
        return;
    restoreTranslation();
    running = false;
    if (TrainingViews* v = views())
        v->setMainWindowShown(true);
    dropTrainingDisplay();
    // Must come before restoreVisibility: a shown project path is hidden here and then gets its
    // recorded visibility back, and a course path made for the library leaves the project.
    showPath(nullptr);
    restoreVisibility();
    // The library may have been given pointers to these records, so they are released last.
    handedCourses.clear();
}
