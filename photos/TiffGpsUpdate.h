#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class ExifData;

// Puts the GPS position of an ExifData (list 3: tags 1 and 3, the references, ASCII count 2; tags
// 2 and 4, latitude and longitude, RATIONAL count 3) into TIFF data in a buffer: an existing GPS
// directory gets the new values in place (a reference the list lacks becomes N or E); one that
// lacks an entry for a value the list brings is replaced by a new directory at the end, which keeps
// its other entries. Without a GPS directory a new one is appended and IFD0 gains its pointer entry
// in tag order. The insertion moves everything behind the new entry 12 bytes on,
// so every offset that points there is shifted: out-of-line values, directory pointers, next-
// directory offsets and the offset arrays of strips, tiles, free blocks and the thumbnail, in IFD0,
// the directories chained to it, the EXIF and interoperability directories and sub-IFDs.
//
// Everything is checked before the first byte changes, so a failed update leaves the data as it was.
class TiffGpsUpdate {
public:
    enum Result { Done = 0, BadHeader = 6, BadStructure = 9, BadGps = 10, TooLong = 11 };

    // The TIFF data starts at buffer[base] and is `length` bytes long; it may grow (length updated,
    // the buffer resized) up to `maxLength` bytes.
    static Result update(
        std::vector<uint8_t>& buffer, size_t base, size_t& length, size_t maxLength, const ExifData& data);

private:
    // The GPS directory named by IFD0's pointer entry at `pointerEntry` (relative to the header).
    static Result replaceGps(std::vector<uint8_t>& buffer, size_t base, size_t& length, size_t maxLength,
        size_t pointerEntry, const ExifData& data);
};
