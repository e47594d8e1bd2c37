#pragma once

#include <cstdint>

class ClusterDbConfig;

// Reads the extended postal codes of one country from the files that the configuration lists for it
// and stores one DbExtZip record per code. One class per supplier family.
class ZipCodeReaderFI {
public:
    ZipCodeReaderFI(ClusterDbConfig* config, int32_t countryId);
    virtual ~ZipCodeReaderFI();
    ZipCodeReaderFI(const ZipCodeReaderFI&) = delete;
    ZipCodeReaderFI& operator=(const ZipCodeReaderFI&) = delete;

    // Whether every listed file was read; the base reads none and answers true.
    virtual bool ReadZipCodes();

    ClusterDbConfig* GetConfig() const { return m_config; }
    int32_t GetCountryId() const { return m_countryId; }

private:
    ClusterDbConfig* m_config; // not owned
    int32_t m_countryId;
};
