/*
 * Copies a picture from one file to another and brings the tags of an ExifData into the copy. The
 * first two bytes choose the path: a TIFF file is loaded whole, updated in memory and written at
 * once, while a JPEG is streamed segment by segment until its metadata ends. An existing Exif
 * segment goes through TiffGpsUpdate; without one, a new segment from ExifSegmentBuilder is put
 * in. Both paths share the two streams and `lastError`, which write() sets up and judges at the
 * end.
 */
#include "photos/ExifWriter.h"

#include "photos/ExifData.h"
#include "photos/ExifSegmentBuilder.h"
#include "photos/TiffGpsUpdate.h"

#include <cctype>
#include <iterator>
#include <new>
#include <vector>

namespace {

// The most a two-byte length field can say; a TIFF file gets the same amount as room to grow.
constexpr size_t exifWriterSegmentMax = 65535;

// `segment` starts with its length field, so the name is at index 2. A length of at least 8 also
// keeps the caller's `length - 8` from wrapping around.
bool exifWriterIsExif(const std::vector<uint8_t>& segment, size_t length)
{
    if (length <= 7)
        return false;
    for (int i = 0; i < 4; ++i)
        if (std::tolower(segment[2 + i]) != "exif"[i])
            return false;
    return true;
}

} // namespace

// The codes index the table, so its order is fixed. They differ from ExifReader's: 2 is an
// unwritable target here, an unknown format there.
const char* ExifWriter::errorText(int code)
{
    static const char* const texts[] = { "Kein Fehler", "Fehler beim \u00d6ffnen zum Lesen der Datei",
        "Fehler beim \u00d6ffnen zum Schreiben der Datei", "Unbekanntes Dateiformat", "Korruptes JPEG Format",
        "Korruptes JPEG-APP1 Header (TIFF)", "Korruptes TIFF Header", "Nicht gen\u00fcgend Speicher",
        "Fehler beim Schreien der Datei", "Korruptes TIFF Format", "Korrupte GPS Information" };
    return code >= 0 && code <= 10 ? texts[code] : "";
}

bool ExifWriter::write(const std::string& source, const std::string& target, const ExifData& data)
{
    lastError = 0;
    if (in.is_open())
        in.close();
    if (out.is_open())
        out.close();
    in.clear();
    out.clear();
    in.open(source, std::ios::binary);
    if (!in) {
        lastError = 1;
        return false;
    }
    // This empties the target before the source is read, so the two paths must name different
    // files.
    out.open(target, std::ios::binary | std::ios::trunc);
    if (!out) {
        in.close();
        lastError = 2;
        return false;
    }
    unsigned char start[2];
    bool done = false;
    if (!in.read(reinterpret_cast<char*>(start), 2)) {
        // Too short to be a picture: nothing is written, and there is no code for it.
    } else if (start[0] == start[1] && (start[0] == 'I' || start[0] == 'M')) {
        done = rewriteTiff(data);
    } else if (start[0] == 0xFF && start[1] == 0xD8) {
        out.write(reinterpret_cast<const char*>(start), 2);
        if (!out)
            lastError = 8;
        else
            done = copyJpeg(data);
    } else {
        lastError = 3;
    }
    in.close();
    out.close();
    // Closing flushes buffered data, so a full disk may show up only here. An earlier error code
    // is kept.
    if (done && !out) {
        lastError = 8;
        done = false;
    }
    // copyJpeg() can finish the copy and still leave a code, hence both tests.
    return done && lastError == 0;
}

bool ExifWriter::rewriteTiff(const ExifData& data)
{
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    std::vector<uint8_t> buffer;
    try {
        // A file of 1,000 bytes gets a buffer of 66,535; `length` tells how much of it is in use.
        buffer.resize(static_cast<size_t>(size > 0 ? size : 0) + exifWriterSegmentMax);
    } catch (const std::bad_alloc&) {
        lastError = 7;
        return false;
    }
    // A failed tellg() gives -1 and ends here as well.
    if (size <= 0 || !in.read(reinterpret_cast<char*>(buffer.data()), size)) {
        lastError = 9;
        return false;
    }
    size_t length = static_cast<size_t>(size);
    const TiffGpsUpdate::Result result = TiffGpsUpdate::update(buffer, 0, length, buffer.size(), data);
    if (result != TiffGpsUpdate::Done) {
        // Other results are passed on by number, so the values of Result are tied to the error
        // codes.
        lastError = result == TiffGpsUpdate::TooLong ? 7 : static_cast<int>(result);
        return false;
    }
    if (!out.write(reinterpret_cast<const char*>(buffer.data()), static_cast<std::streamsize>(length))) {
        lastError = 8;
        return false;
    }
    return true;
}

