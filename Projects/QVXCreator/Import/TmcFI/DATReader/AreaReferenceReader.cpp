/*
 * Turns the lines of an area table into entries, finding the fields by column name instead of by
 * fixed position. InitColumns has to succeed before GetAreaEntry, which reads through the
 * positions it stored.
 */
#include "Projects/QVXCreator/Import/TmcFI/DATReader/AreaReferenceReader.h"

namespace {

// In the order of enum Column: the name at index i fills m_columns[i], so both lists have to
// change together.
constexpr const char* kColumnNames[] = { "CID", "TABCD", "LCD", "NID", "POL_LCD", "CLASS", "TCD", "STCD" };

} // namespace

AreaReferenceReader::AreaReferenceReader()
{
    SetExpectedFieldCount(8);
    for (int32_t& column : m_columns)
        column = kUnsetIndex;
}

bool AreaReferenceReader::InitColumns()
{
    return InitNamedColumns(kColumnNames, m_columns, ColumnCount);
}

bool AreaReferenceReader::GetAreaEntry(AreaReferenceEntry& entry)
{
    static const LineRule rule
        = { "Error: Differences in TokenizeCounter %d to m_columnCounter %d", 0x10000001, true, false };
    if (!ReadDataLine(rule, m_columns, ColumnCount))
        return false;
    entry.m_locationTableNumber = UInt8Field(m_columns[Tabcd], true);
    // CheckTable takes the table number, so that field has to be read before this one.
    entry.m_countryCode = CheckTable(IntField(m_columns[Cid], true), entry.m_locationTableNumber);
    entry.m_locationCode = UIntField(m_columns[Lcd], true);
    entry.m_nameId = UIntField(m_columns[Nid], true);
    entry.m_areaCode = UIntField(m_columns[PolLcd], false);
    CharField(m_columns[Class], entry.m_class);
    entry.m_type = UInt8Field(m_columns[Tcd], true);
    entry.m_subtype = UInt8Field(m_columns[Stcd], false);
    return true;
}
