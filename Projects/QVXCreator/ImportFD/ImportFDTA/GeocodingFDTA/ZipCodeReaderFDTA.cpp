/*
 * Reads postal codes with their coordinates from "|"-separated lines and stores each code once.
 * The base class drives the reading, and this class supplies the supplier, the separator, the log
 * text and the treatment of a line. ReadLine relies on the set of stored codes, which ReadZipCodes
 * empties around each run.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/ZipCodeReaderFDTA.h"

#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/WkCommon/BinUtils/CsvFileReader.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

// A longitude field of 134050000 thus becomes 13.405 degrees.
const double kUnitsPerDegree = 10000000.0;

} // namespace

ZipCodeReaderFDTA::ZipCodeReaderFDTA(ClusterDbConfig* config, int32_t countryId)
    : ZipCodeReaderFI(config, countryId)
{
}

ZipCodeReaderFDTA::~ZipCodeReaderFDTA() = default;

bool ZipCodeReaderFDTA::ReadZipCodes()
{
    m_stored.clear();
    const bool read = ZipCodeReaderFI::ReadZipCodes();
    m_stored.clear();
    return read;
}

int32_t ZipCodeReaderFDTA::GetSupplier() const
{
    return ClusterDbConfig::SupplierTeleAtlas;
}

char16_t ZipCodeReaderFDTA::GetSeparator(const ZtString&) const
{
    return u'|';
}

void ZipCodeReaderFDTA::LogParsing(const ZtString& path, bool beforeOpening) const
{
    if (beforeOpening)
        GetLogger()->Print(0x10000001, "Parsing file %s ", path.ToLatin1().GetConstData());
}

bool ZipCodeReaderFDTA::ReadLine(const ZtString& path, const CsvLine& line, int32_t lineNumber)
{
    if (line.GetFieldCount() <= 11) {
        LogFaultyLine(path, lineNumber);
        return false;
    }
    const ZtString code = line.GetField(9).Trimmed();
    const ZtString longitudeText = line.GetField(10).Trimmed();
    const ZtString latitudeText = line.GetField(11).Trimmed();
    if (code.IsEmpty() || longitudeText.IsEmpty() || latitudeText.IsEmpty())
        return true;
    const std::u16string key = code.ToUtf16();
    // Checked before the coordinates are parsed, so a repeated code is passed over without a
    // message even if its numbers are faulty.
    if (m_stored.count(key) != 0)
        return true;
    double longitude = 0.0;
    double latitude = 0.0;
    if (!ParseDecimal(longitudeText, longitude) || !ParseDecimal(latitudeText, latitude)) {
        LogFaultyLine(path, lineNumber);
        return false;
    }
    if (!StoreCode(code, longitude / kUnitsPerDegree, latitude / kUnitsPerDegree, path, lineNumber))
        return false;
    // Remembered only after storing has succeeded, so a code that failed can still be taken from a
    // later line.
    m_stored.insert(key);
    return true;
}
