/*
 * Reads typed values from the product's XML files and supplies the checks that keep damaged or
 * foreign input within bounds. Each typed reader fetches the key's text as an optional and passes
 * a pointer to one of the converters, where null stands for a missing key. The remaining functions
 * check list counts and stored paths, locate parse errors, and read text lines and container
 * entries.
 */
#include "app/ProductXml.h"

#include "app/EightBitText.h"
#include "app/SpecialFolders.h"
#include "geoobjects/xml/XML_File.h"
#include "geoobjects/xml/XmlNesting.h"
#include "mapdata/blob/blobContainer.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QIODevice>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace productxml {

namespace {

// U+FFFF can't appear in XML text: it tells a missing element from an empty one.
const QString& missing()
{
    static const QString text(QChar(0xffff));
    return text;
}

} // namespace

std::optional<QString> keyText(XML_File& view, const QString& key)
{
    const QString text = view.readAttribute(key, missing());
    if (text == missing())
        return std::nullopt;
    return text;
}

QString toText(const QString* text, const QString& defaultValue)
{
    return text ? *text : defaultValue;
}

QByteArray toCText(const QString* text)
{
    // An empty key gives an empty text, never a null one: the reader stores a copy of its value.
    const QByteArray bytes = text ? text->toUtf8() : QByteArray();
    // A null byte array has no text of its own, while one made from "" is empty but not null.
    return bytes.isNull() ? QByteArray("") : bytes;
}

// The whole text must be a number that fits an int: "12" gives 12, while "", "12.5" and
// "99999999999" give the default.
int toInt(const QString* text, int defaultValue)
{
    if (!text)
        return defaultValue;
    bool ok = false;
    const int value = text->toInt(&ok, 10);
    return ok ? value : defaultValue;
}

// The comparison respects letter case, so "true" or "1" gives the default.
bool toBool(const QString* text, bool defaultValue)
{
    if (text && *text == QLatin1String("True"))
        return true;
    if (text && *text == QLatin1String("False"))
        return false;
    return defaultValue;
}

double toNumber(const QString* text, double defaultValue)
{
    if (!text)
        return defaultValue;
    bool ok = false;
    // The conversion expects a decimal point whatever the system language: "1,5" gives the
    // default.
    const float value = text->toFloat(&ok);
    return ok ? static_cast<double>(value) : defaultValue;
}

QString readText(XML_File& view, const QString& key, const QString& defaultValue)
{
    const std::optional<QString> text = keyText(view, key);
    return toText(text ? &*text : nullptr, defaultValue);
}

int readInt(XML_File& view, const QString& key, int defaultValue)
{
    const std::optional<QString> text = keyText(view, key);
    return toInt(text ? &*text : nullptr, defaultValue);
}

bool readBool(XML_File& view, const QString& key, bool defaultValue)
{
    const std::optional<QString> text = keyText(view, key);
    return toBool(text ? &*text : nullptr, defaultValue);
}

double readNumber(XML_File& view, const QString& key, double defaultValue)
{
    const std::optional<QString> text = keyText(view, key);
    return toNumber(text ? &*text : nullptr, defaultValue);
}

int boundedCount(int count, qint64 documentBytes)
{
    // A count of 1000 with 300 bytes gives 300, and an unknown size of -1 gives 0. A negative
    // count passes unchanged, so callers must test for it. Comparing in 64 bits keeps large file
    // sizes intact.
    return static_cast<int>(std::min<qint64>(count, std::max<qint64>(documentBytes, 0)));
}

bool findParseError(const QByteArray& text, ParseError& error)
{
    QDomDocument document;
    // Cleared first so that no details of an earlier error remain when the text parses.
    error = ParseError();
    return !setDomContent(document, text, false, &error.message, &error.line, &error.column);
}

bool isContainedRelativePath(const QString& path)
{
    if (path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char('\\')))
        return false;
    if (path.size() >= 2 && path.at(1) == QLatin1Char(':'))
        return false; // a drive letter
    // Whole components are compared, so "a..b" passes while "a\..\b" is refused. The copy is
    // needed because replace changes its string.
    const QStringList parts = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    for (const QString& part : parts)
        if (part.trimmed() == QLatin1String(".."))
            return false;
    return true;
}

bool readTextLine(QIODevice& device, int size, QString& line)
{
    if (device.atEnd())
        return false;
    QByteArray bytes = device.readLine(size);
    // An empty line still holds its line end here and returns true with an empty text, which keeps
    // it apart from the end of the file.
    if (bytes.isEmpty() && device.atEnd())
        return false;
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    // Tested after the "\n" is gone, so "abc\r\n" becomes "abc".
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    line = fromEightBit(bytes);
    return true;
}

bool readContainerEntry(const QString& containerPath, const char* entryName, QByteArray& bytes)
{
    blobContainer container;
    if (!container.open(localFilePath(containerPath).toUtf8().constData(), 0, 0))
        return false;
    if (!container.selectEntry(entryName))
        return false;
    const int size = container.getEntrySize();
    if (size < 0)
        return false;
    // The extra zero byte ends the text for the conversion below, even when the entry contains no
    // NUL byte. It also leaves a valid empty text for an entry of size 0.
    std::vector<char> buffer(static_cast<size_t>(size) + 1, '\0');
    const int read = size > 0 ? container.read(buffer.data(), size) : 0;
    container.close();
    if (read != size)
        return false;
    bytes = QByteArray(buffer.data());
    return true;
}

} // namespace productxml
