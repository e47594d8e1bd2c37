// The static configuration file, the cluster-database configuration and the job configuration.
#include "TestSupport.h"

#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace static_configuration_test {

namespace {

// Each entry serves a check below: the first two TMC elements share one key, the fourth lacks
// locationTable and nlCountryCode, the nested Unknown elements wrap a TMC entry that is complete
// in itself, and release 2009/1 holds just a link to 2008/3. The Release after the last Supplier
// stands outside any of them. Changing a number or an order here changes the lookups and report
// counts the tests expect.
const char kStaticConfiguration[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<Configuration configPath="C:\config\">
  <Supplier name="NAVTEQ" configPath="N:\nt\" supplierBasePath="N:\base\" mountainPolygonsPathExtension="mp">
    <Release majorVersion="2008" minorVersion="3">
      <TMC>
        <TMCCountryCodeElement countryCode="13" locationTable="1" nlCountryCode="49" versionNumber="3.1"
                               access="CA_LIGHT" forceCountryCode="YES" target="D:\tmc\de1"/>
        <TMCCountryCodeElement countryCode="13" locationTable="1" nlCountryCode="49" target="D:\tmc\de1b"/>
        <TMCCountryCodeElement countryCode="10" locationTable="17" nlCountryCode="33" target="D:\tmc\f&#233;"/>
        <TMCCountryCodeElement countryCode="10" target="D:\tmc\incomplete"/>
      </TMC>
      <Phonems>
        <PhonemElement countryCode="49" format="NT SAMPA"><Target value="p1"/><Target value="p2"/></PhonemElement>
      </Phonems>
      <ExtendedPostalCodes>
        <CountryCodeElement countryCode="44" target="zip1"/>
        <CountryCodeElement countryCode="44" target="zip2"/>
      </ExtendedPostalCodes>
      <Unknown><Unknown><TMC><TMCCountryCodeElement countryCode="1" locationTable="1" nlCountryCode="1" target="x"/></TMC></Unknown></Unknown>
    </Release>
    <Release majorVersion="2009" minorVersion="1">
      <TMC><Link refSupplier="NAVTEQ" refMajorRelease="2008" refMinorRelease="3"/></TMC>
    </Release>
  </Supplier>
  <Supplier name="TeleAtlas" configPath="T:\ta\">
    <Release majorVersion="1" minorVersion="2">
      <Phonems>
        <PhonemElement countryCode="31" format="NUANCE"><Target value="ignored"/></PhonemElement>
        <PhonemElement countryCode="32" format="SAMPA STARREC"><Target value="kept"/></PhonemElement>
      </Phonems>
    </Release>
  </Supplier>
  <Supplier name="T-Systems" configPath="P:\tsys\"/>
  <Supplier name="Norvane" configPath="P:\own\"/>
  <Supplier name="DTMElevationRasters" configPath="P:\dtm\"/>
  <Supplier name="Vantel" configPath="P:\vantel\"/>
  <Supplier name="Hotels" configPath="P:\hotels\"/>
  <Release majorVersion="5" minorVersion="5">
    <TMC><TMCCountryCodeElement countryCode="2" locationTable="2" nlCountryCode="2" target="unknown supplier"/></TMC>
  </Release>
</Configuration>
)";

// The size is passed along with the pointer, so the result does not depend on a terminating zero
// in the byte array.
std::string Utf8(const ZtString& text)
{
    const ZtByteArray bytes = text.ToUtf8();
    return std::string(bytes.GetConstData(), static_cast<size_t>(bytes.GetSize()));
}

// The arguments run country, location table, NL country code, supplier index, major release, minor
// release. Key(13, 1, 49, 0, 2008, 3) names the entries of the first supplier's release 2008/3.
CountryCodeElement Key(uint8_t country, uint8_t table, int32_t nl, int32_t supplier, uint16_t major, uint16_t minor)
{
    CountryCodeElement key;
    key.m_countryCode = country;
    key.m_locationTable = table;
    key.m_nlCountryCode = nl;
    key.m_supplier = supplier;
    key.m_majorRelease = major;
    key.m_minorRelease = minor;
    return key;
}

// Each test gets its own share folder with a full configuration file in it. The environment
// variable that points there belongs to the whole process, so TearDown removes it; otherwise later
// tests in the same run would still see this folder.
class StaticConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_share.path() / "Configuration" / "Version_200");
        m_file = (m_share.path() / "Configuration" / "Version_200" / "StaticConfiguration.xml").string();
        WriteTextFile(m_file, kStaticConfiguration);
        // A fallback share inherited from the surrounding environment could supply another file,
        // above all in the test that expects none to be found.
        unsetenv("VENTORA_QVX_SHARE_FALLBACK");
        // This has to be set before a test constructs its ClusterDbConfig, because the constructor
        // already loads the file.
        setenv("VENTORA_QVX_SHARE", m_share.path().string().c_str(), 1);
    }
    void TearDown() override { unsetenv("VENTORA_QVX_SHARE"); }

    TempFolder m_share;
    std::string m_file;
};

} // namespace

