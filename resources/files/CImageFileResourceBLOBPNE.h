#pragma once

#include "resources/files/CImageFileResource.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class blobObject;
class directoryInterface;
class xmlDirectory;

// An image blob set (extension blobpne): PNG tiles in external blob sets, found by the source region
// of a request. The file is text: the width and height of the whole image; the number of sources N;
// N data file paths (each a blob set whose name directory belongs to path + ".xml"); the name
// prefix. A request for the region x0, y0, x1, y1 reads the entry
// prefix_x0_y0_x1_y1.png from the first source whose directory knows it and whose data file exists,
// and scales it to the requested size. Tiles in grey or with alpha are taken as colour; the pixels
// are delivered in the format asked for. The blob sets are only read, never written.
//
// Errors: "file '<name>' doesn't exist." for a missing file; a tile that no source holds or that
// does not decode fails the copy without a message. Copies run one at a time (the copy lock).
class CImageFileResourceBLOBPNE : public CImageFileResource {
public:
    CImageFileResourceBLOBPNE();
    ~CImageFileResourceBLOBPNE() override;

    bool load() override { return true; }
    void unloadData() override { }
    std::uint32_t memorySize() override { return 0; }
    bool isEmpty() override { return false; }
    const char* describe() override;
    int type() const override { return 18; }

    bool readHeader() override;
    bool copyPixels(int format, unsigned char* buffer, const ImageRequest& request) override;

    // The number of sources read from the file.
    std::size_t sourceCount() const { return sources.size(); }
    const std::string& namePrefix() const { return prefix; }

private:
    struct Source {
        Source();
        ~Source();
        Source(Source&&) noexcept;
        std::uint32_t position = 0;
        std::int32_t entry = -1;
        std::unique_ptr<xmlDirectory> xml;
        std::unique_ptr<directoryInterface> directory;
        // Null while the data file is missing, and after a failed read until the next use.
        std::unique_ptr<blobObject> blobs;
        std::string dataPath;
    };

    std::vector<Source> sources;
    std::string prefix;
};
