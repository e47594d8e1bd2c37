#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVector>

// Reads the "$PMGN" sentences of Magellan exchange files: learns record layouts from a format line
// ("$PMGNFMT,%WPL,LAT,HEMI,...") and splits a data line into the fields its record type declares.
// Lives for one file read.
class PmgnRecordParser {
public:
    // False (layouts kept) for a line that is no format line; false (layouts cleared) for one that
    // names a field before any record type.
    bool parseFormatLine(const QString& line);
    // False for a line without a "*hh" ending or whose record type is not declared. The checksum
    // digits are not compared.
    bool parseDataLine(const QString& line);

    QString recordType() const;
    int fieldCount() const { return currentType < 0 ? 0 : count; }
    QString fieldName(int i) const;
    // Field i is the comma-separated section i + 1 of the current line; outside the fields, or
    // without a current record type, an empty text, 0, a null date or time.
    QString fieldText(int i) const;
    double fieldNumber(int i) const;
    // Packed degrees and minutes (d * 100 + m) as decimal degrees.
    double fieldCoordinate(int i) const;
    // The same, false when the field is no number (NaN, an infinity, digits beyond a float, empty)
    // or lies beyond `range` degrees: no latitude beyond 90, no longitude beyond 180.
    bool readCoordinate(int i, double range, double& value) const;
    // "ddMMyy"; two-digit years below 80 are 20yy, the others 19yy.
    QDate fieldDate(int i) const;
    // "hhmmss.zz".
    QTime fieldTime(int i) const;

private:
    bool inRange(int i) const { return currentType >= 0 && i >= 0 && i < count; }

    QVector<QStringList> layouts;
    QStringList typeNames;
    QStringList sections; // the current data line split at every comma
    int currentType = -1;
    int count = 0;
};
