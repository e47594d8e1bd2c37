#pragma once

#include "geometry/base/BBox2D.h"
#include "resources/files/CImageFileResource.h"
#include "resources/files/EcwInput.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

class blobContainerList;

// An image tile set (extension qtf): a quadtree of map tiles stored in blob containers and described
// by an XML configuration (document "QTF-File") that is read as the header. A request names one
// tile (its subImage), which is decoded and scaled to the requested size:
// - JPEG and PNG tiles are the entries prefix + tile name + "." + tile file extension of the tile
//   list;
// - for ECW tile sets (extension text containing "ecw") the entry prefix + tile name + ".txt" holds
//   "<image file> x0 y0 x1 y1": a region (inclusive) of a JPEG 2000 image (ECW images cannot be read
//   here), read from the data list when the configuration names one, else from a file beside the
//   configuration.
// Tiles are delivered in the pixel format asked for (they are colour images; the header reports
// 8-bit RGB). Setting the file flag makes the next copy take both container lists afresh.
//
// Errors: "file '<name>' doesn't exist." for a missing configuration; a container list that cannot
// be read fails the header without a message; a missing tile or one that does not decode fails
// the copy without a message. Copies run one at a time (the copy lock), which also guards the lists.
class CImageFileResourceQTF : public CImageFileResource, private EcwInputOwner {
public:
    CImageFileResourceQTF();
    ~CImageFileResourceQTF() override;

    // Base reset; tile sizes 0, configuration values and both lists forgotten.
    void reset() override;
    bool load() override { return true; }
    void unloadData() override { }
    std::uint32_t memorySize() override { return 0; }
    bool isEmpty() override { return false; }
    const char* describe() override;
    int type() const override { return 19; }

    bool readHeader() override;
    bool copyPixels(int format, unsigned char* buffer, const ImageRequest& request) override;

    // The configuration's folder, including its last separator.
    std::string directory;
    std::string blobName;
    std::string dataBlobName;
    std::string tileFileExtension;
    std::string tilePrefix;
    BBox2D modelBox;
    BBox2D quadtreeBox;
    std::int32_t tileWidth = 0;
    std::int32_t tileHeight = 0;
    std::int32_t maxQuadtreeDepth = 0;
    // The FileKind of the tiles: jpg, png, ecw or unknown.
    FileKind tileKind = fileKindUnknown;

    // The kind of a tile file extension text: jpg when it contains "jpg", else png, else ecw
    // (letter case aside); unknown otherwise.
    static FileKind tileKindOf(const std::string& extension);

private:
    blobContainerList* ecwDataList() override { return dataList.get(); }
    std::uint32_t ecwDataListGeneration() override { return dataListGeneration; }
    bool usesDataList() const { return tileKind == fileKindEcw && !dataBlobName.empty(); }
    // Makes both lists anew and reads them; false when one cannot be read.
    bool readLists();

    std::unique_ptr<blobContainerList> tileList;
    std::unique_ptr<blobContainerList> dataList;
    std::atomic<std::uint32_t> dataListGeneration { 0 };
    std::uint64_t ecwOwnerId = 0;
};
