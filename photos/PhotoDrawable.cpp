#include "photos/PhotoDrawable.h"

#include "engine3d/core/DispManager.h"
#include "geometry/base/FreePlace.h"
#include "geoobjects/GeoObjectManager.h"
#include "photos/Locr.h"
#include "photos/Photo.h"
#include "photos/PhotoAtlas.h"
#include "photos/PhotoAtlasTexture.h"
#include "photos/PhotoLayer.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include <malloc.h>

namespace {

PhotoDrawable::ViewerMaker& photoDrawableViewerMaker()
{
    static PhotoDrawable::ViewerMaker maker;
    return maker;
}

} // namespace

// The shadows, squares and frames of the photos of one pass, relative to the first photo's position
// (which the matrix takes, as it took each photo's when they were drawn one by one), drawn in three
// calls. One by one, three calls a photo with texturing switched off and on around each, Mesa's
// software renderer kept memory for each call and went on growing: 4 x 10^4 photos in view, 860 MB
// after half a minute, kept after the layer was switched off; in three calls a pass the program
// stays at 430 MB, and the renderer keeps about 60 MB after the layer is off.
struct PhotoBatch {
    P2D origin;
    std::vector<float> shadows; // x, y of 4 corners a photo
    std::vector<float> squares; // the same for the photo itself
    std::vector<float> texCoords; // u, v of its 4 corners
    std::vector<unsigned char> shadowColours; // r, g, b, a of each corner
    std::vector<unsigned char> squareColours;
    std::vector<unsigned char> frameColours; // of each corner of the square
    std::vector<GLuint> frames; // the corners of the 4 lines of each frame

    bool empty() const { return shadows.empty(); }
    void add(double x, double y, double scale, double shift, const double corners[8], const double coords[8],
        float alpha, const float frame[3])
    {
        if (empty())
            origin = P2D(x, y);
        const auto byte
            = [](float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        const double ox = x - origin.x, oy = y - origin.y;
        const GLuint first = static_cast<GLuint>(squares.size() / 2);
        for (int k = 0; k < 4; ++k) {
            shadows.push_back(static_cast<float>(ox + scale * (shift + corners[2 * k])));
            shadows.push_back(static_cast<float>(oy + scale * (-shift + corners[2 * k + 1])));
            squares.push_back(static_cast<float>(ox + scale * corners[2 * k]));
            squares.push_back(static_cast<float>(oy + scale * corners[2 * k + 1]));
            texCoords.push_back(static_cast<float>(coords[2 * k]));
            texCoords.push_back(static_cast<float>(coords[2 * k + 1]));
            shadowColours.insert(shadowColours.end(), { 0, 0, 0, byte(0.4f * alpha) });
            squareColours.insert(squareColours.end(), { 255, 255, 255, byte(alpha) });
            frameColours.insert(
                frameColours.end(), { byte(frame[0]), byte(frame[1]), byte(frame[2]), byte(0.5f * alpha) });
            // The outline 0, 1, 2, 3, 0 as four lines.
            frames.push_back(first + k);
            frames.push_back(first + (k + 1) % 4);
        }
    }
    void clear()
    {
        for (std::vector<float>* v : { &shadows, &squares, &texCoords })
            v->clear();
        for (std::vector<unsigned char>* v : { &shadowColours, &squareColours, &frameColours })
            v->clear();
        frames.clear();
    }
};

void PhotoDrawable::setViewerMaker(ViewerMaker maker)
{
    photoDrawableViewerMaker() = std::move(maker);
}

PhotoDrawable::PhotoDrawable(PhotoPortal* portal, PhotoAtlasTexture* texture)
    : atlasTexture(texture ? texture : PhotoAtlasTexture::openGL())
    , layer(std::make_unique<PhotoLayer>(portal))
{
    layer->start();
}

PhotoDrawable::~PhotoDrawable()
{
    imageViewer.reset();
    atlas.reset();
    iconPixels.clear();
    if (iconTexture != 0)
        atlasTexture->destroy(iconTexture);
    layer.reset();
}

void PhotoDrawable::setQuadSize(double width, double height)
{
    halfWidth = width / 2;
    halfHeight = height / 2;
    const double corners[8]
        = { -halfWidth, -halfHeight, halfWidth, -halfHeight, halfWidth, halfHeight, -halfWidth, halfHeight };
    std::copy(corners, corners + 8, quadCorners);
}

void PhotoDrawable::setIconImage(const unsigned char* pixels, int width, int height)
{
    iconPixels.clear();
    iconWidth = iconHeight = 0;
    if (!pixels || width <= 0 || height <= 0)
        return;
    iconPixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 3);
    iconWidth = width;
    iconHeight = height;
}

