#pragma once

#include <QByteArray>
#include <QString>

// The 8-bit text files of the older formats (overlays, coordinate lists, sign files) are in the
// Windows code page 1252, whatever the machine's locale.

// The text in Windows-1252; characters the code page lacks become '?'.
QByteArray toCodePage1252(const QString& text);
// Windows-1252 bytes as text.
QString fromCodePage1252(const QByteArray& bytes);
