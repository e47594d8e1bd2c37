#pragma once

#include "resources/files/CImageFileResource.h"

// Files with the extension cmr: no reader exists for them. The header reports "CMR is not
// supported", every copy "ECW is not supported"; both fail.
class CImageFileResourceCMR : public CImageFileResource {
public:
    ~CImageFileResourceCMR() override;

    bool load() override { return true; }
    void unloadData() override { }
    std::uint32_t memorySize() override { return 0; }
    bool isEmpty() override { return false; }
    const char* describe() override;
    int type() const override { return 20; }

    bool readHeader() override;
    bool copyPixels(int format, unsigned char* buffer, const ImageRequest& request) override;
};
