/*
 * Checks how signs turn picture files into textures, and what they do when a file is missing. Each
 * test writes small pictures into a temporary folder, names one to a sign and calls loadPicture,
 * which works only while a reload is pending. Loading makes textures, so a GL context must be
 * current first, and the working directory is moved into the folder for the length of a test.
 */
#include "GeoTestSupport.h"

#include "geoobjects/poi/POIDrawable2D.h"
#include "geoobjects/poi/POIDrawable3D.h"
#include "resources/gl/CTextureManager.h"
#include "resources/tests/GLTestContext.h"
#include "testsupport/TempFolder.h"

#include <QDir>
#include <QImage>

namespace {

class SignPictureTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, so no texture is made without a context.
        ASSERT_TRUE(useTestGLContext()) << "no GL context: run the GL tests under xvfb-run";
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(folder.path().string())));
    }
    // Runs before the fixture's members are destroyed, so the process has left the folder by the
    // time its object goes.
    void TearDown() override { QDir::setCurrent(previous); }

    // A picture file of the given size in the test folder.
    QString picture(const char* name, int width, int height, const char* format)
    {
        // A format without an alpha channel, since the same image may be saved as JPG, which
        // cannot store one.
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = QString::fromStdString(folder.file(name));
        // The ASSERT macros need a function returning void, so a failed save is only recorded and
        // the path is returned anyway.
        EXPECT_TRUE(image.save(path, format)) << name;
        return path;
    }

    TempFolder folder { "signpicture" };
    QString previous;
};

TEST_F(SignPictureTest, APictureBecomesATextureWithItsAspect)
{
    const QString file = picture("Rundweg Süd.png", 40, 20, "PNG");
    POIDrawable2D sign(nullptr, 0);
    sign.setPicFileName(file);
    ASSERT_TRUE(sign.needsPictureReload());
    sign.loadPicture();
    EXPECT_FALSE(sign.needsPictureReload());
    EXPECT_FALSE(sign.pictureTexture().isNull());
    // The aspect is height over width: 20 / 40 = 0.5.
    EXPECT_DOUBLE_EQ(sign.pictureAspect(), 0.5);
    EXPECT_TRUE(CTextureManager::instance()->isTextureLocked(sign.pictureTexture()));
    const CHandle<tagTexture> first = sign.pictureTexture();
    sign.loadPicture();
    EXPECT_EQ(sign.pictureTexture(), first) << "nothing happens until the picture changes";

    POIDrawable3D board(nullptr, 0);
    board.setPicFileName(file);
    board.loadPicture();
    EXPECT_FALSE(board.pictureTexture().isNull());
    EXPECT_NE(board.pictureTexture(), first) << "the 3D sign has a texture of its own name";
    EXPECT_DOUBLE_EQ(board.pictureWidthPixels(), 40);
    EXPECT_DOUBLE_EQ(board.pictureHeightPixels(), 20);
    EXPECT_DOUBLE_EQ(board.pictureAspect(), 0.5);
}

TEST_F(SignPictureTest, AMissingPictureIsDrawnAsTheDefaultButKeepsItsName)
{
    // Its aspect of 60 / 30 = 2 differs from that of the later 10 by 10 picture, so the aspect
    // tells which of the two was loaded.
    picture("default.jpg", 30, 60, "JPG");
    const QString missing = QString::fromStdString(folder.file("weg.png"));
    POIDrawable2D sign(nullptr, 0);
    sign.setPicFileName(missing);
    sign.loadPicture();
    EXPECT_FALSE(sign.pictureTexture().isNull()) << "the default picture stands in";
    EXPECT_DOUBLE_EQ(sign.pictureAspect(), 2.0);
    EXPECT_EQ(sign.picFileName(), missing) << "the stored name is saved again as it was";

    // A new picture replaces the old texture.
    const QString other = picture("neu.png", 10, 10, "PNG");
    sign.setPicFileName(other);
    sign.loadPicture();
    EXPECT_DOUBLE_EQ(sign.pictureAspect(), 1.0);

    // Without a default picture the sign has no texture, and nothing fails.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(folder.file("default.jpg"))));
    POIDrawable3D board(nullptr, 0);
    board.setPicFileName(QString::fromStdString(folder.file("auch-weg.png")));
    board.loadPicture();
    EXPECT_TRUE(board.pictureTexture().isNull());
    // A load that found nothing still counts as done, so it is not tried again until the picture
    // changes.
    EXPECT_FALSE(board.needsPictureReload());
}

} // namespace
