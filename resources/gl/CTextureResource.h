#pragma once

#include "resources/base/CBaseResource.h"
#include "resources/textures/TextureDesc.h"

#include <cstdint>
#include <string>

// One texture of the views as the texture manager (CTextureManager.h) holds it: a pyramid of
// resolution levels read from an image file (CStandardTextureResource), or a grid of such textures
// that together cover one large image (CMpfTextureResource, CEcwTextureResource). It is set up from
// a texture request (TextureDesc) and copies what it needs of it.
//
// Errors: the operations answer false (or nothing) and leave the reason in the texture's error
// text, which the texture manager passes on.
class CTextureResource : public CBaseResource {
public:
    using Request = TextureDesc;

    // The texture's flags.
    enum Flag : std::int32_t {
        regionTexture = 0x1, // a region of one image file
        mipmappedTexture = 0x2, // all levels are built (mipmaps)
        levelFileTexture = 0x8, // one image file per level
        levelsSupplied = 0x10, // the levels are made here, not by the graphics library
        borderTexture = 0x20, // a one-pixel border around every level
    };

    CTextureResource();

    // File name empty, pixel format 0, the five flags cleared, type 0, start level 0, not
    // asynchronous, no level request yet, then the base reset.
    void reset() override;
    int type() const override { return 1; }

    // False without a request; else setup.
    virtual bool setupFrom(const TextureDesc* request);
    // Copies the request and prepares the texture (each kind reads or builds what it needs).
    virtual bool setup(const TextureDesc& request) = 0;
    // Asks for a resolution level (0 the finest). Only the OpenGL kinds serve levels.
    virtual bool requestLevel(std::int32_t level) { return false; }
    // True when the levels held reach down to the coarsest.
    virtual bool hasAllLevels() { return false; }
    // Copies a border edge into level 0 (RGBA only); always answers false.
    virtual bool writeBorder(const unsigned char* pixels, int edge) { return false; }
    // The grid kinds: build the grid from the file, respectively set the grid's kind flags and
    // build it; ask one tile for a level.
    virtual bool loadGrid(const char* fileName) { return false; }
    virtual bool setupGrid(const char* fileName) { return false; }
    virtual bool requestTileLevel(std::int32_t column, std::int32_t row, std::int32_t level) { return false; }
    // Sets or clears the mipmapped flag; the OpenGL kinds also choose their filters by it.
    virtual void setMipmapped(bool on);
    // The size the texture reports to the texture manager: a standard texture's level 0 without its
    // border, an MPF set's first tile, an ECW image's tile size.
    virtual std::int32_t widthWithoutBorder() { return 0; }
    virtual std::int32_t heightWithoutBorder() { return 0; }

    bool hasFlag(std::int32_t flag) const { return (flags & flag) != 0; }
    void setFlag(std::int32_t flag, bool on) { flags = on ? flags | flag : flags & ~flag; }
    // The name the texture is known by in the texture manager (its text name; the OpenGL kind's
    // textureName is its texture object).
    const std::string& getName() const { return name; }
    const std::string& fileName() const { return file; }

    // Bits per pixel of a pixel format: RGBA 32, RGB 24, luminance with alpha 16, luminance 8,
    // from the file 0.
    static int bitsPerPixel(std::int32_t pixelFormat);
    // Bytes per pixel of the formats 0 to 3 (4, 3, 2, 1); 0 for 4 (from the file) and unknown values.
    static int channelsOfFormat(std::int32_t pixelFormat);

    std::int32_t flags = 0;
    std::int32_t source = 0;
    std::int32_t textureType = 0;
    std::int32_t pixelFormat = 0;
    std::int32_t startLevel = 0;
    std::uint8_t alpha = 255;
    bool async = false;
    // Seconds since 1970 of the last level request; a grid takes the newest of its tiles.
    std::int64_t lastRequestTime = 0;

protected:
    // The first step of every set-up: flags 0x20, 0x10 and 0x2 from request bits 1, 2 and 0; alpha,
    // source, pixel format, start level, async and group copied; the name from the request (empty
    // when null); the type taken from the request, derived from the file name when it is 0.
    void copyRequest(const TextureDesc& request);

    std::string name;
    std::string file;
};
