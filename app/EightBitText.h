#pragma once

#include <QByteArray>
#include <QString>

// 8-bit texts from files and rows written by the program's earlier versions are in the Windows
// code page 1252; newer ones are UTF-8. Bytes that are valid UTF-8 read as UTF-8, any others as
// Windows-1252 (so "M\xfcller" reads as "Müller").
QString fromEightBit(const QByteArray& bytes);
