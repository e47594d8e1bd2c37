/*
 * Keeps one handle for each file name and routes operations to one of four handle managers by the
 * kind number in the handle. Opening goes through openFileWithParams, which enters the name in the
 * map first and then creates the resource. Later calls reach that resource through loadedFile and
 * its typed forms or, for tile sets and pixel requests, through lockResource paired with
 * unlockResource. Opening and closing change the name map under openLock. The getters answer a
 * neutral value when the handle doesn't lead to a resource of the right sort.
 */
#include "resources/files/CFileManager.h"

#include "resources/files/CHeightfieldTileFileResource.h"
#include "resources/files/CImageFileResourceQTF.h"
#include "resources/files/ImageFileResourceFactory.h"

#include <ace/Recursive_Thread_Mutex.h>
#include <ace/Singleton.h>

#include <cerrno>
#include <cmath>
#include <strings.h>

namespace {

CImageFileResource* makeImage(const FileOpenParams& params)
{
    return createImageFileResource(params.fileName.c_str());
}

CMpfFileResource* makeMpf(const FileOpenParams&)
{
    return new CMpfFileResource();
}

CCfgFileResource* makeCfg(const FileOpenParams&)
{
    return new CCfgFileResource();
}

// The factory answers null for a name that isn't of the qthf kind; openFileWithParams makes the
// same test before it uses this manager.
CTileFileResource* makeTiles(const FileOpenParams& params)
{
    return createHeightfieldTileFileResource(params);
}

// The constructor gives these numbers to the managers and the switches on handle.kind() test them,
// so a new kind needs a value here, a manager and a case in those switches.
enum Kind : std::uint32_t { imageKind = 0, mpfKind = 1, cfgKind = 2, tileKind = 3 };

} // namespace

// Two names are one key when neither sorts before the other, so "Alps.cfg" and "ALPS.CFG" share an
// entry. Only the text counts: a relative and an absolute path to one file are two keys.
bool CFileManager::CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const
{
    return ::strcasecmp(a.c_str(), b.c_str()) < 0;
}

CFileManager::CFileManager()
    : images(&makeImage, imageKind)
    , mpfs(&makeMpf, mpfKind)
    , cfgs(&makeCfg, cfgKind)
    , tiles(&makeTiles, tileKind)
{
}

CFileManager::~CFileManager()
{
    names.clear();
}

CFileManager* CFileManager::instance()
{
    CFileManager* manager = ACE_Singleton<CFileManager, ACE_Recursive_Thread_Mutex>::instance();
    if (!manager)
        errno = ENOMEM;
    return manager;
}

void CFileManager::setMemoryBudget(std::uint32_t bytes)
{
    // With 1000 bytes the images get 700 and the other three managers 100 each. A float has 24
    // significant bits, so budgets above 16777216 may be rounded before the shares are taken.
    const float value = static_cast<float>(bytes);
    images.setMemoryBudget(static_cast<std::uint32_t>(std::floor(0.7f * value)));
    const auto tenth = static_cast<std::uint32_t>(std::floor(0.1f * value));
    mpfs.setMemoryBudget(tenth);
    cfgs.setMemoryBudget(tenth);
    tiles.setMemoryBudget(tenth);
}

CFileManager::Handle CFileManager::openFile(
    const char* fileName, bool waitForHeader, std::int32_t threadCount, std::int32_t threadPriority)
{
    FileOpenParams params;
    // A std::string can't be built from a null pointer, so a null name becomes an empty one.
    params.fileName = fileName ? fileName : "";
    params.waitForHeader = waitForHeader;
    switch (fileKindFromName(params.fileName)) {
    case fileKindEpf:
    case fileKindEpc:
    case fileKindMpf:
    case fileKindCfg:
        // The thread values stay at the defaults of FileOpenParams, and the caller's two arguments
        // are dropped.
        break;
    default:
        params.threadCount = threadCount;
        params.threadPriority = threadPriority;
        break;
    }
    return openFileWithParams(params);
}

