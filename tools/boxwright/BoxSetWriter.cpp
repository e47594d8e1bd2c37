/*
 * Turns a POI document, an XML file of map part corners, into a compact little-endian binary box
 * set. The target is checked first, then the document is parsed into records in memory, and only
 * when the whole of it was accepted are the bytes laid out and put at the target. Each step
 * returns false with the error filled in, which stops the steps after it. Parsing pulls its tokens
 * through a gate that enforces size and structure limits, so a failure can come from the gate, the
 * device, the reader or the values.
 */
#include "tools/boxwright/BoxSetWriter.h"

#include "geoobjects/xml/XmlSource.h"
#include "platform/files/FileReplacement.h"
#include "platform/files/RegularFile.h"
#include "tools/common/QuotedValue.h"
#include "tools/common/ReplacementText.h"

#include <QDataStream>
#include <QFile>
#include <QXmlStreamReader>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The name and the four bounds of a nameStr, read from the right.
bool splitNameStr(const QString& text, BoxRecord& record)
{
    // Reading from the right lets the file name hold semicolons itself: "a;b;1;2;3;4" gives the
    // bounds 1, 2, 3, 4 and the name "a;b". The bounds are filled from the last to the first, so
    // after a false return the record may be partly filled.
    int end = text.size();
    for (int k = 3; k >= 0; --k) {
        const int cut = text.lastIndexOf(QLatin1Char(';'), end - 1);
        if (cut < 0)
            return false;
        bool ok = false;
        record.bounds[k] = text.mid(cut + 1, end - cut - 1).toInt(&ok);
        if (!ok)
            return false;
        // The separator just found ends the next field: in "a.txt;1;2;3;4" the end moves from 13
        // to 11, 9, 7 and 5, and the five characters left are the name.
        end = cut;
    }
    record.fileName = text.left(end);
    return true;
}

QString boxLocation(const QString& file, qint64 line)
{
    return file + ':' + QString::number(line) + ": ";
}

// Why the XML gate refused the document, in the program's words.
QString boxRefusalText(const XmlGateVerdict& verdict)
{
    switch (verdict.what) {
    case XmlGateVerdict::Entity:
        return QStringLiteral("declares an entity (<!ENTITY>); documents with entities are not read");
    case XmlGateVerdict::Attributes:
        return QStringLiteral("more than %1 attributes on one element").arg(verdict.limit);
    case XmlGateVerdict::Name:
        return QStringLiteral("a name longer than %1 characters").arg(verdict.limit);
    case XmlGateVerdict::AttributeValue:
        return QStringLiteral("an attribute value longer than %1 characters").arg(verdict.limit);
    case XmlGateVerdict::Text:
        return QStringLiteral("a text longer than %1 characters").arg(verdict.limit);
    case XmlGateVerdict::Declaration:
        return QStringLiteral(
            "declares attribute lists, elements or notations (<!ATTLIST>, <!ELEMENT>, <!NOTATION>); such documents "
            "are not read");
    case XmlGateVerdict::Nesting:
        return QStringLiteral("elements nested deeper than %1 levels").arg(verdict.limit);
    case XmlGateVerdict::XmlDeclaration:
        return QStringLiteral("an XML declaration that does not end within its first %1 bytes").arg(verdict.limit);
    case XmlGateVerdict::Size:
        return QStringLiteral("larger than %1 bytes").arg(verdict.limit);
    case XmlGateVerdict::Nothing:
        break;
    }
    // Reached when no case above returned a text; the verdict's own reason then stands in.
    return verdict.reason;
}

std::string boxFileName(const QString& path)
{
    // The path in the file system's encoding, as the calls that take a plain byte name need it.
    return QFile::encodeName(path).toStdString();
}

} // namespace