void PhotoDrawable::createAtlas(int textureSize, int /*cellSize*/)
{
    if (atlas)
        return;
    int size = textureSize;
    const int maximum = atlasTexture->maxSize();
    if (maximum > 0)
        size = std::min(size, maximum);
    // Every thumbnail buffer fills exactly one cell, so the cells take the thumbnails' size whatever
    // the product setting says.
    atlas = std::make_unique<PhotoAtlas>(size, size, Photo::defaultThumbSize, Photo::defaultThumbSize, atlasTexture);
}

void PhotoDrawable::setClient(const std::string& name)
{
    clientName = name;
    Locr::instance()->setClient(name);
}

void PhotoDrawable::setCacheDir(const std::string& folder)
{
    cacheDir = folder;
    layer->setCacheDir(folder);
}

double PhotoDrawable::cameraHeight() const
{
    const DispManager* manager = displayManager();
    return manager ? manager->camera().eye.z : 0.0;
}

void PhotoDrawable::requestArea(const BBox2D& area)
{
    if (loadDistance >= cameraHeight())
        layer->request(area);
}

void PhotoDrawable::setEnabled(bool on)
{
    enabled = on;
    if (on) {
        released = false;
        return;
    }
    layer->stop();
    releaseWhenStopped();
}

void PhotoDrawable::releaseWhenStopped()
{
    if (enabled || released || layer->isRunning())
        return;
    if (atlas)
        atlas->release();
    pickedPhoto = nullptr;
    topPhoto = nullptr;
    pickedShared.reset();
    layer->release();
    released = true;
    // What was freed goes back to the system: the allocator keeps small blocks for itself otherwise,
    // and the process would stay as large as it was with the layer on.
    malloc_trim(0);
}

void PhotoDrawable::update()
{
    // A worker busy with a slow reply when the layer was switched off ends later: then.
    releaseWhenStopped();
    if (!(loadDistance >= cameraHeight()))
        return;
    // Steps of 0.2 in float do not add up to 0 and 1 exactly; the ends are snapped, since a factor
    // left a hair above 0 would keep every photo that was not spread from being picked.
    const float spreadBefore = spreadFactor;
    spreadFactor = spreadActive ? spreadFactor + 0.2f : spreadFactor - 0.2f;
    if (spreadFactor < 0.1f)
        spreadFactor = 0.0f;
    else if (spreadFactor > 0.9f)
        spreadFactor = 1.0f;
    layer->mergeNewPhotos();
    // Photos moving apart or back, like new ones and a hover zoom, need the next frame.
    if (layer->takeChanged() || needsRepaint || spreadFactor != spreadBefore)
        GeoObjectManager::instance()->setRedraw2D(true);
}

void PhotoDrawable::mouseEvent(double x, double y, int kind)
{
    mouseX = x;
    mouseY = y;
    if (kind == 0) {
        spreadActive = false;
        clickState = 3;
    } else if (kind == 3) {
        spreadActive = false;
        clickState = -1;
    }
    if (spreadActive && !spreadArea.contains(P2D(x, y)))
        spreadActive = false;
}

void PhotoDrawable::markForRefresh(const std::vector<P2D>& points)
{
    layer->markForRefresh(points);
}

void PhotoDrawable::clearCache()
{
    layer->clearCache();
}

void PhotoDrawable::hidePhoto(int index)
{
    layer->hidePhoto(index, atlas.get());
}

