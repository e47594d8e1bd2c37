#include "ProductTestSupport.h"

#include "app/ElevationLoading.h"
#include "app/demo/DemoInstallation.h"
#include "engine3d/core/ElevationModel.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace producttest;

namespace {

const BBox2D area(P2D(1000, 2000), P2D(1900, 2450));

// Not symmetric in x and y, so that a tile in the wrong place or a flipped row shows.
double slope(double x, double y)
{
    return 100.0 + 0.5 * (x - 1000.0) + 3.0 * (y - 2000.0);
}

class ElevationLoadingTest : public ProductTest {
protected:
    QString folder() const { return QString::fromStdString(tmp.file("dgm")) + "/"; }

    bool load(const std::string& header, std::string& errors)
    {
        writeText(tmp.file("dgm/test.hdr"), header);
        testing::internal::CaptureStderr();
        const bool ok = loadElevationModel(folder(), QStringLiteral("test.hdr"));
        errors = testing::internal::GetCapturedStderr();
        return ok;
    }
};

TEST_F(ElevationLoadingTest, TilesFillTheModelRowsFromTheSouth)
{
    ASSERT_TRUE(demo::writeHeightMap(folder(), QStringLiteral("grid"), area, 10, 6, 2, 3, slope));
    ASSERT_TRUE(loadElevationModel(folder(), QStringLiteral("grid.hdr")));
    ElevationModel* model = ElevationModel::instance();
    const P2D points[] = { { 1000, 2000 }, { 1900, 2450 }, { 1000, 2450 }, { 1900, 2000 }, { 1450, 2225 },
        { 1237.5, 2011 }, { 1899, 2449 } };
    for (const P2D& p : points)
        EXPECT_NEAR(model->heightAt(p.x, p.y), slope(p.x, p.y), 1e-3) << p.x << " " << p.y;
    EXPECT_EQ(model->heightAt(999, 2100), 0.0); // outside
}

// A header that does not open or lacks a part fails the load with the model's message; a tile that
// is missing or short is reported at the lookup that needs it, which answers 0.
TEST_F(ElevationLoadingTest, BadHeadersFailAndBadTilesAnswerZero)
{
    ASSERT_TRUE(demo::writeHeightMap(folder(), QStringLiteral("good"), area, 4, 4, 1, 1, slope));
    ASSERT_TRUE(demo::writeHeightMap(folder(), QStringLiteral("part"), area, 4, 4, 2, 2, slope));
    QFile::remove(folder() + "part.abaaa.dat");
    writeText(tmp.file("dgm/short.aaaaa.dat"), "1234");
    const std::string gk = "[GK_KOORDINATEN]\n(1000,2000)\n(1900,2450)\n(0,0)\n";
    const struct {
        const char* name;
        std::string header; // empty: no header file
        std::string error;
    } headers[] = {
        { "no header", "", "Couldn't open mpf file: test.hdr\n" },
        { "no parts", "[RESOLUTION]\n4 4\n" + gk + "[VERSION]\n3\n", "Error: Couldn't read # of Parts.\n" },
        { "neither parts nor resolution", gk, "Error: Couldn't read # of Parts.\n" },
        { "no resolution", "[PARTS]\n1 1\n" + gk + "[VERSION]\n3\n", "Error: Couldn't read Resolution.\n" },
        { "no area", "[BASENAME]\ngood\n[RESOLUTION]\n4 4\n[PARTS]\n1 1\n[VERSION]\n3\n",
            "Error: Couldn't read GK_KOORDINATEN.\n" },
    };
    for (const auto& c : headers) {
        QFile::remove(folder() + "test.hdr");
        std::string errors;
        bool ok;
        if (c.header.empty()) {
            testing::internal::CaptureStderr();
            ok = loadElevationModel(folder(), QStringLiteral("test.hdr"));
            errors = testing::internal::GetCapturedStderr();
        } else {
            ok = load(c.header, errors);
        }
        EXPECT_FALSE(ok) << c.name;
        EXPECT_EQ(errors, c.error) << c.name;
    }
    const struct {
        const char* name;
        std::string header;
        std::string tile;
    } tiles[] = {
        { "missing tile", "[BASENAME]\npart\n[RESOLUTION]\n4 4\n[PARTS]\n2 2\n" + gk + "[VERSION]\n3\n",
            tmp.file("dgm/part.abaaa.dat") },
        { "short tile", "[BASENAME]\nshort\n[RESOLUTION]\n4 4\n[PARTS]\n1 1\n" + gk + "[VERSION]\n3\n",
            tmp.file("dgm/short.aaaaa.dat") },
    };
    for (const auto& c : tiles) {
        std::string errors;
        ASSERT_TRUE(load(c.header, errors)) << c.name;
        testing::internal::CaptureStderr();
        // The north-east corner lies in the tile (1, 0): column 1, row 0 counted from the north.
        EXPECT_EQ(ElevationModel::instance()->heightAt(1899, 2449), 0.0) << c.name;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Couldn't load elevation tile " + c.tile + "\n") << c.name;
    }
}

TEST_F(ElevationLoadingTest, VeryLowSamplesReadAsZero)
{
    ASSERT_TRUE(demo::writeHeightMap(folder(), QStringLiteral("low"), area, 2, 2, 1, 1,
        [](double x, double) { return x < 1500 ? -5000.5 : -4999.0; }));
    ASSERT_TRUE(loadElevationModel(folder(), QStringLiteral("low.hdr")));
    EXPECT_EQ(ElevationModel::instance()->heightAt(1000, 2000), 0.0);
    EXPECT_EQ(ElevationModel::instance()->heightAt(1900, 2000), -4999.0);
}

} // namespace
