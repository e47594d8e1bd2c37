#pragma once

#include "engine3d/imagefiles/Picture.h"

// The general picture loaders: the reader is chosen by the file name's extension (ImageFileNames.h).

// ".tif"/".tiff" loadTiff, ".png" loadPng, ".pne" loadPng as PNE, all bottom-up; ".blob" and ".jpc"
// give no picture; ".epf" loadStoredJpeg; ".bmp" (in any case) loadBmp, a ".png" of another case
// loadPngRgb; anything else is read with ImageMagick in the format its extension names, whatever its
// content (null when the file does not exist; "File cannot be read as <FORMAT>: <name>" on the
// standard output when it cannot be read as that format, "File has no image type in its name:
// <name>" when it has no extension) as 3-channel RGB rows, top-down.
PicturePtr loadPicture(const char* fileName);

// Null when the file does not exist; ".tif"/".tiff" loadTiff top-down; ".epf" loadStoredJpeg
// (bottom-up); ".jpc" null; ".jpg" loadJpeg top-down; anything else as above (BMP loadBmp, PNG
// loadPngRgb, the rest ImageMagick).
PicturePtr loadPictureTopDown(const char* fileName);