void PhotoDrawable::draw()
{
    if (!enabled || !isVisible()) {
        layer->stop();
        if (enabled)
            return;
        if (atlas)
            atlas->release();
        {
            std::lock_guard<std::mutex> guard(layer->photosMutex());
            for (const std::shared_ptr<Photo>& photo : layer->photoList())
                if (photo)
                    photo->setAtlasSlot(-1);
        }
        releaseWhenStopped();
        return;
    }
    layer->start();
    layer->setFreeAtlasSlots(atlas ? atlas->slotCount() - atlas->usedCount() : 0);
    needsRepaint = false;

    const double h = cameraHeight();
    if (h > loadDistance)
        return;
    const bool iconMode = h > iconDistance;
    layer->mergeNewPhotos();
    // Only this thread changes the list; the worker copies it under the lock, so reading it here
    // needs no lock.
    const std::vector<std::shared_ptr<Photo>>& photos = layer->photoList();
    if (photos.empty())
        return;

    // A photo at rest covers half the icon's pixel size on screen at any zoom.
    const DispManager* manager = displayManager();
    double viewportHeight = manager ? manager->viewportHeight : 0;
    if (viewportHeight < 1 && manager)
        viewportHeight = manager->camera().height;
    const double fov = manager ? manager->camera().fovY : 45.0;
    const double unitsPerPixel
        = viewportHeight >= 1 ? 2 * h * std::tan(fov * M_PI / 180.0) / std::floor(viewportHeight) : 0.0;
    setQuadSize(iconWidth * unitsPerPixel, iconHeight * unitsPerPixel);

    if (iconTexture == 0 && !iconPixels.empty()) {
        iconTexture = atlasTexture->create(iconWidth, iconHeight);
        if (iconTexture != 0)
            atlasTexture->replace(iconTexture, 0, 0, iconWidth, iconHeight, iconPixels.data());
        iconPixels.clear();
        iconPixels.shrink_to_fit();
    }
    if (iconTexture != 0) {
        atlasTexture->bind(iconTexture);
        glEnable(GL_TEXTURE_2D);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_DOUBLE, 0, quadCorners);
    glTexCoordPointer(2, GL_DOUBLE, 0, quadTexCoords);
    const double wholeIcon[8] = { 0, 0, 1, 0, 1, 1, 0, 1 };
    std::copy(wholeIcon, wholeIcon + 8, quadTexCoords);
    glColor4f(1, 1, 1, 1);
    pickCount = 0;
    pickedPhoto = nullptr;
    pickedShared.reset();
    hoverCount = 0;
    topPhoto = nullptr;
    photosBeforeTop = 0;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    const BBox2D view = layer->viewArea();
    const BBox2D requested = layer->requestedArea();
    // A photo out of view gives its slot back, and one out of the requested area is hidden too.
    // Answers whether the photo is to be drawn in this pass.
    auto inView = [&](int index, Photo& photo) {
        if (photo.isHidden())
            return false;
        if (view.contains(photo.getGeoPosition()))
            return true;
        const int slot = photo.getAtlasSlot();
        photo.setAtlasSlot(-1);
        if (atlas && slot >= 0)
            atlas->free(slot);
        if (!requested.contains(photo.getGeoPosition()))
            hidePhoto(index);
        return false;
    };
    const int count = static_cast<int>(photos.size());
    PhotoBatch batch;
    for (int i = 0; i < count; ++i) {
        Photo* photo = photos[i].get();
        if (!photo || !inView(i, *photo))
            continue;
        photo->drawnAsIcon = photo->getAtlasSlot() == -1 || iconMode;
        if (photo->drawnAsIcon)
            drawPhoto(*photo, true, false, batch);
    }
    drawBatch(batch);
    const bool atlasBound = atlas && atlas->bind();
    if (atlasBound)
        glEnable(GL_TEXTURE_2D);
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < count; ++i) {
            Photo* photo = photos[i].get();
            if (!photo || !inView(i, *photo))
                continue;
            photo->uploadToAtlas(atlas.get());
            if (photo->getAtlasSlot() >= 0 && !photo->drawnAsIcon && photo->spread == (pass == 1)) {
                drawPhoto(*photo, false, false, batch);
                if (pickedPhoto == photo)
                    pickedShared = photos[i];
            }
        }
        if (atlas)
            atlas->bind(); // an upload may have bound another texture
        drawBatch(batch);
    }
    if (topPhoto) {
        drawPhoto(*topPhoto, false, true, batch);
        drawBatch(batch);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);

    if (pickedPhoto) {
        if (hoverCount == 1) {
            if (!imageViewer && photoDrawableViewerMaker())
                imageViewer = photoDrawableViewerMaker()(viewer);
            if (imageViewer && pickedShared)
                imageViewer->showPhoto(layer.get(), pickedShared);
            spreadActive = false;
        } else if (!spreadActive) {
            spreadPhotos();
        }
    }
    clickState = -1;
}

