/*
 * Turns a node's area into a request for one texture tile, and gives texture and terrain tile back
 * when the node goes. requestTexture cuts the box to the data area, derives a source rectangle in
 * image pixels and a destination rectangle in tile pixels, and stores the handle that
 * activateTexture later loads. quadKey supplies the name the texture is made under. Callers
 * request before they activate and take the lock themselves; the destructor takes one lock off
 * before the release.
 */
#include "engine3d/terrain/Quad.h"

#include "engine3d/terrain/MRModelManager.h"
#include "resources/gl/CTextureManager.h"
#include "resources/textures/TextureDesc.h"

#include <algorithm>
#include <iostream>

namespace {

CTextureManager::Handle textureOf(std::uint32_t handle)
{
    return CTextureManager::Handle(handle);
}

} // namespace

// tileManager stays null in the copy along with the two handles, so the copy's destructor releases
// nothing until manager and tile are set, as QuadTreeMediator::splitNode does.
Quad::Quad(const Quad& other)
    : box(other.box)
    , textureBox(other.textureBox)
    , centre(other.centre)
    , childIndex(other.childIndex)
    , id(other.id)
    , textureState(other.textureState)
    , s0(other.s0)
    , s1(other.s1)
    , t0(other.t0)
    , t1(other.t1)
    , asyncTexture(other.asyncTexture)
    , mipmapTexture(other.mipmapTexture)
    , mipmapChanged(other.mipmapChanged)
    , needsFinerTexture(other.needsFinerTexture)
    , textureFineEnough(other.textureFineEnough)
    , inView(other.inView)
    , errorTooLarge(other.errorTooLarge)
    , errorSmallEnough(other.errorSmallEnough)
    , neighbourSplit(other.neighbourSplit)
{
    std::copy(other.sourceRect, other.sourceRect + 4, sourceRect);
    std::copy(other.destinationRect, other.destinationRect + 4, destinationRect);
}

Quad::~Quad()
{
    if (textureHandle != 0) {
        CTextureManager* textures = CTextureManager::instance();
        const CTextureManager::Handle texture = textureOf(textureHandle);
        std::uint32_t remaining = 0;
        // unlockTexture returns the locks that are left. For a texture that was requested but not
        // locked the call is skipped, remaining stays 0 and the texture is still released.
        if (textures && textures->isTextureLocked(texture))
            remaining = textures->unlockTexture(texture);
        if (remaining > 0) {
            std::cout << "LOCK ERROR: " << std::endl;
        } else {
            if (textures)
                textures->releaseTexture(texture);
            textureHandle = 0;
        }
    }
    if (tileHandle != 0 && tileManager)
        tileManager->releaseTile(tileHandle);
}

const std::string& Quad::quadKey() const
{
    if (key.empty()) {
        std::uint64_t rest = id;
        // The loop body runs at least once, so an identifier of 0 gives "0" and not an empty key.
        // Identifier 13 gives 13 & 3 = 1, then 13 >> 2 = 3, hence "13".
        do {
            key.push_back(static_cast<char>('0' + (rest & 3)));
            rest >>= 2;
        } while (rest != 0);
    }
    return key;
}

