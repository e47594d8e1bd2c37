// The 2D map window's image output: the view rendered off screen at its size, copied and saved with
// the data notice, printed without it; failures of the render target and of the file.
#include "Win2DTestSupport.h"

#include "OrbelGUI/printing/capture/OffscreenAction2D.h"
#include "OrbelGUI/printing/capture/OffscreenTarget.h"
#include "OrbelGUI/printing/capture/SceneCapture.h"
#include "app/SpecialFolders.h"
#include "testsupport/TempFolder.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStatusBar>

#include <csignal>
#include <sys/resource.h>

namespace win2_d_image_test {

using namespace win2dtest;

namespace {

// The pixels where two images differ, as one rectangle, and how many.
QRect differences(const QImage& a, const QImage& b, int& count)
{
    QRect changed;
    count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                changed |= QRect(x, y, 1, 1);
                ++count;
            }
    return changed;
}

class Win2DImageTest : public Win2DTest {
protected:
    void SetUp() override
    {
        Win2DTest::SetUp();
        // The frames read back need the view's window at its size on the X server, which may come
        // later than the widget's.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QResizeEvent resized(view->size(), view->size());
        QCoreApplication::sendEvent(view, &resized);
        VersionControl::instance()->setValue(QStringLiteral("CLVA"), QStringLiteral("Demodaten WWWW"));
        const P2D c = centre();
        marker(c, 2.0);
        line({ P2D(c.x - 3000, c.y - 2000), P2D(c.x + 3000, c.y + 1000) });
        // New signs fade in over their first frames: the pictures compared are taken after that.
        for (int i = 0; i < 15; ++i)
            frame();
    }
    void TearDown() override
    {
        setOffscreenTargetFactory(nullptr);
        VersionControl::instance()->setValue(QStringLiteral("CLVA"), QString());
        Win2DTest::TearDown();
    }
    QImage screen()
    {
        // The frame is read from the back buffer right after it is drawn, before the swap, which leaves
        // the back buffer undefined.
        struct SwapAccess : QGLWidget {
            using QGLWidget::setAutoBufferSwap;
        };
        void (QGLWidget::*setSwap)(bool) = &SwapAccess::setAutoBufferSwap;
        (view->*setSwap)(false);
        view->updateGL();
        view->makeCurrent();
        PicturePtr picture = view->displayOpenGL()->getSubImage(0, 0, viewWidth, viewHeight);
        (view->*setSwap)(true);
        return QImage(picture->pixels, picture->width, picture->height, int(picture->rowBytes()), QImage::Format_RGB888)
            .copy();
    }
};

TEST_F(Win2DImageTest, TheOffscreenPictureIsTheViewAtItsSizeAndTheViewGoesOnAsBefore)
{
    const QImage image = window->renderImage(window.get());
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(viewWidth, viewHeight));
    // Overlays, the data notice and live updates are back on.
    EXPECT_TRUE(view->isPaintEnabled());
    EXPECT_TRUE(view->isNoticeShown());
    EXPECT_TRUE(view->displayOpenGL()->extraContexts().empty()) << "the capture is no longer registered";
    // The same scene as on the screen: the marker's colour in the middle, the map around it.
    const QImage shown = screen();
    int count = 0;
    differences(image.convertToFormat(QImage::Format_RGB32), shown.convertToFormat(QImage::Format_RGB32), count);
    EXPECT_LT(count, viewWidth * viewHeight / 100) << "no more than edge pixels differ";
    EXPECT_NE(image.pixel(viewWidth / 2, viewHeight / 2), image.pixel(5, 5)) << "the marker is drawn";
}

