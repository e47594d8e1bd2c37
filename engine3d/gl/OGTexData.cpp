/*
 * Keeps the pixel levels of an OpenGL texture in client memory, uploads them, and lets single
 * texels and edges be read and changed. Pixels come in two ways: setup takes a finished image,
 * uploads it at once and keeps it as level 0, while loadLevel and loadSplitLevel read files and
 * pass the result to storeLevel, which makes no OpenGL call; those levels reach the texture
 * through bind or restoreGL. Missing part files are replaced by white buffers shared through a
 * cache, so code that changes pixels has to get its pointer from writableLevel. A change in memory
 * shows on screen only after the level is uploaded again.
 */
#include "engine3d/gl/OGTexData.h"

#include "engine3d/imagefiles/PictureLoader.h"
#include "engine3d/imagefiles/PictureOps.h"
#include "resources/imaging/LevelDerivation.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <map>
#include <mutex>
#include <new>

namespace {

// Bytes per pixel for a format, at one byte per channel. GL_RGB, GL_RGB8 and formats not listed
// here all count as 3.
int componentsOfFormat(GLenum format)
{
    switch (format) {
    case GL_RGBA:
    case GL_RGBA8:
        return 4;
    case GL_LUMINANCE:
    case GL_LUMINANCE8:
        return 1;
    case GL_LUMINANCE_ALPHA:
    case GL_LUMINANCE8_ALPHA8:
        return 2;
    default:
        return 3;
    }
}

// Sized names such as GL_RGBA8 are internal formats; the GL and GLU calls that read client pixels
// want the unsized name. Formats not listed pass through unchanged.
GLenum baseFormatOf(GLenum format)
{
    switch (format) {
    case GL_RGBA8:
        return GL_RGBA;
    case GL_RGB8:
        return GL_RGB;
    case GL_LUMINANCE8:
        return GL_LUMINANCE;
    case GL_LUMINANCE8_ALPHA8:
        return GL_LUMINANCE_ALPHA;
    default:
        return format;
    }
}

// The largest power of two at or below the size.
int powerOfTwoBelow(int size)
{
    // The small addend keeps an exact power from dropping one step should log2 come out a hair too
    // low. A size of 1000 has a log2 of about 9.97 and gives 512; 1024 gives 1024. The size must
    // be at least 1, which setup checks before calling.
    return 1 << static_cast<int>(std::floor(std::log2(static_cast<double>(size)) + 1e-11));
}

// Counts the halvings down to 1: 512 gives 9, and 1 or less gives 0.
int floorLog2Of(int value)
{
    int n = 0;
    while (value > 1) {
        value >>= 1;
        ++n;
    }
    return n;
}

// A picture's pixels in a buffer of our own; null without memory.
OGTexData::LevelPixels copyPixels(const Picture& picture)
{
    const std::size_t bytes = picture.byteCount();
    OGTexData::LevelPixels pixels(new (std::nothrow) unsigned char[bytes]);
    if (pixels)
        std::memcpy(pixels.get(), picture.pixels, bytes);
    return pixels;
}

// The white RGB stand-ins by size, each one buffer for every level of that size while any holds it.
// Textures are made on the GL thread; the lock only keeps the cache whole should two threads ever ask.
struct WhiteStandIns {
    std::mutex lock;
    // Weak pointers, so the cache itself keeps no buffer alive: the memory goes when the last
    // level lets go of it, and only the small map entry stays.
    std::map<int, std::weak_ptr<unsigned char[]>> cache;
};

// The static is built on first use, once even when several threads arrive together. The mutex is
// not recursive, so a function that holds it must not call another one here that takes it.
WhiteStandIns& whiteStandIns()
{
    static WhiteStandIns standIns;
    return standIns;
}

// The white RGB stand-in of size x size pixels; null without memory.
OGTexData::LevelPixels whiteStandIn(int size)
{
    WhiteStandIns& standIns = whiteStandIns();
    std::lock_guard<std::mutex> guard(standIns.lock);
    // Locking the weak pointer either takes a share in the living buffer or gives null, when no
    // level of this size exists any more and a new one has to be made.
    if (OGTexData::LevelPixels shared = standIns.cache[size].lock())
        return shared;
    const std::size_t bytes = static_cast<std::size_t>(size) * size * 3;
    OGTexData::LevelPixels white(new (std::nothrow) unsigned char[bytes]);
    if (!white)
        return nullptr;
    // All bytes 255 is white in RGB. The buffer is filled before it enters the cache, so nobody is
    // handed a half-filled one.
    std::memset(white.get(), 255, bytes);
    standIns.cache[size] = white;
    return white;
}

bool isWhiteStandInBuffer(const unsigned char* pixels, int size)
{
    WhiteStandIns& standIns = whiteStandIns();
    std::lock_guard<std::mutex> guard(standIns.lock);
    const auto found = standIns.cache.find(size);
    return pixels && found != standIns.cache.end() && found->second.lock().get() == pixels;
}

} // namespace

