#pragma once

#include "geometry/base/BBox2D.h"
#include "geometry/base/BBox3D.h"
#include "resources/base/CBaseObject.h"
#include "resources/base/CHandle.h"
#include "resources/base/CHandleManager.h"
#include "resources/files/CCfgFileResource.h"
#include "resources/files/CImageFileResource.h"
#include "resources/files/CMpfFileResource.h"
#include "resources/files/CTileFileResource.h"
#include "resources/files/FileOpenParams.h"

#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class CActTexArea;

// The one process-wide owner of the files that the texture and terrain code reads: image files
// (handle kind 0), MPF texture-set descriptors (1), scene configurations (2) and heightfield tile
// sets (3). A file is opened by name and known by a file handle; names compare without regard to
// ASCII letter case, and a name whose opening failed stays known with the null handle (later opens
// answer it at once) until closeFile. Requests for pixels go to the file's loader threads and come
// back as futures.
//
// Errors: openFile answers the null handle and leaves the reason in this object's error text
// (getError). Every per-handle operation answers its nothing value (0, false, null, an empty box,
// the shared default area, a future with a failed result) for the null handle, a stale handle, or a
// handle of another kind than the operation serves, and changes nothing.
//
// Threads: opening runs under one process-wide file-open lock, so files may be opened from any
// thread; the other operations come from the thread that uses the manager (the GUI thread), while
// the image resources guard what their loader threads share.
class CFileManager : public CBaseObject {
public:
    using Handle = CHandle<tagFile>;

    CFileManager();
    ~CFileManager() override;
    CFileManager(const CFileManager&) = delete;
    CFileManager& operator=(const CFileManager&) = delete;

    // The process-wide manager, created on first use under ACE's recursive thread mutex and
    // destroyed at exit by ACE's object manager; null (errno ENOMEM) when it cannot be created.
    static CFileManager* instance();

    // Kind 0 gets floor(0.7 x bytes), kinds 1 to 3 floor(0.1 x bytes) each, taken in single
    // precision. Recorded, not consulted.
    void setMemoryBudget(std::uint32_t bytes);

    // Opens a file: descriptors (mpf) and configurations (cfg) always with one loader thread and the
    // default priority, every other kind with the given count and priority.
    Handle openFile(
        const char* fileName, bool waitForHeader, std::int32_t threadCount = 1, std::int32_t threadPriority = INT_MAX);
    // By kind of the name: "epf" and "epc" fail with "unsupported type"; mpf descriptors, cfg
    // configurations and qthf tile sets get their managers; everything else is an image (no reader
    // for the extension: "Out Of Memory"). A file that cannot be set up fails with its own message.
    Handle openFileWithParams(const FileOpenParams& params);
    void lockFile(Handle handle);
    // The remaining use count; callers close the file when it reaches 0.
    std::uint32_t unlockFile(Handle handle);
    // Forgets the file's name and releases its handle (a locked file keeps its slot but loses its
    // name, so a later open of the name makes a new resource).
    void closeFile(Handle handle);

    const char* getFileName(Handle handle);
    bool isEcwFile(Handle handle);
    bool isHeightfieldTileFile(Handle handle);
    // Image files; each waits for the header when the file was opened with waitForHeader.
    std::int32_t getImageWidth(Handle handle);
    std::int32_t getImageHeight(Handle handle);
    bool isImageRGB(Handle handle);
    bool isImageRGBA(Handle handle);
    bool isImageLuminance(Handle handle);

    // MPF descriptors; i is 0 for the first value (columns), 1 for the second (rows).
    const char* getMpfBaseName(Handle handle);
    bool getMpfFlag(Handle handle);
    std::int32_t getMpfResolution(Handle handle, int i);
    std::int32_t getMpfSize(Handle handle, int i);
    std::int32_t getMpfParts(Handle handle, int i);
    std::int32_t getMpfOffset(Handle handle, int i);
    std::int16_t getMpfFileFormat(Handle handle);
    std::int16_t getMpfMaxLevel(Handle handle);
    // The descriptor's area; for any other handle one shared default area.
    const CActTexArea& getMpfArea(Handle handle);
    void setMpfBaseFolder(Handle handle, const char* folder);
    // Sets the flag byte that the tile-set readers test and clear.
    void setFileFlag(Handle handle);

    // Image tile sets (type 19) and heightfield tile sets (type 23); empty boxes and 0 otherwise.
    BBox2D getQtfModelBBox(Handle handle);
    BBox2D getQtfQuadtreeBBox(Handle handle);
    std::int32_t getQtfTileWidth(Handle handle);
    std::int32_t getQtfTileHeight(Handle handle);
    std::int32_t getQtfMaxQuadtreeDepth(Handle handle);
    BBox3D getHeightfieldModelBBox(Handle handle);
    BBox3D getHeightfieldQuadtreeBBox(Handle handle);
    double getHeightfieldNoHeightValue(Handle handle);
    double getHeightfieldMaxDepth(Handle handle);
    double getHeightfieldRealDepth(Handle handle);

    // Queues a pixel request with the channel count of the form (RGBA 4, RGB 3, luminance-alpha 2,
    // luminance 1; the RGB and luminance forms send alpha 255) and answers its future at once.
    CImageFileResource::Future requestImageRGBA(Handle handle, const ImageRequest& request, std::uint32_t priority);
    CImageFileResource::Future requestImageRGB(Handle handle, const ImageRequest& request, std::uint32_t priority);
    CImageFileResource::Future requestImageLuminanceAlpha(
        Handle handle, const ImageRequest& request, std::uint32_t priority);
    CImageFileResource::Future requestImageLuminance(
        Handle handle, const ImageRequest& request, std::uint32_t priority);
    // Hands a tile request to a tile set (the set owns it from here) and answers its future at once;
    // for a handle that is no live tile set the future holds a record with loaded false.
    CTileFileResource::Future requestTile(Handle handle, std::unique_ptr<TileFileRequest> request);

    CHandleManager<CImageFileResource, Handle>& imageFiles() { return images; }
    CHandleManager<CMpfFileResource, Handle>& mpfFiles() { return mpfs; }
    CHandleManager<CCfgFileResource, Handle>& cfgFiles() { return cfgs; }
    CHandleManager<CTileFileResource, Handle>& tileFiles() { return tiles; }

private:
    struct CaseInsensitiveLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };

    // The resource of a live handle of any kind, loaded again when swapped out.
    CFileResource* loadedFile(Handle handle);
    CImageFileResource* loadedImage(Handle handle);
    CMpfFileResource* loadedMpf(Handle handle);
    CImageFileResource::Future request(Handle handle, ImageRequest request, std::uint32_t priority);

    CHandleManager<CImageFileResource, Handle> images;
    CHandleManager<CMpfFileResource, Handle> mpfs;
    CHandleManager<CCfgFileResource, Handle> cfgs;
    CHandleManager<CTileFileResource, Handle> tiles;
    std::map<std::string, Handle, CaseInsensitiveLess> names;
    // Held by openFileWithParams; recursive, so that a resource set up under it may open a file.
    std::recursive_mutex openLock;
};
