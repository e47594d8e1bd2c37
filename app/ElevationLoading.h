#pragma once

#include <QString>

// Loads the product's height map into the process-wide ElevationModel: its base path becomes the
// product's HEIGHTBASE (at most 249 characters kept) and its header the file heightMap below it.
// Every tile kind of the model reads (float tiles, and RGB picture tiles as TIFF or JPEG 2000); the
// tiles load on demand. False, with the model's message on the error stream, when the header does
// not open or lacks parts, resolution or area; the model then answers no heights.
bool loadElevationModel(const QString& basePath, const QString& heightMap);
