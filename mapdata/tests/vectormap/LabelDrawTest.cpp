/*
 * Draws street names and place names into a small off-screen GL surface and checks where each text
 * lands. A recording font takes the place of the real one and reads the position of each text from
 * the modelview matrix. Features only queue their labels when drawn; a separate call then places
 * the whole queue, so a test always draws first and looks at the recorded texts after that call.
 * The tests at the end use real fonts and need only their measurements.
 */
#include "mapdata/features/FeatureCity.h"
#include "mapdata/features/FeatureStreetName.h"
#include "mapdata/labels/FeatureText.h"
#include "mapdata/labels/PlaceLabels.h"
#include "mapdata/manager/FeatureManager.h"

#include "GLCanvas.h"
#include "testsupport/FeatureWorkspace.h"

#include <gtest/gtest.h>

namespace label_draw_test {

namespace {

using namespace vectormap;

// A fixed-metric font that records where (in map units) each text starts and whether it is turned.
class PlacingFont : public FixedLabelFont {
public:
    struct Placed {
        std::string text;
        double x;
        double y;
        double xAxis; // the text's x axis, in map units per font unit
    };
    // The base class gets no list of its own, since the texts are recorded here together with
    // their positions.
    explicit PlacingFont(std::vector<Placed>* placed)
        : FixedLabelFont(nullptr)
        , placed(placed)
    {
    }
    void render(const char* text) override
    {
        GLdouble m[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, m);
        // GL stores matrices by column, so elements 12 and 13 are the translation and element 0 is
        // the x part of the text's x axis. They are map units because beginMap puts the map box
        // into the projection and leaves the modelview matrix as identity.
        placed->push_back({ text, m[12], m[13], m[0] });
        // The block is still drawn, so tests that read pixels see the text too.
        FixedLabelFont::render(text);
    }

private:
    std::vector<Placed>* placed;
};

class LabelDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps gtest from running the test body, so nothing is drawn
        // without a context.
        ASSERT_TRUE(useCanvas()) << "no GL context: run the GL tests under xvfb-run";
        FeatureText::instance()->setFont(0, std::make_unique<PlacingFont>(&placed));
        manager = FeatureManager::instance();
        manager->setPaused(false);
    }
    // FeatureText outlives the fixture, and its font points to the placed vector, so the font has
    // to go before that vector does.
    void TearDown() override { FeatureText::instance()->setFont(0, nullptr); }

    std::vector<PlacingFont::Placed> placed;
    FeatureManager* manager = nullptr;
};

// The caller owns the street, and the street takes over the data and the positions. The codes 4
// and 6 at x = 10 and 90 are placed as ends, and code 5 as a middle label.
FeatureStreetName* streetName(const char* name, double y)
{
    auto* street = new FeatureStreetName();
    auto* data = new FeatureStreetNameData();
    data->addName(name);
    street->setNameData(data);
    street->addNamePosition(new SimpleNamePosition(namePosition(10, y, 1, 0, 4)));
    street->addNamePosition(new SimpleNamePosition(namePosition(150, y, 1, 0, 5))); // outside the view
    street->addNamePosition(new SimpleNamePosition(namePosition(50, y, 1, 0, 5)));
    street->addNamePosition(new SimpleNamePosition(namePosition(90, y, 1, 0, 6)));
    return street;
}

