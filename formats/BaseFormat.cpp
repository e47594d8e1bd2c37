#include "formats/BaseFormat.h"

#include "formats/FormatFactory.h"
#include "geoobjects/xml/FileReplace.h"
#include "geoobjects/xml/XmlNesting.h"

#include <QDomDocument>
#include <QFile>

bool BaseFormat::exportObject(KtGeoObject* object, const QString& file)
{
    (void)object;
    (void)file;
    return false;
}

bool BaseFormat::writeWholeFile(const QString& file, const QByteArray& bytes)
{
    switch (replaceFileContents(file, bytes)) {
    case FileReplaceResult::Done: statusCode = FormatFactory::Success; return true;
    case FileReplaceResult::CannotCreate: statusCode = FormatFactory::NotOpened; break;
    case FileReplaceResult::CannotWrite: statusCode = FormatFactory::NotWritten; break;
    }
    failedPath = file;
    return false;
}

bool BaseFormat::readDomDocument(const QString& file, QDomDocument& document)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        statusCode = FormatFactory::NotOpened;
        return false;
    }
    const QByteArray text = in.readAll();
    if (!setDomContent(document, text, false)) {
        statusCode = FormatFactory::RunError;
        return false;
    }
    return true;
}
