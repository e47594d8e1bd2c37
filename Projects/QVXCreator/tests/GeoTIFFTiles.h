#pragma once

#include <geotiff.h>
#include <geotiffio.h>
#include <geovalues.h>
#include <tiffio.h>
#include <xtiffio.h>

#include <cstdint>
#include <string>
#include <vector>

// Writes small elevation rasters for the tests: a GeoTIFF of signed 16-bit heights (or of 8-bit
// samples, which the reader refuses) whose upper-left corner lies at (left, top) in degrees, with
// pixels of scaleX x scaleY degrees, row 0 the northern edge. georeferenced = false leaves out the
// tie point and pixel scale. True when the file was written.
inline bool WriteElevationTile(const std::string& path, uint32_t width, uint32_t height,
    const std::vector<int16_t>& samples, double left, double top, double scaleX, double scaleY,
    bool georeferenced = true, uint16_t bitsPerSample = 16)
{
    TIFF* tiff = XTIFFOpen(path.c_str(), "w");
    if (tiff == nullptr)
        return false;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bitsPerSample);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT, bitsPerSample == 16 ? SAMPLEFORMAT_INT : SAMPLEFORMAT_UINT);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 1);
    if (georeferenced) {
        double scale[3] = { scaleX, scaleY, 0.0 };
        double tie[6] = { 0.0, 0.0, 0.0, left, top, 0.0 };
        TIFFSetField(tiff, TIFFTAG_GEOPIXELSCALE, 3, scale);
        TIFFSetField(tiff, TIFFTAG_GEOTIEPOINTS, 6, tie);
        GTIF* gtif = GTIFNew(tiff);
        if (gtif != nullptr) {
            GTIFKeySet(gtif, GTModelTypeGeoKey, TYPE_SHORT, 1, ModelGeographic);
            GTIFKeySet(gtif, GTRasterTypeGeoKey, TYPE_SHORT, 1, RasterPixelIsArea);
            GTIFKeySet(gtif, GeographicTypeGeoKey, TYPE_SHORT, 1, GCS_WGS_84);
            GTIFWriteKeys(gtif);
            GTIFFree(gtif);
        }
    }
    bool ok = true;
    std::vector<uint8_t> bytes(width);
    for (uint32_t y = 0; y < height && ok; y++) {
        const int16_t* row = samples.data() + static_cast<size_t>(y) * width;
        if (bitsPerSample == 16) {
            std::vector<int16_t> line(row, row + width);
            ok = TIFFWriteScanline(tiff, line.data(), y, 0) >= 0;
        } else {
            for (uint32_t x = 0; x < width; x++)
                bytes[x] = static_cast<uint8_t>(row[x]);
            ok = TIFFWriteScanline(tiff, bytes.data(), y, 0) >= 0;
        }
    }
    XTIFFClose(tiff);
    return ok;
}
