/*
 * Writes and reads the fields of the terrain file's header in a buffer the caller owns, and builds
 * the two variable-length records for configuration and index. Setters go through the
 * little-endian helpers at fixed offsets, and many read the value back to check it. The getters
 * for content type and minimum application version depend on the format version in the same
 * buffer, so that version has to be written before those fields are set. The record builders use
 * no header state.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageDTM/OnBDTMFileHeader.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>

void OnBDTMFileHeaderWriter::SetU16(Field field, uint32_t value)
{
    WK_ASSERT(value <= 0xFFFF);
    // The cast keeps the low 16 bits, so setters that read back notice a cut: 0x10001 would return
    // as 1.
    OnBByteOrder::WriteU16(m_header + field, static_cast<uint16_t>(value));
}

void OnBDTMFileHeaderWriter::SetU32(Field field, uint32_t value)
{
    OnBByteOrder::WriteU32(m_header + field, value);
}

uint32_t OnBDTMFileHeaderWriter::GetU16(Field field) const
{
    return OnBByteOrder::ReadU16(m_header + field);
}

uint32_t OnBDTMFileHeaderWriter::GetU32(Field field) const
{
    return OnBByteOrder::ReadU32(m_header + field);
}

void OnBDTMFileHeaderWriter::SetHeaderSize()
{
    SetU32(kHeaderSize, kSize);
    WK_ASSERT(GetU32(kHeaderSize) == kSize);
}

void OnBDTMFileHeaderWriter::SetCreationDate(uint32_t value)
{
    // Each decimal part is checked except the year, whose two digits are all valid. 31 December
    // 2023, 10:05 is 3112231005, which still fits 32 bits. Zero parts pass.
    if ((value / 1000000) % 100 > 12 || value / 100000000 > 31 || (value / 100) % 100 > 23 || value % 100 > 59) {
        WK_ASSERTION_FAILED();
        return;
    }
    SetU32(kCreationDate, value);
}

// Replaces one decimal part and keeps the others, so the parts can be set in any sequence. A
// modulus of 0 marks the topmost part, the day. Setting month 5 in 3112231005 takes out 12 *
// 1000000, adds 5 * 1000000 and gives 3105231005.
void OnBDTMFileHeaderWriter::SetDatePart(uint32_t divisor, uint32_t modulus, uint32_t value, uint32_t limit)
{
    if (value > limit) {
        WK_ASSERTION_FAILED();
        return;
    }
    const uint32_t current = GetU32(kCreationDate);
    const uint32_t old = modulus == 0 ? current / divisor : (current / divisor) % modulus;
    const uint32_t updated = current - old * divisor + value * divisor;
    SetU32(kCreationDate, updated);
    const uint32_t back = modulus == 0 ? updated / divisor : (updated / divisor) % modulus;
    WK_ASSERT(back == value);
}

void OnBDTMFileHeaderWriter::SetCreationDay(uint32_t day)
{
    SetDatePart(100000000, 0, day, 31);
}

void OnBDTMFileHeaderWriter::SetCreationMonth(uint32_t month)
{
    SetDatePart(1000000, 100, month, 12);
}

void OnBDTMFileHeaderWriter::SetCreationYear(uint32_t year)
{
    if (year < 2000) {
        WK_ASSERTION_FAILED();
        return;
    }
    // Only two digits are stored, so the years 2000 to 2099 are accepted.
    SetDatePart(10000, 100, year - 2000, 99);
}

void OnBDTMFileHeaderWriter::SetCreationHour(uint32_t hour)
{
    SetDatePart(100, 100, hour, 23);
}

void OnBDTMFileHeaderWriter::SetCreationMinute(uint32_t minute)
{
    SetDatePart(1, 100, minute, 59);
}

void OnBDTMFileHeaderWriter::SetSourceDatabase(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The slot has 64 bytes: 63 characters and the final zero just fill it, up to the time stamp
    // at offset 86. Bytes behind the zero keep their old content.
    if (name.size() > 63)
        name.resize(62);
    std::copy(name.begin(), name.end(), m_header + kSourceDatabase);
    m_header[kSourceDatabase + name.size()] = 0;
}

std::string OnBDTMFileHeaderWriter::GetSourceDatabase() const
{
    const char* text = reinterpret_cast<const char*>(m_header + kSourceDatabase);
    size_t length = 0;
    // The bound stops the scan at the end of the slot when no zero byte is found.
    while (length < 64 && text[length] != 0)
        length++;
    return std::string(text, length);
}

uint32_t OnBDTMFileHeaderWriter::SourceTimeStamp(
    uint32_t year, uint32_t month, uint32_t day, uint32_t hours, uint32_t minutes, uint32_t seconds)
{
    // Counts each month as 32 days and each year as 13 such months, so the result orders dates but
    // is not a true count of seconds. The last second of 2000 gives 35942399 and the first of 2001
    // gives 38793600.
    return (year - 2000) * 35942400u + month * 2764800u + day * 86400u + hours * 3600u + minutes * 60u + seconds;
}

void OnBDTMFileHeaderWriter::SetWgsRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    const int32_t stored[4] = { left, bottom, right, top };
    for (uint32_t i = 0; i < 4; i++) {
        OnBByteOrder::WriteI32(m_header + kWgsRect + 4 * i, stored[i]);
        WK_ASSERT(GetWgsRect(i) == stored[i]);
    }
}

int32_t OnBDTMFileHeaderWriter::GetWgsRect(uint32_t i) const
{
    // The mask keeps the index inside the four stored values; 4 reads the left edge again.
    return OnBByteOrder::ReadI32(m_header + kWgsRect + 4 * (i & 3));
}

void OnBDTMFileHeaderWriter::SetClusterCompression(uint32_t value)
{
    SetU16(kClusterCompression, value);
    WK_ASSERT(GetU16(kClusterCompression) == value);
}

void OnBDTMFileHeaderWriter::SetNormalCompression(uint32_t value)
{
    SetU16(kNormalCompression, value);
    WK_ASSERT(GetU16(kNormalCompression) == value);
}

void OnBDTMFileHeaderWriter::SetContentType(uint32_t value)
{
    SetU16(kContentType, value);
    // GetContentType answers 0 below format 1.1, so a nonzero value passes this check only if the
    // format version was written first.
    WK_ASSERT(GetContentType() == value);
}

void OnBDTMFileHeaderWriter::SetMinimumApplicationVersion(uint32_t major, uint32_t minor)
{
    SetU16(kMinAppMajor, major);
    SetU16(kMinAppMinor, minor);
    // Below format 1.1 the getters answer 1 and 0, so here too the format version must already be
    // in the buffer.
    WK_ASSERT(GetMinimumApplicationMajor() == major && GetMinimumApplicationMinor() == minor);
}

int32_t OnBDTMFileHeaderWriter::CompareFormatVersion(uint32_t major, uint32_t minor) const
{
    const uint32_t ownMajor = GetU16(kFormatMajor);
    const uint32_t ownMinor = GetU16(kFormatMinor);
    // The major number decides first and minors compare as numbers, so 1.10 is above 1.9.
    if (ownMajor != major)
        return ownMajor < major ? -1 : 1;
    if (ownMinor != minor)
        return ownMinor < minor ? -1 : 1;
    return 0;
}

uint32_t OnBDTMFileHeaderWriter::GetContentType() const
{
    return CompareFormatVersion(1, 1) < 0 ? 0 : GetU16(kContentType);
}

uint32_t OnBDTMFileHeaderWriter::GetMinimumApplicationMajor() const
{
    return CompareFormatVersion(1, 1) < 0 ? 1 : GetU16(kMinAppMajor);
}

uint32_t OnBDTMFileHeaderWriter::GetMinimumApplicationMinor() const
{
    return CompareFormatVersion(1, 1) < 0 ? 0 : GetU16(kMinAppMinor);
}

std::vector<uint8_t> OnBDTMConfigurationRecord(
    uint32_t points, uint32_t accuracy, const std::vector<uint32_t>& gridWidths)
{
    WK_ASSERT(gridWidths.size() <= 32);
    // Limits the record to 32 layers even if execution continues after the assertion. Three layers
    // give 18 bytes.
    const size_t layers = std::min<size_t>(gridWidths.size(), 32);
    std::vector<uint8_t> record(6 + 4 * layers);
    OnBByteOrder::WriteU16(record.data(), static_cast<uint16_t>(layers));
    OnBByteOrder::WriteU16(record.data() + 2, static_cast<uint16_t>(points));
    OnBByteOrder::WriteU16(record.data() + 4, static_cast<uint16_t>(accuracy));
    for (size_t i = 0; i < layers; i++)
        OnBByteOrder::WriteU32(record.data() + 6 + 4 * i, gridWidths[i]);
    return record;
}

std::vector<uint8_t> OnBDTMIndexHeaderRecord(const std::vector<OnBDTMLayerIndex>& layers)
{
    WK_ASSERT(layers.size() <= 32);
    const size_t count = std::min<size_t>(layers.size(), 32);
    // The fill survives only in bytes 2 and 3, as the count and the layer entries overwrite the
    // rest. With two layers the record has 28 bytes and the second entry starts at 16.
    std::vector<uint8_t> record(4 + 12 * count, 0xBB);
    OnBByteOrder::WriteU16(record.data(), static_cast<uint16_t>(count));
    for (size_t i = 0; i < count; i++) {
        OnBByteOrder::WriteU32(record.data() + 4 + 12 * i, layers[i].m_levels);
        OnBByteOrder::WriteU32(record.data() + 8 + 12 * i, layers[i].m_root);
        OnBByteOrder::WriteU32(record.data() + 12 + 12 * i, layers[i].m_rootSize);
    }
    return record;
}
