/*
 * Packs small XML descriptions into container files in a scratch folder and checks what a Product
 * makes of them: converted values, defaults, folder paths, language and list tables, and failures.
 * Most tests go through the fixture's read(), which writes a given body and hands the file to
 * readProductConfig(). Tests of loadDescription() and initialize() change the current directory
 * first, because those two take no path. Expected paths are built from the same scratch folders
 * the fixture sets up for the user, and the text streamed into a check in a case table names the
 * case that failed.
 */
#include "ProductTestSupport.h"

#include "app/Product.h"
#include "app/SpecialFolders.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace producttest;

namespace {

class ProductDescriptionTest : public ProductTest {
protected:
    // Reads a description whose document body is given; the result of the reader.
    bool read(Product& product, const std::string& body)
    {
        // Each call uses the same folder, so a later description takes the place of the earlier
        // one within a test.
        const std::string folder = tmp.file("install");
        // An ASSERT macro returns without a value and does not compile in a function that returns
        // bool. EXPECT records a failed write, and the read below still runs.
        EXPECT_TRUE(writeDescription(folder, body));
        return product.readProductConfig(QString::fromStdString(folder + "/Product.xml.blob"));
    }
};

TEST_F(ProductDescriptionTest, SpecialFoldersEndWithABackslashAndAnUnknownFolderKeepsItsValue)
{
    // Only the closing separator is a backslash; the rest of the path keeps this system's form.
    // Callers can therefore append a name directly, as the last of these four expectations shows.
    EXPECT_EQ(appDataPath(), QString::fromStdString(tmp.file("appdata")) + "\\");
    EXPECT_EQ(commonAppDataPath(), QString::fromStdString(tmp.file("common")) + "\\");
    EXPECT_EQ(documentsPath(), QString::fromStdString(tmp.file("documents")) + "\\");
    EXPECT_EQ(makerDataPath(), QString::fromStdString(tmp.file("appdata")) + "\\Kartello\\");

    ::setenv("VENTORA_APPDATA_DIR", "", 1);
    // The variable is now set but empty. Reading the folders again has to leave the earlier path
    // in place instead of shrinking it to a lone backslash.
    initSpecialFolders();
    EXPECT_EQ(appDataPath(), QString::fromStdString(tmp.file("appdata")) + "\\");
}

TEST_F(ProductDescriptionTest, FolderPathsFollowTheDescriptionAsWritten)
{
    // The key path is the registry path without its leading SOFTWARE part, then a fixed name, then
    // the version suffix. Slashes turn into backslashes in both stored values: the one before
    // Alpen and the one in /3.1. When nothing follows SOFTWARE, or the path is empty, the first
    // part is empty and the result begins with a backslash.
    const struct {
        std::string registryPath;
        std::string suffix;
        // The suffix is raw XML put behind the keys; where it is empty, the version falls back to
        // 2.0.
        QString keyPath;
    } keyCases[] = {
        { "SOFTWARE\\Kartello\\Ventora", "", "Kartello\\Ventora\\Ventora\\2.0" },
        { "SOFTWARE\\Kartello/Alpen", "<REGISTRYVERSIONVALUE>/3.1</REGISTRYVERSIONVALUE>",
            "Kartello\\Alpen\\Ventora\\3.1" },
        { "SOFTWARE", "", "\\Ventora\\2.0" },
        { "", "", "\\Ventora\\2.0" },
    };
    for (const auto& c : keyCases) {
        Product product;
        ASSERT_TRUE(read(product, xmlKeys({ { "REGISTRY_PATH", c.registryPath } }) + c.suffix));
        EXPECT_EQ(product.productKeyPath(), c.keyPath) << c.registryPath;
    }

    Product product;
    ASSERT_TRUE(read(product,
        xmlKeys({ { "USERCONFIGRELATIVEPATH", "\\Kartello\\Ventora\\" }, { "PROJECT_BASE", "Ventora\\Projekte" },
            { "IMPORT_BASE", "Ventora\\Import" }, { "EXPORT_BASE", "Ventora\\Export" },
            { "ROUTINGMARKERPATH", "Kartello\\Marker" } })));
    const QString app = QString::fromStdString(tmp.file("appdata"));
    const QString documents = QString::fromStdString(tmp.file("documents"));
    // The relative path's own leading separator doubles the one of the folder.
    EXPECT_EQ(product.userConfigPath(), app + "\\\\Kartello\\Ventora\\");
    // The folders for the file dialogs in this system's form.
    EXPECT_EQ(product.projectBase(), documents + "/Ventora/Projekte");
    // Neither folder has been created here: the path is formed whether or not it exists.
    EXPECT_EQ(product.importBase(), documents + "/Ventora/Import");
    EXPECT_EQ(product.exportBase(), documents + "/Ventora/Export");
    // Unlike the three bases above, this value is not placed below the documents folder and keeps
    // its backslashes. It is stored without a closing separator, so one is added.
    EXPECT_EQ(product.routingMarkerFolder(), "Kartello\\Marker\\");
}

// Folders derived from stored values take this system's form: backslashes turned, the letter case of
// existing folders found, relative ones below the documents folder, no trailing separator.
TEST_F(ProductDescriptionTest, DerivedFoldersTakeThisSystemsFormBelowTheUsersFolders)
{
    const QString documents = QString::fromStdString(tmp.file("documents"));
    // Projekte has to exist before the table is evaluated, because letter case can only be matched
    // against folders on disk. Import is not created and comes out as it was written.
    ASSERT_TRUE(QDir().mkpath(documents + "/Ventora Demo/Projekte"));
    // The fourth case begins with a plain folder name, Documents, which gets no special treatment
    // and ends up below the documents folder. The /srv case is already absolute, so only its
    // backslash turns. An empty value stays empty and does not become the documents folder.
    const struct {
        QString stored;
        QString local;
    } cases[] = {
        { documentsPath() + "Ventora Demo\\Import\\", documents + "/Ventora Demo/Import" },
        { documentsPath() + "VENTORA DEMO\\projekte\\", documents + "/Ventora Demo/Projekte" },
        { "Ventora Demo\\Projekte\\", documents + "/Ventora Demo/Projekte" },
        { "Documents\\Ventora Demo\\Import\\", documents + "/Documents/Ventora Demo/Import" },
        { "/srv/karten\\Export", "/srv/karten/Export" },
        { documentsPath(), documents },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(localFolderPath(c.stored), c.local) << c.stored.toStdString();
}

TEST_F(ProductDescriptionTest, KeysConvertByTypeAndFallBackToTheirDefaults)
{
    Product product;
    ASSERT_TRUE(read(product,
        xmlKeys({
            { "PRODUCT", "TK50-BY" },
            { "CLVA", "© Landesamt" },
            { "PRODNAME", "Bayern Süd" },
            { "HEIGHTMAP", "dgm\\hoehen.mpf" },
            { "GK_ZONE", "4" },
            { "COORDSYSTEM", "csUTM" },
            { "VERSION_TEXT", "5.0.3" },
            { "MINHEIGHT", "0.1" },
            { "FEATURES", "True" },
            { "SEARCHPOI", "true" },
            { "LINEEDIT", "False" },
            { "DIASHOW", "TRUE" },
            { "PICSIGNTEXSIZE", "12abc" },
            { "DBSEARCHLIMIT", "250" },
            { "MAXEXPORTTILES", " " },
            { "ROUTINGMARKERSIZE2D", "2.5" },
            { "ROUTINGMARKERFONTRECTX", "-3" },
            { "GPSEXPORTCOPYRIGHT", "Karten © K" },
        }) + "<ROUTINGMARKEROFFSET2D X=\"1.5\" Y=\"-2\"/>"));
    EXPECT_EQ(product.productId(), "TK50-BY");
    EXPECT_EQ(QString::fromUtf8(product.copyright()), "© Landesamt");
    EXPECT_EQ(QString::fromUtf8(product.productName()), "Bayern Süd");
    EXPECT_EQ(product.heightMap(), QByteArray("dgm\\hoehen.mpf"));
    EXPECT_EQ(product.gkZone(), 4);
    // The name needs its cs prefix: csUTM gives 2, while plain UTM gives -1 in the test of element
    // lookup below.
    EXPECT_EQ(product.coordSystem(), 2);
    EXPECT_EQ(product.dataVersion(), "5.0.3");
    // 0.1f widened to double is about 0.1000000015, so comparing with the literal 0.1 would fail.
    // The next check pins that difference: parsing in double precision would change the value.
    EXPECT_EQ(product.minHeight(), static_cast<double>(0.1f)) << "numbers are read in single precision";
    EXPECT_NE(product.minHeight(), 0.1);
    EXPECT_TRUE(product.hasFeatures());
    EXPECT_FALSE(product.searchPOI()) << "only \"True\" is true";
    EXPECT_FALSE(product.lineEdit());
    EXPECT_TRUE(product.diashow()) << "\"TRUE\" is no boolean: the default stays";
    EXPECT_EQ(product.picSignTextureSize(), 0) << "12abc is no integer";
    EXPECT_EQ(product.searchLimit(), 250);
    // A value of one blank neither fails the read nor counts as zero.
    EXPECT_EQ(product.maxExportTiles(), -1);
    EXPECT_FLOAT_EQ(product.routingMarkerSize2D(), 2.5f);
    EXPECT_EQ(product.routingMarkerFontRectX(), -3);
    // The offset comes from the X and Y attributes of one element, not from element text, which is
    // why it is appended behind the list of keys.
    EXPECT_EQ(product.routingMarkerOffset2D(), P2D(1.5, -2));
    EXPECT_EQ(QString::fromUtf8(product.gpsExportCopyright()), "Karten © K");

    // Keys that are missing take the defaults of the key table.
    EXPECT_EQ(product.mapName(), QByteArray(""));
    // Qt treats a null and an empty byte array as equal, so the comparison above cannot tell them
    // apart. This check does.
    EXPECT_FALSE(product.mapName().isNull());
    EXPECT_EQ(product.registryVersionSuffix(), "\\2.0");
    EXPECT_TRUE(product.cycleNetworkName());
    EXPECT_TRUE(product.routingOptions());
    EXPECT_TRUE(product.mode3D());
    EXPECT_TRUE(product.hasRegions());
    EXPECT_FALSE(product.readDataFromDVD());
    EXPECT_EQ(product.photoLayerTextureCacheSize(), 1024);
    EXPECT_EQ(product.photoLayerTextureCacheTileSize(), 100);
    EXPECT_EQ(product.searchVersion(), 2);
    EXPECT_EQ(product.windowLayoutFileName(), "WindowLayout");
    EXPECT_EQ(product.routingMarkerFolder(), "Kartello\\");
    EXPECT_EQ(product.routingMarkerFontSize(), 14);
    EXPECT_EQ(product.routingMarkerFontRectY(), 7);
    EXPECT_EQ(product.routingMarkerFontRectWidth(), 29);
    EXPECT_EQ(product.routingMarkerFontRectHeight(), 16);
    EXPECT_FALSE(product.downloadLink().isEmpty());
}

TEST_F(ProductDescriptionTest, KeysAreTheFirstElementOfTheirNameAnywhereInTheDocument)
{
    // In the second case OLD is the text of a COMPATIBLEPRODUCT element, not of a PRODUCT element,
    // so it does not count although the names are similar. The third shows that depth is no
    // obstacle. A coordinate system that is missing or not recognised gives -1.
    const struct {
        std::string body;
        QString productId;
        int coordSystem;
    } cases[] = {
        // A compatible product's identifier before the product's own is taken as the product's.
        { "<COMPATIBLEPRODUCTS>1</COMPATIBLEPRODUCTS>" + listElement("COMPATIBLEPRODUCT", 0, "<PRODUCT>OLD</PRODUCT>")
                + "<PRODUCT>NEW</PRODUCT>",
            "OLD", -1 },
        { "<PRODUCT>NEW</PRODUCT><COMPATIBLEPRODUCT>OLD</COMPATIBLEPRODUCT><COORDSYSTEM>UTM</COORDSYSTEM>", "NEW", -1 },
        { "<Wrapper><Deeper><PRODUCT>NESTED</PRODUCT><COORDSYSTEM>csBMN</COORDSYSTEM></Deeper></Wrapper>", "NESTED",
            5 },
    };
    for (const auto& c : cases) {
        Product product;
        ASSERT_TRUE(read(product, c.body));
        EXPECT_EQ(product.productId(), c.productId) << c.body;
        EXPECT_EQ(product.coordSystem(), c.coordSystem) << c.body;
    }
    Product compatible;
    // The single compatible product and the indexed list are separate values filled from elements
    // of similar name. The list elements are written with index 1 before 0, so the result A, B
    // proves that the index decides, not the position.
    ASSERT_TRUE(read(compatible,
        "<COMPATIBLEPRODUCT>OLD</COMPATIBLEPRODUCT><COMPATIBLEPRODUCTS>2</COMPATIBLEPRODUCTS>"
            + listElement("COMPATIBLEPRODUCT", 1, "<PRODUCT>B</PRODUCT>")
            + listElement("COMPATIBLEPRODUCT", 0, "<PRODUCT>A</PRODUCT>")));
    EXPECT_EQ(compatible.compatibleProduct(), "OLD");
    EXPECT_EQ(compatible.compatibleProducts(), QStringList({ "A", "B" }));
    // Both the single identifier and the list count as compatible. The comparison respects letter
    // case, so old does not match OLD.
    const struct {
        QString id;
        bool compatible;
    } ids[] = { { "OLD", true }, { "A", true }, { "B", true }, { "old", false }, { "C", false }, { "", false } };
    for (const auto& c : ids)
        EXPECT_EQ(compatible.isCompatibleWith(c.id), c.compatible) << c.id.toStdString();
    // An empty identifier names no product, even for a product without compatible products.
    EXPECT_FALSE(Product().isCompatibleWith(QString()));

    // A LANGUAGE element before the top-level texts supplies them.
    Product product;
    // CLVA occurs twice. The one inside LANGUAGE comes first in the document and wins over the
    // top-level text.
    ASSERT_TRUE(read(product,
        "<NUMLANGUAGES>1</NUMLANGUAGES>"
            + listElement("LANGUAGE", 0, "<CLVA>sprachlich</CLVA><DATEN_TEXT>Daten</DATEN_TEXT>")
            + "<CLVA>oben</CLVA>"));
    EXPECT_EQ(product.copyright(), QByteArray("sprachlich"));
    EXPECT_EQ(product.dataText(), "Daten");
}

TEST_F(ProductDescriptionTest, LanguageTable)
{
    // A language count of 0 still leaves one entry: German, with its texts taken from the
    // top-level keys. Code that uses entry 0 relies on this.
    Product single;
    ASSERT_TRUE(read(single,
        xmlKeys({ { "CLVA", "c" }, { "PRODNAME", "p" }, { "NAME_LANG", "n" }, { "DATEN_TEXT", "d" },
            { "NUMLANGUAGES", "0" } })));
    ASSERT_EQ(single.languageCount(), 1);
    EXPECT_EQ(single.languageEntry(0)->name, "Deutsch");
    EXPECT_EQ(single.languageEntry(0)->shortName, "de");
    EXPECT_EQ(single.languageEntry(0)->id, 1031);
    EXPECT_EQ(single.languageTexts()[0].copyright, "c");
    EXPECT_EQ(single.languageTexts()[0].productName, "p");
    EXPECT_EQ(single.languageTexts()[0].productNameInLanguage, "n");
    EXPECT_EQ(single.languageTexts()[0].dataText, "d");

    Product product;
    // The count announces three languages but only indexes 0 and 1 are present, again in reverse
    // order. The table keeps the announced size, and index 2 becomes an empty entry with id 0.
    ASSERT_TRUE(read(product,
        "<NUMLANGUAGES>3</NUMLANGUAGES>"
            + listElement("LANGUAGE", 1,
                xmlKeys({ { "NAME", "English" }, { "SHORTNAME", "en" }, { "INFO", "1033" }, { "PRODNAME", "South" } }))
            + listElement("LANGUAGE", 0,
                xmlKeys({ { "NAME", "Deutsch" }, { "SHORTNAME", "de" }, { "INFO", "1031" }, { "PRODNAME", "Süd" } }))));
    ASSERT_EQ(product.languageCount(), 3);
    EXPECT_EQ(product.languageEntry(1)->shortName, "en");
    EXPECT_EQ(product.languageTexts()[0].productName, "Süd");
    EXPECT_EQ(product.languageEntry(2)->id, 0) << "a missing element gives an empty entry";
    EXPECT_TRUE(product.languageEntry(2)->name.isEmpty());

    // The two lookups differ on purpose in the third case. 0x10000 + 1033 is 66569, whose low 16
    // bits are 1033: languageIndex() finds English at index 1, but languageShortName() finds
    // nothing. Id 0 matches the empty entry at index 2, so its short name is empty but not null,
    // whereas the unknown id 1040 gives -1 and a null string.
    const struct {
        int id;
        int index;
        QString shortName;
    } lookups[] = {
        { 1033, 1, "en" },
        { 1031, 0, "de" },
        { 0x10000 + 1033, 1, QString() },
        { 1040, -1, QString() },
        { 0, 2, "" },
    };
    for (const auto& l : lookups) {
        EXPECT_EQ(product.languageIndex(l.id), l.index) << l.id;
        EXPECT_EQ(product.languageShortName(l.id), l.shortName) << l.id;
        // QString's comparison takes null and empty as equal, so "not found" and "found without a
        // short name" need this separate check.
        EXPECT_EQ(product.languageShortName(l.id).isNull(), l.shortName.isNull()) << l.id;
    }
    // Valid indexes run from 0 to 2 here; one step outside at either end gives a null pointer,
    // which callers have to test for.
    EXPECT_EQ(product.languageEntry(-1), nullptr);
    EXPECT_EQ(product.languageEntry(3), nullptr);
}

TEST_F(ProductDescriptionTest, ListsAreReadByIndexAndDamagedCountsStayWithinTheDocument)
{
    Product product;
    ASSERT_TRUE(read(product,
        "<UPDATECONFIGS>2</UPDATECONFIGS>"
            + listElement("UPDATECONFIG", 1, "<CONFIGRELATIVEPATH>tiles</CONFIGRELATIVEPATH><CONFIG>t.lst</CONFIG>")
            + listElement("UPDATECONFIG", 0, "<CONFIGRELATIVEPATH>db</CONFIGRELATIVEPATH><CONFIG>d.lst</CONFIG>")
            + "<NUMLANGUAGES>2000000000</NUMLANGUAGES><COMPATIBLEPRODUCTS>2147483647</COMPATIBLEPRODUCTS>"));
    // Folders and names are parallel lists: db belongs to d.lst and tiles to t.lst, whatever order
    // the elements were written in.
    EXPECT_EQ(product.updateConfigFolders(), QStringList({ "db", "tiles" }));
    EXPECT_EQ(product.updateConfigNames(), QStringList({ "d.lst", "t.lst" }));
    // No document of a few hundred bytes holds more elements than it has bytes.
    EXPECT_GT(product.languageCount(), 0);
    // Only an upper bound is checked, so the exact limit may change. Taking the stored 2000000000
    // at its word would mean allocating that many entries.
    EXPECT_LT(product.languageCount(), 1000);
    EXPECT_LT(product.compatibleProducts().size(), 1000);
}

TEST_F(ProductDescriptionTest, UnreadableDescriptionsFail)
{
    const std::string folder = tmp.file("bad");
    // Each case damages the description at a later stage than the one before: the file, the
    // container, the entry's name, its content, and last its XML.
    const struct {
        std::string what;
        std::function<void()> make;
    } cases[] = {
        { "no container", [&] { std::filesystem::remove_all(folder); } },
        { "not a container", [&] { writeText(folder + "/Product.xml.blob", "<Root><PRODUCT>X</PRODUCT></Root>"); } },
        { "no Product.xml entry",
            [&] {
                writeContainer(folder + "/Product.xml.blob", { { "Other.xml", "<Root/>" } });
            } },
        { "empty entry",
            [&] {
                writeContainer(folder + "/Product.xml.blob", { { "Product.xml", "" } });
            } },
        { "no XML",
            [&] {
                // PRODUCT is never closed. The identifier X has been passed by the time the
                // mismatch shows, yet the read has to report failure.
                writeContainer(folder + "/Product.xml.blob", { { "Product.xml", "<Root><PRODUCT>X</Root>" } });
            } },
    };
    for (const auto& c : cases) {
        c.make();
        Product product;
        EXPECT_FALSE(product.readProductConfig(QString::fromStdString(folder + "/Product.xml.blob"))) << c.what;
        ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(tmp.path().string())));
        // The first case removed the folder, and setCurrent() fails on a directory that does not
        // exist.
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(folder)));
        // The same Product is used for all three calls, so a failed read must not make a later one
        // succeed.
        EXPECT_FALSE(product.loadDescription()) << c.what;
        EXPECT_FALSE(product.initialize()) << c.what;
    }

    // A compressed entry reads as its plain text.
    ASSERT_TRUE(writeContainer(folder + "/Product.xml.blob",
        { { "Product.xml", "<Root><PRODUCT>PACKED</PRODUCT>" + std::string(500, ' ') + "</Root>" } }, true));
    // The run of 500 blanks gives the compression something to shrink, so the stored bytes really
    // differ from the text.
    Product packed;
    ASSERT_TRUE(packed.readProductConfig(QString::fromStdString(folder + "/Product.xml.blob")));
    EXPECT_EQ(packed.productId(), "PACKED");
}

