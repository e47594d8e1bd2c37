/*
 * Holds the reading and writing steps that the file formats share, each turning a failure into a
 * status code and a false result. Refused or unreadable input also puts a line and reason into the
 * report, through reportUnread. The reading helpers leave the status alone on success, so a code
 * set earlier survives them; writeWholeFile sets Success itself.
 */
#include "formats/BaseFormat.h"

#include "formats/FormatFactory.h"
#include "geoobjects/xml/FileReplace.h"
#include "geoobjects/xml/XmlNesting.h"
#include "geoobjects/xml/XmlSource.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QLocale>

#include <algorithm>

bool BaseFormat::exportObject(KtGeoObject* object, const QString& file)
{
    (void)object;
    (void)file;
    return false;
}

bool BaseFormat::writeWholeFile(const QString& file, const QByteArray& bytes)
{
    switch (replaceFileContents(file, bytes)) {
    case FileReplaceResult::Done:
        statusCode = FormatFactory::Success;
        return true;
    case FileReplaceResult::CannotCreate:
        statusCode = FormatFactory::NotOpened;
        break;
    case FileReplaceResult::CannotWrite:
        statusCode = FormatFactory::NotWritten;
        break;
    }
    failedPath = file;
    return false;
}

void BaseFormat::reportUnread(int line, int column, const QString& reason)
{
    report.setRead(QCoreApplication::translate("BaseFormat", "nichts"));
    report.skipped(std::max(1, line),
        column > 0 ? QCoreApplication::translate("BaseFormat", "%1 (Spalte %2)").arg(reason).arg(column) : reason);
}

// The verdict is tested before the read error, so a refused document answers NotRead even when the
// source holds a read error as well.
bool BaseFormat::passesXmlSource(const XmlSource& source)
{
    const XmlGateVerdict& verdict = source.verdict();
    if (!verdict.passed) {
        statusCode = FormatFactory::NotRead;
        reportUnread(static_cast<int>(verdict.line), static_cast<int>(verdict.column), verdict.reason);
        return false;
    }
    if (!source.readError().isEmpty()) {
        statusCode = FormatFactory::RunError;
        reportUnread(0, 0, source.readError());
        return false;
    }
    return true;
}

// Appends to what bytes already holds, and that content counts towards the limit. A refusal
// empties bytes; a read error leaves the pieces read so far.
bool BaseFormat::readPiped(QIODevice& in, qint64 maxBytes, QByteArray& bytes)
{
    // Used here for its size limit and the wording of its refusal only; the content is not checked
    // as XML.
    XmlGate limit;
    limit.setSizeLimit(maxBytes);
    char piece[1 << 16];
    for (;;) {
        const qint64 got = in.read(piece, sizeof piece);
        if (got < 0) {
            statusCode = FormatFactory::RunError;
            reportUnread(0, 0, in.errorString());
            return false;
        }
        if (got == 0)
            return true;
        // The total is tested before the piece is appended, so bytes never grows past the limit:
        // with 65536 bytes held and 100 more read, the gate is asked about 65636.
        if (!limit.expect(bytes.size() + got)) {
            bytes.clear();
            statusCode = FormatFactory::NotRead;
            reportUnread(0, 0, limit.result().reason);
            return false;
        }
        bytes.append(piece, static_cast<int>(got));
    }
}

void BaseFormat::refuseTooManyPoints(int line, int maxPoints)
{
    statusCode = FormatFactory::NotRead;
    // The German locale groups the digits, so 100000 is reported as 100.000.
    reportUnread(line, 0,
        QCoreApplication::translate(
            "BaseFormat", "mehr als %1 Punkte: so große Dateien kann das Programm nicht aufnehmen")
            .arg(QLocale(QLocale::German).toString(maxPoints)));
}

bool BaseFormat::readDomDocument(const QString& file, QDomDocument& document)
{
    QFile in(file);
    // The report stays empty here; the status alone tells that the file did not open.
    if (!in.open(QIODevice::ReadOnly)) {
        statusCode = FormatFactory::NotOpened;
        return false;
    }
    return readDomDocument(in, document);
}

bool BaseFormat::readDomDocument(QIODevice& in, QDomDocument& document)
{
    XmlReadFailure failure;
    if (!setDomContent(document, in, false, &failure)) {
        // A document the XML gate refuses is one the program does not read; one that does not parse
        // is one that failed while it was read.
        statusCode = failure.refused ? FormatFactory::NotRead : FormatFactory::RunError;
        reportUnread(failure.line, failure.column, failure.message);
        return false;
    }
    return true;
}
