#include "ProductTestSupport.h"

#include "app/ElevationLoading.h"
#include "app/VersionControl.h"
#include "app/demo/DemoInstallation.h"
#include "app/demo/QmFile.h"
#include "engine3d/core/ElevationModel.h"
#include "engine3d/imagefiles/PictureLoader.h"
#include "geoobjects/coords/CoordTransform.h"
#include "mapdata/designs/FeatureDesignManager.h"
#include "mapdata/shapes/SimpleStreetShape.h"
#include "platform/paths/FilePath.h"

#include <QImageReader>
#include <QTranslator>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>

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

// The demo's map position (Gauss-Krueger zone 3) of a geographic one, as the program converts it.
P2D demoMapPosition(double longitude, double latitude)
{
    CoordTransform transform;
    transform.setupWgs84ToGk();
    double easting = 0, northing = 0;
    transform.geoToGk(9, latitude, longitude, easting, northing);
    return P2D(easting, northing);
}

// Runs the query and hands each row to the visitor; false when it cannot be prepared.
bool eachRow(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& visit)
{
    sqlite3_stmt* row = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &row, nullptr) != SQLITE_OK)
        return false;
    while (sqlite3_step(row) == SQLITE_ROW)
        visit(row);
    sqlite3_finalize(row);
    return true;
}

QByteArray columnText(sqlite3_stmt* row, int column)
{
    return QByteArray(
        reinterpret_cast<const char*>(sqlite3_column_text(row, column)), sqlite3_column_bytes(row, column));
}

