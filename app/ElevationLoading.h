#pragma once

#include <QString>

#include <shared_mutex>

// Loads the product's height map into the process-wide ElevationModel: the header file (base
// path + name; "[BASENAME]", "[RESOLUTION]", "[PARTS]", "[GK_KOORDINATEN]", "[VERSION]") and its
// tiles of 32-bit little-endian float samples (version 3, "<base name>.<five letters>.dat", the
// samples of a tile row by row from its south edge), which replace the model's samples in one step.
// Samples below -5000 read as 0.
//
// False, the model unchanged, with a line on the error stream: "Couldn't open mpf file: <name>" for
// a header that does not open, the header checks' texts for missing parts, resolution or area, and
// "Couldn't read height tile <file>" for a tile that is missing or short. Image tiles (versions 1
// and 2) are not read. The base path is cut to 249 characters.
bool loadElevationModel(const QString& basePath, const QString& heightMap);

// Taken exclusively while the samples are replaced and shared by the height read-out job while it
// reads them, because that job runs on a thread of its own.
std::shared_mutex& elevationModelLock();
