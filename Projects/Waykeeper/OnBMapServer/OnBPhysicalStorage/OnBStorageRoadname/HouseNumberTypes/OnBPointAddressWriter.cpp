/*
 * Builds a point-address record by appending at its end, so the calls have a fixed order: offset,
 * then the routing edge if there is one, then the texts. The first two setters compare the
 * record's size with the position they are about to fill and change nothing on a mismatch.
 * SetTexts compares afterwards, with the position at which the reader will look.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/HouseNumberTypes/OnBPointAddressWriter.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/HouseNumberTypes/OnBExtendedHouseNumberBase.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/OnBHouseNumberRange.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {
const char* const kOnBPointAddressWriterSource = "OnBPointAddressWriter";
}

void OnBPointAddressWriter::SetOffsetFromPointA(int32_t offset)
{
    const uint32_t at = OnBExtendedHouseNumberBase::GetDataPosition(m_set, false);
    if ((m_kind != 5 && m_kind != 6) || m_record.size() != at) {
        AssertionFailed(kOnBPointAddressWriterSource, 66);
        return;
    }
    m_record.resize(at + 2);
    SetU16(at, static_cast<uint32_t>(offset) & 0xFFFF, 77);
}

void OnBPointAddressWriter::SetRoutingEdge(uint32_t outputId)
{
    const uint32_t at = OnBExtendedHouseNumberBase::GetDataPosition(m_set, false) + 2;
    if ((m_kind != 5 && m_kind != 6) || m_record.size() != at) {
        AssertionFailed(kOnBPointAddressWriterSource, 82);
        return;
    }
    // The reader expects texts four bytes further on when flag 2 is set, so flag and id go in
    // together.
    SetFlag(2, true);
    m_record.resize(at + 4);
    SetU32(at, outputId, 82);
}

void OnBPointAddressWriter::SetTexts(const ZtString& first, const ZtString& second)
{
    if (m_kind != 5 && m_kind != 6) {
        AssertionFailed(kOnBPointAddressWriterSource, 96);
        return;
    }
    const bool hasSecond = !second.IsEmpty();
    SetFlag(1, hasSecond);
    const uint32_t position = AppendText(first);
    // Expected at data position + 2, or + 6 with a routing edge.
    Check(position == OnBHouseNumberRange::GetTextPosition(m_record.data(), m_set), kOnBPointAddressWriterSource, 97);
    if (hasSecond)
        AppendText(second);
}
