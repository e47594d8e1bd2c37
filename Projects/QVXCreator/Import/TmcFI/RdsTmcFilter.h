#pragma once

#include "Projects/QVXCreator/Configuration/CountryCodeElement.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"
#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

#include "ZtString/ZtString.h"

#include <cstdint>

class ClusterDbConfig;
class RdsTmcElementFI;

// Keeps, of the RDS-TMC codes of a line feature, those of the location table version that the
// configuration names for their table, and counts per table and version what it kept and removed.
// Only codes whose version the line proxy set (m_hasName) take part; codes of tables the
// configuration does not know pass uncounted.
//
// Error channel: the logger (0x10000004 for the report, 0x10000080 for its check lines) and the
// assertion handler.
class RdsTmcFilter {
public:
    struct VersionCount {
        int32_t m_kept = 0;
        int32_t m_removed = 0;
    };
    typedef WkMapExtL<ZtString, const ZtString&, VersionCount, const VersionCount&> VersionCounts;

    // The configuration is not owned; the supplier release is that of the GDF data.
    RdsTmcFilter(ClusterDbConfig* config, int32_t supplier, uint16_t majorVersion, uint16_t minorVersion);
    virtual ~RdsTmcFilter();
    RdsTmcFilter(const RdsTmcFilter&) = delete;
    RdsTmcFilter& operator=(const RdsTmcFilter&) = delete;

    // Removes, in place, the codes of other versions than the configured one of their table in the
    // internal country.
    void Filter(int32_t nlCountryCode, WkArrayExtL<RdsTmcElementFI>& codes);
    // Logs the counts: per table the versions kept ("added") and removed, with a check line for a
    // removed version that is newer (longer, or sorting after) than the configured one. A table
    // none of whose codes had the configured version is reported.
    void ReportVersions();

    // The counts of a table (tmcCountryCode, table, nlCountryCode and the supplier release set),
    // null when it has none.
    const VersionCounts* GetCounts(const CountryCodeElement& key) const;

private:
    CountryCodeElement MakeKey(uint8_t countryCode, uint8_t tableNumber, int32_t nlCountryCode) const;
    VersionCounts& CountsOf(const CountryCodeElement& key);

    int32_t m_supplier;
    uint16_t m_majorVersion;
    uint16_t m_minorVersion;
    ClusterDbConfig* m_config; // not owned
    // Owned values.
    WkMapExtL<CountryCodeElement, const CountryCodeElement&, VersionCounts*, VersionCounts*> m_counts;
};
