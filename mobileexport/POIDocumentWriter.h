#pragma once

#include <QString>

#include <memory>
#include <vector>

class BBox2D;
class QFile;
class QTextStream;

// One layer of the POI document: its POI type is level + 8101.
struct POILayer {
    int level = 0;
    int metersPerPixel = 0;
    int lowerVisibilityLimit = 0;
    int upperVisibilityLimit = 0;
};

// The state of the writer over its one output file.
struct POIDocumentState {
    int state = 0; // 0 closed, 1 open (layers may be defined), 2 data (map parts may be written)
    std::vector<POILayer> layers;
    bool errorFlag = false;
    QString lastError;
    std::unique_ptr<QFile> file;
    std::unique_ptr<QTextStream> stream;
    int partCount = 0;
};

// Writes the POI document "data.xml" that lists the tiles of a rendered map section for the map
// compiler and Boxwright: open, defineLayer (one per zoom level), writeHeader, writeMapPart (four POI
// elements, one per tile corner, each naming the tile file and its bounds in metres), close.
// Coordinates are local Mercator degrees, written as whole metres (degreesToMetresText).
// The file is UTF-8 (as its declaration says) and the names are XML-escaped, so that any path reads
// back.
//
// Errors: every operation answers false on misuse or failure, keeps an English message as the last
// error and prints it on the standard output (see the .cpp for the texts). close also answers false
// when a write failed. One thread at a time.
class POIDocumentWriter {
public:
    POIDocumentWriter();
    ~POIDocumentWriter();

    // The process-wide writer.
    static POIDocumentWriter* instance();

    bool open(const QString& fileName);
    bool defineLayer(unsigned level, int metersPerPixel, int lowerVisibilityLimit, int upperVisibilityLimit);
    bool writeHeader();
    bool writeMapPart(int level, BBox2D bounds, const QString& name);
    // Ends the document and resets the writer; false (still ended) when no map part was written.
    // Before the header: "File not complete.", the file closed and the writer reset for reuse.
    bool close();

    // Keeps the text as the last error (replacing the one before), sets the error flag and prints
    // the text in its 8-bit form with a line end on the standard output.
    void setLastError(const QString& text);
    QString lastError() const { return data.lastError; }
    bool hasError() const { return data.errorFlag; }
    int state() const { return data.state; }

    // The whole metres of arc of an angle on a sphere of radius 6371000 m (one degree is 111194.93
    // m): angle x 20015086.79602057 / 180 + 0.5, cut toward zero, as a signed 32-bit decimal
    // ("2.5" gives 3, "-2.7" gives -2). Values beyond 32 bits are held at its limits.
    static QString degreesToMetresText(double degrees);

private:
    void reset();
    bool fail(const QString& text);

    POIDocumentState data;
};
