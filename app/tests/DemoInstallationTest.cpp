#include "ProductTestSupport.h"

#include "app/ElevationLoading.h"
#include "app/VersionControl.h"
#include "app/demo/DemoInstallation.h"
#include "app/demo/QmFile.h"
#include "engine3d/core/ElevationModel.h"
#include "engine3d/imagefiles/PictureLoader.h"

#include <QImageReader>
#include <QTranslator>

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace producttest;

namespace {

TEST(QmFileTest, TheTranslatorFindsEveryMessageByContextAndSource)
{
    TempFolder folder("qm");
    const QString path = QString::fromStdString(folder.file("t.qm"));
    const std::vector<QmMessage> messages = {
        { "main", "Fehler", "Error" },
        { "IdleLoop", "Fehler", "Failure" }, // the same source in another context
        { "main", "Übersetzungsdatei '", "Translation file '" },
        { "WinPyrel", "3D-Ansicht", "3D view ✓" },
    };
    ASSERT_TRUE(writeQmFile(path, messages));
    QTranslator translator;
    ASSERT_TRUE(translator.load(path));
    for (const QmMessage& m : messages)
        EXPECT_EQ(translator.translate(m.context.toUtf8().constData(), m.source.toUtf8().constData()), m.translation)
            << m.source.toStdString();
    EXPECT_TRUE(translator.translate("main", "Warnung").isEmpty());
    EXPECT_TRUE(translator.translate("other", "Fehler").isEmpty());
    EXPECT_FALSE(writeQmFile(QString::fromStdString(folder.file("no/such/t.qm")), messages));
}

class DemoInstallationTest : public ProductTest { };

TEST_F(DemoInstallationTest, TheProductReadersAcceptTheDemo)
{
    demo::InstallationOptions options;
    options.folder = QString::fromStdString(tmp.file("Ventora"));
    options.registryKey = QString::fromStdString(registryBase) + "\\Demo";
    std::string error;
    ASSERT_TRUE(demo::writeInstallation(options, testRegistry(), error)) << error;

    ASSERT_TRUE(QDir::setCurrent(options.folder));
    VersionControl vc;
    ASSERT_TRUE(vc.readProductList(QStringLiteral("ProductsList.xml"))) << vc.takeErrorMessage().toStdString();
    EXPECT_EQ(vc.productId(), "VENTORADEMO");
    EXPECT_EQ(vc.languageCount(), 2);
    EXPECT_EQ(vc.languageShortName(1033), "en");
    EXPECT_EQ(vc.availableRegionCount(), 1);
    ASSERT_EQ(vc.dataBasis2DCount(), 1);
    EXPECT_EQ(vc.dataBasis2D(0)->mapFile, "maps\\demo.jp2");
    ASSERT_EQ(vc.dataBasis3DCount(), 1);
    EXPECT_EQ(QString::fromUtf8(vc.heightBase()), "dgm\\");
    ASSERT_EQ(vc.fileMappings().size(), 1);
    EXPECT_TRUE(vc.fileMappings()[0].realFile.endsWith("region.db"));

    // Translations, splash, terrain and features.
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral("ventora_en.qm")));
    EXPECT_EQ(english.translate("IdleLoop", "Kann ProfilDaten nicht laden."), "Cannot load the elevation data.");
    QTranslator german;
    EXPECT_TRUE(german.load(QStringLiteral("ventora_de.qm")));
    QImageReader splash(QStringLiteral("titel_de.f3d"));
    splash.setDecideFormatFromContent(true);
    const QImage picture = splash.read();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixel(2, 2) & 0xffffff, demo::demoSplashRgb);
    ASSERT_TRUE(loadElevationModel(QStringLiteral("dgm\\"), QStringLiteral("hoehe.hdr")));
    const BBox2D area = demo::demoArea();
    const P2D centre((area.min.x + area.max.x) / 2, (area.min.y + area.max.y) / 2);
    EXPECT_NEAR(ElevationModel::instance()->heightAt(centre.x, centre.y), demo::demoHeight(centre.x, centre.y), 25.0);
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral("maps/demo.jp2")));
    // The 2D view's GPS marker, 3D camera icon and photo layer icon: RGBA pictures.
    for (const char* picture : { "gps_tex.tif", "camera_tex.tif", "locr.tif" }) {
        const PicturePtr read = loadPicture(picture);
        ASSERT_NE(read, nullptr) << picture;
        EXPECT_EQ(read->channels, 4) << picture;
        EXPECT_EQ(read->width, 64) << picture;
    }
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral("features/features.cfg")));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2("features/FeatureData.dbc", &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT (SELECT COUNT(*) FROM FeaturePOI) + (SELECT COUNT(*) FROM FeatureCity)",
                  -1, &count, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 7);
    sqlite3_finalize(count);
    sqlite3_close(db);
}

} // namespace
