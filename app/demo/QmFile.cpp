#include "app/demo/QmFile.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <cstdint>

namespace {

const unsigned char magic[16]
    = { 0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95, 0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd };
enum : char { TagHashes = 0x42, TagMessages = 0x69 };
enum : char { TagEnd = 1, TagTranslation = 3, TagSourceText = 6, TagContext = 7 };

void put32(QByteArray& out, std::uint32_t v)
{
    out.append(static_cast<char>(v >> 24));
    out.append(static_cast<char>(v >> 16));
    out.append(static_cast<char>(v >> 8));
    out.append(static_cast<char>(v));
}

// The hash the translator looks source texts up by (source text followed by the comment).
std::uint32_t elfHash(const QByteArray& text)
{
    std::uint32_t h = 0;
    for (const char ch : text) {
        h = (h << 4) + static_cast<unsigned char>(ch);
        const std::uint32_t g = h & 0xf0000000u;
        if (g)
            h ^= g >> 24;
        h &= ~g;
    }
    return h ? h : 1;
}

} // namespace

bool writeQmFile(const QString& path, const std::vector<QmMessage>& messages)
{
    QByteArray messageBlock;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> hashes;
    for (const QmMessage& m : messages) {
        const QByteArray source = m.source.toUtf8();
        const QByteArray context = m.context.toUtf8();
        hashes.emplace_back(elfHash(source), static_cast<std::uint32_t>(messageBlock.size()));
        messageBlock.append(TagTranslation);
        const QByteArray utf16(reinterpret_cast<const char*>(m.translation.utf16()), m.translation.size() * 2);
        put32(messageBlock, static_cast<std::uint32_t>(utf16.size()));
        for (int i = 0; i < utf16.size(); i += 2) { // big-endian code units
            const ushort unit = m.translation.at(i / 2).unicode();
            messageBlock.append(static_cast<char>(unit >> 8));
            messageBlock.append(static_cast<char>(unit & 0xff));
        }
        messageBlock.append(TagSourceText);
        put32(messageBlock, static_cast<std::uint32_t>(source.size()));
        messageBlock.append(source);
        messageBlock.append(TagContext);
        put32(messageBlock, static_cast<std::uint32_t>(context.size()));
        messageBlock.append(context);
        messageBlock.append(TagEnd);
    }
    std::stable_sort(hashes.begin(), hashes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    QByteArray out(reinterpret_cast<const char*>(magic), sizeof magic);
    out.append(TagHashes);
    put32(out, static_cast<std::uint32_t>(hashes.size() * 8));
    for (const auto& [hash, offset] : hashes) {
        put32(out, hash);
        put32(out, offset);
    }
    out.append(TagMessages);
    put32(out, static_cast<std::uint32_t>(messageBlock.size()));
    out.append(messageBlock);

    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(out) == out.size();
}
