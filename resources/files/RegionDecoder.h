#pragma once

#include "engine3d/imagefiles/Picture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct EcwInputHandle;

// Decodes a region of a JPEG 2000 image (JP2 file or raw codestream, told apart by their first
// bytes) at a chosen output size, through OpenJPEG: the region is decoded at the coarsest
// resolution level that still has at least the output size (the reduce factor), then resampled to
// the output size. Nothing else of the image is decoded. Input comes through EcwInput, so that
// images stored in blob containers read as well as files.
//
// ECW images cannot be decoded here: opening one fails with an "unsupported format" error text, as
// does any other file that is no JPEG 2000 image.
//
// The output is always 3 bytes per pixel: one band is repeated as grey, two take the first as grey,
// four or more give their first three; samples of other precisions are brought to 8 bits.
// Errors leave their text in errorText(). One decoder per thread.
class RegionDecoder {
public:
    RegionDecoder();
    ~RegionDecoder();
    RegionDecoder(const RegionDecoder&) = delete;
    RegionDecoder& operator=(const RegionDecoder&) = delete;

    // Opens the named image and reads its header. With entries allowed a name of the form
    // entry "*" identifier reads an entry of a tile set's data list (EcwInput.h); otherwise every
    // name is a plain file. An image whose tiles or work per tile pass the limits of
    // Jpeg2000Limits.h is refused before the decoder reads its header.
    bool open(const char* name, bool allowEntries);
    std::int32_t width() const { return imageWidth; }
    std::int32_t height() const { return imageHeight; }
    std::int32_t bands() const { return bandCount; }

    // Decodes the region (image pixels, corners inclusive, inside the image) at the output size;
    // its rows then come from readLineRGB, top first. False for a region outside the image or
    // beyond the decoder's 32-bit coordinates, sizes that are not positive, a decoded area or view
    // above maxImageBytes (4 bytes per sample of each band, 3 per view pixel), or a decoder failure.
    bool setView(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, std::int32_t outputWidth,
        std::int32_t outputHeight);
    // Copies the next row of the view, 3 bytes per pixel; false when no view is set or every row
    // was read.
    bool readLineRGB(unsigned char* row);
    void close();

    const std::string& errorText() const { return error; }
    // The reduce factor of the last view (0: full resolution).
    int reduceFactor() const { return lastReduce; }

private:
    struct Codec;
    // A codec and stream positioned behind the header; each decode takes one (OpenJPEG decodes once
    // per header read).
    bool start(Codec& codec);
    void fail(const std::string& text);

    EcwInputHandle* input = nullptr;
    bool jp2 = false; // a JP2 file, else a raw codestream
    std::int32_t imageWidth = 0;
    std::int32_t imageHeight = 0;
    std::int32_t bandCount = 0;
    std::int64_t originX = 0; // of the image on the codestream's reference grid, 0 .. 2^32 - 1
    std::int64_t originY = 0;
    int lastReduce = 0;
    // The codec of open's header reading, taken by the first setView (reading a header costs time
    // in proportion to the image's tiles).
    std::unique_ptr<Codec> opened;

    std::vector<unsigned char> view; // outputWidth x outputHeight x 3
    std::int32_t viewWidth = 0;
    std::int32_t viewHeight = 0;
    std::int32_t nextRow = 0;
    std::string error;
};

// The region (corners inclusive) of the named image at width x height, 3 channels, rows top first:
// a picture, or null when the image cannot be opened or the region not set. A row that cannot be
// read ends the reading; the rows read so far stay. With entries allowed, the name may be an entry
// of a tile set's data list (RegionDecoder::open).
PicturePtr readEcwRegion(const char* name, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
    std::int32_t width, std::int32_t height, bool allowEntries = true);
