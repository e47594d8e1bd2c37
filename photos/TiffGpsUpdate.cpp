#include "photos/TiffGpsUpdate.h"

#include "photos/ExifData.h"
#include "photos/TiffTag.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <set>

namespace {

constexpr uint16_t gpsUpdatePointerTag = 34853;
constexpr size_t gpsUpdateDirectorySize = 114; // 5 entries and two blocks of three rationals
constexpr int gpsUpdateMaxDirectories = 64;

// A 16- or 32-bit field of the data that holds an offset.
struct GpsUpdateField {
    size_t at;
    bool wide;
};

class GpsUpdateView {
public:
    GpsUpdateView(uint8_t* data, size_t length, ByteOrder order)
        : data(data)
        , length(length)
        , order(order)
    {
    }
    bool has(uint64_t offset, uint64_t size) const { return offset <= length && size <= length - offset; }
    uint16_t u16(size_t at) const { return tiffRead16(order, data + at); }
    uint32_t u32(size_t at) const { return tiffRead32(order, data + at); }

    uint8_t* data;
    size_t length;
    ByteOrder order;
};

// Tags whose values are offsets into the data, besides out-of-line values: strip, free and tile
// offsets, sub-IFDs, the thumbnail and the EXIF, GPS and interoperability directories.
bool gpsUpdateIsOffsetTag(uint16_t tag)
{
    switch (tag) {
    case 273:
    case 288:
    case 324:
    case 330:
    case 513:
    case 34665:
    case 34853:
    case 40965:
        return true;
    default:
        return false;
    }
}

// Whether [at, at + size) meets one of the spans.
bool gpsUpdateOverlaps(const std::vector<std::pair<size_t, size_t>>& spans, size_t at, size_t size)
{
    for (const auto& span : spans)
        if (at < span.first + span.second && span.first < at + size)
            return true;
    return false;
}

// Tags whose values name directories to walk for more offsets.
bool gpsUpdateIsDirectoryTag(uint16_t tag)
{
    return tag == 330 || tag == 34665 || tag == 40965;
}

// Collects every offset field of the directories reachable from IFD0 (at their present places)
// and the spans of the header and the directories' tables. Strict: false when a directory or an
// offset array lies outside the data or an offset array overlaps the header or a table; otherwise
// such parts are passed over.
bool gpsUpdateCollect(const GpsUpdateView& view, uint32_t ifd0, std::vector<GpsUpdateField>& fields,
    std::vector<std::pair<size_t, size_t>>& tables, bool strict)
{
    std::vector<uint32_t> pending { ifd0 };
    std::set<uint32_t> seen;
    std::vector<std::pair<size_t, size_t>> arrays; // offset arrays: not to overlap a table
    tables.assign(1, { 0, 8 });
    while (!pending.empty()) {
        const uint32_t offset = pending.back();
        pending.pop_back();
        if (!seen.insert(offset).second)
            continue;
        const uint32_t entries = view.has(offset, 2) ? view.u16(offset) : 0;
        if (seen.size() > gpsUpdateMaxDirectories || !view.has(offset, 2)
            || !view.has(uint64_t(offset) + 2, uint64_t(entries) * 12 + 4)) {
            if (strict)
                return false;
            continue;
        }
        tables.emplace_back(offset, 2 + 12 * size_t(entries) + 4);
        for (uint32_t i = 0; i < entries; ++i) {
            const size_t entry = offset + 2 + 12 * size_t(i);
            const uint16_t tag = view.u16(entry);
            const int type = view.u16(entry + 2);
            const uint32_t count = view.u32(entry + 4);
            const int size = TiffTag::typeSize(type);
            if (size == 0)
                continue;
            const uint64_t bytes = uint64_t(size) * count;
            size_t valuesAt = entry + 8;
            if (bytes > 4) {
                fields.push_back({ entry + 8, true });
                valuesAt = view.u32(entry + 8);
                if (!view.has(valuesAt, bytes)) {
                    if (strict)
                        return false;
                    continue;
                }
            }
            if (!gpsUpdateIsOffsetTag(tag) || (type != 3 && type != 4))
                continue;
            if (bytes > 4)
                arrays.emplace_back(valuesAt, static_cast<size_t>(bytes));
            for (uint32_t v = 0; v < count; ++v) {
                const size_t at = valuesAt + v * size_t(size);
                fields.push_back({ at, type == 4 });
                if (gpsUpdateIsDirectoryTag(tag))
                    pending.push_back(type == 4 ? view.u32(at) : view.u16(at));
            }
        }
        const size_t nextAt = offset + 2 + 12 * size_t(entries);
        if (view.u32(nextAt) != 0) {
            fields.push_back({ nextAt, true });
            pending.push_back(view.u32(nextAt));
        }
    }
    // An offset array inside the header or a table would have its shift change the structure.
    for (const auto& array : arrays)
        if (gpsUpdateOverlaps(tables, array.first, array.second) && strict)
            return false;
    return true;
}

// The list's tag with the number when it has the type and count the GPS directory needs.
const TiffTag* gpsUpdateTag(const ExifData& data, int tagId, int type, int count)
{
    const int index = data.findTag(ExifData::Gps, tagId);
    const TiffTag* tag = data.tag(ExifData::Gps, index);
    return tag && tag->type == type && tag->count == count ? tag : nullptr;
}

// A reference letter into a 4-byte value field: the list's tag, else the letter given.
void gpsUpdateReference(const GpsUpdateView& view, size_t field, const TiffTag* tag, char letter)
{
    if (tag) {
        std::memset(view.data + field, 0, 4);
        tag->write(view.order, view.data + field);
    } else {
        view.data[field] = static_cast<uint8_t>(letter);
    }
}

// Writes a directory entry.
void gpsUpdateEntry(const GpsUpdateView& view, size_t at, uint16_t tag, uint16_t type, uint32_t count, uint32_t value)
{
    tiffWrite16(view.order, view.data + at, tag);
    tiffWrite16(view.order, view.data + at + 2, type);
    tiffWrite32(view.order, view.data + at + 4, count);
    tiffWrite32(view.order, view.data + at + 8, value);
}

// Writes the GPS directory at `at`: version 2.2.0.0, the references and the two coordinates, with
// the kept entries of an older directory among them in tag order and the coordinates' 48 bytes
// right behind the directory. Returns its size.
size_t gpsUpdateWriteDirectory(
    const GpsUpdateView& view, size_t at, const ExifData& data, const std::vector<std::array<uint8_t, 12>>& kept)
{
    const size_t entries = 5 + kept.size();
    const size_t values = at + 2 + 12 * entries + 4;
    std::vector<std::array<uint8_t, 12>> all(kept);
    GpsUpdateView scratch(nullptr, 0, view.order);
    for (int tag = 0; tag <= 4; ++tag) {
        std::array<uint8_t, 12> entry {};
        scratch.data = entry.data();
        switch (tag) {
        case 0: {
            gpsUpdateEntry(scratch, 0, 0, 1, 4, 0);
            const uint8_t version[4] = { 2, 2, 0, 0 };
            std::memcpy(entry.data() + 8, version, 4);
            break;
        }
        case 1:
        case 3:
            gpsUpdateEntry(scratch, 0, static_cast<uint16_t>(tag), 2, 2, 0);
            gpsUpdateReference(scratch, 8, gpsUpdateTag(data, tag, 2, 2), tag == 1 ? 'N' : 'E');
            break;
        default:
            gpsUpdateEntry(
                scratch, 0, static_cast<uint16_t>(tag), 5, 3, static_cast<uint32_t>(values + (tag == 2 ? 0 : 24)));
        }
        all.push_back(entry);
    }
    std::stable_sort(all.begin(), all.end(), [&](const std::array<uint8_t, 12>& x, const std::array<uint8_t, 12>& y) {
        return tiffRead16(view.order, x.data()) < tiffRead16(view.order, y.data());
    });
    tiffWrite16(view.order, view.data + at, static_cast<uint16_t>(entries));
    for (size_t i = 0; i < all.size(); ++i)
        std::memcpy(view.data + at + 2 + 12 * i, all[i].data(), 12);
    tiffWrite32(view.order, view.data + at + 2 + 12 * entries, 0);
    gpsUpdateTag(data, 2, 5, 3)->write(view.order, view.data + values);
    gpsUpdateTag(data, 4, 5, 3)->write(view.order, view.data + values + 24);
    return values + 48 - at;
}

// Whether the entry of the existing GPS directory can take the list's value in place: a reference
// of at most 4 ASCII bytes (its value field), a coordinate of three rationals that lie inside the
// data and on no directory table.
bool gpsUpdateEntryFits(
    const GpsUpdateView& view, size_t entry, const ExifData& data, const std::vector<std::pair<size_t, size_t>>& tables)
{
    const uint16_t tag = view.u16(entry);
    if (tag == 1 || tag == 3)
        return view.u16(entry + 2) == 2 && view.u32(entry + 4) <= 4;
    if (tag == 2 || tag == 4)
        return gpsUpdateTag(data, tag, 5, 3) && view.u16(entry + 2) == 5 && view.u32(entry + 4) == 3
            && view.has(view.u32(entry + 8), 24) && !gpsUpdateOverlaps(tables, view.u32(entry + 8), 24);
    return false;
}

// The existing GPS directory: false (with the result) when it cannot be used at all. `inPlace`
// tells whether each value the list brings has an entry to take it and every entry that would be
// written fits.
bool gpsUpdateCheckExisting(const GpsUpdateView& view, uint32_t directory, const ExifData& data,
    const std::vector<std::pair<size_t, size_t>>& tables, bool& inPlace, TiffGpsUpdate::Result& result)
{
    result = TiffGpsUpdate::BadGps;
    if (!view.has(directory, 2))
        return false;
    const uint32_t entries = view.u16(directory);
    if (entries == 0 || !view.has(uint64_t(directory) + 2, uint64_t(entries) * 12 + 4))
        return false;
    inPlace = true;
    bool present[5] = {};
    for (uint32_t i = 0; i < entries; ++i) {
        const size_t entry = directory + 2 + 12 * size_t(i);
        const uint16_t tag = view.u16(entry);
        if (tag < 1 || tag > 4)
            continue;
        present[tag] = true;
        // References are always written (N or E without the list's); coordinates when the list has them.
        const bool written = tag == 1 || tag == 3 || data.findTag(ExifData::Gps, tag) >= 0;
        if (written && !gpsUpdateEntryFits(view, entry, data, tables))
            inPlace = false;
    }
    for (int tag = 1; tag <= 4; ++tag)
        if (data.findTag(ExifData::Gps, tag) >= 0
            && (!present[tag] || ((tag == 1 || tag == 3) && !gpsUpdateTag(data, tag, 2, 2))))
            inPlace = false;
    result = TiffGpsUpdate::Done;
    return true;
}

// New values into the entries of the existing directory (gpsUpdateCheckExisting said they fit);
// a reference the list lacks becomes N or E.
void gpsUpdateInPlace(const GpsUpdateView& view, uint32_t directory, const ExifData& data)
{
    const uint32_t entries = view.u16(directory);
    for (uint32_t i = 0; i < entries; ++i) {
        const size_t entry = directory + 2 + 12 * size_t(i);
        const uint16_t tag = view.u16(entry);
        if (tag == 1 || tag == 3) {
            gpsUpdateReference(view, entry + 8, gpsUpdateTag(data, tag, 2, 2), tag == 1 ? 'N' : 'E');
        } else if (tag == 2 || tag == 4) {
            if (const TiffTag* value = gpsUpdateTag(data, tag, 5, 3))
                value->write(view.order, view.data + view.u32(entry + 8));
        }
    }
}

} // namespace

