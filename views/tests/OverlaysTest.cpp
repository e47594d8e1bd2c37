// The overlays of the 2D view: scale bar and grid arithmetic, fonts, markers, the rubber band, the
// search marker picks and the photo cache.
#include "ViewTestSupport.h"

#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "photos/PhotoDrawable.h"
#include "photos/PhotoLayer.h"
#include "views/CoordGrid.h"
#include "views/MainWindowServices.h"
#include "views/Overlay2DDraw.h"
#include "views/Rubberband.h"
#include "views/ScaleInfo.h"
#include "views/SearchMarkers.h"

#include "testsupport/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <cmath>
#include <cstdio>
#include <string>

namespace overlays_test {

using namespace viewtest;

namespace {

// barFor keeps the first digit and sets the rest to zero: 35900 becomes 30000, shown as 30 km in 3
// segments. The segment count is that digit, so each segment stands for a round length, here 10
// km.
TEST(ScaleInfoTest, TheBarIsTheQuarterViewCutToItsLeadingDigit)
{
    // The length stays in metres while the value is text in the unit shown, so 1520 gives 1000
    // beside "1" and "km". The last row, 7, fixes the low end: a length of 0 with no segments.
    struct Case {
        double metres;
        double length;
        const char* value;
        const char* unit;
        int segments;
    } cases[] = {
        { 437, 400, "400", "m", 4 },
        { 1520, 1000, "1", "km", 10 }, // one segment is drawn as ten
        { 35900, 30000, "30", "km", 3 },
        { 99.9, 90, "90", "m", 9 },
        { 250000, 200000, "200", "km", 2 },
        { 7, 0, "0", "m", 0 },
    };
    for (const Case& c : cases) {
        const ScaleInfo::Bar bar = ScaleInfo::barFor(c.metres);
        EXPECT_EQ(bar.length, c.length) << c.metres;
        EXPECT_EQ(bar.value, c.value) << c.metres;
        EXPECT_EQ(bar.unit, c.unit) << c.metres;
        EXPECT_EQ(bar.segments, c.segments) << c.metres;
    }
}

TEST(OverlayFontTest, FontSizesFollowTheViewHeight)
{
    // The expected sizes agree with height / 70 and height / 85, both cut down, with 11 and 10 as
    // the least: 1000 gives 14 and 11, while 100 gives the two minima. The heights 840 and 850 lie
    // on either side of the step where the grid's quotient reaches 10.
    struct Case {
        int height, scale, grid;
    } cases[]
        = { { 700, 11, 10 }, { 840, 12, 10 }, { 850, 12, 10 }, { 1000, 14, 11 }, { 1200, 17, 14 }, { 100, 11, 10 } };
    for (const Case& c : cases) {
        EXPECT_EQ(ScaleInfo::fontSizeFor(c.height), c.scale) << c.height;
        EXPECT_EQ(CoordGrid::fontSizeFor(c.height), c.grid) << c.height;
    }
}

TEST(CoordGridTest, SpacingIsTheFirstGivingAtMostFifteenLinesAndLabelsAreUnique)
{
    // The limit counts for each direction by itself. 3000 / 200 is 15 lines and 2000 / 200 is 10,
    // which is accepted although together they exceed fifteen.
    const QList<double> metric = CoordManager::instance()->coordSystemInfo(csGK).gridSpacings;
    EXPECT_EQ(CoordGrid::chooseSpacing(metric, 3000, 2000), 200);
    EXPECT_EQ(CoordGrid::chooseSpacing(metric, -3000, 1500), 200) << "extents may run backwards";
    // 150 / 10 is exactly 15, so the limit itself still fits.
    EXPECT_EQ(CoordGrid::chooseSpacing(metric, 150, 100), 10);
    EXPECT_EQ(CoordGrid::chooseSpacing(metric, 1e12, 1), metric.last()) << "none fits: the largest";
    // An empty list has no largest entry to fall back on, so the answer is 0.
    EXPECT_EQ(CoordGrid::chooseSpacing({}, 3000, 2000), 0);

    // A value that crosses twice is labelled once, at the last crossing.
    std::vector<CoordGrid::Label> labels;
    // The third call repeats the text of the first. It must change that entry's position from 40
    // to 70 in place, so the list keeps two entries and their order.
    CoordGrid::addLabel(labels, 40, QStringLiteral("5401200"));
    CoordGrid::addLabel(labels, 90, QStringLiteral("5401400"));
    CoordGrid::addLabel(labels, 70, QStringLiteral("5401200"));
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].first, 70);
    EXPECT_EQ(labels[1].first, 90);
}

