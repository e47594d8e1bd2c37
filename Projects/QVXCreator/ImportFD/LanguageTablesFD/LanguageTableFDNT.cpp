/*
 * Fills the NAVTEQ family's table from a fixed list and then lays the rows of supplier 2 over it.
 * GetInstance chooses the supplier at its first call and hands the same table to later callers. A
 * first call made before the GDF database is open therefore fixes the general table for the rest
 * of the process.
 */
#include "Projects/QVXCreator/ImportFD/LanguageTablesFD/LanguageTableFDNT.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbGDFConfig.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"

namespace {

struct Entry {
    const char* code;
    uint8_t id;
    uint8_t flag;
};

// Several codes share an id, so an id does not lead back to one code: GER, SGR, LGR, BGR and LIE
// all give 3. Only CZX, UKX and PYN carry flag 1.
const Entry kEntries[]
    = { { "", 0, 0 }, { "UND", 0, 0 }, { "GER", 3, 0 }, { "SGR", 3, 0 }, { "LGR", 3, 0 }, { "BGR", 3, 0 },
          { "LIE", 3, 0 }, { "ENG", 1, 0 }, { "IRE", 1, 0 }, { "UKE", 1, 0 }, { "AUE", 1, 0 }, { "FRE", 2, 0 },
          { "BFR", 2, 0 }, { "LFR", 2, 0 }, { "SFR", 2, 0 }, { "CFR", 2, 0 }, { "SPA", 4, 0 }, { "ASP", 4, 0 },
          { "NAS", 4, 0 }, { "ITA", 7, 0 }, { "SIT", 7, 0 }, { "POR", 8, 0 }, { "NOR", 11, 0 }, { "FIN", 12, 0 },
          { "CZE", 6, 0 }, { "CZX", 6, 1 }, { "SWE", 10, 0 }, { "FSW", 10, 0 }, { "DAN", 9, 0 }, { "DUT", 5, 0 },
          { "FLM", 5, 0 }, { "SLO", 18, 0 }, { "SLX", 18, 0 }, { "HUN", 19, 0 }, { "HUX", 19, 0 }, { "BAQ", 20, 0 },
          { "CAT", 21, 0 }, { "GLG", 22, 0 }, { "WEL", 34, 0 }, { "ESX", 24, 0 }, { "EST", 24, 0 }, { "LAV", 25, 0 },
          { "LAX", 25, 0 }, { "LIT", 26, 0 }, { "LIX", 26, 0 }, { "POL", 13, 0 }, { "POX", 13, 0 }, { "RUM", 27, 0 },
          { "RMX", 27, 0 }, { "SCR", 28, 0 }, { "SRX", 28, 0 }, { "SLV", 29, 0 }, { "SIX", 29, 0 }, { "BOS", 30, 0 },
          { "BOX", 30, 0 }, { "ALB", 31, 0 }, { "MOL", 32, 0 }, { "MOX", 32, 0 }, { "SRB", 33, 0 }, { "SCT", 33, 0 },
          { "SCX", 33, 0 }, { "MNE", 48, 0 }, { "MNX", 48, 0 }, { "TUR", 14, 0 }, { "TUX", 14, 0 }, { "ARA", 38, 0 },
          { "BUL", 35, 0 }, { "BUX", 35, 0 }, { "BUT", 35, 0 }, { "MAC", 36, 0 }, { "MAX", 36, 0 }, { "MAT", 36, 0 },
          { "RUS", 15, 0 }, { "RUX", 15, 0 }, { "RST", 15, 0 }, { "GRE", 16, 0 }, { "GRX", 16, 0 }, { "GRT", 16, 0 },
          { "BEL", 23, 0 }, { "BEX", 23, 0 }, { "BET", 23, 0 }, { "UKR", 37, 0 }, { "UKX", 37, 1 }, { "UKT", 37, 0 },
          { "MAY", 39, 0 }, { "CHI", 40, 0 }, { "CHT", 40, 0 }, { "JPN", 41, 0 }, { "GLE", 43, 0 }, { "SRD", 42, 0 },
          { "VAL", 44, 0 }, { "ISL", 50, 0 }, { "ICE", 50, 0 }, { "PYN", 40, 1 }, { "FRY", 0, 0 }, { "TKT", 0, 0 } };

} // namespace

// The name and number go to the base class, which passes them to the assertion handler when a code
// is unknown.
LanguageTableFDNT::LanguageTableFDNT(int32_t supplier)
    : LanguageTableFD("NameWriterFDNT", 233)
{
    for (const Entry& entry : kEntries)
        Add(entry.code, entry.id, entry.flag);
    // This has to follow the loop: GRE is first added with id 16 and then replaced by 3, while GRX
    // and GRT keep 16. LUX is not in the general list, so with another supplier it is an unknown
    // code.
    if (supplier == 2) {
        Add("LUX", 2, 0);
        Add("GRE", 3, 0);
    }
}

const LanguageTableFDNT& LanguageTableFDNT::GetInstance()
{
    // The supplier is asked only of an open GDF database: a stage that writes names without one
    // (the POI files) gets the general table instead of a database error.
    static const LanguageTableFDNT instance(ProDatabase::GetGDFDatabase().isOpen() ? DbGDFConfig::GetSupplier() : 255);
    return instance;
}