TEST_F(Win2DImageTest, CopyAndSaveCarryTheNoticeBottomLeftInBmpJpegAndPng)
{
    AnsweringPrompter prompts;
    const QImage plain = window->renderImage(window.get()).convertToFormat(QImage::Format_RGB32);
    window->slotCopy();
    const QImage copied = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(copied.size(), QSize(viewWidth, viewHeight));
    int count = 0;
    const QRect stamp = differences(plain, copied, count);
    EXPECT_GT(count, 20);
    EXPECT_GE(stamp.left(), 8);
    EXPECT_LT(stamp.left(), 20);
    EXPECT_GT(stamp.top(), viewHeight - 45);
    EXPECT_LE(stamp.bottom(), viewHeight - 1);
    EXPECT_TRUE(prompts.titles.isEmpty());

    TempFolder folder("win2dimages");
    const QString dir = QString::fromStdString(folder.path().string());
    struct Case {
        const char* typed;
        const char* filter; // chosen in the dialog; null: the dialog tells none
        const char* written;
        const char* format;
    };
    const char* bmpFilter = "Windows Bitmap (*.bmp)";
    const char* jpgFilter = "JPEG-Image (*.jpg)";
    const char* pngFilter = "PNG-Image (*.png)";
    const Case cases[] = {
        { "karte.bmp", nullptr, "karte.bmp", "bmp" },
        { "karte.JPG", nullptr, "karte.JPG", "jpeg" },
        { "foto.jpeg", nullptr, "foto.jpeg", "jpeg" },
        { "karte.png", nullptr, "karte.png", "png" },
        { "karte", nullptr, "karte.png", "png" },
        { "karte.neu.png", nullptr, "karte.neu.png", "png" },
        { "karte.tiff", nullptr, "karte.tiff.png", "png" },
        // A name without one of the three extensions gets the chosen filter's.
        { "ohne", bmpFilter, "ohne.bmp", "bmp" },
        { "ohne", jpgFilter, "ohne.jpg", "jpeg" },
        { "ohne", pngFilter, "ohne.png", "png" },
        { "Straße.tiff", jpgFilter, "Straße.tiff.jpg", "jpeg" },
        // A typed extension wins over the filter.
        { "typed.png", bmpFilter, "typed.png", "png" },
        { "typed.BMP", jpgFilter, "typed.BMP", "bmp" },
    };
    EXPECT_EQ(window->imageName(), QStringLiteral("Karte2D"));
    // The documents folder in this system's form.
    QString expectedStart = localFolderPath(documentsPath()) + QStringLiteral("/Karte2D");
    for (const Case& c : cases) {
        prompts.saveAs = dir + QStringLiteral("/") + QString::fromUtf8(c.typed);
        prompts.saveFilter = c.filter ? QString::fromUtf8(c.filter) : QString();
        window->slotSave();
        EXPECT_EQ(prompts.startPaths.last(), expectedStart) << c.typed;
        QImageReader reader(dir + QStringLiteral("/") + QString::fromUtf8(c.written));
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), QByteArray(c.format)) << c.typed << " " << (c.filter ? c.filter : "");
        const QImage saved = reader.read();
        EXPECT_EQ(saved.size(), QSize(viewWidth, viewHeight)) << c.typed;
        if (QByteArray(c.format) != "jpeg") {
            EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), copied) << c.typed << ": stamped, without loss";
        }
        EXPECT_EQ(window->imageName(), QString::fromUtf8(c.written)) << c.typed;
        expectedStart = dir + QStringLiteral("/") + QFileInfo(QString::fromUtf8(c.written)).baseName();
    }
    EXPECT_TRUE(prompts.titles.isEmpty()) << prompts.texts.join(QStringLiteral("; ")).toStdString();

    // A cancelled dialog writes nothing and remembers nothing.
    prompts.saveAs.clear();
    const QString before = window->imageName();
    window->slotSave();
    EXPECT_EQ(window->imageName(), before);
}

