#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QIODevice;
class XML_File;

// Reading the keys of the product's XML files (product list, description, data configuration,
// region description): a key is the first element of its name anywhere below the view's element,
// in document order; its text converts by type, and a missing or unconvertible text takes the
// caller's default.
namespace productxml {

// The key's text, or nothing when no element has that name.
std::optional<QString> keyText(XML_File& view, const QString& key);

// Conversions of a key's text (null: the key is missing). Integers are decimal; booleans exactly
// "True" or "False"; numbers are parsed in single precision and widened (0.1 gives
// 0.100000001490116).
QString toText(const QString* text, const QString& defaultValue);
QByteArray toCText(const QString* text);
int toInt(const QString* text, int defaultValue);
bool toBool(const QString* text, bool defaultValue);
double toNumber(const QString* text, double defaultValue);

QString readText(XML_File& view, const QString& key, const QString& defaultValue);
int readInt(XML_File& view, const QString& key, int defaultValue);
bool readBool(XML_File& view, const QString& key, bool defaultValue);
double readNumber(XML_File& view, const QString& key, double defaultValue);

// A list count read from a document of the given size, limited so that a damaged count can neither
// size a table beyond what the document could hold nor make a reader loop for hours: no document
// holds more list elements than it has bytes.
int boundedCount(int count, qint64 documentBytes);

// Where and why XML text does not parse; false when it parses.
struct ParseError {
    int line = 0;
    int column = 0;
    QString message;
};
bool findParseError(const QByteArray& text, ParseError& error);

// A stored path is safe inside a folder when it is relative and has no ".." component (with either
// separator); data media and update lists name files only inside their own folder.
bool isContainedRelativePath(const QString& path);

// Reads one line as the C library's fgets with a buffer of the size would: at most size - 1 bytes,
// up to and with the line end; then drops the line end ("\n", and a "\r" before it as text mode
// does). False at the end of the file.
bool readTextLine(QIODevice& device, int size, QString& line);

// Reads the whole named entry of a blob container (path in stored form): false for a missing
// container or entry, an entry of unknown size or a short read. The bytes end at the entry's first
// NUL byte, as a C text would.
bool readContainerEntry(const QString& containerPath, const char* entryName, QByteArray& bytes);

} // namespace productxml
