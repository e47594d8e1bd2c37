#pragma once

#include <string>

// The kind of a file name by the text after its last dot, without regard to case. It selects the
// resource class and the reader of a file.
enum FileKind {
    fileKindUnknown = 0, // no dot, or any other extension ("jpeg" too)
    fileKindEpf = 1, // images stored enciphered: refused
    fileKindEpc = 2, // likewise
    fileKindBmp = 3,
    fileKindPng = 4,
    fileKindMpf = 5,
    fileKindTiff = 6, // "tif", "tiff"
    fileKindJpg = 7,
    fileKindJp2 = 8, // "jpc", "jp2"
    fileKindCfg = 9,
    fileKindEcw = 10,
    fileKindPne = 11,
    fileKindBlobPne = 12,
    fileKindQtf = 13,
    fileKindQthf = 14,
    fileKindCmr = 15,
    fileKindCwm = 16,
};

FileKind fileKindFromName(const char* fileName);
inline FileKind fileKindFromName(const std::string& fileName)
{
    return fileKindFromName(fileName.c_str());
}

// True when the path names a file that exists and opens for reading (names resolve as in
// platform/paths/FilePath.h).
bool fileIsReadable(const char* path);

struct TextureDesc;

// Gives a texture request without a type a type from its file name and answers the type: a set type
// is answered unchanged; a request whose source is not a file answers 0, unchanged; otherwise by
// kind: mpf 3 (MPF texture set); jpc, jp2, ecw 4 (ECW); cfg answers 0 and leaves the type unset;
// pne, blobpne, qthf and unknown extensions 2; every other known kind 1.
int textureTypeFromName(TextureDesc& request);