TiffGpsUpdate::Result TiffGpsUpdate::replaceGps(std::vector<uint8_t>& buffer, size_t base, size_t& length,
    size_t maxLength, size_t pointerEntry, const ExifData& data)
{
    uint8_t* tiff = buffer.data() + base;
    GpsUpdateView view(tiff, length, tiff[0] == 'I' ? 0 : 1);
    const uint32_t directory = view.u32(pointerEntry + 8);
    // The coordinates are written in place only where they overwrite no directory.
    std::vector<GpsUpdateField> unused;
    std::vector<std::pair<size_t, size_t>> tables;
    gpsUpdateCollect(view, view.u32(4), unused, tables, false);
    if (view.has(directory, 2) && view.has(uint64_t(directory) + 2, uint64_t(view.u16(directory)) * 12 + 4))
        tables.emplace_back(directory, 2 + 12 * size_t(view.u16(directory)) + 4);
    bool inPlace = false;
    Result result = Done;
    if (!gpsUpdateCheckExisting(view, directory, data, tables, inPlace, result))
        return result;
    if (inPlace) {
        gpsUpdateInPlace(view, directory, data);
        return Done;
    }
    // An entry the new position needs is missing or of another form: a new directory at the end
    // takes the old one's other entries (their values stay where they are) and the pointer moves
    // to it. Nothing else moves.
    if (!gpsUpdateTag(data, 2, 5, 3) || !gpsUpdateTag(data, 4, 5, 3))
        return BadGps;
    std::vector<std::array<uint8_t, 12>> kept;
    const uint32_t entries = view.u16(directory);
    for (uint32_t i = 0; i < entries; ++i) {
        const size_t entry = directory + 2 + 12 * size_t(i);
        if (view.u16(entry) > 4) {
            kept.emplace_back();
            std::memcpy(kept.back().data(), tiff + entry, 12);
        }
    }
    const size_t at = length + length % 2;
    const size_t newLength = at + 2 + 12 * (5 + kept.size()) + 4 + 48;
    if (newLength > maxLength || newLength > 0xFFFFFFFFu)
        return TooLong;
    if (buffer.size() < base + newLength)
        buffer.resize(base + newLength);
    tiff = buffer.data() + base;
    view = GpsUpdateView(tiff, newLength, view.order);
    if (at > length)
        tiff[length] = 0;
    gpsUpdateWriteDirectory(view, at, data, kept);
    tiffWrite32(view.order, tiff + pointerEntry + 8, static_cast<uint32_t>(at));
    length = newLength;
    return Done;
}