// All three tables have maxLevels entries from the start, so a checked level can index them
// directly. A null buffer means that nothing is held.
OGTexData::OGTexData()
    : levelHeights(maxLevels, 0)
    , levelWidths(maxLevels, 0)
    , levels(maxLevels)
{
}

OGTexData::~OGTexData()
{
    if (glName != 0)
        glDeleteTextures(1, &glName);
}

// 0 gives "a" and 2 gives "c"; n has to stay within 0 to 25 for the result to be a letter.
std::string OGTexData::pyramidLetter(int n)
{
    return std::string(1, static_cast<char>('a' + n));
}

const char* OGTexData::partExtension(int code)
{
    switch (code) {
    case 1:
        return "jpc";
    case 2:
        return "png";
    case 3:
        return "pne";
    case 4:
        return "blob";
    default:
        return "tiff";
    }
}

// The range is tested before the index is used, so callers may pass any level number. A level can
// have a width and height without being held: setup fills in the sizes of the coarser levels but
// keeps pixels for level 0 only.
bool OGTexData::levelHeld(int level) const
{
    return level >= 0 && level < maxLevels && levels[static_cast<std::size_t>(level)] != nullptr;
}

bool OGTexData::isWhiteStandIn(int level) const
{
    if (!levelHeld(level) || components != 3)
        return false;
    const auto l = static_cast<std::size_t>(level);
    return levelWidths[l] == levelHeights[l] && isWhiteStandInBuffer(levels[l].get(), levelWidths[l]);
}

// The upload branch writes to whatever texture is bound at that moment, so bind(-1) has to come
// first. A level of maxLevels or more uploads nothing but still sets the filters.
void OGTexData::bind(int level)
{
    if (level < 0) {
        if (glName != 0) {
            glBindTexture(GL_TEXTURE_2D, glName);
        } else {
            glGenTextures(1, &glName);
            glBindTexture(GL_TEXTURE_2D, glName);
            // Only a texture with a name gets its mipmaps rebuilt from level 0; without one the
            // new object stays empty until its levels are uploaded one by one.
            if (levels[0] && !name.empty())
                gluBuild2DMipmaps(GL_TEXTURE_2D, components, levelWidths[0], levelHeights[0], format, GL_UNSIGNED_BYTE,
                    levels[0].get());
        }
        // With a fade width of 1 the border comes from the outer texels of each uploaded level, so
        // the constant colour is set only when there is no such border.
        if (fadeWidth == 0) {
            const GLfloat colour[4] = { borderColor.r, borderColor.g, borderColor.b, borderColor.a };
            glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, colour);
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(wrapMode));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(wrapMode));
    } else if (level < maxLevels) {
        const auto i = static_cast<std::size_t>(level);
        // The component count, 1 to 4, serves as the internal format here, whereas restoreGL
        // passes internalFormat. The stored width and height must already include the border
        // texels when fadeWidth is 1.
        glTexImage2D(GL_TEXTURE_2D, level, components, levelWidths[i], levelHeights[i], fadeWidth, format,
            GL_UNSIGNED_BYTE, levels[i].get());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
}

void OGTexData::releaseGL()
{
    if (glName != 0)
        glDeleteTextures(1, &glName);
    // Zero marks that there is no texture object: the destructor then deletes nothing, and the
    // next bind(-1) or restoreGL makes a new one.
    glName = 0;
}

void OGTexData::restoreGL()
{
    if (glName != 0)
        return;
    // Creates and binds the object, so that the uploads below go into it.
    bind(-1);
    for (int i = 0; i < levelCount && i < maxLevels; ++i) {
        const auto l = static_cast<std::size_t>(i);
        glTexImage2D(GL_TEXTURE_2D, i, static_cast<GLint>(internalFormat), levelWidths[l], levelHeights[l], fadeWidth,
            format, GL_UNSIGNED_BYTE, levels[l].get());
    }
}

