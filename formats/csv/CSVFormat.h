#pragma once

#include "formats/BaseFormat.h"

#include <QString>

#include <memory>
#include <vector>

class BBox2D;
class POI;

// Plain-text point files ("csv"): one text point a line, `longitude,latitude,"text"` (Windows-1252,
// longitude 1..30, latitude 30..70). Lines without a comma are skipped; any other line that is no
// valid record fails the file. Before adding, the reader asks whether points outside the current
// map go, and whether a file of many points is still wanted; it adds the points last first under a
// progress dialog whose cancel keeps the points already added. Questions and warnings go through
// the program's prompter. ASCFormat is the same reader with its own extension and texts.
//
// Status codes: 0 (true) success and after any Cancel answer; 23 another extension; 24 a file that
// does not open or holds an invalid record; 50 a file over 50,000,000 bytes or no point left. The
// export writes nothing and succeeds.
class CSVFormat : public BaseFormat {
public:
    CSVFormat();
    ~CSVFormat() override;

    bool exportObjects(const QString& file) override;
    bool importFile(const QString& file) override;

protected:
    // What the two point file classes say and do differently.
    struct Dialect {
        const char* context; // of the translated texts
        const char* extension;
        bool warnOnInvalidFile;
        const char* partialMiddle; // between the two counts of the partial question
        const char* noneInsideTail; // after the count of the none-inside question
        const char* over1000; // reasons of the size question
        const char* over5000;
        bool eventsEvery150th; // else events after every 10th point, the value after each
    };
    explicit CSVFormat(const Dialect& dialect);

    // The box of the current map in map coordinates (the product's current 2D data basis); false
    // when there is none, and every point then counts as inside.
    virtual bool currentMapBox(BBox2D& box) const;

private:
    using Points = std::vector<std::unique_ptr<POI>>;
    // Fills points from the file's records; false at the first invalid record (its line, from 1,
    // and why in `line` and `reason`) or when the file does not open (line 0).
    bool readRecords(const QString& file, Points& points, int& line, QString& reason) const;
    QString tr(const char* text) const;
    int question(const QString& text) const;
    void warning(const QString& title, const QString& text) const;
    bool noPointsLeft();
    void addPoints(Points& points) const;

    Dialect dialect;
};
