// The photo slideshow on the 2D view: texture slots, stepping, looping, the keys, the flight to a far
// picture, the stop when a slide's object goes, and the picture in front of the camera read back.
#include "ViewTestSupport.h"

#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/poi/POIDrawable2D.h"
#include "views/Diashow.h"
#include "views/SlideTexture.h"

#include "testsupport/TempFolder.h"

#include <QImage>
#include <QKeyEvent>
#include <QSignalSpy>

namespace diashow_test {

using namespace viewtest;

namespace {

// PNG is lossless, so the colour given here can be looked for in the rendered frame. A second call
// with the same name replaces the file.
QString writePicture(const TempFolder& folder, const char* name, int width, int height, QColor colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    const QString path = QString::fromStdString(folder.file(name));
    picture.save(path, "PNG");
    return path;
}

TEST(SlideTextureTest, PicturesAreScaledDownOnceAndCoverTheirShareOfTheSlot)
{
    TempFolder folder("slides");
    struct Case {
        int width, height;
        double uMax, vMax;
        int loadedWidth, loadedHeight;
    };
    // The slot is 2048 square. 4000x3000 shrinks by 2048/4000 = 0.512 to 2048x1536, which covers
    // 1536/2048 = 0.75 of the height. 1024x512 already fits, keeps its size and covers 0.5 by
    // 0.25.
    const Case cases[] = {
        { 4000, 3000, 1.0, 0.75, 2048, 1536 },
        { 3000, 4000, 0.75, 1.0, 1536, 2048 },
        { 1024, 512, 0.5, 0.25, 1024, 512 },
        { 2048, 2048, 1.0, 1.0, 2048, 2048 },
    };
    for (const Case& c : cases) {
        SlideTexture slot;
        slot.maxWidth = slot.maxHeight = 2048;
        const QString file = writePicture(folder, "p.png", c.width, c.height, Qt::red);
        ASSERT_TRUE(slot.load(file)) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(slot.uMax, c.uMax) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(slot.vMax, c.vMax) << c.width << "x" << c.height;
        EXPECT_EQ(slot.imageWidth, c.loadedWidth);
        EXPECT_EQ(slot.imageHeight, c.loadedHeight);
        EXPECT_TRUE(slot.hasPendingPicture());
    }
    // The failed load comes after a good one, so the old size and share must both survive it: 100
    // pixels wide, 100/2048 of the slot.
    SlideTexture slot;
    slot.maxWidth = slot.maxHeight = 2048;
    ASSERT_TRUE(slot.load(writePicture(folder, "q.png", 100, 50, Qt::blue)));
    EXPECT_FALSE(slot.load(QString::fromStdString(folder.file("missing.png"))));
    EXPECT_EQ(slot.imageWidth, 100) << "a picture that can't be read leaves the slot";
    EXPECT_DOUBLE_EQ(slot.uMax, 100.0 / 2048);
}

// Three picture points in a row serve as slides. The show and the object manager are singletons
// that outlive each test, so SetUp and TearDown both clear them.
class DiashowTest : public View2DTest {
protected:
    void SetUp() override
    {
        View2DTest::SetUp();
        manager = GeoObjectManager::instance();
        manager->clear();
        manager->setDispManager2D(view->displayOpenGL());
        const P3D eye = camera().eye;
        centre = P2D(eye.x, eye.y);
        const QColor colours[] = { Qt::red, Qt::blue, Qt::green };
        // Slide 0 is red and lies at the camera's place, slide 1 is blue and 300 map units along
        // x, slide 2 is green and 600 along. The colour of a pixel thus tells which slide is
        // drawn.
        for (int i = 0; i < 3; ++i) {
            auto* point = new POI(0, POI::noDrawType3D);
            point->setPicFileName(
                0, writePicture(folder, ("s" + std::to_string(i) + ".png").c_str(), 400, 300, colours[i]));
            point->setMapPosition(P2D(centre.x + 300 * i, centre.y));
            manager->addObject(point);
            points.push_back(point);
        }
        frame(); // the signs learn their boxes
        show = Diashow::instance();
        show->clearSlides();
        for (POI* point : points)
            show->addSlide(point);
        show->steps = 2;
        show->drawBackground = false;
        // The show asks for redraws by signal. TearDown has to cut this connection because the
        // show lives on after the test.
        QObject::connect(show, &Diashow::sigRedraw2D, view.get(), &Viewer2D::refresh);
    }
    // The show stops before its slides and their objects go, and the manager lets go of the view's
    // display before the base class tears the view down.
    void TearDown() override
    {
        show->stop();
        QObject::disconnect(show, nullptr, view.get(), nullptr);
        show->clearSlides();
        manager->clear();
        manager->setDispManager2D(nullptr);
        View2DTest::TearDown();
    }
    // The interval of 60 seconds keeps the timer from firing during a test, so the slide changes
    // come from the explicit calls and keys.
    void start(int index, int style, int options)
    {
        view->makeCurrent();
        show->start(index, 60.0f, style, options, view->visibleArea(), view->displayOpenGL());
    }
    // A pixel away from the signs of the picture points (they fade in over their first frames).
    Rgb middle()
    {
        // Each call draws a new frame, so the pixel reflects the steps made just before it.
        PicturePtr picture = frame();
        return pixel(*picture, 20, 20);
    }
    void keyToView(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // sendEvent() delivers synchronously, so the event may live on the stack and the
        // expectations can follow at once.
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(view.get(), &event);
    }

