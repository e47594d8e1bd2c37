/*
 * Checks how map signs find, open, share and measure their fonts. A font name or path is resolved
 * to a file, a face opens that file, and a font made from the face gives the text measures from
 * which a sign is laid out. Most tests first switch off the shared font, so that a font left by
 * another sign cannot affect them, then call createFont and measureText before reading a measure.
 * The configured font name is state common to the tests, and the fixture resets it.
 */
#include "GeoTestSupport.h"

#include "app/config/ConfigManager.h"
#include "geometry/base/SharedException.h"
#include "geoobjects/poi/POIDrawable2D.h"
#include "geoobjects/poi/POIDrawable3D.h"
#include "geoobjects/poi/SignFontFace.h"
#include "geoobjects/poi/SignFontSet.h"
#include "testsupport/TempFolder.h"

#include <QFile>

#include <cmath>

namespace {

class SignFontTest : public testing::Test {
protected:
    // The configuration outlives the test, so a font name set in one would be found by the next.
    // This puts back a fixed name, not the value found before.
    void TearDown() override { ConfigManager::instance()->setValue(ConfigManager::signFontKey, "DejaVu Sans"); }

    static QString defaultFile() { return SignFontFace::defaultFontFile(); }
};

TEST_F(SignFontTest, TheDefaultFontIsFoundAndMeasuresText)
{
    ASSERT_TRUE(QFile::exists(defaultFile())) << defaultFile().toStdString();
    POIDrawable2D sign(nullptr, 1);
    sign.setUseSharedFont(false);
    sign.createFont();
    ASSERT_NE(sign.currentFont(), nullptr);
    EXPECT_EQ(sign.currentFontFile(), defaultFile());
    sign.measureText();
    EXPECT_GT(sign.textWidth(), 0.0f);
    EXPECT_GT(sign.textHeight(), 0.0f);
    // Taken before setText, because measureText overwrites the width it is compared with.
    const float narrow = sign.textWidth();
    sign.setText("Textpunkt Textpunkt");
    sign.measureText();
    EXPECT_GT(sign.textWidth(), 1.8f * narrow) << "measures grow with the text";
    // At point size 128, ascender to descender is somewhat more than 128 font units.
    EXPECT_GT(sign.textHeight(), 100.0f);
    EXPECT_LT(sign.textHeight(), 200.0f);
}

TEST_F(SignFontTest, EmptyMeasuresFallBackToFixedSizes)
{
    POIDrawable2D sign(nullptr, 1);
    sign.setUseSharedFont(false);
    sign.createFont();
    sign.setText(QString());
    sign.measureText();
    EXPECT_FLOAT_EQ(sign.textWidth(), 128.0f) << "a text of zero width measures 128";
    // A margin factor adds font heights to the width.
    sign.setText("W");
    sign.measureText();
    const float plain = sign.textWidth();
    // The factor counts in text heights: with a plain width of 120 and a height of 150, 0.5 gives
    // 120 + 75 = 195.
    sign.setTextMarginFactor(0.5);
    sign.measureText();
    EXPECT_NEAR(sign.textWidth(), plain + 0.5f * sign.textHeight(), 1e-3);
}

TEST_F(SignFontTest, ABoardIsLaidOutFromItsTextMeasures)
{
    POIDrawable3D board(nullptr, 1);
    board.setUseSharedFont(false);
    board.setText(QString::fromUtf8("Gipfelkreuz ✝ 2962 m"));
    board.setScaleFac(0.5f);
    board.measureText();
    EXPECT_EQ(board.currentFont(), nullptr) << "a board with a font of its own makes none to measure";
    board.createFont();
    board.measureText();
    ASSERT_NE(board.currentFont(), nullptr);
    const float w = board.textWidth();
    const float h = board.textHeight();
    ASSERT_GT(w, 0.0f);
    EXPECT_LT(board.textDescender(), 0.0f) << "the descender lies below the base line";
    // The sizes build on each other. With w = 1000 and h = 150 both margins are 30, the border is
    // 0.2 * 30 = 6 and the sign is (1000 + 60) * 0.5 = 530 wide. The scale factor enters the sign
    // width but not height(), which is 160.
    EXPECT_FLOAT_EQ(board.sideMargin(), 0.2f * h);
    EXPECT_FLOAT_EQ(board.verticalMargin(), 0.2f * h);
    EXPECT_FLOAT_EQ(board.borderWidth(), 0.2f * board.sideMargin());
    EXPECT_FLOAT_EQ(board.signWidth(), (w + 2 * board.sideMargin()) * 0.5f);
    EXPECT_FLOAT_EQ(board.height(), h + 10);
    EXPECT_NEAR(board.textCenter().x, w / 2, 1e-4);
    // The descender is negative, so subtracting it raises the centre: h = 150 and a descender of
    // -30 give 90, not 75.
    EXPECT_NEAR(board.textCenter().y, (h - board.textDescender()) / 2, 1e-4);
    EXPECT_NEAR(board.pictureSignHeight(), w * board.pictureAspect(), 1e-3);

    // A vertical margin factor adds font heights to the height.
    const float plainHeight = h;
    // The second argument is the vertical factor. At 1.0 it adds one whole text height, so 150
    // becomes 300.
    board.setTextMarginFactors(0, 1.0);
    board.measureText();
    EXPECT_NEAR(board.textHeight(), 2 * plainHeight, 1e-3);
}

TEST_F(SignFontTest, AFontFileIsOpenedOnceAndAMissingOneThrowsItsName)
{
    POIDrawable3D board(nullptr, 1);
    board.setUseSharedFont(false);
    board.setFontFile(defaultFile());
    // Kept to compare addresses: a second opening that made a new face would show as a different
    // pointer.
    const SignFontFace* face = board.currentFace();
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->isOpen());
    board.setFontFile(defaultFile());
    EXPECT_EQ(board.currentFace(), face) << "the same file is not opened again";

