#pragma once

#include "Projects/QVXCreator/Import/GeocodingFI/ZipCodeReaderFI.h"

#include <string>
#include <unordered_set>

// The extended postal code reader of the TeleAtlas family: lines of more than eleven "|"-separated
// fields, postal code in field 9, longitude 10 and latitude 11 in units of 10^-7 degree. A line with
// an empty one of these is left out without a message; each code is stored once for all files of the
// country.
class ZipCodeReaderFDTA : public ZipCodeReaderFI {
public:
    ZipCodeReaderFDTA(ClusterDbConfig* config, int32_t countryId);
    ~ZipCodeReaderFDTA() override;

    bool ReadZipCodes() override;

protected:
    int32_t GetSupplier() const override;
    char16_t GetSeparator(const ZtString& path) const override;
    bool ReadLine(const ZtString& path, const CsvLine& line, int32_t lineNumber) override;
    void LogParsing(const ZtString& path, bool beforeOpening) const override;

private:
    std::unordered_set<std::u16string> m_stored; // the codes stored during ReadZipCodes
};