void PhotoDrawable::drawPhoto(Photo& photo, bool icon, bool top, PhotoBatch& batch)
{
    const double scale = photo.hoverZoom * 1.0625 + 0.5;
    const P2D position = photo.getMapPosition();
    if (!top) {
        photo.pickedAtClick = false;
        photo.hovered = false;
    }
    const int slot = photo.getAtlasSlot();
    float uMin, vMin, uMax, vMax;
    if (icon) {
        if (photo.zoomOut())
            needsRepaint = true;
    } else if (atlas && atlas->texCoords(slot, uMin, vMin, uMax, vMax)) {
        const double coords[8] = { uMin, vMax, uMax, vMax, uMax, vMin, uMin, vMin };
        std::copy(coords, coords + 8, quadTexCoords);
        if (!top) {
            P2D hit = position;
            if (spreadFactor > 0) {
                hit.x += spreadFactor * photo.spreadOffset.x;
                hit.y += spreadFactor * photo.spreadOffset.y;
            }
            const bool hittable = spreadFactor <= 0 || photo.spread;
            if (hittable && std::fabs(mouseX - hit.x) < halfWidth / 2 && std::fabs(mouseY - hit.y) < halfHeight / 2) {
                if (clickState == 3) {
                    photo.pickedAtClick = true;
                    ++pickCount;
                    pickedPhoto = &photo;
                }
                photo.hovered = true;
                photosBeforeTop = hoverCount;
                topPhoto = &photo;
                ++hoverCount;
                if (photo.zoomIn())
                    needsRepaint = true;
            } else if (photo.zoomOut()) {
                needsRepaint = true;
            }
        }
    }
    const float alpha = photo.spread ? 1.0f : 1.0f - spreadFactor;
    double x = position.x, y = position.y;
    if (spreadFactor > 0) {
        x += spreadFactor * photo.spreadOffset.x;
        y += spreadFactor * photo.spreadOffset.y;
    }
    const bool red = (photo.hovered && hoverCount > 1) || (top && photosBeforeTop > 0);
    const float frame[3] = { 1.0f, red ? 0.1f : 0.45f, red ? 0.1f : 0.0f };
    // Shadow moved by (0.2, -0.2) half widths, the square, its frame.
    batch.add(x, y, scale, 0.2 * halfWidth, quadCorners, quadTexCoords, alpha, frame);
}

void PhotoDrawable::drawBatch(PhotoBatch& batch)
{
    if (batch.empty())
        return;
    const GLsizei corners = static_cast<GLsizei>(batch.squares.size() / 2);
    glPushMatrix();
    glTranslated(batch.origin.x, batch.origin.y, 0);
    glEnableClientState(GL_COLOR_ARRAY);
    // Shadows, untextured.
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glVertexPointer(2, GL_FLOAT, 0, batch.shadows.data());
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, batch.shadowColours.data());
    glDrawArrays(GL_QUADS, 0, corners);
    // The photos, textured.
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, batch.texCoords.data());
    glVertexPointer(2, GL_FLOAT, 0, batch.squares.data());
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, batch.squareColours.data());
    glDrawArrays(GL_QUADS, 0, corners);
    // Their frames, untextured, on the photos' corners.
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, batch.frameColours.data());
    glDrawElements(GL_LINES, static_cast<GLsizei>(batch.frames.size()), GL_UNSIGNED_INT, batch.frames.data());
    // The state the photos are drawn with otherwise.
    glDisableClientState(GL_COLOR_ARRAY);
    glColor4f(1, 1, 1, 1);
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_DOUBLE, 0, quadCorners);
    glTexCoordPointer(2, GL_DOUBLE, 0, quadTexCoords);
    glPopMatrix();
    batch.clear();
}

void PhotoDrawable::spreadPhotos()
{
    std::vector<BBox2D> placed;
    spreadArea = BBox2D();
    const P2D click(mouseX, mouseY);
    BBox2D keepClear;
    bool first = true;
    for (const std::shared_ptr<Photo>& shared : layer->photoList()) {
        Photo* photo = shared.get();
        if (!photo)
            continue;
        if (!photo->pickedAtClick) {
            photo->spreadOffset = P2D(0, 0);
            photo->spread = false;
            continue;
        }
        const P2D p = photo->getMapPosition();
        const BBox2D square(
            P2D(p.x - halfWidth / 2, p.y - halfHeight / 2), P2D(p.x + halfWidth / 2, p.y + halfHeight / 2));
        if (first) {
            const double r = std::max(halfWidth, halfHeight);
            keepClear = BBox2D(P2D(click.x - r, click.y - r), P2D(click.x + r, click.y + r));
            spreadArea.extend(keepClear);
            first = false;
        }
        const V2D offset = findFreePlace(square, click, &keepClear, placed, 0);
        const BBox2D moved(P2D(square.min.x + offset.x, square.min.y + offset.y),
            P2D(square.max.x + offset.x, square.max.y + offset.y));
        spreadArea.extend(moved);
        placed.push_back(moved);
        photo->spreadOffset = P2D(offset.x, offset.y);
        photo->spread = true;
    }
    spreadActive = true;
}