    const QString missing = "/keine/schrift/arial.ttf";
    try {
        board.setFontFile(missing);
        // FAIL returns from the test body, so the checks below run only once the exception has
        // been caught.
        FAIL() << "no exception";
    } catch (const SharedException& e) {
        EXPECT_STREQ(e.what(), "Exception: Error opening TrueType font /keine/schrift/arial.ttf");
    }
    // The name asked for is remembered even though opening it failed, while currentFontFile below
    // names the file really in use.
    EXPECT_EQ(board.lastFontFile(), missing);
    ASSERT_NE(board.currentFace(), nullptr);
    EXPECT_FALSE(board.currentFace()->isOpen()) << "the failed face stays, without a font file";

    // Measuring after the failure falls back to the default font instead of failing.
    board.createFont();
    ASSERT_NE(board.currentFont(), nullptr);
    EXPECT_EQ(board.currentFontFile(), defaultFile());
    board.measureText();
    EXPECT_GT(board.textWidth(), 0.0f);

    // A file that is no font is refused as well.
    TempFolder folder("font");
    const QString notAFont = QString::fromStdString(folder.file("kaputt.ttf"));
    QFile f(notAFont);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no font in here");
    // Closing writes out the buffered bytes, so the board is given a file with text in it and not
    // an empty one.
    f.close();
    EXPECT_THROW(board.setFontFile(notAFont), SharedException);
}

TEST_F(SignFontTest, AMissingConfiguredFontFallsBackToTheDefaultWithoutThrowing)
{
    // One value is a path to no file, the other a family name that is not installed; both must end
    // at the default file.
    for (const char* configured : { "/keine/schrift.ttf", "Schrift Die Es Nicht Gibt" }) {
        ConfigManager::instance()->setValue(ConfigManager::signFontKey, configured);
        POIDrawable2D sign(nullptr, 3);
        sign.setUseSharedFont(false);
        EXPECT_NO_THROW(sign.loadDefaultFont()) << configured;
        EXPECT_EQ(sign.currentFontFile(), defaultFile()) << configured;
    }
    // A configured font that exists is taken.
    ConfigManager::instance()->setValue(ConfigManager::signFontKey, defaultFile());
    POIDrawable2D sign(nullptr, 3);
    sign.setUseSharedFont(false);
    sign.loadDefaultFont();
    EXPECT_EQ(sign.currentFontFile(), defaultFile());
}

TEST_F(SignFontTest, SignsShareTheFontOfTheirViewUnlessTheyKeepTheirOwn)
{
    POIDrawable3D a(nullptr, 1);
    POIDrawable3D b(nullptr, 1);
    ASSERT_NE(a.currentFont(), nullptr) << "a new board is measured, which makes the shared font";
    EXPECT_EQ(a.currentFont(), b.currentFont());
    EXPECT_EQ(a.currentFont(), SignFontSet::shared3D().font.get());
    // Leaving the shared font also lets go of it, so the board has no font until createFont makes
    // its own.
    b.setUseSharedFont(false);
    EXPECT_EQ(b.currentFont(), nullptr);
    b.createFont();
    EXPECT_NE(b.currentFont(), a.currentFont());

    // A 2D sign takes over a copy of a face; its font is made again from it.
    SignFontFace face;
    ASSERT_TRUE(face.open(defaultFile()));
    POIDrawable2D sign(nullptr, 3);
    sign.setUseSharedFont(false);
    sign.createFont();
    ASSERT_NE(sign.currentFont(), nullptr);
    // A font belongs to the face it was made from, so a new face drops the old font at once and
    // createFont has to be called again.
    sign.setFace(face);
    EXPECT_EQ(sign.currentFont(), nullptr);
    sign.createFont();
    EXPECT_NE(sign.currentFont(), nullptr);
}

TEST_F(SignFontTest, FontNamesResolveThroughFontconfigOnlyToTheFamilyAsked)
{
    EXPECT_EQ(SignFontFace::locate("DejaVu Sans"), defaultFile());
    // Fontconfig by itself offers the nearest match for an unknown family. An empty result shows
    // that such a substitute is turned down, which lets callers notice the miss.
    EXPECT_TRUE(SignFontFace::locate("Schrift Die Es Nicht Gibt").isEmpty());
    EXPECT_TRUE(SignFontFace::locate(QString()).isEmpty());
    // A path to an existing file comes back unchanged.
    EXPECT_EQ(SignFontFace::locate(defaultFile()), defaultFile());
}

} // namespace
