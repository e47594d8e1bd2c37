#pragma once

// The stand-ins of the companion programs that the road and dialog tests put into the tool folder.

#include <QByteArray>
#include <QFile>
#include <QString>

inline bool writeRoadFile(const QString& path, const QByteArray& bytes, bool executable = false)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    return !executable || file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

// The map compiler's stand-in: copies the -i document to the -o path; $ROAD_STUB_MODE makes it
// fail, hang or write nothing.
inline const char* const kCompilerStub = R"(#!/bin/sh
while [ $# -gt 0 ]; do
  case "$1" in -i) in="$2"; shift;; -o) out="$2"; shift;; esac; shift
done
case "$ROAD_STUB_MODE" in
  fail) exit 3;;
  hang) sleep 30;;
  empty) : > "$out"; exit 0;;
esac
cp "$in" "$out"
)";

