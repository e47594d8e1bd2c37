/*
 * Follows a photo from its portal record through its thumbnail pixels to an atlas slot, then
 * through hiding and hover zoom. Pixel buffers start as a unique_ptr in the test, pass to the
 * photo in setThumbnailPixels and are dropped by uploadToAtlas. That method is a template, so a
 * small struct can play the atlas and be read back afterwards. Every test builds its own photos
 * and atlases, so no test depends on another's order.
 */
#include "photos/Photo.h"
#include "geoobjects/coords/CoordManager.h"
#include "photos/PortalPhotoRecord.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// An atlas with a fixed number of free slots that remembers the pixels it was given.
struct PhotoTestAtlas {
    // Zero by default, so an atlas left as constructed is a full one.
    int freeSlots = 0;
    int next = 0;
    std::vector<uint8_t> lastFirstBytes;
    int allocate(const uint8_t* pixels)
    {
        // A full atlas answers -1, the same value a photo without a slot reports.
        if (freeSlots == 0)
            return -1;
        --freeSlots;
        // Copied rather than pointed to, because the photo drops its buffer after the upload.
        lastFirstBytes.assign(pixels, pixels + 3);
        return next++;
    }
};

std::unique_ptr<uint8_t[]> photoTestThumbnail(int w, int h, uint8_t value)
{
    // Three bytes a pixel, so 100 x 100 takes 30000. The cast comes first so that the whole
    // product is computed as size_t.
    std::unique_ptr<uint8_t[]> pixels(new uint8_t[static_cast<size_t>(w) * h * 3]);
    std::memset(pixels.get(), value, static_cast<size_t>(w) * h * 3);
    return pixels;
}

TEST(PhotoTest, ANewPhotoIsHiddenWithoutSlotAndTakesItsPortalRecord)
{
    Photo photo;
    EXPECT_TRUE(photo.isHidden());
    EXPECT_EQ(photo.getAtlasSlot(), -1);
    EXPECT_EQ(photo.getSource(), 0);
    EXPECT_EQ(photo.thumbWidth(), 100);
    EXPECT_EQ(photo.thumbHeight(), 100);
    EXPECT_FALSE(photo.hasThumbnailPixels());

    PortalPhotoRecord record;
    record.position = P2D(11.5, 48.25);
    record.id = "4711";
    record.serverPath = "/img/";
    record.fileExtension = "jpg";
    record.title = "Gipfel";
    record.source = 1;
    photo.assign(record);
    // Joined from server path, id, "_SQ" and extension.
    EXPECT_EQ(photo.thumbnailPath(), "/img/4711_SQ.jpg");
    EXPECT_EQ(photo.getTitle(), "Gipfel");
    EXPECT_EQ(photo.getSource(), 1);
    P2D map;
    // The expected position comes from the same converter, so the test holds no projection
    // numbers.
    CoordManager::instance()->geoToMap(P2D(11.5, 48.25), map);
    EXPECT_EQ(photo.getGeoPosition().x, 11.5);
    EXPECT_EQ(photo.getMapPosition().x, map.x);
    EXPECT_EQ(photo.getMapPosition().y, map.y);
    const PortalPhotoRecord back = photo.toRecord();
    EXPECT_EQ(back.id, "4711");
    EXPECT_EQ(back.position.y, 48.25);
}

TEST(PhotoTest, ThumbnailPixelsOfTheWrongSizeStayWithTheCaller)
{
    Photo photo;
    // One row short of the 100 x 100 thumbnail.
    auto wrong = photoTestThumbnail(100, 99, 7);
    EXPECT_FALSE(photo.setThumbnailPixels(wrong, 100, 99));
    EXPECT_TRUE(wrong) << "the caller keeps a refused buffer";
    EXPECT_FALSE(photo.hasThumbnailPixels());

    auto right = photoTestThumbnail(100, 100, 9);
    EXPECT_TRUE(photo.setThumbnailPixels(right, 100, 100));
    EXPECT_FALSE(right) << "the photo owns an accepted buffer";
    EXPECT_TRUE(photo.hasThumbnailPixels());
    auto newer = photoTestThumbnail(100, 100, 10);
    EXPECT_TRUE(photo.setThumbnailPixels(newer, 100, 100)) << "replaces (and frees) the older pixels";
}

