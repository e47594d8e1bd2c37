/*
 * Appends the text of a kind-3 record and checks that it starts where OnBHouseNumberRange will
 * read it.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/HouseNumberTypes/OnBSingleAlphaNumericHouseNumberWriter.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/OnBHouseNumberRange.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

void OnBSingleAlphaNumericHouseNumberWriter::SetNumber(const ZtString& text)
{
    if (m_kind != 3) {
        AssertionFailed("OnBSingleAlphaNumericHouseNumberWriter", 54);
        return;
    }
    const uint32_t position = AppendText(text);
    // For kind 3 the reader expects the text at the data position itself, with no pair or offset
    // in front.
    Check(position == OnBHouseNumberRange::GetTextPosition(m_record.data(), m_set),
        "OnBSingleAlphaNumericHouseNumberWriter", 67);
}
