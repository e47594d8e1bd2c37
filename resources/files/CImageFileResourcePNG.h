#pragma once

#include "resources/files/CImageFileResource.h"

// PNG files through libpng. Only RGB (format 1) is delivered: the file is loaded on each copy and
// scaled (nearest sample) to the requested size; every other format answers false. The PNG loader
// is not reentrant: one process-wide lock serialises every PNG header and copy.
class CImageFileResourcePNG : public CImageFileResource {
public:
    ~CImageFileResourcePNG() override;

    bool load() override { return true; }
    // Clears bits, samples, width and height.
    void unloadData() override;
    std::uint32_t memorySize() override { return 0; }
    bool isEmpty() override { return false; }
    // stopLoader, unloadData, reset.
    void release() override;
    const char* describe() override;
    int type() const override { return 16; }

    // "file '<name>' doesn't exist." when the file does not open; 8 bits, 3 samples, the size. A size
    // whose 3-byte pixels exceed maxImageBytes is refused.
    bool readHeader() override;
    bool copyPixels(int format, unsigned char* buffer, const ImageRequest& request) override;

protected:
    // Files of the PNE kind are read as PNG.
    bool pne = false;
};

// PNG files of the ".pne" kind.
class CImageFileResourcePNE : public CImageFileResourcePNG {
public:
    CImageFileResourcePNE() { pne = true; }
    ~CImageFileResourcePNE() override;
};