bool BoxSetWriter::checkTarget(const QString& documentPath, const QString& targetPath, QString& error) const
{
    // An empty name is no file: the message could not name one.
    if (targetPath.isEmpty() || documentPath.isEmpty()) {
        error = targetPath.isEmpty()
            ? QStringLiteral("Boxwright: the box set file (-o) has an empty name; nothing is written")
            : QStringLiteral("Boxwright: the POI document (-i) has an empty name; nothing is read");
        return false;
    }
    const std::string target = boxFileName(targetPath);
    const std::string refusal = tools::replaceTargetRefusal(target);
    if (!refusal.empty()) {
        error = boxLocation(targetPath, 0) + QString::fromStdString(refusal);
        return false;
    }
    // Without this check the finished box set would take the place of the document it was made
    // from.
    if (platform::isSameFile(boxFileName(documentPath), target)) {
        error = boxLocation(targetPath, 0) + "is the POI document itself (" + documentPath
            + "); the box set needs a file of its own";
        return false;
    }
    return true;
}

// Records are appended as their elements end, so after a false return the vector may hold the part
// read before the fault, and the caller must drop it.
bool BoxSetWriter::read(const QString& documentPath, QVector<BoxRecord>& records, QString& error) const
{
    // Only a regular file is read: a FIFO or a device would be waited on, perhaps for ever.
    const std::string name = boxFileName(documentPath);
    const int fd = platform::openRegularFile(name, O_RDONLY);
    if (fd < 0) {
        // errno is kept at once, as the calls that build the message may change it.
        const int fault = errno;
        if (fault == EISDIR || fault == EINVAL || fault == ENXIO)
            error = boxLocation(documentPath, 0) + "is not a regular file ("
                + QString::fromStdString(tools::nonRegularKind(name)) + "); it is not read";
        else
            error = boxLocation(documentPath, 0) + "cannot be opened: " + QString::fromLocal8Bit(std::strerror(fault));
        return false;
    }
    QFile file;
    // Once the open succeeds the QFile owns the descriptor and closes it; when it fails the
    // descriptor is still ours to close.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        error = boxLocation(documentPath, 0) + "cannot be opened: " + file.errorString();
        return false;
    }
    // The document streams through the gate into the reader, which reads only the gate's characters.
    // Nothing is written before its end, so a refusal late in the document costs the records read so
    // far and no more; the reader holds a piece of it at a time.
    XmlSource source(file, maxPoiDocumentBytes);
    QXmlStreamReader xml;
    // What the gate or the device stopped, else the encoding: the reason the document is refused.
    const auto sourceFault = [&]() -> QString {
        if (source.refused())
            return boxLocation(documentPath, source.verdict().line) + boxRefusalText(source.verdict());
        if (!source.readError().isEmpty())
            return boxLocation(documentPath, 0) + "cannot be read: " + source.readError();
        if (source.badBytes())
            return boxLocation(documentPath, 0) + "Encountered incorrectly encoded content.";
        return QString();
    };
    // The text of the element just started, up to its end, as the reader's readElementText gives it
    // (a child element is an error), its tokens fetched through the source.
    const auto elementText = [&] {
        QString text;
        // A raised error also makes atEnd() true, so a child element ends the loop and the text
        // gathered so far is returned with the error set. Comments inside the element are passed
        // over.
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = source.readNext(xml);
            if (token == QXmlStreamReader::Characters || token == QXmlStreamReader::EntityReference)
                text += xml.text();
            else if (token == QXmlStreamReader::EndElement)
                break;
            else if (token == QXmlStreamReader::StartElement)
                xml.raiseError(QStringLiteral("Expected character data."));
        }
        return text;
    };
    BoxRecord current;
    QString currentName;
    QString lastName;
    bool inElement = false;
    bool refused = false;
    // The text of a number element as a whole number; false names the element and its line (or
    // leaves a parse error to the reader's report).
    const auto number = [&](qint32& value) {
        // Line and tag are taken before the text is read, because that moves the reader on to the
        // end tag; the name is copied, as the reader's reference does not outlive the token.
        const qint64 line = xml.lineNumber();
        const QString tag = xml.name().toString();
        const QString text = elementText();
        bool ok = false;
        // Space around the number is allowed: " 12 " gives 12, while "3.5" or an empty element is
        // refused.
        value = text.trimmed().toInt(&ok);
        if (!ok && !xml.hasError()) {
            error
                = boxLocation(documentPath, line) + tag + " is not a whole number: \"" + tools::quotedValue(text) + '"';
            refused = true;
        }
        return ok;
    };
    while (!xml.atEnd()) {
        source.readNext(xml);
        if (xml.isStartElement()) {
            // A reference into the reader's current token: number() reads on, so the tag must not
            // be used after it.
            const QStringRef tag = xml.name();
            if (tag == QLatin1String("POIElement")) {
                inElement = true;
                current = BoxRecord();
                // Cleared so that an element without a name is noticed at its end instead of
                // passing under the name of the one before.
                currentName.clear();
            } else if (inElement && tag == QLatin1String("type")) {
                if (!number(current.type))
                    break;
            } else if (inElement && tag == QLatin1String("upperVisibilityLimit")) {
                if (!number(current.upperLimit))
                    break;
            } else if (inElement && tag == QLatin1String("lowerVisibilityLimit")) {
                if (!number(current.lowerLimit))
                    break;
            } else if (inElement && tag == QLatin1String("name")) {
                currentName = xml.attributes().value(QLatin1String("nameStr")).toString();
                if (!splitNameStr(currentName, current)) {
                    error = boxLocation(documentPath, xml.lineNumber())
                        + "nameStr without four bounds: " + tools::quotedValue(currentName);
                    return false;
                }
                if (current.fileName.isEmpty()) {
                    error = boxLocation(documentPath, xml.lineNumber())
                        + "nameStr without a file name: " + tools::quotedValue(currentName);
                    return false;
                }
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("POIElement")) {
            // Number and name elements outside a POIElement are ignored until the next one starts.
            inElement = false;
            if (currentName.isEmpty()) {
                error = boxLocation(documentPath, xml.lineNumber()) + "POIElement without a name";
                return false;
            }
            // Four elements (one per corner) make one map part.
            if (currentName != lastName)
                records.push_back(current);
            // Only neighbours are compared, and by the whole nameStr with its bounds: names in the
            // order A, A, B, A give three records. Of a run of equal names the first element
            // supplies the type and limits.
            lastName = currentName;
        }
    }
    // Asked before the reader's own error, which may be a mere consequence of the input having
    // stopped; this reason also replaces one set by number().
    if (const QString fault = sourceFault(); !fault.isEmpty()) {
        error = fault;
        return false;
    }
    if (xml.hasError()) {
        error = boxLocation(documentPath, xml.lineNumber()) + xml.errorString();
        return false;
    }
    // A number that was refused left the loop by a break with its message already set; this flag
    // is what turns that into a failure.
    return !refused;
}