void OGTexData::setup(
    Pixels pixels, GLenum pixelFormat, int width, int height, int mipmapping, int fade, const RGBAColor* border)
{
    // Rows are stored without padding, while OpenGL by default expects each to start on a multiple
    // of 4 bytes. An RGB row of 2 pixels is 6 bytes, and the default would step 8. This is state
    // of the context and stays set after setup returns.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    components = componentsOfFormat(pixelFormat);
    format = baseFormatOf(pixelFormat);
    mipmapped = mipmapping;
    borderColor = border ? *border : RGBAColor(0, 0, 0, 0);
    glGenTextures(1, &glName);
    glBindTexture(GL_TEXTURE_2D, glName);

    // A size of zero or less counts as 1, which keeps log2 away from zero and the ratios below
    // away from a division by zero.
    const int uploadWidth = width > 0 ? powerOfTwoBelow(width) : 1;
    const int uploadHeight = height > 0 ? powerOfTwoBelow(height) : 1;
    if (pixels && (uploadWidth != width || uploadHeight != height)) {
        Pixels scaled(new unsigned char[static_cast<std::size_t>(uploadWidth) * uploadHeight * components]);
        gluScaleImage(format, width, height, GL_UNSIGNED_BYTE, pixels.get(), uploadWidth, uploadHeight,
            GL_UNSIGNED_BYTE, scaled.get());
        // The unscaled pixels are freed here; from now on the buffer has the upload size, which
        // the fade and the mipmaps rely on.
        pixels = std::move(scaled);
    }
    // The fade goes into the pixels before they are uploaded, so that the texture object shows it.
    if (pixels && fade > 0 && components == 4) {
        for (int y = 0; y < uploadHeight; ++y)
            for (int x = 0; x < uploadWidth; ++x) {
                // Distance in texels to the nearest edge, measured after scaling. With a fade of
                // 2, ring 0 gets alpha 0, ring 1 gets 127 (1 / 2 x 255, cut off), and from ring 2
                // inwards the alpha stays as it was.
                const int ring = std::min(std::min(x, uploadWidth - 1 - x), std::min(y, uploadHeight - 1 - y));
                if (ring < fade)
                    pixels[(static_cast<std::size_t>(y) * uploadWidth + x) * 4 + 3]
                        = static_cast<unsigned char>(static_cast<double>(ring) / fade * 255.0);
            }
    }
    const GLint result = gluBuild2DMipmaps(
        GL_TEXTURE_2D, components, uploadWidth, uploadHeight, format, GL_UNSIGNED_BYTE, pixels.get());
    if (result != 0)
        std::cerr << "DispOpenGL::setup:Couldn't create MipMaps:" << result << "\n";

    // The longer side decides: 512 x 128 gives 1 + 9 = 10 levels, from 512 x 128 down to 1 x 1.
    levelCount = 1 + std::max(floorLog2Of(uploadWidth), floorLog2Of(uploadHeight));
    for (LevelPixels& level : levels)
        level.reset();
    int w = uploadWidth;
    int h = uploadHeight;
    for (int i = 0; i < levelCount && i < maxLevels; ++i) {
        levelWidths[static_cast<std::size_t>(i)] = w;
        levelHeights[static_cast<std::size_t>(i)] = h;
        // The shorter side reaches 1 first and stays there while the longer one is still being
        // halved.
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
    }
    // Ownership moves to level 0 only now, because the upload above still read through pixels.
    levels[0] = std::move(pixels);
    // Given size over uploaded size: a width of 1000 uploaded as 512 gives about 1.95.
    widthRatio = static_cast<double>(width) / uploadWidth;
    heightRatio = static_cast<double>(height) / uploadHeight;
    if (fadeWidth == 0) {
        const GLfloat colour[4] = { borderColor.r, borderColor.g, borderColor.b, borderColor.a };
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, colour);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(wrapMode));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(wrapMode));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
}

