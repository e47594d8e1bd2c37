#include "devices/TorvikFacade2.h"
#include "devices/training/DriverPOI.h"
#include "devices/training/InlayPOI.h"
#include "devices/training/TrainingRecords.h"
#include "devices/training/TrainingViews.h"
#include "engine3d/core/Camera.h"
#include "engine3d/gl/Simple2DDraw.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/SharedLibrary.h"

#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// The key below LocalMachine whose INSTDIR value names the folder the library is loaded from.
const char* const kTrainingInstallKey = "SOFTWARE\\Kartello\\TORVIK\\RIDE ATLAS\\Ventora\\4.0";

// Records what the link asks of the windows.
class RecordingTrainingViews : public TrainingViews {
public:
    void setMainWindowShown(bool shown) override { mainShown = shown; }
    void handOverViews() override { ++handOvers; }
    void takeBack2D() override { ++takeBacks2D; }
    void takeBack3D() override { ++takeBacks3D; }
    void zoom2D(const BBox2D& box) override
    {
        zoomed = box;
        ++zooms;
    }
    void update2D() override { }
    void update3D() override { }
    // The height is fixed at 100 and the map position passes through, so a test can tell that a 3D
    // point came from here.
    P3D terrainPoint(const P2D& map) override { return P3D(map.x, map.y, 100); }
    bool camera(Camera& c) override
    {
        // Hands out what setCamera stored last, which lets a test place the camera, call the link
        // and read back the movement.
        c = cam;
        return true;
    }
    void setCamera(const Camera& c) override { cam = c; }
    void displaySize(int& w, int& h) override
    {
        w = width;
        h = height;
    }
    void addOverlay(DrawableObject* d, int priority) override
    {
        overlay = d;
        overlayPriority = priority;
    }
    void removeOverlay(DrawableObject* d) override
    {
        // Cleared only for the drawable that was added last, so a null overlay after a training
        // shows that the link removed the same one it had added.
        if (d == overlay)
            overlay = nullptr;
    }
    void switchProduct(int index) override { switched = index; }

    bool mainShown = true;
    int handOvers = 0;
    int takeBacks2D = 0;
    int takeBacks3D = 0;
    int zooms = 0;
    BBox2D zoomed;
    Camera cam;
    int width = 1000;
    int height = 800;
    DrawableObject* overlay = nullptr;
    int overlayPriority = 0;
    int switched = -1;
};

PD_Text trainingText(const std::u16string& s)
{
    // The record borrows the characters and does not copy them, so the string must outlive every
    // use of the result. The length counts UTF-16 units without the terminator.
    return PD_Text { reinterpret_cast<const uint16_t*>(s.data()), static_cast<int32_t>(s.size()) };
}

// Builds a path that is not yet in the project; the caller adds it. An empty list gives a path
// without points.
Path* trainingPath(const QString& name, std::initializer_list<P2D> points)
{
    auto* path = new Path(5);
    path->setName(name);
    for (const P2D& p : points) {
        PathPoint point;
        point.setGeoPosition(p);
        path->appendPoint(point, true);
    }
    path->updateGeometry(false);
    return path;
}

