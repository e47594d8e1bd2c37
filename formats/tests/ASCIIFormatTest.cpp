/*
 * Writes small coordinate texts to files, reads them with import type 5 and looks at the one path
 * that results, then goes the other way with export types 4 (latitude, longitude) and 5 (LUREF).
 * Import and export types are numbered separately: export type 5 writes LUREF, while import type 5
 * takes lines of both systems. Results are read from the shared manager, so readText empties it
 * before it imports.
 */
#include "formats/ascii/ASCIIFormat.h"

#include "formats/tests/FormatTestSupport.h"

namespace {

class ASCIIFormatTest : public FormatFixture {
protected:
    // The one path read from the text, or null when the import failed.
    Path* readText(const QByteArray& text, const QString& name = "in.txt")
    {
        // Objects left by an earlier read or by track() would otherwise be counted in the size
        // test below.
        manager->clear();
        put(name, text);
        if (!importer->importFile(5, file(name)))
            return nullptr;
        // An import that succeeds but leaves no object, or several, gives null as well. The cast
        // is unchecked and relies on this importer making paths.
        return manager->allObjects().size() == 1 ? static_cast<Path*>(manager->allObjects().first()) : nullptr;
    }
};

TEST_F(ASCIIFormatTest, SeparatorsAndLines)
{
    // The text gives latitude before longitude, so lat0 is compared with y and lon0 with x. One
    // bad line fails the whole file: 50.5,7.25 followed by 0,7.25 imports nothing. Short lines
    // such as 1,2 are skipped, and a file that is empty or holds comments alone succeeds with an
    // empty path.
    const struct {
        const char* what;
        QByteArray text;
        int points; // -1: the import fails with 24
        double lat0, lon0;
    } cases[] = {
        { "comma", "50.5,7.25\r\n51,8\r\n", 2, 50.5, 7.25 },
        { "semicolon with a third value", "50.5;7.25;310\n51;8;1\n", 2, 50.5, 7.25 },
        { "single spaces", "50.5 7.25\n5.1e1 8\n", 2, 50.5, 7.25 },
        { "leading blank spoils the space", " 50.5 7.25\n", -1, 0, 0 },
        { "leading blank with a comma", " 50.5 , 7.25\n", 1, 50.5, 7.25 },
        { "tab with two values", "50.5\t7.25\n", 1, 50.5, 7.25 },
        { "tab with three values", "50.5\t7.25\t310\n", -1, 0, 0 },
        { "colon", "50.5:7.25\n", 1, 50.5, 7.25 },
        { "vertical bar", "50.5|7.25\n", 1, 50.5, 7.25 },
        { "a zero fails every separator", "50.5,7.25\n0,7.25\n", -1, 0, 0 },
        { "comments and short lines", "# Kopf\n  ; x,y\n*\n1,2\n\n50.5,7.25\n", 1, 50.5, 7.25 },
        { "empty", "", 0, 0, 0 },
        { "only comments", "#a,b\n#c\n", 0, 0, 0 },
        { "text", "Breite,Länge\n", -1, 0, 0 },
    };
    for (const auto& c : cases) {
        Path* path = readText(c.text);
        if (c.points < 0) {
            EXPECT_EQ(path, nullptr) << c.what;
            EXPECT_EQ(importer->status(), 24) << c.what;
            // A failed read leaves nothing behind, not even the lines that were good before the
            // bad one.
            EXPECT_TRUE(manager->allObjects().isEmpty()) << c.what;
            continue;
        }
        ASSERT_NE(path, nullptr) << c.what << " " << importer->status();
        EXPECT_EQ(importer->status(), 0);
        ASSERT_EQ(path->pointCount(), c.points) << c.what;
        if (c.points > 0) {
            EXPECT_DOUBLE_EQ(path->pointAt(0)->geoPosition().y, c.lat0) << c.what;
            EXPECT_DOUBLE_EQ(path->pointAt(0)->geoPosition().x, c.lon0) << c.what;
            EXPECT_EQ(path->currentPointIndex(), 0) << c.what;
            EXPECT_TRUE(path->isPointSelected(0)) << c.what;
            // The third value, 310 in the semicolon row, is not taken as a height.
            EXPECT_FALSE(path->pointAt(0)->hasHeight()) << c.what;
        }
    }
    // Each line once set aside the whole budget of 51 MB: 200,000 lines took minutes.
    Path* many = readText(QByteArray("50.5,7.25\n").repeated(200000));
    ASSERT_NE(many, nullptr);
    EXPECT_EQ(many->pointCount(), 200000);
    // A comment of 200,000 characters is read whole across its pieces.
    Path* wide = readText("#" + QByteArray(200000, 'x') + "\n50.5,7.25\n");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->pointCount(), 1);
    // The extension is matched without regard to case; the same text under .csv is refused with
    // 23.
    EXPECT_NE(readText("50.5,7.25\n", "TRACK.TXT"), nullptr);
    EXPECT_EQ(readText("50.5,7.25\n", "track.csv"), nullptr);
    EXPECT_EQ(importer->status(), 23);
    EXPECT_FALSE(importer->importFile(5, file("missing.txt")));
    // A missing file gives the same 24 as unreadable text, so the status does not tell the two
    // apart.
    EXPECT_EQ(importer->status(), 24);
}

