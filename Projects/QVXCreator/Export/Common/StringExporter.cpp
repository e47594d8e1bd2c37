/*
 * Turns a text into terminated bytes through Encode, the one place here that knows the encodings;
 * the other methods encode into a temporary vector and then count, copy or append it. Export and
 * Append report an unknown encoding, while Encode and GetSize do not.
 */
#include "Projects/QVXCreator/Export/Common/StringExporter.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <cstring>

bool StringExporter::Encode(const ZtString& text, uint32_t encoding, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    switch (encoding) {
    case 0:
    case 1: {
        // The array must outlive the copy below, since data points into its bytes.
        const ZtByteArray array = encoding == 0 ? text.ToLatin1() : text.ToUtf8();
        const uint8_t* data = reinterpret_cast<const uint8_t*>(array.GetConstData());
        bytes.assign(data, data + array.GetSize());
        bytes.push_back(0);
        return true;
    }
    case 2: {
        const char16_t* units = text.ToUtf16();
        const int32_t length = text.GetLength();
        bytes.reserve(2 * static_cast<size_t>(length) + 2);
        for (int32_t i = 0; i < length; i++) {
            // The low byte goes first whatever the host's byte order: U+20AC becomes AC 20, and
            // with the terminator 4 bytes.
            bytes.push_back(static_cast<uint8_t>(units[i]));
            bytes.push_back(static_cast<uint8_t>(units[i] >> 8));
        }
        bytes.push_back(0);
        bytes.push_back(0);
        return true;
    }
    default:
        return false;
    }
}

uint32_t StringExporter::GetSize(const ZtString& text, uint32_t encoding)
{
    // Encodes the whole text to measure it, so the result equals what Export writes.
    std::vector<uint8_t> bytes;
    return Encode(text, encoding, bytes) ? static_cast<uint32_t>(bytes.size()) : 0;
}

uint32_t StringExporter::Export(const ZtString& text, uint32_t encoding, uint8_t* destination)
{
    std::vector<uint8_t> bytes;
    if (!Encode(text, encoding, bytes)) {
        AssertionFailed("StringExporter", 40);
        return 0;
    }
    memcpy(destination, bytes.data(), bytes.size());
    return static_cast<uint32_t>(bytes.size());
}

uint32_t StringExporter::Append(const ZtString& text, uint32_t encoding, std::vector<uint8_t>& out)
{
    std::vector<uint8_t> bytes;
    if (!Encode(text, encoding, bytes)) {
        AssertionFailed("StringExporter", 40);
        return 0;
    }
    out.insert(out.end(), bytes.begin(), bytes.end());
    return static_cast<uint32_t>(bytes.size());
}
