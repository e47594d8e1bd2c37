#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <map>

// A read-only ini-style file: "[section]" headers, "key = value" lines, ";" comments. Names, keys
// and values are 8-bit strings compared byte by byte, with case; sections and keys are kept in
// ascending byte order, a later section or key of the same name replacing the earlier one. Key
// lines before the first header belong to no section and are dropped. A file that does not open
// reads as one empty section with the empty name.
class IniFile {
public:
    explicit IniFile(const QString& fileName);

    QList<QByteArray> sectionNames() const;
    // Makes the section current; an unknown name becomes a new empty section.
    void selectSection(const QByteArray& name);
    // The key's value in the current section when it is non-empty, else the default.
    QByteArray readString(const QByteArray& key, const QByteArray& defaultValue) const;
    // The longest number at the start of the value (as the C library's atof reads it, always with a
    // decimal point; 0 when there is none) when the value is non-empty, else the default.
    double readDouble(const QByteArray& key, double defaultValue) const;
    // That longest number, finite; false when the value is empty or missing, begins with no number,
    // or is NaN, an infinity or beyond a double (where readDouble answers 0).
    bool readNumber(const QByteArray& key, double& value) const;

private:
    using KeyTable = std::map<QByteArray, QByteArray>;

    QString file;
    std::map<QByteArray, KeyTable> sections;
    QByteArray currentName;
    KeyTable* current = nullptr;
};
