#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBCityNameIndexDataNodeWriter.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

const char* const kSource = "OnBCityNameIndexDataNodeWriter";
const uint32_t kFlagOption = 1;
const uint32_t kCodeOption = 2;
const uint32_t kValueOption = 4;

void Expect(bool good, int32_t line)
{
    if (!good)
        AssertionFailed(kSource, line);
}

uint32_t BaseSize(OnBFormatConfigSet& set)
{
    return set.GetGeocodingConfig()->Get(118);
}

} // namespace

uint32_t OnBCityNameIndexDataNodeWriter::GetOptions(OnBFormatConfigSet& set)
{
    return set.GetGeocodingConfig()->Get(157);
}

uint32_t OnBCityNameIndexDataNodeWriter::GetEntrySize(OnBFormatConfigSet& set)
{
    const uint32_t options = GetOptions(set);
    if ((options & (kCodeOption | kValueOption)) != 0)
        return BaseSize(set) + ((options & kCodeOption) != 0 ? 1 : 0) + ((options & kValueOption) != 0 ? 3 : 0);
    return BaseSize(set) + ((options & kFlagOption) != 0 ? 1 : 0);
}

uint32_t OnBCityNameIndexDataNodeWriter::ValuePosition(OnBFormatConfigSet& set)
{
    return BaseSize(set) + ((GetOptions(set) & kCodeOption) != 0 ? 1 : 0);
}

void OnBCityNameIndexDataNodeWriter::SetMore(bool more)
{
    BitMaskAccessor::SetBitField(more ? 1 : 0, m_entry, 3, 1, 0);
    Expect(HasMore(m_entry) == more, 60);
}

void OnBCityNameIndexDataNodeWriter::SetClusterPosition(uint32_t position)
{
    BitMaskAccessor::SetBits16(position, m_entry, 4, 12, 0);
    Expect(GetClusterPosition(m_entry) == position, 66);
}

void OnBCityNameIndexDataNodeWriter::SetClusterId(uint32_t clusterId)
{
    BitMaskAccessor::Set16Bit(m_entry, 2, clusterId);
    Expect(GetClusterId(m_entry) == clusterId, 72);
}

void OnBCityNameIndexDataNodeWriter::SetRank(uint32_t rank)
{
    BitMaskAccessor::Set8Bit(m_entry, 4, rank);
    Expect(GetRank(m_entry) == rank, 78);
}

void OnBCityNameIndexDataNodeWriter::SetExtraFlag(bool flag)
{
    if ((GetOptions(m_set) & kFlagOption) == 0) {
        AssertionFailed(kSource, 84);
        return;
    }
    BitMaskAccessor::SetBitField(flag ? 1 : 0, m_entry, 0, 1, BaseSize(m_set));
    Expect(GetExtraFlag(m_entry, m_set) == flag, 88);
}

void OnBCityNameIndexDataNodeWriter::SetExtraCode(uint32_t code)
{
    if ((GetOptions(m_set) & kCodeOption) == 0) {
        AssertionFailed(kSource, 94);
        return;
    }
    BitMaskAccessor::SetBitField(code, m_entry, 1, 7, BaseSize(m_set));
    Expect(GetExtraCode(m_entry, m_set) == code, 98);
}

void OnBCityNameIndexDataNodeWriter::SetExtraValue(uint32_t value)
{
    if ((GetOptions(m_set) & kValueOption) == 0) {
        AssertionFailed(kSource, 104);
        return;
    }
    BitMaskAccessor::SetBits24(value, m_entry, 1, 23, ValuePosition(m_set));
    Expect(GetExtraValue(m_entry, m_set) == value, 108);
}

bool OnBCityNameIndexDataNodeWriter::HasMore(const uint8_t* entry)
{
    return (entry[0] & 0x08) != 0;
}

uint32_t OnBCityNameIndexDataNodeWriter::GetClusterPosition(const uint8_t* entry)
{
    return BitMaskAccessor::Get16BitField(entry, 4, 12, 0);
}

uint32_t OnBCityNameIndexDataNodeWriter::GetClusterId(const uint8_t* entry)
{
    return OnBByteOrder::ReadU16(entry + 2);
}

uint32_t OnBCityNameIndexDataNodeWriter::GetRank(const uint8_t* entry)
{
    return entry[4];
}

bool OnBCityNameIndexDataNodeWriter::GetExtraFlag(const uint8_t* entry, OnBFormatConfigSet& set)
{
    return (GetOptions(set) & kFlagOption) != 0 && (entry[BaseSize(set)] & 1) != 0;
}

uint32_t OnBCityNameIndexDataNodeWriter::GetExtraCode(const uint8_t* entry, OnBFormatConfigSet& set)
{
    return (GetOptions(set) & kCodeOption) != 0 ? entry[BaseSize(set)] >> 1 : 0;
}

uint32_t OnBCityNameIndexDataNodeWriter::GetExtraValue(const uint8_t* entry, OnBFormatConfigSet& set)
{
    return (GetOptions(set) & kValueOption) != 0 ? BitMaskAccessor::GetBits24(entry, 1, 23, ValuePosition(set)) : 0;
}
