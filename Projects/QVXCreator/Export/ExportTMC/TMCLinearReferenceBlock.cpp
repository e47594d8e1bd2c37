/*
 * Collects the name pairs that the locations of one block refer to and turns them into bytes at
 * the end. GetOffset fixes a record's position from the running size before any byte is written,
 * and Write replays the entries in the same order, so the offsets handed out stay true. GetGrowth
 * tells the cost of an id beforehand and changes nothing. Clear makes the offsets start at 0
 * again.
 */
#include "Projects/QVXCreator/Export/ExportTMC/TMCLinearReferenceBlock.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

bool TMCLinearReference::operator==(const TMCLinearReference& other) const
{
    if (m_id == 0 && other.m_id == 0) {
        WK_ASSERTION_FAILED();
        return false;
    }
    return m_id == other.m_id;
}

uint32_t TMCLinearReferenceBlock::GetOffset(
    uint32_t id, const OnBTMCName& firstName, const OnBTMCName& secondName, uint32_t phonemeCoding)
{
    WK_ASSERT(id != 0);
    TMCLinearReference entry;
    entry.m_id = id;
    for (const TMCLinearReference& known : m_entries)
        if (id != 0 && known == entry)
            return known.m_offset;
    WK_ASSERT(m_size <= 0xFFFF);
    // The size before the append is the offset: after a first record of 12 bytes, the second gets
    // 12.
    entry.m_offset = static_cast<uint16_t>(m_size);
    entry.m_firstName = firstName;
    entry.m_secondName = secondName;
    m_entries.push_back(entry);
    m_size += OnBTMCNameBlock::GetSize(firstName, phonemeCoding) + OnBTMCNameBlock::GetSize(secondName, phonemeCoding);
    WK_ASSERT(m_size <= 0xFFFF);
    return entry.m_offset;
}

uint32_t TMCLinearReferenceBlock::GetGrowth(
    uint32_t id, const OnBTMCName& firstName, const OnBTMCName& secondName, uint32_t phonemeCoding) const
{
    for (const TMCLinearReference& known : m_entries)
        if (known.m_id == id)
            return 0;
    return OnBTMCNameBlock::GetSize(firstName, phonemeCoding) + OnBTMCNameBlock::GetSize(secondName, phonemeCoding);
}

void TMCLinearReferenceBlock::Write(std::vector<uint8_t>& out, uint32_t phonemeCoding) const
{
    out.clear();
    out.reserve(m_size);
    for (const TMCLinearReference& entry : m_entries) {
        // Holds only if phonemeCoding is the one given to GetOffset, whose sizes were computed
        // with it.
        WK_ASSERT(out.size() == entry.m_offset);
        OnBTMCNameBlock::Append(out, entry.m_firstName, phonemeCoding);
        OnBTMCNameBlock::Append(out, entry.m_secondName, phonemeCoding);
    }
    WK_ASSERT(out.size() == m_size);
    out.resize(m_size);
}

void TMCLinearReferenceBlock::Clear()
{
    m_entries.clear();
    m_size = 0;
}
