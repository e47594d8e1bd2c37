#pragma once

#include "formats/ReadReport.h"

#include <QString>

class KtGeoObject;
class QByteArray;
class QDomDocument;
class QIODevice;
class XmlSource;

// One track, route or overlay file type: reads a file into new objects of the open project, writes
// the selected objects (and, for a few types, one given object) to a file. A format object serves
// one operation; the status code it leaves tells a failure's reason (FormatFactory lists the codes).
class BaseFormat {
public:
    BaseFormat() = default;
    BaseFormat(const BaseFormat&) = delete;
    BaseFormat& operator=(const BaseFormat&) = delete;
    virtual ~BaseFormat() = default;

    // Writes one object. Unless overridden: writes nothing, keeps the status, answers false.
    virtual bool exportObject(KtGeoObject* object, const QString& file);
    // Writes the selected objects of the project.
    virtual bool exportObjects(const QString& file) = 0;
    // Reads the file into new top-level objects of the open project.
    virtual bool importFile(const QString& file) = 0;

    int status() const { return statusCode; }
    // The file a failed write was about when it is not the one given: a name the format made from
    // it (the second tour of "t.pth" goes to "t_1.pth"). Empty otherwise.
    const QString& failedFile() const { return failedPath; }
    // What the last import could not read of its file (line and reason); empty when it read it
    // whole or the format does not tell.
    QString unreadText() const { return report.text(); }

protected:
    // Replaces the file's contents whole (the old file stays on failure): status 0, 20 when it cannot
    // be created, 22 when writing fails (failedFile() then names the file); true on success.
    bool writeWholeFile(const QString& file, const QByteArray& bytes);
    // Reads the file into a DOM without namespace processing: status 20 when it does not open, 21
    // when the XML gate refuses it (larger than maxXmlDocumentBytes, nested deeper than
    // maxXmlNesting, ...), 24 when it is not well-formed or cannot be read, each failure with the
    // line and reason in the report; true on success (the status is left as it was).
    bool readDomDocument(const QString& file, QDomDocument& document);
    bool readDomDocument(QIODevice& in, QDomDocument& document);
    // Whether the document read through the source was neither refused (status 21) nor failed to
    // be read (status 24), each failure with the line and reason in the report.
    bool passesXmlSource(const XmlSource& source);
    // A sequential device (a FIFO) read to its end into bytes, to be read more than once; status 21
    // with the reason in the report when it holds more than maxBytes, 24 when reading it fails.
    bool readPiped(QIODevice& in, qint64 maxBytes, QByteArray& bytes);
    // The file holds more points than maxPoints (the first past it on that line): status 21 with the
    // reason in the report.
    void refuseTooManyPoints(int line, int maxPoints);
    // Nothing was read: the line and the reason go into the report ("Zeile <line>: <reason>
    // (Spalte <column>)").
    void reportUnread(int line, int column, const QString& reason);

    int statusCode = 0;
    QString failedPath;
    ReadReport report;
};