// Captures what the process writes to the error stream.
class ErrorStream {
public:
    // Capturing starts with construction and ends with text(), which puts the former stream back
    // before it reads the file. One object therefore serves one capture.
    ErrorStream()
        : folder("stderr")
    {
        // Text still buffered belongs to the old target and has to leave before the switch.
        std::fflush(stderr);
        // freopen closes the old target, so a duplicate descriptor keeps it reachable for the way
        // back.
        saved = dup(2);
        path = folder.file("err.txt");
        std::freopen(path.c_str(), "w", stderr);
    }
    std::string text()
    {
        // Flushing comes before dup2; otherwise the buffered rest would go to the restored stream
        // and be absent from the file.
        std::fflush(stderr);
        dup2(saved, 2);
        close(saved);
        // -1 records that the stream is restored, which keeps the destructor from doing it a
        // second time.
        saved = -1;
        QFile file(QString::fromStdString(path));
        file.open(QIODevice::ReadOnly);
        return file.readAll().toStdString();
    }
    // Restores the stream when a scope is left without text() having been called, so later output
    // does not vanish into the file.
    ~ErrorStream()
    {
        if (saved >= 0)
            text();
    }

private:
    TempFolder folder;
    std::string path;
    int saved = -1;
};

TEST_F(View2DTest, AMissingFontOrMarkerTextureLeavesThatOverlayOutWithItsMessage)
{
    ConfigManager::instance()->map2DMassstab = 1;
    ConfigManager::instance()->map2DGrid = 1;
    std::string messages;
    {
        // The capture has to exist before the two overlays, because they write their message while
        // being constructed.
        ErrorStream errors;
        ScaleInfo scale(QStringLiteral("/no/such/font.ttf"));
        CoordGrid grid(QStringLiteral("/no/such/font.ttf"));
        scale.setCamera(&camera());
        scale.setDisplayManager(view->displayOpenGL());
        grid.setCamera(&camera());
        grid.setDisplayManager(view->displayOpenGL());
        // The draws issue OpenGL calls, which need the view's context to be current.
        view->makeCurrent();
        scale.draw();
        grid.draw();
        // A second draw of the same overlay shows that drawing does not repeat the message.
        scale.draw();
        EXPECT_FALSE(scale.fonts().isUsable());
        EXPECT_FALSE(grid.fonts().isUsable());
        EXPECT_TRUE(grid.leftLabelList().empty());
        messages = errors.text();
    }
    const std::string message = "Unable to open arial.ttf file (Windows font) !\n";
    // Two overlays and three draws must yield exactly two messages, so the comparison is with the
    // whole text and not a search in it.
    EXPECT_EQ(messages, message + message) << "once per overlay, at construction";

    // The configured font is found through fontconfig; a size that cannot be given fails for good.
    ScaleInfo dejaVu(QStringLiteral("DejaVu Sans"));
    ASSERT_TRUE(dejaVu.fonts().isUsable());
    EXPECT_TRUE(QFile::exists(dejaVu.fonts().fileName()));

    // A marker file that cannot be read: no marker, no crash; without a name the built-in cross.
    Overlay2DDraw overlay;
    overlay.setDisplayManager(view->displayOpenGL());
    overlay.gpsMarkerShown = true;
    overlay.setGpsMarkerTexture("/no/such/gps_tex.tif");
    view->makeCurrent();
    // The draw is the check here: with the marker shown and its file absent it has to return
    // normally.
    overlay.draw();
    overlay.setGpsMarkerTexture(nullptr);
    EXPECT_EQ(overlay.gpsMarkerTexture(), nullptr);
    overlay.draw();
    const auto pixels = Overlay2DDraw::builtInMarkerPixels();
    // The picture is 128 pixels wide with four bytes a pixel, row after row, and alpha is the
    // fourth byte. Column 63 in row 5 thus starts at byte (5 x 128 + 63) x 4 = 2812.
    const auto alpha = [&](int column, int row) { return pixels[(row * 128 + column) * 4 + 3]; };
    EXPECT_EQ(alpha(63, 0), 200);
    EXPECT_EQ(alpha(59, 127), 200);
    // Columns 58 and 59 straddle the left edge of the upright bar, rows 67 and 68 the lower edge
    // of the level one.
    EXPECT_EQ(alpha(58, 0), 0);
    EXPECT_EQ(alpha(0, 67), 200);
    EXPECT_EQ(alpha(0, 68), 0);
    EXPECT_EQ(pixels[(5 * 128 + 63) * 4], 0) << "black";
    EXPECT_NEAR(overlay.markerHalfSize(1000), 52.4, 0.05);

    // No overview configuration: no overview map.
    EXPECT_EQ(view->overviewMap(), nullptr);
}

