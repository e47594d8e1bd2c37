#pragma once

#include <cstdint>
#include <memory>
#include <string>

// One request for pixels of an image file resource.
struct ImageRequest {
    // 4, 3, 2 or 1; the result has the pixel format of the count (4 -> 0 RGBA, 3 -> 1 RGB,
    // 2 -> 2 luminance-alpha, 1 -> 3 luminance, 0 -> 4 as in the file).
    std::int32_t channels = 0;
    // Border columns left and right and border rows top and bottom, included in width and height.
    std::int32_t borderX = 0;
    std::int32_t borderY = 0;
    // Size of the delivered image in pixels, borders included.
    std::int32_t width = 0;
    std::int32_t height = 0;
    // 255 for the three- and one-channel requests; no reader uses it.
    std::uint8_t alpha = 255;
    // Region of the file image to read, both corners inclusive (region readers).
    std::int32_t srcX0 = 0, srcY0 = 0, srcX1 = 0, srcY1 = 0;
    // Part of the delivered image that the region fills (region readers).
    std::int32_t dstX0 = 0, dstY0 = 0, dstX1 = 0, dstY1 = 0;
    // Name of the sub-image to read (tile sets).
    std::string subImage;
    // Passed through into the result unchanged.
    std::int64_t tag = 0;
};

// Request priorities: above 1000 a request is never dropped; 1000 marks a dropped request. The
// texture code sends 1001 for levels it must have and 0 for levels it may do without.
constexpr std::uint32_t imagePriorityDropped = 1000;
constexpr std::uint32_t imagePriorityRequired = 1001;

// The answer to one request, handed over whole through a future. The pixels (channels x width x
// height bytes, rows top first) are shared by every copy of the value and freed with the last one.
struct ImageFileData {
    std::int32_t format = 4;
    ImageRequest request; // the values of the request, channels and priority aside
    std::shared_ptr<unsigned char[]> pixels;
    // Pixels were delivered.
    bool ok = false;
    // False only when reading failed; true for delivered and for dropped requests.
    bool valid = false;
    // Always false and null here.
    bool compressed = false;
    std::shared_ptr<unsigned char[]> secondBuffer;

    // The answer to a request dropped because the loader fell behind (or the resource went):
    // format 1, valid, not ok, every other field 0, no pixels.
    static ImageFileData dropped();
};
