/*
 * Decodes one region of a large image into the caller's buffer, opening a RegionDecoder of its own
 * for each header read and each copy. A copy works out the window size, widens the source region
 * for borders and reads RGB rows at no more than the region's own size. It then enlarges them if
 * needed, places them on black and converts row by row to the format asked for. The pixels pass
 * through local buffers, so only the closing success flag is written under the copy lock.
 */
#include "resources/files/CImageFileResourceECW.h"

#include "resources/files/RegionDecoder.h"
#include "resources/imaging/ChannelConversion.h"
#include "resources/imaging/ImageScaling.h"

#include <algorithm>
#include <cstdint>
#include <vector>

CImageFileResourceECW::~CImageFileResourceECW()
{
    stopLoader();
}

const char* CImageFileResourceECW::describe()
{
    thread_local char text[512];
    return describeInto(text, sizeof text, "CImageFileResourceECW");
}

bool CImageFileResourceECW::readHeader()
{
    bool ok = false;
    const char* name = fileName() ? fileName() : "";
    if (!isFileReadable()) {
        setError("file '%s' doesn't exist.", name);
    } else {
        RegionDecoder view;
        if (!view.open(name, false)) {
            setError("Could not open view for file '%s'.\nError message: %s.", name, view.errorText().c_str());
        } else {
            storeHeader(8, view.bands(), view.width(), view.height());
            ok = true;
        }
    }
    return finishHeader(ok);
}

bool CImageFileResourceECW::copyPixels(int format, unsigned char* buffer, const ImageRequest& request)
{
    ImageLoadState* s = state();
    const int channels = channelsOfPixelFormat(format);
    if (!s || !buffer || channels == 0 || request.width <= 0 || request.height <= 0)
        return false;
    const char* name = fileName() ? fileName() : "";
    RegionDecoder view;
    if (!view.open(name, false)) {
        setError("Could not open view for file '%s'.\nError message: %s.", name, view.errorText().c_str());
        return false;
    }
    auto viewFailed = [&](const char* why) {
        setError("Error setting view in file '%s'.\nError message: %s.", name, why);
        return false;
    };

    // A window of another size than the request takes the region; the rest of the image is black.
    const int fullWidth = request.width;
    const int fullHeight = request.height;
    int w = fullWidth;
    int h = fullHeight;
    // A 256 x 256 request with corners (0, 0) and (128, 128) covers 16384 pixels against 65536, so
    // it is a window. Equal corners on either axis mean that no window was given. The areas are
    // multiplied in 64 bits, as the product may not fit an int.
    const bool window = request.dstX1 != request.dstX0 && request.dstY1 != request.dstY0
        && std::int64_t(request.dstX1 - request.dstX0) * (request.dstY1 - request.dstY0) != std::int64_t(w) * h;
    if (window) {
        w = request.dstX1 - request.dstX0;
        h = request.dstY1 - request.dstY0;
        // Equal corners were ruled out above, so this catches reversed ones, which give a negative
        // size.
        if (w <= 0 || h <= 0)
            return viewFailed("window outside the image");
    }
    const int innerWidth = w - 2 * request.borderX;
    const int innerHeight = h - 2 * request.borderY;
    if (request.borderX < 0 || request.borderY < 0 || innerWidth <= 0 || innerHeight <= 0)
        return viewFailed("border wider than the image");
    int x0 = request.srcX0;
    int y0 = request.srcY0;
    int x1 = request.srcX1;
    int y1 = request.srcY1;
    const int lastColumn = view.width() - 1;
    const int lastRow = view.height() - 1;
    if (x0 < 0 || y0 < 0 || x1 < x0 || y1 < y0 || x1 > lastColumn || y1 > lastRow)
        return viewFailed("region outside the image");

    // One output pixel's worth of image on each side where the image goes on.
    const int stepX = (x1 - x0 + 1) / innerWidth;
    // Whole-number division: 1024 source rows for 256 inner rows give a step of 4, while a region
    // with fewer rows than the inner height gives 0 and is not widened.
    const int stepY = (y1 - y0 + 1) / innerHeight;
    int left = 0, right = 0, top = 0, bottom = 0;
    if (request.borderX) {
        if (x0 != 0)
            x0 = std::max(0, x0 - stepX);
        else
            left = 1;
        if (x1 != lastColumn)
            x1 = std::min(lastColumn, x1 + stepX);
        else
            right = 1;
    }
    if (request.borderY) {
        if (y0 != 0)
            y0 = std::max(0, y0 - stepY);
        else
            top = 1;
        if (y1 != lastRow)
            y1 = std::min(lastRow, y1 + stepY);
        else
            bottom = 1;
    }
    // With a border, w = 256 and a region that starts at column 0 but ends inside the image, left
    // is 1 and right is 0: the view is 255 wide and is placed at column 1.
    const int viewWidth = w - left - right;
    const int viewHeight = h - top - bottom;
    // A region of fewer pixels than the view is read at its own size and enlarged afterwards (its
    // size counts both corners: a region of exactly the view's size is read as it is).
    const int readWidth = std::min(x1 - x0 + 1, viewWidth);
    const int readHeight = std::min(y1 - y0 + 1, viewHeight);
    if (!view.setView(x0, y0, x1, y1, readWidth, readHeight))
        return viewFailed(view.errorText().c_str());

    std::vector<unsigned char> read(static_cast<size_t>(readWidth) * readHeight * 3);
    bool ok = true;
    for (int row = 0; row < readHeight && ok; ++row)
        ok = view.readLineRGB(read.data() + static_cast<size_t>(row) * readWidth * 3);
    // The decoder is finished with before the scaling starts. A row that failed ends the copy
    // without setting a message here.
    view.close();
    if (!ok)
        return false;

    std::vector<unsigned char> viewImage;
    // A region of 100 columns for a view of 256 was read 100 wide and is stretched here. When both
    // sizes agree, the buffer is moved instead of copied.
    if (readWidth != viewWidth || readHeight != viewHeight) {
        viewImage.resize(static_cast<size_t>(viewWidth) * viewHeight * 3);
        if (!convertImage(3, readWidth, readHeight, read.data(), 3, viewWidth, viewHeight, viewImage.data()))
            return false;
    } else {
        viewImage = std::move(read);
    }
    // The view inside the w x h image, leaving the border where the image ends black.
    std::vector<unsigned char> image(static_cast<size_t>(w) * h * 3);
    placeImage(3, viewWidth, viewHeight, viewImage.data(), w, h, image.data(), left, top);
    // The finished w x h image goes into a zeroed, hence black, one at the window's upper left
    // corner. Without a window, w x h already is the full size, so the loop below can count on
    // fullWidth x fullHeight either way.
    if (window) {
        std::vector<unsigned char> whole(static_cast<size_t>(fullWidth) * fullHeight * 3);
        placeImage(3, w, h, image.data(), fullWidth, fullHeight, whole.data(), request.dstX0, request.dstY0);
        image = std::move(whole);
    }
    const ByteRowConverter convert = channelConverterFromBytes(3, channels);
    for (int row = 0; row < fullHeight; ++row)
        convert(3, channels, fullWidth, image.data() + static_cast<size_t>(row) * fullWidth * 3,
            buffer + static_cast<size_t>(row) * fullWidth * channels);
    {
        std::lock_guard<std::mutex> guard(s->copy.mutex);
        s->copy.ok = true;
    }
    return true;
}
