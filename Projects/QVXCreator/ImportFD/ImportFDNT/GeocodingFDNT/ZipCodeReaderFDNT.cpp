/*
 * Adapts postal code reading to two line layouts by naming the separator, checking each split line
 * and passing its code and coordinates to StoreCode. The layout follows from the path alone, and
 * GetSeparator and ReadLine ask the same test, so splitting and field positions agree.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/ZipCodeReaderFDNT.h"

#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/WkCommon/BinUtils/CsvFileReader.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

bool IsLayout2006Q4(const ZtString& path)
{
    return path.Contains(ZtString("2006Q4"));
}

} // namespace

ZipCodeReaderFDNT::ZipCodeReaderFDNT(ClusterDbConfig* config, int32_t countryId)
    : ZipCodeReaderFI(config, countryId)
{
}

ZipCodeReaderFDNT::~ZipCodeReaderFDNT() = default;

int32_t ZipCodeReaderFDNT::GetSupplier() const
{
    return ClusterDbConfig::SupplierNavteq;
}

char16_t ZipCodeReaderFDNT::GetSeparator(const ZtString& path) const
{
    return IsLayout2006Q4(path) ? u';' : u'|';
}

void ZipCodeReaderFDNT::LogParsing(const ZtString& path, bool beforeOpening) const
{
    if (!beforeOpening)
        GetLogger()->Print(0x10000001, "Parsing File %s ", path.ToLatin1().GetConstData());
}

bool ZipCodeReaderFDNT::ReadLine(const ZtString& path, const CsvLine& line, int32_t lineNumber)
{
    const bool layout2006Q4 = IsLayout2006Q4(path);
    const int32_t fields = layout2006Q4 ? 4 : 10;
    double longitude = 0.0;
    double latitude = 0.0;
    // The field count is tested first, so a short line fails before its coordinate fields are
    // fetched. In the four-field layout "x;1000;4.35;50.85" stores code 1000 at longitude 4.35,
    // latitude 50.85.
    if (line.GetFieldCount() != fields || !ParseDecimal(line.GetField(layout2006Q4 ? 2 : 9), longitude)
        || !ParseDecimal(line.GetField(layout2006Q4 ? 3 : 8), latitude)) {
        LogFaultyLine(path, lineNumber);
        return false;
    }
    return StoreCode(line.GetField(1), longitude, latitude, path, lineNumber);
}
