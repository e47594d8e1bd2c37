/*
 * Reads point locations line by line and converts their coordinates to degrees. InitColumns stores
 * where each named column stands in the header, and GetLocationPointEntry relies on those
 * positions for each line it takes. Codes and names go through the base's field helpers, while the
 * two coordinates go through ParseCoordinate, whose failure is reported without dropping the
 * entry.
 */
#include "Projects/QVXCreator/Import/TmcFI/DATReader/LocationPointsReader.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

constexpr uint32_t kLocationPointsReaderCode = 0x10000001;
// The order must follow the Column enum, because InitNamedColumns writes the position of name i
// into m_columns[i].
constexpr const char* kLocationPointsReaderColumnNames[] = { "CID", "TABCD", "LCD", "SEG_LCD", "ROA_LCD", "N1ID",
    "N2ID", "XCOORD", "YCOORD", "CLASS", "TCD", "STCD", "POL_LCD", "OTH_LCD", "URBAN" };

} // namespace

LocationPointsReader::LocationPointsReader()
{
    SetExpectedFieldCount(26);
    for (int32_t& column : m_columns)
        column = kUnsetIndex;
}

bool LocationPointsReader::InitColumns()
{
    return InitNamedColumns(kLocationPointsReaderColumnNames, m_columns, ColumnCount);
}

bool LocationPointsReader::ParseCoordinate(const ZtString& field, double& degrees)
{
    const ZtByteArray bytes = field.ToLatin1();
    return ParseCoordinate(std::string_view(bytes.GetConstData(), static_cast<size_t>(bytes.GetSize())), degrees);
}

// Accepts the field only if the whole of it is one number, so "9.35x" fails. For example,
// "+00935467" loses its plus sign, reads as 935467, exceeds 1000 and becomes 9.35467, while
// "9.35467" is kept unchanged.
bool LocationPointsReader::ParseCoordinate(std::string_view field, double& degrees)
{
    const char* first = field.data();
    const char* last = first + field.size();
    // Coordinates are usually written with their sign, "+00935467".
    if (last - first > 1 && *first == '+' && first[1] != '-')
        ++first;
    // std::from_chars rejects a leading plus sign, which is why it is stepped over above. In "+-5"
    // the plus stays, so the field fails instead of reading as -5.
    double value = 0.0;
    const std::from_chars_result result = std::from_chars(first, last, value);
    if (first == last || result.ec != std::errc() || result.ptr != last) {
        degrees = 0.0;
        return false;
    }
    // The comparison is strict and ignores the sign: 1000 stays as it is, -1001 becomes -0.01001.
    degrees = std::fabs(value) > 1000.0 ? value / 100000.0 : value;
    return true;
}

bool LocationPointsReader::GetLocationPointEntry(LocationPointEntry& entry)
{
    static const LineRule rule
        = { "Error: Differences in TokenizeCounter %d to m_columnCounter %d", kLocationPointsReaderCode, true, false };
    if (!ReadDataLine(rule, m_columns, ColumnCount))
        return false;
    entry.m_locationTableNumber = UInt8Field(m_columns[Tabcd], true);
    entry.m_countryCode = CheckTable(IntField(m_columns[Cid], true), entry.m_locationTableNumber);
    entry.m_locationCode = UIntField(m_columns[Lcd], true);
    entry.m_segmentCode = UIntField(m_columns[SegLcd], false);
    entry.m_roadCode = UIntField(m_columns[RoaLcd], false);
    entry.m_firstNameId = UIntField(m_columns[N1id], false);
    entry.m_secondNameId = UIntField(m_columns[N2id], false);
    CharField(m_columns[Class], entry.m_class);
    entry.m_type = UInt8Field(m_columns[Tcd], true);
    entry.m_subtype = UInt8Field(m_columns[Stcd], true);
    entry.m_areaCode = UIntField(m_columns[PolLcd], false);
    entry.m_otherAreaCode = UIntField(m_columns[OthLcd], false);
    entry.m_urban = UIntField(m_columns[Urban], false) != 0;

    // Both views point into the current line, so they must be used before the next ReadDataLine
    // call.
    const std::string_view x = FieldBytes(m_columns[Xcoord]);
    const std::string_view y = FieldBytes(m_columns[Ycoord]);
    // One empty coordinate clears both, so a point never keeps half a position from this branch,
    // and nothing is logged.
    if (x.empty() || y.empty()) {
        entry.m_longitude = 0.0;
        entry.m_latitude = 0.0;
        return true;
    }
    // On failure ParseCoordinate has already set the longitude to 0; the latitude is still parsed
    // and the entry is still returned.
    if (!ParseCoordinate(x, entry.m_longitude)) {
        // The view is not null-terminated, so %s needs the std::string copy.
        GetLogger()->Print(kLocationPointsReaderCode,
            "Error in LocationPointsReader::GetLocationPointEntry ReturnToken was not ok, for m_xcoord_column=%s",
            std::string(x).c_str());
        WK_ASSERTION_FAILED();
    }
    if (!ParseCoordinate(y, entry.m_latitude)) {
        GetLogger()->Print(kLocationPointsReaderCode,
            "Error in LocationPointsReader::GetLocationPointEntry ReturnToken was not ok, for m_ycoord_column=%s",
            std::string(y).c_str());
        WK_ASSERTION_FAILED();
    }
    return true;
}