RGBAColor OGTexData::texel(int level, int x, int y) const
{
    if (!levelHeld(level) || level >= levelCount)
        return RGBAColor(1, 1, 1, 1);
    const auto l = static_cast<std::size_t>(level);
    if (x < 0 || y < 0 || x >= levelWidths[l] || y >= levelHeights[l])
        return RGBAColor(1, 1, 1, 1);
    // Rows follow each other without gaps: in an RGB level 8 wide, texel (3, 2) starts at byte (3
    // + 2 x 8) x 3 = 57.
    const unsigned char* p
        = levels[l].get() + (static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * levelWidths[l]) * components;
    float values[4] = { 0, 0, 0, 0 };
    // Channels are copied in memory order and not spread: a luminance texel fills only the first
    // value, and a luminance-alpha texel has its alpha in the second.
    for (int c = 0; c < components && c < 4; ++c)
        values[c] = p[c];
    return RGBAColor(values[0], values[1], values[2], values[3]);
}

unsigned char* OGTexData::writableLevel(int level)
{
    if (!levelHeld(level))
        return nullptr;
    LevelPixels& pixels = levels[static_cast<std::size_t>(level)];
    // A stand-in held by this level alone is still the one the next missing part gets.
    if (pixels.use_count() > 1 || isWhiteStandIn(level)) {
        const std::size_t bytes = static_cast<std::size_t>(levelWidths[static_cast<std::size_t>(level)])
            * levelHeights[static_cast<std::size_t>(level)] * components;
        // The copy is complete before it replaces the shared buffer, so a failure leaves the level
        // as it was, and the other holders never see the change.
        LevelPixels own(new (std::nothrow) unsigned char[bytes]);
        if (!own)
            return nullptr;
        std::memcpy(own.get(), pixels.get(), bytes);
        pixels = std::move(own);
    }
    return pixels.get();
}

// The values are on the 0 to 255 scale of texel and lose their fraction: 127.9 is stored as 127.
// They must lie within that range, since converting a float that does not fit the byte is
// undefined.
void OGTexData::setTexel(int level, int x, int y, float r, float g, float b, float a)
{
    if (!levelHeld(level) || level >= levelCount)
        return;
    const auto l = static_cast<std::size_t>(level);
    if (x < 0 || y < 0 || x >= levelWidths[l] || y >= levelHeights[l])
        return;
    // Fetched after the bounds test, so that a write outside the level does not cost a shared
    // level its buffer. The call may replace the buffer, so pointers taken from the level earlier
    // must not be used.
    unsigned char* pixels = writableLevel(level);
    if (!pixels)
        return;
    unsigned char* p
        = pixels + (static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * levelWidths[l]) * components;
    const float values[4] = { r, g, b, a };
    for (int c = 0; c < components && c < 4; ++c)
        p[c] = static_cast<unsigned char>(values[c]);
}

// Bottom means row 0, the first in memory. The result is a copy, and later writes to the level do
// not change it.
std::vector<unsigned char> OGTexData::bottomRow(int level) const
{
    if (!levelHeld(level))
        return {};
    const auto l = static_cast<std::size_t>(level);
    const std::size_t rowBytes = static_cast<std::size_t>(levelWidths[l]) * components;
    const unsigned char* data = levels[l].get();
    return std::vector<unsigned char>(data, data + rowBytes);
}

std::vector<unsigned char> OGTexData::topRow(int level) const
{
    if (!levelHeld(level))
        return {};
    const auto l = static_cast<std::size_t>(level);
    const std::size_t rowBytes = static_cast<std::size_t>(levelWidths[l]) * components;
    // The last row starts after height - 1 full rows, so a held level must be at least one row
    // high.
    const unsigned char* data = levels[l].get() + rowBytes * static_cast<std::size_t>(levelHeights[l] - 1);
    return std::vector<unsigned char>(data, data + rowBytes);
}

// Gathers the first pixel of each row, row 0 first, into height x components bytes; setLeftColumn
// and setRightColumn expect the same layout.
std::vector<unsigned char> OGTexData::leftColumn(int level) const
{
    if (!levelHeld(level))
        return {};
    const auto l = static_cast<std::size_t>(level);
    std::vector<unsigned char> column;
    const std::size_t rowBytes = static_cast<std::size_t>(levelWidths[l]) * components;
    for (int y = 0; y < levelHeights[l]; ++y) {
        const unsigned char* p = levels[l].get() + rowBytes * y;
        column.insert(column.end(), p, p + components);
    }
    return column;
}