bool BoxSetWriter::write(const QString& targetPath, const QVector<BoxRecord>& records, QString& error) const
{
    // The whole file is built in memory first, so the target is not touched while records are
    // still being laid out.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("KBBS", 4);
    // With the four raw bytes before them these two values make a 12-byte head. The casts fix the
    // width of each to 32 bits; with no records the count is 0 and the head is the whole file.
    out << qint32(1) << qint32(records.size());
    for (const BoxRecord& r : records) {
        // The length is stored in 16 bits, so the name is cut to 65535 bytes; a length of 65536
        // would be stored as 0 with the bytes still following, and every later record would be
        // misread.
        const QByteArray name = r.fileName.toUtf8().left(65535);
        out << r.type << r.upperLimit << r.lowerLimit << r.bounds[0] << r.bounds[1] << r.bounds[2] << r.bounds[3]
            << quint16(name.size());
        // Raw, because streaming the QByteArray would put a 32-bit length of its own before the
        // bytes.
        out.writeRawData(name.constData(), name.size());
    }
    const std::string target = boxFileName(targetPath);
    platform::FileReplacement file(target);
    // The order matters: commit() is reached only when the stream, the open and the full write all
    // succeeded.
    if (out.status() != QDataStream::Ok || !file.open() || !file.write(bytes.constData(), std::size_t(bytes.size()))
        || !file.commit()) {
        error = boxLocation(targetPath, 0) + QString::fromStdString(tools::replacementFailureText(target, file));
        return false;
    }
    return true;
}

bool BoxSetWriter::convert(const QString& documentPath, const QString& targetPath, QString& error) const
{
    // The && chain keeps the order and stops at the first failure, so records from a refused
    // document never reach write(), which does not check the target itself.
    QVector<BoxRecord> records;
    return checkTarget(documentPath, targetPath, error) && read(documentPath, records, error)
        && write(targetPath, records, error);
}
