#include "Projects/QVXCreator/Export/Common/VariableKeyLengthIndexItem.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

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
