#pragma once

#include <string>

class ExifData;

// Reads the EXIF tags of a JPEG (FF D8) or TIFF ("II"/"MM") file into an ExifData: IFD0 into list
// 0, the thumbnail directory into 1, the EXIF directory into 2, the GPS directory into 3; the two
// directory pointers become no tags. read() is true when the EXIF directory yielded a tag; on
// failure error() says why (1 not openable, 2 unknown format, 3 corrupt JPEG, 4 corrupt APP1, 5
// corrupt TIFF header) and the lists keep what they held.
class ExifReader {
public:
    bool read(const std::string& path, ExifData& data);
    int error() const { return lastError; }

private:
    int lastError = 0;
};
