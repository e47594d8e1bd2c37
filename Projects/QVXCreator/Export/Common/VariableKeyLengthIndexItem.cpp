#include "Projects/QVXCreator/Export/Common/VariableKeyLengthIndexItem.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

void VariableKeyLengthIndexItem::SerializeEntry(std::vector<uint8_t>& out, OnBFormatConfigSet&, uint32_t) const
{
    AssertionFailed("VariableKeyLengthIndexItem", 40);
    out.clear();
}

uint32_t VariableKeyLengthIndexItem::GetEntryRank(uint32_t) const
{
    AssertionFailed("VariableKeyLengthIndexItem", 48);
    return 0;
}

void VariableKeyLengthIndexItem::Dump(int32_t) const
{
}

void VariableKeyLengthIndexItem::WarnAtHundredAndOne(size_t entries, const char* kind) const
{
    if (entries == 101)
        GetLogger()->Print(
            0x10000001, "%s index with more than 100 entries... %s", kind, m_key.ToLatin1().GetConstData());
}
