/*
 * Holds the state shared by the texture kinds: the fields copied from a request, the flag bits and
 * the pixel-format sizes. A set-up enters through setupFrom, which only screens out a null request
 * before the virtual setup does the work; copyRequest is the shared helper for taking over the
 * request's fields.
 */
#include "resources/gl/CTextureResource.h"

#include "resources/files/FileKind.h"

CTextureResource::CTextureResource()
{
    CTextureResource::reset();
}

void CTextureResource::reset()
{
    // The name, alpha and source are not touched here; they keep their values until copyRequest
    // overwrites them.
    file.clear();
    pixelFormat = 0;
    flags &= ~(regionTexture | mipmappedTexture | levelFileTexture | levelsSupplied | borderTexture);
    textureType = 0;
    startLevel = 0;
    async = false;
    lastRequestTime = 0;
    CBaseResource::reset();
}

bool CTextureResource::setupFrom(const TextureDesc* request)
{
    return request ? setup(*request) : false;
}

void CTextureResource::setMipmapped(bool on)
{
    setFlag(mipmappedTexture, on);
}

void CTextureResource::copyRequest(const TextureDesc& request)
{
    setFlag(borderTexture, (request.flags & TextureDesc::border) != 0);
    setFlag(levelsSupplied, (request.flags & TextureDesc::levelsSupplied) != 0);
    setFlag(mipmappedTexture, (request.flags & TextureDesc::mipmapped) != 0);
    alpha = request.alpha;
    source = request.source;
    pixelFormat = request.pixelFormat;
    startLevel = request.startLevel;
    async = request.async;
    group = request.group;
    name = request.name ? request.name : "";
    // Deriving the type may write into the request it is given, so a copy is passed and the
    // caller's const request stays unchanged.
    if (request.textureType == 0) {
        TextureDesc derived = request;
        textureType = textureTypeFromName(derived);
    } else {
        textureType = request.textureType;
    }
}

int CTextureResource::bitsPerPixel(std::int32_t format)
{
    switch (format) {
    case 0:
        return 32;
    case 1:
        return 24;
    case 2:
        return 16;
    case 3:
        return 8;
    default:
        return 0;
    }
}

int CTextureResource::channelsOfFormat(std::int32_t format)
{
    return bitsPerPixel(format) / 8;
}