// The link loaded from a stand-in found through a registry of its own, with recording views; the
// stand-in's test exports reached through a second handle on the same library.
class TrainingLinkTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Static, so the folders are made once and last until the program ends, as the environment
        // variables go on naming them after the suite.
        static TempFolder registryFolder("pedalis_registry");
        static TempFolder common("pedalis_common");
        ::setenv("VENTORA_REGISTRY_DIR", registryFolder.path().c_str(), 1);
        ::setenv("VENTORA_COMMON_APPDATA_DIR", common.path().c_str(), 1);
    }

    void SetUp() override
    {
        GeoObjectManager::instance()->deleteAll();
        // The views are a member of the fixture, so TearDown has to detach them from the shared
        // link.
        link()->setViews(&views);
        ::unsetenv("VENTORA_PEDALIS_STANDIN_VERSION");
    }

    void TearDown() override
    {
        // Ends a training that a test left running. This comes first because the end of a training
        // calls the views and gives the project objects back, so both must still be there.
        link()->endTraining();
        link()->setViews(nullptr);
        GeoObjectManager::instance()->deleteAll();
        ::unsetenv("VENTORA_PEDALIS_STANDIN_VERSION");
    }

    static TorvikFacade2* link() { return TorvikFacade2::instance(); }

    static void setInstallation(const std::string& folder)
    {
        platform::Registry::instance().writeValue(platform::RegistryHive::LocalMachine, kTrainingInstallKey, "INSTDIR",
            platform::RegistryValue::fromString(folder));
    }

    // Loads the full stand-in at version 2006 and resets its log.
    void loadStandIn()
    {
        setInstallation(VENTORA_PEDALIS_STANDIN);
        // A library that is already loaded is not loaded a second time, so this handle and the
        // link's own share one log and one set of callbacks.
        ASSERT_TRUE(standIn.isLoaded() || standIn.load(std::string(VENTORA_PEDALIS_STANDIN) + "/libPedalis2.so"));
        // Reset before the link loads, so that the log holds only the calls of this load and the
        // start that follows.
        reinterpret_cast<void (*)()>(standIn.symbol("PedalisStandIn_reset"))();
        link()->loadTrainingDll(1);
        ASSERT_TRUE(link()->isAvailable());
        ASSERT_FALSE(link()->isIncompatible());
    }

    std::string log() { return reinterpret_cast<const char* (*)()>(standIn.symbol("PedalisStandIn_log"))(); }

    // Gives the function the link registered under this index. The cast checks nothing, so F has
    // to be the exact callback type that belongs to the index.
    template<typename F> F callback(int index)
    {
        return reinterpret_cast<F>(
            reinterpret_cast<void* (*)(int32_t)>(standIn.symbol("PedalisStandIn_callback"))(index));
    }

    RecordingTrainingViews views;
    platform::SharedLibrary standIn;
};

TEST_F(TrainingLinkTest, TheLibraryIsFoundThroughTheRegistryAndChecked)
{
    TempFolder empty("pedalis_empty");
    // Available means that a library was found and loaded; incompatible means that it is too old
    // or lacks needed functions. Both can be true at once, and only the one complete row may be
    // initialized.
    const struct {
        const char* folder; // null: no INSTDIR value
        const char* version;
        bool available;
        bool incompatible;
        bool initialized;
    } cases[] = {
        { nullptr, nullptr, false, false, false },
        { "", nullptr, false, false, false }, // the empty folder below: no library in it
        { VENTORA_PEDALIS_STANDIN, "2005", true, true, false }, { VENTORA_PEDALIS_STANDIN, nullptr, true, false, true },
        { VENTORA_PEDALIS_PARTIAL_STANDIN, nullptr, true, true, false }, // no PD_Execute, PD_InitCoordManager
    };
    // Loaded here rather than through the link, so the log can be read also in the rows where the
    // link finds nothing.
    ASSERT_TRUE(standIn.load(std::string(VENTORA_PEDALIS_STANDIN) + "/libPedalis2.so"));
    auto reset = reinterpret_cast<void (*)()>(standIn.symbol("PedalisStandIn_reset"));
    for (const auto& c : cases) {
        // Without this, the INSTDIR of the previous row would still be found when the folder is
        // null.
        platform::Registry::instance().deleteKey(platform::RegistryHive::LocalMachine, kTrainingInstallKey);
        if (c.folder)
            setInstallation(*c.folder ? std::string(c.folder) : empty.path().string());
        if (c.version)
            ::setenv("VENTORA_PEDALIS_STANDIN_VERSION", c.version, 1);
        else
            ::unsetenv("VENTORA_PEDALIS_STANDIN_VERSION");
        reset();
        link()->loadTrainingDll(1);
        const std::string where = c.folder ? c.folder : "none";
        EXPECT_EQ(link()->isAvailable(), c.available) << where;
        EXPECT_EQ(link()->isIncompatible(), c.incompatible) << where;
        // The log must hold the call exactly when it is expected: a library that fails the check
        // must not be initialized at all.
        EXPECT_EQ(log().find("PD_Initialize 0 0 0 1") != std::string::npos, c.initialized) << where << log();
        if (c.initialized) {
            // Every registration slot must be filled, since the library could call any of them.
            for (int i = 0; i < PD_REGISTRATION_COUNT; ++i)
                EXPECT_NE(callback<void*>(i), nullptr) << i;
        }
        // A loaded library is not enough to start; the incompatible ones must be refused.
        if (c.available && c.incompatible) {
            EXPECT_FALSE(link()->startTraining()) << where;
        }
    }
    EXPECT_TRUE(QDir(link()->linkDataFolder()).exists());
    EXPECT_TRUE(link()->linkDataFolder().endsWith("TORVIK/Pedalis/"));
}

