#pragma once

#include "geoobjects/xml/XML_File.h"

#include <QString>

// Reading helpers shared by the 2D and 3D sign drawables.
namespace signxml {

// An integer value of the element (the current value when missing), or false when it lies outside
// first..last; the value is then left as it was.
inline bool readRange(XML_File& element, const char* key, int first, int last, int& value)
{
    const int v = element.readInt(QString::fromLatin1(key), value);
    if (v < first || v > last)
        return false;
    value = v;
    return true;
}

// The stored picture name stays even when the file is missing now (a moved project, a drive not
// mounted): it is saved again as it was, and only drawing falls back to the default picture. A
// missing or empty name reads as the default picture.
inline QString readPictureName(XML_File& element, const char* defaultPicture)
{
    const QString name = element.readFilePath(QStringLiteral("PicFileName"), QString());
    return name.isEmpty() ? QString::fromLatin1(defaultPicture) : name;
}

} // namespace signxml
