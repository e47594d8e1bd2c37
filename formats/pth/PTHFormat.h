#pragma once

#include "formats/BaseFormat.h"
#include "formats/LeftOutNotes.h"

#include <QByteArray>

class Path;

// Path files (".pth"): one path as Gauss-Krueger coordinates on the DHDN datum in 3-degree zones,
// each point optionally followed by the text of the text point linked to it. Windows-1252 text,
// line feeds, no line end after the last line:
//   # Path2D file format V1.0 - Kartello
//   Pathsize: <points>
//   selectedPoint: <current point, -1 for none>
//   <easting> \t <northing>[\t<text>]     (two decimals; the easting carries the zone)
//
// Status codes: import 21 when the file does not open, 24 when it is not a path file (the text
// points it made are taken out again; a count or current point that no int holds makes a line
// malformed too). A point line whose easting or northing does not read, or lies outside the zones
// 0..119 or the grid's range, counts as a line but its point is left out and told. Export 20/22 when the file cannot be
// written (the old file stays), 10 for an empty selection, 11 when nothing selected is a path.
class PTHFormat : public BaseFormat {
public:
    static const char* const headerLine;

    bool exportObject(KtGeoObject* object, const QString& file) override;
    // One selected path goes to the file; several to "<base>_<i>.pth" beside it, i the path's place
    // in the selection.
    bool exportObjects(const QString& file) override;
    bool importFile(const QString& file) override;

    bool writePath(const QString& file, const Path& path);
    // Reads the file into the path: named after the file's base name, every text of a point line
    // a new text point of the project linked to its path point. False when the file does not open or
    // is not a path file; the text points made are then removed again.
    bool readPath(const QString& file, Path& path);

    // Points without a position are left out (Pathsize counts those written).
    static QByteArray toText(const Path& path);

private:
    // What the last readPath left out, and the number of its point lines.
    LeftOutNotes notes;
    int pointLines = 0;
};
