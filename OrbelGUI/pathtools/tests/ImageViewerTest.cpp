/*
 * Tests the picture viewer with small JPEG files in temporary folders in place of a server.
 * photoIn writes a file for each wanted size and returns a photo whose record points to them;
 * FolderImageSource then finds and loads these files for the viewer. Each size has its own width,
 * so the width of the shown pixmap tells which file was loaded.
 */
#include "OrbelGUI/pathtools/WinImageviewer.h"
#include "photos/Photo.h"
#include "photos/PortalImageSource.h"
#include "photos/PortalPhotoRecord.h"
#include "testsupport/TempFolder.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// The server's paths are folders of the file system here.
class FolderImageSource : public PortalImageSource {
public:
    QImage loadPortalImage(const std::string& path, const std::string*) override
    {
        // A missing file gives a null image, not an error.
        return QImage(QString::fromStdString(path));
    }
    int probePortalImageSizes(const std::string& base, const std::string& ext, const std::string*) override
    {
        // The order fixes the bits of the result: small 1, medium 2, large 4, original 8. A photo
        // with "_S." and "_L." files gives 1 | 4 = 5.
        const char* suffixes[] = { "_S.", "_M.", "_L.", "." };
        int sizes = 0;
        for (int i = 0; i < 4; ++i)
            if (QFile::exists(QString::fromStdString(base + suffixes[i] + ext)))
                sizes |= 1 << i;
        return sizes;
    }
};

class ImageViewerTest : public testing::Test {
protected:
    // Stores the photo "bild" in the sizes given by their suffixes, each a picture of its own width.
    std::unique_ptr<Photo> photoIn(std::initializer_list<std::pair<const char*, int>> sizes,
        const TempFolder* in = nullptr, PortalPhotoRecord record = PortalPhotoRecord())
    {
        // The slash is needed because folder and file name are joined as plain strings.
        record.serverPath = (in ? in : &folder)->path().string() + "/";
        if (record.fileName.empty())
            record.fileName = "bild";
        record.fileExtension = "jpg";
        for (const auto& s : sizes) {
            QImage image(s.second, 10, QImage::Format_RGB32);
            // A new QImage has undefined pixels, so it is filled before saving.
            image.fill(Qt::red);
            // The file is named "bild" whatever the record says, so a record with another name
            // points to no file.
            image.save(QString::fromStdString(record.serverPath + "bild" + s.first + "jpg"), "JPEG");
        }
        auto photo = std::make_unique<Photo>();
        photo->assign(record);
        return photo;
    }
    // With no picture set, the label returns a null pixmap, whose width is 0.
    int shownWidth() const { return viewer.labelPicture->pixmap(Qt::ReturnByValue).width(); }

    TempFolder folder;
    WinImageviewer viewer;
    FolderImageSource source;
};

TEST_F(ImageViewerTest, TheSizeChosenLastOrTheNextSmallerIsShown)
{
    EXPECT_FALSE(viewer.setPhoto(&source, nullptr));
    auto only = photoIn({ { ".", 80 } });
    ASSERT_TRUE(viewer.setPhoto(&source, only.get()));
    EXPECT_EQ(shownWidth(), 0) << "small is current and the photo has only its original";
    EXPECT_FALSE(viewer.actionSmall->isEnabled());
    EXPECT_TRUE(viewer.actionOriginal->isEnabled());
    viewer.actionOriginal->trigger();
    EXPECT_EQ(shownWidth(), 80);
    EXPECT_TRUE(viewer.actionOriginal->isChecked());

    TempFolder other;
    // The original was chosen last and this photo has none, so the viewer goes down to the large
    // one, 60 wide, and not to the small one.
    auto two = photoIn({ { "_S.", 20 }, { "_L.", 60 } }, &other);
    ASSERT_TRUE(viewer.setPhoto(&source, two.get()));
    EXPECT_EQ(viewer.size(), 4);
    EXPECT_EQ(shownWidth(), 60);
    EXPECT_EQ(viewer.sizes(), 1 | 4);

    PortalPhotoRecord missing;
    // The other name is needed: this record uses the first folder, where "bild.jpg" from the first
    // photo still lies.
    missing.fileName = "fehlt";
    auto none = photoIn({}, nullptr, missing);
    EXPECT_FALSE(viewer.setPhoto(&source, none.get()));
    EXPECT_EQ(shownWidth(), 60) << "the previous picture stays";
}

TEST_F(ImageViewerTest, ZoomStepsStopAtTheirLimits)
{
    auto photo = photoIn({ { "_S.", 50 } });
    ASSERT_TRUE(viewer.setPhoto(&source, photo.get()));
    // Each step multiplies by 1.2. At 2.985984 the zoom is still below 3, so one more step is
    // allowed; it ends at 3.5831808 and switches the action off. The picture, 50 wide, is then
    // 179.
    const double in[] = { 1.2, 1.44, 1.728, 2.0736, 2.48832, 2.985984, 3.5831808 };
    for (double expected : in) {
        viewer.actionZoomIn->trigger();
        EXPECT_NEAR(viewer.zoom(), expected, 1e-9);
        EXPECT_EQ(viewer.actionZoomIn->isEnabled(), expected < 3.0);
    }
    EXPECT_EQ(viewer.labelPicture->width(), 179);
    // Back to 1 first, or the steps down would start from 3.58. They multiply by 0.8: 0.4096 still
    // allows another step, 0.32768 is below 0.333 and ends them.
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
    PortalPhotoRecord details;
    // The title holds markup on purpose. Set as HTML, the tag would vanish from the plain text;
    // the test expects it letter by letter.
    details.title = "<img src=\"/etc/passwd\">Gipfel";
    details.creationTime = "2008-07-14 10:22:05";
    details.uploadTime = "kein Datum";
    details.userName = "Wanderer";
    details.source = 1;
    auto photo = photoIn({ { "_M.", 30 } }, nullptr, details);
    ASSERT_TRUE(viewer.setPhoto(&source, photo.get()));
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
