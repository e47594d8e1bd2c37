#pragma once

#include "resources/files/CImageFileResource.h"

#include "engine3d/imagefiles/Picture.h"

#include <memory>
#include <mutex>

// BMP files: the header is read from the file's two headers, the pixels through the picture loader
// (3 channels, top-down). The decoded image stays until it is swapped out.
class CImageFileResourceBMP : public CImageFileResource {
public:
    ~CImageFileResourceBMP() override;

    // Base reset; the decoded image is forgotten.
    void reset() override;
    bool load() override { return true; }
    // Frees the decoded image.
    void unloadData() override;
    // width x height x samples per pixel while decoded, else 0.
    std::uint32_t memorySize() override;
    // Nothing decoded.
    bool isEmpty() override;
    const char* describe() override;
    int type() const override { return 15; }

    // The 14-byte file header and the 40-byte information header: bits per sample = the bit count,
    // samples = bit count / 8, width and height as stored. "file '<name>' doesn't exist." or
    // "invalid image" on failure, also for a size whose 3-byte pixels exceed maxImageBytes.
    bool readHeader() override;
    // A request whose inner size is the image's gets the image converted to the format, inside a
    // white border ring when borders are asked; any other size is scaled (nearest sample) to the
    // whole request.
    bool copyPixels(int format, unsigned char* buffer, const ImageRequest& request) override;

private:
    // "Image has size 0.", "file '<name>' doesn't exist" or "invalid image" on failure.
    bool decode();
    std::shared_ptr<const Picture> decodedImage();

    std::mutex imageLock; // guards decoded (the pointer; a copy keeps its own reference)
    std::shared_ptr<const Picture> decoded;
};
