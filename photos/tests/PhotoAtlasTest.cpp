/*
 * Checks the slot bookkeeping of PhotoAtlas without an OpenGL context. Each test hands the atlas a
 * texture object that records the calls made on it, so slot numbers, pixel rectangles and texture
 * lifetimes can be compared directly. The atlas calls that object even from its destructor, so the
 * recorder is declared first and outlives it. The texture is made by the first allocation, not by
 * the constructor, and is given back by release or destruction.
 */
#include "photos/PhotoAtlas.h"
#include "photos/PhotoAtlasTexture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records the texture calls instead of making GL textures.
class RecordingAtlasTexture : public PhotoAtlasTexture {
public:
    struct Rect {
        int x, y, w, h;
    };
    unsigned create(int width, int height) override
    {
        ++creates;
        createdWidth = width;
        createdHeight = height;
        // 0 reports failure, as in GL, where 0 is no usable texture name; the bind and destroy
        // checks look for the 7.
        return failCreate ? 0 : 7;
    }
    void bind(unsigned texture) override { bound = texture; }
    void replace(unsigned, int x, int y, int w, int h, const unsigned char*) override
    {
        rects.push_back({ x, y, w, h });
    }
    void destroy(unsigned texture) override { destroyed.push_back(texture); }
    int maxSize() override { return maximum; }

    int creates = 0;
    int createdWidth = 0;
    int createdHeight = 0;
    bool failCreate = false;
    unsigned bound = 0;
    std::vector<Rect> rects;
    std::vector<unsigned> destroyed;
    int maximum = 0;
};

// One cell of 100 x 100 pixels with three bytes each. The atlas gets a bare pointer, so the buffer
// has to cover a whole cell.
const std::vector<unsigned char> atlasCell(100 * 100 * 3, 0x80);

TEST(PhotoAtlasTest, SlotsFollowTextureAndCellSize)
{
    struct Case {
        int texture, cell, columns, rows;
    };
    // Only whole cells count: 1024 / 100 gives 10 and leaves 24 pixels over, while 99 / 100 gives
    // 0, an atlas without slots.
    for (const Case& c :
        { Case { 1024, 100, 10, 10 }, Case { 512, 100, 5, 5 }, Case { 100, 100, 1, 1 }, Case { 99, 100, 0, 0 } }) {
        RecordingAtlasTexture texture;
        PhotoAtlas atlas(c.texture, c.texture, c.cell, c.cell, &texture);
        EXPECT_EQ(atlas.columns(), c.columns) << c.texture;
        EXPECT_EQ(atlas.rows(), c.rows) << c.texture;
        EXPECT_EQ(atlas.slotCount(), c.columns * c.rows) << c.texture;
    }
    RecordingAtlasTexture texture;
    PhotoAtlas none(99, 99, 100, 100, &texture);
    EXPECT_EQ(none.allocate(atlasCell.data()), -1);
    // Without slots the allocation fails before a texture is made.
    EXPECT_EQ(texture.creates, 0);
}

