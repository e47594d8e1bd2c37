#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

class ExifData;

// Reads the EXIF tags of a JPEG (FF D8) or TIFF ("II"/"MM") file into an ExifData: IFD0 into list
// 0, the thumbnail directory after it into 1, the EXIF directory into 2, the GPS directory into 3;
// the two directory pointers become no tags, directories chained behind the thumbnail directory are
// not read. Every offset and count of the file is checked against the data: an entry whose values
// lie outside is skipped, a directory outside (or met a second time) is not read.
//
// read() is true when the EXIF directory yielded a tag (list 2 is not empty; the lists keep what
// they held before). error() says why it failed: 0 none (also a JPEG without EXIF data), 1 not
// openable, 2 unknown format, 3 corrupt JPEG, 4 corrupt APP1 segment, 5 corrupt TIFF header; the
// German texts are errorText()'s.
class ExifReader {
public:
    bool read(const std::string& path, ExifData& data);
    int error() const { return lastError; }
    static const char* errorText(int code);

    // Adds the tags of the TIFF data (header first) of `length` bytes; false for a header that is
    // not "II"/"MM" with 42. The JPEG scan gives it an APP1 segment's data, a TIFF file its whole.
    static bool parseTiff(const uint8_t* tiff, size_t length, ExifData& data);

private:
    bool scanJpeg(ExifData& data);
    bool readTiffFile(ExifData& data);

    std::ifstream file;
    int lastError = 0;
};
