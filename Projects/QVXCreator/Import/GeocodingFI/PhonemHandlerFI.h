#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>
#include <functional>

class ClusterDbConfig;
class DbPhonemData;
class DbString;

// The phoneme import of the geocoding stage: gives the stored name strings their phonetic
// transcriptions from the supplier's phoneme files, country by country as the configuration lists
// them. One class per supplier family; the stage makes one for a single ImportPhonemes call.
//
// A file that cannot be opened is logged and passed over; broken expectations go to the assertion
// handler (source "PhonemHandlerFI" and the family's) and the import goes on; database errors raise
// dbException.
class PhonemHandlerFI {
public:
    PhonemHandlerFI() = default;
    virtual ~PhonemHandlerFI();
    PhonemHandlerFI(const PhonemHandlerFI&) = delete;
    PhonemHandlerFI& operator=(const PhonemHandlerFI&) = delete;

    // The base imports nothing.
    virtual void ImportPhonemes();

    // Not owned: the run's configuration, which lists the phoneme files per country.
    void SetConfig(ClusterDbConfig* config) { m_config = config; }
    ClusterDbConfig* GetConfig() const { return m_config; }

protected:
    // The country loop of both families: for every country of the world record, in order, its
    // internal id and the phoneme entries the configuration lists for it under the supplier and the
    // release of the source data, each handed to parse in order.
    void ForEachCountry(int32_t supplier,
        const std::function<void(uint8_t countryId, int32_t entryCount)>& countryStart,
        const std::function<void(uint8_t countryId, const ZtString& entry)>& parse);

private:
    ClusterDbConfig* m_config = nullptr;
};