TEST(PhotoAtlasTest, AllocationFillsCellsInOrderAndWrapsToTheFirstFreeSlot)
{
    RecordingAtlasTexture texture;
    PhotoAtlas atlas(1024, 1024, 100, 100, &texture);
    float u0, v0, u1, v1;
    EXPECT_FALSE(atlas.texCoords(0, u0, v0, u1, v1)); // no texture yet
    EXPECT_FALSE(atlas.bind());
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(atlas.allocate(atlasCell.data()), i);
    EXPECT_EQ(texture.creates, 1);
    EXPECT_EQ(texture.createdWidth, 1024);
    ASSERT_EQ(texture.rects.size(), 100u);
    // Slot 13: column 3, row 1.
    EXPECT_EQ(texture.rects[13].x, 300);
    EXPECT_EQ(texture.rects[13].y, 100);
    EXPECT_EQ(texture.rects[13].w, 100);
    EXPECT_EQ(atlas.usedCount(), 100);
    EXPECT_EQ(atlas.allocate(atlasCell.data()), -1); // full

    EXPECT_TRUE(atlas.free(37));
    EXPECT_TRUE(atlas.free(12));
    EXPECT_EQ(atlas.usedCount(), 98);
    // After slot 99 the search wraps to the first free slot.
    EXPECT_EQ(atlas.allocate(atlasCell.data()), 12);
    // The search goes on after slot 12, so the order in which the two were freed does not matter.
    EXPECT_EQ(atlas.allocate(atlasCell.data()), 37);
    EXPECT_EQ(atlas.allocate(atlasCell.data()), -1);

    // The slot allocated last, freed, is offered again when it is the only free one.
    EXPECT_TRUE(atlas.free(37));
    EXPECT_EQ(atlas.allocate(atlasCell.data()), 37);

    // Out of range, and a slot freed twice counts once.
    EXPECT_FALSE(atlas.free(-1));
    EXPECT_FALSE(atlas.free(100));
    EXPECT_TRUE(atlas.free(5));
    // The result tells that the index is in range, not that the slot was occupied.
    EXPECT_TRUE(atlas.free(5));
    EXPECT_EQ(atlas.usedCount(), 99);
    EXPECT_TRUE(atlas.bind());
    EXPECT_EQ(texture.bound, 7u);
}

TEST(PhotoAtlasTest, TexCoordsOfOccupiedSlotsOnly)
{
    RecordingAtlasTexture texture;
    PhotoAtlas atlas(1024, 1024, 100, 100, &texture);
    // Occupies slots 0 to 13, which makes 14 the first free one.
    for (int i = 0; i < 14; ++i)
        atlas.allocate(atlasCell.data());
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    ASSERT_TRUE(atlas.texCoords(13, u0, v0, u1, v1));
    // Ten cells cover 1000 of 1024 pixels, the fraction 0.9765625, so a cell is 0.09765625 wide
    // and slot 13 runs from u = 0.29296875 to 0.390625.
    const float cell = 0.9765625f / 10;
    EXPECT_FLOAT_EQ(u0, 3 * cell);
    EXPECT_FLOAT_EQ(v0, 1 * cell);
    EXPECT_FLOAT_EQ(u1, 4 * cell);
    EXPECT_FLOAT_EQ(v1, 2 * cell);
    EXPECT_FALSE(atlas.texCoords(14, u0, v0, u1, v1)); // free
    EXPECT_FALSE(atlas.texCoords(100, u0, v0, u1, v1)); // out of range
    EXPECT_FALSE(atlas.texCoords(-1, u0, v0, u1, v1));
}

TEST(PhotoAtlasTest, ReleaseDeletesTheTextureAndFreesEverySlot)
{
    RecordingAtlasTexture texture;
    {
        // The inner scope ends the atlas while the recorder lives on, so the destructor's call can
        // be counted.
        PhotoAtlas atlas(1024, 1024, 100, 100, &texture);
        atlas.release(); // nothing made yet
        EXPECT_TRUE(texture.destroyed.empty());
        atlas.allocate(atlasCell.data());
        atlas.allocate(atlasCell.data());
        atlas.release();
        EXPECT_EQ(texture.destroyed, std::vector<unsigned> { 7 });
        EXPECT_EQ(atlas.usedCount(), 0);
        EXPECT_EQ(atlas.lastSlot(), -1);
        EXPECT_FALSE(atlas.isOccupied(0));
        // Numbering starts again at 0, in a newly made texture.
        EXPECT_EQ(atlas.allocate(atlasCell.data()), 0);
        EXPECT_EQ(texture.creates, 2);
    }
    EXPECT_EQ(texture.destroyed.size(), 2u); // the destructor releases the second texture

    RecordingAtlasTexture failing;
    failing.failCreate = true;
    PhotoAtlas atlas(1024, 1024, 100, 100, &failing);
    // A failed creation must not leave the slot marked as used.
    EXPECT_EQ(atlas.allocate(atlasCell.data()), -1);
    EXPECT_EQ(atlas.usedCount(), 0);
}

} // namespace
