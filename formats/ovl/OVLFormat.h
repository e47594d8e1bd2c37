#pragma once

#include "formats/BaseFormat.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

class KtGeoObject;
class POI;
class Path;
struct RGBAColor;

// Overlay drawings as ini-style text (Windows-1252, CR LF): one "[Symbol n]" section per picture,
// text, marker, line or area, then "[Overlay]" and "[MapLage]". Every selected point object and path
// becomes one symbol; every symbol read becomes one top-level object.
//
// A picture symbol's picture is saved as a bitmap beside the overlay file, named after the overlay
// file and the symbol number ("tour_3.bmp"), so that each picture keeps its own bitmap.
//
// A file read in part is told with its lines (unreadText): a line or area with fewer or more
// points than its "Punkte" key states, a file that ends inside a symbol (no "[Overlay]" section
// after it).
//
// Status codes: export 10 nothing selected, 22 the file cannot be written (the old file kept); import 21 the file does
// not open, 23 a file of the binary overlay kinds (a line beginning "DOMGVCRD" or "PK"; the symbols read before it
// stay) and a file without any symbol or "[Overlay]" section (garbage, an empty file).
class OVLFormat : public BaseFormat {
public:
    bool exportObjects(const QString& file) override;
    bool importFile(const QString& file) override;

    // Overlay colour numbers: 1 red, 2 green, 3 blue, 4 yellow, 5 black, 6 white, 7 transparent,
    // 8 magenta, 9 cyan. Writing: alpha 0 gives 7, an exact match of red, green and blue its number,
    // anything else 1. Reading: any number outside 2..9 is red.
    static int colorIndex(const RGBAColor& color);
    static RGBAColor indexColor(int index);

    // The symbol writers append a section to out and advance number when they wrote one.
    void writePointSymbol(const POI& poi, QByteArray& out, int& number);
    void writePictureSymbol(const POI& poi, QByteArray& out, int& number);
    void writeTextSymbol(const POI& poi, QByteArray& out, int& number) const;
    void writeMarkerSymbol(const POI& poi, QByteArray& out, int& number) const;
    void writeLineSymbol(const Path& path, QByteArray& out, int& number) const;
    void writeAreaSymbol(const Path& path, QByteArray& out, int& number) const;
    // The two closing sections; the file's last line has no line end.
    void writeOverlaySections(QByteArray& out, int symbolCount) const;

    // The symbol readers take the lines after a TYP line up to and including the next "[Symbol"
    // line; line is advanced past them.
    void readPictureSymbol(const QStringList& lines, int& line) const;
    void readTextSymbol(const QStringList& lines, int& line) const;
    void readLineSymbol(const QStringList& lines, int& line) const;
    void readAreaSymbol(const QStringList& lines, int& line) const;
    void readMarkerSymbol(const QStringList& lines, int& line) const;

private:
    // The points a line or area symbol gave and the number its "Punkte" key states (-1 without).
    struct PathCounts {
        int read = 0;
        int stated = -1;
    };
    PathCounts readPathSymbol(const QStringList& lines, int& line, int drawType) const;

    QString overlayFolder; // absolute, "/" separators
    QString overlayBaseName; // the overlay file's name up to its first dot
};
