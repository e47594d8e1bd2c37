// The three-letter language codes of the two supplier families.
#include "Projects/QVXCreator/ImportFD/LanguageTablesFD/LanguageTableFDNT.h"
#include "Projects/QVXCreator/ImportFD/LanguageTablesFD/LanguageTableFDTA.h"
#include "Projects/QVXCreator/tests/TestSupport.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include <gtest/gtest.h>

namespace language_table_test {

namespace {

// id 0 has two meanings that unknown tells apart: a code that is known but has no language, such
// as UND, and one the table does not hold.
struct Case {
    const char* code;
    uint8_t id;
    uint8_t flag;
    bool unknown;
};

void Check(const LanguageTableFD& table, const Case* cases, size_t count, const char* source)
{
    for (size_t i = 0; i < count; i++) {
        const Case& c = cases[i];
        // Log and recorder are created anew for each code, so their counts belong to this code
        // alone.
        LogCapture log;
        AssertionRecorder recorder;
        // No case expects 9, so the check below proves that the flag is written on each call, also
        // for unknown codes.
        uint8_t flag = 9;
        EXPECT_EQ(table.GetLanguageId(ZtString(c.code), flag), c.id) << c.code;
        EXPECT_EQ(flag, c.flag) << c.code;
        EXPECT_EQ(recorder.Count(), c.unknown ? 1u : 0u) << c.code;
        if (c.unknown) {
            // An unknown code must assert under the given source name and log exactly one line
            // with the code.
            EXPECT_EQ(recorder.LastFileName(), source);
            EXPECT_EQ(log.Lines(), (std::vector<std::string> { std::string("Unknown Language code: ") + c.code }));
        } else {
            EXPECT_TRUE(log.Lines().empty()) << c.code;
        }
    }
}

} // namespace

TEST(LanguageTable, NavteqCodes)
{
    // The flag separates codes that share an id, as CZE and CZX both give 6. Lookup is
    // case-sensitive: GER is known, ger is not.
    const Case cases[]
        = { { "GER", 3, 0, false }, { "LIE", 3, 0, false }, { "ENG", 1, 0, false }, { "CFR", 2, 0, false },
              { "NAS", 4, 0, false }, { "CZE", 6, 0, false }, { "CZX", 6, 1, false }, { "UKR", 37, 0, false },
              { "UKX", 37, 1, false }, { "UKT", 37, 0, false }, { "PYN", 40, 1, false }, { "CHT", 40, 0, false },
              { "MNX", 48, 0, false }, { "ISL", 50, 0, false }, { "ICE", 50, 0, false }, { "SRB", 33, 0, false },
              { "FRY", 0, 0, false }, { "TKT", 0, 0, false }, { "", 0, 0, false }, { "UND", 0, 0, false },
              { "GRE", 16, 0, false }, { "LUX", 0, 0, true }, { "ger", 0, 0, true }, { "RUL", 0, 0, true } };
    Check(LanguageTableFDNT(0), cases, std::size(cases), "NameWriterFDNT");
}

TEST(LanguageTable, NavteqCodesOfSupplierTwo)
{
    // The constructor argument changes the meaning of codes: LUX, unknown with 0, is 2 here, and
    // GRE moves from 16 to 3 while GRX takes over 16.
    const Case cases[]
        = { { "LUX", 2, 0, false }, { "GRE", 3, 0, false }, { "GRX", 16, 0, false }, { "GER", 3, 0, false } };
    Check(LanguageTableFDNT(2), cases, std::size(cases), "NameWriterFDNT");
}

TEST(LanguageTable, TeleAtlasCodes)
{
    // The families do not share their codes: CZX, known to the table above, is unknown here.
    const Case cases[] = { { "GER", 3, 0, false }, { "GEM", 3, 0, false }, { "AUS", 1, 0, false },
        { "COS", 2, 0, false }, { "SPM", 4, 0, false }, { "DUB", 5, 0, false }, { "BAT", 26, 0, false },
        { "SCY", 33, 0, false }, { "SCC", 33, 1, false }, { "SCL", 33, 1, false }, { "BUN", 35, 1, false },
        { "MAT", 36, 1, false }, { "RUL", 15, 1, false }, { "GRL", 16, 1, false }, { "BET", 23, 1, false },
        { "UKL", 37, 1, false }, { "MLT", 49, 0, false }, { "TRA", 49, 0, false }, { "ICE", 50, 0, false },
        { "WEN", 0, 0, false }, { "LTZ", 0, 0, false }, { "", 0, 0, false }, { "UND", 0, 0, false },
        { "CZX", 0, 0, true }, { "XYZ", 0, 0, true } };
    // This table has no supplier variants, so one shared instance serves.
    Check(LanguageTableFDTA::GetInstance(), cases, std::size(cases), "NameWriterFDTA");
}

} // namespace language_table_test