TEST_F(StaticConfigurationTest, LoadsTheTablesOnce)
{
    // The recorder exists before the configuration so that it also catches what the constructor
    // reports while loading.
    AssertionRecorder recorder;
    ClusterDbConfig config(false);
    ASSERT_TRUE(config.m_staticConfigLoaded);
    // The unknown supplier yields the configPath of the root element.
    EXPECT_EQ(Utf8(config.GetSupplierConfigPath(ClusterDbConfig::SupplierUnknown)), "C:\\config\\");
    // Suppliers are addressed by index: 0 is the first Supplier element here and 1 the second.
    EXPECT_EQ(Utf8(config.GetSupplierConfigPath(0)), "N:\\nt\\");
    EXPECT_EQ(Utf8(config.GetSupplierBasePath(0)), "N:\\base\\");
    // The second supplier has no supplierBasePath attribute, which reads as an empty string.
    EXPECT_EQ(Utf8(config.GetSupplierBasePath(1)), "");
    // The five suppliers without releases deliver their configPath into members of their own.
    EXPECT_EQ(Utf8(config.m_tSystemsConfigPath), "P:\\tsys\\");
    EXPECT_EQ(Utf8(config.m_norvaneConfigPath), "P:\\own\\");
    EXPECT_EQ(Utf8(config.m_dtmSourcePath), "P:\\dtm\\");
    EXPECT_EQ(Utf8(config.m_vantelConfigPath), "P:\\vantel\\");
    EXPECT_EQ(Utf8(config.m_hotelConfigPath), "P:\\hotels\\");

    ZtString target;
    // Two elements with equal keys: one report, the second target wins.
    ASSERT_TRUE(config.FindCountryCodeElement(Key(13, 1, 49, 0, 2008, 3), target));
    EXPECT_EQ(Utf8(target), "D:\\tmc\\de1b");
    ASSERT_TRUE(config.FindCountryCodeElement(Key(10, 17, 33, 0, 2008, 3), target));
    // The character reference &#233; in the file is U+00E9, which is the two bytes C3 A9 in UTF-8.
    EXPECT_EQ(Utf8(target), "D:\\tmc\\f\xc3\xa9");
    // A link reuses the entries of an older release.
    ASSERT_TRUE(config.FindCountryCodeElementByScan(Key(10, 17, 33, 0, 2009, 1), target));
    EXPECT_EQ(Utf8(target), "D:\\tmc\\f\xc3\xa9");
    EXPECT_EQ(config.GetNlCountryCode(13, 1), 49);
    // A country and table pair without an entry gives 0 instead of a failure.
    EXPECT_EQ(config.GetNlCountryCode(99, 1), 0);
    // After an unknown supplier name, entries belong to supplier 255.
    EXPECT_TRUE(config.FindCountryCodeElement(Key(2, 2, 2, 255, 5, 5), target));
    // The key matches the TMC entry inside the nested Unknown elements. It would be found if the
    // reader dropped just the unknown tags and went on with their content.
    EXPECT_FALSE(config.FindCountryCodeElement(Key(1, 1, 1, 0, 2008, 3), target)) << "skipped with its element";

    ZtStringArray files;
    // Here the minor release comes before the major one, the reverse of Key: 3, 2008 means release
    // 2008/3.
    ASSERT_TRUE(config.GetPhonemFiles(49, 0, 3, 2008, files));
    ASSERT_EQ(files.GetSize(), 2);
    EXPECT_EQ(files[1], "p2");
    EXPECT_FALSE(config.GetPhonemFiles(31, 1, 2, 1, files)) << "NUANCE phonemes are not collected";
    ASSERT_TRUE(config.GetPhonemFiles(32, 1, 2, 1, files));
    // The array held p1 and p2 before, so finding this target at index 0 shows that old results
    // are not kept in front of new ones.
    EXPECT_EQ(files[0], "kept");
    // Postal code files are asked for by country and supplier alone, without a release.
    ASSERT_TRUE(config.GetExtendedPostalCodeFiles(44, 0, files));
    EXPECT_EQ(files.GetSize(), 2);

    // Reported: the duplicate TMC key; the element without its numbers is left out.
    EXPECT_EQ(recorder.Count(), 1u);

    // A second reset with false does not read the file again.
    std::filesystem::remove(m_file);
    // Clearing drops the report from loading, so the next count covers the reset alone.
    recorder.Clear();
    // With the file gone, another attempt to read it would show up as reports or as lost tables;
    // the lookup that follows proves the entries are still there.
    config.Reset(false);
    EXPECT_EQ(recorder.Count(), 0u);
    EXPECT_TRUE(config.FindCountryCodeElement(Key(13, 1, 49, 0, 2008, 3), target));
}

