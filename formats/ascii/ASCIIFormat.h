#pragma once

#include "formats/BaseFormat.h"

#include <QString>

class LeftOutNotes;
class Path;

// Paths as text files of one coordinate pair a line (Windows-1252, CR LF): latitude and longitude
// in degrees, or LUREF easting and northing in metres, written "%.8f,%.8f". The reader finds the
// separator of the whole file itself (comma, semicolon, space, tab, colon, slash, backslash,
// vertical bar, in that order) and decides each line's system by its first number (360 or more is
// LUREF). Lines of three characters or fewer and lines beginning "#", ";" or "*" are skipped. A line
// whose number is damaged (empty, "nan", "inf", digits beyond a double) or whose position lies
// outside its system's range still tells the separator; its point is left out and told.
//
// Status codes: export 10 nothing selected, 11 no path among the selection (nothing written), 20
// a file cannot be created, 22 its bytes cannot be written (those written before stay; failedFile()
// names the file); import 23 the name does not end in "txt",
// 24 the file does not open, holds over 51,000,000 characters of lines, or no separator fits.
class ASCIIFormat : public BaseFormat {
public:
    bool exportObjects(const QString& file) override;
    bool importFile(const QString& file) override;

    // 1 geographic (after construction) or 3 LUREF: what the export writes.
    void setCoordSystem(int system) { coordSystem = system; }

    // Writes the path's points in the system; false when the file cannot be written (the old
    // file then stays).
    static bool writePath(const QString& file, const Path& path, int system);
    // The path's points in the system, as writePath writes them.
    static QByteArray pathText(const Path& path, int system);
    // Appends the file's points to the path and makes the first one current; false as above.
    // `notes` gets the points left out, `pointLines` the number of lines that held points.
    static bool readFile(const QString& file, Path& path, LeftOutNotes& notes, int& pointLines);
    static bool readFile(const QString& file, Path& path);

private:
    int coordSystem = 1;
};
