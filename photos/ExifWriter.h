#pragma once

#include <string>

class ExifData;

// Copies a JPEG or TIFF picture to a new file with the GPS tags of an ExifData (list 3) as its GPS
// data; a source without any EXIF data gets lists 0, 2 and 3 whole. The source is never changed.
// write() is true when the target was written completely; otherwise error() holds the code whose
// text the caller shows (1 source not readable, 2 target not writable, 3 unknown format, 4 corrupt
// JPEG, 5 corrupt APP1, 6 corrupt TIFF header, 7 out of memory, 8 write error, 9 corrupt TIFF, 10
// corrupt GPS data) and a partial target may remain for the caller to remove.
class ExifWriter {
public:
    bool write(const std::string& source, const std::string& target, const ExifData& data);
    int error() const { return lastError; }

private:
    int lastError = 0;
};
