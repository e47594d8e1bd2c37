#pragma once

#include "engine3d/imagefiles/Picture.h"

#include <cstddef>

// PNG files through libpng. A libpng error ends the reading with null; nothing ends the program.
// An image whose decoded size exceeds maxImageBytes is refused before its pixels are allocated, and
// libpng sets aside at most 8 MB for any other chunk, whatever length the file gives it.

// Palette images are expanded to RGB, grey images of fewer than 8 bits to 8 bits (bit depth 1 gets
// both), 16-bit samples are cut to 8 bits; the picture has the channels libpng reports after that.
// Rows bottom-up, or top-down with the flag. The PNE flag marks files of the ".pne" kind; they are
// read as PNG.
PicturePtr loadPng(const char* fileName, bool pne = false, bool topDown = false);

// The file as loadPngFromMemory reads its data: 3 channels, rows top-down; null when it does not
// open or decode.
PicturePtr loadPngRgb(const char* fileName);

// Reads size bytes of PNG data; the picture always has 3 channels (RGB: grey is repeated, alpha
// dropped) and its rows are top-down. Null when the data do not decode or end early.
PicturePtr loadPngFromMemory(std::size_t size, const unsigned char* data);

// The header's width and height; false when the file does not open or is no PNG.
bool readPngHeader(const char* fileName, int& width, int& height);
