#pragma once

#include <QString>
#include <QVector>

// One map part of a POI document: its type, visibility limits, file name and bounds (metres).
struct BoxRecord {
    qint32 type = 0;
    qint32 upperLimit = 0;
    qint32 lowerLimit = 0;
    qint32 bounds[4] = { 0, 0, 0, 0 };
    QString fileName;
};

// The largest POI document read. The device map export writes four elements a map part, so that a
// section of 10^6 POIs comes to more than the 64 MiB a reader holding a document whole may take; the
// document is streamed, and its records (about 60 bytes a map part) are what stays.
constexpr qint64 maxPoiDocumentBytes = qint64(1) << 30;

// Reads a POI document into its map parts and writes the bounding-box set file (FORMAT.md).
// Errors: false with "<file>:<line>: <reason>" in error (line 0 where no line is concerned).
class BoxSetWriter {
public:
    // Whether targetPath may take the box set of documentPath: false when it is not a regular file
    // (a device, FIFO, socket or folder), when its folder is missing, or when it is the document
    // itself under any spelling or link.
    bool checkTarget(const QString& documentPath, const QString& targetPath, QString& error) const;
    // A type or visibility limit that is no whole number, a name without a file name or without
    // four whole-number bounds, and a document that does not parse are refused with their line.
    bool read(const QString& documentPath, QVector<BoxRecord>& records, QString& error) const;
    // Written through a fresh temporary beside the target and renamed onto it when whole; a link
    // stays a link, the old file's permissions are kept.
    bool write(const QString& targetPath, const QVector<BoxRecord>& records, QString& error) const;
    // checkTarget, read, then write; nothing is written when one of them fails.
    bool convert(const QString& documentPath, const QString& targetPath, QString& error) const;
};