std::vector<unsigned char> OGTexData::rightColumn(int level) const
{
    if (!levelHeld(level))
        return {};
    const auto l = static_cast<std::size_t>(level);
    std::vector<unsigned char> column;
    const std::size_t rowBytes = static_cast<std::size_t>(levelWidths[l]) * components;
    for (int y = 0; y < levelHeights[l]; ++y) {
        // The last pixel of a row starts one pixel before the next row does.
        const unsigned char* p = levels[l].get() + rowBytes * y + rowBytes - components;
        column.insert(column.end(), p, p + components);
    }
    return column;
}

void OGTexData::setBottomRow(int level, const unsigned char* bytes)
{
    // Without bytes writableLevel is not called at all, so a shared level is not copied for
    // nothing. The number of bytes read follows from this level's own width, so the caller's row
    // must have at least that many and the same channel count.
    unsigned char* pixels = bytes ? writableLevel(level) : nullptr;
    if (!pixels)
        return;
    const auto l = static_cast<std::size_t>(level);
    std::memcpy(pixels, bytes, static_cast<std::size_t>(levelWidths[l]) * components);
}

void OGTexData::setTopRow(int level, const unsigned char* bytes)
{
    unsigned char* pixels = bytes ? writableLevel(level) : nullptr;
    if (!pixels)
        return;
    const auto l = static_cast<std::size_t>(level);
    const std::size_t rowBytes = static_cast<std::size_t>(levelWidths[l]) * components;
    std::memcpy(pixels + rowBytes * static_cast<std::size_t>(levelHeights[l] - 1), bytes, rowBytes);
}

void OGTexData::setLeftColumn(int level, const unsigned char* bytes)
{
    // The caller's column must hold height x components bytes of this level, one pixel per row
    // with row 0 first.
    unsigned char* pixels = bytes ? writableLevel(level) : nullptr;
    if (!pixels)
        return;
    const auto l = static_cast<std::size_t>(level);
    const std::size_t rowBytes = static_cast<std::size_t>(levelWidths[l]) * components;
    for (int y = 0; y < levelHeights[l]; ++y)
        std::memcpy(pixels + rowBytes * y, bytes + static_cast<std::size_t>(y) * components,
            static_cast<std::size_t>(components));
}

void OGTexData::setRightColumn(int level, const unsigned char* bytes)
{
    unsigned char* pixels = bytes ? writableLevel(level) : nullptr;
    if (!pixels)
        return;
    const auto l = static_cast<std::size_t>(level);
    const std::size_t rowBytes = static_cast<std::size_t>(levelWidths[l]) * components;
    for (int y = 0; y < levelHeights[l]; ++y)
        std::memcpy(pixels + rowBytes * y + rowBytes - components, bytes + static_cast<std::size_t>(y) * components,
            static_cast<std::size_t>(components));
}

// Works on all held levels at once, and the new sizes replace the old ones in the tables.
void OGTexData::addBorder(int level)
{
    if (level >= 0 && level < levelCount)
        return;
    for (int i = 0; i < levelCount && i < maxLevels; ++i) {
        const auto l = static_cast<std::size_t>(i);
        if (!levels[l])
            continue;
        const int w = levelWidths[l];
        const int h = levelHeights[l];
        const int nw = w + 2;
        const int nh = h + 2;
        if (isWhiteStandIn(i)) {
            // White with a white border is the stand-in one size up, shared as well: a pyramid of
            // missing parts stays one buffer a level.
            if (LevelPixels bordered = whiteStandIn(nw)) {
                levels[l] = std::move(bordered);
                levelWidths[l] = nw;
                levelHeights[l] = nh;
            }
            continue;
        }
        const std::size_t c = static_cast<std::size_t>(components);
        LevelPixels bordered(new (std::nothrow) unsigned char[static_cast<std::size_t>(nw) * nh * c]);
        if (!bordered)
            continue;
        for (int y = 0; y < nh; ++y) {
            // Clamping to the source repeats the outer texels. With a height of 4 the new rows 0
            // to 5 read source rows 0, 0, 1, 2, 3, 3; columns work the same way, so each corner
            // repeats the corner texel.
            const int sy = std::min(std::max(y - 1, 0), h - 1);
            for (int x = 0; x < nw; ++x) {
                const int sx = std::min(std::max(x - 1, 0), w - 1);
                std::memcpy(bordered.get() + (static_cast<std::size_t>(y) * nw + x) * c,
                    levels[l].get() + (static_cast<std::size_t>(sy) * w + sx) * c, c);
            }
        }
        // The sizes change together with the buffer, since every address in a level is computed
        // from its width.
        levels[l] = std::move(bordered);
        levelWidths[l] = nw;
        levelHeights[l] = nh;
    }
    // From now on bind and restoreGL upload with a border of one texel, which is part of the width
    // and height stored above.
    fadeWidth = 1;
}