TEST(PhotoTest, UploadToAtlasTakesASlotOnceAndAlwaysDropsThePixels)
{
    Photo photo;
    PhotoTestAtlas full;
    auto pixels = photoTestThumbnail(100, 100, 3);
    ASSERT_TRUE(photo.setThumbnailPixels(pixels, 100, 100));
    // The type is spelled out because a bare nullptr gives the template nothing to deduce it from.
    photo.uploadToAtlas<PhotoTestAtlas>(nullptr);
    EXPECT_TRUE(photo.hasThumbnailPixels()) << "nothing happens without an atlas";
    photo.uploadToAtlas(&full);
    EXPECT_EQ(photo.getAtlasSlot(), -1);
    EXPECT_FALSE(photo.hasThumbnailPixels()) << "loaded again later";

    PhotoTestAtlas roomy;
    // With two slots free, a second allocation would succeed and show up as slot 6 and no free
    // slots.
    roomy.freeSlots = 2;
    roomy.next = 5;
    pixels = photoTestThumbnail(100, 100, 4);
    ASSERT_TRUE(photo.setThumbnailPixels(pixels, 100, 100));
    photo.uploadToAtlas(&roomy);
    EXPECT_EQ(photo.getAtlasSlot(), 5);
    EXPECT_EQ(roomy.lastFirstBytes, std::vector<uint8_t>({ 4, 4, 4 }));
    pixels = photoTestThumbnail(100, 100, 6);
    ASSERT_TRUE(photo.setThumbnailPixels(pixels, 100, 100));
    photo.uploadToAtlas(&roomy);
    EXPECT_EQ(photo.getAtlasSlot(), 5) << "a photo with a slot keeps it";
    EXPECT_EQ(roomy.freeSlots, 1);
    EXPECT_FALSE(photo.hasThumbnailPixels());
}

TEST(PhotoTest, HidingClearsPixelsAndDrawStateButKeepsTheSlot)
{
    Photo photo;
    photo.setHidden(false);
    EXPECT_FALSE(photo.isHidden());
    photo.setAtlasSlot(3);
    auto pixels = photoTestThumbnail(100, 100, 1);
    ASSERT_TRUE(photo.setThumbnailPixels(pixels, 100, 100));
    photo.zoomIn();
    photo.hovered = true;
    photo.pickedAtClick = true;
    photo.spread = true;
    photo.spreadOffset = P2D(2, 3);

    // The photo is already shown, yet the call still has an effect.
    photo.setHidden(false);
    EXPECT_FALSE(photo.hasThumbnailPixels()) << "showing drops the pixels too";
    EXPECT_TRUE(photo.hovered) << "showing keeps the draw state";

    photo.setHidden(true);
    EXPECT_TRUE(photo.isHidden());
    EXPECT_EQ(photo.hoverZoom, 0.0f);
    EXPECT_EQ(photo.hoverZoomFull, 0.0f);
    EXPECT_FALSE(photo.hovered);
    EXPECT_FALSE(photo.pickedAtClick);
    EXPECT_FALSE(photo.spread);
    EXPECT_EQ(photo.getAtlasSlot(), 3) << "the caller frees the slot";
    // Only the spread flag is reset; the offset keeps its old value.
    EXPECT_EQ(photo.getSpreadOffset().x, 2.0);
}

TEST(PhotoTest, HoverZoomTakesFiveStepsEachWay)
{
    Photo photo;
    for (int i = 1; i <= 5; ++i) {
        EXPECT_TRUE(photo.zoomIn()) << "step " << i;
        // The full flag lags behind the zoom: it stays 0 for four steps in and, below, stays 1 for
        // four steps out.
        EXPECT_EQ(photo.hoverZoomFull, i == 5 ? 1.0f : 0.0f) << "step " << i;
    }
    // Compared exactly, so the fifth step must end on 1 itself and not merely near it.
    EXPECT_EQ(photo.hoverZoom, 1.0f);
    EXPECT_FALSE(photo.zoomIn());
    for (int i = 1; i <= 5; ++i) {
        EXPECT_TRUE(photo.zoomOut()) << "step " << i;
        EXPECT_EQ(photo.hoverZoomFull, i == 5 ? 0.0f : 1.0f) << "step " << i;
    }
    EXPECT_EQ(photo.hoverZoom, 0.0f);
    EXPECT_FALSE(photo.zoomOut());
}

} // namespace
