/*
 * Reads the table number and version text of a location table into a CountryCodeElement, once
 * InitColumns has found the three columns it needs.
 */
#include "Projects/QVXCreator/Import/TmcFI/DATReader/VersionReader.h"

VersionReader::VersionReader()
{
    SetExpectedFieldCount(5);
}

bool VersionReader::InitColumns()
{
    if (!ReadHeader(GetExpectedFieldCount()))
        return false;
    m_cid = FindColumn("CID");
    m_tabcd = FindColumn("TABCD");
    m_version = FindColumn("VERSION");
    if (m_cid == kUnsetIndex || m_tabcd == kUnsetIndex || m_version == kUnsetIndex) {
        ReportMissingColumns(false);
        return false;
    }
    return true;
}

bool VersionReader::GetVersionEntry(CountryCodeElement& element)
{
    // Here the field count must match exactly: lines with 4 or 6 fields are both skipped, and
    // logged without an assertion report.
    static const LineRule rule
        = { "VersionReader Warning: Differences in TokenizeCounter %d to COLUMN_COUNTER %d", 0x10000004, false, true };
    if (!ReadDataLine(rule, { m_cid, m_tabcd, m_version }))
        return false;
    element.m_locationTable = UInt8Field(m_tabcd, true);
    // The stored country code comes from the table given to SetTable; the line's CID is only
    // handed to the configuration.
    element.m_countryCode = CheckTable(UInt16Field(m_cid, true), element.m_locationTable);
    TextField(m_version, element.m_versionNumber);
    return true;
}
