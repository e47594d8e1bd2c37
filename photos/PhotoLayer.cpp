/*
 * Fetches photo lists and thumbnails on a worker thread and hands them to the GUI thread through a
 * single mailbox, newPhotos with its newPhotosReady flag. request() stores an area, a worker pass
 * fills the mailbox from the grid or from a direct page, and mergeNewPhotos() empties it into the
 * list that loadThumbnails() later walks. While the mailbox is full the worker sends no further
 * list query, so an answer is not overwritten before it is merged. A pass that asked the portal
 * for a list loads no thumbnails.
 */
#include "photos/PhotoLayer.h"

#include "app/config/ConfigManager.h"
#include "photos/Photo.h"
#include "photos/PhotoAtlas.h"
#include "photos/PhotoPortal.h"

#include <chrono>
#include <cstring>

namespace {

// Milliseconds cut to 32 bits, which wrap after about 49.7 days. The retry check subtracts
// unsigned ticks, so it survives a wrap: from 0xFFFFFF00 to 0x00000100 is still 512 ms.
std::uint32_t photoLayerTickCount()
{
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace

PhotoLayer::PhotoLayer(PhotoPortal* source)
    : portal(source ? source : PhotoPortal::locr())
{
}

PhotoLayer::~PhotoLayer()
{
    stop();
    // The thread stays joinable even after its loop has ended, and destroying a joinable
    // std::thread terminates the program.
    if (worker.joinable())
        worker.join();
}

void PhotoLayer::start()
{
    if (running)
        return;
    // A worker that ended after a stop is joined before the next one starts.
    if (worker.joinable())
        worker.join();
    // Both flags are set before the thread exists: a stale stopRequested would end the loop at
    // once, and running must already hold when start() returns, because release() and clearCache()
    // go by it.
    stopRequested = false;
    running = true;
    worker = std::thread(&PhotoLayer::workerLoop, this);
}

void PhotoLayer::stop()
{
    stopRequested = true;
}

void PhotoLayer::request(const BBox2D& area)
{
    std::lock_guard<std::mutex> guard(requestLock);
    // The worker queries by the requested box, while thumbnails go by the view box. With a
    // requested box of 0..10 on both axes, a view of 2..5 only updates viewAreaBox; a view of
    // 8..12 becomes the new requested box and raises newRequest.
    if (!requestedAreaBox.contains(area)) {
        requestedAreaBox = area;
        newRequest = true;
    }
    viewAreaBox = area;
}

bool PhotoLayer::takeChanged()
{
    std::lock_guard<std::mutex> guard(requestLock);
    // Read and reset under one lock, so a change the worker reports in between is not lost.
    const bool was = changed;
    changed = false;
    return was;
}

BBox2D PhotoLayer::viewArea() const
{
    std::lock_guard<std::mutex> guard(requestLock);
    return viewAreaBox;
}

BBox2D PhotoLayer::requestedArea() const
{
    std::lock_guard<std::mutex> guard(requestLock);
    return requestedAreaBox;
}

void PhotoLayer::mergeNewPhotos()
{
    std::vector<std::shared_ptr<Photo>> taken;
    {
        std::lock_guard<std::mutex> guard(requestLock);
        // In direct mode a page still being fetched (busy) postpones the merge. Grid mode ignores
        // busy, since it stays set over the passes that load cells.
        if (!newPhotosReady || (!gridMode && busy))
            return;
        // The swap keeps requestLock short and lets it go before photosLock is taken.
        taken.swap(newPhotos);
        newPhotosReady = false;
    }
    std::lock_guard<std::mutex> guard(photosLock);
    // The index only moves forward, so the whole batch costs one walk over the list. With A
    // visible, B hidden and C visible, new photos X and Y go to index 1 (B's place) and, after C
    // is passed, to the end at index 3.
    std::size_t hiddenFrom = 0; // entries before it are known to be visible
    for (std::shared_ptr<Photo>& photo : taken) {
        const std::string id = photo->getId();
        // The map is updated as photos are placed, so a second copy of an id within the same batch
        // is dropped as well.
        if (idToIndex.count(id))
            continue; // listed already: the new copy goes
        while (hiddenFrom < photos.size() && !photos[hiddenFrom]->isHidden())
            ++hiddenFrom;
        if (hiddenFrom < photos.size()) {
            idToIndex[id] = static_cast<int>(hiddenFrom);
            photos[hiddenFrom] = std::move(photo);
            ++hiddenFrom;
        } else {
            idToIndex[id] = static_cast<int>(photos.size());
            photos.push_back(std::move(photo));
            hiddenFrom = photos.size();
        }
    }
}

void PhotoLayer::hidePhoto(int index, PhotoAtlas* atlas)
{
    std::shared_ptr<Photo> photo;
    {
        std::lock_guard<std::mutex> guard(photosLock);
        if (index < 0 || index >= static_cast<int>(photos.size()))
            return;
        photo = photos[index];
    }
    if (!photo || photo->isHidden())
        return;
    const auto entry = idToIndex.find(photo->getId());
    if (entry == idToIndex.end())
        return;
    // The id must leave the map when the photo is hidden: its place may be reused by another
    // photo, and the same id may then be listed again.
    idToIndex.erase(entry);
    photo->setHidden(true);
    const int slot = photo->getAtlasSlot();
    photo->setAtlasSlot(-1);
    if (atlas && slot >= 0)
        atlas->free(slot);
}

void PhotoLayer::setGrid(const BBox2D& area, int columns, int rows)
{
    std::lock_guard<std::mutex> guard(gridLock);
    grid.setGrid(area, columns, rows);
    // Laying out the grid replaces its cells, so a cell pointer the worker holds across a query is
    // dead. The new generation tells it not to touch that pointer.
    ++gridGeneration;
    gridMode = true;
}

void PhotoLayer::markForRefresh(const std::vector<P2D>& points)
{
    std::lock_guard<std::mutex> guard(gridLock);
    for (const P2D& point : points)
        grid.markForRefresh(point);
}

void PhotoLayer::release()
{
    // The code below touches idToIndex and thumbnailFailures without a lock, which works only
    // while no worker runs.
    if (running)
        return;
    {
        std::lock_guard<std::mutex> guard(photosLock);
        // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
        std::vector<std::shared_ptr<Photo>>().swap(photos);
    }
    idToIndex.clear();
    thumbnailFailures.clear();
    {
        std::lock_guard<std::mutex> guard(requestLock);
        std::vector<std::shared_ptr<Photo>>().swap(newPhotos);
        newPhotosReady = false;
        moreAvailable = false;
        newRequest = false;
        busy = false;
        requestedAreaBox = BBox2D();
        pageStart = 0;
        changed = true;
    }
    std::lock_guard<std::mutex> guard(gridLock);
    grid.dropRecords();
    ++gridGeneration;
}

void PhotoLayer::setCacheDir(const std::string& folder)
{
    cache.setFolder(folder);
}

void PhotoLayer::clearCache()
{
    if (running) {
        // Left to the worker, the deletion falls between its own cache reads and writes rather
        // than in the middle of one.
        clearCacheRequested = true;
        return;
    }
    deleteCacheFiles();
}

QImage PhotoLayer::loadPortalImage(const std::string& path, const std::string* host)
{
    const QByteArray bytes = portal->downloadFile(path, host);
    // Bytes that Qt cannot decode give a null image too, so callers have one failure case to
    // check.
    return bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
}

int PhotoLayer::probePortalImageSizes(const std::string& base, const std::string& extension, const std::string* host)
{
    return portal->availableSizes(base, extension, host);
}

QByteArray PhotoLayer::readCachedThumbnail(const std::string& name, const QDateTime& oldest)
{
    return cache.read(name, oldest);
}

void PhotoLayer::trimCache()
{
    cache.trim(ConfigManager::instance()->photoLayerCacheSize);
}

void PhotoLayer::deleteCacheFiles()
{
    cache.deleteFiles();
}

std::unique_ptr<std::uint8_t[]> PhotoLayer::makeThumbnail(const QImage& image, int width, int height)
{
    if (image.isNull() || width < 1 || height < 1)
        return nullptr;
    // The aspect ratio is ignored because the result must have exactly the size asked for; the
    // check after the conversion insists on it.
    QImage scaled = image.size() == QSize(width, height)
        ? image
        : image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled = scaled.convertToFormat(QImage::Format_RGB888);
    if (scaled.isNull() || scaled.width() != width || scaled.height() != height)
        return nullptr;
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    std::unique_ptr<std::uint8_t[]> pixels(new std::uint8_t[row * height]);
    // Copied row by row because QImage aligns its scan lines to 4 bytes. At a width of 50 a row
    // holds 150 bytes of pixels but takes 152 in the image, and the result must have no padding.
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels.get() + row * y, scaled.constScanLine(y), row);
    return pixels;
}

void PhotoLayer::workerLoop()
{
    while (!stopRequested) {
        workerPass();
        if (stopRequested)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Cleared as the last act of the thread, after its final use of the layer's data, so that
    // release() may free it.
    running = false;
}

void PhotoLayer::workerPass()
{
    BBox2D area;
    bool ready = false;
    {
        std::lock_guard<std::mutex> guard(requestLock);
        area = requestedAreaBox;
        ready = newPhotosReady;
    }
    bool asked = false;
    // At most one list query is made per pass, and none while the last answer waits to be merged.
    // Those waiting passes go to thumbnails instead.
    if (!ready)
        asked = gridMode ? loadGridCell(area) : loadDirectPage(area);
    if (clearCacheRequested) {
        deleteCacheFiles();
        clearCacheRequested = false;
    }
    if (!asked)
        loadThumbnails();
}

bool PhotoLayer::loadGridCell(const BBox2D& area)
{
    std::unique_lock<std::mutex> gridGuard(gridLock);
    grid.setWindow(area);
    P2D minimum, maximum;
    GridCell* cell = grid.nextCellToLoad(minimum, maximum);
    if (cell) {
        // Trimming empties cells but does not move them, and it spares those in the window, so the
        // cell pointer stays good.
        grid.trim();
        // What the window shows already holds the memory limit: more is not asked for (and not
        // trimmed away to be asked for again).
        if (grid.isFull())
            cell = nullptr;
    }
    bool asked = false;
    if (cell) {
        {
            std::lock_guard<std::mutex> guard(requestLock);
            busy = true;
        }
        // The records held so far are the offset of the next page: a cell with 200 records asks
        // for those from 200 on.
        const int start = static_cast<int>(cell->records.size());
        const std::uint64_t generation = gridGeneration;
        // The portal is asked without the grid's lock, so that the GUI thread is never kept waiting;
        // a grid laid out anew meanwhile takes no records of the old one.
        gridGuard.unlock();
        std::vector<PortalPhotoRecord> page;
        portal->queryPhotoRecords(minimum.x, minimum.y, maximum.x, maximum.y, pageSize, start, page);
        asked = true;
        gridGuard.lock();
        if (generation == gridGeneration) {
            // The count is taken first because addRecords() empties the page. A page of 100 that
            // brings the cell to 300 records keeps needsLoad set; a page of 37 clears it, as does
            // reaching 10000.
            const std::size_t n = page.size();
            grid.addRecords(cell, page);
            // A full page leaves the cell to be asked for its next one, up to maxPerCell records.
            cell->needsLoad = n == static_cast<std::size_t>(pageSize) && cell->records.size() < std::size_t(maxPerCell);
            // The fresh tick puts this cell behind the others that still need loading, so cells
            // take turns instead of one fetching all its pages first.
            cell->loadTick = photoLayerTickCount();
            cell->loaded = true;
        }
        std::lock_guard<std::mutex> guard(requestLock);
        moreAvailable = true;
        changed = true;
    }
    bool collect = false;
    {
        std::lock_guard<std::mutex> guard(requestLock);
        // A new request is answered even when no cell needed loading: the photos are then made
        // from records the grid already holds.
        collect = moreAvailable || newRequest;
    }
    if (collect) {
        std::vector<std::shared_ptr<Photo>> collected;
        grid.collectPhotos(collected);
        gridGuard.unlock();
        std::lock_guard<std::mutex> guard(requestLock);
        newPhotos = std::move(collected);
        moreAvailable = false;
        busy = false;
        newPhotosReady = true;
        newRequest = false;
    }
    return asked;
}

bool PhotoLayer::loadDirectPage(const BBox2D& area)
{
    {
        std::lock_guard<std::mutex> guard(requestLock);
        if (!(moreAvailable || newRequest))
            return false;
        busy = true;
    }
    std::vector<std::shared_ptr<Photo>> page
        = portal->queryPhotos(area.min.x, area.min.y, area.max.x, area.max.y, pageSize, pageStart);
    bool more = false;
    // A full page means there may be more. For 250 photos the starts are 0, 100 and 200, and the
    // third page, with 50, ends the run. For exactly 200 the third page comes back empty and ends
    // it.
    if (page.size() == static_cast<std::size_t>(pageSize)) {
        pageStart += pageSize;
        more = true;
    } else {
        pageStart = 0;
    }
    std::lock_guard<std::mutex> guard(requestLock);
    newPhotos = std::move(page);
    moreAvailable = more;
    changed = true;
    busy = false;
    newPhotosReady = true;
    newRequest = false;
    return true;
}

void PhotoLayer::loadThumbnails()
{
    // A local copy, counted down as photos claim slots, since the atomic changes only when the
    // drawable reports a new count.
    int freeSlots = freeAtlasSlots;
    if (freeSlots <= 0)
        return;
    std::vector<std::shared_ptr<Photo>> walk;
    {
        std::lock_guard<std::mutex> guard(photosLock);
        walk = photos;
    }
    const std::uint32_t now = photoLayerTickCount();
    int loaded = 0;
    int tried = 0;
    for (const std::shared_ptr<Photo>& photo : walk) {
        // Four attempts, failed ones included, bound the length of a pass, so that a new request
        // or a stop is noticed soon.
        if (tried >= 4 || freeSlots <= 0)
            break;
        if (!photo)
            continue;
        if (photo->isHidden() || photo->getAtlasSlot() != -1)
            continue;
        {
            std::lock_guard<std::mutex> guard(requestLock);
            if (!viewAreaBox.contains(photo->getGeoPosition()))
                continue;
        }
        // Pixels that wait for the drawable's upload have a free slot counted for them already:
        // without this the worker went on loading every photo in view while the atlas holds a
        // hundred, and every load redrew the map.
        if (photo->hasThumbnailPixels()) {
            --freeSlots;
            continue;
        }
        // A thumbnail that could not be had is asked for again after a while, not in every pass.
        const auto failed = thumbnailFailures.find(photo->getId());
        // A failure at tick 100000 is skipped at 120000 and tried again from 130000 on. The
        // iterator stays valid through loadThumbnail(), which does not touch this map.
        if (failed != thumbnailFailures.end() && now - failed->second < thumbnailRetryMs)
            continue;
        ++tried;
        if (loadThumbnail(*photo)) {
            ++loaded;
            --freeSlots;
            if (failed != thumbnailFailures.end())
                thumbnailFailures.erase(failed);
        } else {
            thumbnailFailures[photo->getId()] = now;
        }
    }
    if (loaded > 0) {
        std::lock_guard<std::mutex> guard(requestLock);
        changed = true;
    }
}

bool PhotoLayer::loadThumbnail(Photo& photo)
{
    // A cached file older than the photo's upload is not used, so a photo uploaded again gets a
    // new thumbnail.
    const QDateTime oldest
        = QDateTime::fromString(QString::fromStdString(photo.getUploadTime()), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const std::string name = photo.getId() + ThumbnailCache::extensionFor(photo.getSource());
    const int width = photo.thumbWidth(), height = photo.thumbHeight();
    const QByteArray cached = readCachedThumbnail(name, oldest);
    if (!cached.isEmpty()) {
        const QImage image = QImage::fromData(cached);
        // A cached file that does not decode yields null here and falls through to the download.
        std::unique_ptr<std::uint8_t[]> pixels = makeThumbnail(image, width, height);
        if (pixels && photo.setThumbnailPixels(pixels, width, height))
            return true;
    }
    const std::string host = photo.getServerHost();
    const QByteArray bytes = portal->downloadFile(photo.thumbnailPath(), host.empty() ? nullptr : &host);
    if (bytes.isEmpty())
        return false;
    const QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return false;
    std::unique_ptr<std::uint8_t[]> pixels = makeThumbnail(image, width, height);
    if (!pixels || !photo.setThumbnailPixels(pixels, width, height))
        return false;
    // The image is stored as downloaded, before scaling, so a later read scales it again. The
    // folder is trimmed only when it has grown, and a failed store does not fail the thumbnail.
    if (cache.store(name, image))
        trimCache();
    return true;
}
