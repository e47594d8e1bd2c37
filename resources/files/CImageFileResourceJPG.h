#pragma once

#include "resources/files/CImageFileResource.h"

// JPEG files through libjpeg. Nothing is kept between copies: each copy decodes the file, at 1/2,
// 1/4 or 1/8 scale with the fast integer transform when the request is much smaller than the image,
// and scales the result to the requested size exactly. Borders are not used: the image fills the
// whole request. Formats 0 and 1 decode in RGB, 2 and 3 in greyscale; the result is converted to the
// channels of the format asked for (RGBA gets alpha 255, luminance-alpha likewise). A decoder error
// fails the header or the copy, never the program.
class CImageFileResourceJPG : public CImageFileResource {
public:
    ~CImageFileResourceJPG() override;

    bool load() override { return true; }
    void unloadData() override { }
    std::uint32_t memorySize() override { return 0; }
    bool isEmpty() override { return false; }
    const char* describe() override;
    int type() const override { return 14; }

    // "file '<name>' doesn't exist." when the file does not open; the header reports 8 bits and
    // 3 samples per pixel whatever the file holds. A size whose 3-byte pixels exceed maxImageBytes is
    // refused.
    bool readHeader() override;
    bool copyPixels(int format, unsigned char* buffer, const ImageRequest& request) override;
};
