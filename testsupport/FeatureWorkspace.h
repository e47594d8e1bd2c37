#pragma once

// A working folder for the vector map tests: the program reads "features/features.cfg",
// "Features/designs.cfg", "Features/FeatureData.dbc" and the icons relative to its working folder, so
// a workspace makes a temp folder the working folder for its lifetime. The feature database is
// written through the database layer and the split-file layer, in small parts so that its pages
// cross part seams.

#include "mapdata/blob/LittleEndian.h"
#include "mapdata/db/MultiPartLayer.h"
#include "mapdata/db/SQLPreparedCommand.h"
#include "mapdata/db/SQLiteConnection.h"
#include "mapdata/db/SingleFileLayer.h"
#include "mapdata/labels/SimpleNamePosition.h"
#include "mapdata/shapes/SimpleStreetShape.h"
#include "mapdata/tiles/TreeId.h"
#include "testsupport/ImageFixtures.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace vectormap {

// Part size of the split database files in the tests: a few pages per part.
constexpr std::int64_t testPartSize = 16 * 1024;

inline void registerDatabaseLayers()
{
    ASSERT_TRUE(registerSingleFileLayer());
    ASSERT_TRUE(registerMultiPartLayer());
    setMultiPartSize(testPartSize);
}

inline void writeText(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A street design file with all twelve classes (class c: width 2 at every level, colour (c/12, 0,
// 0)... unless given) and POI designs for the sub-types and icons given.
struct PoiDesignLine {
    int subType;
    std::string icon;
};

inline std::string designsText(
    const std::vector<PoiDesignLine>& pois, const std::string& streetColour = "1 0 0", double width = 3.0)
{
    std::string text = "# designs of the tests\n";
    for (const auto& poi : pois)
        text += "POI\n" + std::to_string(poi.subType) + "\nICONFILE\n" + poi.icon + "\nEND\n-\n";
    for (int c = 1; c <= 12; ++c) {
        text += "STREET\n" + std::to_string(c) + "\n";
        for (int level = 0; level <= 14; ++level)
            text += "WIDTH\n" + std::to_string(level) + " " + std::to_string(width) + "\n";
        text += "BACKCOLOR\n" + streetColour + "\nEND\n-";
        if (c < 12)
            text += "\n";
    }
    return text;
}

// The feature cache database with the tables the vector map, the search engines and the POI category
// tree read. Rows are added through prepared statements of the database layer.
class FeatureDatabaseBuilder {
public:
    FeatureDatabaseBuilder(const std::string& path, bool withZ)
        : withZ(withZ)
    {
        connection.setPath(path.c_str());
        connection.setMultiPart(true);
        EXPECT_TRUE(connection.open()) << path;
        const std::string z = withZ ? ", Z REAL" : "";
        EXPECT_TRUE(connection.execute(
            ("CREATE TABLE FeatureShapes (TreeID INTEGER, Type INTEGER, Data BLOB);"
             "CREATE INDEX ShapeTree ON FeatureShapes (TreeID);"
             "CREATE TABLE StreetNames (NameID INTEGER PRIMARY KEY, Name TEXT);"
             "CREATE TABLE StreetNamePositions (TreeID INTEGER, NameID INTEGER, Data BLOB);"
             "CREATE INDEX NameTree ON StreetNamePositions (TreeID);"
             "CREATE TABLE FeatureCity (FeatureID INTEGER, TreeID INTEGER, AdminLevel INTEGER, Name TEXT, "
             "XGK REAL, YGK REAL"
                + z
                + ");"
                  "CREATE INDEX CityTree ON FeatureCity (TreeID);"
                  "CREATE TABLE FeaturePOI (FeatureID INTEGER, TreeID INTEGER, POIType INTEGER, POISubType INTEGER, "
                  "XGK REAL, YGK REAL"
                + z
                + ", Name TEXT, StreetName TEXT, StreetNum TEXT, StreetSide TEXT, "
                  "VanityCity TEXT, ActualAddress TEXT, Phone TEXT, Zusatz1 TEXT, Zusatz2 TEXT, Population INTEGER, "
                  "X REAL, Y REAL);"
                  "CREATE INDEX PoiTree ON FeaturePOI (TreeID);"
                  "CREATE TABLE POICategory (ID INTEGER, Type INTEGER, SubType INTEGER, Name TEXT, Image TEXT, "
                  "LangID INTEGER);"
                  "BEGIN;")
                .c_str()));
    }
    ~FeatureDatabaseBuilder() { close(); }

    void close()
    {
        if (!connection.isOpen())
            return;
        EXPECT_TRUE(connection.execute("COMMIT;"));
        connection.close();
    }

    void addShape(TreeId tile, int type, const std::vector<P2D>& points)
    {
        SimpleStreetShape shape;
        for (const P2D& p : points)
            shape.addPoint(p);
        addShapeBlob(tile, type, shape.toBlob());
    }
    void addShapeBlob(TreeId tile, int type, const std::vector<std::uint8_t>& blob)
    {
        run("INSERT INTO FeatureShapes (TreeID, Type, Data) VALUES (?, ?, ?)", [&](SQLPreparedCommand& c) {
            return c.bindInt(0, int(tile.getValue())) && c.bindInt(1, type)
                && c.bindBlob(2, blob.data(), int(blob.size()));
        });
    }
    void addStreetName(int nameId, const std::string& name)
    {
        run("INSERT INTO StreetNames (NameID, Name) VALUES (?, ?)",
            [&](SQLPreparedCommand& c) { return c.bindInt(0, nameId) && c.bindText(1, name.c_str()); });
    }
    void addNamePositions(TreeId tile, int nameId, const std::vector<std::uint8_t>& blob)
    {
        run("INSERT INTO StreetNamePositions (TreeID, NameID, Data) VALUES (?, ?, ?)", [&](SQLPreparedCommand& c) {
            return c.bindInt(0, int(tile.getValue())) && c.bindInt(1, nameId)
                && c.bindBlob(2, blob.data(), int(blob.size()));
        });
    }
    void addCity(int id, TreeId tile, int adminLevel, const std::string& name, double x, double y, double z = 0)
    {
        run(withZ ? "INSERT INTO FeatureCity (FeatureID, TreeID, AdminLevel, Name, XGK, YGK, Z) VALUES (?,?,?,?,?,?,?)"
                  : "INSERT INTO FeatureCity (FeatureID, TreeID, AdminLevel, Name, XGK, YGK) VALUES (?,?,?,?,?,?)",
            [&](SQLPreparedCommand& c) {
                return c.bindInt(0, id) && c.bindInt(1, int(tile.getValue())) && c.bindInt(2, adminLevel)
                    && c.bindText(3, name.c_str()) && c.bindDouble(4, x) && c.bindDouble(5, y)
                    && (!withZ || c.bindDouble(6, z));
            });
    }
    void addPOI(int id, TreeId tile, int type, int subType, double x, double y, double z = 0)
    {
        run(withZ ? "INSERT INTO FeaturePOI (FeatureID, TreeID, POIType, POISubType, XGK, YGK, Z) VALUES "
                    "(?,?,?,?,?,?,?)"
                  : "INSERT INTO FeaturePOI (FeatureID, TreeID, POIType, POISubType, XGK, YGK) VALUES (?,?,?,?,?,?)",
            [&](SQLPreparedCommand& c) {
                return c.bindInt(0, id) && c.bindInt(1, int(tile.getValue())) && c.bindInt(2, type)
                    && c.bindInt(3, subType) && c.bindDouble(4, x) && c.bindDouble(5, y)
                    && (!withZ || c.bindDouble(6, z));
            });
    }
    // The detail columns of a POI row that the search engine's detail query reads (a null text is
    // stored as NULL).
    struct PoiDetails {
        const char* name = nullptr;
        const char* streetName = nullptr;
        const char* streetNumber = nullptr;
        const char* vanityCity = nullptr;
        const char* actualAddress = nullptr;
        const char* phone = nullptr;
        int population = 0;
        double x = 0; // geographic
        double y = 0;
    };
    void addPOIDetails(int id, int subType, const PoiDetails& d)
    {
        run("INSERT INTO FeaturePOI (FeatureID, TreeID, POIType, POISubType, XGK, YGK, Name, StreetName, StreetNum, "
            "VanityCity, ActualAddress, Phone, Population, X, Y) VALUES (?,0,0,?,0,0,?,?,?,?,?,?,?,?,?)",
            [&](SQLPreparedCommand& c) {
                const auto text = [&](int parameter, const char* value) { return c.bindText(parameter, value); };
                return c.bindInt(0, id) && c.bindInt(1, subType) && text(2, d.name) && text(3, d.streetName)
                    && text(4, d.streetNumber) && text(5, d.vanityCity) && text(6, d.actualAddress) && text(7, d.phone)
                    && c.bindInt(8, d.population) && c.bindDouble(9, d.x) && c.bindDouble(10, d.y);
            });
    }
    void addCategory(int id, int type, int subType, const std::string& name, int language)
    {
        run("INSERT INTO POICategory (ID, Type, SubType, Name, Image, LangID) VALUES (?,?,?,?,?,?)",
            [&](SQLPreparedCommand& c) {
                return c.bindInt(0, id) && c.bindInt(1, type) && c.bindInt(2, subType) && c.bindText(3, name.c_str())
                    && c.bindText(4, (name + ".png").c_str()) && c.bindInt(5, language);
            });
    }

private:
    template<class Bind> void run(const char* sql, Bind bind)
    {
        std::unique_ptr<SQLPreparedCommand> command(connection.prepare(sql));
        ASSERT_TRUE(command) << sql;
        ASSERT_TRUE(bind(*command));
        ASSERT_TRUE(command->execute()) << sql;
    }

    SQLiteConnection connection;
    bool withZ;
};

// A position blob of simple positions (version 0, count, entries, pad bytes).
inline std::vector<std::uint8_t> positionBlob(const std::vector<SimpleNamePosition>& positions)
{
    std::vector<std::uint8_t> out { 0 };
    LittleEndian::append32(out, static_cast<std::uint32_t>(positions.size()));
    for (const auto& p : positions) {
        const auto payload = p.serialize();
        out.push_back(1);
        out.push_back(static_cast<std::uint8_t>(payload.size()));
        out.insert(out.end(), payload.begin(), payload.end());
    }
    out.insert(out.end(), positions.size(), 0);
    return out;
}

inline SimpleNamePosition namePosition(double x, double y, double dx, double dy, int alignment)
{
    SimpleNamePosition p;
    p.setAnchor(x, y);
    p.setDirection(dx, dy);
    p.setAlignment(alignment);
    return p;
}

class FeatureWorkspace {
public:
    FeatureWorkspace()
        : previous(std::filesystem::current_path())
    {
        registerDatabaseLayers();
        std::filesystem::current_path(folder.path());
        std::filesystem::create_directories("Features/Icons");
        std::filesystem::create_directories("features");
    }
    ~FeatureWorkspace()
    {
        std::error_code ignored;
        std::filesystem::current_path(previous, ignored);
    }
    FeatureWorkspace(const FeatureWorkspace&) = delete;
    FeatureWorkspace& operator=(const FeatureWorkspace&) = delete;

    std::string path(const std::string& relative) const { return folder.file(relative); }

    void writeFeaturesCfg(const std::string& text) { writeText(path("features/features.cfg"), text); }
    void writeDesignsCfg(const std::string& text) { writeText(path("Features/designs.cfg"), text); }
    // A square icon of one colour.
    void writeIcon(const std::string& relative, unsigned char r, unsigned char g, unsigned char b)
    {
        ASSERT_TRUE(imagefixtures::writePng(path(relative), 16, 16, 4, imagefixtures::flat(16, 16, { r, g, b, 255 })));
    }
    std::unique_ptr<FeatureDatabaseBuilder> createDatabase(bool withZ = false)
    {
        return std::make_unique<FeatureDatabaseBuilder>(path("Features/FeatureData.dbc"), withZ);
    }

private:
    TempFolder folder { "vectormap" };
    std::filesystem::path previous;
};

// The designs of the feature tests (one file for all, since the design manager reads it once per
// process): green streets of width 3; red icons for sub-types 7 and 10, a blue one for 8, and for 9
// an icon that does not exist.
inline std::string standardDesigns()
{
    return designsText({ { 7, "Features/Icons/bahnhof.png" }, { 8, "Features/Icons/flughafen.png" },
                           { 9, "Features/Icons/fehlt.png" }, { 10, "Features/Icons/bahnhof.png" } },
        "0 1 0");
}

inline void writeStandardIcons(FeatureWorkspace& workspace)
{
    workspace.writeIcon("Features/Icons/bahnhof.png", 255, 0, 0);
    workspace.writeIcon("Features/Icons/flughafen.png", 0, 0, 255);
}

} // namespace vectormap
