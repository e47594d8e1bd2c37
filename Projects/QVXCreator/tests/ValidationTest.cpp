// Validation of POI files in the two CSV layouts.
#include "TestSupport.h"

#include "Projects/QVXCreator/Import/POIFI/CustomPOIs/NonStdCsvHandler.h"
#include "Projects/QVXCreator/Import/POIFI/CustomPOIs/StdCsvHandler.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace validation_test {

namespace {

// Fourteen names, one for each field StandardLine writes; the case below with a heading of only
// thirteen, A to M, expects -4003.
const std::string kHeader = "Country;Type;Name;Zip;City;Street;No;Lon;Lat;Phone;Imp;Id;CT;C\n";

using Std = StdCsvHandler;

// A standard line with the given column replaced.
std::string StandardLine(Std::Column column, const std::string& value)
{
    // The defaults form a line that passes, with one decimal comma (11,5) and one decimal point
    // (48.1), so a case fails only through the column it replaces.
    std::string fields[Std::ColumnCount]
        = { "DEU", "400", "Cam", "80331", "City", "Street", "1", "11,5", "48.1", "", "1", "", "", "" };
    // The value goes in unquoted, so "DEU;x" splits into two fields and gives the line one too
    // many, which the wrong-number case relies on.
    fields[column] = value;
    std::string line;
    // The separator goes before every field but the first, so empty trailing fields still count as
    // columns.
    for (int i = 0; i < Std::ColumnCount; i++)
        line += (i ? ";" : "") + fields[i];
    return line + "\n";
}

} // namespace

// Runs each text through a new handler and compares result code and log; a null message leaves the
// log text unchecked.
TEST(Validation, StandardLayout)
{
    TempFolder folder;
    struct Case {
        std::string text;
        int32_t result;
        const char* message;
    };
    const Case cases[] = {
        { kHeader + StandardLine(Std::Name, "") + "\n" + StandardLine(Std::Telephone, "+49 (89) 1-2"), 0,
            "4 lines processed" },
        { "\n\n" + kHeader + StandardLine(Std::Type, "400"), 0, "4 lines processed" },
        { "A;B;C;D;E;F;G;H;I;J;K;L;M\n" + StandardLine(Std::Type, "1"), -4003, nullptr },
        { "", -4003, nullptr },
        { kHeader + StandardLine(Std::CountryCode, "DEU;x"), -4003, "ERROR: line 2: Wrong number of parameter!" },
        { kHeader + StandardLine(Std::CountryCode, " "), -4004,
            "ERROR: mandatory column 'Country Code' in line 2 is missing!" },
        { kHeader + StandardLine(Std::Type, ""), -4005, "ERROR: mandatory column 'Type' in line 2 is missing!" },
        { kHeader + "\n" + StandardLine(Std::NationalImportance, ""), -4006,
            "ERROR: mandatory column 'National Importance' in line 3 is missing!" },
        { kHeader + StandardLine(Std::Longitude, ""), -4007,
            "ERROR: mandatory column 'Longitude' in line 2 is missing!" },
        { kHeader + StandardLine(Std::Latitude, ""), -4008,
            "ERROR: mandatory column 'Latitude' in line 2 is missing!" },
        { kHeader + StandardLine(Std::Name, "\"a;b\""), 0, nullptr },
        { kHeader + StandardLine(Std::Name, "") + std::string(1048577, 'x') + "\n" + StandardLine(Std::Name, ""), -4003,
            "ERROR: line 3 is longer than 1048576 bytes!" },
    };
    for (const Case& c : cases) {
        // A capture per case keeps a message logged by an earlier case from satisfying this one.
        LogCapture log;
        WriteTextFile(folder.file("pois.csv"), c.text);
        StdCsvHandler handler;
        EXPECT_EQ(handler.Validate(ZtString::FromUtf8(folder.file("pois.csv").c_str())), c.result) << c.text;
        if (c.message != nullptr) {
            EXPECT_TRUE(log.Has(c.message)) << c.text;
        }
        // The opening log line must be absent just where -4003 comes without a message: the
        // thirteen-name heading and the empty text.
        EXPECT_EQ(log.Has("Validating with ZPA-Standard-Format..."), c.result != -4003 || c.message != nullptr)
            << c.text;
    }
    StdCsvHandler handler;
    // A file that does not exist has its own code, -4001, while an empty one gives -4003.
    EXPECT_EQ(handler.Validate(ZtString::FromUtf8(folder.file("missing.csv").c_str())), -4001);
}

TEST(Validation, FreeLayout)
{
    TempFolder folder;
    struct Case {
        std::string text;
        int32_t result;
        const char* message;
    };
    // Fields run longitude, latitude, name, then optional ones. Two fields or thirteen are an
    // error, yet the one-field line "only" is passed over and still counted among the 3 lines
    // processed. A blank longitude, latitude or name gives -4007, -4008 or -4009.
    const Case cases[] = {
        { "; comment,with,fields\nonly\n11.5,48.1,Cam,400,DEU\n", 0, "3 lines processed" },
        { "; nothing but a comment\n\n", -4003, "No valid line found in file!" },
        { "11.5,48.1\n", -4003, "ERROR: Wrong numbers of parameters in line 1!" },
        { "1,2,3,4,5,6,7,8,9,10,11,12,13\n", -4003, "ERROR: Wrong numbers of parameters in line 1!" },
        { "11.5,48.1,Cam\n ,48.1,Cam\n", -4007, "ERROR in line 2!" },
        { "11.5, ,Cam\n", -4008, "ERROR in line 1!" },
        { "11.5,48.1,\"\"\n", -4009, "ERROR in line 1!" },
        { "11.5,48.1,Cam\n" + std::string(1048577, ',') + "\n", -4003, "ERROR: line 2 is longer than 1048576 bytes!" },
    };
    for (const Case& c : cases) {
        LogCapture log;
        WriteTextFile(folder.file("pois.csv"), c.text);
        NonStdCsvHandler handler;
        EXPECT_EQ(handler.Validate(ZtString::FromUtf8(folder.file("pois.csv").c_str())), c.result) << c.text;
        EXPECT_TRUE(log.Has(c.message)) << c.text;
        // Unlike the standard layout, the opening log line is expected in every case, including
        // those that fail.
        EXPECT_TRUE(log.Has("Validating with NON-ZPA-Standard-Format...")) << c.text;
    }
}

} // namespace validation_test
