/*
 * Works in two passes over the same sorted entry lists: the first adds up sizes and so fixes where
 * each directory starts, the second writes the bytes. That is why a pointer in IFD0 can be written
 * before the directory it names. Both passes must agree on which values fit into an entry (4 bytes
 * or less), or the writing would leave the space that was measured.
 */
#include "photos/ExifSegmentBuilder.h"

#include "photos/ExifData.h"
#include "photos/TiffTag.h"

#include <algorithm>
#include <cstring>

namespace {

// One entry of a directory being laid out: a tag of the lists, or a pointer to a directory.
struct SegmentEntry {
    uint16_t tagId;
    const TiffTag* tag; // null for a pointer
    int pointsTo; // the list a pointer names
};

// The tag pointers in the result belong to `data`, which has to outlive the entries. Directory
// pointers found in a list are dropped because their offsets belong to another layout.
std::vector<SegmentEntry> segmentEntries(const ExifData& data, int list, bool exifPointer, bool gpsPointer)
{
    std::vector<SegmentEntry> entries;
    for (int i = 0; i < data.count(list); ++i) {
        const TiffTag* tag = data.tag(list, i);
        if (tag->tagId != 34665 && tag->tagId != 34853)
            entries.push_back({ tag->tagId, tag, -1 });
    }
    if (exifPointer)
        entries.push_back({ 34665, nullptr, ExifData::Exif });
    if (gpsPointer)
        entries.push_back({ 34853, nullptr, ExifData::Gps });
    // Sorting comes after the pointers are added, so they move to their place by number: a tag
    // 33432 ends up before 34665.
    std::stable_sort(
        entries.begin(), entries.end(), [](const SegmentEntry& a, const SegmentEntry& b) { return a.tagId < b.tagId; });
    return entries;
}

// Bytes of a directory with its long values.
size_t segmentDirectorySize(const std::vector<SegmentEntry>& entries)
{
    // Entry count, 12 bytes per entry, next-directory offset: two entries take 2 + 24 + 4 = 30
    // bytes before long values.
    size_t size = 2 + 12 * entries.size() + 4;
    for (const SegmentEntry& e : entries)
        if (e.tag && e.tag->byteSize() > 4)
            size += static_cast<size_t>(e.tag->byteSize());
    return size;
}

} // namespace

std::vector<uint8_t> ExifSegmentBuilder::build(const ExifData& data)
{
    const int lists[3] = { ExifData::Ifd0, ExifData::Exif, ExifData::Gps };
    std::vector<SegmentEntry> entries[3];
    size_t directoryAt[3];
    size_t tiffLength = 8;
    // The EXIF and GPS entries are needed first, as IFD0 gets a pointer only to a directory that
    // has entries. So an empty IFD0 means that all three are empty.
    entries[1] = segmentEntries(data, lists[1], false, false);
    entries[2] = segmentEntries(data, lists[2], false, false);
    entries[0] = segmentEntries(data, lists[0], !entries[1].empty(), !entries[2].empty());
    if (entries[0].empty())
        return {};
    // With an IFD0 of 30 bytes the next directory starts at 8 + 30 = 38.
    for (int d = 0; d < 3; ++d) {
        directoryAt[d] = tiffLength;
        if (d == 0 || !entries[d].empty())
            tiffLength += segmentDirectorySize(entries[d]);
    }
    // The length field counts itself (2 bytes) and the 6-byte name, but not the marker.
    const size_t segmentLength = 8 + tiffLength;
    if (segmentLength > 65535)
        return {};

    std::vector<uint8_t> segment(segmentLength, 0);
    segment[0] = static_cast<uint8_t>(segmentLength >> 8);
    segment[1] = static_cast<uint8_t>(segmentLength);
    std::memcpy(segment.data() + 2, "Exif\0\0", 6);
    uint8_t* tiff = segment.data() + 8;
    tiff[0] = 'I';
    tiff[1] = 'I';
    tiffWrite16(0, tiff + 2, 42);
    tiffWrite32(0, tiff + 4, 8);
    for (int d = 0; d < 3; ++d) {
        if (d > 0 && entries[d].empty())
            continue;
        size_t at = directoryAt[d];
        tiffWrite16(0, tiff + at, static_cast<uint16_t>(entries[d].size()));
        size_t values = at + 2 + 12 * entries[d].size() + 4; // behind the next-directory offset, 0
        at += 2;
        for (const SegmentEntry& e : entries[d]) {
            tiffWrite16(0, tiff + at, e.tagId);
            if (!e.tag) {
                const int target = e.pointsTo == ExifData::Exif ? 1 : 2;
                tiffWrite16(0, tiff + at + 2, 4);
                tiffWrite32(0, tiff + at + 4, 1);
                tiffWrite32(0, tiff + at + 8, static_cast<uint32_t>(directoryAt[target]));
            } else {
                tiffWrite16(0, tiff + at + 2, e.tag->type);
                tiffWrite32(0, tiff + at + 4, e.tag->count);
                if (e.tag->byteSize() > 4) {
                    tiffWrite32(0, tiff + at + 8, static_cast<uint32_t>(values));
                    e.tag->write(0, tiff + values);
                    values += static_cast<size_t>(e.tag->byteSize());
                } else {
                    // A value shorter than 4 bytes is padded by the zeros the segment was filled
                    // with.
                    e.tag->write(0, tiff + at + 8);
                }
            }
            at += 12;
        }
    }
    return segment;
}
