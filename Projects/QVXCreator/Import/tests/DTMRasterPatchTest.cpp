// Raster patches of the terrain sources: descriptions from GeoTIFFs, loading, cropping, the valid
// value range, the colour ramp and the exported pictures.
#include "Projects/QVXCreator/Import/DTMFI/SourceRepresentation/DTMRasterPatch.h"
#include "Projects/QVXCreator/Import/DTMFI/Configuration/DTMConfiguration.h"
#include "Projects/QVXCreator/tests/GeoTIFFTiles.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include "testsupport/LogCapture.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <tiffio.h>

namespace dtm_raster_patch_test {

namespace {

// The RGB pixel (column, row) of a written picture, row 0 at the top.
uint32_t PicturePixel(const std::string& path, uint32_t column, uint32_t row, uint16_t* compression = nullptr)
{
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    // The error value has its top byte set, so it can't be mistaken for a pixel, which uses the
    // lower 24 bits.
    if (tiff == nullptr)
        return 0xFFFFFFFFu;
    uint32_t width = 0;
    uint32_t height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    if (compression != nullptr)
        TIFFGetField(tiff, TIFFTAG_COMPRESSION, compression);
    std::vector<uint8_t> line(TIFFScanlineSize(tiff));
    // A compressed strip decodes in order: read up to the row.
    for (uint32_t y = 0; y <= row && y < height; y++)
        TIFFReadScanline(tiff, line.data(), y, 0);
    TIFFClose(tiff);
    // Red goes into the lowest byte, the same packing that HeightColour uses, so pixels and ramp
    // colours compare directly. The line buffer is a copy and outlives the closed file.
    return line[3 * column] + 256u * line[3 * column + 1] + 65536u * line[3 * column + 2];
}

} // namespace

TEST(DTMRasterPatch, ColourRampTable)
{
    // The ramp runs from red at the low end over green in the middle to blue at the high end. A
    // quarter of the way up, red and green are mixed with 250 each.
    const struct {
        double value;
        uint32_t colour;
    } cases[] = { { 0, 255 }, { 50, 255u << 8 }, { 100, 255u << 16 }, { 25, 250 + 256u * 250 } };
    for (const auto& c : cases)
        EXPECT_EQ(DTMRasterPatch::HeightColour(c.value, 0, 100), c.colour) << c.value;
    // A range without extent has no position to interpolate; it gets the colour of the high end.
    EXPECT_EQ(DTMRasterPatch::HeightColour(7, 7, 7), 255u << 16);
    EXPECT_EQ(DTMRasterPatch::InvertedHeightColour(0, 0, 100), 255u << 16);
    AssertionRecorder assertions;
    // One above the maximum: the caller has to keep the value inside the range, and a breach
    // raises an assertion.
    DTMRasterPatch::HeightColour(101, 0, 100);
    EXPECT_EQ(assertions.Count(), 1u);
}

TEST(DTMRasterPatch, DescriptionAndSamplesFromAGeoTIFF)
{
    TempFolder folder("rasterpatch");
    const std::string path = folder.file("tile.tif");
    // Samples are given from the north: 1, 2, 3 is the upper line. The position is the upper-left
    // corner, so two rows of 0.1 degree below 47.2 put the southern edge at 47.0.
    ASSERT_TRUE(WriteElevationTile(path, 3, 2, { 1, 2, 3, 4, 5, 6 }, 10.0, 47.2, 0.1, 0.1));
    DTMRasterPatch patch;
    EXPECT_EQ(patch.GetInfo().m_source, ZtString("EMPTY"));
    // This step reads the description only: the info is valid afterwards, but the patch itself is
    // not until Load has fetched the samples.
    ASSERT_TRUE(patch.LoadFromGeoTIFF(ZtString(path.c_str()), false));
    EXPECT_FALSE(patch.IsValid());
    EXPECT_TRUE(patch.GetInfo().IsValid());
    EXPECT_EQ(patch.GetInfo().m_width, 3);
    ASSERT_TRUE(patch.Load());
    // Row 0 is the southern edge: the file's last scan line.
    EXPECT_EQ(patch.At(0u, 0u), 4);
    // Column 2 of row 1, the northern row here, which is the third sample of the file.
    EXPECT_EQ(patch.At(2u, 1u), 3);
    LogCapture log;
    patch.GetInfo().Print(0x10000200);
    EXPECT_TRUE(log.Has("  o wgs rect   : (10.00,47.00) -> (10.30,47.20)"));
    EXPECT_TRUE(log.Has("  o value range: [1,6]"));
    EXPECT_TRUE(log.Has("  o virtual    : NO"));
}

TEST(DTMRasterPatch, LoadingVirtualAndSourcelessPatches)
{
    DTMRasterPatch sea;
    // A virtual patch needs no file: flags and size are enough, and Load creates 4 * 3 samples at
    // sea level.
    sea.GetInfo().m_flags = DTMRasterPatchInfo::FLAG_VALID | DTMRasterPatchInfo::FLAG_VIRTUAL;
    sea.GetInfo().m_width = 4;
    sea.GetInfo().m_height = 3;
    ASSERT_TRUE(sea.Load());
    EXPECT_EQ(sea.GetWidth() * sea.GetHeight(), 12u);
    EXPECT_EQ(sea.At(3u, 2u), 0);
    EXPECT_EQ(sea.GetInfo().m_maximum, 0);

    DTMRasterPatch none;
    none.GetInfo().m_source = ZtString("");
    none.GetInfo().m_width = 5;
    LogCapture log;
    EXPECT_FALSE(none.Load());
    EXPECT_TRUE(log.Has("ERROR: DTMRasterPatch::Load: No source file set."));
    // A failed load leaves the description as it was.
    EXPECT_EQ(none.GetInfo().m_width, 5);
}

TEST(DTMRasterPatch, CropAndClamp)
{
    DTMRasterPatch patch;
    ASSERT_TRUE(patch.Resize(10, 10));
    // Each sample encodes its own place, so 45 can only come from column 5, row 4. This makes a
    // shifted crop visible in the minimum and maximum.
    for (uint32_t y = 0; y < 10; y++)
        for (uint32_t x = 0; x < 10; x++)
            patch.At(x, y) = static_cast<int16_t>(10 * y + x);
    DTMRasterPatchInfo& info = patch.GetInfo();
    info.m_source = ZtString("t.tif");
    info.m_flags = DTMRasterPatchInfo::FLAG_VALID;
    info.m_resolutionX = info.m_resolutionY = 0.1;
    // The arguments are left, bottom, right and top pixel, both ends included: 5 - 2 + 1 = 4
    // columns and 4 - 3 + 1 = 2 rows.
    ASSERT_TRUE(patch.Crop(2, 3, 5, 4));
    EXPECT_EQ(info.m_width, 4);
    EXPECT_EQ(info.m_height, 2);
    EXPECT_NEAR(info.m_left, 0.2, 1e-12);
    EXPECT_NEAR(info.m_bottom, 0.3, 1e-12);
    EXPECT_NEAR(info.m_right, 0.5, 1e-12);
    EXPECT_NEAR(info.m_top, 0.4, 1e-12);
    // The value range is taken from the remaining samples: 10 * 3 + 2 = 32 at the lower-left
    // corner and 10 * 4 + 5 = 45 at the upper-right one.
    EXPECT_EQ(info.m_minimum, 32);
    EXPECT_EQ(info.m_maximum, 45);
    EXPECT_EQ(info.m_source, ZtString("cropped from 't.tif'"));

    DTMConfiguration configuration;
    ASSERT_TRUE(configuration.SetDefaults(ZtString("")));
    // Sample and recorded minimum are set together, because ClampValues treats them differently:
    // the sample below the valid limit of -30000 becomes 0, while the minimum is raised to the
    // limit itself.
    patch.At(0u, 0u) = -32768;
    info.m_minimum = -32768;
    patch.ClampValues(configuration);
    EXPECT_EQ(patch.At(0u, 0u), 0);
    EXPECT_EQ(info.m_minimum, -30000);
}

TEST(DTMRasterPatch, PictureShowsNorthAtTheTopInTheRamp)
{
    TempFolder folder("rasterpatch");
    DTMRasterPatch patch;
    ASSERT_TRUE(patch.Resize(2, 3));
    patch.Fill(100);
    patch.At(0u, 0u) = 0; // south-west: lowest
    patch.At(1u, 2u) = 200; // north-east: highest
    // The missing height must not count towards the value range; the log below still reports [0,
    // 200].
    patch.At(0u, 2u) = DTMRasterPatch::kMissingHeight;
    const std::string path = folder.file("patch.tif");
    LogCapture log;
    ASSERT_TRUE(patch.ExportToTIFF(ZtString(path.c_str()), DTMRasterPatch::HeightColour, true));
    uint16_t compression = 0;
    // The patch counts rows from the south, the picture from the top. Picture row 2 is therefore
    // patch row 0, and picture row 0 is patch row 2.
    EXPECT_EQ(PicturePixel(path, 0, 2, &compression), 255u) << "red at the low end, bottom row";
    EXPECT_EQ(compression, 32946);
    EXPECT_EQ(PicturePixel(path, 1, 0), 255u << 16) << "blue at the high end, top row";
    EXPECT_EQ(PicturePixel(path, 0, 0), 255u << 16) << "a missing height takes the highest colour";
    EXPECT_TRUE(log.Has("Exported DTMRasterPatch to TIFF:"));
    EXPECT_TRUE(log.Has("  o value range [0, 200]"));

    DTMRasterPatch flat;
    // All samples are equal, so the ramp has no extent and the whole picture takes the colour of
    // the high end. The export overwrites the first picture, hence the same path is read again.
    ASSERT_TRUE(flat.Resize(2, 2));
    flat.Fill(5);
    ASSERT_TRUE(flat.ExportToTIFF(ZtString(path.c_str()), false));
    EXPECT_EQ(PicturePixel(path, 1, 1), 255u << 16);
}

} // namespace dtm_raster_patch_test