// In the mask, 2 stands for anchor a, the point before the new one, and 1 for anchor b, the point
// after it. Inserting between two points gives 3, while an open line has just one neighbour at
// either end.
TEST(RubberbandTest, AnchorsFollowTheAddModeAndThePathKind)
{
    const auto path = [](int kind, int points, int current) {
        auto p = std::make_unique<Path>(kind);
        for (int i = 0; i < points; ++i) {
            PathPoint point;
            // Each x is 100 times the index, so an anchor's x tells which point was chosen: 200
            // means point 2.
            point.setPosition(100 * i, 10 * i);
            p->appendPoint(point, false);
        }
        // A current index of -1 leaves the path without a selected point, as the add at begin and
        // add at end cases need.
        if (current >= 0)
            p->selectPoint(current, true);
        return p;
    };
    struct Case {
        const char* what;
        int kind, points, current;
        bool begin, end, before, after;
        int mask;
        int a, b; // indices of the anchors (-1: not checked)
    } cases[] = {
        { "open, add at begin", Path::lineType, 3, -1, true, false, false, false, 1, -1, 0 },
        { "open, add at end", Path::lineType, 3, -1, false, true, false, false, 2, 2, -1 },
        { "open, before point 1", Path::lineType, 3, 1, false, false, true, false, 3, 0, 1 },
        { "open, before point 0", Path::lineType, 3, 0, false, false, true, false, 1, -1, 0 },
        { "open, after point 1", Path::lineType, 3, 1, false, false, false, true, 3, 1, 2 },
        { "open, after the last", Path::lineType, 3, 2, false, false, false, true, 2, 2, -1 },
        { "closed, before point 0 wraps to the last", Path::areaType, 4, 0, false, false, true, false, 3, 3, 0 },
        { "closed, after the last wraps to 0", Path::areaType, 4, 3, false, false, false, true, 3, 3, 0 },
        { "closed, add at end draws nothing", Path::areaType, 4, 3, false, true, false, false, 0, -1, -1 },
        { "a route draws nothing", 7, 4, 1, false, false, true, false, 0, -1, -1 },
    };
    for (const Case& c : cases) {
        const auto p = path(c.kind, c.points, c.current);
        PathEditState edit;
        // The state holds a plain pointer, so p has to live until anchorsFor has returned.
        edit.path = p.get();
        edit.addAtBegin = c.begin;
        edit.addAtEnd = c.end;
        edit.addBeforeCurrent = c.before;
        edit.addAfterCurrent = c.after;
        const Rubberband::Anchors anchors = Rubberband::anchorsFor(edit);
        EXPECT_EQ(anchors.mask, c.mask) << c.what;
        // An index of -1 marks an anchor that the mask leaves out, whose coordinates carry no
        // meaning.
        if (c.a >= 0) {
            EXPECT_EQ(anchors.a.x, 100 * c.a) << c.what;
        }
        if (c.b >= 0) {
            EXPECT_EQ(anchors.b.x, 100 * c.b) << c.what;
        }
    }
    EXPECT_EQ(Rubberband::anchorsFor(PathEditState()).mask, 0);
}

