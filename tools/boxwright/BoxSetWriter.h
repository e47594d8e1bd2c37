#pragma once

#include <QString>
#include <QVector>

// One map part of a POI document: its type, visibility limits, file name and bounds (metres).
struct BoxRecord {
    qint32 type = 0;
    qint32 upperLimit = 0;
    qint32 lowerLimit = 0;
    qint32 bounds[4] = {0, 0, 0, 0};
    QString fileName;
};

// Reads a POI document into its map parts and writes the bounding-box set file (FORMAT.md).
// Errors: false with "<file>:<line>: <reason>" in error.
class BoxSetWriter {
public:
    bool read(const QString& documentPath, QVector<BoxRecord>& records, QString& error) const;
    bool write(const QString& targetPath, const QVector<BoxRecord>& records, QString& error) const;
    // read, then write; nothing is written when the document does not read.
    bool convert(const QString& documentPath, const QString& targetPath, QString& error) const;
};
