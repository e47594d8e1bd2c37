/*
 * Places encoded strings in a byte buffer at a cursor, overwriting what is there and growing the
 * buffer when it is too short. WriteStringList builds on PutByte and WriteString, which move one
 * shared cursor, and keeps the count in the byte before the first string.
 */
#include "Projects/QVXCreator/Export/Common/StringBlockWriter.h"

#include "Projects/QVXCreator/Export/Common/StringExporter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

void PutByte(std::vector<uint8_t>& buffer, uint32_t& cursor, uint8_t value)
{
    if (buffer.size() < static_cast<size_t>(cursor) + 1)
        buffer.resize(static_cast<size_t>(cursor) + 1, 0);
    buffer[cursor++] = value;
}

} // namespace

uint32_t StringBlockWriter::WriteString(
    std::vector<uint8_t>& buffer, uint32_t& cursor, const ZtString& text, uint32_t encoding)
{
    std::vector<uint8_t> bytes;
    // An unknown encoding leaves buffer and cursor as they were.
    if (!StringExporter::Encode(text, encoding, bytes))
        return 0;
    if (buffer.size() < static_cast<size_t>(cursor) + bytes.size())
        buffer.resize(static_cast<size_t>(cursor) + bytes.size(), 0);
    std::copy(bytes.begin(), bytes.end(), buffer.begin() + cursor);
    cursor += static_cast<uint32_t>(bytes.size());
    return static_cast<uint32_t>(bytes.size());
}

uint32_t StringBlockWriter::WriteStringList(std::vector<uint8_t>& buffer, uint32_t position,
    const ZtStringArray& strings, uint8_t marker, const StringListSettings& settings, OnBFormatConfigSet& set)
{
    if (buffer.size() < static_cast<size_t>(position) + 1)
        buffer.resize(static_cast<size_t>(position) + 1, 0);
    if (strings.GetSize() > 255)
        AssertionFailed("StringBlockWriter", 60);
    uint32_t cursor = position + 1;
    for (int32_t i = 0; i < strings.GetSize(); i++) {
        if (settings.m_withMarker)
            PutByte(buffer, cursor, marker);
        WriteString(buffer, cursor, strings.GetAt(i), settings.m_encoding);
        if (settings.m_withSecondPart) {
            if (settings.m_withSeparator)
                PutByte(buffer, cursor, 0x80);
            // An empty text still writes its terminator: one byte in encodings 0 and 1, two in
            // encoding 2.
            WriteString(buffer, cursor, ZtString(), set.GetSharedConfig()->m_key162);
        }
        buffer[position] = static_cast<uint8_t>(buffer[position] + 1);
    }
    // Latin-1 strings "ab" and "c" with markers and no second part give 1 + (1 + 3) + (1 + 2) = 8
    // bytes.
    return cursor - position;
}
