#include "photos/PhotoAtlas.h"

#include "photos/PhotoAtlasTexture.h"

#include <algorithm>

PhotoAtlas::PhotoAtlas(int width, int height, int cellWidth, int cellHeight, PhotoAtlasTexture* texture)
    : backend(texture ? texture : PhotoAtlasTexture::openGL())
    , textureWidth(std::max(0, width))
    , textureHeight(std::max(0, height))
    , cellW(std::max(1, cellWidth))
    , cellH(std::max(1, cellHeight))
    , columnCount(textureWidth / cellW)
    , rowCount(textureHeight / cellH)
{
    // The coordinates of a cell are those of a 1000-pixel share of a 1024-pixel texture, as the
    // stored product settings (100-pixel cells, 1024-pixel texture) were tuned for.
    cellU = columnCount > 0 ? 0.9765625f / columnCount : 0.0f;
    cellV = rowCount > 0 ? 0.9765625f / rowCount : 0.0f;
    occupied.assign(static_cast<std::size_t>(columnCount) * rowCount, 0);
}

PhotoAtlas::~PhotoAtlas()
{
    release();
}

int PhotoAtlas::allocate(const unsigned char* pixels)
{
    const int count = slotCount();
    if (count == 0 || !pixels)
        return -1;
    // The search starts after the slot allocated last and ends with that slot itself, so that a
    // slot just freed is offered again when it is the only free one.
    const int start = last < 0 || last >= count - 1 ? 0 : last + 1;
    int slot = -1;
    for (int i = 0; i < count; ++i) {
        const int candidate = (start + i) % count;
        if (!occupied[candidate]) {
            slot = candidate;
            break;
        }
    }
    if (slot < 0)
        return -1;
    if (textureName == 0) {
        textureName = backend->create(textureWidth, textureHeight);
        if (textureName == 0)
            return -1;
    }
    occupied[slot] = 1;
    last = slot;
    backend->replace(textureName, (slot % columnCount) * cellW, (slot / columnCount) * cellH, cellW, cellH, pixels);
    ++used;
    return slot;
}

bool PhotoAtlas::bind()
{
    if (textureName == 0)
        return false;
    backend->bind(textureName);
    return true;
}

bool PhotoAtlas::free(int slot)
{
    if (slot < 0 || slot >= slotCount())
        return false;
    // A slot freed twice counts once.
    if (occupied[slot]) {
        occupied[slot] = 0;
        --used;
    }
    return true;
}

bool PhotoAtlas::texCoords(int slot, float& uMin, float& vMin, float& uMax, float& vMax) const
{
    if (slot < 0 || slot >= slotCount() || textureName == 0 || !occupied[slot])
        return false;
    uMin = (slot % columnCount) * cellU;
    vMin = (slot / columnCount) * cellV;
    uMax = uMin + cellU;
    vMax = vMin + cellV;
    return true;
}

void PhotoAtlas::release()
{
    if (textureName == 0)
        return;
    backend->destroy(textureName);
    textureName = 0;
    used = 0;
    last = -1;
    std::fill(occupied.begin(), occupied.end(), 0);
}