TEST_F(TrainingLinkTest, ATrainingHidesTheProjectAndItsEndGivesEverythingBack)
{
    loadStandIn();
    GeoObjectManager* objects = GeoObjectManager::instance();
    Path* shown = trainingPath("Runde", { P2D(8.5, 49.5), P2D(8.6, 49.6) });
    Path* hidden = trainingPath("Leer", {});
    // Hidden beforehand, to show that the end of a training restores the earlier state of each
    // object instead of showing everything.
    hidden->setVisible(false);
    auto* poi = new POI(0, 0);
    poi->setName("Gipfel");
    poi->setGeoPosition(P2D(8.55, 49.55));
    objects->addObject(shown);
    objects->addObject(hidden);
    objects->addObject(poi);

    ASSERT_TRUE(link()->startTraining());
    EXPECT_TRUE(link()->isRunning());
    // The counts below stay those of a single start.
    EXPECT_FALSE(link()->startTraining()); // a second start changes nothing
    EXPECT_FALSE(views.mainShown);
    EXPECT_EQ(views.handOvers, 1);
    EXPECT_EQ(views.overlayPriority, 120);
    EXPECT_NE(log().find("PD_SetCourseHeaders Runde:1 Leer:0\n"), std::string::npos) << log();
    EXPECT_NE(log().find("PD_InitCoordManager"), std::string::npos);
    EXPECT_NE(log().find("PD_Execute"), std::string::npos);
    EXPECT_FALSE(shown->isVisible());
    EXPECT_FALSE(poi->isVisible());
    // The three project objects stay in the manager and are only hidden. Each of the 99 riders
    // adds three more, which makes 300.
    EXPECT_EQ(objects->topLevelCount(), 3 + 3 * 99);
    EXPECT_EQ(link()->riderPositions().size(), 99u);
    EXPECT_EQ(link()->inlayList().size(), 14u);
    ASSERT_EQ(link()->coursePoiList().size(), 1u);
    EXPECT_EQ(link()->coursePoiList()[0].name, "Gipfel");
    EXPECT_EQ(link()->coursePoiList()[0].height, -100000);

    // Rider positions: indexes outside 0..98 change nothing.
    auto setPosition = callback<PD_SetPositionCallback>(4);
    // These are the two nearest wrong indexes, one past the last rider and one before the first.
    // The loop shows that no rider was moved in their place.
    setPosition(8.7, 49.7, 99);
    setPosition(8.7, 49.7, -1);
    for (const auto& rider : link()->riderPositions())
        EXPECT_FALSE(rider->marker2D()->isVisible());
    // A valid position also makes the rider visible, in the 2D view and in the 3D view.
    setPosition(8.7, 49.7, 0);
    EXPECT_TRUE(link()->riderPositions()[0]->marker2D()->isVisible());
    EXPECT_TRUE(link()->riderPositions()[0]->text3D()->drawable3D()->isVisible());
    EXPECT_EQ(link()->riderPositions()[0]->marker2D()->geoPosition().x, 8.7);
    callback<PD_HideAllPositionsCallback>(11)();
    EXPECT_FALSE(link()->riderPositions()[0]->marker2D()->isVisible());

    // The points of the training start, through the library's list.
    PD_List pois {};
    callback<PD_GetPOIsFromTBCallback>(29)(&pois);
    // The list holds untyped addresses, with last one past the final record, so both must be cast
    // before their difference counts records.
    ASSERT_EQ(static_cast<PD_CoursePOI*>(pois.last) - static_cast<PD_CoursePOI*>(pois.first), 1);
    EXPECT_EQ(textFromLibrary(static_cast<PD_CoursePOI*>(pois.first)->name), "Gipfel");

    // The library may give back each view on its own while the training still runs.
    callback<PD_ReturnWin2DCallback>(2)();
    callback<PD_ReturnWin3DCallback>(3)();
    EXPECT_EQ(views.takeBacks2D, 1);
    EXPECT_EQ(views.takeBacks3D, 1);

    // The library closes the training from its side, which must undo everything that the start
    // did.
    callback<PD_CloseCallback>(0)();
    EXPECT_FALSE(link()->isRunning());
    EXPECT_TRUE(views.mainShown);
    EXPECT_EQ(views.overlay, nullptr);
    // All 297 rider objects are gone and the three project objects remain.
    EXPECT_EQ(objects->topLevelCount(), 3);
    EXPECT_TRUE(link()->riderPositions().empty());
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_TRUE(poi->isVisible()); // the point objects come back too
}

