/*
 * Walks the countries of the single world record and hands each one's phoneme entries to the
 * caller through two callbacks. The content version is read once, before the loop, and goes into
 * each lookup in the configuration. The entry count is announced before the first entry is parsed,
 * and all calls for one country end before the next country starts.
 */
#include "Projects/QVXCreator/Import/GeocodingFI/PhonemHandlerFI.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbWorld.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include "ZtString/ZtStringArray.h"

namespace {

const char* const kPhonemHandlerFISource = "PhonemHandlerFI";

} // namespace

PhonemHandlerFI::~PhonemHandlerFI() = default;

void PhonemHandlerFI::ImportPhonemes()
{
}

void PhonemHandlerFI::ForEachCountry(int32_t supplier, const std::function<void(uint8_t, int32_t)>& countryStart,
    const std::function<void(uint8_t, const ZtString&)>& parse)
{
    dbArray<dbReference<DbAdministrative>> countries;
    {
        dbCursor<DbWorld> worlds;
        const int count = worlds.select();
        // More than one world record is reported, yet the walk goes on with the one the cursor
        // stands on; with none, neither callback is called.
        if (count != 1)
            AssertionFailed(kPhonemHandlerFISource, 60);
        if (count == 0)
            return;
        countries = worlds->m_countries;
    }
    uint16_t major = 0;
    uint16_t minor = 0;
    {
        dbCursor<DbClusterConfig> configs;
        const int count = configs.select();
        if (count != 1)
            AssertionFailed(kPhonemHandlerFISource, 66);
        // Without a configuration record both version numbers stay 0 and the countries are still
        // walked.
        if (count > 0) {
            major = configs->m_majorContentVersion;
            minor = configs->m_minorContentVersion;
        }
    }
    for (const dbReference<DbAdministrative>& country : countries) {
        const dbReference<DbCountryCode> code = DbAdministrative::GetCountryCodeRecord(country);
        // A country without a code record has no id to look files up by, so it gets neither
        // callback.
        if (code.isNull())
            continue;
        dbCursor<DbCountryCode> codes;
        const uint8_t countryId = codes.at(code)->m_id;
        ZtStringArray entries;
        // With no configuration set the list stays empty: countryStart is still called, with 0,
        // and parse is not.
        if (m_config != nullptr)
            m_config->GetPhonemFiles(countryId, supplier, minor, major, entries);
        countryStart(countryId, entries.GetSize());
        for (int32_t i = 0; i < entries.GetSize(); i++)
            parse(countryId, entries[i]);
    }
}
