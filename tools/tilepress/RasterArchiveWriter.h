#pragma once

#include <QFile>
#include <QString>

#include <cstdint>

// Packs the raster set of a source folder ("raster.cfu" and its 8-bit bitmaps) into the target
// folder: pieces of 256 x 256 pixels of every tile at full and at half resolution, each compressed
// on its own, in the archives "Img00000.mnr", "Img00001.mnr", ... (a new one once the next piece
// would pass archiveLimit bytes), indexed by "Raster.bin" (FORMAT.md). "Tilepress.log" shows the
// progress in its first line.
//
// Errors: a description line that does not read, a missing tile or one that is not an 8-bit bitmap
// with a colour table, or a file that cannot be written ends the run with "<file>:<line>: <reason>"
// (line 0 where no line is concerned) in error and as the log's closing line; the index and the
// archives are written under temporary names and renamed only when all is written, so a failed run
// leaves none of them.
class RasterArchiveWriter {
public:
    static constexpr int pieceSize = 256;

    bool run(const QString& sourceFolder, const QString& targetFolder, QString& error);

    std::int64_t archiveLimit = 64 * 1024 * 1024;

private:
    void showProgress(int percent);
    bool closeLog(const QString& closingLine);

    QFile log;
    int shownPercent = -1;
};