TEST_F(TrainingLinkTest, InlaysRenderOnceAndLayOutAcrossTheBand)
{
    loadStandIn();
    ASSERT_TRUE(link()->startTraining());
    auto setText = callback<PD_SetInlayPOITextCallback>(21);
    const std::u16string speed = u"25 km/h";
    const std::u16string none;
    // The result tells whether something was rendered: 1 for a new text, 0 for the same one or an
    // unknown inlay.
    EXPECT_EQ(setText(2, trainingText(speed), trainingText(none)), 1);
    EXPECT_EQ(setText(2, trainingText(speed), trainingText(none)), 0); // the same text again renders nothing
    EXPECT_EQ(setText(42, trainingText(speed), trainingText(none)), 0); // no such inlay
    InlayPOI* two = link()->inlay(2);
    EXPECT_GT(two->widthA, 0);
    EXPECT_TRUE(two->a->hasPendingImage());

    // Inlays 2, 3 and 4 of widths 100, 200, 100 on a view 1000 pixels wide: gap 150, first at 201.
    const int widths[] = { 100, 200, 100 };
    for (int id = 2; id <= 4; ++id) {
        InlayPOI* i = link()->inlay(id);
        // The sizes are set by hand, so the layout does not depend on the size of the rendered
        // text.
        i->widthA = widths[id - 2];
        i->widthB = 0;
        i->heightA = 40;
        callback<PD_ShowInlayPOICallback>(16)(id);
    }
    callback<PD_SetInlayPOIPositionsCallback>(20)();
    // The widths add up to 400, which leaves 600 pixels for the four gaps around three inlays, 150
    // each. The first centre is 150 + 100 / 2 + 1 = 201.
    EXPECT_EQ(link()->inlay(2)->a->x, 201);
    EXPECT_EQ(link()->inlay(2)->a->y, 50);
    // The second inlay begins after two gaps and the first inlay, at 150 + 100 + 150 = 400, and
    // half its own width leads to its centre at 501.
    EXPECT_EQ(link()->inlay(3)->a->x, 200 / 2 + 400 + 1);
    EXPECT_EQ(link()->inlay(2)->b->y, 100);
    EXPECT_EQ(link()->bottomBackgroundImage()->scaleY, 20 + 80 + 30);

    callback<PD_HideInlayPOIsCallback>(18)();
    EXPECT_FALSE(link()->inlay(2)->a->visible);
}