void OGTexData::setSplitFilenames(const char* a, const char* b, const char* c, const char* d)
{
    const bool all = a && b && c && d;
    const bool none = !a && !b && !c && !d;
    // Tested before anything is assigned, so a refused call leaves the former names in place.
    if (!all && !none) {
        std::cerr << "Warning:\n"
                  << "It was tried to set some Split-Filenames to real values and\n"
                  << "some to Null; but that's not allowed!!\n"
                  << "Therefore the values will not be changed!!\n"
                  << "\n"
                  << "Always set ALL Split-Filenames to some char* or ALL to Null!\n";
        return;
    }
    // Four nulls are a valid request: they switch split loading off and clear the names.
    hasSplitNames = all;
    const char* names[4] = { a, b, c, d };
    for (int i = 0; i < 4; ++i)
        splitNames[i] = all ? names[i] : "";
}

void OGTexData::takeFormatOf(int channels)
{
    switch (channels) {
    case 1:
        internalFormat = GL_LUMINANCE8;
        format = GL_LUMINANCE;
        components = 1;
        break;
    case 2:
        internalFormat = GL_LUMINANCE8_ALPHA8;
        format = GL_LUMINANCE_ALPHA;
        components = 2;
        break;
    case 3:
        internalFormat = GL_RGB8;
        format = GL_RGB;
        components = 3;
        break;
    default:
        internalFormat = GL_RGBA8;
        format = GL_RGBA;
        components = 4;
        break;
    }
    // The forced format only changes how OpenGL stores the texels; format and components go on
    // describing the bytes in memory.
    if (forcedInternalFormat != 0)
        internalFormat = forcedInternalFormat;
}

void OGTexData::storeLevel(
    int level, int maxLevel, LevelPixels pixels, int width, int height, int channels, int column, int row)
{
    if (level < 0 || level >= maxLevels)
        return;
    takeFormatOf(channels);
    const auto l = static_cast<std::size_t>(level);
    if (levels[l]) {
        std::cerr << "Check that: Level " << level << " of Segment (" << column << "/" << row << ") twice loaded !\n";
        levels[l].reset();
    }
    levels[l] = std::move(pixels);
    levelWidths[l] = width;
    levelHeights[l] = height;
    // The highest stored level has no coarser file to follow it, so the remaining levels are
    // computed from it.
    if (level == maxLevel)
        deriveCoarserLevels(level);
}

// Each level is made from the one just before it: 8 x 2 gives 4 x 1, then 2 x 1, then 1 x 1. The
// chain ends early without memory or when deriveLevel fails.
void OGTexData::deriveCoarserLevels(int level)
{
    for (int i = level; i + 1 < maxLevels; ++i) {
        const auto l = static_cast<std::size_t>(i);
        // Both sides must have reached 1; a 4 x 1 level still has two coarser ones.
        if (!levels[l] || (levelWidths[l] <= 1 && levelHeights[l] <= 1))
            return;
        const int w = std::max(levelWidths[l] / 2, 1);
        const int h = std::max(levelHeights[l] / 2, 1);
        LevelPixels half(new (std::nothrow) unsigned char[static_cast<std::size_t>(w) * h * components]);
        if (!half
            || !deriveLevel(components, levelWidths[l], levelHeights[l], levels[l].get(), w, h, half.get(), false))
            return;
        // Stored only once it is complete; the next pass reads it as its source.
        levels[l + 1] = std::move(half);
        levelWidths[l + 1] = w;
        levelHeights[l + 1] = h;
    }
}

