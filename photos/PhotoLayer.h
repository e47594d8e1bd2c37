#pragma once

#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"
#include "photos/PortalImageSource.h"
#include "photos/RequestGrid.h"
#include "photos/ThumbnailCache.h"

#include <QByteArray>
#include <QImage>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

class Photo;
class PhotoAtlas;
class PhotoPortal;

// The photos of the photo portal for the 2D map. The GUI thread tells the layer the area on screen;
// a worker thread of its own asks the portal for the photos of that area (cell by cell of the
// request grid once it is laid out, page by page of the area otherwise), turns the answers into
// photos and loads the thumbnails of the visible ones, from the cache folder when it has them.
// The GUI thread takes the finished photos over (mergeNewPhotos) and draws them.
//
// Threads and locks: requestLock guards the areas, the flags and the hand-over of newPhotos;
// gridLock the request grid (the worker's, but the GUI thread lays it out and marks cells);
// photosLock the photo list. The photos are shared: the worker walks a copy of the list taken under
// photosLock, so a photo that the GUI thread replaces meanwhile lives on until the walk is done;
// each photo's own lock guards its pixels, its hidden flag and its slot. No lock is held while
// another is taken, except photosLock around a photo's own lock.
class PhotoLayer : public PortalImageSource {
public:
    // The portal (not owned) answers the worker; by default the process-wide client.
    explicit PhotoLayer(PhotoPortal* portal = nullptr);
    // Stops the worker and waits for it.
    ~PhotoLayer() override;
    PhotoLayer(const PhotoLayer&) = delete;
    PhotoLayer& operator=(const PhotoLayer&) = delete;

    // --- GUI thread ---
    // Starts the worker unless it runs.
    void start();
    // Asks the worker to end after its current pass.
    void stop();
    bool isRunning() const { return running; }
    // The area on screen (longitude/latitude); a new query only when it leaves the requested area.
    void request(const BBox2D& area);
    // Whether the photos changed since the last call.
    bool takeChanged();
    // Takes the worker's new photos into the list: a photo whose id is listed already is dropped,
    // the others take the place of a hidden photo or are appended.
    void mergeNewPhotos();
    // Hides the photo at the index unless it is hidden already and gives its slot back to the atlas
    // (may be null).
    void hidePhoto(int index, PhotoAtlas* atlas);
    // Lays out the request grid over the area (longitude/latitude) and switches to grid mode.
    void setGrid(const BBox2D& area, int columns, int rows);
    // Marks the grid cells of the points to be asked for again.
    void markForRefresh(const std::vector<P2D>& points);
    void setCacheDir(const std::string& folder);
    std::string cacheDir() const { return cache.folder(); }
    // While the worker runs it clears the cache at its next pass; otherwise at once.
    void clearCache();
    // Frees what the layer holds (its photos, the new ones, the records of the request grid, whose
    // cells stay laid out and are asked for again) once the worker has ended; nothing while it runs.
    // The next request asks the portal anew.
    void release();
    // Set by the drawable each time it draws: no thumbnail is loaded while it is 0.
    void setFreeAtlasSlots(int count) { freeAtlasSlots = count; }

    // The photo list, for the drawable's walk under photosMutex. Entries are never removed.
    std::mutex& photosMutex() { return photosLock; }
    const std::vector<std::shared_ptr<Photo>>& photoList() const { return photos; }
    BBox2D viewArea() const;
    BBox2D requestedArea() const;
    bool isGridMode() const { return gridMode; }

    // --- portal images for the image viewer, using none of the layer's state ---
    // The image at the path on the host (null: the portal's); a null image when nothing came back.
    QImage loadPortalImage(const std::string& path, const std::string* host) override;
    // The size variants of base that exist, as the portal client's bit mask.
    int probePortalImageSizes(const std::string& base, const std::string& extension, const std::string* host) override;

    // --- worker side ---
    // One pass of the worker loop; the worker thread runs passes until asked to stop. Tests run
    // them one at a time without a worker.
    void workerPass();
    // The cached thumbnail's bytes when the file exists and is not older than oldest.
    QByteArray readCachedThumbnail(const std::string& name, const QDateTime& oldest);
    // Keeps the cache folder within the user's PHOTOLAYERCACHESIZE.
    void trimCache();
    void deleteCacheFiles();
    std::int64_t cacheSize() const { return cache.bytes(); }

    // The thumbnail of an image: width x height RGB rows from the top, no padding; null for a null
    // image.
    static std::unique_ptr<std::uint8_t[]> makeThumbnail(const QImage& image, int width, int height);

    static constexpr int pageSize = 100;
    static constexpr int maxPerCell = 10000;

private:
    void workerLoop();
    // Steps of a pass; each answers whether it asked the portal.
    bool loadGridCell(const BBox2D& area);
    bool loadDirectPage(const BBox2D& area);
    void loadThumbnails();
    // Loads one photo's thumbnail (cache, else portal); true when the photo took it.
    bool loadThumbnail(Photo& photo);

    PhotoPortal* portal; // not owned

    mutable std::mutex photosLock;
    std::vector<std::shared_ptr<Photo>> photos;
    std::map<std::string, int> idToIndex; // GUI thread only
    std::vector<std::shared_ptr<Photo>> newPhotos;

    // Guards the fields down to changed and the hand-over of newPhotos.
    mutable std::mutex requestLock;
    BBox2D viewAreaBox;
    BBox2D requestedAreaBox;
    bool busy = false;
    bool newPhotosReady = false;
    bool moreAvailable = false;
    bool newRequest = false;
    bool changed = false;
    int pageStart = 0; // worker only
    // Worker only: the tick of the last failed thumbnail of a photo id; tried again after
    // thumbnailRetryMs.
    std::unordered_map<std::string, std::uint32_t> thumbnailFailures;
    static constexpr std::uint32_t thumbnailRetryMs = 30000;

    std::thread worker;
    std::atomic<bool> stopRequested { false };
    std::atomic<bool> running { false };

    // Guards grid and gridGeneration.
    std::mutex gridLock;
    RequestGrid grid;
    std::uint64_t gridGeneration = 0;
    std::atomic<bool> gridMode { false };

    ThumbnailCache cache;
    std::atomic<bool> clearCacheRequested { false };
    std::atomic<int> freeAtlasSlots { 0 };
};