TiffGpsUpdate::Result TiffGpsUpdate::update(
    std::vector<uint8_t>& buffer, size_t base, size_t& length, size_t maxLength, const ExifData& data)
{
    if (base > buffer.size() || length > buffer.size() - base || length < 8)
        return BadHeader;
    uint8_t* tiff = buffer.data() + base;
    if (tiff[0] != tiff[1] || (tiff[0] != 'I' && tiff[0] != 'M'))
        return BadHeader;
    GpsUpdateView view(tiff, length, tiff[0] == 'I' ? 0 : 1);
    if (view.u16(2) != 42)
        return BadHeader;
    const uint32_t ifd0 = view.u32(4);
    if (!view.has(ifd0, 2))
        return BadStructure;
    const uint32_t entries = view.u16(ifd0);
    if (!view.has(uint64_t(ifd0) + 2, uint64_t(entries) * 12 + 4))
        return BadStructure;

    uint32_t insertIndex = entries;
    for (uint32_t i = 0; i < entries; ++i) {
        const size_t entry = ifd0 + 2 + 12 * size_t(i);
        const uint16_t tag = view.u16(entry);
        if (tag == gpsUpdatePointerTag)
            return replaceGps(buffer, base, length, maxLength, entry, data);
        if (tag > gpsUpdatePointerTag && insertIndex == entries)
            insertIndex = i;
    }

    // A new directory needs both coordinates; the references default to N and E.
    const TiffTag* latitude = gpsUpdateTag(data, 2, 5, 3);
    const TiffTag* longitude = gpsUpdateTag(data, 4, 5, 3);
    if (!latitude || !longitude)
        return BadGps;
    if (entries == 0xFFFF)
        return BadStructure;
    const size_t insertAt = ifd0 + 2 + 12 * size_t(insertIndex);
    size_t gps = length + 12;
    const size_t pad = gps % 2;
    gps += pad;
    const size_t newLength = gps + gpsUpdateDirectorySize;
    if (newLength > maxLength || newLength > 0xFFFFFFFFu)
        return TooLong;

    std::vector<GpsUpdateField> fields;
    std::vector<std::pair<size_t, size_t>> tables;
    if (!gpsUpdateCollect(view, ifd0, fields, tables, true))
        return BadStructure;
    for (const GpsUpdateField& field : fields) {
        const uint32_t value = field.wide ? view.u32(field.at) : view.u16(field.at);
        if (value >= insertAt && (field.wide ? value > 0xFFFFFFFFu - 12 : value > 0xFFFFu - 12))
            return BadStructure;
    }

    // Checked: from here on the update succeeds.
    std::sort(
        fields.begin(), fields.end(), [](const GpsUpdateField& a, const GpsUpdateField& b) { return a.at < b.at; });
    fields.erase(std::unique(fields.begin(), fields.end(),
                     [](const GpsUpdateField& a, const GpsUpdateField& b) { return a.at == b.at; }),
        fields.end());
    for (const GpsUpdateField& field : fields) {
        if (field.wide) {
            const uint32_t value = view.u32(field.at);
            if (value >= insertAt)
                tiffWrite32(view.order, tiff + field.at, value + 12);
        } else {
            const uint16_t value = view.u16(field.at);
            if (value >= insertAt)
                tiffWrite16(view.order, tiff + field.at, static_cast<uint16_t>(value + 12));
        }
    }
    if (buffer.size() < base + newLength)
        buffer.resize(base + newLength);
    tiff = buffer.data() + base;
    view = GpsUpdateView(tiff, newLength, view.order);
    std::memmove(tiff + insertAt + 12, tiff + insertAt, length - insertAt);
    if (pad)
        tiff[length + 12] = 0;
    tiffWrite16(view.order, tiff + ifd0, static_cast<uint16_t>(entries + 1));
    gpsUpdateEntry(view, insertAt, gpsUpdatePointerTag, 4, 1, static_cast<uint32_t>(gps));

    gpsUpdateWriteDirectory(view, gps, data, {});
    length = newLength;
    return Done;
}
