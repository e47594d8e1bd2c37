#pragma once

#include "formats/BaseFormat.h"

#include <QByteArray>

class POI;
class WinBundesland;

// Sign files ("sgn"): one "[SignN]" section of 38 key lines per text sign and a "KACHELKOORD" trailer
// with the tile pair, Windows-1252, LF. Positions are metres on the grid of a regional product that
// the user picks in WinBundesland before each import and export; the export always writes tiles
// 5 and 5.
//
// Status codes: export 10 nothing selected, 11 no point object selected, 0 (false) the region
// dialog cancelled, 22 the file cannot be written (the old file kept); import 21 the file does not
// open or has no complete tile pair, 50 the region dialog cancelled. Nothing is added on failure.
// A sign whose position lies outside the chosen region's grid zone is skipped.
class SGNFormat : public BaseFormat {
public:
    bool exportObjects(const QString& file) override;
    bool importFile(const QString& file) override;

    // The section of one sign (header, key lines, empty line), its position given by the dialog.
    static QByteArray signSection(const POI& poi, int number, WinBundesland& region);
};