TEST_F(View2DTest, MarkerPicksNameTheFirstResultUnderThePoint)
{
    SearchMarkers* store = SearchMarkers::instance();
    // The store is shared by the whole process, so marks from other tests have to go before the
    // empty store can be checked.
    store->clearMarked();
    store->clearHouses();
    store->clearFeatures();
    store->clearStreets();
    EXPECT_TRUE(store->pick(P2D(3506000, 5406000), camera()).isEmpty()) << "an empty store picks nothing";
    EXPECT_TRUE(store->pick(P2D(3506000, 5406000)).isEmpty()) << "without a set-up view no camera";

    view->setStartView(P3D(3506000, 5406000, 2400));
    CoordManager* coords = CoordManager::instance();
    const P2D place(3506000, 5406000);
    // Marks and features are stored in geographic coordinates and streets in map coordinates, so
    // the first two are converted here and the streets below are not.
    const P2D geo = coords->mapToGeo(place);
    store->addMarked(SearchMark { 1, "Talheim", 80331, geo.x, geo.y });
    // Lies exactly on the first mark, so the pick there shows that the one added first wins.
    store->addMarked(SearchMark { 2, "Talheim-Süd", 80332, geo.x, geo.y });
    PoiSearchEntry poi;
    copySearchText(poi.name, "Hütte");
    const P2D poiGeo = coords->mapToGeo(P2D(3507000, 5406000));
    poi.x = poiGeo.x;
    poi.y = poiGeo.y;
    store->addFeature(poi);
    StreetShape single;
    single.addPoint(P2D(3508000, 5407000));
    store->addStreet(single, "Bergweg");
    StreetShape line;
    line.addPoint(P2D(3505000, 5408000));
    line.addPoint(P2D(3509000, 5408000));
    store->addStreet(line, "Talstraße");

    // z 2400 at 300 pixels: icons of size 24 reach 24 x 100 / 300 x 25 = 200 map units from their
    // place, streets 2400 / 300 x 5 = 40.
    EXPECT_EQ(store->pick(P2D(3506050, 5405960), camera()), QStringLiteral("80331 Talheim"));
    // 190 units from the place is within the reach of 200; the next check, at 210, is outside.
    EXPECT_EQ(store->pick(P2D(3507190, 5406000), camera()), QStringLiteral("Hütte"));
    EXPECT_TRUE(store->pick(P2D(3507210, 5406000), camera()).isEmpty());
    EXPECT_EQ(store->pick(P2D(3508030, 5407000), camera()), QStringLiteral("Bergweg")) << "a single point within 40";
    // 30 units off in both directions is about 42.4 in a straight line, beyond 40, although either
    // offset alone would be within reach.
    EXPECT_TRUE(store->pick(P2D(3508030, 5407030), camera()).isEmpty());
    EXPECT_EQ(store->pick(P2D(3506500, 5408030), camera()), QStringLiteral("Talstraße")) << "beside a level line";
    // Without points the distance is the largest double, so such a street lies within no reach.
    EXPECT_DOUBLE_EQ(SearchMarkers::distanceToPolyline(P2D(3, 4), {}), std::numeric_limits<double>::max());
    EXPECT_DOUBLE_EQ(SearchMarkers::distanceToPolyline(P2D(3, 4), { P2D(0, 0) }), 5);
    store->clearMarked();
    store->clearFeatures();
    store->clearStreets();
}

TEST(PhotoCacheTest, WithoutAPhotoLayerOnlyTheThreeCacheFileKindsGo)
{
    TempFolder folder("photocache");
    const QString root = QString::fromStdString(folder.path().string());
    QDir(root).mkpath(QStringLiteral("sub"));
    // The list holds one file of each kind, plus a foreign one, one with a cache suffix in
    // mid-name and one in a subfolder. The last two show that just the ending counts and that
    // subfolders are not entered.
    for (const char* name : { "a.ktlocr", "b.ktflickr", "c.ktnt", "d.txt", "e.ktlocr.bak", "sub/f.ktlocr" }) {
        QFile file(root + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ConfigManager* config = ConfigManager::instance();
    config->setPhotoLayerCacheDir(root);
    Viewer2D view(nullptr, "cache");
    view.clearPhotoCache();
    const QStringList left = QDir(root).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    EXPECT_EQ(left, QStringList({ "d.txt", "e.ktlocr.bak", "sub" }));
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("/sub/f.ktlocr")));

    // A folder that does not exist must leave everything as it is: the two files and the subfolder
    // remain.
    config->setPhotoLayerCacheDir(root + QStringLiteral("/missing"));
    view.clearPhotoCache();
    EXPECT_EQ(QDir(root).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name).size(), 3);

    // A folder stored with backslashes, as earlier runs wrote it, is the same folder here.
    config->setPhotoLayerCacheDir(root + QStringLiteral("\\sub"));
    view.clearPhotoCache();
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("/sub/f.ktlocr")));
    {
        // The previous clearing removed this file, so it is written again for the layer to delete.
        QFile again(root + QStringLiteral("/sub/f.ktlocr"));
        ASSERT_TRUE(again.open(QIODevice::WriteOnly));
    }

    // With a photo layer its own clearing runs on its folder.
    PhotoLayerSettings settings;
    settings.cacheFolder = root + QStringLiteral("/sub");
    view.setPhotoLayer(settings);
    ASSERT_NE(view.photoLayer(), nullptr);
    // The layer reports its folder with a slash at the end, though the setting was given without
    // one.
    EXPECT_EQ(view.photoLayer()->getLayer()->cacheDir(), (root + QStringLiteral("/sub/")).toStdString());
    // Returns before the file is necessarily gone, hence the wait of up to 200 x 10 ms, about two
    // seconds, which stops as soon as it has vanished.
    view.clearPhotoCache();
    // The layer's worker runs, so it clears the folder at its next pass.
    for (int i = 0; i < 200 && QFile::exists(root + QStringLiteral("/sub/f.ktlocr")); ++i)
        QThread::msleep(10);
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("/sub/f.ktlocr")));
}

} // namespace

} // namespace overlays_test