TEST_F(StaticConfigurationTest, ANearMissIsLoggedAndReported)
{
    LogCapture log;
    ClusterDbConfig config(false);
    // Created after the configuration on purpose: the duplicate key reported during loading would
    // otherwise raise the count to 2.
    AssertionRecorder recorder;
    ZtString target;
    // All parts of the key but the supplier match an existing entry: 1 is asked for where the file
    // has 0.
    EXPECT_FALSE(config.FindCountryCodeElement(Key(13, 1, 49, 1, 2008, 3), target));
    EXPECT_TRUE(log.Has("Error: For NLCountryCode 49 with LocationTableNumber 1 (TMCCountryCode 13) exists no valid "
                        "CountryCodeElement with Supplier 1 (MajorVersion:2008;MinorVersion:3)"));
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.LastFileName(), "ClusterDbConfig");
}

TEST_F(StaticConfigurationTest, MissingOrBrokenFilesLeaveTheTablesEmpty)
{
    {
        // The command line's configuration never reads the file.
        AppConfig job(true);
        // SetUp has put a readable file in place, so the empty tables come from the constructor
        // argument and not from a missing file.
        EXPECT_FALSE(job.m_clusterDbConfig.m_staticConfigLoaded);
        EXPECT_TRUE(job.m_clusterDbConfig.m_tmcElements.IsEmpty());
        for (const ZtString& path : job.m_borderDbConfigPaths)
            EXPECT_TRUE(path.IsEmpty());
    }
    {
        LogCapture log;
        AssertionRecorder recorder;
        // SetUp removed the fallback as well, so no share is left to search and the logged path is
        // empty.
        unsetenv("VENTORA_QVX_SHARE");
        ClusterDbConfig config(false);
        EXPECT_FALSE(config.m_staticConfigLoaded);
        EXPECT_TRUE(log.Has("Error: Unable to open static XML configuration: ''"));
        // Counted before the lookup below, since a failed lookup can add a report of its own.
        EXPECT_EQ(recorder.Count(), 2u) << "no file found, and none opened";
        ZtString target;
        EXPECT_FALSE(config.FindCountryCodeElement(Key(13, 1, 49, 0, 2008, 3), target));
    }
    {
        // A document cut short: what was read counts, and the parse failure is reported.
        setenv("VENTORA_QVX_SHARE", m_share.path().string().c_str(), 1);
        // The cut falls after the second supplier's end tag, so both suppliers with releases are
        // complete while the root element stays open.
        WriteTextFile(m_file,
            std::string(kStaticConfiguration)
                .substr(0, std::string(kStaticConfiguration).find("<Supplier name=\"T-Systems\"")));
        AssertionRecorder recorder;
        ClusterDbConfig config(false);
        // The flag is set even though parsing failed, so it does not tell that the whole document
        // was read.
        EXPECT_TRUE(config.m_staticConfigLoaded);
        ZtString target;
        EXPECT_TRUE(config.FindCountryCodeElement(Key(13, 1, 49, 0, 2008, 3), target));
        EXPECT_EQ(recorder.Count(), 3u) << "the duplicate key, the parser's error and the failed load";
    }
}

