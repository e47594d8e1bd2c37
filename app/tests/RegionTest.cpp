/*
 * Checks how a product finds its regions, from registry entries below its key and from markers on
 * optical drives, and how it turns their update lists into file mappings. Most tests lay out
 * region folders, registry entries and drives first, then call the fixture's install, which writes
 * the product description, makes its folder the current directory and initialises the product.
 * That order matters, because initialising already reads the registry and the drives. Folders and
 * registry keys come from ProductTest, so tests share no installation. Refusals and damage are
 * checked through captured standard error, the rest through the product's getters.
 */
#include "ProductTestSupport.h"

#include "app/Product.h"
#include "mapdata/blob/blobContainerList.h"
#include "testsupport/TraceCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using namespace producttest;
using testing::HasSubstr;

namespace {

class RegionTest : public ProductTest {
protected:
    // The description of product P with two update configurations (db/db.lst and tiles/tiles.lst).
    std::string description(const std::string& extra = std::string())
    {
        // UPDATECONFIGS has to match the number of UPDATECONFIG elements, indexed from 0. The
        // extra text lands beside these keys directly below the root, so a test can add a key such
        // as HASREGIONS without repeating the rest.
        return xmlKeys({ { "PRODUCT", "P" }, { "REGISTRY_PATH", productKey() }, { "UPDATECONFIGS", "2" } })
            + listElement("UPDATECONFIG", 0, "<CONFIGRELATIVEPATH>db</CONFIGRELATIVEPATH><CONFIG>db.lst</CONFIG>")
            + listElement("UPDATECONFIG", 1, "<CONFIGRELATIVEPATH>tiles</CONFIGRELATIVEPATH><CONFIG>tiles.lst</CONFIG>")
            + extra;
    }

    // A region folder with its update lists (a missing list when lines is null) and Product.cfg.
    void writeRegion(const std::string& folder, const std::string& name, const char* dbLines, const char* tileLines)
    {
        // Created up front so that the folder exists even when both lists and the description are
        // left out.
        std::filesystem::create_directories(folder);
        // Null leaves the file out altogether, while an empty string would write an empty list. A
        // region missing one of its lists does not count as available.
        if (dbLines)
            writeText(folder + "/db/db.lst", dbLines);
        if (tileLines)
            writeText(folder + "/tiles/tiles.lst", tileLines);
        // An empty name writes no Product.cfg, and the region then goes by its identifier.
        // Otherwise each name gets two translations, for example "Alpen (de)" for 1031 and "Alpen
        // (en)" for 1033.
        if (!name.empty())
            writeText(folder + "/Product.cfg",
                "<Root><NAME>" + name + "</NAME><TRANSLATIONS>2</TRANSLATIONS>"
                    + listElement("TRANSLATION", 0, "<LANGID>1031</LANGID><NAME>" + name + " (de)</NAME>")
                    + listElement("TRANSLATION", 1, "<LANGID>1033</LANGID><NAME>" + name + " (en)</NAME>") + "</Root>");
    }

    // Installs product P in tmp/install and initialises it there.
    bool install(Product& product, const std::string& extra = std::string())
    {
        // Writing the description also creates the folder, so it must come before the change of
        // directory, which fails for a missing folder.
        EXPECT_TRUE(writeDescription(install(), description(extra)));
        EXPECT_TRUE(QDir::setCurrent(QString::fromStdString(install())));
        // The result is handed back unchecked so that the caller can stop its test with
        // ASSERT_TRUE.
        return product.initialize();
    }
    // The overload without arguments installs nothing. It gives the folder's path, which tests
    // also need before the installation, for the registry entries.
    std::string install() const { return tmp.file("install"); }