TEST_F(ProductDescriptionTest, LoadingTakesTheGroundResolutionsAndACopyIsComplete)
{
    const std::string folder = tmp.file("install");
    // The 3D resolution is left out and the export resolution is negative, so loading has to
    // supply both.
    ASSERT_TRUE(writeDescription(folder,
        xmlKeys({ { "PRODUCT", "A" }, { "METERPROPIXELPDAEXPORT", "-4" }, { "REGISTRYVERSIONVALUE", "\\3.0" } })));
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(folder)));
    Product product;
    // Before loading, -1 marks the resolution as not set.
    EXPECT_EQ(product.metersPerPixel3D(), -1);
    ASSERT_TRUE(product.loadDescription());
    EXPECT_EQ(product.metersPerPixel3D(), product.metersPerPixel());
    // The stored -4 does not survive loading; the general resolution takes its place.
    EXPECT_EQ(product.deviceExportMetersPerPixel(), product.metersPerPixel());
    // The stored suffix already has its backslash, and no second one is added.
    EXPECT_EQ(product.registryVersionSuffix(), "\\3.0");

    Product copy;
    copy = product;
    EXPECT_EQ(copy.productId(), "A");
    EXPECT_EQ(copy.languageCount(), 1);
    const Product& alias = copy;
    // The alias names the same object, so this is a self-assignment. An operator that released its
    // own entries before copying would lose the identifier and the language table here.
    copy = alias;
    EXPECT_EQ(copy.productId(), "A");
    EXPECT_EQ(copy.languageCount(), 1);
}

} // namespace
