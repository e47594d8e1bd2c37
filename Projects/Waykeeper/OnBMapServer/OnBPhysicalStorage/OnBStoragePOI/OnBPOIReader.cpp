/*
 * Walks one packed POI record from front to back and keeps its fields for the getters. Set stores
 * borrowed pointers and clears the previous result; Decode then moves m_position across the
 * record, and ReadValue, ReadNames and ReadText read at that position and move it past what they
 * read. The parts behind the names have no stored place of their own, so a part skipped or read
 * out of order shifts everything behind it. Call Set before each Decode, because related POIs are
 * appended to the list and not replaced.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStoragePOI/OnBPOIReader.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStoragePOI/OnBPOICluster.h"
#include "Projects/WkCommon/Compression/TelephoneNumberCoder.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <cstring>
#include <string>

namespace {
const char* const kOnBPOIReaderSource = "OnBPOIReader";
}

OnBPOIReader::OnBPOIReader()
    : m_names(2)
{
}

// m_position is left as it was, so GetDecodedSize describes the new record once Decode has run.
// The record and the cluster data are not copied and must outlive their use here, the extension
// block pointer included.
void OnBPOIReader::Set(const uint8_t* record, const OnBPOICluster* cluster, OnBFormatConfigSet* set)
{
    m_record = record;
    m_cluster = cluster;
    m_set = set;
    m_houseNumber.Clear();
    m_telephoneNumber.Clear();
    m_streetName.Clear();
    m_postalCode.Clear();
    m_cityName.Clear();
    m_stateName.Clear();
    m_related.clear();
    m_secondNameCount = 0;
    m_nameCount = 0;
    m_childCount = 0;
    m_hasSourceId = false;
    m_sourceId = 0;
    m_extensionBlock = nullptr;
    m_open24Hours = false;
    m_decoded = false;
}

// Assembles the bytes low byte first: 0x34 0x12 with width 2 gives 0x1234. A width above 4 keeps
// the first four bytes but still moves over all of them, so that the next field starts where it
// should.
uint32_t OnBPOIReader::ReadValue(uint32_t width)
{
    uint32_t value = 0;
    for (uint32_t i = 0; i < width && i < 4; i++)
        value |= static_cast<uint32_t>(m_record[m_position + i]) << (8 * i);
    m_position += width;
    return value;
}

ZtString OnBPOIReader::ReadText()
{
    const uint8_t* text = m_record + m_position;
    switch (m_cluster->GetTextCoding()) {
    case 0: {
        const size_t length = strlen(reinterpret_cast<const char*>(text));
        m_position += static_cast<uint32_t>(length) + 1;
        return ZtString::FromLatin1(reinterpret_cast<const char*>(text), static_cast<int32_t>(length));
    }
    case 1: {
        const size_t length = strlen(reinterpret_cast<const char*>(text));
        m_position += static_cast<uint32_t>(length) + 1;
        return ZtString::FromUtf8(reinterpret_cast<const char*>(text), static_cast<int32_t>(length));
    }
    case 2: {
        std::u16string units;
        for (uint32_t i = 0;; i += 2) {
            const char16_t unit = static_cast<char16_t>(OnBByteOrder::ReadU16(text + i));
            if (unit == 0)
                break;
            units.push_back(unit);
        }
        // The terminating zero unit counts too: a text of two units takes 6 bytes.
        m_position += static_cast<uint32_t>(units.size() + 1) * 2;
        return ZtString::FromUtf16(units.c_str(), static_cast<int32_t>(units.size()));
    }
    default:
        AssertionFailed(kOnBPOIReaderSource, 80);
        return ZtString();
    }
}

void OnBPOIReader::ReadNames(uint32_t count, uint32_t firstIndex)
{
    if (m_names.size() < firstIndex + count)
        m_names.resize(firstIndex + count);
    for (uint32_t i = 0; i < count; i++) {
        Name& name = m_names[firstIndex + i];
        const uint8_t byte = m_record[m_position++];
        name.m_flag = byte & 1;
        // The flag sits in bit 0 and the language code in the seven bits above it: 0x0B gives flag
        // 1 and code 5.
        name.m_languageCode = static_cast<uint8_t>(byte >> 1);
        name.m_text = ReadText();
    }
}

void OnBPOIReader::Decode()
{
    if (m_record == nullptr || m_cluster == nullptr || m_set == nullptr) {
        AssertionFailed(kOnBPOIReaderSource, 100);
        return;
    }
    const OnBFormatConfigPOI& poi = *m_set->GetPOIConfig();
    const uint8_t flagsA = m_record[0];
    const uint8_t flagsB = m_record[1];
    if ((flagsA & 1) != 0)
        AssertionFailed(kOnBPOIReaderSource, 110);
    const uint32_t adminCount = m_record[poi.m_adminCountOffset];
    // The name header lies behind a part whose size depends on L: with an offset of 6, L = 3 and
    // flag 0x20 set, it starts at 6 + 3 + 5 + 2 = 16.
    m_position = poi.m_adminCountOffset + adminCount + 5 + ((flagsA & 0x20) != 0 ? 2 : 0);

    const uint8_t* nameHeader = m_record + m_position;
    const uint8_t header = *nameHeader;
    m_position++;
    // A header of 0x15 means two names, a state name (bit 2) and children (bit 0), but not open 24
    // hours (bit 1).
    m_nameCount = header >> 3;
    m_open24Hours = (header & 2) != 0;
    const bool hasChildren = (header & 1) != 0;
    const bool hasState = (header & 4) != 0;
    if (hasChildren) {
        m_childCount = OnBPOI::GetChildCount(nameHeader, poi.m_childCountWidth);
        // GetChildCount works from the header's address and does not touch m_position, so the one
        // or two bytes of the count are skipped here.
        m_position += poi.m_childCountWidth > 8 ? 2 : 1;
    }
    ReadNames(m_nameCount, 0);

    // Bits 2 and 3 choose the form: 0 no house number, 1 a one-byte number, 2 a 16-bit number, 3 a
    // text.
    switch ((flagsA >> 2) & 3) {
    case 1:
        m_houseNumber = ZtString::FromNumber(static_cast<uint32_t>(m_record[m_position]));
        m_position += 1;
        break;
    case 2:
        m_houseNumber = ZtString::FromNumber(static_cast<uint32_t>(OnBByteOrder::ReadU16(m_record + m_position)));
        m_position += 2;
        break;
    case 3:
        m_houseNumber = ReadText();
        break;
    default:
        break;
    }
    if ((flagsA & 2) != 0) {
        uint32_t used = 0;
        memset(m_telephoneBuffer, 0, sizeof m_telephoneBuffer);
        if (!TelephoneNumberCoder::Decode(m_record + m_position, m_telephoneBuffer, sizeof m_telephoneBuffer, used))
            AssertionFailed(kOnBPOIReaderSource, 150);
        // A result of 100 means that the buffer holds no zero byte; overwriting the last byte then
        // leaves 99 characters.
        if (strnlen(m_telephoneBuffer, sizeof m_telephoneBuffer) > 99)
            AssertionFailed(kOnBPOIReaderSource, 152);
        m_telephoneBuffer[sizeof m_telephoneBuffer - 1] = '\0';
        m_telephoneNumber = ZtString::FromAscii(m_telephoneBuffer);
        m_position += used;
    }
    if ((flagsA & 0x40) != 0)
        m_streetName = ReadText();
    if ((flagsA & 0x80) != 0)
        m_postalCode = ReadText();
    // With L = 0 the city stands in the record as text. A state name is expected in that case
    // alone, hence the report below.
    if (adminCount == 0)
        m_cityName = ReadText();
    if (hasState) {
        if (adminCount != 0)
            AssertionFailed(kOnBPOIReaderSource, 170);
        m_stateName = ReadText();
    }
    if ((flagsB & 1) != 0) {
        m_hasSourceId = true;
        m_sourceId = ReadValue(4);
    }
    if ((flagsB & 2) != 0) {
        const uint32_t width = poi.m_extensionOffsetWidth;
        if (width != 3 && width != 4)
            AssertionFailed(kOnBPOIReaderSource, 180);
        const uint32_t offset = ReadValue(width);
        m_extensionBlock = m_cluster->GetData() + offset;
    }
    if (m_childIds.size() < m_childCount)
        m_childIds.resize(m_childCount);
    for (uint32_t i = 0; i < m_childCount; i++)
        m_childIds[i] = ReadValue(4);
    if ((flagsB & 4) != 0) {
        const uint32_t count = ReadValue(poi.m_relatedCountWidth);
        for (uint32_t i = 0; i < count; i++) {
            const uint32_t entryStart = m_position;
            RelatedPOI related;
            related.m_poiId = m_cluster->GetPOIReference(ReadValue(poi.m_relatedIndexWidth));
            related.m_value = static_cast<uint16_t>(ReadValue(poi.m_relatedValueWidth));
            m_related.push_back(related);
            // Entries are spaced by the configured size, so bytes behind the index and the value
            // are stepped over: widths 1 and 2 in an entry of 4 leave one byte unread.
            m_position = entryStart + poi.m_relatedEntrySize;
        }
    }
    if ((flagsB & 8) != 0) {
        m_secondNameCount = m_record[m_position++];
        // The second list goes behind the first in m_names: after 3 first names it starts at
        // GetName(3).
        ReadNames(m_secondNameCount, m_nameCount);
    }
    m_decoded = true;
}
