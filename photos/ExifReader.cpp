/*
 * Reads the tags of a JPEG or TIFF file into an ExifData. read() picks the format from the first
 * two bytes; scanJpeg() looks for the EXIF segment, readTiffFile() loads the whole file, and both
 * hand a block in memory to parseTiff(), which walks the directories. Offsets in that block count
 * from its first byte and are checked against its length before use. The outcome is the return
 * value together with lastError.
 */
#include "photos/ExifReader.h"

#include "photos/ExifData.h"
#include "photos/TiffTag.h"

#include <cctype>
#include <deque>
#include <set>
#include <utility>
#include <vector>

namespace {

// Directories a file may chain or point to before the reader stops following them.
constexpr int exifReaderMaxDirectories = 64;

// Subtracts instead of adding, so a huge offset or size can't wrap around. With length 100 and
// offset 98, size 2 fits and 3 does not.
bool exifReaderHas(size_t length, uint64_t offset, uint64_t size)
{
    return offset <= length && size <= length - offset;
}

} // namespace

const char* ExifReader::errorText(int code)
{
    static const char* const texts[] = { "Kein Fehler", "Fehler beim \u00d6ffnen der Datei", "Unbekanntes Dateiformat",
        "Korruptes JPEG Format", "Korruptes JPEG-APP1 Header (TIFF)", "Korruptes TIFF Header" };
    return code >= 0 && code <= 5 ? texts[code] : "";
}

bool ExifReader::read(const std::string& path, ExifData& data)
{
    lastError = 0;
    if (file.is_open())
        file.close();
    // The stream is a member used for file after file; this drops the error and end-of-file state
    // of the one before.
    file.clear();
    file.open(path, std::ios::binary);
    if (!file) {
        lastError = 1;
        return false;
    }
    unsigned char start[2];
    // A well-formed file without tags in the EXIF directory also gives false, with lastError still
    // 0.
    bool result = false;
    if (!file.read(reinterpret_cast<char*>(start), 2))
        lastError = 2;
    else if (start[0] == 0xFF && start[1] == 0xD8)
        result = scanJpeg(data);
    else if (start[0] == start[1] && (start[0] == 'I' || start[0] == 'M'))
        result = readTiffFile(data);
    else
        lastError = 2;
    file.close();
    return result;
}

bool ExifReader::scanJpeg(ExifData& data)
{
    // A segment's length is a 16-bit number that includes its own two bytes, so the largest
    // segment fits exactly.
    std::vector<uint8_t> segment(65535);
    for (;;) {
        int byte = file.get();
        if (byte != 0xFF) {
            lastError = 3;
            break;
        }
        // A marker may be preceded by any number of FF fill bytes; the first other byte is its
        // code.
        while (byte == 0xFF)
            byte = file.get();
        if (byte == EOF) {
            lastError = 3;
            break;
        }
        // Application segments E0 to EF and comments FE are passed over or read; another marker,
        // such as DB, ends the search.
        const bool metadata = (byte >= 0xE0 && byte <= 0xEF) || byte == 0xFE;
        if (!metadata)
            break; // the image data begins: no metadata after it
        if (!file.read(reinterpret_cast<char*>(segment.data()), 2)) {
            lastError = 3;
            break;
        }
        const size_t length = (static_cast<size_t>(segment[0]) << 8) | segment[1];
        // A length below 2 can't even cover its own field, and length - 2 would wrap around; the
        // test has to come before the read.
        if (length < 2
            || !file.read(reinterpret_cast<char*>(segment.data()) + 2, static_cast<std::streamsize>(length - 2))) {
            lastError = 3;
            break;
        }
        // Two length bytes, the four letters and two more bytes come before the TIFF block, hence
        // the 8. Other uses of E1 are skipped by the letter check.
        if (byte != 0xE1 || length < 8)
            continue;
        bool exif = true;
        for (int i = 0; i < 4; ++i)
            exif = exif && std::tolower(segment[2 + i]) == "exif"[i];
        if (exif && !parseTiff(segment.data() + 8, length - 8, data)) {
            lastError = 4;
            break;
        }
    }
    // Tags collected before a damaged segment are kept, so the result can be true while lastError
    // is 3 or 4.
    return data.count(ExifData::Exif) > 0;
}

