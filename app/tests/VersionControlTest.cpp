/*
 * Follows the product list from ProductsList.xml through the registry to each installed product's
 * description, checks which product becomes current, and then switches between products.
 * installProduct writes a description and its registry key and returns the path that
 * writeProductList puts in the list; readList then makes the start folder the working directory,
 * because the current product is the one installed there. Switching also reaches shared state: the
 * working directory, the CoordManager and UserDatabase singletons, the services and the prompter,
 * which the tests replace with fakes to record calls and message boxes.
 */
#include "ProductTestSupport.h"

#include "app/UserDatabase.h"
#include "app/VersionControl.h"
#include "geoobjects/coords/CoordManager.h"
#include "testsupport/CpuTime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

using namespace producttest;
using testing::HasSubstr;

namespace {

TEST(VersionCompatibleTest, PartsCompareAsNumbers)
{
    // Only the first two parts count, and the data must not be newer than the software. "5.0.99"
    // against "5.0.9" compares 5 with 5 and 0 with 0 and fits. "5.10" against "5.9" compares 10
    // with 9 and does not, although as text it would sort first. Fewer than two parts on either
    // side never fit, even "4" against "5.0.9". The case of twenty digits is larger than a 64-bit
    // integer holds and must still count as newer.
    const struct {
        const char* data;
        const char* software;
        bool fits;
    } cases[] = {
        { "5.0.7", "5.0.9", true },
        { "5.0", "5.0.9", true },
        { "5.0.99", "5.0.9", true }, // parts after the second are ignored
        { "4.9.9", "5.0.9", true },
        { "5.1", "5.0.9", false },
        { "6.0", "5.0.9", false },
        { "10.0", "5.0.9", false }, // newer data, whatever its text sorts like
        { "5.10", "5.9", false },
        { "5.9", "5.10", true },
        { "05.0", "5.0.9", true },
        { "4", "5.0.9", false }, // one part
        { "", "5.0.9", false },
        { "5.0", "5", false },
        { "5.", "5.0.9", true }, // an empty part sorts first
        { "5.a", "5.0.9", false }, // text where a part is no number
        { "5.0", "5.0", true },
        { "99999999999999999999.0", "5.0.9", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(VersionControl::versionCompatible(c.data, c.software), c.fits) << c.data << " / " << c.software;
    // The cases above pass the software version as a literal; this ties that literal to the
    // program's own version, which the version conflict cases below depend on.
    EXPECT_EQ(VersionControl::softwareVersion(), "5.0.9");
}

class VersionControlTest : public ProductTest {
protected:
    void TearDown() override
    {
        // A product switch changes the map system and zone in this singleton, which would
        // otherwise carry over into the next test.
        CoordManager::instance()->reset();
        ProductTest::TearDown();
    }

    // Installs a product in the folder and returns the registry path the product list names for it.
    std::string installProduct(const std::string& id, const std::string& folder,
        const std::string& extra = std::string(), const std::vector<std::pair<std::string, std::string>>& regions = {},
        const std::string& version = "5.0.1")
    {
        // EXPECT is used because ASSERT cannot return from a function that has a result. The extra
        // text is XML placed after the standard keys, so a test can add elements to the
        // description without repeating them.
        EXPECT_TRUE(writeDescription(folder,
            xmlKeys({ { "PRODUCT", id }, { "PRODNAME", id + " Karte" }, { "VERSION_TEXT", version },
                { "REGISTRY_PATH", productKey(id) }, { "HEIGHTBASE", "dgm\\base" }, { "HEIGHTMAP", "hoehe.mpf" },
                { "HASREGIONS", "False" } })
                + extra));
        registerInstallation(productKey(id), folder, regions);
        // The description and the regions use the product key itself, while the product list names
        // this subkey, under which the installation folder is registered.
        return productKey(id) + "\\Ventora\\2.0";
    }

    void writeProductList(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& products)
    {
        // The count has to be there: a list with a PRODUCT element but without PRODUCTS gives no
        // product, as a case below shows.
        std::string body = "<PRODUCTS>" + std::to_string(products.size()) + "</PRODUCTS>";
        for (size_t i = 0; i < products.size(); ++i)
            body += listElement("PRODUCT", static_cast<int>(i),
                xmlKeys({ { "NAME", products[i].first }, { "REGISTRYPATH", products[i].second } }));
        writeText(folder + "/ProductsList.xml", "<?xml version=\"1.0\"?>\n<Root>" + body + "</Root>");
    }

    // Reads the product list of the start folder.
    bool readList(VersionControl& vc, const std::string& startFolder)
    {
        // The list is opened by a relative name and the start product is found by the working
        // directory, so the folder must exist and be entered before reading.
        EXPECT_TRUE(QDir::setCurrent(QString::fromStdString(startFolder)));
        return vc.readProductList("ProductsList.xml");
    }

    // Two products, A installed in the start folder and B beside it; A is current.
    void installTwo(
        VersionControl& vc, const std::string& extraA = std::string(), const std::string& extraB = std::string())
    {
        // Elements of a braced list are evaluated in order, so A is installed before B; in the
        // list A has index 0 and B index 1, which the switching tests use.
        writeProductList(start(),
            { { "Alpha", installProduct("A", start(), extraA) },
                { "Beta", installProduct("B", tmp.file("b"), extraB) } });
        ASSERT_TRUE(readList(vc, start()));
        ASSERT_EQ(vc.productId(), "A");
    }

    std::string start() const { return tmp.file("a"); }
};

TEST_F(VersionControlTest, TheProductOfTheStartFolderBecomesCurrent)
{
    // The registry writes the start folder with backslashes, another case and a trailing separator.
    std::string shouted = QString::fromStdString(start()).toUpper().replace('/', '\\').toStdString() + "\\";
    // A comes second in the list, so index 1 can only result from comparing folders, not from
    // taking the first entry.
    writeProductList(
        start(), { { "Beta", installProduct("B", tmp.file("b")) }, { "Alpha", productKey("A") + "\\Ventora\\2.0" } });
    installProduct("A", start());
    // Has to follow installProduct, which registers the same folder in its normal spelling; the
    // later value is the one that gets read.
    registerFolder(productKey("A") + "\\Ventora\\2.0", shouted);

    VersionControl vc;
    EXPECT_EQ(vc.currentProductIndex(), -1);
    ASSERT_TRUE(readList(vc, start()));
    EXPECT_FALSE(vc.hasError());
    ASSERT_EQ(vc.productCount(), 2);
    EXPECT_EQ(vc.currentProductIndex(), 1);
    EXPECT_EQ(vc.productId(), "A");
    EXPECT_EQ(vc.productEntry(1)->name, "Alpha");
    // Separators are turned into slashes and the trailing one is dropped, but the case stays as
    // registered: "\TMP\A\" would become "/TMP/A". The comparison with the working directory must
    // therefore ignore case.
    EXPECT_EQ(vc.productEntry(1)->folder, QString::fromStdString(start()).toUpper());
    EXPECT_EQ(vc.productEntry(0)->folder, QString::fromStdString(tmp.file("b")));
    EXPECT_EQ(QDir::currentPath(), QString::fromStdString(start()));

    EXPECT_EQ(vc.productName(0), "B Karte");
    EXPECT_TRUE(vc.productName(2).isNull());
    EXPECT_TRUE(vc.productName(-1).isNull());
    EXPECT_EQ(vc.product(2), nullptr);
    EXPECT_EQ(vc.product(-1), nullptr);
    // The base part of an object can have another address than the object itself, so the expected
    // pointer is cast to Product before it becomes a void pointer.
    EXPECT_EQ(vc.qt_metacast("Product"), static_cast<void*>(static_cast<Product*>(&vc)));
    EXPECT_EQ(vc.qt_metacast("VersionControl"), static_cast<void*>(&vc));
    EXPECT_THAT(vc.aboutText().toStdString(), HasSubstr("5.0.9"));
    EXPECT_THAT(vc.aboutText().toStdString(), HasSubstr("A Karte"));
}

TEST_F(VersionControlTest, OfTwoProductsInTheStartFolderTheLaterOneIsCurrent)
{
    const std::string first = installProduct("A", start());
    const std::string second = installProduct("C", start());
    writeProductList(start(), { { "first", first }, { "second", second } });
    VersionControl vc;
    ASSERT_TRUE(readList(vc, start()));
    // Both descriptions go to the same folder, so the index has to show that the later entry won;
    // the id alone would not.
    EXPECT_EQ(vc.currentProductIndex(), 1);
    EXPECT_EQ(vc.productId(), "C");
}

// The start reads the installation's key of each product of the list: a key of 10^5 values (1.3 MB
// of hive) is read in well under a second, where the hive's load looked up each value among those
// before it (27 s to the main window).
TEST_F(VersionControlTest, AnInstallationKeyOfManyValuesIsReadInLinearTime)
{
    const std::string key = installProduct("A", start());
    writeProductList(start(), { { "Alpha", key } });
    {
        // The values go straight into the hive file, under a second section for the key that is
        // already there. The block closes the stream, so everything is written before the list is
        // read.
        std::ofstream hive(testRegistry().rootFolder() + "/HKEY_LOCAL_MACHINE.reg", std::ios::app);
        hive << "\n[" << key << "]\n";
        for (int i = 0; i < 100000; ++i)
            hive << "\"Extra" << i << "\"=\"" << i << "\"\n";
    }
    // The time is processor time of this thread, so other load on the machine does not count
    // against the limit.
    const double startTime = cputime::threadSeconds();
    VersionControl vc;
    ASSERT_TRUE(readList(vc, start()));
    EXPECT_LT(cputime::threadSeconds() - startTime, 1.5);
    EXPECT_EQ(vc.productId(), "A");
    // The folder was registered in the key's first section, so the second section must add to the
    // key and not replace it.
    EXPECT_EQ(vc.productEntry(0)->folder, QString::fromStdString(start()));
}

TEST_F(VersionControlTest, AListThatGivesNoProductNamesTheReason)
{
    const std::string other = tmp.file("other");
    const struct {
        std::string what;
        std::function<void()> make;
        QString error; // null: no error text
    } cases[] = {
        { "no list", [] {}, "Kein Produkt gefunden." },
        { "no products", [&] { writeProductList(start(), {}); }, "Kein Produkt gefunden." },
        { "count missing", [&] { writeText(start() + "/ProductsList.xml", "<Root><PRODUCT/></Root>"); },
            "Kein Produkt gefunden." },
        { "products fail to initialise",
            [&] {
                // Both products are installed completely and then lose their description files, so
                // the registry still leads to the folders but neither product can be initialised.
                const std::string a = installProduct("A", start());
                const std::string b = installProduct("B", other);
                std::filesystem::remove(start() + "/Product.xml.blob");
                std::filesystem::remove(other + "/Product.xml.blob");
                writeProductList(start(), { { "A", a }, { "B", b } });
            },
            "Produktinitialisierung fehlgeschlagen." },
        { "data too new",
            [&] {
                writeProductList(start(), { { "A", installProduct("A", start(), "", {}, "5.1") } });
            },
            "Versionskonflikt: Die installierte Softwareversion\npaßt nicht zu den installierten Daten." },
        { "both failures: the version conflict is named",
            [&] {
                // A fails by its version and B by its missing description; the user is told of the
                // conflict rather than of the failed initialisation.
                const std::string a = installProduct("A", start(), "", {}, "6.0");
                const std::string b = installProduct("B", other);
                std::filesystem::remove(other + "/Product.xml.blob");
                writeProductList(start(), { { "A", a }, { "B", b } });
            },
            "Versionskonflikt: Die installierte Softwareversion\npaßt nicht zu den installierten Daten." },
        { "no product in the start folder",
            [&] {
                writeProductList(start(), { { "B", installProduct("B", other) } });
            },
            "Kein Produkt im aktuellen Verzeichnis gefunden." },
        { "registry paths that lead nowhere",
            [&] {
                // One path has no key, one leads to a folder that does not exist and one is empty;
                // reading fails, but no message is set.
                registerFolder(productKey("gone") + "\\Ventora\\2.0", tmp.file("nowhere"));
                writeProductList(start(),
                    { { "x", productKey("missing") }, { "y", productKey("gone") + "\\Ventora\\2.0" }, { "z", "" } });
            },
            QString() },
    };
    for (const auto& c : cases) {
        // The folders and registry keys of the previous case must go, or its products could still
        // be found; the start folder is made again because readList enters it.
        std::filesystem::remove_all(start());
        std::filesystem::remove_all(other);
        std::filesystem::create_directories(start());
        testRegistry().deleteKey(platform::RegistryHive::LocalMachine, registryBase);
        c.make();
        VersionControl vc;
        EXPECT_FALSE(readList(vc, start())) << c.what;
        // takeErrorMessage hands out the text and clears it, so hasError is asked once before and
        // once after, and a second call must return a null string.
        EXPECT_EQ(vc.hasError(), !c.error.isNull()) << c.what;
        EXPECT_EQ(vc.takeErrorMessage(), c.error) << c.what;
        EXPECT_FALSE(vc.hasError()) << c.what;
        EXPECT_TRUE(vc.takeErrorMessage().isNull()) << c.what;
    }
}

TEST_F(VersionControlTest, ADamagedListIsNamedWithWhereItBreaks)
{
    std::string deep;
    for (int i = 0; i < 200000; ++i)
        deep += "<a>";
    const struct {
        std::string text;
        const char* line;
        const char* why;
    } cases[] = {
        { "<Root>\n<PRODUCTS>1</PRODUCTS>\n<PRODUCT><NAME>x</PRODUCT>\n</Root>", "Zeile 3", "tag mismatch" },
        // Deeper than the stack holds, with a bad byte at the end that the parser reads past.
        { "<Root>\n" + deep + "\xff", "Zeile 2", "Elemente tiefer als 512 Ebenen verschachtelt" },
    };
    std::filesystem::create_directories(start());
    for (const auto& c : cases) {
        writeText(start() + "/ProductsList.xml", c.text);
        VersionControl vc;
        EXPECT_FALSE(readList(vc, start()));
        const std::string error = vc.takeErrorMessage().toStdString();
        // The list was opened by its bare name, yet the message must give the full path.
        EXPECT_THAT(error, HasSubstr(start() + "/ProductsList.xml"));
        EXPECT_THAT(error, HasSubstr(c.line));
        EXPECT_THAT(error, HasSubstr("Spalte"));
        EXPECT_THAT(error, HasSubstr(c.why));
    }
}

TEST_F(VersionControlTest, TheStartProductTakesOverTheRegionsOfCompatibleProducts)
{
    const std::string rm = tmp.file("regions/M"), rd = tmp.file("regions/D");
    for (const std::string& r : { rm, rd }) {
        writeText(r + "/db/db.lst", "x.blob\n");
        writeText(r + "/Product.cfg", "<Root><NAME>" + r + "</NAME></Root>");
    }
    // Tells a product to read db.lst in the db folder of each region. That file names x.blob, so
    // region RD yields the mapping of its own db\x.blob.
    const std::string lists = "<UPDATECONFIGS>1</UPDATECONFIGS>"
        + listElement("UPDATECONFIG", 0, "<CONFIGRELATIVEPATH>db</CONFIGRELATIVEPATH><CONFIG>db.lst</CONFIG>");
    // D names M as compatible, and both have region RD; only RM is new to D.
    const std::string d
        = installProduct("D", start(), lists + "<COMPATIBLEPRODUCT>M</COMPATIBLEPRODUCT>", { { "RD", rd } });
    const std::string m = installProduct("M", tmp.file("m"), lists, { { "RM", rm }, { "RD", rd } });
    writeProductList(start(), { { "D", d }, { "M", m } });

    VersionControl vc;
    ASSERT_TRUE(readList(vc, start()));
    QStringList ids;
    for (const Region& r : vc.regions())
        ids << r.id;
    EXPECT_EQ(ids, QStringList({ "RD", "Ventora", "RM" })) << "known identifiers and the program entry stay out";
    QStringList files;
    for (const FileMapping& f : vc.fileMappings())
        files << f.realFile;
    // There is one mapping per region, in the order of the regions: RD, which both products know,
    // is not mapped a second time.
    EXPECT_EQ(files,
        QStringList({ QString::fromStdString(rd) + "\\db\\x.blob", QString::fromStdString(rm) + "\\db\\x.blob" }));
    EXPECT_EQ(vc.product(1)->regions().size(), 3) << "the compatible product keeps its own";
}

TEST_F(VersionControlTest, ASwitchAnnouncesItselfTwiceAndKeepsTheUserSettings)
{
    FakeServices services;
    services.language = 1033;
    services.vector = QStringLiteral("roads=1");
    setProductServices(&services);
    VersionControl vc;
    installTwo(vc, "",
        "<COORDSYSTEM>csUTM</COORDSYSTEM><GK_ZONE>32</GK_ZONE><NUMLANGUAGES>1</NUMLANGUAGES>"
            + listElement("LANGUAGE", 0, "<INFO>1033</INFO><PRODNAME>B map</PRODNAME>"));

    // Each slot notes the product and the working directory at the moment of the signal. The first
    // still sees A in its folder and the second already sees B, so both change between the two
    // signals.
    QStringList seen;
    QObject::connect(&vc, &VersionControl::sigPreSwitchProduct,
        [&] { seen << "pre " + vc.productId() + " " + QDir::currentPath(); });
    QObject::connect(&vc, &VersionControl::sigSwitchProduct,
        [&] { seen << "switch " + vc.productId() + " " + QDir::currentPath(); });

    EXPECT_TRUE(vc.switchProduct(1));
    const QString b = QString::fromStdString(tmp.file("b"));
    EXPECT_EQ(seen, QStringList({ "pre A " + QString::fromStdString(start()), "switch B " + b }));
    EXPECT_EQ(vc.currentProductIndex(), 1);
    // B's own name is "B Karte"; its LANGUAGE entry with INFO 1033 matches the language the
    // services report and replaces it. The call names the base class because VersionControl's
    // productName takes an index.
    EXPECT_EQ(vc.Product::productName(), QByteArray("B map")) << "the language is applied after the switch";

    // The whole list is compared, so the order of the calls counts as well. The elevation path is
    // B's folder followed by the HEIGHTBASE and HEIGHTMAP that installProduct writes.
    EXPECT_EQ(services.calls,
        QStringList({ "applyUserSettings", "applyMainWindowOptions",
            "reloadElevationModel " + b + "\\dgm\\base hoehe.mpf", "setRoutingMarkers", "resetFeatures",
            "setUserLanguage 1033", "setVectorSettings roads=1", "setSettingsModified" }));
    EXPECT_EQ(services.markers.markerFolder, QString::fromStdString(tmp.file("common")) + "\\Kartello\\");
    EXPECT_EQ(services.markers.fontRectWidth, 29);
    EXPECT_EQ(CoordManager::instance()->mapSystem(), 2);
    EXPECT_EQ(CoordManager::instance()->mapZone(), 32);
    EXPECT_EQ(CoordManager::instance()->sceneSystem(), 2);
    EXPECT_EQ(CoordManager::instance()->area().getWidth(), 200);
    // The user database follows the switch, so bookmarks and histories are from now on those of B.
    EXPECT_EQ(UserDatabase::instance()->product(), "B");

    // The current product again, or one that does not exist: nothing happens.
    seen.clear();
    // B is current by now, so switching to it again is refused just like an index outside the
    // list, and neither signal is sent.
    EXPECT_FALSE(vc.switchProduct(1));
    EXPECT_FALSE(vc.switchProduct(2));
    EXPECT_FALSE(vc.switchProduct(-1));
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_EQ(vc.currentProductIndex(), 1);
}

TEST_F(VersionControlTest, AHeightMapThatDoesNotLoadIsReportedAndTheSwitchCompletes)
{
    FakeServices services;
    services.elevationLoads = false;
    setProductServices(&services);
    FakePrompter prompter;
    VersionControl vc;
    installTwo(vc);
    int switched = 0;
    QObject::connect(&vc, &VersionControl::sigSwitchProduct, [&] { ++switched; });
    // The failed height map only leads to a warning; the signal, the new product id and the single
    // message box show that the switch went through.
    vc.switchProduct(1);
    EXPECT_EQ(switched, 1);
    EXPECT_EQ(vc.productId(), "B");
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].icon, PromptIcon::Warning);
    EXPECT_EQ(prompter.shown[0].title, "Fehler");
    EXPECT_EQ(prompter.shown[0].text, "Kann ProfilDaten nicht laden.");
}

TEST_F(VersionControlTest, TheDataDvdIsAskedForUntilItIsInOrTheUserCancels)
{
    const std::string d1 = tmp.file("d1");
    setOpticalDrives({ d1 });
    VersionControl vc;
    // What is printed while the list is read is discarded. A failed ASSERT in installTwo returns
    // to this test, so the capture is ended in that case too.
    testing::internal::CaptureStdout();
    installTwo(vc, "", "<READDATAFROMDVD>True</READDATAFROMDVD>");
    testing::internal::GetCapturedStdout();

    FakePrompter prompter;
    int announced = 0;
    QObject::connect(&vc, &VersionControl::sigPreSwitchProduct, [&] { ++announced; });
    QObject::connect(&vc, &VersionControl::sigSwitchProduct, [&] { ++announced; });

    // There is no disc yet: Ok looks again and asks a second time, Cancel gives up. That makes two
    // boxes, no signal, and A stays current.
    prompter.answers = { QMessageBox::Ok, QMessageBox::Cancel };
    EXPECT_FALSE(vc.switchProduct(1));
    EXPECT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(vc.productId(), "A");
    EXPECT_EQ(vc.currentProductIndex(), 0);

    prompter.shown.clear();
    prompter.answers = { QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok };
    // The disc turns up while the second box is open. The Ok to that box then finds it, so the
    // third answer stays unused and two boxes are counted.
    prompter.onPrompt = [&](int n) {
        if (n == 2)
            writeMarker(d1, "B", "data", "R");
    };
    vc.switchProduct(1);
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[0].icon, PromptIcon::Information);
    EXPECT_EQ(prompter.shown[0].title, "Information");
    EXPECT_EQ(prompter.shown[0].text, "Bitte legen Sie eine Daten-DVD in Ihr DVD-Laufwerk ein.");
    // One announcement before the switch and one after it; the cancelled attempt added none.
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(vc.productId(), "B");
}

TEST_F(VersionControlTest, RecommendedToursComeFromTheNamedProduct)
{
    VersionControl vc;
    installTwo(vc, "<SELECTEDTOURSPRODUCT>B</SELECTEDTOURSPRODUCT>");
    EXPECT_EQ(vc.selectedToursFolder(), QString::fromStdString(tmp.file("b")));

    // Rewrites A's description to name Z, which is not in the list. The list written by installTwo
    // is still there, but a new VersionControl is needed to read the changed description; without
    // a match the working directory is used.
    installProduct("A", start(), "<SELECTEDTOURSPRODUCT>Z</SELECTEDTOURSPRODUCT>");
    VersionControl unnamed;
    ASSERT_TRUE(readList(unnamed, start()));
    EXPECT_EQ(unnamed.selectedToursFolder(), QDir::currentPath());
}

} // namespace
