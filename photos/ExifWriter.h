#pragma once

#include <fstream>
#include <string>

class ExifData;

// Copies a JPEG or TIFF picture to a new file with the GPS position of an ExifData (list 3: tags
// 1 to 4) in its EXIF data (TiffGpsUpdate); a JPEG without any EXIF data gets a new APP1 segment
// with lists 0, 2 and 3 whole (ExifSegmentBuilder) before its first segment that is not APPn or COM,
// and is otherwise copied byte for byte. The source is never changed.
//
// write() is true when the target was written completely with the new position. Otherwise error()
// holds the code whose German text errorText() gives (1 source not readable, 2 target not writable,
// 3 unknown format, 4 corrupt JPEG, 5 EXIF segment not updatable: corrupt, or it would pass the
// 65,535 bytes of a segment, 6 corrupt TIFF header, 7 out of memory, 8 write error, 9 corrupt TIFF,
// 10 corrupt GPS data; 0 when the source ended before its first two bytes). A JPEG whose EXIF
// segment could not be updated is still copied whole, with that segment unchanged; any failure
// may leave a target file for the caller to remove.
class ExifWriter {
public:
    bool write(const std::string& source, const std::string& target, const ExifData& data);
    int error() const { return lastError; }
    static const char* errorText(int code);

private:
    bool rewriteTiff(const ExifData& data);
    bool copyJpeg(const ExifData& data);
    // Reads a marker: a 0xFF, fill bytes, the marker byte; -1 at a byte other than 0xFF or the end.
    int readMarker();

    std::ifstream in;
    std::ofstream out;
    int lastError = 0;
};