    static QStringList regionIds(const Product& p)
    {
        QStringList ids;
        for (const Region& r : p.regions())
            ids << r.id;
        return ids;
    }
    static QStringList realFiles(const Product& p)
    {
        QStringList files;
        for (const FileMapping& m : p.fileMappings())
            files << m.realFile;
        return files;
    }
};

TEST_F(RegionTest, TheRegionDescriptionGivesNameAndTranslations)
{
    const std::string folder = tmp.file("r");
    const struct {
        std::string what;
        std::string file; // empty: no Product.cfg
        // Without a file the region's identifier R1 becomes its name. Otherwise the first NAME in
        // document order wins, even one nested in a translation: "first" beats the root's own
        // "own" that follows it.
        QString name;
        // The list expected after the call. Language identifiers are cut to 16 bits: 66567 is
        // 65536 + 1031 and arrives as 1031. TRANSLATIONS sets the length, so a count of 2 with one
        // element leaves a second entry with language 0 and no text.
        QVector<Translation> translations;
    } cases[] = {
        { "no file", "", "R1", { { 7, "kept" } } },
        { "name and translations",
            "<Root><NAME>Oberbayern</NAME><TRANSLATIONS>1</TRANSLATIONS>"
                + listElement("TRANSLATION", 0, "<LANGID>1033</LANGID><NAME>Upper Bavaria</NAME>") + "</Root>",
            "Oberbayern", { { 1033, "Upper Bavaria" } } },
        { "a translation's NAME comes first",
            "<Root><TRANSLATIONS>1</TRANSLATIONS>"
                + listElement("TRANSLATION", 0, "<LANGID>1033</LANGID><NAME>first</NAME>") + "<NAME>own</NAME></Root>",
            "first", { { 1033, "first" } } },
        { "fewer elements than TRANSLATIONS",
            "<Root><NAME>n</NAME><TRANSLATIONS>2</TRANSLATIONS>"
                + listElement("TRANSLATION", 0, "<LANGID>66567</LANGID><NAME>x</NAME>") + "</Root>",
            "n", { { 1031, "x" }, { 0, QString() } } },
        { "no TRANSLATIONS keeps the earlier ones", "<Root><NAME>n</NAME></Root>", "n", { { 7, "kept" } } },
    };
    for (const auto& c : cases) {
        // The cases share one folder. Clearing it keeps a Product.cfg of an earlier case from
        // being read by a case that has none.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        if (!c.file.empty())
            writeText(folder + "/Product.cfg", c.file);
        Region region;
        region.id = "R1";
        region.folder = QString::fromStdString(folder);
        // A recognisable earlier entry shows whether the call replaced the list or left it alone.
        region.translations = { { 7, "kept" } };
        testing::internal::CaptureStderr();
        EXPECT_TRUE(Product().readTranslations(region));
        // None of these inputs counts as damage, so nothing may be reported, not even for the
        // missing file.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.what;
        EXPECT_EQ(region.name, c.name) << c.what;
        EXPECT_EQ(region.translations, c.translations) << c.what;
        if (c.translations.size() == 2) {
            // QString's comparison treats null and empty text as equal, so the missing element's
            // null text needs a check of its own.
            EXPECT_TRUE(region.translations[1].text.isNull()) << c.what;
        }
    }
}

TEST_F(RegionTest, ADamagedRegionDescriptionKeepsTheIdentifierAndIsReported)
{
    const std::string folder = tmp.file("r");
    // TRANSLATIONS is still open when the root closes, on the third line, which is the line number
    // the report must give. The intact NAME on the second line must not be used either.
    writeText(folder + "/Product.cfg", "<Root>\n<NAME>Oberbayern</NAME>\n<TRANSLATIONS>1</Root>");
    Region region;
    region.id = "OBB";
    region.folder = QString::fromStdString(folder);
    testing::internal::CaptureStderr();
    // Damage is reported but is no failure: the call still returns true and the region stays
    // usable under its identifier.
    EXPECT_TRUE(Product().readTranslations(region));
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(region.name, "OBB");
    EXPECT_THAT(report, HasSubstr(folder + "/Product.cfg"));
    EXPECT_THAT(report, HasSubstr("line 3"));
    EXPECT_THAT(report, HasSubstr("OBB"));
}

TEST_F(RegionTest, RegisteredRegionsWithAllTheirListsAreAvailableAndMapTheirFiles)
{
    const std::string a = tmp.file("regions/A"), b = tmp.file("regions/B");
    // The blank line and the carriage return are deliberate: the mappings expected below contain
    // neither an empty file name nor a trailing "\r".
    writeRegion(a, "Alpen", "a1.blob\n\nA2.blob\r\n", "t1.blob\n");
    writeRegion(b, "Bodensee", "b1.blob\n", nullptr);
    registerInstallation(productKey(), install(), { { "A", a }, { "B", b } });
    // Each of the next four entries departs from the accepted form: C in the case of the value
    // name, D in the value type, E with a value of 200 characters, F in the version suffix. C, D
    // and F point at the complete folder of A, so their folder cannot be the reason they are left
    // out.
    registerFolder(productKey() + "\\C\\2.0", a, platform::RegistryValueType::String, "instdir");
    registerFolder(productKey() + "\\D\\2.0", a, platform::RegistryValueType::ExpandString);
    registerFolder(productKey() + "\\E\\2.0", std::string(200, 'x'));
    registerFolder(productKey() + "\\F\\3.0", a);

    Product p;
    ASSERT_TRUE(install(p));
    EXPECT_EQ(p.dataDirectory(), QString::fromStdString(install()));
    EXPECT_EQ(regionIds(p), QStringList({ "A", "Ventora" })) << "B lacks a list; C, D, E and F are no entries";
    // The program's own entry stands in the region list but is not counted, hence two identifiers
    // and a count of one.
    EXPECT_EQ(p.availableRegionCount(), 1);
    const Region& region = p.regions()[0];
    EXPECT_TRUE(region.available);
    EXPECT_EQ(region.name, "Alpen");
    EXPECT_EQ(region.folder, QString::fromStdString(a));
    EXPECT_EQ(region.translations.size(), 2);

    const QString dbName = QString::fromStdString(install()) + "/db/db.lst:MAP";
    const QString tileName = QString::fromStdString(install()) + "/tiles/tiles.lst:MAP";
    const QString A = QString::fromStdString(a);
    // The lists a region could open still map their files when another list is missing.
    const QString B = QString::fromStdString(b);
    // Mappings follow the regions and, within a region, the update configurations. The virtual
    // name is built from the installation folder and is the same for all regions, so A and B both
    // add files under db.lst. The real name is the region's folder, the configuration's path and
    // the list's line, joined with backslashes.
    EXPECT_EQ(p.fileMappings(),
        QVector<FileMapping>({ { dbName, A + "\\db\\a1.blob" }, { dbName, A + "\\db\\A2.blob" },
            { tileName, A + "\\tiles\\t1.blob" }, { dbName, B + "\\db\\b1.blob" } }));

    // Registered, the virtual name stands for the real files (names normalised, case resolved).
    writeContainer(a + "/db/a1.blob", { { "x", "1" } });
    // The list says A2.blob, the file on disk is a2.blob: registering has to find the file
    // whatever the case of its name.
    writeContainer(a + "/db/a2.blob", { { "y", "2" } });
    p.registerFileMappings();
    blobContainerList list;
    // Asked for in different case than it was registered, the virtual name must still be found.
    ASSERT_TRUE(list.readList((QString::fromStdString(install()).toLower() + "/DB/db.lst:MAP").toUtf8().constData()));
    std::list<std::string> paths = list.paths();
    // Sorted so that the comparison does not depend on the order in which the list holds its
    // containers.
    paths.sort();
    // b1.blob was never written, yet its path is listed: a mapping does not require the file to
    // exist.
    EXPECT_EQ(paths, (std::list<std::string> { a + "/db/a1.blob", a + "/db/a2.blob", b + "/db/b1.blob" }));
    // Entry "y" is stored in a2.blob alone, so finding it proves that the container behind the
    // case-corrected name can be read.
    EXPECT_TRUE(list.selectEntry("y"));

    // A product without mappings clears every registration.
    Product().registerFileMappings();
    blobContainerList empty;
    EXPECT_FALSE(empty.readList(dbName.toUtf8().constData()));
}

TEST_F(RegionTest, WithoutUsableRegistryEntriesTheProductHasNoData)
{
    const std::string a = tmp.file("regions/A");
    // The region has both its lists, so no case can fail for want of region data.
    writeRegion(a, "Alpen", "a\n", "t\n");
    const struct {
        std::string what;
        std::function<void(const std::string& key)> registerIt;
    } cases[] = {
        { "no key", [](const std::string&) {} },
        { "no sub-keys",
            [](const std::string& key) {
                // The value sits on the product key itself, which therefore exists but has no
                // sub-keys.
                testRegistry().writeValue(
                    platform::RegistryHive::LocalMachine, key, "INSTDIR", platform::RegistryValue::fromString("/x"));
            } },
        { "no program entry", [&](const std::string& key) { registerFolder(key + "\\A\\2.0", a); } },
        { "program entry in lower case",
            [&](const std::string& key) {
                // The folder is right and just the value name differs, InstDir for INSTDIR; the
                // name is matched exactly.
                registerFolder(key + "\\Ventora\\2.0", install(), platform::RegistryValueType::String, "InstDir");
                registerFolder(key + "\\A\\2.0", a);
            } },
        { "program entry without the version suffix",
            [&](const std::string& key) {
                registerFolder(key + "\\Ventora", install());
                registerFolder(key + "\\A\\2.0", a);
            } },
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case gets its own key, P0, P1 and so on, since entries of earlier cases stay in the
        // registry until TearDown deletes everything below the test's base key.
        const std::string key = productKey("P" + std::to_string(n++));
        c.registerIt(key);
        // HASREGIONS is False so that the lack of available regions is no reason to fail; the
        // refusal must then come from the registry entries.
        ASSERT_TRUE(writeDescription(install(), xmlKeys({ { "REGISTRY_PATH", key }, { "HASREGIONS", "False" } })));
        ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(install())));
        Product p;
        EXPECT_FALSE(p.initialize()) << c.what;
    }
}

