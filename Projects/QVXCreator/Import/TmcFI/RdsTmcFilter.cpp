/*
 * Removes codes of unwanted location table versions and tallies the outcome per table. Filter
 * builds a key from each code, asks the configuration for the wanted version and counts the code
 * as kept or removed in m_counts. The tallies grow over all Filter calls, and ReportVersions looks
 * up each table's version again, so the configuration must outlive the last report.
 */
#include "Projects/QVXCreator/Import/TmcFI/RdsTmcFilter.h"

#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/RdsTmcElementFI.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

constexpr uint32_t kReportCode = 0x10000004;
constexpr uint32_t kCheckCode = 0x10000080;

bool SameVersion(const ZtString& a, const ZtString& b)
{
    return a.Compare(b, ZtString::CaseInsensitive) == 0;
}

} // namespace

RdsTmcFilter::RdsTmcFilter(ClusterDbConfig* config, int32_t supplier, uint16_t majorVersion, uint16_t minorVersion)
    : m_supplier(supplier)
    , m_majorVersion(majorVersion)
    , m_minorVersion(minorVersion)
    , m_config(config)
{
}

RdsTmcFilter::~RdsTmcFilter()
{
    // The map holds plain pointers made by CountsOf, so each value is deleted here.
    for (auto position = m_counts.GetStartPosition(); position != nullptr;) {
        decltype(m_counts)::CAssoc* assoc = nullptr;
        m_counts.GetNextAssoc(position, assoc);
        if (assoc != nullptr)
            delete assoc->value;
    }
}

// The supplier and release are fixed for the filter's life; the same key serves the configuration
// lookup and the tallies.
CountryCodeElement RdsTmcFilter::MakeKey(uint8_t countryCode, uint8_t tableNumber, int32_t nlCountryCode) const
{
    CountryCodeElement key;
    key.m_countryCode = countryCode;
    key.m_locationTable = tableNumber;
    key.m_supplier = m_supplier;
    key.m_majorRelease = m_majorVersion;
    key.m_minorRelease = m_minorVersion;
    key.m_nlCountryCode = nlCountryCode;
    return key;
}

RdsTmcFilter::VersionCounts& RdsTmcFilter::CountsOf(const CountryCodeElement& key)
{
    // A reference to the map's own slot, so the new object is stored in the map by the assignment
    // below.
    VersionCounts*& counts = m_counts[key];
    if (counts == nullptr)
        counts = new VersionCounts();
    return *counts;
}

const RdsTmcFilter::VersionCounts* RdsTmcFilter::GetCounts(const CountryCodeElement& key) const
{
    VersionCounts* counts = nullptr;
    // Lookup adds no entry for an unknown table, unlike CountsOf.
    return m_counts.Lookup(key, counts) ? counts : nullptr;
}

void RdsTmcFilter::Filter(int32_t nlCountryCode, WkArrayExtL<RdsTmcElementFI>& codes)
{
    if (m_config == nullptr) {
        WK_ASSERTION_FAILED();
        return;
    }
    // The index moves on only past a code that stays, because RemoveAt shifts the next one into
    // its place. With versions 1, 2, 1 and 1 wanted, index 1 is looked at twice and two codes
    // remain.
    for (int32_t i = 0; i < codes.GetSize();) {
        const RdsTmcElementFI& code = codes[i];
        if (!code.m_hasName) {
            i++;
            continue;
        }
        const CountryCodeElement key = MakeKey(code.m_countryCode, code.m_tableNumber, nlCountryCode);
        ZtString configured;
        if (!m_config->FindTMCVersion(key, configured)) {
            i++;
            continue;
        }
        VersionCounts& counts = CountsOf(key);
        // Creates the wanted version's entry even if no code ever matches it; ReportVersions
        // recognises a missing version by this entry with nothing kept.
        VersionCount& wanted = counts[configured];
        if (SameVersion(code.m_name, configured)) {
            wanted.m_kept++;
            i++;
            continue;
        }
        // Counted before the removal, since code refers to the element about to go.
        counts[code.m_name].m_removed++;
        codes.RemoveAt(i);
    }
}

void RdsTmcFilter::ReportVersions()
{
    Logger* log = GetLogger();
    log->Print(kReportCode, "*** Checking TMC versions found in GDF");
    for (auto position = m_counts.GetStartPosition(); position != nullptr;) {
        decltype(m_counts)::CAssoc* table = nullptr;
        m_counts.GetNextAssoc(position, table);
        if (table == nullptr)
            break;
        const CountryCodeElement& key = table->key;
        ZtString configured;
        // Filter makes a tally only after a successful lookup, so a failure here means the
        // configuration now answers differently.
        if (!m_config->FindTMCVersion(key, configured))
            WK_ASSERTION_FAILED();
        log->PrintW(kReportCode, u"TMC versions found for NLCC=%i, CC=%i, LTN=%i (wanted version is %s):",
            key.m_nlCountryCode, key.m_countryCode, key.m_locationTable, configured.ToUtf16());
        // Reported for every table whose codes all had other versions.
        bool wantedMissing = false;
        for (auto inner = table->value->GetStartPosition(); inner != nullptr;) {
            VersionCounts::CAssoc* version = nullptr;
            table->value->GetNextAssoc(inner, version);
            if (version == nullptr)
                break;
            const ZtString& text = version->key;
            if (version->value.m_kept != 0) {
                log->PrintW(kReportCode, u"   version %s added %i times", text.ToUtf16(), version->value.m_kept);
                continue;
            }
            log->PrintW(kReportCode, u"   version %s removed %i times", text.ToUtf16(), version->value.m_removed);
            if (SameVersion(text, configured)) {
                wantedMissing = true;
                continue;
            }
            // Length goes first because text order would put "10.1" before "9.1". At equal length
            // the order decides, so "3.2" counts as newer than "3.1".
            if (text.GetLength() > configured.GetLength() || text > configured)
                log->PrintW(kCheckCode,
                    u"Please check TMC-Version for NLCC=%i, CC=%i, LTN=%i: wanted version is %s, removed version %s.",
                    key.m_nlCountryCode, key.m_countryCode, key.m_locationTable, configured.ToUtf16(), text.ToUtf16());
        }
        if (wantedMissing)
            WK_ASSERTION_FAILED();
    }
}
