#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

#include <vector>

// The files a Tilepress run puts into its target folder: "Tilepress.log",
// "Raster.bin" and the archives "Img00000.mnr", "Img00001.mnr", ...

QString rasterArchiveName(int number);
// The archive names present in the folder, whatever run left them.
QStringList rasterArchivesIn(const QDir& folder);

// An input of the run: what to call it in a message ("<raster.cfu>:3: the tile <path>") and its path.
struct RasterInput {
    QString what;
    QString path;
};

// Before any work: every output that exists is a regular file (links followed), and no input is
// one of them, whatever its spelling or link. False with "<file>:<line>: <reason>" in error.
bool checkRasterOutputs(const QStringList& outputs, const std::vector<RasterInput>& inputs, QString& error);

// After a run of `count` archives: the archives of an earlier run numbered from `count` on are
// removed, so that no reader takes them for part of the new map (a link goes, not what it names).
bool removeEarlierArchives(const QDir& folder, int count, QString& error);
