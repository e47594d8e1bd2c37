#pragma once

#include <cstdint>
#include <vector>

class ExifData;

// The APP1 "Exif" segment for a JPEG that has none, from lists 0 (IFD0), 2 (EXIF) and 3 (GPS) of
// an ExifData: little-endian TIFF data with IFD0, then the EXIF and the GPS directory, each with
// its entries sorted by tag, a next-directory offset of 0 and its values longer than 4 bytes right
// behind it. IFD0 gets the pointers to the other two when they have tags; directory pointers in the
// lists themselves are left out.
class ExifSegmentBuilder {
public:
    // The segment from its length field on (the caller writes FF E1 before it); empty when the
    // three lists hold no tag to write or the segment would pass the 65,535 bytes a length field can say.
    static std::vector<uint8_t> build(const ExifData& data);
};