CFileManager::Handle CFileManager::openFileWithParams(const FileOpenParams& params)
{
    // Held until the resource is complete, so of two threads opening the same name the second
    // waits and then finds the finished entry instead of creating another resource.
    std::lock_guard<std::recursive_mutex> guard(openLock);
    // The name goes in with a null handle before anything is created. Because the lock is
    // recursive, an open of the same name from within the creation finds this placeholder and gets
    // the null handle rather than recursing without end. References into a std::map survive
    // further insertions, so entry stays usable if other files are opened meanwhile.
    auto inserted = names.emplace(params.fileName, Handle());
    Handle& entry = inserted.first->second;
    // A known name ends here with the error text untouched and the other parameters ignored: a
    // second open with another thread count gets the resource as it was first set up.
    if (!inserted.second)
        return entry;

    Handle handle;
    bool created = false;
    const char* message = nullptr;
    switch (fileKindFromName(params.fileName)) {
    case fileKindEpf:
    case fileKindEpc:
        message = "unsupported type";
        break;
    case fileKindMpf:
        created = mpfs.createResource(handle, params) != nullptr;
        if (!created)
            message = mpfs.getError();
        break;
    case fileKindCfg:
        created = cfgs.createResource(handle, params) != nullptr;
        if (!created)
            message = cfgs.getError();
        break;
    case fileKindQthf:
        created = tiles.createResource(handle, params) != nullptr;
        if (!created)
            message = tiles.getError();
        break;
    default:
        created = images.createResource(handle, params) != nullptr;
        if (!created)
            message = images.getError();
        break;
    }
    if (!created) {
        // The message is passed as an argument, not as the format, because it may contain a file
        // name with a percent sign.
        setError("%s", message ? message : "unsupported type");
        entry = Handle();
        return entry;
    }
    entry = handle;
    return entry;
}

void CFileManager::lockFile(Handle handle)
{
    switch (handle.kind()) {
    case imageKind:
        images.lockResource(handle);
        break;
    case mpfKind:
        mpfs.lockResource(handle);
        break;
    case cfgKind:
        cfgs.lockResource(handle);
        break;
    case tileKind:
        tiles.lockResource(handle);
        break;
    default:
        break;
    }
}

std::uint32_t CFileManager::unlockFile(Handle handle)
{
    switch (handle.kind()) {
    case imageKind:
        return images.unlockResource(handle);
    case mpfKind:
        return mpfs.unlockResource(handle);
    case cfgKind:
        return cfgs.unlockResource(handle);
    case tileKind:
        return tiles.unlockResource(handle);
    default:
        return 0;
    }
}

// Hands out a bare pointer and takes no lock for the caller, so the callers here use it at once
// and don't store it.
CFileResource* CFileManager::loadedFile(Handle handle)
{
    switch (handle.kind()) {
    case imageKind:
        return images.getLoadedResource(handle);
    case mpfKind:
        return mpfs.getLoadedResource(handle);
    case cfgKind:
        return cfgs.getLoadedResource(handle);
    case tileKind:
        return tiles.getLoadedResource(handle);
    default:
        return nullptr;
    }
}

CImageFileResource* CFileManager::loadedImage(Handle handle)
{
    return handle.kind() == imageKind ? images.getLoadedResource(handle) : nullptr;
}

CMpfFileResource* CFileManager::loadedMpf(Handle handle)
{
    return handle.kind() == mpfKind ? mpfs.getLoadedResource(handle) : nullptr;
}

void CFileManager::closeFile(Handle handle)
{
    std::lock_guard<std::recursive_mutex> guard(openLock);
    CFileResource* file = loadedFile(handle);
    if (!file)
        return;
    // The name has to be erased before the release, since the pointer leads into the string that
    // the resource owns. The map finds the entry whatever the letter case in which the file was
    // opened.
    if (const char* name = file->fileName())
        names.erase(name);
    switch (handle.kind()) {
    case imageKind:
        images.releaseResource(handle);
        break;
    case mpfKind:
        mpfs.releaseResource(handle);
        break;
    case cfgKind:
        cfgs.releaseResource(handle);
        break;
    // Only the tile kind can arrive here, because loadedFile answers null for a kind outside the
    // four and the method has then already returned.
    default:
        tiles.releaseResource(handle);
        break;
    }
}

const char* CFileManager::getFileName(Handle handle)
{
    CFileResource* file = loadedFile(handle);
    return file ? file->fileName() : nullptr;
}

// Judged by the stored file name alone; the content isn't looked at.
bool CFileManager::isEcwFile(Handle handle)
{
    CFileResource* file = loadedFile(handle);
    return file && file->fileKind() == fileKindEcw;
}

bool CFileManager::isHeightfieldTileFile(Handle handle)
{
    CFileResource* file = loadedFile(handle);
    return file && file->fileKind() == fileKindQthf;
}

std::int32_t CFileManager::getImageWidth(Handle handle)
{
    CImageFileResource* image = loadedImage(handle);
    return image ? image->imageWidth() : 0;
}

std::int32_t CFileManager::getImageHeight(Handle handle)
{
    CImageFileResource* image = loadedImage(handle);
    return image ? image->imageHeight() : 0;
}

bool CFileManager::isImageRGB(Handle handle)
{
    CImageFileResource* image = loadedImage(handle);
    return image && image->isRGB();
}

bool CFileManager::isImageRGBA(Handle handle)
{
    CImageFileResource* image = loadedImage(handle);
    return image && image->isRGBA();
}

