/*
 * Loads postal codes from the configured files into the database, leaving the file list key, the
 * separator and the line layout to derived classes. Each file is opened, read line by line and
 * passed to the derived ReadLine, which can use ParseDecimal for coordinates and StoreCode to
 * insert the record. A faulty line does not stop its file, but a failed file stops the files after
 * it. Records inserted before a failure are not removed here.
 */
#include "Projects/QVXCreator/Import/GeocodingFI/ZipCodeReaderFI.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbExtZip.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/WkCommon/BinUtils/CsvFileReader.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include "ZtString/ZtStringArray.h"

#include <charconv>
#include <string>

namespace {

const uint32_t kCode = 0x10000001;

} // namespace

ZipCodeReaderFI::ZipCodeReaderFI(ClusterDbConfig* config, int32_t countryId)
    : m_config(config)
    , m_countryId(countryId)
{
}

ZipCodeReaderFI::~ZipCodeReaderFI() = default;

bool ZipCodeReaderFI::ReadZipCodes()
{
    ZtStringArray files;
    // Without a configuration the list stays empty, and the result is true as for a country with
    // no files.
    if (m_config != nullptr)
        m_config->GetExtendedPostalCodeFiles(m_countryId, GetSupplier(), files);
    for (int32_t i = 0; i < files.GetSize(); i++) {
        if (!ReadFile(files[i]))
            return false;
    }
    return true;
}

bool ZipCodeReaderFI::ReadFile(const ZtString& path)
{
    LogParsing(path, true);
    File file(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    const int32_t result = file.Open();
    if (result != WK_STREAM_OK) {
        GetLogger()->Print(
            kCode, "Error: can't open File %s (Error : %d) ", path.ToLatin1().GetConstData(), static_cast<int>(result));
        return false;
    }
    LogParsing(path, false);
    CsvFileReader reader(&file, ZtChar(GetSeparator(path)), CsvFileReader::Latin1);
    bool faulty = false;
    int32_t lineNumber = 0;
    for (const CsvLine* line = reader.ReadLine(); line != nullptr; line = reader.ReadLine()) {
        // Empty lines are counted before they are skipped, so that logged numbers match the lines
        // read from the file.
        lineNumber++;
        if (reader.IsEmptyLine())
            continue;
        if (!ReadLine(path, *line, lineNumber))
            faulty = true;
    }
    // An overlong line fails the file even if every line passed to ReadLine was accepted.
    if (reader.IsLineTooLong())
        faulty = true;
    if (faulty)
        GetLogger()->Print(kCode, "File %s contained errors ", path.ToLatin1().GetConstData());
    return !faulty;
}

void ZipCodeReaderFI::LogFaultyLine(const ZtString& path, int32_t lineNumber)
{
    GetLogger()->Print(
        kCode, "File %s contains error in line %d ", path.ToLatin1().GetConstData(), static_cast<int>(lineNumber));
}

bool ZipCodeReaderFI::ParseDecimal(const ZtString& text, double& value)
{
    const ZtByteArray bytes = text.Trimmed().ToLatin1();
    const char* begin = bytes.GetConstData();
    const char* end = begin + bytes.GetSize();
    // std::from_chars accepts a leading minus but no plus, so the plus is stepped over.
    if (begin != end && *begin == '+')
        ++begin;
    const std::from_chars_result result = std::from_chars(begin, end, value);
    // The parse must consume the whole text: "12,5" stops at the comma and fails. By then value
    // may already hold 12, so callers must test the result before using it.
    return begin != end && result.ec == std::errc() && result.ptr == end;
}

bool ZipCodeReaderFI::StoreCode(
    const ZtString& code, double longitude, double latitude, const ZtString& path, int32_t lineNumber)
{
    MercatorPosition position;
    // The conversion comes before the record is built, so a rejected position inserts nothing. The
    // record holds the converted Mercator coordinates, not the longitude and latitude passed in.
    if (!position.AssignWGS(WGSPosition(longitude, latitude))) {
        LogFaultyLine(path, lineNumber);
        return false;
    }
    // A named local keeps the characters behind c_str() alive until the insert is done.
    const std::u16string text = code.ToUtf16();
    DbExtZip record;
    record.m_country = static_cast<uint8_t>(m_countryId);
    record.m_position.m_x = position.m_x;
    record.m_position.m_y = position.m_y;
    record.m_zipCode = text.c_str();
    insert(record);
    return true;
}