bool OGTexData::loadLevel(const std::string& baseName, int column, int row, int level, int maxLevel, bool noFallback)
{
    // Levels beyond the highest stored one have no file of their own: with maxLevel 5, level 7
    // asks for the file of level 5.
    const int fileLevel = std::min(level, maxLevel);
    const std::string extension = partExtension(fileFormat);
    const std::string fileName
        = baseName + "." + tileLevelSuffix(column + offsetX, row + offsetY, fileLevel) + "." + extension;
    PicturePtr picture = loadPicture(fileName.c_str());
    if (!picture || !picture->pixels) {
        // Returns before anything is stored, so the level stays as it was and the caller can try
        // something else.
        if (noFallback)
            return false;
        const std::string fallback = baseName + ".dummy." + tileLevelSuffix(0, 0, fileLevel) + "." + extension;
        picture = loadPicture(fallback.c_str());
    }
    if (picture && picture->pixels) {
        // The level gets its own copy, since the picture is released when this function returns.
        // If the copy fails, control goes on to the white image below without trying the fallback
        // file.
        if (LevelPixels pixels = copyPixels(*picture)) {
            storeLevel(
                level, maxLevel, std::move(pixels), picture->width, picture->height, picture->channels, column, row);
            return true;
        }
    }
    // Neither the part nor the fallback: a white image stands in, no larger than the level needs.
    const int clamped = std::min(std::max(level, 0), maxLevels - 1);
    const auto l = static_cast<std::size_t>(clamped);
    const int size = std::min({ 1024 >> clamped, levelWidths[l], levelHeights[l] });
    storeWhiteLevel(level, maxLevel, std::max(size, 1), column, row);
    return true;
}

void OGTexData::storeWhiteLevel(int level, int maxLevel, int size, int column, int row)
{
    // Halving white gives white: the coarser levels share their stand-ins as well, instead of being
    // derived (a maximum level of -1 derives nothing).
    storeLevel(level, level == maxLevel ? -1 : maxLevel, whiteStandIn(size), size, size, 3, column, row);
    if (level != maxLevel)
        return;
    // A size of 4 at this level gives 2 and then 1, after which the loop ends; levels beyond that
    // are left alone.
    for (int l = level + 1; l < maxLevels && size > 1; ++l) {
        size = std::max(size / 2, 1);
        levels[static_cast<std::size_t>(l)] = whiteStandIn(size);
        levelWidths[static_cast<std::size_t>(l)] = size;
        levelHeights[static_cast<std::size_t>(l)] = size;
    }
}

// Nothing is stored until all four quarters are read, found to match and joined, so false leaves
// the level unchanged.
bool OGTexData::loadSplitLevel(int level, int maxLevel)
{
    if (!hasSplitNames)
        return false;
    const int fileLevel = std::min(level, maxLevel);
    PicturePtr quarters[4];
    for (int i = 0; i < 4; ++i) {
        const std::string fileName = splitNames[i] + pyramidLetter(fileLevel) + ".tiff";
        quarters[i] = loadPicture(fileName.c_str());
        if (!quarters[i] || !quarters[i]->pixels)
            return false;
    }
    const int w = quarters[0]->width;
    const int h = quarters[0]->height;
    const int channels = quarters[0]->channels;
    // One row length is used for all four copies below, so a quarter of another size or channel
    // count would be read or placed wrongly.
    for (const PicturePtr& q : quarters)
        if (q->width != w || q->height != h || q->channels != channels)
            return false;
    const std::size_t rowBytes = static_cast<std::size_t>(w) * channels;
    LevelPixels joined(new (std::nothrow) unsigned char[rowBytes * 2 * h * 2]);
    if (!joined)
        return false;
    for (int y = 0; y < h; ++y) {
        // A joined row is two quarter rows long. With RGB quarters of 256 x 256, rowBytes is 768
        // and a joined row 1536 bytes; the first pair of quarters fills rows 0 to 255, the second
        // pair rows 256 to 511.
        unsigned char* upper = joined.get() + static_cast<std::size_t>(y) * rowBytes * 2;
        unsigned char* lower = joined.get() + static_cast<std::size_t>(h + y) * rowBytes * 2;
        std::memcpy(upper, quarters[0]->pixels + y * rowBytes, rowBytes);
        std::memcpy(upper + rowBytes, quarters[1]->pixels + y * rowBytes, rowBytes);
        std::memcpy(lower, quarters[2]->pixels + y * rowBytes, rowBytes);
        std::memcpy(lower + rowBytes, quarters[3]->pixels + y * rowBytes, rowBytes);
    }
    // The joined image is a single part, so column and row are 0; the coarser levels are derived
    // from it as for any other part.
    storeLevel(level, maxLevel, std::move(joined), 2 * w, 2 * h, channels, 0, 0);
    return true;
}