TEST_F(TrainingLinkTest, OverlayImagesAreCheckedCopiedPlacedAndDropped)
{
    loadStandIn();
    ASSERT_TRUE(link()->startTraining());
    std::vector<uint8_t> pixels(200 * 100 * 4, 0x80);
    PD_OverlayImage image {};
    image.placement = 2;
    // One margin on each side of the 1000 pixel view leaves 980 for the image.
    image.marginLeft = image.marginRight = 10;
    image.marginTop = image.marginBottom = -1;
    image.bytesPerPixel = 4;
    image.width = 200;
    image.height = 100;
    image.pixels = pixels.data();
    auto setImage = callback<PD_SetOverlayImageCallback>(31);
    setImage(7, &image);
    pixels.assign(pixels.size(), 0); // the link keeps its own copy
    // The callback that lays out the inlays also places the overlay images, so sizes are checked
    // only after it.
    callback<PD_SetInlayPOIPositionsCallback>(20)();
    Simple2D* d = link()->overlayImageDrawable(7);
    ASSERT_NE(d, nullptr);
    // The width grows from 200 to 1000 - 10 - 10 = 980 and the height keeps the proportion, 980 *
    // 100 / 200 = 490. The centre lies at 10 + 980 / 2 = 500.
    EXPECT_EQ(d->scaleX, 980); // stretched to 980 x 490
    EXPECT_EQ(d->x, 500);

    // Sizes from the library are checked before anything is copied.
    const struct {
        // The rows stand for a wrong pixel size, a zero width, a negative height, a size whose
        // byte count of 40,000,000,000 does not fit 32 bits, and null pixels.
        int bytesPerPixel, width, height;
        bool pixels;
    } bad[] = { { 2, 10, 10, true }, { 4, 0, 10, true }, { 4, 10, -5, true }, { 4, 100000, 100000, true },
        { 3, 10, 10, false } };
    for (const auto& b : bad) {
        // Each row starts from the record that was accepted above, so only the fields changed here
        // can cause the refusal.
        PD_OverlayImage wrong = image;
        wrong.bytesPerPixel = b.bytesPerPixel;
        wrong.width = b.width;
        wrong.height = b.height;
        wrong.pixels = b.pixels ? pixels.data() : nullptr;
        setImage(8, &wrong);
        // Identifier 8 has not been used before, so a null result shows that nothing was created
        // for it.
        EXPECT_EQ(link()->overlayImageDrawable(8), nullptr) << b.width;
    }

    // The low byte of 0x100 is 0, so the image is hidden although the whole number is not zero.
    callback<PD_SetOverlayImageVisibleCallback>(33)(7, 0x100); // only the low byte counts
    EXPECT_FALSE(d->visible);
    // The drawable goes with its identifier, so the pointer d must not be used from here on.
    callback<PD_DelOverlayImageCallback>(32)(7);
    EXPECT_EQ(link()->overlayImageDrawable(7), nullptr);
    callback<PD_SetOverlayImageVisibleCallback>(33)(7, 1); // gone: ignored
    // This image is left in place on purpose, so that closing the training has one to clean up.
    setImage(9, &image);
    callback<PD_CloseCallback>(0)();
    EXPECT_EQ(link()->overlayImageDrawable(9), nullptr); // no identifier outlives its drawable
}

TEST_F(TrainingLinkTest, CoursesBecomePathsAndProjectPathsBecomeCourses)
{
    loadStandIn();
    GeoObjectManager* objects = GeoObjectManager::instance();
    Path* project = trainingPath("Tour", { P2D(8.5, 49.5), P2D(8.6, 49.6) });
    objects->addObject(project);
    ASSERT_TRUE(link()->startTraining());

    // The course of the project path, by its identifier's digits.
    const std::u16string id = guidToDecimalText(project->id.toUInt64()).toStdU16String();
    // A start value that would not occur as a product index, so the check below can tell an
    // untouched argument from a written one.
    int32_t product = -7;
    PD_CourseData* course = callback<PD_GetPathCallback>(1)(trainingText(id), &product);
    ASSERT_NE(course, nullptr);
    EXPECT_EQ(product, -7); // no product holds it here
    EXPECT_EQ(textFromLibrary(course->name), "Tour");
    EXPECT_EQ(course->pathId, project->id.toUInt64());
    EXPECT_EQ(
        static_cast<PD_CoursePoint*>(course->points.last) - static_cast<PD_CoursePoint*>(course->points.first), 2);
    // An identifier that no project path has gives null, not an empty course.
    EXPECT_EQ(callback<PD_GetPathCallback>(1)(trainingText(u"12"), &product), nullptr);

    // A course shown as a new path, then taken away again.
    std::vector<PD_CoursePoint> points(3);
    // The points differ in what they carry: the middle one has no time, and only the last has its
    // pulse flag set.
    for (int i = 0; i < 3; ++i) {
        points[i].geoX = 9 + i * 0.01;
        points[i].geoY = 48;
        points[i].time = i == 1 ? PD_NO_TIME : 1200000000000LL + i * 1000;
        points[i].hasPulse = i == 2;
        // The value is filled in for all three, so the checks show that the flag decides and not
        // the number.
        points[i].pulse = 140;
    }
    const std::u16string name = u"Strecke";
    PD_CourseData record {};
    record.name = trainingText(name);
    record.pathId = 4711;
    // The second and third addresses both lie one past the last record, since the list is full.
    record.points = PD_List { points.data(), points.data() + 3, points.data() + 3 };
    auto showPath = callback<PD_ShowPathCallback>(7);
    // Taken during the training, so the count already includes the rider objects.
    const int before = objects->topLevelCount();
    showPath(&record);
    ASSERT_EQ(objects->topLevelCount(), before + 1);
    // The new path is expected at the top of the project.
    auto* made = dynamic_cast<Path*>(objects->topLevelAt(0));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Strecke");
    ASSERT_EQ(made->pointCount(), 3);
    // The mark for no time must give a point without a date, not a date made from the number.
    EXPECT_FALSE(made->pointAt(1)->hasDateTime());
    EXPECT_EQ(made->pointAt(0)->dateTime().toMSecsSinceEpoch(), 1200000000000LL);
    EXPECT_TRUE(made->pointAt(2)->hasPulse());
    EXPECT_FALSE(made->pointAt(0)->hasPulse());
    EXPECT_EQ(views.zooms, 1);
    // A null course means that none is shown any more, and removes the path made for the one
    // before.
    showPath(nullptr);
    EXPECT_EQ(objects->topLevelCount(), before);

    // A project path is shown and hidden, never removed.
    record.isProjectPath = 1;
    record.pathId = project->id.toUInt64();
    // The start of the training hid this path, so it is visible now only because the course names
    // it.
    showPath(&record);
    EXPECT_TRUE(project->isVisible());
    showPath(nullptr);
    EXPECT_FALSE(project->isVisible());
    // Same object under the same identifier: hiding must not replace or delete it.
    EXPECT_EQ(objects->findObject(project->id), project);

    // A point list whose addresses do not make whole records is refused.
    record.isProjectPath = 0;
    // Five bytes are not a whole number of records, so the count cannot be trusted and no path may
    // be made.
    record.points.last = reinterpret_cast<char*>(points.data()) + 5;
    showPath(&record);
    EXPECT_EQ(objects->topLevelCount(), before);
}

