/*
 * Fills the TeleAtlas family's table from one fixed list and shares a single instance of it. No
 * supplier or open database takes part, so unlike with the NAVTEQ table it makes no difference
 * when GetInstance is first called.
 */
#include "Projects/QVXCreator/ImportFD/LanguageTablesFD/LanguageTableFDTA.h"

namespace {

struct Entry {
    const char* code;
    uint8_t id;
    uint8_t flag;
};

// A code can have another flag here than in the NAVTEQ list, so the two lists are not
// interchangeable: MAT and BET have flag 1 here and 0 there. The rows from FRY to WEN give id 0
// but are still known codes; removing one would turn its quiet lookup into a logged and reported
// one.
const Entry kEntries[] = { { "", 0, 0 }, { "UND", 0, 0 }, { "GER", 3, 0 }, { "GEM", 3, 0 }, { "SGR", 3, 0 },
    { "LGR", 3, 0 }, { "BGR", 3, 0 }, { "LIE", 3, 0 }, { "ENG", 1, 0 }, { "ENU", 1, 0 }, { "IRE", 1, 0 },
    { "UKE", 1, 0 }, { "AUE", 1, 0 }, { "AUS", 1, 0 }, { "FRE", 2, 0 }, { "BRE", 2, 0 }, { "COS", 2, 0 },
    { "FRC", 2, 0 }, { "BFR", 2, 0 }, { "LFR", 2, 0 }, { "SFR", 2, 0 }, { "SPA", 4, 0 }, { "SPM", 4, 0 },
    { "ITA", 7, 0 }, { "SIT", 7, 0 }, { "POR", 8, 0 }, { "NOR", 11, 0 }, { "FIN", 12, 0 }, { "CZE", 6, 0 },
    { "SWE", 10, 0 }, { "SWF", 10, 0 }, { "DAN", 9, 0 }, { "DUT", 5, 0 }, { "DUN", 5, 0 }, { "DUB", 5, 0 },
    { "FLM", 5, 0 }, { "SLO", 18, 0 }, { "HUN", 19, 0 }, { "BAQ", 20, 0 }, { "CAT", 21, 0 }, { "GLG", 22, 0 },
    { "WEL", 34, 0 }, { "EST", 24, 0 }, { "LAV", 25, 0 }, { "LIT", 26, 0 }, { "BAT", 26, 0 }, { "POL", 13, 0 },
    { "RUM", 27, 0 }, { "SCR", 28, 0 }, { "SLV", 29, 0 }, { "BOS", 30, 0 }, { "ALB", 31, 0 }, { "MOL", 32, 0 },
    { "SCY", 33, 0 }, { "SCC", 33, 1 }, { "SCL", 33, 1 }, { "ARA", 38, 0 }, { "BUL", 35, 0 }, { "BUN", 35, 1 },
    { "MAC", 36, 0 }, { "MAT", 36, 1 }, { "RUS", 15, 0 }, { "RUL", 15, 1 }, { "GRE", 16, 0 }, { "GRL", 16, 1 },
    { "BEL", 23, 0 }, { "BET", 23, 1 }, { "UKR", 37, 0 }, { "UKL", 37, 1 }, { "MAY", 39, 0 }, { "CHI", 40, 0 },
    { "JPN", 41, 0 }, { "GLE", 43, 0 }, { "SRD", 42, 0 }, { "VAL", 44, 0 }, { "MLT", 49, 0 }, { "TRA", 49, 0 },
    { "ICE", 50, 0 }, { "TUR", 14, 0 }, { "FRY", 0, 0 }, { "FAO", 0, 0 }, { "FUR", 0, 0 }, { "GLA", 0, 0 },
    { "SMI", 0, 0 }, { "LAT", 0, 0 }, { "LTZ", 0, 0 }, { "OCI", 0, 0 }, { "ROH", 0, 0 }, { "ROA", 0, 0 },
    { "ROM", 0, 0 }, { "SCO", 0, 0 }, { "SLA", 0, 0 }, { "WEN", 0, 0 } };

} // namespace

LanguageTableFDTA::LanguageTableFDTA()
    : LanguageTableFD("NameWriterFDTA", 223)
{
    // No code occurs twice in the list, so no row replaces another and their order has no effect.
    for (const Entry& entry : kEntries)
        Add(entry.code, entry.id, entry.flag);
}

const LanguageTableFDTA& LanguageTableFDTA::GetInstance()
{
    static const LanguageTableFDTA instance;
    return instance;
}