bool Quad::requestTexture(const QuadTextureSource& source)
{
    const double W = source.tileWidth;
    const double H = source.tileHeight;
    const double width = box.getWidth();
    const double height = box.getHeight();
    const double scaleX = W / width;
    const double scaleY = H / height;
    textureState = 2;

    const BBox2D& area = source.dataArea;
    std::int32_t destination[4];
    if (area.contains(box)) {
        s0 = 0, s1 = 1, t0 = 0, t1 = 1;
        textureBox = box;
        destination[0] = 0;
        destination[1] = 0;
        destination[2] = static_cast<std::int32_t>(W);
        destination[3] = static_cast<std::int32_t>(H);
    } else {
        const P2D low(std::max(box.min.x, area.min.x), std::max(box.min.y, area.min.y));
        const P2D high(std::min(box.max.x, area.max.x), std::min(box.max.y, area.max.y));
        // A node that only touches the area along an edge has low equal to high and counts as
        // outside.
        if (!(low.x < high.x) || !(low.y < high.y)) {
            textureState = 0;
            return false;
        }
        textureState = 1;
        // Example in x: a box from 0 to 10, an area from 5 to 20 and a tile 256 wide give s0 =
        // 0.5, s1 = 1 and destination columns 128 to 256.
        s0 = (low.x - box.min.x) / width;
        s1 = (high.x - box.min.x) / width;
        t0 = (low.y - box.min.y) / height;
        t1 = (high.y - box.min.y) / height;
        textureBox = BBox2D(low, high);
        destination[0] = std::max(0, static_cast<std::int32_t>((low.x - box.min.x) * scaleX));
        // Tile rows count from the top while y grows upwards, so the upper bound gives the first
        // row. With the same numbers in y, rows 0 to 128 are filled.
        destination[1] = std::max(0, static_cast<std::int32_t>(H - (high.y - box.min.y) * scaleY));
        destination[2] = static_cast<std::int32_t>((high.x - box.min.x) * scaleX);
        destination[3] = static_cast<std::int32_t>(H - (low.y - box.min.y) * scaleY);
    }

    // Source pixels: image rows count from the top. Projected data areas (beyond 360) are measured
    // from the area's minimum corner, geographic ones from (0, 0).
    double minX = box.min.x, minY = box.min.y, maxX = box.max.x, maxY = box.max.y;
    if (area.max.x > 360 || area.max.y > 360) {
        minX -= area.min.x;
        maxX -= area.min.x;
        minY -= area.min.y;
        maxY -= area.min.y;
    }
    std::int32_t left = static_cast<std::int32_t>(minX * source.texelsPerUnitX);
    std::int32_t right = static_cast<std::int32_t>(maxX * source.texelsPerUnitX);
    std::int32_t top = static_cast<std::int32_t>(source.imageHeight - maxY * source.texelsPerUnitY - 1);
    std::int32_t bottom = static_cast<std::int32_t>(source.imageHeight - minY * source.texelsPerUnitY - 1);
    // left and top stop one pixel before right and bottom do: when both columns fall beyond the
    // image they become imageWidth - 2 and imageWidth - 1, still one apart.
    left = std::max(0, std::min(left, source.imageWidth - 2));
    top = std::max(0, std::min(top, source.imageHeight - 2));
    right = std::max(0, std::min(right, source.imageWidth - 1));
    bottom = std::max(0, std::min(bottom, source.imageHeight - 1));
    sourceRect[0] = left;
    sourceRect[1] = top;
    sourceRect[2] = right;
    sourceRect[3] = bottom;
    std::copy(destination, destination + 4, destinationRect);

    TextureDesc request;
    if (source.templateDesc)
        request = *source.templateDesc;
    // The request is given bare character pointers, so the file name and the name below are held
    // in local strings that outlast createTexture.
    const std::string fileName = request.fileName ? request.fileName : "";
    request.textureType = 1;
    request.startLevel = 0;
    request.async = asyncTexture;
    request.group = source.textureKind;
    request.words[0] = left;
    request.words[1] = top;
    request.words[2] = right;
    request.words[3] = bottom;
    request.words[4] = static_cast<std::int32_t>(source.tileWidth);
    request.words[5] = static_cast<std::int32_t>(source.tileHeight);
    for (int i = 0; i < 4; ++i)
        request.words[6 + i] = destination[i];
    // The views draw in GL contexts of their own, and a texture lives in the context it was made
    // in: the texture group (the view's) is part of the name, so that the 2D map and the 3D terrain
    // never share a tile of the same image.
    const std::string name = quadKey() + "#" + std::to_string(source.textureKind);
    request.name = name.c_str();
    request.fileName = fileName.c_str();
    // An image tile set names its tiles by quad key: the key is the region's sub-image (the other
    // readers ignore it).
    request.texts[10] = quadKey().c_str();
    CTextureManager* textures = CTextureManager::instance();
    textureHandle = textures ? textures->createTexture(request).value : 0;
    return true;
}

bool Quad::activateTexture()
{
    CTextureManager* textures = CTextureManager::instance();
    if (!textures)
        return false;
    const CTextureManager::Handle texture = textureOf(textureHandle);
    textures->setTextureAsync(texture, asyncTexture);
    // Passed on only when drawNode has noticed a new mipmap setting, and before the level is
    // loaded.
    if (mipmapChanged) {
        textures->setTextureMipmapped(texture, mipmapTexture);
        mipmapChanged = false;
    }
    return textures->loadTextureLevel(texture, 0);
}
