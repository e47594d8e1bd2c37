#pragma once

#include <QString>

#include <cstdint>

// Packs the raster set of a source folder ("raster.cfu" and its 8-bit bitmaps) into the target
// folder: pieces of 256 x 256 pixels of every tile at full and at half resolution, each compressed
// on its own, in the archives "Img00000.mnr", "Img00001.mnr", ... (a new one once the next piece
// would pass archiveLimit bytes), indexed by "Raster.bin" (FORMAT.md). "Tilepress.log" shows the
// progress in its first line. Archives of an earlier run beyond the new ones are removed at the end.
//
// Errors: a source or target that is no folder, a description that is no regular file or is
// empty, a description line that does not read, a tile that is missing, cannot be read, is cut
// short or damaged or is not an 8-bit bitmap with a colour table, or a file that cannot be written ends the
// run with "<file>:<line>: <reason>" (line 0 where no line is concerned) in error and as the log's
// closing line; the index and the archives are written to fresh temporaries and renamed only when
// all is written, so a failed run leaves the old ones as they were. An output that is not a regular
// file, or one that is an input, is refused before anything is written, the log included.
class RasterArchiveWriter {
public:
    static constexpr int pieceSize = 256;

    bool run(const QString& sourceFolder, const QString& targetFolder, QString& error);

    // Offsets in the index are 32-bit: no archive may grow past 4 GiB.
    std::int64_t archiveLimit = 64 * 1024 * 1024;
};
