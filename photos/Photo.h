#pragma once

#include "geometry/base/P2D.h"
#include "photos/PortalPhotoRecord.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

// One picture of the photo portal as the 2D map shows it: its position, the portal's texts about it,
// where its files lie on the portal's image server, and the state the photo layer and its drawable
// keep for it. Texts and positions are written once before the photo is shared between the layer's
// worker and the GUI thread; the thumbnail pixels, `hidden` and the atlas slot change under `lock`
// (every member function below that touches them takes it); the draw state belongs to the GUI thread.
class Photo {
public:
    static constexpr int defaultThumbSize = 100;

    Photo() = default;
    virtual ~Photo();
    Photo(const Photo&) = delete;
    Photo& operator=(const Photo&) = delete;

    // Stores the geographic position (x longitude, y latitude) and derives the map position from it.
    void setPosition(const P2D& geo);
    P2D getGeoPosition() const { return portal.position; }
    P2D getMapPosition() const { return mapPosition; }

    // The texts and the source of a portal record; the position only when the record has one other
    // than (0, 0), so that a photo without a readable position keeps a map position of (0, 0).
    void assign(const PortalPhotoRecord& record);
    // The record of this photo (position, the twelve texts, source).
    const PortalPhotoRecord& toRecord() const { return portal; }

    std::string getId() const { return portal.id; }
    std::string getFileName() const { return portal.fileName; }
    std::string getTitle() const { return portal.title; }
    std::string getDescription() const { return portal.description; }
    std::string getPlaceName() const { return portal.placeName; }
    std::string getUserName() const { return portal.userName; }
    std::string getUploadTime() const { return portal.uploadTime; }
    std::string getCreationTime() const { return portal.creationTime; }
    std::string getPageUrl() const { return portal.pageUrl; }
    std::string getServerHost() const { return portal.serverHost; }
    std::string getServerPath() const { return portal.serverPath; }
    std::string getFileExtension() const { return portal.fileExtension; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    int getSource() const { return portal.source; }
    void setSize(int w, int h)
    {
        width = w;
        height = h;
    }

    // serverPath + id + "_SQ." + fileExtension: the square thumbnail on the photo's server.
    std::string thumbnailPath() const;

    // Sets `hidden` and drops the thumbnail pixels; hiding also clears the hover and spread state.
    // The atlas slot keeps its value: the caller frees it.
    void setHidden(bool hide);
    bool isHidden() const;

    int thumbWidth() const { return thumbW; }
    int thumbHeight() const { return thumbH; }
    // Takes the RGB pixels (thumbWidth x thumbHeight x 3 bytes, rows from the top) when the size
    // matches: true and the photo owns them (older pixels are freed). Otherwise false and `pixels`
    // stays with the caller.
    bool setThumbnailPixels(std::unique_ptr<uint8_t[]>& pixels, int w, int h);
    bool hasThumbnailPixels() const;

    // Moves the thumbnail pixels into the atlas: a photo without a slot gets one from
    // `atlas->allocate(pixels)` (-1 when the atlas is full), and the pixels are dropped either way,
    // so a photo that found no slot loads its thumbnail again later. Nothing without an atlas or
    // pixels. A template so that any atlas with an `int allocate(const uint8_t*)` serves.
    template<class Atlas> void uploadToAtlas(Atlas* atlas)
    {
        std::lock_guard<std::mutex> guard(lock);
        if (!atlas || !thumbPixels)
            return;
        if (atlasSlot == -1)
            atlasSlot = atlas->allocate(thumbPixels.get());
        thumbPixels.reset();
    }
    int getAtlasSlot() const;
    // The layer sets -1 after it freed the slot.
    void setAtlasSlot(int slot);

    // One step of the hover animation (0.2); false when it was already at its end.
    bool zoomIn();
    bool zoomOut();
    P2D getSpreadOffset() const { return spreadOffset; }

    // Draw state of the drawable (GUI thread only).
    float hoverZoom = 0.0f;
    float hoverZoomFull = 0.0f; // 1 once hoverZoom reached 1, 0 once it reached 0
    bool pickedAtClick = false;
    bool hovered = false;
    P2D spreadOffset;
    bool spread = false;
    bool drawnAsIcon = false; // drawn as the portal icon in the current frame

private:
    PortalPhotoRecord portal; // position (geographic), texts and source (1 Locr, 2 Flickr, else the third)
    P2D mapPosition;
    int width = 0;
    int height = 0;
    int thumbW = defaultThumbSize;
    int thumbH = defaultThumbSize;

    // Guards thumbPixels, hidden and atlasSlot.
    mutable std::mutex lock;
    std::unique_ptr<uint8_t[]> thumbPixels;
    int atlasSlot = -1;
    bool hidden = true;
};