bool CFileManager::isImageLuminance(Handle handle)
{
    CImageFileResource* image = loadedImage(handle);
    return image && image->isLuminance();
}

const char* CFileManager::getMpfBaseName(Handle handle)
{
    CMpfFileResource* mpf = loadedMpf(handle);
    return mpf ? mpf->baseName.c_str() : nullptr;
}

bool CFileManager::getMpfFlag(Handle handle)
{
    CMpfFileResource* mpf = loadedMpf(handle);
    return mpf && mpf->partsEnciphered;
}

// The whole condition before the question mark is tested first, so an index other than 0 or 1
// gives 0 and never reaches the array. The size, parts and offset getters work the same way.
std::int32_t CFileManager::getMpfResolution(Handle handle, int i)
{
    CMpfFileResource* mpf = loadedMpf(handle);
    return mpf && (i == 0 || i == 1) ? mpf->resolution[i] : 0;
}

std::int32_t CFileManager::getMpfSize(Handle handle, int i)
{
    CMpfFileResource* mpf = loadedMpf(handle);
    return mpf && (i == 0 || i == 1) ? mpf->size[i] : 0;
}

std::int32_t CFileManager::getMpfParts(Handle handle, int i)
{
    CMpfFileResource* mpf = loadedMpf(handle);
    return mpf && (i == 0 || i == 1) ? mpf->parts[i] : 0;
}

std::int32_t CFileManager::getMpfOffset(Handle handle, int i)
{
    CMpfFileResource* mpf = loadedMpf(handle);
    return mpf && (i == 0 || i == 1) ? mpf->offset[i] : 0;
}

std::int16_t CFileManager::getMpfFileFormat(Handle handle)
{
    CMpfFileResource* mpf = loadedMpf(handle);
    return mpf ? mpf->fileFormat : 0;
}

std::int16_t CFileManager::getMpfMaxLevel(Handle handle)
{
    CMpfFileResource* mpf = loadedMpf(handle);
    return mpf ? mpf->maxLevel : 0;
}

const CActTexArea& CFileManager::getMpfArea(Handle handle)
{
    // The method returns a reference, so the fallback must outlive the call; a static does. In the
    // other case the reference leads into the descriptor and is good only as long as that resource
    // is.
    static const CActTexArea defaultArea;
    CMpfFileResource* mpf = loadedMpf(handle);
    return mpf ? mpf->area : defaultArea;
}

void CFileManager::setMpfBaseFolder(Handle handle, const char* folder)
{
    if (CMpfFileResource* mpf = loadedMpf(handle))
        mpf->setBaseFolder(folder);
}

// Only leaves a mark. A heightfield tile set acts on it at its next tile read, where readTileData
// loads the container list again and clears the flag.
void CFileManager::setFileFlag(Handle handle)
{
    if (CFileResource* file = loadedFile(handle))
        file->fileFlag = 1;
}

namespace {

// Runs read on the tile set of the handle while it is locked, when it is of the wanted type.
template<class Resource, class Manager, class Handle, class Read, class Value>
Value readLocked(Manager& manager, Handle handle, int type, Read read, Value nothing)
{
    // The lock keeps the resource in place while read runs. When it fails there is nothing to
    // unlock, hence the early return.
    auto* resource = manager.lockResource(handle);
    if (!resource)
        return nothing;
    // One manager holds resources of several classes, so the type number must match before the
    // cast. The result is copied into value here, because the resource mustn't be touched after
    // the unlock.
    Value value = resource->type() == type ? read(static_cast<Resource&>(*resource)) : nothing;
    manager.unlockResource(handle);
    return value;
}

} // namespace

// An ordinary image has the same handle kind as an image tile set; the type number 19 tells them
// apart, and the ordinary image gives an empty box.
BBox2D CFileManager::getQtfModelBBox(Handle handle)
{
    return readLocked<CImageFileResourceQTF>(
        images, handle, 19, [](CImageFileResourceQTF& q) { return q.modelBox; }, BBox2D());
}

BBox2D CFileManager::getQtfQuadtreeBBox(Handle handle)
{
    return readLocked<CImageFileResourceQTF>(
        images, handle, 19, [](CImageFileResourceQTF& q) { return q.quadtreeBox; }, BBox2D());
}

std::int32_t CFileManager::getQtfTileWidth(Handle handle)
{
    return readLocked<CImageFileResourceQTF>(
        images, handle, 19, [](CImageFileResourceQTF& q) { return q.tileWidth; }, std::int32_t(0));
}

std::int32_t CFileManager::getQtfTileHeight(Handle handle)
{
    return readLocked<CImageFileResourceQTF>(
        images, handle, 19, [](CImageFileResourceQTF& q) { return q.tileHeight; }, std::int32_t(0));
}