TEST_F(DemoInstallationTest, TheDesignsAndSearchTablesAgreeWithTheMapAndTheStreetGraph)
{
    demo::InstallationOptions options;
    options.folder = QString::fromStdString(tmp.file("Ventora"));
    options.registryKey = QString::fromStdString(registryBase) + "\\Demo";
    std::string error;
    ASSERT_TRUE(demo::writeInstallation(options, testRegistry(), error)) << error;
    ASSERT_TRUE(QDir::setCurrent(options.folder));

    // The design file under the name the feature manager reads it by: a street design for every
    // road class, a POI design with an icon on the disk for every POI sub-type of the database.
    FeatureDesignManager designs;
    ASSERT_TRUE(designs.readConfig(FeatureDesignManager::defaultConfigName));
    for (int roadClass = 1; roadClass <= FeatureDesignManager::streetClassCount; ++roadClass)
        EXPECT_NE(designs.getStreetDesign(roadClass), nullptr) << roadClass;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2("features/FeatureData.dbc", &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    int pois = 0;
    ASSERT_TRUE(eachRow(db, "SELECT DISTINCT POISubType FROM FeaturePOI", [&](sqlite3_stmt* row) {
        ++pois;
        const FeaturePOIDesign* design = designs.getDesign(static_cast<std::uint32_t>(sqlite3_column_int(row, 0)));
        ASSERT_NE(design, nullptr) << sqlite3_column_int(row, 0);
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(platform::resolveFilePath(design->getIconFile()))))
            << design->getIconFile();
    }));
    EXPECT_GT(pois, 0);
    // The search marks' icons.
    for (const char* icon : { "Features/Icons/suchmarke.png", "Features/Icons/house.png" })
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(platform::resolveFilePath(icon)))) << icon;

    // Each place of the search tables lies where the map draws it, its postal code too.
    int places = 0;
    ASSERT_TRUE(eachRow(db,
        "SELECT c.XGK, c.YGK, a.X, a.Y, p.X, p.Y, k.Name, a.Name FROM FeatureCity c JOIN AdminBndy a ON a.Name = "
        "c.Name JOIN PLZ p ON p.AREA_ID = a.AreaID JOIN AdmBndyNameIndex k ON k.AdminBndyID = a.AdminBndyID AND "
        "length(k.Name) = length(a.Name)",
        [&](sqlite3_stmt* row) {
            ++places;
            const P2D drawn(sqlite3_column_double(row, 0), sqlite3_column_double(row, 1));
            for (int column : { 2, 4 }) {
                const P2D found
                    = demoMapPosition(sqlite3_column_double(row, column), sqlite3_column_double(row, column + 1));
                EXPECT_NEAR(found.x, drawn.x, 1.0) << columnText(row, 7).constData() << " column " << column;
                EXPECT_NEAR(found.y, drawn.y, 1.0) << columnText(row, 7).constData() << " column " << column;
            }
            EXPECT_EQ(columnText(row, 6), columnText(row, 7).toLower());
        }));
    EXPECT_EQ(places, 3);

    // Each street segment: a named street with its name key, a place, house numbers on both sides,
    // its reference position in the middle of its line, the line an edge of the street graph, listed
    // in the tiles of the street search.
    std::set<std::pair<long long, long long>> nodes;
    ASSERT_TRUE(eachRow(db, "SELECT lon, lat FROM FeatureStreetSpecialR", [&](sqlite3_stmt* row) {
        nodes.insert({ std::llround(sqlite3_column_double(row, 0)), std::llround(sqlite3_column_double(row, 1)) });
    }));
    int segments = 0;
    ASSERT_TRUE(eachRow(db,
        "SELECT s.ID, n.Name, k.Name, s.LeftArea, s.LeftStartNumber, s.LeftEndNumber, s.RightStartNumber, "
        "s.RightEndNumber, s.X, s.Y, s.VecData, (SELECT COUNT(*) FROM FeatureStreet_TreeID t WHERE t.to_id = s.ID), "
        "(SELECT COUNT(*) FROM AdminBndy a WHERE a.AreaID = s.LeftArea) FROM FeatureStreet s JOIN StreetNames n ON "
        "n.NameID = s.NameID JOIN StreetNamesNameIndex k ON k.NameID = s.NameID AND length(k.Name) = length(n.Name) "
        "WHERE s.NameID > 1",
        [&](sqlite3_stmt* row) {
            ++segments;
            const int id = sqlite3_column_int(row, 0);
            EXPECT_EQ(columnText(row, 2), QString::fromLatin1(columnText(row, 1)).toLower().toLatin1()) << id;
            EXPECT_EQ(sqlite3_column_int(row, 12), 1) << id;
            EXPECT_EQ(sqlite3_column_int(row, 4) % 2, 1) << id << ": odd numbers on the left";
            EXPECT_EQ(sqlite3_column_int(row, 6) % 2, 0) << id << ": even numbers on the right";
            EXPECT_LT(sqlite3_column_int(row, 4), sqlite3_column_int(row, 5)) << id;
            EXPECT_LT(sqlite3_column_int(row, 6), sqlite3_column_int(row, 7)) << id;
            SimpleStreetShape shape;
            shape.readBlob(sqlite3_column_blob(row, 10), sqlite3_column_bytes(row, 10));
            ASSERT_EQ(shape.getPointCount(), 2) << id;
            for (unsigned i = 0; i < 2; ++i) {
                const P2D end = shape.getPoint(i);
                EXPECT_EQ(nodes.count({ std::llround(end.x), std::llround(end.y) }), 1u)
                    << id << ": no node of the graph";
            }
            const P2D middle = demoMapPosition(sqlite3_column_double(row, 8), sqlite3_column_double(row, 9));
            EXPECT_NEAR(middle.x, (shape.getPoint(0).x + shape.getPoint(1).x) / 2, 1.0) << id;
            EXPECT_NEAR(middle.y, (shape.getPoint(0).y + shape.getPoint(1).y) / 2, 1.0) << id;
            EXPECT_GT(sqlite3_column_int(row, 11), 0) << id;
        }));
    EXPECT_GE(segments, 4);

    // The name keys of each place and street are the beginnings of its lower-cased name, from its first
    // letter to the whole name: the searches find a name by equality with a key, the type-ahead by what
    // has been typed of it.
    for (const char* sql : { "SELECT a.Name, k.Name FROM AdminBndy a JOIN AdmBndyNameIndex k ON k.AdminBndyID = "
                             "a.AdminBndyID",
             "SELECT n.Name, k.Name FROM StreetNames n JOIN StreetNamesNameIndex k ON k.NameID = n.NameID WHERE "
             "n.NameID > 1" }) {
        std::map<QByteArray, std::set<QByteArray>> keys;
        ASSERT_TRUE(eachRow(db, sql, [&](sqlite3_stmt* row) { keys[columnText(row, 0)].insert(columnText(row, 1)); }));
        EXPECT_FALSE(keys.empty()) << sql;
        for (const auto& [name, found] : keys) {
            const QByteArray lower = QString::fromLatin1(name).toLower().toLatin1();
            std::set<QByteArray> beginnings;
            for (int n = 1; n <= lower.size(); ++n)
                beginnings.insert(lower.left(n));
            EXPECT_EQ(found, beginnings) << name.constData();
        }
    }
    sqlite3_close(db);
}

} // namespace
