#pragma once

#include "engine3d/imagefiles/Picture.h"

#include <cstddef>
#include <vector>

// JPEG files through libjpeg (format version 62). A decoder or encoder error never ends the
// program: the call frees the decoder, closes the file and fails (null picture, 0 bytes, empty
// buffer). A decode fails before it allocates when the output's size exceeds maxImageBytes; the
// decoder's own buffers stay within that much memory as well.

// Decodes a JPEG file with the header's width, height and channels; scanline n (from 1) goes to
// row n - 1, or to row height - n with the bottom-up flag. Null when the file does not open or
// does not decode.
PicturePtr loadJpeg(const char* fileName, bool bottomUp = false);

// Reads the whole file and decodes it from memory, rows bottom-up. A file that does not open writes
// "can't open <name>" to the error stream; then, and when decoding fails, the picture is empty
// (no pixels, sizes 0).
PicturePtr loadStoredJpeg(const char* fileName);

// Decodes size bytes of JPEG data (the caller keeps the data); rows top-down with the flag, else
// bottom-up. Null when the data does not decode.
PicturePtr loadJpegFromMemory(std::size_t size, const unsigned char* data, bool topDown);

// Compresses the picture (1 channel greyscale, 3 RGB, 4 RGB with the fourth byte ignored) into the
// caller's buffer with the library's defaults and the given quality, baseline forced. Scanline n is
// picture row n with the top-down flag, else row height - 1 - n. Answers the number of bytes
// written; 0 when the picture has another channel count or no pixels, or the data do not fit.
std::size_t encodeJpeg(const Picture& picture, int quality, std::size_t capacity, unsigned char* buffer, bool topDown);

// encodeJpeg, rows top-down, into a new buffer of width x height x channels + 5000 bytes, cut to
// the encoded length; empty on failure.
std::vector<unsigned char> encodeJpegToNewBuffer(const Picture& picture, int quality);

// Encodes the picture as encodeJpeg does (top-down) and writes the file anew. False for a missing
// picture, one that does not encode, and a file that cannot be created or written whole (which is
// then removed).
bool writeJpegFile(const Picture* picture, const char* fileName, int quality);

// How the image readers decode: colour space, a 1/n scale chosen by libjpeg and the transform.
struct JpegDecodeOptions {
    enum ColourSpace { asInFile, rgb, greyscale };
    ColourSpace colourSpace = asInFile;
    int scaleDenominator = 1;
    bool fastIntegerTransform = false;
    bool bottomUp = false;
};

// Decodes a JPEG file with the options; null when it does not open or decode.
PicturePtr decodeJpegFile(const char* fileName, const JpegDecodeOptions& options);

// The header's size and channel count; false when the file does not open or has no valid header.
bool readJpegHeader(const char* fileName, int& width, int& height, int& channels);