// A course that the training program shows leaves the project when the training ends, whatever
// identifier it carries: none (a course of the training program's own), or that of a project path
// without the project flag (a copy of it). The project's own path stays.
TEST_F(TrainingLinkTest, ACourseTheTrainingProgramShowedLeavesTheProjectWhenTheTrainingEnds)
{
    loadStandIn();
    GeoObjectManager* objects = GeoObjectManager::instance();
    Path* project = trainingPath("Tour", { P2D(8.5, 49.5), P2D(8.6, 49.6) });
    objects->addObject(project);
    // Copied before the training, so the path can be looked up afterwards without going through
    // the pointer.
    const KtGUID projectId = project->id;
    using ShowNewCourse = void (*)(const char*, int32_t, double, double);
    const auto showNewCourse = reinterpret_cast<ShowNewCourse>(standIn.symbol("PedalisStandIn_showNewCourse"));
    const auto close = reinterpret_cast<void (*)()>(standIn.symbol("PedalisStandIn_close"));
    std::vector<PD_CoursePoint> points(2);
    // The two points would otherwise both lie at (0, 0).
    points[1].geoX = 0.01;
    const std::u16string copyName = u"Kopie";
    PD_CourseData copy {};
    copy.name = trainingText(copyName);
    // The same identifier as the project path, while the project flag stays 0 from the
    // initialization. The flag must decide, or the link would take the copy for the project's own
    // path.
    copy.pathId = projectId.toUInt64();
    copy.points = PD_List { points.data(), points.data() + 2, points.data() + 2 };
    const struct {
        const char* name;
        std::function<void()> show;
        QString shown;
    } cases[] = {
        { "the training program's own course", [&] { showNewCourse("Eigene Runde", 5, 9.0, 48.8); }, "Eigene Runde" },
        { "a copy of a project path", [&] { callback<PD_ShowPathCallback>(7)(&copy); }, "Kopie" },
    };
    // Each row runs a whole training, so the second also shows that the first left nothing behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(link()->startTraining());
        // Counted after the start, so that only the shown course can account for the one object
        // more.
        const int during = objects->topLevelCount();
        c.show();
        ASSERT_NE(link()->shownCoursePath(), nullptr);
        EXPECT_EQ(objects->topLevelCount(), during + 1);
        EXPECT_NE(objects->findByName(c.shown), nullptr);
        close();
        EXPECT_FALSE(link()->isRunning());
        // Only the project path is left; the riders and the shown course are gone.
        EXPECT_EQ(objects->topLevelCount(), 1);
        EXPECT_EQ(objects->findByName(c.shown), nullptr);
        // The link must forget the path along with deleting it, or it would keep a pointer to a
        // destroyed object.
        EXPECT_EQ(link()->shownCoursePath(), nullptr);
        EXPECT_EQ(objects->findObject(projectId), project);
        EXPECT_TRUE(project->isVisible());
    }
}

