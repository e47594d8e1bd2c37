/*
 * Reads, for each location, the codes of its neighbours in the negative and positive direction.
 * InitColumns must find the five columns before GetOffsetEntry can pick fields by position.
 */
#include "Projects/QVXCreator/Import/TmcFI/DATReader/OffsetLocationIdReader.h"

OffsetLocationIdReader::OffsetLocationIdReader()
{
    SetExpectedFieldCount(5);
}

bool OffsetLocationIdReader::InitColumns()
{
    if (!ReadHeader(GetExpectedFieldCount()))
        return false;
    m_cid = FindColumn("CID");
    m_tabcd = FindColumn("TABCD");
    m_lcd = FindColumn("LCD");
    m_negative = FindColumn("NEG_OFF_LCD");
    m_positive = FindColumn("POS_OFF_LCD");
    // A single missing column refuses the whole file, so GetOffsetEntry needs no check for unset
    // columns.
    for (int32_t column : { m_cid, m_tabcd, m_lcd, m_negative, m_positive }) {
        if (column == kUnsetIndex) {
            ReportMissingColumns(true);
            return false;
        }
    }
    return true;
}

bool OffsetLocationIdReader::GetOffsetEntry(OffsetLocationIdEntry& entry)
{
    static const LineRule rule
        = { "Error: Differences in TokenizeCounter %d to COLUMN_COUNTER %d", 0x10000001, true, false };
    if (!ReadDataLine(rule, { m_cid, m_tabcd, m_lcd, m_negative, m_positive }))
        return false;
    // The table number is read first because CheckTable takes it on the next line.
    entry.m_locationTableNumber = UInt8Field(m_tabcd, true);
    entry.m_countryCode = CheckTable(IntField(m_cid, true), entry.m_locationTableNumber);
    // Empty codes read as 0 without a report; for the two offsets that means no neighbour.
    entry.m_locationCode = UIntField(m_lcd, false);
    entry.m_negativeOffset = UIntField(m_negative, false);
    entry.m_positiveOffset = UIntField(m_positive, false);
    return true;
}
