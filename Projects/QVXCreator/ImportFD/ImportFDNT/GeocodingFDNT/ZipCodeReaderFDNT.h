#pragma once

#include "Projects/QVXCreator/Import/GeocodingFI/ZipCodeReaderFI.h"

// The extended postal code reader of the NAVTEQ family. A file whose path contains "2006Q4" has lines
// of four ";"-separated fields (postal code in field 1, longitude 2, latitude 3); every other file
// lines of ten "|"-separated fields (postal code 1, latitude 8, longitude 9). Coordinates are decimal
// degrees; every line is stored, repeated codes too.
class ZipCodeReaderFDNT : public ZipCodeReaderFI {
public:
    ZipCodeReaderFDNT(ClusterDbConfig* config, int32_t countryId);
    ~ZipCodeReaderFDNT() override;

protected:
    int32_t GetSupplier() const override;
    char16_t GetSeparator(const ZtString& path) const override;
    bool ReadLine(const ZtString& path, const CsvLine& line, int32_t lineNumber) override;
    void LogParsing(const ZtString& path, bool beforeOpening) const override;
};