TEST_F(Win2DImageTest, AFailedWriteWarnsAndLeavesTheOldFileAsItWas)
{
    AnsweringPrompter prompts;
    TempFolder folder("win2dfull");
    const QString name = QString::fromStdString(folder.file("karte.png"));
    {
        QFile old(name);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    prompts.saveAs = name;
    // A file size limit makes the write fail as a full disk would.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous {};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit small = previous;
    small.rlim_cur = 200;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    window->slotSave();
    setrlimit(RLIMIT_FSIZE, &previous);
    ASSERT_EQ(prompts.titles.size(), 1);
    EXPECT_EQ(prompts.titles[0], QStringLiteral("Fehler"));
    EXPECT_EQ(prompts.texts[0],
        QString::fromUtf8("Datei konnte nicht gespeichert werden! Prüfen Sie ob genügend "
                          "Speicherplatz zur Verfügung steht!"));
    QFile old(name);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    EXPECT_EQ(QDir(QString::fromStdString(folder.path().string())).entryList(QDir::Files), QStringList { "karte.png" })
        << "no temporary file left";
    EXPECT_EQ(window->imageName(), QStringLiteral("karte.png")) << "remembered as after a save";
    EXPECT_EQ(window->imageFolderPath(), QString::fromStdString(folder.path().string()));
}

// A render target that cannot be made, as on a driver without graphics memory to spare.
struct FailingTarget : OffscreenTarget {
    bool initialize() override { return false; }
    bool beginCapture() override { return false; }
    bool endCapture() override { return false; }
};

TEST_F(Win2DImageTest, AMissingRenderTargetIsReportedOnceAndTheViewKeepsItsOverlaysAndUpdates)
{
    AnsweringPrompter prompts;
    setOffscreenTargetFactory([](int, int) { return std::make_unique<FailingTarget>(); });
    QApplication::clipboard()->clear();
    fake.printed = QImage();
    for (auto command : { &Win2D::slotCopy, &Win2D::slotPrint, &Win2D::slotPrintLine }) {
        (window.get()->*command)();
        ASSERT_FALSE(prompts.texts.isEmpty());
        EXPECT_EQ(prompts.texts.last(),
            QString::fromUtf8("Nicht genug Grafikkartenspeicher vorhanden um diese Aktion durchzuführen"));
        EXPECT_EQ(prompts.titles.last(), QStringLiteral("Fehler"));
    }
    EXPECT_EQ(prompts.texts.size(), 3) << "each command stops silently after the one message";
    EXPECT_TRUE(QApplication::clipboard()->image().isNull());
    EXPECT_TRUE(fake.printed.isNull());
    EXPECT_EQ(fake.linePrints, 0);
    EXPECT_TRUE(view->isPaintEnabled());
    EXPECT_TRUE(view->isNoticeShown());
    EXPECT_TRUE(view->isMouseInputEnabled());
    const int paints = view->paintCount();
    frame();
    EXPECT_EQ(view->paintCount(), paints + 1) << "live updates go on";
}

TEST_F(Win2DImageTest, PrintingHandsTheUnstampedPictureWithTheVisibleArea)
{
    window->slotPrint();
    ASSERT_FALSE(fake.printed.isNull());
    EXPECT_EQ(fake.printMode, 2) << "a map picture";
    EXPECT_EQ(fake.printArea.min, view->visibleArea().min);
    EXPECT_EQ(fake.printArea.max, view->visibleArea().max);
    const QImage plain = window->renderImage(window.get());
    EXPECT_EQ(fake.printed.convertToFormat(QImage::Format_RGB32), plain.convertToFormat(QImage::Format_RGB32));
    window->slotPrintLine();
    EXPECT_EQ(fake.linePrints, 1);
}

} // namespace

TEST_F(Win2DImageTest, ACaptureLargerThanTheDisplayRendersInTilesAndRestoresTheViewAndCamera)
{
    const Camera before = view->displayOpenGL()->camera();
    OffscreenAction2D action;
    ViewSwitches switches;
    switches.painting = switches.overlays = switches.tileLoading = switches.copyright = true;
    view->makeCurrent();
    const QImage image = captureView(*view, action, viewWidth * 2 + 10, viewHeight * 2, switches, window.get());
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(viewWidth * 2 + 10, viewHeight * 2));
    EXPECT_EQ(action.columnCount(), 3);
    EXPECT_EQ(action.rowCount(), 2);
    EXPECT_TRUE(view->isPaintEnabled());
    EXPECT_TRUE(view->isNoticeShown());
    EXPECT_TRUE(view->displayOpenGL()->extraContexts().empty());
    EXPECT_EQ(view->displayOpenGL()->referenceCamera, nullptr);
    const Camera& after = view->displayOpenGL()->camera();
    EXPECT_EQ(after.eye.x, before.eye.x);
    EXPECT_EQ(after.eye.y, before.eye.y);
    EXPECT_EQ(after.eye.z, before.eye.z);
    EXPECT_EQ(after.fovX, before.fovX);
    EXPECT_EQ(after.fovY, before.fovY);
    EXPECT_EQ(view->displayOpenGL()->viewportWidth, viewWidth);
    // The marker in the middle of the whole picture, as in the view.
    EXPECT_NE(image.pixel(image.width() / 2, image.height() / 2), image.pixel(5, 5));
}

} // namespace win2_d_image_test