// Returns the marker's second byte, or -1 at the end of the file or when no FF comes first.
// Repeated FF bytes are skipped as filling: FF FF E1 gives E1.
int ExifWriter::readMarker()
{
    int byte = in.get();
    if (byte != 0xFF)
        return -1;
    while (byte == 0xFF)
        byte = in.get();
    return byte == EOF ? -1 : byte;
}

bool ExifWriter::copyJpeg(const ExifData& data)
{
    bool exifSeen = false;
    std::vector<uint8_t> segment;
    try {
        segment.resize(exifWriterSegmentMax);
    } catch (const std::bad_alloc&) {
        lastError = 7;
        return false;
    }
    for (;;) {
        const int marker = readMarker();
        if (marker < 0) {
            lastError = 4;
            return false;
        }
        // APP0 to APP15 and comments. The first other marker ends the scan, so a new segment lands
        // behind the existing metadata.
        const bool metadata = (marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE;
        if (!metadata) {
            if (!exifSeen) {
                const std::vector<uint8_t> app1 = ExifSegmentBuilder::build(data);
                // An empty segment can mean that there are no tags, which is no error, or that
                // they don't fit.
                const bool nothingToWrite
                    = data.count(ExifData::Ifd0) + data.count(ExifData::Exif) + data.count(ExifData::Gps) == 0;
                if (app1.empty() && !nothingToWrite) {
                    lastError = 5; // more than a segment can hold
                } else if (!app1.empty()) {
                    out.put(static_cast<char>(0xFF)).put(static_cast<char>(0xE1));
                    out.write(reinterpret_cast<const char*>(app1.data()), static_cast<std::streamsize>(app1.size()));
                    if (!out) {
                        lastError = 8;
                        return false;
                    }
                }
            }
            out.put(static_cast<char>(0xFF)).put(static_cast<char>(marker));
            // The rest of the file, image data and all, unchanged.
            std::copy(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(),
                std::ostreambuf_iterator<char>(out));
            return static_cast<bool>(out);
        }
        out.put(static_cast<char>(0xFF)).put(static_cast<char>(marker));
        if (!in.read(reinterpret_cast<char*>(segment.data()), 2)) {
            lastError = 4;
            return false;
        }
        // Big-endian and counting its own two bytes: 00 10 is 16, so 14 more are read. A value
        // below 2 would make the subtraction wrap.
        size_t length = (static_cast<size_t>(segment[0]) << 8) | segment[1];
        if (length < 2
            || !in.read(reinterpret_cast<char*>(segment.data()) + 2, static_cast<std::streamsize>(length - 2))) {
            lastError = 4;
            return false;
        }
        if (marker == 0xE1 && exifWriterIsExif(segment, length)) {
            exifSeen = true;
            size_t tiffLength = length - 8;
            // The update works on a copy, so the original bytes are still there to write if it
            // fails.
            std::vector<uint8_t> updated(segment.begin(), segment.begin() + static_cast<std::ptrdiff_t>(length));
            if (TiffGpsUpdate::update(updated, 8, tiffLength, exifWriterSegmentMax - 8, data) == TiffGpsUpdate::Done) {
                // 1,000 bytes of TIFF data make a length of 1,008, stored as 03 F0.
                length = tiffLength + 8;
                updated[0] = static_cast<uint8_t>(length >> 8);
                updated[1] = static_cast<uint8_t>(length);
                out.write(reinterpret_cast<const char*>(updated.data()), static_cast<std::streamsize>(length));
            } else {
                // The segment stays as it was, the rest is still copied; write() reports the failure.
                lastError = 5;
                out.write(reinterpret_cast<const char*>(segment.data()), static_cast<std::streamsize>(length));
            }
        } else {
            out.write(reinterpret_cast<const char*>(segment.data()), static_cast<std::streamsize>(length));
        }
        if (!out) {
            lastError = 8;
            return false;
        }
    }
}
