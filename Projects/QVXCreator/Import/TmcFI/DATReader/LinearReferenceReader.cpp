/*
 * Turns the data lines of a linear location file into entries. The constructor marks the column
 * positions as unset, InitColumns fills them from the header, and GetLinearEntry uses them to pick
 * fields, so the header must be read first. The base class does the reading, skipping and number
 * parsing.
 */
#include "Projects/QVXCreator/Import/TmcFI/DATReader/LinearReferenceReader.h"

namespace {

// Matched to the Column enumerators by position, so both lists must change together.
constexpr const char* kLinearReferenceReaderColumnNames[]
    = { "CID", "TABCD", "LCD", "N1ID", "N2ID", "RNID", "CLASS", "TCD", "STCD", "POL_LCD", "ROADNUMBER" };

} // namespace

LinearReferenceReader::LinearReferenceReader()
{
    SetExpectedFieldCount(11);
    // This array hides the base's m_columns, which holds the header names. Its initializer gives
    // 0, a valid column index, hence the explicit kUnsetIndex.
    for (int32_t& column : m_columns)
        column = kUnsetIndex;
}

bool LinearReferenceReader::InitColumns()
{
    return InitNamedColumns(kLinearReferenceReaderColumnNames, m_columns, ColumnCount, RoadNumber);
}

bool LinearReferenceReader::GetLinearEntry(LinearReferenceEntry& entry)
{
    static const LineRule rule
        = { "Error: Differences in TokenizeCounter %d to m_columnCounter %d", 0x10000001, true, false };
    // An absent ROADNUMBER passes -1 here, which cannot raise the largest index a line must reach.
    if (!ReadDataLine(rule, m_columns, ColumnCount))
        return false;
    entry.m_locationTableNumber = UInt8Field(m_columns[Tabcd], true);
    entry.m_countryCode = CheckTable(UInt16Field(m_columns[Cid], true), entry.m_locationTableNumber);
    entry.m_locationCode = UIntField(m_columns[Lcd], true);
    entry.m_firstNameId = UIntField(m_columns[N1id], false);
    entry.m_secondNameId = UIntField(m_columns[N2id], false);
    if (m_columns[RoadNumber] != kUnsetIndex)
        TextField(m_columns[RoadNumber], entry.m_roadNumber);
    entry.m_roadNameId = UIntField(m_columns[Rnid], false);
    CharField(m_columns[Class], entry.m_class);
    entry.m_type = UInt8Field(m_columns[Tcd], true);
    entry.m_subtype = UInt8Field(m_columns[Stcd], true);
    entry.m_areaCode = UIntField(m_columns[PolLcd], false);
    return true;
}
