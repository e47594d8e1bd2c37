#include "formats/BaseFormat.h"

#include "formats/FormatFactory.h"
#include "geoobjects/xml/FileReplace.h"
#include "geoobjects/xml/XmlNesting.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>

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

bool BaseFormat::passesXmlGate(QIODevice& in, QByteArray* kept)
{
    const XmlGateVerdict verdict = XmlGate::check(in, kept);
    if (verdict.passed)
        return true;
    statusCode = FormatFactory::NotRead;
    reportUnread(static_cast<int>(verdict.line), static_cast<int>(verdict.column), verdict.reason);
    return false;
}

bool BaseFormat::readDomDocument(const QString& file, QDomDocument& document)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        statusCode = FormatFactory::NotOpened;
        return false;
    }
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