TEST_F(LabelDrawing, StreetEndsArePlacedBeforeEveryMiddleLabel)
{
    const BBox2D view(P2D(0, 0), P2D(100, 100));
    manager->setViewBox(view);
    FeatureManager::setEyeHeight2D(47.0 * 4); // labels 4 map units high
    FeatureManager::setViewportHeight2D(1000.0);
    std::unique_ptr<FeatureStreetName> north(streetName("Nord", 80));
    std::unique_ptr<FeatureStreetName> south(streetName("Sued", 20));
    beginMap(view);
    EXPECT_TRUE(north->draw(false));
    EXPECT_TRUE(south->draw(false));
    EXPECT_TRUE(north->draw(true)); // nothing in 3D
    FeatureStreetName::drawQueuedLabels();
    // Three positions of each of the two streets. The one at x = 150 lies outside the view, and
    // the 3D call adds nothing.
    ASSERT_EQ(placed.size(), 6u);
    // The ends of both streets (the later street first), then the middle labels in queue order.
    const char* order[] = { "Sued", "Sued", "Nord", "Nord", "Nord", "Sued" };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(placed[i].text, order[i]) << i;
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(placed[i].x < 15 || placed[i].x > 75) << placed[i].x;
    // Middle labels are centred on their position. Four characters of 60 units at height 4 are 240
    // x 0.04 = 9.6 wide, so the text starts at 45.2.
    for (int i = 4; i < 6; ++i)
        EXPECT_NEAR(placed[i].x, 50 - north->getTextWidth() / 2, 1e-4);
    // A second pass starts from an empty queue.
    placed.clear();
    FeatureStreetName::drawQueuedLabels();
    EXPECT_TRUE(placed.empty());
}

TEST_F(LabelDrawing, TextAlongALeftwardDirectionReadsLeftToRight)
{
    const BBox2D view(P2D(0, 0), P2D(100, 100));
    beginMap(view);
    FeatureText* text = FeatureText::instance();
    text->setSize(10);
    text->drawText2D(60, 50, -1, 0, 10, "West", 0);
    text->drawText2D(20, 50, 1, 0, 10, "Ost", 0);
    ASSERT_EQ(placed.size(), 2u);
    // Turned by 180 degrees twice: upright, ending at the anchor; 4 x 60 units at 10 / 100.
    EXPECT_GT(placed[0].xAxis, 0);
    // The width is 240 x 10 / 100 = 24, so the text starts at 36 and ends at the anchor 60. The
    // half turn also moves it down by its height, from y = 50 to 40.
    EXPECT_NEAR(placed[0].x, 60 - 24, 1e-4);
    EXPECT_NEAR(placed[0].y, 50 - 10, 1e-4);
    EXPECT_NEAR(placed[1].x, 20, 1e-4);
    // Nothing for a direction without length or a size below 0.001.
    text->drawText2D(20, 50, 0, 0, 10, "x", 0);
    text->drawText2D(20, 50, 1, 0, 0.0005, "x", 0);
    EXPECT_EQ(placed.size(), 2u);
}

struct UnderlineCase {
    int adminLevel;
    int lines;
};

// LabelDrawing is already a complete fixture, so WithParamInterface adds only the parameter.
class PlaceUnderlines : public LabelDrawing, public ::testing::WithParamInterface<UnderlineCase> { };

TEST_P(PlaceUnderlines, ByAdministrativeLevel)
{
    const BBox2D view(P2D(0, 0), P2D(100, 100));
    FeatureManager::setEyeHeight2D(176.0);
    // With the viewport as high as the canvas, label sizes and pixel rows use the same scale: 256
    // / 100 = 2.56 pixels for each map unit.
    FeatureManager::setViewportHeight2D(canvasSize);
    // The manager keeps this switch between tests, so it is set here rather than assumed.
    manager->setPlacesVisible(true);
    FeatureCity place;
    place.setPosition(50, 50, 0);
    place.setAdminLevel(GetParam().adminLevel);
    place.setName("Ort");
    beginMap(view);
    ASSERT_TRUE(place.draw(false));
    FeatureCity::drawQueuedLabels();
    ASSERT_EQ(placed.size(), 1u);
    // Rows of black below the text's baseline (the text block itself lies above it).
    const double s = FeatureCity::placeLabelSize(GetParam().adminLevel);
    const int base = static_cast<int>(placed[0].y / 100.0 * canvasSize);
    // Two pixels in from the left edge of the text, to stay clear of rounding at the border.
    const int x0 = static_cast<int>(placed[0].x / 100.0 * canvasSize) + 2;
    int lines = 0;
    bool inLine = false;
    // Runs downwards from just below the baseline, over about 0.3 of the label size, the strip in
    // which underlines are looked for.
    for (int y = base - 1; y > base - static_cast<int>(0.3 * s / 100.0 * canvasSize) - 2; --y) {
        // Two pixels of the same row, four apart, must both be dark, so a single dark spot does
        // not pass for a line.
        const bool black = near(pixel(x0, y), Rgb { 0, 0, 0 }, 60) && near(pixel(x0 + 4, y), Rgb { 0, 0, 0 }, 60);
        if (black && !inLine)
            ++lines;
        // Counting only the change into black makes an underline several pixels thick count once.
        inLine = black;
    }
    EXPECT_EQ(lines, GetParam().lines);
}

