/*
 * Loads the names of a location table into a map keyed by name id. ReadNames drives the whole
 * pass: it opens the file, finds the columns, then calls GetNameEntry until the file ends, storing
 * each result for FindName. Character references are decoded on the way in, so lookups return
 * finished text.
 */
#include "Projects/QVXCreator/Import/TmcFI/DATReader/NameIdReader.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

constexpr uint32_t kNameIdReaderCode = 0x10000001;
constexpr uint32_t kNameBuckets = 15600;

} // namespace

NameIdReader::NameIdReader()
    : m_names(nullptr, 10, kNameBuckets)
{
    SetExpectedFieldCount(4);
}

bool NameIdReader::InitColumns()
{
    if (!ReadHeader(GetExpectedFieldCount()))
        return false;
    m_cid = FindColumn("CID");
    m_nid = FindColumn("NID");
    m_name = FindColumn("NAME");
    // CID has to be in the header although GetNameEntry does not read it. Nothing is logged here;
    // ReadNames logs the failure.
    return m_cid != kUnsetIndex && m_nid != kUnsetIndex && m_name != kUnsetIndex;
}

// For "A&#322,b" start is 1 and end is 6, so Mid(3, 3) gives "322" and the six characters from 1
// to 6 become the one character 322.
ZtString NameIdReader::ReplaceCharacterReferences(const ZtString& text)
{
    ZtString result = text;
    const ZtString marker("&#");
    // Resuming at start + 1 steps past the character just inserted, so a decoded "&" is not taken
    // as the start of another reference.
    for (int32_t start = result.IndexOf(marker); start >= 0; start = result.IndexOf(marker, start + 1)) {
        const int32_t end = result.IndexOf(ZtChar(','), start);
        if (end < 0) {
            GetLogger()->Print(kNameIdReaderCode,
                "Warning: Name from Dat file contained &# but no end marker - unicode chars not replaced completely");
            break;
        }
        signed char ok = 0;
        const uint32_t code = result.Mid(start + 2, end - start - 2).ParseToUInt(&ok, 10);
        if (ok) {
            // The mask drops the higher bits: 65601 (0x10041) gives 0x0041, "A".
            result.Replace(start, end - start + 1, ZtChar(static_cast<uint16_t>(code & 0xFFFF)));
        } else {
            GetLogger()->Print(
                kNameIdReaderCode, "Warning: Name from Dat file contained &# but unable to read unicode number");
            result.Replace(start, end - start + 1, ZtChar('?'));
        }
    }
    return result;
}

bool NameIdReader::GetNameEntry(NameIdEntry& entry)
{
    static const LineRule rule
        = { "Error: Differences in TokenizeCounter %d to COLUMN_COUNTER %d", kNameIdReaderCode, true, false };
    if (!ReadDataLine(rule, { m_nid, m_name }))
        return false;
    entry.m_nid = UIntField(m_nid, true);
    // References are decoded before the quotes are removed, so the quote rule sees the decoded
    // text and its length.
    Unquote(ReplaceCharacterReferences(Field(m_name)), entry.m_name);
    return true;
}

// Names are added to those already held; m_names is emptied only by ClearNames.
bool NameIdReader::ReadNames()
{
    if (!Open())
        return false;
    if (!InitColumns()) {
        GetLogger()->Print(
            kNameIdReaderCode, "Error: can't read Header of File %s", GetFileName().ToLatin1().GetConstData());
        WK_ASSERTION_FAILED();
        Close();
        return false;
    }
    long count = 0;
    NameIdEntry entry;
    while (GetNameEntry(entry)) {
        ZtString known;
        if (m_names.Lookup(entry.m_nid, known) && known != entry.m_name)
            WK_ASSERTION_FAILED();
        m_names[entry.m_nid] = entry.m_name;
        // Counts entries read, not distinct ids: an id met twice adds 2.
        count++;
    }
    GetLogger()->Print(
        kNameIdReaderCode, "Read %ld names from file %s", count, GetFileName().ToLatin1().GetConstData());
    Close();
    return true;
}

bool NameIdReader::FindName(uint32_t nid, ZtString& text) const
{
    return m_names.Lookup(nid, text);
}
