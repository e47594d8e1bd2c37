#pragma once

#include "engine3d/gl/TexMapInfo.h"
#include "geometry/base/BBox2D.h"
#include "geometry/meshes/RGBAColor.h"

#include <GL/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A texture that the OpenGL display manager loads by name: the pixel data of its levels kept in
// memory (rows as they are stored, row 0 first in memory and drawn at texture row 0), the OpenGL
// texture object made from them, the parameters it is drawn with, and its placement (TexMapInfo).
// The texture pyramid (OGCTexData) keeps one per part and uses the level reading, edge and memory
// operations; a texture loaded from one picture file is uploaded once by setup.
//
// Errors: upload problems and part files that cannot be read are reported on the standard error
// stream; the operations carry on (a missing part file is replaced by a fallback or a white image).
// Every call that touches OpenGL runs on the thread whose context is current.
class OGTexData : public TexMapInfo {
public:
    using Pixels = std::unique_ptr<unsigned char[]>;
    // The pixels of a level. Levels of the same white stand-in share one buffer (a pyramid may
    // stand in for hundreds of thousands of missing parts); writers go through writableLevel, which
    // gives such a level a copy of its own first.
    using LevelPixels = std::shared_ptr<unsigned char[]>;
    static constexpr int maxLevels = 40;

    OGTexData();
    // Deletes the texture object and frees the levels.
    ~OGTexData() override;

    // Level -1: binds the texture object, creating it when there is none (and then building the
    // mipmaps of level 0 again when level 0 and a name are present), sets the border colour when the
    // fade width is 0 and the wrap mode. A level of 0 or more: uploads that level. Both set the
    // filters.
    void bind(int level) override;
    // What the pyramid does with level buffers once uploaded: 0 keep, 1 free after uploading level 0,
    // 2 free after every upload.
    virtual void setPyramidSetting(int setting) { pyramidSetting = setting; }
    // Deletes the texture object; the level data stays.
    virtual void releaseGL();
    // Without a texture object: bind(-1), then every level uploaded with the internal format.
    virtual void restoreGL();
    // Called with a level outside the pyramid (-1): every level gets a one-pixel border copied from
    // its edges (corners from the corner pixels) and the border width becomes 1. A valid level does
    // nothing.
    virtual void addBorder(int level);
    // Copies of the first row (row 0), the last row, the first column and the last column of a
    // level; empty for a level that is not held.
    virtual std::vector<unsigned char> bottomRow(int level) const;
    virtual std::vector<unsigned char> topRow(int level) const;
    virtual std::vector<unsigned char> leftColumn(int level) const;
    virtual std::vector<unsigned char> rightColumn(int level) const;
    // Write such a copy back; nothing for a level that is not held or without bytes.
    virtual void setBottomRow(int level, const unsigned char* bytes);
    virtual void setTopRow(int level, const unsigned char* bytes);
    virtual void setLeftColumn(int level, const unsigned char* bytes);
    virtual void setRightColumn(int level, const unsigned char* bytes);
    virtual void setMinFilter(GLenum filter) { minFilter = filter; }
    virtual void setMagFilter(GLenum filter) { magFilter = filter; }

    // The channels of the pixel as 0..255 floats (0 for channels the texture has not);
    // (1, 1, 1, 1) outside the level or for a level that is not held.
    RGBAColor texel(int level, int x, int y) const;
    // Writes the first `components` values; nothing outside.
    void setTexel(int level, int x, int y, float r, float g, float b, float a);

    // Makes the texture object from the pixels (their ownership passes here): the upload size is the
    // power of two at or below each side (the pixels are scaled when it differs), all levels are
    // built with gluBuild2DMipmaps, level 0 keeps the pixels, and the ratios of the given to the
    // uploaded size are kept. With a positive fade width n the alpha of the ring k of level 0
    // (k = 0 at the edge up to n - 1) ramps as k / n x 255 before the upload (four components only).
    // The border colour is the given one or zero.
    void setup(
        Pixels pixels, GLenum pixelFormat, int width, int height, int mipmapping, int fade, const RGBAColor* border);

