/*
 * Reads the whole file once in the constructor into a map of sections, each a map of keys, and
 * then answers look-ups from memory. The look-ups go through the pointer to the current section,
 * which selectSection moves. readDouble and readNumber build on readString, so an empty value
 * counts as a missing one for all three.
 */
#include "formats/sgn/IniFile.h"

#include <QFile>

#include <charconv>
#include <cmath>

namespace {

// Cuts blanks, tabs and line ends from both ends; a text made of nothing else comes back empty.
QByteArray iniTrimmed(const QByteArray& text)
{
    int begin = 0, end = text.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (begin < end && blank(text.at(begin)))
        ++begin;
    while (end > begin && blank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

IniFile::IniFile(const QString& fileName)
    : file(fileName)
{
    QFile in(fileName);
    if (in.open(QIODevice::ReadOnly)) {
        for (QByteArray line : in.readAll().split('\n')) {
            if (line.endsWith('\r'))
                line.chop(1);
            if (line.isEmpty() || line.startsWith(';'))
                continue;
            if (line.startsWith('[')) {
                currentName = iniTrimmed(line.mid(1, line.size() - 2));
                // The pointer stays valid while more sections are added, because a std::map does
                // not move its entries.
                current = &(sections[currentName] = KeyTable());
                continue;
            }
            if (!current)
                continue;
            const int equals = line.indexOf('=');
            // A line without an equals sign becomes a key with an empty value, so readString
            // answers its default for it.
            const QByteArray key = iniTrimmed(equals < 0 ? line : line.left(equals));
            (*current)[key] = equals < 0 ? QByteArray() : iniTrimmed(line.mid(equals + 1));
        }
    }
    // At least one section must exist, or the two lines below would dereference the end of an
    // empty map.
    if (sections.empty())
        sections[QByteArray()];
    // First means first in byte order, not in the file: of "Sign2" and "Sign10" it is "Sign10".
    currentName = sections.begin()->first;
    current = &sections.begin()->second;
}

QList<QByteArray> IniFile::sectionNames() const
{
    QList<QByteArray> names;
    for (const auto& section : sections)
        names << section.first;
    return names;
}

void IniFile::selectSection(const QByteArray& name)
{
    currentName = name;
    current = &sections[name];
}

QByteArray IniFile::readString(const QByteArray& key, const QByteArray& defaultValue) const
{
    const auto found = current->find(key);
    return found == current->end() || found->second.isEmpty() ? defaultValue : found->second;
}

double IniFile::readDouble(const QByteArray& key, double defaultValue) const
{
    // Only a missing or empty value gives the default; a value such as "abc" gives 0.
    if (readString(key, QByteArray()).isEmpty())
        return defaultValue;
    double value = 0;
    return readNumber(key, value) ? value : 0;
}

bool IniFile::readNumber(const QByteArray& key, double& value) const
{
    const QByteArray text = readString(key, QByteArray());
    const char* begin = text.constData();
    const char* end = begin + text.size();
    // std::from_chars takes no leading plus sign, so it is stepped over here.
    if (begin < end && *begin == '+')
        ++begin;
    double read = 0;
    const auto result = std::from_chars(begin, end, read);
    // Text after the number is no error: "5.5 m" reads as 5.5. The finite check is needed because
    // from_chars also accepts "inf" and "nan". On failure the caller's value stays untouched.
    if (text.isEmpty() || result.ec != std::errc() || !std::isfinite(read))
        return false;
    value = read;
    return true;
}
