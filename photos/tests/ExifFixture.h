#pragma once

#include "photos/TiffTag.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

// TIFF data made by code for the EXIF tests: directories of entries laid out one after the other
// from offset 8, each followed by its values longer than 4 bytes, then the blob. Entries are
// written in the order given.
class ExifFixture {
public:
    explicit ExifFixture(ByteOrder order)
        : order(order)
    {
    }

    int directory()
    {
        dirs.emplace_back();
        return static_cast<int>(dirs.size()) - 1;
    }
    // An entry with raw values in file byte order (already encoded), `count` of `type`.
    void raw(int dir, uint16_t tag, uint16_t type, uint32_t count, std::vector<uint8_t> values)
    {
        dirs[dir].entries.push_back({ tag, type, count, std::move(values), -1, false });
    }
    // An entry from a tag made by TiffTag::create (values encoded in the fixture's order).
    void add(int dir, const TiffTag& tag)
    {
        std::vector<uint8_t> values(static_cast<size_t>(tag.byteSize()));
        if (!values.empty())
            tag.write(order, values.data());
        raw(dir, tag.tagId, tag.type, tag.count, values);
    }
    void ascii(int dir, uint16_t tag, const std::string& text)
    {
        raw(dir, tag, 2, static_cast<uint32_t>(text.size() + 1),
            std::vector<uint8_t>(text.c_str(), text.c_str() + text.size() + 1));
    }
    void shortValue(int dir, uint16_t tag, uint16_t value)
    {
        std::vector<uint8_t> v(2);
        tiffWrite16(order, v.data(), value);
        raw(dir, tag, 3, 1, v);
    }
    void rationals(int dir, uint16_t tag, std::vector<uint32_t> parts)
    {
        std::vector<uint8_t> v(parts.size() * 4);
        for (size_t i = 0; i < parts.size(); ++i)
            tiffWrite32(order, v.data() + 4 * i, parts[i]);
        raw(dir, tag, 5, static_cast<uint32_t>(parts.size() / 2), v);
    }
    // A LONG entry whose value is the offset of another directory.
    void pointer(int dir, uint16_t tag, int target) { dirs[dir].entries.push_back({ tag, 4, 1, {}, target, false }); }
    // A LONG entry whose value is the offset of the trailing blob (strips, thumbnail).
    void blobPointer(int dir, uint16_t tag) { dirs[dir].entries.push_back({ tag, 4, 1, {}, -1, true }); }
    void chain(int dir, int next) { dirs[dir].next = next; }
    // Bytes after the directories (an image strip, a thumbnail).
    void setBlob(std::vector<uint8_t> bytes) { blob = std::move(bytes); }

    std::vector<uint8_t> bytes() const
    {
        std::vector<size_t> at(dirs.size());
        size_t length = 8;
        for (size_t d = 0; d < dirs.size(); ++d) {
            at[d] = length;
            length += 2 + 12 * dirs[d].entries.size() + 4;
            for (const Entry& e : dirs[d].entries)
                if (e.values.size() > 4)
                    length += e.values.size();
        }
        const size_t blobAt = length;
        std::vector<uint8_t> out(length + blob.size(), 0);
        out[0] = out[1] = order == 0 ? 'I' : 'M';
        tiffWrite16(order, out.data() + 2, 42);
        tiffWrite32(order, out.data() + 4, dirs.empty() ? 0 : 8);
        for (size_t d = 0; d < dirs.size(); ++d) {
            size_t p = at[d];
            size_t values = p + 2 + 12 * dirs[d].entries.size() + 4;
            tiffWrite16(order, out.data() + p, static_cast<uint16_t>(dirs[d].entries.size()));
            p += 2;
            for (const Entry& e : dirs[d].entries) {
                tiffWrite16(order, out.data() + p, e.tag);
                tiffWrite16(order, out.data() + p + 2, e.type);
                tiffWrite32(order, out.data() + p + 4, e.count);
                if (e.target >= 0)
                    tiffWrite32(order, out.data() + p + 8, static_cast<uint32_t>(at[e.target]));
                else if (e.toBlob)
                    tiffWrite32(order, out.data() + p + 8, static_cast<uint32_t>(blobAt));
                else if (e.values.size() > 4) {
                    tiffWrite32(order, out.data() + p + 8, static_cast<uint32_t>(values));
                    std::memcpy(out.data() + values, e.values.data(), e.values.size());
                    values += e.values.size();
                } else if (!e.values.empty()) {
                    std::memcpy(out.data() + p + 8, e.values.data(), e.values.size());
                }
                p += 12;
            }
            tiffWrite32(order, out.data() + p, dirs[d].next >= 0 ? static_cast<uint32_t>(at[dirs[d].next]) : 0);
        }
        if (!blob.empty())
            std::memcpy(out.data() + blobAt, blob.data(), blob.size());
        return out;
    }

    // A small JPEG as Qt writes it: SOI, APP0 "JFIF", the tables, the image, EOI.
    static QByteArray plainJpeg(int width = 16, int height = 8)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(qRgb(40, 120, 60));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG");
        return bytes;
    }
    // The JPEG with an APP1 segment of the TIFF data behind its APP0 (`name` "Exif" or another case).
    static QByteArray jpegWithExif(const std::vector<uint8_t>& tiff, const char* name = "Exif")
    {
        const QByteArray jpeg = plainJpeg();
        const int app0End = 4 + ((static_cast<uint8_t>(jpeg[4]) << 8) | static_cast<uint8_t>(jpeg[5]));
        const int length = static_cast<int>(tiff.size()) + 8;
        QByteArray app1("\xFF\xE1", 2);
        app1.append(static_cast<char>(length >> 8)).append(static_cast<char>(length & 0xFF));
        app1.append(name, 4).append("\0\0", 2);
        app1.append(reinterpret_cast<const char*>(tiff.data()), static_cast<int>(tiff.size()));
        return jpeg.left(app0End) + app1 + jpeg.mid(app0End);
    }

private:
    struct Entry {
        uint16_t tag;
        uint16_t type;
        uint32_t count;
        std::vector<uint8_t> values;
        int target;
        bool toBlob;
    };
    struct Directory {
        std::vector<Entry> entries;
        int next = -1;
    };
    ByteOrder order;
    std::vector<Directory> dirs;
    std::vector<uint8_t> blob;
};
