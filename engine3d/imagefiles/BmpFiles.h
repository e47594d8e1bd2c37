#pragma once

#include "engine3d/imagefiles/Picture.h"

// BMP files through Qt's reader, named as BMP whatever the bytes hold: a file that is no BMP is no
// picture (its bytes never choose another reader). ImageMagick's BMP coder, which read them before,
// loses two image records (16.8 KB each) on every read of a file that runs past the size its header
// declares, and pictures of picture points are read again and again.
//
// 3 channels (RGB, alpha dropped), rows top-down. Null when the file does not open, is no BMP the
// reader takes, or declares more pixels than maxImageBytes holds at 4 bytes a pixel (the reader's
// work raster), which is refused before anything is allocated for them.
PicturePtr loadBmp(const char* fileName);