    // Reads one level of a pyramid part from its file (base + "." + five letters + "." + extension of
    // the file format), falling back to the level's ".dummy." file and then to a white image of
    // (1024 >> level) pixels square, or smaller when the level's width or height (as the pyramid
    // set them before) is smaller, whose buffer every white level of that size shares; with
    // noFallback a missing file answers false. At the highest stored level the coarser levels are
    // derived by halving down to 1 x 1 (white ones share their buffers too). Never throws: a picture
    // that cannot be copied for lack of memory counts as missing.
    bool loadLevel(const std::string& baseName, int column, int row, int level, int maxLevel, bool noFallback);
    // Reads the four quarter images of a level (split names + level letter + ".tiff", top-left,
    // top-right, bottom-left, bottom-right) into one level of twice their size; false when one is
    // missing.
    bool loadSplitLevel(int level, int maxLevel);
    // All four names or none (null); a mixture is refused with a warning on the error stream.
    void setSplitFilenames(const char* a, const char* b, const char* c, const char* d);
    bool hasSplitFilenames() const { return hasSplitNames; }

    // The letter 'a' + n as a text of one character.
    static std::string pyramidLetter(int n);
    // The extension of a part file format: 1 "jpc", 2 "png", 3 "pne", 4 "blob", others "tiff".
    static const char* partExtension(int fileFormat);

    std::string name; // the name it was loaded under; empty when none
    std::vector<std::int32_t> levelHeights;
    std::vector<std::int32_t> levelWidths;
    double heightRatio = 1.0;
    double widthRatio = 1.0;
    std::vector<LevelPixels> levels;
    GLenum format = GL_RGB;
    GLenum internalFormat = 0;
    std::int32_t components = 3;
    std::int32_t maxWidth = 1000;
    std::int32_t maxHeight = 1000;
    GLuint glName = 0;
    std::int32_t fadeWidth = 0; // also the border width of the level uploads
    GLenum wrapMode = GL_CLAMP;
    double alpha = -1.0; // the opacity it is blended with over other pictures; -1 none of its own
    RGBAColor borderColor { 0, 0, 0, 0 };
    GLenum magFilter = GL_LINEAR;
    GLenum minFilter = GL_LINEAR;
    std::int32_t pyramidSetting = 0; // the memory mode of a pyramid part

    // The values of a pyramid part.
    GLenum forcedInternalFormat = 0;
    std::int32_t fileFormat = 0;
    std::int32_t tilePostProcessing = 0;
    std::int32_t offsetX = 0;
    std::int32_t offsetY = 0;
    BBox2D tileArea;
    std::int32_t bestLoadedLevel = 1000;
    std::int32_t requestedLevel = 0;
    std::string sourceFileName;

    // The level's pixels for writing: a buffer shared with other levels, and a white stand-in, is
    // copied first. Null for a level that is not held or when the copy cannot be had.
    unsigned char* writableLevel(int level);
    // Whether the level holds the shared white stand-in of a missing part file (also after
    // addBorder, which keeps it shared).
    bool isWhiteStandIn(int level) const;

protected:
    // Stores a level read from a picture of the components given and derives the coarser ones when
    // it is the highest stored level.
    void storeLevel(
        int level, int maxLevel, LevelPixels pixels, int width, int height, int channels, int column, int row);
    // Stores the shared white stand-in of size x size RGB pixels, and of each coarser size down to
    // 1 x 1 when it is the highest stored level.
    void storeWhiteLevel(int level, int maxLevel, int size, int column, int row);
    // Formats by component count: internal format, format and components.
    void takeFormatOf(int channels);
    // Derives level + 1 ... by halving until a level of 1 x 1 is stored.
    void deriveCoarserLevels(int level);
    bool levelHeld(int level) const;

    std::string splitNames[4];
    bool hasSplitNames = false;
};