TEST_F(TrainingLinkTest, ProductsHoldACourseWhenTheirBorderHoldsEveryPoint)
{
    TempFolder folder("pedalis_products");
    // One entry for each product folder, each line a vertex as longitude and latitude. The
    // position in this array is the index that the result reports.
    const char* borders[] = {
        "8,49\n10,49\n10,51\n8,51\n8,49\n", // holds the course
        "0,0\n1,0\n1,1\n", // elsewhere
        "8,49\n\n10,49\n10,51\n8,51\n8,49\n", // holds it too; empty lines are skipped
        "8,49\n", // one vertex: no polygon
        nullptr, // no border file
    };
    QStringList folders;
    for (int i = 0; i < 5; ++i) {
        const std::string dir = folder.file("p" + std::to_string(i));
        QDir().mkpath(QString::fromStdString(dir));
        // For the null entry the folder exists but holds no border file.
        if (borders[i])
            std::ofstream(dir + "/border_poly") << borders[i];
        folders << QString::fromStdString(dir);
    }
    const std::vector<P2D> course { P2D(9, 50), P2D(9.5, 50.5) };
    // Both points lie between 8 and 10 east and 49 and 51 north, which holds for the borders of
    // folders 0 and 2.
    EXPECT_EQ(TorvikFacade2::productsContaining(course, folders), (QList<int> { 0, 2 }));
    // No points means no product, although every point of an empty course would trivially lie
    // inside.
    EXPECT_TRUE(TorvikFacade2::productsContaining({}, folders).isEmpty());
    // The second point at 11 east is outside, and one such point is enough to rule a product out.
    EXPECT_TRUE(TorvikFacade2::productsContaining({ P2D(9, 50), P2D(11, 50) }, folders).isEmpty());
}

