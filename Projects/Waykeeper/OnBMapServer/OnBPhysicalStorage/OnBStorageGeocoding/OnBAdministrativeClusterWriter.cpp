#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBAdministrativeClusterWriter.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

uint32_t OnBAdministrativeClusterWriter::GetSize(OnBFormatConfigSet& set)
{
    const OnBFormatConfigGeocoding& geocoding = *set.GetGeocodingConfig();
    return static_cast<uint32_t>(geocoding.OffsetPosition()) + geocoding.OffsetWidth();
}

bool OnBAdministrativeClusterWriter::Write(uint8_t* buffer, OnBFormatConfigSet& set, const OnBAdministrativeClusterHeader& header)
{
    BitMaskAccessor::SetBitField(header.m_flagA ? 1 : 0, buffer, 0, 1, 0);
    BitMaskAccessor::SetBitField(header.m_flagB ? 1 : 0, buffer, 1, 1, 0);
    BitMaskAccessor::SetBitField(header.m_flagC ? 1 : 0, buffer, 2, 1, 0);
    BitMaskAccessor::SetBitField(header.m_kind, buffer, 3, 2, 0);
    BitMaskAccessor::SetBitField(header.m_flagD ? 1 : 0, buffer, 5, 1, 0);
    BitMaskAccessor::SetBitField(header.m_flagE ? 1 : 0, buffer, 6, 1, 0);
    BitMaskAccessor::SetBitField(header.m_flagF ? 1 : 0, buffer, 7, 1, 0);
    const OnBFormatConfigGeocoding& geocoding = *set.GetGeocodingConfig();
    const uint32_t position = geocoding.OffsetPosition();
    switch (geocoding.OffsetWidth()) {
    case 1:
        BitMaskAccessor::Set8Bit(buffer, position, header.m_offset);
        return true;
    case 2:
        BitMaskAccessor::Set16Bit(buffer, position, header.m_offset);
        return true;
    case 3:
        BitMaskAccessor::Set24Bit(buffer, position, header.m_offset);
        return true;
    case 4:
        OnBByteOrder::WriteU32(buffer + position, header.m_offset);
        return true;
    default:
        AssertionFailed("OnBAdministrativeClusterWriter", 102);
        return false;
    }
}
