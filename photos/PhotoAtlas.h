#pragma once

#include <vector>

class PhotoAtlasTexture;

// The thumbnails of the photo layer as equal cells of one texture. Slot s lies at column
// s mod columns, row s div columns. The texture is made at the first allocation; the bookkeeping
// of the slots needs no GL context, only allocate, bind and release reach the texture.
class PhotoAtlas {
public:
    // columns = textureWidth / cellWidth, rows likewise (integer division); every slot free.
    // The texture calls go to the given backend (not owned), by default the OpenGL one.
    PhotoAtlas(
        int textureWidth, int textureHeight, int cellWidth, int cellHeight, PhotoAtlasTexture* backend = nullptr);
    // Releases the texture (the view's GL context should be current).
    ~PhotoAtlas();
    PhotoAtlas(const PhotoAtlas&) = delete;
    PhotoAtlas& operator=(const PhotoAtlas&) = delete;

    // Puts one cell of tightly packed RGB pixels (cellWidth x cellHeight) into the next free slot
    // after the one allocated last, wrapping around, and answers the slot; -1 when every slot is
    // occupied or the texture cannot be made.
    int allocate(const unsigned char* pixels);
    // Binds the texture; false when there is none yet.
    bool bind();
    // Gives the slot back; false for a slot out of range.
    bool free(int slot);
    // The texture coordinates of an occupied slot; false for a slot out of range, a free slot or
    // before the texture exists.
    bool texCoords(int slot, float& uMin, float& vMin, float& uMax, float& vMax) const;
    // Deletes the texture and frees every slot.
    void release();

    int columns() const { return columnCount; }
    int rows() const { return rowCount; }
    int slotCount() const { return columnCount * rowCount; }
    int usedCount() const { return used; }
    int lastSlot() const { return last; }
    bool isOccupied(int slot) const { return slot >= 0 && slot < slotCount() && occupied[slot] != 0; }
    unsigned texture() const { return textureName; }
    int cellWidth() const { return cellW; }
    int cellHeight() const { return cellH; }

private:
    PhotoAtlasTexture* backend; // not owned
    int textureWidth;
    int textureHeight;
    int cellW;
    int cellH;
    float cellU;
    float cellV;
    int columnCount;
    int rowCount;
    std::vector<unsigned char> occupied;
    int last = -1;
    unsigned textureName = 0;
    int used = 0;
};
