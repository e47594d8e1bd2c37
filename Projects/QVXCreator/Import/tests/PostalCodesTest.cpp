// The extended postal code readers: both NAVTEQ layouts and the TeleAtlas one, codes stored once or
// every time, and files that cannot be read or hold faulty lines, which fail the reader.
#include "Projects/QVXCreator/Import/tests/GeocodingTestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbExtZip.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/ZipCodeReaderFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/ZipCodeReaderFDTA.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"

#include <fstream>

namespace postal_codes_test {

using namespace GeocodingTest;

namespace {

// The stored codes, "code@x,y" in insertion order.
std::vector<std::string> Codes()
{
    // Walks the whole table through a cursor. An empty selection gives a null pointer at once, so
    // the result is then an empty list.
    std::vector<std::string> codes;
    dbCursor<DbExtZip> zips;
    for (DbExtZip* zip = zips.select() ? zips.get() : nullptr; zip != nullptr; zip = zips.next()) {
        // The country is checked here, so a test that reads the codes back also checks that each
        // record carries country 31, the one its reader was made for.
        EXPECT_EQ(zip->m_country, 31);
        codes.push_back(Utf8(zip->m_zipCode) + "@" + std::to_string(zip->m_position.m_x) + ","
            + std::to_string(zip->m_position.m_y));
    }
    return codes;
}

// Builds an expected entry in the same text form as Codes(). The position goes through the
// Mercator conversion, so tests can state degrees, longitude first.
std::string At(const char* code, double longitude, double latitude)
{
    const MercatorPosition position(WGSPosition(longitude, latitude));
    return std::string(code) + "@" + std::to_string(position.m_x) + "," + std::to_string(position.m_y);
}

class PostalCodes : public ::testing::Test {
protected:
    // Binary mode keeps line ends as given, which matters for the text that ends in "\r\n". The
    // stream is a temporary, so the file is closed and complete before its path is returned.
    std::string File(const std::string& name, const std::string& text)
    {
        const std::string path = m_folder.file(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Appends the files to the list kept under country 31 and the supplier. In these tests
    // supplier 0 goes with the NAVTEQ reader and 1 with the TeleAtlas reader.
    void Configure(int32_t supplier, const std::vector<std::string>& files)
    {
        CountryCodeElement key;
        key.m_countryCode = 31;
        key.m_supplier = supplier;
        for (const std::string& file : files)
            m_config.m_postalCodeFiles[key].Add(ZtString::FromUtf8(file.c_str()));
    }

    ClusterDb m_db;
    ClusterDbConfig m_config { true };
    TempFolder m_folder { "postal-codes" };
};

} // namespace

TEST_F(PostalCodes, NavteqFilesOfBothLayouts)
{
    // Semicolon layout: the code is the second field, then longitude and latitude. The same code
    // at the same place twice must give two records.
    const std::string old = File("NL_2006Q4.txt", "1;1011;4.9;52.3\n2;1011;4.9;52.3\n");
    // Pipe layout: the code is again the second field, but latitude (ninth) comes before longitude
    // (tenth). The carriage return and the empty line at the end must not count as faults.
    const std::string current = File("NL.txt", "x|2000|a|b|c|d|e|f|52.1|5.1\r\n\n");
    Configure(0, { old, current });
    LogCapture log;
    ZipCodeReaderFDNT reader(&m_config, 31);
    EXPECT_TRUE(reader.ReadZipCodes());
    EXPECT_EQ(
        Codes(), (std::vector<std::string> { At("1011", 4.9, 52.3), At("1011", 4.9, 52.3), At("2000", 5.1, 52.1) }));
    EXPECT_TRUE(log.Has("Parsing File " + old + " "));
}

TEST_F(PostalCodes, FaultyLinesAreLeftOutAndFailTheFile)
{
    // The faulty line is the second in each text, and line numbers in the log count from 1.
    struct Case {
        const char* name;
        int32_t supplier;
        std::string text;
        int line;
    } const cases[] = {
        { "NAVTEQ: a field too few", 0, "x|1|a|b|c|d|e|f|52.1|5.1\nx|2|a|b|c|d|e|f|52.1\nx|3|a|b|c|d|e|f|52.1|5.1\n",
            2 },
        { "NAVTEQ: a coordinate that does not parse", 0,
            "x|1|a|b|c|d|e|f|52.1|5.1\nx|2|a|b|c|d|e|f|52,1|5.1\nx|3|a|b|c|d|e|f|52.1|5.1\n", 2 },
        { "TeleAtlas: a short line", 1,
            "0|1|2|3|4|5|6|7|8|1|51000000|520000000\n0|1|2\n0|1|2|3|4|5|6|7|8|3|51000000|520000000\n", 2 },
        { "TeleAtlas: a coordinate that does not parse", 1,
            "0|1|2|3|4|5|6|7|8|1|51000000|520000000\n0|1|2|3|4|5|6|7|8|2|5.1E|520000000\n0|1|2|3|4|5|6|7|8|3|51000000|"
            "520000000\n",
            2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Codes left by the case before would be counted again. The block ends the updating
            // cursor before the reader runs.
            dbCursor<DbExtZip> zips(dbCursorForUpdate);
            zips.removeAll();
        }
        // Configure() only appends, so without this the files of earlier cases would still be
        // listed.
        m_config.m_postalCodeFiles.RemoveAll();
        const std::string path = File("faulty.txt", c.text);
        // Holds one good line for each supplier's layout. A reader that went on after the faulty
        // file would store a further code and break the count of two.
        const std::string next = File("next.txt", "x|9|a|b|c|d|e|f|52.1|5.1\n0|1|2|3|4|5|6|7|8|9|51000000|520000000\n");
        Configure(c.supplier, { path, next });
        LogCapture log;
        std::unique_ptr<ZipCodeReaderFI> reader;
        if (c.supplier == 0)
            reader.reset(new ZipCodeReaderFDNT(&m_config, 31));
        else
            reader.reset(new ZipCodeReaderFDTA(&m_config, 31));
        EXPECT_FALSE(reader->ReadZipCodes());
        const std::vector<std::string> codes = Codes();
        ASSERT_EQ(codes.size(), 2u) << "the good lines of the file, none at 0/0, none of the next file";
        EXPECT_EQ(codes[0].substr(0, 2), "1@");
        EXPECT_EQ(codes[1].substr(0, 2), "3@");
        EXPECT_TRUE(log.Has("File " + path + " contains error in line " + std::to_string(c.line) + " "));
        EXPECT_TRUE(log.Has("File " + path + " contained errors "));
    }
}

TEST_F(PostalCodes, TeleAtlasCodesOnceForAllFilesOfTheCountry)
{
    // The code is the tenth field, followed by longitude and latitude in ten-millionths of a
    // degree: 49000000 is 4.9 and 523000000 is 52.3.
    const std::string first = File("a.txt",
        "0|1|2|3|4|5|6|7|8|1011AB|49000000|523000000\n"
        "0|1|2|3|4|5|6|7|8|1011AB|49100000|523000000\n"
        "0|1|2|3|4|5|6|7|8|2000| |521000000\n");
    const std::string second
        = File("b.txt", "0|1|2|3|4|5|6|7|8|1011AB|1|1\n0|1|2|3|4|5|6|7|8|3000|51000000|521000000\n");
    Configure(1, { first, second, m_folder.file("missing.txt") });
    LogCapture log;
    ZipCodeReaderFDTA reader(&m_config, 31);
    EXPECT_FALSE(reader.ReadZipCodes()) << "the missing file";
    // The first position of 1011AB wins over the second line and over the other file. Code 2000 is
    // left out for its blank longitude, and the codes already read stay although the last file
    // fails.
    EXPECT_EQ(Codes(), (std::vector<std::string> { At("1011AB", 4.9, 52.3), At("3000", 5.1, 52.1) }));
    EXPECT_TRUE(log.Has("Parsing file " + first + " "));
    EXPECT_FALSE(log.Mentions("contains error")) << "an empty coordinate is no error";
    EXPECT_TRUE(log.Mentions("Error: can't open File " + m_folder.file("missing.txt") + " (Error : "));

    // Only country 31 has files configured, so this reader has nothing to do and succeeds.
    ZipCodeReaderFDNT none(&m_config, 44);
    EXPECT_TRUE(none.ReadZipCodes()) << "no file listed";
}

} // namespace postal_codes_test
