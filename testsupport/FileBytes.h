#pragma once

// A file's whole content for the tests that compare files before and after the program wrote them.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>

namespace filebytes {

// The file's bytes; "<missing>" when it cannot be read (so that a missing file differs from an
// empty one in a failure message).
inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
inline QByteArray readAll(const std::string& path)
{
    return readAll(QString::fromStdString(path));
}

// The file written anew with the bytes (made when missing).
inline void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

} // namespace filebytes