TEST_F(RegionTest, AProductWithoutAvailableRegionsIsUsableOnlyWithoutRegionsOrFromDvd)
{
    const struct {
        std::string keys;
        bool usable;
    } cases[] = {
        { "", false },
        { "<HASREGIONS>False</HASREGIONS>", true },
        { "<READDATAFROMDVD>True</READDATAFROMDVD>", true },
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string key = productKey("P" + std::to_string(n++));
        // Region B is registered, but its folder does not exist, so it is dropped from the list
        // and the product is left without an available region.
        registerInstallation(key, install(), { { "B", tmp.file("missing") } });
        ASSERT_TRUE(writeDescription(install(),
            xmlKeys({ { "REGISTRY_PATH", key }, { "UPDATECONFIGS", "1" } })
                + listElement("UPDATECONFIG", 0, "<CONFIG>db.lst</CONFIG>") + c.keys));
        ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(install())));
        Product p;
        // SetUp configured no optical drives, so a product that reads from DVD initialises even
        // with no disc at hand.
        EXPECT_EQ(p.initialize(), c.usable) << c.keys;
        EXPECT_EQ(p.availableRegionCount(), 0);
        EXPECT_EQ(regionIds(p), QStringList({ "Ventora" })) << "the program's own entry is never removed";
    }
}

