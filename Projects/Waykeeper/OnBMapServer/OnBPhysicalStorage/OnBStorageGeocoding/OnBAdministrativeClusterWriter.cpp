/*
 * Writes and reads the header of an administrative cluster: one byte of flags and a size whose
 * position and width come from the geocoding format configuration. Write and Read must use the
 * same configuration, or the size is taken from other bytes. Read undoes what Write did bit by
 * bit, and operator== lets a caller compare the two headers.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBAdministrativeClusterWriter.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

uint32_t OnBAdministrativeClusterWriter::GetSize(OnBFormatConfigSet& set)
{
    // The size field is the last part of the header, so its end is the header's length: position 1
    // and width 2 give 3 bytes. The buffer passed to Write needs at least this many.
    const OnBFormatConfigGeocoding& geocoding = *set.GetGeocodingConfig();
    return static_cast<uint32_t>(geocoding.OffsetPosition()) + geocoding.OffsetWidth();
}

bool OnBAdministrativeClusterWriter::Write(
    uint8_t* buffer, OnBFormatConfigSet& set, const OnBAdministrativeClusterHeader& header)
{
    // The flags fill byte 0 without a gap, and Read has masks for the same bits. Language codes
    // with name encoding 2, for instance, give 0x11: bit 0 set, and 2 in bits 3 and 4.
    BitMaskAccessor::SetBitField(header.m_withLanguageCodes ? 1 : 0, buffer, 0, 1, 0);
    BitMaskAccessor::SetBitField(header.m_streetIndexPresent ? 1 : 0, buffer, 1, 1, 0);
    BitMaskAccessor::SetBitField(header.m_alternatives ? 1 : 0, buffer, 2, 1, 0);
    BitMaskAccessor::SetBitField(header.m_nameEncoding, buffer, 3, 2, 0);
    BitMaskAccessor::SetBitField(header.m_withPhonemes ? 1 : 0, buffer, 5, 1, 0);
    BitMaskAccessor::SetBitField(header.m_withTimeZones ? 1 : 0, buffer, 6, 1, 0);
    BitMaskAccessor::SetBitField(header.m_withPhonemeLanguageCodes ? 1 : 0, buffer, 7, 1, 0);
    const OnBFormatConfigGeocoding& geocoding = *set.GetGeocodingConfig();
    const uint32_t position = geocoding.OffsetPosition();
    switch (geocoding.OffsetWidth()) {
    case 1:
        BitMaskAccessor::Set8Bit(buffer, position, header.m_extensionSize);
        return true;
    case 2:
        BitMaskAccessor::Set16Bit(buffer, position, header.m_extensionSize);
        return true;
    case 3:
        BitMaskAccessor::Set24Bit(buffer, position, header.m_extensionSize);
        return true;
    case 4:
        OnBByteOrder::WriteU32(buffer + position, header.m_extensionSize);
        return true;
    // Byte 0 has already been written when this fails, so after false the buffer holds the flags
    // but no size.
    default:
        AssertionFailed("OnBAdministrativeClusterWriter", 102);
        return false;
    }
}

OnBAdministrativeClusterHeader OnBAdministrativeClusterWriter::Read(const uint8_t* buffer, OnBFormatConfigSet& set)
{
    OnBAdministrativeClusterHeader header;
    header.m_withLanguageCodes = (buffer[0] & 0x01) != 0;
    header.m_streetIndexPresent = (buffer[0] & 0x02) != 0;
    header.m_alternatives = (buffer[0] & 0x04) != 0;
    header.m_nameEncoding = (buffer[0] >> 3) & 3;
    header.m_withPhonemes = (buffer[0] & 0x20) != 0;
    header.m_withTimeZones = (buffer[0] & 0x40) != 0;
    header.m_withPhonemeLanguageCodes = (buffer[0] & 0x80) != 0;
    const OnBFormatConfigGeocoding& geocoding = *set.GetGeocodingConfig();
    const uint32_t width = geocoding.OffsetWidth();
    // With a width that Write refuses nothing is read, and the size keeps the value a new header
    // starts with.
    if (width >= 1 && width <= 4)
        header.m_extensionSize = BitMaskAccessor::ReadUnsigned(width, buffer, geocoding.OffsetPosition());
    return header;
}

bool OnBAdministrativeClusterHeader::operator==(const OnBAdministrativeClusterHeader& other) const
{
    return m_withLanguageCodes == other.m_withLanguageCodes && m_streetIndexPresent == other.m_streetIndexPresent
        && m_alternatives == other.m_alternatives && m_nameEncoding == other.m_nameEncoding
        && m_withPhonemes == other.m_withPhonemes && m_withTimeZones == other.m_withTimeZones
        && m_withPhonemeLanguageCodes == other.m_withPhonemeLanguageCodes && m_extensionSize == other.m_extensionSize;
}