// Geographic and LUREF lines mix in one file; each export type writes its own system and reads back.
TEST_F(ASCIIFormatTest, BothSystemsRoundTrip)
{
    // The LUREF line holds easting before northing, the geographic line latitude before longitude.
    Path* read = readText("75000.5,80000.25\n49.75,6.1\n");
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->pointCount(), 2);
    double lon = 0, lat = 0;
    CoordManager::instance()->systemToGeo(75000.5, 80000.25, csLUREF, -1, lon, lat);
    EXPECT_DOUBLE_EQ(read->pointAt(0)->geoPosition().x, lon);
    EXPECT_DOUBLE_EQ(read->pointAt(0)->geoPosition().y, lat);
    // The expected values above come from the program's own conversion, so these wide bounds are
    // what would show swapped axes or a wrong region.
    EXPECT_NEAR(lon, 6.1, 0.3);
    EXPECT_NEAR(lat, 49.6, 0.3);

    manager->clear();
    Path* path = track("Runde", { P2D(6.13, 49.61), P2D(6.2, 49.7) });
    path->setSelected(true);
    ASSERT_TRUE(exporter->exportObjects(4, file("geo.txt")));
    EXPECT_EQ(get("geo.txt"), QByteArray("49.61000000,6.13000000\r\n49.70000000,6.20000000\r\n"));
    ASSERT_TRUE(exporter->exportObjects(5, file("luref.txt")));
    const QByteArray luref = get("luref.txt");
    double e = 0, n = 0;
    CoordManager::instance()->geoToSystem(6.13, 49.61, csLUREF, -1, e, n);
    // Only the first line is compared as text; the second point is checked by reading the file
    // back.
    EXPECT_TRUE(luref.startsWith(QByteArray::number(e, 'f', 8) + "," + QByteArray::number(n, 'f', 8) + "\r\n"))
        << luref.toStdString();
    Path* back = readText(luref);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->pointCount(), 2);
    EXPECT_NEAR(back->pointAt(1)->geoPosition().x, 6.2, 1e-7);
    EXPECT_NEAR(back->pointAt(1)->geoPosition().y, 49.7, 1e-7);
}

TEST_F(ASCIIFormatTest, ExportNamesAndFailures)
{
    // A selection without a path gives 11, in contrast to the 10 below for no selection at all.
    point("Gipfel", 8, 47)->setSelected(true);
    EXPECT_FALSE(exporter->exportObjects(4, file("one.txt")));
    EXPECT_EQ(exporter->status(), 11);
    EXPECT_FALSE(QFile::exists(file("one.txt")));
    track("A", { P2D(8, 47) })->setSelected(true);
    track("B", { P2D(9, 48), P2D(9.5, 48.5) })->setSelected(true);
    // Two selected paths go to two files. The name is cut at its first dot before the number is
    // added, so tour.v2.txt becomes tour_1.txt and tour_2.txt. The point, still selected, is
    // skipped and takes no number.
    ASSERT_TRUE(exporter->exportObjects(4, file("tour.v2.txt")));
    EXPECT_EQ(exporter->status(), 0);
    EXPECT_FALSE(QFile::exists(file("tour.v2.txt")));
    EXPECT_EQ(get("tour_1.txt"), QByteArray("47.00000000,8.00000000\r\n"));
    EXPECT_EQ(get("tour_2.txt"), QByteArray("48.00000000,9.00000000\r\n48.50000000,9.50000000\r\n"));
    // A file that cannot be made is told as such, by the name it was to have.
    EXPECT_FALSE(exporter->exportObjects(4, file("no/such/tour.txt")));
    EXPECT_EQ(exporter->status(), 20);
    EXPECT_EQ(exporter->failedFile(), file("no/such/tour_1.txt"));
    manager->setAllSelected(false);
    EXPECT_FALSE(exporter->exportObjects(5, file("none.txt")));
    EXPECT_EQ(exporter->status(), 10);
    // The call returns false yet leaves status 0, so a caller has to look at the result and not at
    // the status alone.
    EXPECT_FALSE(exporter->exportObject(4, file("single.txt"), manager->allObjects().first()));
    EXPECT_EQ(exporter->status(), 0);
}

} // namespace
