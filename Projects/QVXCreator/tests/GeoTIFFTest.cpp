// The elevation raster reader: samples, rectangle, resolution and value range of small GeoTIFFs
// written here, and the files it refuses.
#include "Projects/QVXCreator/QVXHelper/GeoTIFF/GeoTIFF.h"
#include "Projects/QVXCreator/tests/GeoTIFFTiles.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include "testsupport/LogCapture.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace geo_tiff_test {

namespace {

// Stored row by row from the north, three samples to a row, so At(2, 1) is index 1 * 3 + 2 = 5,
// the 9. The smallest and largest heights are both in the first row.
const std::vector<int16_t> kSamples = { 100, -32767, 4000, 7, 8, 9 };

} // namespace

TEST(GeoTIFF, LoadsSamplesRectangleAndRange)
{
    TempFolder folder("geotiff");
    const std::string path = folder.file("tile.tif");
    // The corner given is the upper left one. The right edge follows as 10.0 + 3 * 0.1 = 10.3 and
    // the bottom as 47.2 - 2 * 0.1 = 47.0.
    ASSERT_TRUE(WriteElevationTile(path, 3, 2, kSamples, 10.0, 47.2, 0.1, 0.1));
    GeoTIFF raster;
    AssertionRecorder assertions;
    ASSERT_TRUE(raster.Load(ZtString(path.c_str())));
    EXPECT_EQ(raster.GetWidth(), 3u);
    EXPECT_EQ(raster.GetHeight(), 2u);
    EXPECT_EQ(raster.At(0u, 0u), 100);
    EXPECT_EQ(raster.At(2u, 1u), 9);
    EXPECT_NEAR(raster.GetLeft(), 10.0, 1e-12);
    EXPECT_NEAR(raster.GetBottom(), 47.0, 1e-12);
    EXPECT_NEAR(raster.GetRight(), 10.3, 1e-12);
    EXPECT_NEAR(raster.GetTop(), 47.2, 1e-12);
    EXPECT_NEAR(raster.GetResolutionX(), 0.1, 1e-12);
    // Fill values count like any other.
    EXPECT_EQ(raster.GetMinimum(), -32767);
    EXPECT_EQ(raster.GetMaximum(), 4000);
    EXPECT_EQ(raster.GetSource(), ZtString(path.c_str()));
    EXPECT_EQ(assertions.Count(), 0u);

    raster.Clear();
    EXPECT_FALSE(raster.IsValid());
    // After Clear the range is inverted, with the minimum at the largest 16-bit value and the
    // maximum at the smallest.
    EXPECT_EQ(raster.GetMinimum(), 32767);
    EXPECT_EQ(raster.GetMaximum(), -32768);
    EXPECT_TRUE(raster.GetSource().IsEmpty());
}

TEST(GeoTIFF, NonSquarePixelsAreReported)
{
    TempFolder folder("geotiff");
    const std::string path = folder.file("tile.tif");
    // Pixels 0.1 wide and 0.15 high. Two rows cover 0.3 degrees, so the bottom edge would again be
    // 47.0.
    ASSERT_TRUE(WriteElevationTile(path, 3, 2, kSamples, 10.0, 47.3, 0.1, 0.15));
    GeoTIFF raster;
    ASSERT_TRUE(raster.Load(ZtString(path.c_str())));
    EXPECT_NEAR(raster.GetTop(), 47.3, 1e-12);
    // Created after Load, so the single report belongs to the question for the resolution and not
    // to reading the file.
    AssertionRecorder assertions;
    raster.GetResolutionX();
    EXPECT_EQ(assertions.Count(), 1u);
}

TEST(GeoTIFF, RefusedFilesAreLoggedAndLeaveNoPlane)
{
    TempFolder folder("geotiff");
    const std::string plain = folder.file("plain.tif");
    const std::string bytes = folder.file("bytes.tif");
    ASSERT_TRUE(WriteElevationTile(plain, 3, 2, kSamples, 10.0, 47.2, 0.1, 0.1, false));
    ASSERT_TRUE(WriteElevationTile(bytes, 3, 2, kSamples, 10.0, 47.2, 0.1, 0.1, true, 8));
    // A file without tie point and scale, one with 8-bit samples, a path nothing is written to,
    // and a FIFO.
    const struct {
        std::string path;
        const char* message;
    } cases[] = {
        { plain, "  positioning information not available" },
        { bytes, "  could not open file" },
        { folder.file("missing.tif"), "  could not open file" },
        // Not opened at all: the open of a FIFO without a writer waited for ever.
        { folder.file("fifo.tif"), "  could not open file" },
    };
    // The FIFO must exist before the loop, otherwise its case would only repeat the missing file.
    ASSERT_EQ(mkfifo(folder.file("fifo.tif").c_str(), 0644), 0);
    for (const auto& c : cases) {
        LogCapture log;
        AssertionRecorder assertions;
        GeoTIFF raster;
        EXPECT_FALSE(raster.Load(ZtString(c.path.c_str()))) << c.path;
        EXPECT_FALSE(raster.IsValid());
        EXPECT_TRUE(raster.GetSource().IsEmpty());
        // The position of the headline is where the search for the reason starts, so the message
        // found belongs to this report.
        const int error = log.IndexOf("ERROR: GeoTIFF::Load:");
        ASSERT_GE(error, 0) << c.path;
        EXPECT_GE(log.IndexOf(c.message, error), error) << c.path;
        EXPECT_EQ(log.Lines().back(), "  TIFF: '" + c.path + "'") << c.path;
    }
}

} // namespace geo_tiff_test
