/*
 * Fills a caller's texture request for reading from a file, overwriting the fields it is given
 * values for and leaving the rest.
 */
#include "resources/textures/TextureDesc.h"

namespace {

// Clears as well as sets, so a reused record keeps no old value of this bit.
void setFlag(std::uint32_t& flags, std::uint32_t bit, bool on)
{
    flags = on ? flags | bit : flags & ~bit;
}

} // namespace

void TextureDesc::init(TextureDesc& request, const char* fileName, std::int32_t pixelFormat, std::uint8_t alpha,
    std::int32_t startLevel, bool withLevelsSupplied, bool withMipmaps, bool withBorder, std::int32_t textureType)
{
    request.source = 0;
    request.alpha = alpha;
    setFlag(request.flags, TextureDesc::levelsSupplied, withLevelsSupplied);
    setFlag(request.flags, TextureDesc::mipmapped, withMipmaps);
    setFlag(request.flags, TextureDesc::border, withBorder);
    request.fileName = fileName;
    request.pixelFormat = pixelFormat;
    request.startLevel = startLevel;
    request.textureType = textureType;
    request.async = false;
    // Other types keep whatever words and texts already held; here words[6] to words[9] also stay
    // as they were.
    if (textureType == 1) {
        for (int i = 0; i < 4; ++i)
            request.words[i] = 0;
        request.words[4] = 1024;
        request.words[5] = 1024;
        request.words[10] = 0;
        request.texts[10] = nullptr;
    }
}
