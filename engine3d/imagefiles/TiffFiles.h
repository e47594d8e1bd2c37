#pragma once

#include "engine3d/imagefiles/Picture.h"

// Loads a TIFF with libtiff (TiffInput: handlers of its own, decoded in bands); null when the file
// does not open or cannot be read, or when its strips cannot hold the declared size or the picture
// would exceed maxImageBytes (both checked before the picture is allocated).
// The picture has 4 channels when the image has extra samples or is a plain 8-bit 4-sample image
// (read by scanlines, counted as having alpha), else 3; hasAlpha is 1 for exactly one extra sample
// and for images read by scanlines. Rows are bottom-up, or top-down with the flag.
PicturePtr loadTiff(const char* fileName, bool topDown = false);

// Installs a libtiff warning handler that does nothing; called once at program start.
void silenceTiffWarnings();
