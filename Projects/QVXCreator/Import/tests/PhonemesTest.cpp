// The phoneme import: NAVTEQ Latin-1 files and TeleAtlas gzip pairs of names and transcriptions,
// the transcriptions on the stored strings of the country, languages and the files' end marks.
#include "Projects/QVXCreator/Import/tests/GeocodingTestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbPhonemData.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/PhonemHandlerFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/PhonemHandlerFDTA.h"

#include <zlib.h>

#include <fstream>

namespace phonemes_test {

using namespace GeocodingTest;

namespace {

// The transcription of a string, "-" without one.
std::string PhonemOf(dbReference<DbString> string)
{
    // A string refers to its transcription by reference, so the null case has to be settled before
    // the cursor reads the record.
    const dbReference<DbPhonemData> phonem = Load(string).m_phonem;
    if (phonem.isNull())
        return "-";
    dbCursor<DbPhonemData> phonems;
    return Utf8(phonems.at(phonem)->m_phonem);
}

// Shared ground of both suppliers: a cluster database with countries 49 and 44 and a configuration
// listing the phoneme files. The derived fixture picks the supplier, which goes into the database
// and into the configuration key, so that the two agree.
class Phonemes : public ::testing::Test {
protected:
    explicit Phonemes(int32_t supplier)
        : m_db(supplier)
        , m_supplier(supplier)
    {
        m_db->AddArea(AreaKind::Country, u"Deutschland", {}, 1, 49);
        m_db->AddArea(AreaKind::Country, u"Great Britain", {}, 1, 44);
    }

    // Lists the entries for the country under the release of the fixture (2009.1).
    void Configure(uint8_t countryId, const std::vector<std::string>& entries)
    {
        // Entries are kept by country, supplier and release together. Calling this again for the
        // same country appends to its list.
        CountryCodeElement key;
        key.m_countryCode = countryId;
        key.m_supplier = m_supplier;
        key.m_majorRelease = 2009;
        key.m_minorRelease = 1;
        for (const std::string& entry : entries)
            m_config.m_phonemFiles[key].Add(ZtString::FromUtf8(entry.c_str()));
    }

    ClusterDb m_db;
    int32_t m_supplier;
    ClusterDbConfig m_config { true };
    TempFolder m_folder { "phonemes" };
};

class NavteqPhonemes : public Phonemes {
protected:
    NavteqPhonemes()
        : Phonemes(0)
    {
    }

    // Writes the bytes unchanged, so CR LF and Latin-1 letters reach the parser as given. The
    // test's literal is split after \xdf because the following "e" is a hex digit and would
    // otherwise be read as part of the escape.
    std::string File(const std::string& name, const std::string& latin1)
    {
        const std::string path = m_folder.file(name);
        std::ofstream(path, std::ios::binary) << latin1;
        return path;
    }
};

class TeleAtlasPhonemes : public Phonemes {
protected:
    TeleAtlasPhonemes()
        : Phonemes(1)
    {
    }

