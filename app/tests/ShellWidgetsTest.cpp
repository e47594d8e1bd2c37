#include "app/EnhDialog.h"
#include "app/EnhWidget.h"
#include "app/KtApplication.h"
#include "app/WLoading.h"
#include "platform/media/MediaWatcher.h"

#include "testsupport/TempFolder.h"

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

KtApplication* application()
{
    return qobject_cast<KtApplication*>(QCoreApplication::instance());
}

TEST(KtApplicationTest, TheDriveIsTheLowestBitOfTheMask)
{
    const struct {
        std::uint32_t mask;
        int index;
    } cases[] = { { 1u << 3, 3 }, { 0xcu, 2 }, { 1u, 0 }, { 1u << 25, 25 }, { 0u, 26 }, { 1u << 26, 26 },
        { 0xffffffffu, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(KtApplication::driveIndex(c.mask), c.index) << std::hex << c.mask;
}

TEST(KtApplicationTest, EachMediumChangeIsPassedOnOnce)
{
    KtApplication* app = application();
    ASSERT_NE(app, nullptr);
    QSignalSpy inserted(app, &KtApplication::sigMediumInserted);
    QSignalSpy removed(app, &KtApplication::sigMediumRemoved);
    struct Step {
        bool insert;
        int drive;
    };
    // Twice the same arrival, the removal, the arrival again, another drive, back to the first.
    const Step steps[]
        = { { true, 13 }, { true, 13 }, { false, 13 }, { false, 13 }, { true, 13 }, { true, 14 }, { true, 13 } };
    for (const Step& s : steps)
        s.insert ? app->emitMediumInserted(s.drive) : app->emitMediumRemoved(s.drive);
    ASSERT_EQ(inserted.count(), 4);
    EXPECT_EQ(inserted[0][0].toInt(), 13);
    EXPECT_EQ(inserted[1][0].toInt(), 13);
    EXPECT_EQ(inserted[2][0].toInt(), 14);
    EXPECT_EQ(inserted[3][0].toInt(), 13);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][0].toInt(), 13);
}

TEST(KtApplicationTest, TheMediaWatcherSignalsArrivalAndRemovalByDrive)
{
    KtApplication* app = application();
    bool discIn = false;
    auto watcher = std::make_unique<platform::MediaWatcher>(
        [] {
            return std::vector<platform::Drive> { { "/", platform::DriveType::Fixed },
                { "/media/cd", platform::DriveType::CdRom }, { "/media/dvd", platform::DriveType::CdRom } };
        },
        [&](const platform::Drive& d) { return discIn && d.root == "/media/dvd"; });
    app->watchMedia(std::move(watcher), 1000000);
    QSignalSpy inserted(app, &KtApplication::sigMediumInserted);
    QSignalSpy removed(app, &KtApplication::sigMediumRemoved);

    app->pollMedia();
    EXPECT_EQ(inserted.count() + removed.count(), 0); // nothing changed
    discIn = true;
    app->pollMedia();
    app->pollMedia();
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted[0][0].toInt(), 2);
    discIn = false;
    app->pollMedia();
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][0].toInt(), 2);
    app->watchMedia(std::make_unique<platform::MediaWatcher>(
                        [] { return std::vector<platform::Drive> {}; }, [](const platform::Drive&) { return false; }),
        1000000);
}

// A parent that records the keys that reach it.
class KeyParent : public QWidget {
public:
    void keyPressEvent(QKeyEvent* e) override { keys.push_back(e->key()); }
    std::vector<int> keys;
};

template<typename W> void checkSignals(W& widget, KeyParent& parent)
{
    QSignalSpy hidden(&widget, &W::sigWidgetHide);
    QSignalSpy resized(&widget, &W::sigWidgetResize);
    QSignalSpy keys(&widget, &W::sigKeyEvent);
    parent.show();
    widget.show();
    widget.resize(321, 123);
    QCoreApplication::processEvents();
    ASSERT_GE(resized.count(), 1);
    EXPECT_EQ(resized.last()[0].toSize(), QSize(321, 123));

    // The key is reported and then passed on to the parent.
    QTest::keyClick(&widget, Qt::Key_Escape);
    QTest::keyClick(&widget, Qt::Key_A);
    EXPECT_EQ(keys.count(), 2);
    EXPECT_EQ(parent.keys, (std::vector<int> { Qt::Key_Escape, Qt::Key_A }));
    EXPECT_TRUE(widget.isVisible()); // Escape does not close a dialog

    widget.hide();
    EXPECT_EQ(hidden.count(), 1);
    // A hide caused by minimising reports nothing.
    widget.show();
    widget.setWindowState(Qt::WindowMinimized);
    widget.hide();
    EXPECT_EQ(hidden.count(), 1);
}

TEST(EnhWidgetTest, HidingResizingAndKeysBecomeSignals)
{
    KeyParent parent;
    EnhWidget widget(&parent, "panel");
    checkSignals(widget, parent);
}

TEST(EnhWidgetTest, ADialogReportsTheSameAndLeavesEscapeToItsParent)
{
    KeyParent parent;
    EnhDialog dialog(&parent);
    dialog.setWindowFlags(Qt::Widget); // a child widget, so that unhandled keys reach the parent
    checkSignals(dialog, parent);
    EXPECT_EQ(dialog.result(), 0);
}

TEST(WLoadingTest, ThePictureIsShownFramelessAtItsSizeCentredOnTheWorkArea)
{
    TempFolder folder("splash");
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        int width, height;
    };
    // One smaller than the work area, one larger (placed by the same rule, partly off-screen).
    const Case cases[] = { { 301, 101 }, { area.width() + 201, area.height() + 51 } };
    for (const Case& c : cases) {
        QImage image(c.width, c.height, QImage::Format_RGB32);
        image.fill(QColor(10, 200, 30));
        const QString name = QString::fromStdString(folder.file("titel_de.f3d"));
        ASSERT_TRUE(image.save(name, "PNG"));
        WLoading splash(nullptr, "wLoad", name);
        EXPECT_TRUE(splash.isVisible());
        EXPECT_EQ(splash.objectName(), "wLoad");
        EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_EQ(splash.windowType(), Qt::Tool);
        EXPECT_EQ(splash.size(), QSize(c.width, c.height));
        EXPECT_EQ(splash.pos(),
            QPoint(area.left() + (area.width() - c.width) / 2, area.top() + (area.height() - c.height) / 2));
        const QImage drawn = splash.grab().toImage();
        EXPECT_EQ(QColor(drawn.pixel(c.width / 2, c.height / 2)), QColor(10, 200, 30));
    }
}

TEST(WLoadingTest, AMissingOrUnreadablePictureLeavesTheWindowHidden)
{
    TempFolder folder("splash");
    const std::string garbage = folder.file("titel_en.f3d");
    FILE* f = std::fopen(garbage.c_str(), "wb");
    std::fputs("not a picture", f);
    std::fclose(f);
    for (const std::string& name : { folder.file("none.f3d"), garbage }) {
        WLoading splash(nullptr, "wLoad", QString::fromStdString(name));
        EXPECT_FALSE(splash.isVisible()) << name;
        EXPECT_TRUE(splash.picture().isNull());
    }
}

} // namespace