TEST_F(TrainingLinkTest, TheRemainingCallbacksReachTheRidersTheViewsAndTheProducts)
{
    loadStandIn();
    ASSERT_TRUE(link()->startTraining());
    // The reference is good only while the training runs, since the riders are removed at its end.
    const DriverPOI& rider = *link()->riderPositions()[3];
    callback<PD_SetPositionSizeCallback>(13)(2.0, 50.0);
    bool ok = false;
    EXPECT_DOUBLE_EQ(rider.picture3D()->scaleFactor(1, ok), 2.0);
    EXPECT_FLOAT_EQ(rider.picture3D()->height(1, ok), 50.0f);
    EXPECT_FLOAT_EQ(rider.text3D()->height(1, ok), 2400.0f);
    const std::u16string name = u"Anna";
    callback<PD_SetPositionNameCallback>(12)(trainingText(name), 3);
    // The name for index 99 must change nothing; the check below sees that rider 3 keeps its own.
    callback<PD_SetPositionNameCallback>(12)(trainingText(name), 99); // no such rider
    EXPECT_EQ(rider.text3D()->text(1, ok), "Anna");
    const std::u16string missing = u"/no/such/picture.tif";
    // Read beforehand, as the picture in use must survive a failed change.
    const QString before = rider.marker2D()->picFileName(0, ok);
    callback<PD_PositionImagesCallback>(30)(3, trainingText(missing), trainingText(missing));
    EXPECT_EQ(rider.marker2D()->picFileName(0, ok), before); // a picture that does not open changes nothing

    callback<PD_ShowInlayPOICallback>(16)(1);
    // Inlay 1 is checked through its third drawable, which has to follow showing and hiding like
    // the others.
    EXPECT_TRUE(link()->inlay(1)->c->visible);
    callback<PD_HideInlayPOICallback>(19)(1);
    EXPECT_FALSE(link()->inlay(1)->a->visible);
    EXPECT_FALSE(link()->inlay(1)->c->visible);
    callback<PD_ShowBottomBackgroundCallback>(17)(); // no picture file: shown without an image
    EXPECT_TRUE(link()->bottomBackgroundImage()->visible);

    callback<PD_Center2DOnBBoxCallback>(6)(PD_BBox2D { 1, 2, 3, 4, 3, 2, 1, 4 });
    // The largest y among the numbers passed is 4, and it must arrive as the upper edge of the
    // box.
    EXPECT_EQ(views.zoomed.max.y, 4);
    PD_Point3D scene {};
    callback<PD_Get3DFrom2DCallback>(10)(&scene, 9.0, 48.0);
    // The height comes from the recording views, so the link asked them for the terrain point.
    EXPECT_EQ(scene.z, 100);
    int32_t w = 0, h = 0;
    callback<PD_GetDisplayInformationCallback>(34)(&w, &h);
    EXPECT_EQ(w, 1000);
    EXPECT_EQ(h, 800);
    views.cam.setPosition(P3D(0, 0, 0));
    callback<PD_Set3DPositionCallback>(5)(10, 0, 0, 20, 0, 0);
    // The first three numbers are the new position and the last three the target. The camera
    // stands at x = 10 and looks along x, with its look-at point 0.2 ahead, at 10.2.
    EXPECT_DOUBLE_EQ(views.cam.getLookAt().x, 10.2);
    // Position and target coincide, so there is no direction to look in and the previous camera
    // must remain.
    callback<PD_Set3DPositionCallback>(5)(5, 5, 5, 5, 5, 5); // no direction: the camera stays
    EXPECT_DOUBLE_EQ(views.cam.getPosition().x, 10);

    EXPECT_EQ(callback<PD_GetLangIDCallback>(14)(), 1031); // no language set
    PD_Text text {};
    callback<PD_GetActLanguageShortNameCallback>(15)(&text);
    EXPECT_EQ(textFromLibrary(text), "de");
    // Start values that show whether a failed lookup writes to its arguments.
    int32_t system = -5, zone = -5;
    // No product has the index 999: the result is 0 and the coordinate system stays as it was.
    EXPECT_EQ(callback<PD_GetProductLocal2DCallback>(26)(999, &system, &zone), 0);
    EXPECT_EQ(system, -5);
    callback<PD_GetProductHeightMapCallback>(27)(&text, 999);
    EXPECT_EQ(text.length, 0);
    callback<PD_GetProductNameCallback>(23)(&text, -1);
    EXPECT_EQ(text.length, 0);
    PD_CourseData course {};
    PD_List products { &course, &course, &course };
    callback<PD_GetPossibleProductsCallback>(28)(&products, &course); // a course without points
    EXPECT_EQ(products.first, products.last);
    // Compared with the count before the call, because the start of the training has already
    // handed the views over once.
    const int handOvers = views.handOvers;
    callback<PD_SelectProductCallback>(25)(0);
    EXPECT_EQ(views.switched, 0);
    EXPECT_EQ(views.handOvers, handOvers + 1);
}

TEST(TrainingRecordsTest, IdentifiersAreWrittenAsUnsignedDecimals)
{
    // 4294967296 is the first number beyond 32 bits, and the last row is the largest 64-bit
    // number, which a signed conversion would print as -1.
    const struct {
        std::uint64_t id;
        const char* text;
    } cases[] = { { 0, "0" }, { 7, "7" }, { 4294967296ULL, "4294967296" },
        { 18446744073709551615ULL, "18446744073709551615" } };
    for (const auto& c : cases)
        EXPECT_EQ(guidToDecimalText(c.id), c.text);
    // Library texts that do not check out give an empty text.
    const char16_t chars[] = u"ab";
    EXPECT_EQ(textFromLibrary(PD_Text { reinterpret_cast<const uint16_t*>(chars), 2 }), "ab");
    EXPECT_EQ(textFromLibrary(PD_Text { reinterpret_cast<const uint16_t*>(chars), -1 }), "");
    EXPECT_EQ(textFromLibrary(PD_Text { nullptr, 5 }), "");
    // A header of a path without points lies at (0, 0).
    Path empty(5);
    // The unique pointer takes over the header and deletes it at the end of the test.
    std::unique_ptr<CourseHeader> header(CourseHeader::fromPath(empty));
    const PD_CourseHeader* r = header->record();
    EXPECT_EQ(r->x, 0);
    EXPECT_EQ(r->kind, 2);
    EXPECT_EQ(r->reserved1, -1);
    EXPECT_EQ(r->flag, 1);
}

} // namespace