    // Writes stem_ne.txt.gz and stem_pt.txt.gz with the UTF-8 lines.
    std::string Pair(const std::string& stem, const std::string& names, const std::string& transcriptions)
    {
        // The returned stem carries no suffix: a configuration entry names the pair, and the
        // import derives the two file names from it.
        const std::string path = m_folder.file(stem);
        for (const auto& file :
            { std::make_pair(path + "_ne.txt.gz", names), std::make_pair(path + "_pt.txt.gz", transcriptions) }) {
            gzFile out = gzopen(file.first.c_str(), "wb");
            gzwrite(out, file.second.data(), static_cast<unsigned>(file.second.size()));
            // Closing writes the remaining compressed data and the gzip trailer; the files are
            // complete before the handler opens them.
            gzclose(out);
        }
        return path;
    }
};

} // namespace

TEST_F(NavteqPhonemes, TranscriptionsGoToTheNamesOfTheirLanguageInTheCountry)
{
    // The three equal names differ just in language (3 or 1) and country (49 or 44), so a
    // transcription marked GER for country 49 has exactly one right target.
    const auto german = m_db->AddString(u"Hauptstraße", u"", 3, 49);
    const auto english = m_db->AddString(u"Hauptstraße", u"", 1, 49);
    const auto british = m_db->AddString(u"Hauptstraße", u"", 3, 44);
    const auto ring = m_db->AddString(u"Ring", u"", 3, 49);
    // An empty field between two TABs moves the following ones down; a line other than "Y" is left.
    const std::string first = File("de.txt",
        "ID\tX\tNAME\tPHONEME\tLANG\tOK\r\n"
        "1\t\tX\tHauptstra\xdf"
        "e\t'haUpt\tGER\tY\r\n"
        "2\tX\tRing\tRIN\tGER\tN\n"
        "99\n"
        "3\tX\tRing\tRIN\tGER\tY\n");
    const std::string ended = File("ended.txt", "header\n99\tend\n1\tX\tRing\tRIN\tGER\tY\n");
    const std::string broken = File("broken.txt", "header\n1\tX\tRing\tRIN\tGER\n2\tX\tRing\tRIN\tGER\tY\n");
    // The missing file stands before the broken one on purpose: the messages expected from the
    // latter show that a file that cannot be opened does not end the import.
    Configure(49, { first, ended, m_folder.file("missing.txt"), broken });
    LogCapture log;
    // The extra parentheses are needed: without them the line would declare a function instead of
    // creating a handler.
    PhonemHandlerFDNT handler((ZtString()));
    handler.SetConfig(&m_config);

    handler.ImportPhonemes();

    EXPECT_EQ(PhonemOf(german), "'haUpt");
    EXPECT_EQ(PhonemOf(english), "-") << "another language";
    EXPECT_EQ(PhonemOf(british), "-") << "another country";
    EXPECT_EQ(PhonemOf(ring), "-") << "not to be used, after the end mark, after a short line";
    EXPECT_EQ(Load(Load(german).m_phonem).m_languageCode, 3);
    EXPECT_EQ(Count<DbPhonemData>(), 1);
    EXPECT_TRUE(log.Has("%Parsing Phonem file " + first));
    // The totals add up when the header counts and the end mark does not: header and two lines
    // make 3 here, the header alone makes 1 in ended.txt, header and short line make 2 in
    // broken.txt.
    EXPECT_TRUE(log.Has("1 Phonem Data of 3 assigned"));
    EXPECT_TRUE(log.Has("0 Phonem Data of 1 assigned")) << "the second line ends the data";
    EXPECT_TRUE(log.Has("Error: Could not open file!"));
    EXPECT_TRUE(log.Has("Parse Error"));
    EXPECT_TRUE(log.Has("0 Phonem Data of 2 assigned"));
}

TEST_F(TeleAtlasPhonemes, NamesAndTranscriptionsJoinedByTheirId)
{
    // The ids tie the files together: 42 leads from "München" to 'mYn and 43 from "Ring" to its
    // two transcriptions. Under 42, the line with 2 in its second field must not be taken.
    const auto munich = m_db->AddString(u"München", u"", 3, 49);
    const auto unknown = m_db->AddString(u"München", u"", 0, 0);
    const auto english = m_db->AddString(u"München", u"", 1, 49);
    const auto elsewhere = m_db->AddString(u"München", u"", 3, 44);
    const auto ring = m_db->AddString(u"Ring", u"", 1, 49);
    const auto ringWithout = m_db->AddString(u"Ring", u"", 0, 49);
    // A transcription of an earlier import goes.
    const auto old = insert(DbPhonemData(u"alt", 3));
    // Gives this string a transcription before the import, while the other "Ring" has none. That
    // difference decides who may take the GER transcription of the ENG name.
    Change(ring, [&](DbString& string) { string.m_phonem = old; });
    const std::string stem = Pair("de",
        // The same name twice under one id: stored once.
        "a|b|c|GER|e|München|g|42\r\na|b|c|GER|e|München|g|42\na|b|c|ENG|e|Ring|g|43\n",
        "42\t1\tx\t'mYn\tGER\t1\n"
        "42\t2\tx\tnot the first\tGER\t1\n"
        "43\t1\tx\t'rIN\tGER\t1\n"
        "43\t1\tx\t'ring\tENG\t1\n");
    Configure(49, { stem });
    // No stored string matches "Nowhere", so country 44 ends with a message while country 49 is
    // still imported in full.
    Configure(44, { Pair("gb", "a|b|c|ENG|e|Nowhere|g|1\n", "1\t1\tx\tnoU\tENG\t1\n") });
    LogCapture log;
    PhonemHandlerFDTA handler;
    handler.SetConfig(&m_config);

    handler.ImportPhonemes();

    EXPECT_EQ(PhonemOf(munich), "'mYn");
    EXPECT_EQ(PhonemOf(unknown), "'mYn") << "language and country 0 qualify";
    EXPECT_EQ(PhonemOf(english), "-") << "neither 0 nor the name's language";
    EXPECT_EQ(PhonemOf(elsewhere), "-");
    // A transcription of another language than the name's goes only to strings without one; the one
    // of the name's language then to all.
    EXPECT_EQ(PhonemOf(ring), "'ring");
    // This string could take 'rIN first, having had none, and the later 'ring in the name's own
    // language replaces it. The string above keeps "alt" until 'ring arrives.
    EXPECT_EQ(PhonemOf(ringWithout), "'ring");
    EXPECT_EQ(Count<DbPhonemData>(), 3) << "the old one is gone";
    EXPECT_TRUE(log.Has("%Parsing NE Phonem file " + stem + "_ne.txt.gz"));
    EXPECT_TRUE(log.Has("3 lines of 5 assigend"));
    EXPECT_TRUE(log.Has("No Phonem Data assigend for country code 44!!!"));
}

} // namespace phonemes_test