// Level 1 has two lines and level 2 has one. Level 3 is the first without, and 7 stands for the
// levels further down.
INSTANTIATE_TEST_SUITE_P(Levels, PlaceUnderlines,
    ::testing::Values(UnderlineCase { 1, 2 }, UnderlineCase { 2, 1 }, UnderlineCase { 3, 0 }, UnderlineCase { 7, 0 }));

TEST(LabelFonts, RealFontMeasuresInUnitsOfASize100Font)
{
    FeatureText* text = FeatureText::instance();
    // Taking the fonts out makes FeatureText create the real ones again on their next use.
    text->setFont(0, nullptr);
    text->setFont(1, nullptr);
    double w10 = 0, h10 = 0, w20 = 0, h20 = 0, h2 = 0, h1 = 0, w3 = 0, h3 = 0;
    text->setSize(10);
    text->measureText("Hauptstrasse", w10, h10, 0);
    // The last argument chooses a variant that changes the height only: 1.1 times for 2 and 1.05
    // times for 1. The width is written to w10 again.
    text->measureText("Hauptstrasse", w10, h2, 2);
    text->measureText("Hauptstrasse", w10, h1, 1);
    text->setSize(20);
    text->measureText("Hauptstrasse", w20, h20, 0);
    text->measureText3D("Hauptstrasse", w3, h3, 20);
    ASSERT_GT(w10, 10.0) << "twelve letters at height 10";
    EXPECT_LT(w10, 120.0);
    EXPECT_GT(h10, 8.0);
    // Exactly double, because the text is measured in units of one fixed font size and then
    // scaled. Measuring anew at each size could round differently.
    EXPECT_DOUBLE_EQ(w20, 2 * w10);
    EXPECT_DOUBLE_EQ(h2, 1.1 * h10);
    // The factor is a float widened to double and differs slightly from 1.05 as a double, so the
    // expected value has to be formed the same way.
    EXPECT_DOUBLE_EQ(h1, static_cast<double>(1.05f) * h10);
    EXPECT_DOUBLE_EQ(w3, w20);
    double wi = 0, ww = 0, h = 0;
    text->measureText("iiii", wi, h, 0);
    text->measureText("WWWW", ww, h, 0);
    // Narrow and wide letters must differ, which a font of fixed character width would not show.
    EXPECT_LT(wi, ww);
}

TEST(LabelFonts, AFontFileThatIsNoFontIsReported)
{
    TempFolder folder("font");
    writeText(folder.file("kaputt.ttf"), "no font");
    // The name is changed before the font is taken out, so the next measurement tries to create
    // the font from this file.
    FeatureText::setFontName(folder.file("kaputt.ttf"));
    FeatureText* text = FeatureText::instance();
    text->setFont(0, nullptr);
    // Start values other than 0, so the zeros below prove that measureText wrote its results even
    // on failure.
    double w = 1, h = 1;
    testing::internal::CaptureStderr();
    text->measureText("x", w, h, 0);
    const std::string messages = testing::internal::GetCapturedStderr();
    // The font name is shared by the whole program and is put back before any check, so that later
    // tests find a usable font.
    FeatureText::setFontName("DejaVu Sans");
    EXPECT_EQ(w, 0.0);
    EXPECT_EQ(h, 0.0);
    EXPECT_NE(messages.find("Fehler beim Anlegen des Fonts im FeatureText!\n"), std::string::npos);
    // The failure is not remembered: the same object measures correctly once a valid name is set,
    // without another setFont.
    text->measureText("x", w, h, 0);
    EXPECT_GT(w, 0.0) << "tried again on the next use";
}

} // namespace

} // namespace label_draw_test