TEST(AppConfigTest, BorderDatabaseFilesPerSupplier)
{
    TempFolder share;
    TempFolder fallback;
    std::filesystem::create_directories(share.path() / "BorderDB");
    setenv("VENTORA_QVX_SHARE", share.path().string().c_str(), 1);
    setenv("VENTORA_QVX_SHARE_FALLBACK", fallback.path().string().c_str(), 1);
    // This is the one border file that exists; the fallback folder stays empty.
    WriteTextFile((share.path() / "BorderDB" / "ConfigNav10.xml").string(), "<Config/>");
    AppConfig job(false);
    // The paths are asked for after both variables are gone, so they must have been settled while
    // the job was constructed.
    unsetenv("VENTORA_QVX_SHARE");
    unsetenv("VENTORA_QVX_SHARE_FALLBACK");

    const std::string first = share.path().string() + "/BorderDB/";
    const std::string second = fallback.path().string() + "/BorderDB/";
    EXPECT_EQ(Utf8(job.GetBorderDbConfigPath(4)), first + "ConfigNav10.xml");
    // The fallback path is returned although no file exists there either.
    EXPECT_EQ(Utf8(job.GetBorderDbConfigPath(0)), second + "ConfigNavteq10.xml") << "the first file does not exist";
    // For this supplier and the next, the path stays in the first share even though the file is
    // missing there.
    EXPECT_EQ(Utf8(job.GetBorderDbConfigPath(16)), first + "ConfigAutoNavi10.xml");
    EXPECT_EQ(Utf8(job.GetBorderDbConfigPath(9)), first + "ConfigHalvane10.xml");
    // Starting the recorder here limits the count to the request for supplier 6, which reports
    // once and gets the same path as supplier 0.
    AssertionRecorder recorder;
    EXPECT_EQ(Utf8(job.GetBorderDbConfigPath(6)), second + "ConfigNavteq10.xml");
    EXPECT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.LastFileName(), "AppConfig");

    // From here on the checks fix the defaults of a job constructed with false.
    EXPECT_EQ(job.m_mode, AppConfig::ModeCreate);
    EXPECT_TRUE(job.m_createClusterDb && job.m_export);
    EXPECT_FALSE(job.m_writeTmcServerSql || job.m_writePhonemeXml || job.m_writeClusterStatistics);
    EXPECT_EQ(job.m_clusterDbConfig.m_numRoutingLayers, 5);
    EXPECT_TRUE(job.m_clusterDbConfig.m_createNewClusterDb);
    EXPECT_EQ(job.m_exportConfig.m_exportMode, ExportConfig::ExportSingleFile);
}

} // namespace static_configuration_test
