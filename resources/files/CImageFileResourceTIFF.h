#pragma once

#include "resources/files/CImageFileResource.h"

#include <memory>
#include <mutex>
#include <vector>

// TIFF files through libtiff. Each copy decodes the whole image as 8-bit RGBA, scales it
// bilinearly to the inner size of the request when that differs, writes it with a white border ring
// in the format asked for, and frees the decoded image again.
class CImageFileResourceTIFF : public CImageFileResource {
public:
    ~CImageFileResourceTIFF() override;

    // Base reset; the decoded image is forgotten.
    void reset() override;
    // Reads the header again.
    bool load() override { return readHeader(); }
    // Frees the decoded image.
    void unloadData() override;
    // width x height x 4 while decoded, else 0.
    std::uint32_t memorySize() override;
    // The header gave no width and nothing is decoded.
    bool isEmpty() override;
    const char* describe() override;
    int type() const override { return 12; }

    // "file '<name>' doesn't exist." for a missing file, "Invalid image" when libtiff cannot open it
    // or its image cannot be decoded within maxImageBytes (4 bytes per pixel) from the strips it has.
    bool readHeader() override;
    // Any format 0 to 3; luminance is (R + 2G + B) / 4. "could not copy raw data" when the image
    // cannot be written in the format and size asked for.
    bool copyPixels(int format, unsigned char* buffer, const ImageRequest& request) override;

private:
    using Image = std::vector<unsigned char>;

    // Decodes the file into the decoded image; reports "Image has size 0.", "file '<name>' doesn't
    // exist.", "Invalid image" (also when the file no longer holds the image of its header) or
    // "Out Of Memory" and answers false on failure.
    bool decode();
    std::shared_ptr<const Image> decodedImage();

    // Guards decoded (the pointer; a copy keeps its own reference, so a swap-out during a copy
    // frees the image only after the copy).
    std::mutex imageLock;
    std::shared_ptr<const Image> decoded;
};