std::int32_t CFileManager::getQtfMaxQuadtreeDepth(Handle handle)
{
    return readLocked<CImageFileResourceQTF>(
        images, handle, 19, [](CImageFileResourceQTF& q) { return q.maxQuadtreeDepth; }, std::int32_t(0));
}

BBox3D CFileManager::getHeightfieldModelBBox(Handle handle)
{
    return readLocked<CHeightfieldTileFileResource>(
        tiles, handle, 23, [](CHeightfieldTileFileResource& h) { return h.modelBox; }, BBox3D());
}

BBox3D CFileManager::getHeightfieldQuadtreeBBox(Handle handle)
{
    return readLocked<CHeightfieldTileFileResource>(
        tiles, handle, 23, [](CHeightfieldTileFileResource& h) { return h.quadtreeBox; }, BBox3D());
}

// The value 0 is ambiguous: it comes back for an unsuitable handle and also for a tile set whose
// file names no such value.
double CFileManager::getHeightfieldNoHeightValue(Handle handle)
{
    return readLocked<CHeightfieldTileFileResource>(
        tiles, handle, 23, [](CHeightfieldTileFileResource& h) { return h.noHeightValue; }, 0.0);
}

double CFileManager::getHeightfieldMaxDepth(Handle handle)
{
    return readLocked<CHeightfieldTileFileResource>(
        tiles, handle, 23, [](CHeightfieldTileFileResource& h) { return static_cast<double>(h.maxQuadtreeDepth); },
        0.0);
}

double CFileManager::getHeightfieldRealDepth(Handle handle)
{
    return readLocked<CHeightfieldTileFileResource>(
        tiles, handle, 23, [](CHeightfieldTileFileResource& h) { return static_cast<double>(h.realQuadtreeDepth); },
        0.0);
}

// The four public forms end here once they have set the channel count. A caller always gets a
// future it can wait on: when the handle can't be locked as an image, the future is already set,
// with the request copied back and valid false.
CImageFileResource::Future CFileManager::request(Handle handle, ImageRequest values, std::uint32_t priority)
{
    CImageFileResource::Future future;
    CImageFileResource* image = handle.kind() == imageKind ? images.lockResource(handle) : nullptr;
    if (!image) {
        ImageFileData failed;
        failed.request = values;
        failed.valid = false;
        future.set(failed);
        return future;
    }
    // Taking a request may change what the resource reports as its memory. The size is read before
    // and after, and the manager is given the old one so that it can correct its account; this
    // happens before the unlock, while the image is still held.
    const std::uint32_t before = image->memorySize();
    image->requestImage(future, values, priority);
    if (image->memorySize() != before)
        images.updateMemorySize(handle, before);
    images.unlockResource(handle);
    return future;
}

CImageFileResource::Future CFileManager::requestImageRGBA(
    Handle handle, const ImageRequest& request, std::uint32_t priority)
{
    ImageRequest values = request;
    values.channels = 4;
    // The parameter named request hides the method of that name, so the call needs this.
    return this->request(handle, values, priority);
}

CImageFileResource::Future CFileManager::requestImageRGB(
    Handle handle, const ImageRequest& request, std::uint32_t priority)
{
    ImageRequest values = request;
    values.channels = 3;
    // The result has no alpha channel, so whatever alpha the caller put in the request is
    // overwritten in the copy.
    values.alpha = 255;
    return this->request(handle, values, priority);
}

CImageFileResource::Future CFileManager::requestImageLuminanceAlpha(
    Handle handle, const ImageRequest& request, std::uint32_t priority)
{
    ImageRequest values = request;
    values.channels = 2;
    return this->request(handle, values, priority);
}

CImageFileResource::Future CFileManager::requestImageLuminance(
    Handle handle, const ImageRequest& request, std::uint32_t priority)
{
    ImageRequest values = request;
    values.channels = 1;
    values.alpha = 255;
    return this->request(handle, values, priority);
}

// Follows the same pattern as request for tile sets. The request is owned by this call from the
// start, so when the handle is unsuitable it is destroyed on return and the caller can't use it
// again.
CTileFileResource::Future CFileManager::requestTile(Handle handle, std::unique_ptr<TileFileRequest> request)
{
    CTileFileResource::Future future;
    CTileFileResource* tileSet = handle.kind() == tileKind ? tiles.lockResource(handle) : nullptr;
    if (!tileSet) {
        future.set(std::make_shared<TileFileData>());
        return future;
    }
    const std::uint32_t before = tileSet->memorySize();
    // After the move request is empty; nothing below may read it.
    tileSet->requestTile(future, std::move(request));
    if (tileSet->memorySize() != before)
        tiles.updateMemorySize(handle, before);
    tiles.unlockResource(handle);
    return future;
}
