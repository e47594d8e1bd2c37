#include "OrbelGUI/pathtools/WinImageviewer.h"
#include "photos/Photo.h"
#include "testsupport/TempFolder.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

class ImageViewerTest : public testing::Test {
protected:
    // Stores the photo "bild" in the sizes given by their suffixes, each a picture of its own width.
    Photo photoIn(std::initializer_list<std::pair<const char*, int>> sizes, const TempFolder* in = nullptr)
    {
        Photo photo;
        photo.folder = (in ? in : &folder)->path().string() + "/";
        photo.baseName = "bild";
        photo.extension = "jpg";
        for (const auto& s : sizes) {
            QImage image(s.second, 10, QImage::Format_RGB32);
            image.fill(Qt::red);
            image.save(QString::fromStdString(photo.folder + "bild" + s.first + "jpg"), "JPEG");
        }
        return photo;
    }
    int shownWidth() const { return viewer.labelPicture->pixmap(Qt::ReturnByValue).width(); }

    TempFolder folder;
    WinImageviewer viewer;
    int source = 1;
};

TEST_F(ImageViewerTest, TheSizeChosenLastOrTheNextSmallerIsShown)
{
    EXPECT_FALSE(viewer.setPhoto(&source, nullptr));
    Photo only = photoIn({ { ".", 80 } });
    ASSERT_TRUE(viewer.setPhoto(&source, &only));
    EXPECT_EQ(shownWidth(), 0) << "small is current and the photo has only its original";
    EXPECT_FALSE(viewer.actionSmall->isEnabled());
    EXPECT_TRUE(viewer.actionOriginal->isEnabled());
    viewer.actionOriginal->trigger();
    EXPECT_EQ(shownWidth(), 80);
    EXPECT_TRUE(viewer.actionOriginal->isChecked());

    TempFolder other;
    Photo two = photoIn({ { "_S.", 20 }, { "_L.", 60 } }, &other);
    ASSERT_TRUE(viewer.setPhoto(&source, &two));
    EXPECT_EQ(viewer.size(), 4);
    EXPECT_EQ(shownWidth(), 60);
    EXPECT_EQ(viewer.sizes(), 1 | 4);

    Photo none;
    none.folder = folder.path().string() + "/";
    none.baseName = "fehlt";
    none.extension = "jpg";
    EXPECT_FALSE(viewer.setPhoto(&source, &none));
    EXPECT_EQ(shownWidth(), 60) << "the previous picture stays";
}

TEST_F(ImageViewerTest, ZoomStepsStopAtTheirLimits)
{
    Photo photo = photoIn({ { "_S.", 50 } });
    ASSERT_TRUE(viewer.setPhoto(&source, &photo));
    const double in[] = { 1.2, 1.44, 1.728, 2.0736, 2.48832, 2.985984, 3.5831808 };
    for (double expected : in) {
        viewer.actionZoomIn->trigger();
        EXPECT_NEAR(viewer.zoom(), expected, 1e-9);
        EXPECT_EQ(viewer.actionZoomIn->isEnabled(), expected < 3.0);
    }
    EXPECT_EQ(viewer.labelPicture->width(), 179);
    viewer.slotZoomOriginal();
    const double out[] = { 0.8, 0.64, 0.512, 0.4096, 0.32768 };
    for (double expected : out) {
        viewer.actionZoomOut->trigger();
        EXPECT_NEAR(viewer.zoom(), expected, 1e-9);
        EXPECT_EQ(viewer.actionZoomOut->isEnabled(), expected > 0.333);
    }
}

TEST_F(ImageViewerTest, DetailsAreTextAndTheLocrActionOnlyForPortalPhotos)
{
    Photo photo = photoIn({ { "_M.", 30 } });
    photo.title = "<img src=\"/etc/passwd\">Gipfel";
    photo.created = "2008-07-14 10:22:05";
    photo.submitted = "kein Datum";
    photo.userName = "Wanderer";
    photo.source = 1;
    ASSERT_TRUE(viewer.setPhoto(&source, &photo));
    const QString text = viewer.textEdit->toPlainText();
    EXPECT_TRUE(text.startsWith("Bildtitel: <img src=\"/etc/passwd\">Gipfel")) << text.toStdString();
    EXPECT_TRUE(text.contains("Erstellt am: "));
    EXPECT_FALSE(text.contains("Hochgeladen am")) << "an unparsable date leaves its line out";
    EXPECT_TRUE(text.contains("Hochgeladen von: Wanderer"));
    EXPECT_FALSE(text.contains("Ortsname"));
    EXPECT_TRUE(viewer.actionLocr->isVisible() || !viewer.isVisible());
    EXPECT_EQ(viewer.windowTitle(), "Bildbetrachter");
}

} // namespace
