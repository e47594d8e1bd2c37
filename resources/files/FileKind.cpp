/*
 * Sorts files into kinds by name alone and derives a texture type from the kind, so neither step
 * touches the disk. A derived type is stored in the request, and a later call returns it without
 * looking at the name. Testing whether a file can be read is separate: it opens the file briefly
 * and shares no data with the other two.
 */
#include "resources/files/FileKind.h"

#include "platform/paths/FilePath.h"
#include "resources/textures/TextureDesc.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

FileKind fileKindFromName(const char* fileName)
{
    if (!fileName)
        return fileKindUnknown;
    // The search covers the whole path, so "maps.v2/terrain" yields "v2/terrain", which matches no
    // entry and ends as unknown.
    const char* dot = std::strrchr(fileName, '.');
    if (!dot)
        return fileKindUnknown;
    const char* ext = dot + 1;
    struct Entry {
        const char* extension;
        FileKind kind;
    };
    static const Entry table[] = {
        { "epf", fileKindEpf },
        { "epc", fileKindEpc },
        { "bmp", fileKindBmp },
        { "png", fileKindPng },
        { "mpf", fileKindMpf },
        { "tif", fileKindTiff },
        { "tiff", fileKindTiff },
        { "jpg", fileKindJpg },
        { "jpc", fileKindJp2 },
        { "jp2", fileKindJp2 },
        { "cfg", fileKindCfg },
        { "ecw", fileKindEcw },
        { "pne", fileKindPne },
        { "blobpne", fileKindBlobPne },
        { "qtf", fileKindQtf },
        { "qthf", fileKindQthf },
        { "cmr", fileKindCmr },
        { "cwm", fileKindCwm },
    };
    for (const Entry& e : table)
        if (::strcasecmp(ext, e.extension) == 0)
            return e.kind;
    return fileKindUnknown;
}

bool fileIsReadable(const char* path)
{
    if (!path || !*path)
        return false;
    FILE* f = std::fopen(platform::resolveFilePath(path).c_str(), "rb");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

int textureTypeFromName(TextureDesc& request)
{
    if (request.textureType != 0)
        return request.textureType;
    if (request.source != 0)
        return 0;
    int type;
    switch (fileKindFromName(request.fileName)) {
    case fileKindMpf:
        type = 3;
        break;
    case fileKindJp2:
    case fileKindEcw:
        type = 4;
        break;
    // Returns before the store below, so the request stays at 0 and a later call examines its name
    // again.
    case fileKindCfg:
        return 0;
    case fileKindPne:
    case fileKindBlobPne:
    case fileKindQthf:
    case fileKindUnknown:
        type = 2;
        break;
    default:
        type = 1;
        break;
    }
    request.textureType = type;
    return type;
}
