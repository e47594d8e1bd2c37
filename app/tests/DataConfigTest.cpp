#include "ProductTestSupport.h"

#include "app/Product.h"

#include <gtest/gtest.h>

using namespace producttest;

namespace {

class DataConfigTest : public ProductTest {
protected:
    DataBaseSet read(const std::string& body, bool* ok = nullptr)
    {
        const std::string path = tmp.file("install/data.blob");
        EXPECT_TRUE(writeDataConfig(path, body));
        DataBaseSet set;
        const bool result = Product::readDataConfig(set, QString::fromStdString(path), "/opt/ventora/");
        if (ok)
            *ok = result;
        return set;
    }

    // A product in the installation folder with the description and data configuration bodies,
    // initialised there (its registry lookup fails, which leaves the data bases read).
    Product product(const std::string& description, const std::string& dataConfig)
    {
        const std::string folder = tmp.file("install");
        EXPECT_TRUE(writeDescription(folder, "<DATACONFIGFILENAME>data.blob</DATACONFIGFILENAME>" + description));
        EXPECT_TRUE(writeDataConfig(folder + "/data.blob", dataConfig));
        EXPECT_TRUE(QDir::setCurrent(QString::fromStdString(folder)));
        Product p;
        p.initialize();
        return p;
    }
};

const std::string kTwoBases2D = "<NUMBEROFELEMENTS2D>2</NUMBEROFELEMENTS2D>"
    + listElement("DATA2D", 0,
        xmlKeys({ { "NAME", "TK50" }, { "TRANSLATIONS", "2" }, { "COORD_LU_X", "3500000.5" },
            { "COORD_LU_Y", "5200000" }, { "COORD_RO_X", "3600000" }, { "COORD_RO_Y", "5300000" },
            { "MAP_FILE", "tk50\\tk50.mpf" }, { "MPP", "2.5" }, { "MIN_DIST", "100" }, { "MAX_DIST", "90000" },
            { "EXPORTLEVEL", "3" }, { "EMPP", "5" }, { "COPYRIGHT", "© LVG" }, { "MAPEXPORTCOPYRIGHT", "© LVG Export" },
            { "MAPEXPORT", "True" }, { "SHOWCOPYRIGHT", "True" }, { "BACKGROUND_R", "10" }, { "BACKGROUND_G", "20" },
            { "BACKGROUND_B", "30" } })
            + listElement(
                "TRANSLATION", 0, xmlKeys({ { "LANGID", "1033" }, { "NAME", "Topo 50" }, { "COPYRIGHT", "(c) LVG" } }))
            + listElement(
                "TRANSLATION", 1, xmlKeys({ { "LANGID", "1031" }, { "NAME", "TK 50" }, { "COPYRIGHT", "© LVG" } }))
            + "<VIEWALLPOSITION X=\"1\" Y=\"2\" Z=\"3\"/>")
    + listElement("DATA2D", 1, xmlKeys({ { "NAME", "Übersicht" }, { "MPP", "0.1" } }));

TEST_F(DataConfigTest, BasesAreReadWithTheirKeysAndDefaults)
{
    bool ok = false;
    const DataBaseSet set = read(kTwoBases2D + "<NUMBEROFELEMENTS3D>1</NUMBEROFELEMENTS3D>"
            + listElement("DATA3D", 0,
                xmlKeys({ { "NAME", "DGM" }, { "CONFIGFILENAME", "dgm\\scene.cfg" }, { "MPP", "25" },
                    { "MINEPSMESHQUALITY", "0.5" }, { "MAXEPSMESHQUALITY", "4" }, { "MINHEIGHT", "-10" },
                    { "COPYRIGHT", "© DGM" }, { "TRANSLATIONS", "1" } })
                    + listElement("TRANSLATION", 0,
                        xmlKeys({ { "LANGID", "1033" }, { "NAME", "Terrain" }, { "COPYRIGHT", "(c) DGM" } }))),
        &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(set.bases2D.size(), 2);
    ASSERT_EQ(set.bases3D.size(), 1);

    const DataBasis2D& a = set.bases2D[0];
    EXPECT_EQ(a.name, "TK50");
    EXPECT_EQ(a.nameTranslations, QVector<Translation>({ { 1033, "Topo 50" }, { 1031, "TK 50" } }));
    EXPECT_EQ(a.copyrightTranslations, QVector<Translation>({ { 1033, "(c) LVG" }, { 1031, "© LVG" } }));
    EXPECT_EQ(a.west, static_cast<double>(3500000.5f));
    EXPECT_EQ(a.north, 5300000);
    EXPECT_EQ(a.mapFile, "tk50\\tk50.mpf");
    EXPECT_EQ(a.metersPerPixel, 2.5);
    EXPECT_EQ(a.minDist, 100);
    EXPECT_EQ(a.maxDist, 90000);
    EXPECT_EQ(a.exportLevel, 3);
    EXPECT_EQ(a.exportMetersPerPixel, 5);
    EXPECT_EQ(a.folder, "/opt/ventora/");
    EXPECT_EQ(a.copyright, "© LVG");
    EXPECT_EQ(a.mapExportCopyright, "© LVG Export");
    EXPECT_TRUE(a.mapExport);
    EXPECT_TRUE(a.showCopyright);
    EXPECT_EQ(a.backgroundGreen, 20);
    EXPECT_EQ(a.viewAllPosition, P3D(1, 2, 3));

    // Missing keys: EMPP follows MPP, no export level, a white background.
    const DataBasis2D& b = set.bases2D[1];
    EXPECT_EQ(b.name, "Übersicht");
    EXPECT_EQ(b.exportMetersPerPixel, b.metersPerPixel);
    EXPECT_EQ(b.metersPerPixel, static_cast<double>(0.1f));
    EXPECT_EQ(b.exportLevel, -1);
    EXPECT_EQ(b.backgroundRed, 255);
    EXPECT_EQ(b.backgroundGreen, 255);
    EXPECT_EQ(b.backgroundBlue, 255);
    EXPECT_FALSE(b.showCopyright);
    EXPECT_TRUE(b.nameTranslations.isEmpty());
    EXPECT_EQ(b.viewAllPosition, P3D(0, 0, 0));

    const DataBasis3D& c = set.bases3D[0];
    EXPECT_EQ(c.name, "DGM");
    EXPECT_EQ(c.configFile, "dgm\\scene.cfg");
    EXPECT_EQ(c.metersPerPixel, 25);
    EXPECT_EQ(c.minMeshQuality, 0.5);
    EXPECT_EQ(c.maxMeshQuality, 4);
    EXPECT_EQ(c.minHeight, -10);
    EXPECT_EQ(c.copyright, "© DGM");
    EXPECT_EQ(c.nameTranslations, QVector<Translation>({ { 1033, "Terrain" } }));
    EXPECT_EQ(c.copyrightTranslations, QVector<Translation>({ { 1033, "(c) DGM" } }));
}

TEST_F(DataConfigTest, ElementOrderDecidesWhichTextAKeyFinds)
{
    const DataBaseSet set = read("<NUMBEROFELEMENTS2D>3</NUMBEROFELEMENTS2D>"
        + listElement("DATA2D", 0,
            "<TRANSLATIONS>1</TRANSLATIONS>"
                + listElement(
                    "TRANSLATION", 0, xmlKeys({ { "LANGID", "1033" }, { "NAME", "first" }, { "COPYRIGHT", "tc" } }))
                + xmlKeys({ { "NAME", "own" }, { "COPYRIGHT", "own c" } }))
        +
        // TRANSLATIONS 2 with one element: the second pair is empty, both lists stay alike.
        listElement("DATA2D", 1,
            xmlKeys({ { "NAME", "n" }, { "TRANSLATIONS", "2" } })
                + listElement("TRANSLATION", 0, xmlKeys({ { "LANGID", "1033" }, { "NAME", "e" } }))));
    ASSERT_EQ(set.bases2D.size(), 3);
    EXPECT_EQ(set.bases2D[0].name, "first") << "a TRANSLATION before NAME supplies the name";
    EXPECT_EQ(set.bases2D[0].copyright, "tc") << "the first COPYRIGHT in the element wins";
    EXPECT_EQ(set.bases2D[1].nameTranslations.size(), 2);
    EXPECT_EQ(set.bases2D[1].copyrightTranslations.size(), 2);
    EXPECT_EQ(set.bases2D[1].nameTranslations[1].languageId, 0);
    // A missing element gives a record of defaults.
    EXPECT_TRUE(set.bases2D[2].name.isEmpty());
    EXPECT_EQ(set.bases2D[2].exportLevel, -1);
    EXPECT_EQ(set.bases2D[2].backgroundRed, 255);
}

TEST_F(DataConfigTest, AnUnreadableConfigurationAddsNothing)
{
    const std::string path = tmp.file("install/data.blob");
    const struct {
        std::string what;
        std::function<void()> make;
    } cases[] = {
        { "no container", [&] { std::filesystem::remove(path); } },
        { "no entry",
            [&] {
                writeContainer(path, { { "Product.xml", "<Root/>" } });
            } },
        { "no XML",
            [&] {
                writeContainer(path, { { "Dataconfig.xml", "<Root><NUMBEROFELEMENTS2D>1</Root>" } });
            } },
    };
    for (const auto& c : cases) {
        c.make();
        DataBaseSet set;
        set.bases3D.append(DataBasis3D());
        EXPECT_FALSE(Product::readDataConfig(set, QString::fromStdString(path), "/x/")) << c.what;
        EXPECT_TRUE(set.bases2D.isEmpty()) << c.what;
        EXPECT_EQ(set.bases3D.size(), 1) << c.what;
    }
}

TEST_F(DataConfigTest, SelectingABasisCopiesItsValuesIntoTheProduct)
{
    Product p = product(xmlKeys({ { "CLVA", "Produkt ©" }, { "MINHEIGHT", "7" }, { "PDAEXPORTLEVEL", "9" } }),
        kTwoBases2D + "<NUMBEROFELEMENTS3D>1</NUMBEROFELEMENTS3D>"
            + listElement("DATA3D", 0, xmlKeys({ { "MPP", "25" }, { "MINHEIGHT", "-3" }, { "COPYRIGHT", "3D ©" } })));
    ASSERT_EQ(p.dataBasis2DCount(), 2);
    ASSERT_EQ(p.dataBasis3DCount(), 1);
    EXPECT_EQ(p.loadedDataBases().bases2D.size(), 2);
    EXPECT_EQ(p.dataBasisFolder2D(), QDir::currentPath() + "/");
    EXPECT_EQ(p.dataBasis2D(-1), nullptr);
    EXPECT_EQ(p.dataBasis2D(2), nullptr);
    EXPECT_EQ(p.dataBasis3D(1), nullptr);

    ASSERT_TRUE(p.selectDataBasis2D());
    EXPECT_EQ(p.mapMinX(), static_cast<double>(3500000.5f));
    EXPECT_EQ(p.mapMaxY(), 5300000);
    EXPECT_EQ(p.mapFile(), QByteArray("tk50\\tk50.mpf"));
    EXPECT_EQ(p.metersPerPixel(), 2.5);
    EXPECT_EQ(p.maxDist(), 90000);
    EXPECT_EQ(p.deviceExportLevel(), 3);
    EXPECT_EQ(p.deviceExportMetersPerPixel(), 5);
    EXPECT_TRUE(p.drawCopyright2D());
    EXPECT_EQ(p.backgroundBlue(), 30);
    EXPECT_STREQ(p.copyrightText2D(), "© LVG");

    p.setDataBasis2DIndex(1);
    ASSERT_TRUE(p.selectDataBasis2D());
    EXPECT_EQ(p.deviceExportLevel(), -1);
    p.setDataBasis2DIndex(2);
    EXPECT_FALSE(p.selectDataBasis2D());
    EXPECT_EQ(p.metersPerPixel(), static_cast<double>(0.1f)) << "an index out of range changes nothing";
    EXPECT_STREQ(p.copyrightText2D(), "Produkt ©");
    EXPECT_TRUE(p.dataBasisFolder2D().isNull());

    EXPECT_EQ(p.minHeight(), 7);
    ASSERT_TRUE(p.selectDataBasis3D());
    EXPECT_EQ(p.metersPerPixel3D(), 25);
    EXPECT_EQ(p.minHeight(), -3);
    EXPECT_STREQ(p.copyrightText3D(), "3D ©");
}

TEST_F(DataConfigTest, WithoutDataBasesTheAccessorsAnswerNullAndTheProductCopyright)
{
    for (const std::string& config : { std::string("<NUMBEROFELEMENTS2D>0</NUMBEROFELEMENTS2D>"), std::string() }) {
        Product p = product("<CLVA>nur Produkt</CLVA>", config);
        EXPECT_EQ(p.dataBasis2DCount(), 0);
        EXPECT_EQ(p.dataBasis3DCount(), 0);
        EXPECT_EQ(p.dataBasis2D(0), nullptr);
        EXPECT_STREQ(p.copyrightText2D(), "nur Produkt");
        EXPECT_STREQ(p.copyrightText3D(), "nur Produkt");
        EXPECT_FALSE(p.selectDataBasis3D());
    }
}

TEST_F(DataConfigTest, TheUserLanguageTranslatesTheProductAndItsBases)
{
    FakeServices services;
    setProductServices(&services);
    Product p = product("<NUMLANGUAGES>2</NUMLANGUAGES>"
            + listElement("LANGUAGE", 0, xmlKeys({ { "INFO", "1031" }, { "PRODNAME", "Süd" }, { "CLVA", "©" } }))
            + listElement("LANGUAGE", 1,
                xmlKeys({ { "INFO", "1033" }, { "PRODNAME", "South" }, { "NAME_LANG", "South (en)" }, { "CLVA", "(c)" },
                    { "DATEN_TEXT", "data" }, { "ROUTINGNETNAME", "cycle net" } })),
        kTwoBases2D);

    services.language = 1040; // not in the table: the product texts stay
    p.applyLanguage();
    EXPECT_EQ(p.productName(), QByteArray("Süd")) << "the first PRODNAME of the document";
    EXPECT_EQ(p.dataBasis2D(0)->name, "TK50");

    services.language = 1033;
    p.applyLanguage();
    EXPECT_EQ(p.productName(), QByteArray("South"));
    EXPECT_EQ(p.productNameInLanguage(), QByteArray("South (en)"));
    EXPECT_EQ(p.copyright(), QByteArray("(c)"));
    EXPECT_EQ(p.dataText(), "data");
    EXPECT_EQ(p.routingNetName(), "cycle net");
    EXPECT_EQ(p.dataBasis2D(0)->name, "Topo 50");
    EXPECT_EQ(p.dataBasis2D(0)->copyright, "(c) LVG");
    EXPECT_EQ(p.dataBasis2D(1)->name, "Übersicht");
    EXPECT_EQ(p.loadedDataBases().bases2D[0].name, "TK50") << "the loaded set stays as read";
}

} // namespace
