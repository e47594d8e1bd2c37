/*
 * Keeps an administrative chain in five parallel lists in which one index means the same level.
 * The insert and append methods all end in InsertLevel, which writes one entry to every list, with
 * 0 or an empty entry for what that kind of level lacks; the kind is later read back from the ids
 * that are not 0. The readers pass their index through IsLevel before they touch a list. Whatever
 * changes the levels has to change all five lists together, or the indexes no longer match.
 */
#include "Projects/QVXCreator/DbAccess/DbGeneral/OfficialCodeHierarchyFI.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

// The lists start out empty and the assignment fills them, so the copying is written in one place.
OfficialCodeHierarchyFI::OfficialCodeHierarchyFI(const OfficialCodeHierarchyFI& other)
{
    *this = other;
}

OfficialCodeHierarchyFI& OfficialCodeHierarchyFI::operator=(const OfficialCodeHierarchyFI& other)
{
    // Keeps the lists from being copied onto themselves.
    if (this == &other)
        return *this;
    m_codes.Copy(other.m_codes);
    m_areaOids.Copy(other.m_areaOids);
    m_complexOids.Copy(other.m_complexOids);
    m_namedEntries.Copy(other.m_namedEntries);
    m_values.Copy(other.m_values);
    return *this;
}

OfficialCodeHierarchyFI::~OfficialCodeHierarchyFI() = default;

// index is not checked here: the callers pass 0 or the current level count. Inserting at 0 moves
// the existing levels down by one, so a level number a caller remembered from before then means
// the level above.
void OfficialCodeHierarchyFI::InsertLevel(
    int32_t index, const GDFName& code, int32_t areaOid, int32_t complexOid, const GDFNameEntry& entry, int32_t value)
{
    // Adding at the end is handled apart from inserting. In an empty hierarchy 0 is also the level
    // count, so a first insert takes this branch as well.
    if (index == m_codes.GetSize()) {
        m_codes.Add(code);
        m_areaOids.Add(areaOid);
        m_complexOids.Add(complexOid);
        m_namedEntries.Add(entry);
        m_values.Add(value);
        return;
    }
    m_codes.InsertAt(index, code);
    m_areaOids.InsertAt(index, areaOid);
    m_complexOids.InsertAt(index, complexOid);
    m_namedEntries.InsertAt(index, entry);
    m_values.InsertAt(index, value);
}

void OfficialCodeHierarchyFI::InsertAreaLevel(int32_t areaOid, const GDFName& code)
{
    // 0 stands for "no area" in m_areaOids, so a level stored with it would read as a named level.
    WK_ASSERT(areaOid != 0);
    InsertLevel(0, code, areaOid, 0, GDFNameEntry(), 0);
}

void OfficialCodeHierarchyFI::InsertComplexLevel(int32_t complexOid, const GDFName& code)
{
    WK_ASSERT(complexOid != 0);
    InsertLevel(0, code, 0, complexOid, GDFNameEntry(), 0);
}

void OfficialCodeHierarchyFI::InsertNamedLevel(const GDFNameEntry& entry, const GDFName& code)
{
    InsertLevel(0, code, 0, 0, entry, 0);
}

void OfficialCodeHierarchyFI::AppendAreaLevel(int32_t areaOid, const GDFName& code)
{
    WK_ASSERT(areaOid != 0);
    InsertLevel(m_codes.GetSize(), code, areaOid, 0, GDFNameEntry(), 0);
}

void OfficialCodeHierarchyFI::AppendComplexLevel(int32_t complexOid, const GDFName& code)
{
    WK_ASSERT(complexOid != 0);
    InsertLevel(m_codes.GetSize(), code, 0, complexOid, GDFNameEntry(), 0);
}

void OfficialCodeHierarchyFI::AppendNamedLevel(const GDFNameEntry& entry, const GDFName& code)
{
    InsertLevel(m_codes.GetSize(), code, 0, 0, entry, 0);
}

// The level gets no id, so IsNamedLevel is true for it too. After AppendValueLevel(7, code) on an
// empty hierarchy, GetValue(0) is 7 while HasArea(0) and HasComplex(0) are false.
void OfficialCodeHierarchyFI::AppendValueLevel(int32_t value, const GDFName& code)
{
    InsertLevel(m_codes.GetSize(), code, 0, 0, GDFNameEntry(), value);
}

// An index outside is reported, not just answered with false, so loops should be bounded by
// GetLevelCount and not probe for the end.
bool OfficialCodeHierarchyFI::IsLevel(int32_t level) const
{
    if (level >= 0 && level < m_codes.GetSize())
        return true;
    WK_ASSERTION_FAILED();
    return false;
}

bool OfficialCodeHierarchyFI::HasArea(int32_t level) const
{
    // The order matters: the list is indexed only after IsLevel has accepted the level.
    return IsLevel(level) && m_areaOids[level] != 0;
}

bool OfficialCodeHierarchyFI::HasComplex(int32_t level) const
{
    return IsLevel(level) && m_complexOids[level] != 0;
}

bool OfficialCodeHierarchyFI::IsNamedLevel(int32_t level) const
{
    return IsLevel(level) && m_areaOids[level] == 0 && m_complexOids[level] == 0;
}

int32_t OfficialCodeHierarchyFI::GetAreaOid(int32_t level) const
{
    if (!IsLevel(level))
        return 0;
    WK_ASSERT(m_areaOids[level] != 0);
    return m_areaOids[level];
}

int32_t OfficialCodeHierarchyFI::GetComplexOid(int32_t level) const
{
    if (!IsLevel(level))
        return 0;
    WK_ASSERT(m_complexOids[level] != 0);
    return m_complexOids[level];
}

int32_t OfficialCodeHierarchyFI::GetValue(int32_t level) const
{
    // 0 is also the answer for levels made by the other insert and append methods, which store 0
    // as value.
    return IsLevel(level) ? m_values[level] : 0;
}

void OfficialCodeHierarchyFI::GetNamedEntry(int32_t level, GDFNameEntry& out) const
{
    // out then keeps what the caller passed in.
    if (!IsLevel(level))
        return;
    WK_ASSERT(m_areaOids[level] == 0 && m_complexOids[level] == 0);
    out.m_value = m_namedEntries[level].m_value;
    out.m_name = m_namedEntries[level].m_name;
}

GDFName OfficialCodeHierarchyFI::GetCode(int32_t level) const
{
    return IsLevel(level) ? m_codes[level] : GDFName();
}

void OfficialCodeHierarchyFI::RemoveAll()
{
    m_codes.RemoveAll();
    m_areaOids.RemoveAll();
    m_complexOids.RemoveAll();
    m_namedEntries.RemoveAll();
    m_values.RemoveAll();
}

ZtString OfficialCodeHierarchyFI::ToString() const
{
    ZtString text;
    for (int32_t i = 0; i < m_codes.GetSize(); i++) {
        // The separator goes before each code but the first: A, B, C give "A;B;C", and an empty
        // code in the middle still gets its place, as in "A;;C". An empty hierarchy gives an empty
        // text.
        if (i > 0)
            text += ZtString(";");
        text += m_codes[i].GetText();
    }
    return text;
}

bool OfficialCodeHierarchyFI::operator==(const OfficialCodeHierarchyFI& other) const
{
    if (m_codes.GetSize() != other.m_codes.GetSize())
        return false;
    // The counts are equal from here on, so i is valid in both lists; two empty hierarchies are
    // equal.
    for (int32_t i = 0; i < m_codes.GetSize(); i++) {
        if (m_codes[i].GetText() != other.m_codes[i].GetText())
            return false;
    }
    return true;
}