bool ExifReader::readTiffFile(ExifData& data)
{
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    file.seekg(0, std::ios::beg);
    // Also catches the -1 that tellg returns on failure, before it is turned into a buffer size.
    if (size <= 0) {
        lastError = 5;
        return false;
    }
    std::vector<uint8_t> buffer;
    try {
        buffer.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        lastError = 5;
        return false;
    }
    if (!file.read(reinterpret_cast<char*>(buffer.data()), size)) {
        lastError = 5;
        return false;
    }
    if (!parseTiff(buffer.data(), buffer.size(), data)) {
        lastError = 5;
        return false;
    }
    return data.count(ExifData::Exif) > 0;
}

bool ExifReader::parseTiff(const uint8_t* tiff, size_t length, ExifData& data)
{
    // The header has eight bytes: the byte order letters twice, the number 42 and the offset of
    // the first directory.
    if (length < 8 || tiff[0] != tiff[1] || (tiff[0] != 'I' && tiff[0] != 'M'))
        return false;
    const ByteOrder order = tiff[0] == 'I' ? 0 : 1;
    if (tiffRead16(order, tiff + 2) != 42)
        return false;

    // Directories are handled in the order they are found, each with the list its tags go to.
    std::deque<std::pair<uint32_t, int>> queue { { tiffRead32(order, tiff + 4), ExifData::Ifd0 } };
    std::set<uint32_t> seen;
    while (!queue.empty()) {
        const auto [offset, kind] = queue.front();
        queue.pop_front();
        // An offset is followed once, so directories that point at each other can't loop. The set
        // already contains the current one, so 64 are read and the 65th is not. Unknown ones are
        // dropped before they count.
        if (kind == ExifData::Unknown || !seen.insert(offset).second || seen.size() > exifReaderMaxDirectories)
            continue;
        if (!exifReaderHas(length, offset, 2))
            continue;
        const uint32_t entries = tiffRead16(order, tiff + offset);
        const uint64_t first = uint64_t(offset) + 2;
        if (!exifReaderHas(length, first, uint64_t(entries) * 12))
            continue;
        const uint64_t nextAt = first + uint64_t(entries) * 12;
        // A block that ends right after the entries is accepted; the chain just stops there.
        if (exifReaderHas(length, nextAt, 4)) {
            const uint32_t next = tiffRead32(order, tiff + nextAt);
            if (next != 0)
                queue.emplace_back(next, kind == ExifData::Ifd0 ? ExifData::Ifd1 : ExifData::Unknown);
        }
        for (uint32_t i = 0; i < entries; ++i) {
            // An entry has 12 bytes: number (2), type (2), count (4) and the value or its offset
            // (4).
            const uint8_t* entry = tiff + first + 12 * i;
            const uint16_t tagId = tiffRead16(order, entry);
            // These two entries point to the EXIF and GPS directories; they are queued and not
            // stored as tags.
            if (tagId == 34665 || tagId == 34853) {
                queue.emplace_back(tiffRead32(order, entry + 8), tagId == 34665 ? ExifData::Exif : ExifData::Gps);
                continue;
            }
            const int type = tiffRead16(order, entry + 2);
            const uint32_t count = tiffRead32(order, entry + 4);
            const int size = TiffTag::typeSize(type);
            if (size == 0)
                continue;
            TiffTag* tag = TiffTag::create(type, static_cast<int>(count & 0xFFFF), tagId);
            if (!tag)
                continue;
            const uint8_t* values = entry + 8;
            // Up to four bytes of values sit in the entry itself, such as two 2-byte numbers; a
            // rational with its 8 bytes lies elsewhere, at the offset given there.
            if (uint64_t(size) * count > 4) {
                const uint32_t at = tiffRead32(order, entry + 8);
                if (!exifReaderHas(length, at, static_cast<uint64_t>(tag->byteSize()))) {
                    delete tag; // values outside the data: the entry is skipped
                    continue;
                }
                values = tiff + at;
            }
            // Filled before it is handed over, as add() takes ownership and may delete it.
            tag->read(order, values);
            data.add(kind, tag);
        }
    }
    // Only a bad header makes the parse fail; directories and entries that don't fit are left out
    // and the rest is kept.
    return true;
}
