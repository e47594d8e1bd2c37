/*
 * Keeps one portal photo's record, map position, thumbnail pixels and hover zoom. Pixels, hidden
 * flag and atlas slot are accessed under one mutex.
 */
#include "photos/Photo.h"

#include "geoobjects/coords/CoordManager.h"

Photo::~Photo() = default;

void Photo::setPosition(const P2D& geo)
{
    portal.position = geo;
    // Both positions change together; writing portal.position alone would leave the map position
    // stale.
    CoordManager::instance()->geoToMap(geo, mapPosition);
}

void Photo::assign(const PortalPhotoRecord& record)
{
    portal = record;
    // Exactly 0/0 counts as no position and keeps the former map position.
    if (record.position.x != 0.0 || record.position.y != 0.0)
        setPosition(record.position);
}

std::string Photo::thumbnailPath() const
{
    // serverPath must end in a slash: "/folder/" and id "12" give "/folder/12_SQ.jpg".
    return portal.serverPath + portal.id + "_SQ." + portal.fileExtension;
}

void Photo::setHidden(bool hide)
{
    std::lock_guard<std::mutex> guard(lock);
    hidden = hide;
    // Dropped when showing as well as hiding.
    thumbPixels.reset();
    if (hide) {
        hoverZoom = 0.0f;
        hoverZoomFull = 0.0f;
        pickedAtClick = false;
        hovered = false;
        spread = false;
    }
}

bool Photo::isHidden() const
{
    std::lock_guard<std::mutex> guard(lock);
    return hidden;
}

bool Photo::setThumbnailPixels(std::unique_ptr<uint8_t[]>& pixels, int w, int h)
{
    std::lock_guard<std::mutex> guard(lock);
    // On false the caller still owns the pixels.
    if (w != thumbW || h != thumbH || !pixels)
        return false;
    thumbPixels = std::move(pixels);
    return true;
}

bool Photo::hasThumbnailPixels() const
{
    std::lock_guard<std::mutex> guard(lock);
    return thumbPixels != nullptr;
}

int Photo::getAtlasSlot() const
{
    std::lock_guard<std::mutex> guard(lock);
    return atlasSlot;
}

void Photo::setAtlasSlot(int slot)
{
    std::lock_guard<std::mutex> guard(lock);
    atlasSlot = slot;
}

bool Photo::zoomIn()
{
    if (hoverZoom >= 1.0f)
        return false;
    hoverZoom += 0.2f;
    // Five steps of 0.2 in float land a hair below 1: the last step counts as arrived.
    if (hoverZoom >= 1.0f - 1e-4f) {
        hoverZoom = 1.0f;
        hoverZoomFull = 1.0f;
    }
    return true;
}

bool Photo::zoomOut()
{
    if (hoverZoom <= 0.0f)
        return false;
    hoverZoom -= 0.2f;
    // hoverZoomFull changes only at the ends, so it stays 1 from 0.8 down to 0.2.
    if (hoverZoom <= 1e-4f) {
        hoverZoom = 0.0f;
        hoverZoomFull = 0.0f;
    }
    return true;
}