TEST_F(RegionTest, DataMediaOfTheProductAndOfCompatibleProductsAddRegions)
{
    const std::vector<std::string> drives = { tmp.file("d1"), tmp.file("d2"), tmp.file("d3"), tmp.file("d4"),
        tmp.file("d5"), tmp.file("d6"), tmp.file("d7"), tmp.file("d8") };
    setOpticalDrives(drives);
    // The marker writes its folder with a backslash and the directory is created with a slash; the
    // product has to reach the same place on disk.
    writeMarker(drives[0], "P", "maps\\r1", "R1");
    writeRegion(drives[0] + "/maps/r1", "Nord", "n.blob\n", "nt.blob\n");
    writeMarker(drives[1], "Q", "r2", "R2");
    writeRegion(drives[1] + "/r2", "Süd", "s.blob\n", "st.blob\n");
    writeMarker(drives[2], "X", "r3", "R3"); // another product
    writeRegion(drives[2] + "/r3", "West", "w\n", "w\n");
    writeMarker(drives[3], "P", "r4", "R4"); // the same display name as R1
    writeRegion(drives[3] + "/r4", "Nord", "n\n", "n\n");
    // This folder climbs out of the medium and the next one is absolute. Both are refused, with a
    // message that names the drive.
    writeMarker(drives[4], "P", "..\\..\\etc", "R5");
    writeMarker(drives[5], "P", "/etc", "R6");
    writeText(drives[6] + "/DAT.Kt", "P\nr7\n"); // two lines only
    writeMarker(drives[7], "", "r8", "R8"); // names no product
    writeRegion(drives[7] + "/r8", "Ost", "o\n", "o\n");
    registerInstallation(productKey(), install());

    Product p;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    std::string listed;
    {
        // The capture covers the initialisation alone, and its text is fetched before the block
        // ends the capture.
        const TraceCapture traces;
        ASSERT_TRUE(install(p, "<COMPATIBLEPRODUCT>Q</COMPATIBLEPRODUCT>"));
        listed = traces.text();
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    const std::string refused = testing::internal::GetCapturedStderr();

    std::string expectedListing;
    for (const std::string& d : drives)
        expectedListing += d + "\n";
    EXPECT_EQ(listed, expectedListing) << "the optical drives are written to the debug output";
    EXPECT_EQ(p.opticalDriveRoots().size(), 8);
    // Registered entries come first, then the media in drive order. R2 is accepted because Q is
    // named as a compatible product; R4 is dropped for its display name although its identifier
    // and folder are its own.
    EXPECT_EQ(regionIds(p), QStringList({ "Ventora", "R1", "R2" }));
    // Media that added no region are left out here, whereas the drive roots above keep all eight.
    EXPECT_EQ(p.dataMedia(), QStringList({ QString::fromStdString(drives[0]), QString::fromStdString(drives[1]) }));
    EXPECT_EQ(p.regions()[1].folder, QString::fromStdString(drives[0]) + "\\maps\\r1");
    EXPECT_EQ(p.regions()[1].name, "Nord");
    EXPECT_EQ(p.availableRegionCount(), 2);
    EXPECT_EQ(realFiles(p),
        QStringList({ QString::fromStdString(drives[0]) + "\\maps\\r1\\db\\n.blob",
            QString::fromStdString(drives[0]) + "\\maps\\r1\\tiles\\nt.blob",
            QString::fromStdString(drives[1]) + "\\r2\\db\\s.blob",
            QString::fromStdString(drives[1]) + "\\r2\\tiles\\st.blob" }));
    EXPECT_THAT(refused, HasSubstr(drives[4]));
    EXPECT_THAT(refused, HasSubstr(drives[5]));

    EXPECT_TRUE(p.mediumHoldsProduct("P"));
    // The question goes by the product name in the marker: X is found although its region was not
    // accepted.
    EXPECT_TRUE(p.mediumHoldsProduct("X"));
    EXPECT_FALSE(p.mediumHoldsProduct("Y"));
}

TEST_F(RegionTest, UpdateListsMapOnlyFilesInsideTheirFolder)
{
    const std::string a = tmp.file("regions/A");
    // Of the six lines two stay inside the db folder. "sub\..\..\x" goes down one level and up
    // two, so it ends outside, while "sub\y.blob" stays below it.
    writeRegion(
        a, "Alpen", "../../secret.blob\nok.blob\n/etc/passwd\nC:\\boot.ini\nsub\\..\\..\\x\nsub\\y.blob\n", "t\n");
    registerInstallation(productKey(), install(), { { "A", a } });
    Product p;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(install(p));
    const std::string refused = testing::internal::GetCapturedStderr();
    const QString A = QString::fromStdString(a);
    EXPECT_EQ(realFiles(p), QStringList({ A + "\\db\\ok.blob", A + "\\db\\sub\\y.blob", A + "\\tiles\\t" }));
    // Refused lines do not make the region unavailable; its remaining files are still mapped.
    EXPECT_TRUE(p.regions()[0].available);
    EXPECT_THAT(refused, HasSubstr("../../secret.blob"));
    EXPECT_THAT(refused, HasSubstr("/etc/passwd"));
}

TEST_F(RegionTest, ARescanReplacesTheRegionsOfTheOpticalDrives)
{
    const std::string d1 = tmp.file("d1"), d2 = tmp.file("d2");
    setOpticalDrives({ d1, d2 });
    const std::string a = tmp.file("regions/A");
    writeRegion(a, "Alpen", "a\n", "t\n");
    // This region is entered in the registry, but its folder lies on an optical drive, so a rescan
    // treats it differently from A.
    writeRegion(d2 + "/registered", "Auf DVD", "r\n", "r\n");
    writeMarker(d1, "P", "r1", "R1");
    writeRegion(d1 + "/r1", "Eins", "1\n", "1\n");
    registerInstallation(productKey(), install(), { { "A", a }, { "DVD", d2 + "/registered" } });

    Product p;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(install(p));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(regionIds(p), QStringList({ "A", "DVD", "Ventora", "R1" }));

    // The disc in d1 is taken out, another one goes into d2.
    std::filesystem::remove_all(d1);
    writeMarker(d2, "P", "r3", "R3");
    writeRegion(d2 + "/r3", "Drei", "3\n", "3\n");
    EXPECT_TRUE(p.scanRegions());
    // R1 went with its disc. DVD goes too, although its registry entry and its folder are still
    // there: a rescan drops regions located on optical drives and adds what the markers name now.
    EXPECT_EQ(regionIds(p), QStringList({ "A", "Ventora", "R3" }));
    EXPECT_EQ(p.dataMedia(), QStringList({ QString::fromStdString(d2) }));
    const QString A = QString::fromStdString(a), D2 = QString::fromStdString(d2);
    // The mappings are rebuilt along with the regions: two files for A, two for R3 and none left
    // over from R1 or DVD.
    EXPECT_EQ(
        realFiles(p), QStringList({ A + "\\db\\a", A + "\\tiles\\t", D2 + "\\r3\\db\\3", D2 + "\\r3\\tiles\\3" }));
}

TEST_F(RegionTest, TheDataOfATargetIsReachableFromItsRegionsOrItsDisc)
{
    const std::string d1 = tmp.file("d1");
    setOpticalDrives({ d1 });
    registerInstallation(productKey(), install());
    Product current;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(install(current, "<HASREGIONS>False</HASREGIONS>"));

    registerInstallation(productKey("DVD"), tmp.file("dvdinstall"));
    // Written by hand because the fixture's description always names product P and its key.
    // READDATAFROMDVD lets this product initialise without any region.
    ASSERT_TRUE(writeDescription(tmp.file("dvdinstall"),
        xmlKeys({ { "PRODUCT", "DVDPROD" }, { "REGISTRY_PATH", productKey("DVD") }, { "READDATAFROMDVD", "True" } })));
    // Initialising works on the current directory, which still is the first product's folder.
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(tmp.file("dvdinstall"))));
    Product dvd;
    ASSERT_TRUE(dvd.initialize());
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(dvd.availableRegionCount(), 0);

    EXPECT_TRUE(current.dataReachable(nullptr));
    EXPECT_TRUE(current.dataReachable(&current)) << "a product that does not read from DVD";
    EXPECT_FALSE(current.dataReachable(&dvd));
    // A medium in the drive is not enough; its marker must name the target product.
    writeMarker(d1, "OTHER", "x", "X");
    EXPECT_FALSE(current.dataReachable(&dvd));
    writeMarker(d1, "DVDPROD", "x", "X");
    // The new marker counts without a rescan, so it is read at the time of the question. The
    // folder "x" it names does not exist, and that makes no difference here.
    EXPECT_TRUE(current.dataReachable(&dvd));
}

TEST_F(RegionTest, InstalledRegionsAreListedInTheUserLanguage)
{
    FakeServices services;
    setProductServices(&services);
    const std::string a = tmp.file("regions/A"), b = tmp.file("regions/B");
    writeRegion(a, "Alpen", "a\n", "t\n");
    // Without a Product.cfg this region has no translations and is shown under its identifier.
    writeRegion(b, "", "b\n", "t\n");
    registerInstallation(productKey(), install(), { { "A", a }, { "B", b } });
    Product p;
    // The markup is escaped so that the description holds it as text; the listing starts with it
    // unescaped.
    ASSERT_TRUE(install(p, "<FONT_TEXT>&lt;font size=2&gt;</FONT_TEXT>"));

    services.language = 1033;
    EXPECT_EQ(p.installedRegionsText(), "<font size=2><b>Installierte Regionen: </b><br/> Alpen (en)<br/> B");
    services.language = 1040;
    // Alpen has translations but none for 1040, which leaves its place empty instead of falling
    // back to its name. B has no translations at all and keeps its name.
    EXPECT_EQ(p.installedRegionsText(), "<font size=2><b>Installierte Regionen: </b><br/> <br/> B");
    EXPECT_EQ(Product().installedRegionsText(), QString());
}

} // namespace