    TempFolder folder { "diashow" };
    GeoObjectManager* manager = nullptr;
    Diashow* show = nullptr;
    // Plain pointers to objects that the manager holds; a test that deletes objects must drop them
    // here too.
    std::vector<POI*> points;
    P2D centre;
};

TEST_F(DiashowTest, ThePictureStandsBeforeTheCameraAndTheStepsGoOnUntilTheEnd)
{
    // Taken before the first start, as the reference for the map coming back after the show ends.
    const Rgb map = middle();
    QSignalSpy stopped(show, &Diashow::sigStopped);
    // Both styles run on the same show and the same spy, so the stop count adds up: 1 after style
    // 0, 2 after style 1.
    for (int style : { 0, 1 }) {
        show->drawBackground = style == 1;
        start(0, style, 0);
        EXPECT_EQ(show->stopped, 0);
        EXPECT_TRUE(show->timer.isActive());
        EXPECT_EQ(show->timer.interval(), 60000);
        EXPECT_TRUE(show->isCurrentShown());
        EXPECT_TRUE(near(middle(), { 255, 0, 0 }, 8)) << "style " << style;
        show->next(1);
        EXPECT_EQ(show->currentSlideIndex(), 1);
        EXPECT_TRUE(near(middle(), { 0, 0, 255 }, 8)) << "style " << style;
        // From slide 1 this step reaches slide 2, the last one, and the step after it ends the
        // show.
        show->next(1);
        show->next(1); // past the end without loop
        EXPECT_EQ(show->stopped, 1);
        EXPECT_EQ(stopped.count(), style + 1);
        EXPECT_FALSE(show->timer.isActive());
        EXPECT_TRUE(near(middle(), map, 2)) << "the map again";
    }
}

TEST_F(DiashowTest, WithLoopTheEndsMeetAndTheKeysStepPauseAndHide)
{
    // The option value 2 turns looping on; the other tests pass 0 and run without it.
    start(0, 0, 2);
    show->previous(1);
    EXPECT_EQ(show->currentSlideIndex(), 2) << "from the first back to the last";
    show->next(1);
    EXPECT_EQ(show->currentSlideIndex(), 0) << "from the last on to the first";
    // A jump past the end does not wrap by remainder: from 0, ten steps on would give 10 % 3 = 1,
    // but the show lands on 0.
    show->next(10);
    EXPECT_EQ(show->currentSlideIndex(), 0) << "past the end with loop: the first";

    keyToView(Qt::Key_Right);
    EXPECT_EQ(show->currentSlideIndex(), 1);
    EXPECT_FALSE(show->playing) << "a step pauses";
    EXPECT_FALSE(show->timer.isActive());
    keyToView(Qt::Key_Left);
    EXPECT_EQ(show->currentSlideIndex(), 0);
    // Resuming steps straight from slide 0 to slide 1 instead of waiting for the timer.
    keyToView(Qt::Key_Space);
    EXPECT_TRUE(show->playing);
    EXPECT_EQ(show->currentSlideIndex(), 1) << "playing again goes on at once";
    EXPECT_TRUE(show->timer.isActive());
    keyToView(Qt::Key_Space);
    EXPECT_FALSE(show->playing);
    // Return toggles the display without changing the slide, so the second press brings back slide
    // 1, the blue one.
    keyToView(Qt::Key_Return);
    EXPECT_FALSE(show->isCurrentShown()) << "the slide goes back to its place";
    keyToView(Qt::Key_Return);
    EXPECT_TRUE(show->isCurrentShown());
    EXPECT_TRUE(near(middle(), { 0, 0, 255 }, 8));
    keyToView(Qt::Key_Escape);
    EXPECT_EQ(show->stopped, 1);
}

TEST_F(DiashowTest, AFarPictureFliesTheCameraFirstAndTheShowStopsWhenASlideGoes)
{
    // A picture more than 0.45 of the view's width away.
    points[2]->setMapPosition(P2D(centre.x + 0.6 * view->visibleArea().getWidth(), centre.y));
    // Slide 2 now lies 0.6 of the view's width from the camera, beyond the 0.45 limit, while slide
    // 1 stays near at 300 map units.
    QSignalSpy flights(show, &Diashow::sigFlyTo);
    start(1, 0, 0);
    EXPECT_EQ(flights.count(), 0) << "a near picture shows without a flight";
    show->next(1);
    ASSERT_EQ(flights.count(), 1);
    // The signal carries whole numbers, so the expected map position is truncated in the same way.
    EXPECT_EQ(flights[0][0].toInt(), int(points[2]->mapPosition().x));
    EXPECT_EQ(flights[0][1].toInt(), int(centre.y));

    // A slide's object being deleted ends the show before its pointer goes stale.
    show->previous(1);
    // The show still runs here, on slide 1, so the stop below is due to the deletion. The object
    // deleted belongs to slide 0, which shows that a slide need not be the current one to end the
    // show.
    EXPECT_EQ(show->stopped, 0);
    delete manager->takeObject(points[0]);
    EXPECT_EQ(show->stopped, 1);
    // The vector and the slide list both still hold the deleted pointer, so both are rebuilt
    // before the next start.
    points.erase(points.begin());
    show->clearSlides();
    for (POI* point : points)
        show->addSlide(point);
    start(0, 0, 0);
    manager->clear(); // the whole project goes
    EXPECT_EQ(show->stopped, 1);
    points.clear();
}

TEST_F(DiashowTest, AStartIndexBeyondTheSlidesShowsNothingUntilTheTimerStopsIt)
{
    const Rgb map = middle();
    // The slides have indices 0 to 2, so 5 is out of range: the show counts as started but draws
    // nothing over the map.
    start(5, 0, 0);
    EXPECT_EQ(show->stopped, 0);
    EXPECT_TRUE(near(middle(), map, 2));
    // The slot is called directly rather than waiting out the 60 seconds.
    show->slotNext();
    EXPECT_EQ(show->stopped, 1);
    // A successful start sets stopped to 0, as the first test checks. That it is still 1 here
    // shows the call without a display manager started nothing.
    Diashow::instance()->start(0, 1, 0, 0, BBox2D(), nullptr);
    EXPECT_EQ(show->stopped, 1) << "no display manager, no show";
}

} // namespace

} // namespace diashow_test
