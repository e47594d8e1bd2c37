#pragma once

#include "resources/base/CHandle.h"
#include "resources/files/CImageFileResource.h"
#include "resources/gl/CTextureResource.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A texture made of one pyramid of resolution levels (0 the finest), read from a region of one image
// file (type 1) or from one image file per level (type 2). Levels are read on the loader threads of
// the image files (through CFileManager) and come back through a future: a synchronous texture waits
// for it, an asynchronous one looks whether it is ready each time it is asked again. Coarser levels
// of a mipmapped texture are derived by 2 x 2 halving.
//
// Level sizes: level 0 is the wanted size (taken from the image, at most 1024, when the request
// wants 0), rounded up to a power of two, plus 2 with a border. Each further level is half of the
// one before (at least 1), or with a border half of (size - 2) plus 2 (3 once size - 2 is 1 or
// less). The number of levels is floor(log2(max(width, height))) + 1, of the sizes less the border.
//
// Threads: everything here runs on the thread that owns the texture manager; the loader threads
// only fill the future's result.
class CStandardTextureResource : public CTextureResource {
public:
    using FileHandle = CHandle<tagFile>;
    using Pixels = std::shared_ptr<unsigned char[]>;

    CStandardTextureResource();
    // Releases the levels.
    ~CStandardTextureResource() override;

    // The base reset, then no levels, alpha 255, no regions, no level files, nothing pending, group
    // 0, valid. The level last asked for keeps its value.
    void reset() override;
    // Unloads, drops the level arrays and resets: the next read sizes the pyramid from the file again.
    void release() override;
    // A file texture reads its start level again at the level-0 size.
    bool load() override;
    // Drops a finished pending read (one still running stays pending) and frees every level buffer.
    void unloadData() override;
    // Bits per pixel / 8 x width x height of the finest level held; 0 when none is.
    std::uint32_t memorySize() override;
    bool isEmpty() override { return finestLevelHeld() < 0; }
    int type() const override { return 9; }

    // copyRequest, then prepare.
    bool setup(const TextureDesc& request) override;
    bool hasAllLevels() override;
    // RGBA only: writes the edge into level 0's border ring; answers false in every case.
    bool writeBorder(const unsigned char* pixels, int edge) override;
    std::int32_t widthWithoutBorder() override;
    std::int32_t heightWithoutBorder() override;

    // Reads one level of the file (or of the level file of that level) at level-0 size width x
    // height (0: from the image). True when the level is held or was asked for asynchronously, or
    // when there is nothing to read (a level coarser than or equal to one held, -1, or beyond the
    // pyramid). False when a file does not open (its message is copied), the pixel format cannot be
    // read, or the read delivered no pixels (a failed read also clears valid).
    bool loadLevel(const char* fileName, std::int32_t level, std::int32_t width, std::int32_t height);

    std::int32_t levelCount() const { return static_cast<std::int32_t>(levels.size()); }
    std::int32_t levelWidth(std::int32_t level) const;
    std::int32_t levelHeight(std::int32_t level) const;
    const unsigned char* levelPixels(std::int32_t level) const;
    // The finest (lowest) and the coarsest (highest) level held; -1 when none is.
    std::int32_t finestLevelHeld() const;
    std::int32_t coarsestLevelHeld() const;
    bool isPending() const { return pending; }
    bool isValid() const { return valid; }
    std::int32_t requestedLevel() const { return pendingLevel; }
    const std::vector<std::string>& levelFileNames() const { return levelFiles; }

protected:
    // The standard set-up after the request was copied: a region texture (type 1) takes its regions
    // and reads its start level at the wanted size, a level-file texture (type 2) makes its file
    // names and reads its start level from the first at the image's size; other types are refused
    // with "invalid texture type".
    bool prepare(const TextureDesc& request);
    // Frees every level buffer (the arrays stay).
    void freeLevels();
    // The level-0 size, or the wanted size before the arrays exist.
    std::int32_t levelZeroWidth() const { return levels.empty() ? wantedWidth : widths[0]; }
    std::int32_t levelZeroHeight() const { return levels.empty() ? wantedHeight : heights[0]; }

    std::vector<Pixels> levels; // per level, null where the level is not held
    std::vector<std::int32_t> widths;
    std::vector<std::int32_t> heights;

private:
    // Sizes the pyramid from the file (step one of loadLevel).
    bool allocateLevels(const char* fileName, std::int32_t width, std::int32_t height);
    // Derives the levels from first up to (not including) end by halving.
    void deriveLevels(std::int32_t first, std::int32_t end);

    std::vector<std::string> levelFiles; // type 2
    std::int32_t sourceRegion[4] = { 0, 0, 0, 0 };
    std::int32_t destinationRegion[4] = { 0, 0, 0, 0 };
    std::string subImage;
    std::int32_t wantedWidth = 0;
    std::int32_t wantedHeight = 0;
    CImageFileResource::Future future;
    bool pending = false;
    std::int32_t pendingLevel = -1;
    bool valid = true;
};
