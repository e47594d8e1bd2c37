#pragma once

#include "resources/files/CImageFileResource.h"

// Large images read by region (extensions ecw, jpc, jp2): each request decodes only the region of
// the image that a texture tile covers, at the size the tile needs (RegionDecoder). JPEG 2000 images
// are decoded; ECW images cannot be here and fail with an "unsupported format" message. Nothing is
// kept between requests; each copy opens its own decoder, so copies of one resource may run at the
// same time and take no copy lock.
//
// A request reads the source region srcX0..srcX1, srcY0..srcY1 (inclusive) into width x height
// pixels. With a border, the region is widened by one output pixel's worth of image on each side
// where the image goes on; where it ends, that border column or row stays black. A window dstX0..dstX1,
// dstY0..dstY1 whose size differs from the request puts the region into that part of an otherwise
// black image. The pixels are delivered in the format asked for.
class CImageFileResourceECW : public CImageFileResource {
public:
    ~CImageFileResourceECW() override;

    bool load() override { return true; }
    void unloadData() override { }
    std::uint32_t memorySize() override { return 0; }
    bool isEmpty() override { return false; }
    const char* describe() override;
    int type() const override { return 13; }

    // Width, height and band count (as samples per pixel, 8 bits each). "file '<name>' doesn't
    // exist." for a missing file; "Could not open view for file '<name>'.\nError message: <why>."
    // when it is no image the decoder reads (an ECW image among them).
    bool readHeader() override;
    // "Could not open view for file '<name>'.\nError message: <why>." and "Error setting view in
    // file '<name>'.\nError message: <why>." on failure.
    bool copyPixels(int format, unsigned char* buffer, const ImageRequest& request) override;
};
