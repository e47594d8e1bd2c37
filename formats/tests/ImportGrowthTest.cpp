// Every importer adds its objects to the tree in time linear in their number: an added line, area or
// folder must not make the key index count the whole tree again before the next object is named.
// A long KML import stays lean while it reads.
#include "formats/tests/FormatTestSupport.h"
#include "geoobjects/ObjectKeyIndex.h"
#include "testsupport/PeakResident.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace import_growth_test {

class ImportGrowthTest : public FormatFixture {
protected:
    // n lines of five points and n areas of four, under one name each ("Weg", "Feld": the importer
    // numbers them), and n points, all selected.
    void buildObjects(int n)
    {
        for (int i = 0; i < n; ++i) {
            for (int kind : { Path::lineType, Path::areaType }) {
                auto* path = new Path(kind);
                manager->addObject(path);
                path->setName(kind == Path::lineType ? "Weg" : "Feld");
                for (int k = 0; k < (kind == Path::lineType ? 5 : 4); ++k) {
                    PathPoint p;
                    p.setGeoPosition(P2D(9.0 + 0.001 * k + 0.0001 * i, 48.0 + 0.001 * (k % 2)));
                    path->appendPoint(p, true);
                }
                path->updateGeometry(false);
                path->setSelected(true);
            }
            point(QStringLiteral("Hütte"), 9.5 + 0.0001 * i, 48.5)->setSelected(true);
        }
    }

    // An overlay of n lines, n areas and n points (Swiss grid metres).
    static QByteArray overlayShapes(int n)
    {
        QByteArray shapes;
        const auto points = [](int i, int count) {
            QByteArray out = "<points>";
            for (int k = 0; k < count; ++k)
                out += "<point x=\"" + QByteArray::number(600000 + 10 * i + k) + "\" y=\""
                    + QByteArray::number(200000 + 10 * (k % 2)) + "\"/>";
            return out + "</points>";
        };
        for (int i = 0; i < n; ++i)
            shapes += "<shape type=\"polyline\" name=\"Weg\">" + points(i, 5)
                + "</shape><shape type=\"polygon\" "
                  "name=\"Feld\">"
                + points(i, 4) + "</shape><shape type=\"waypoint\" name=\"Hütte\">" + points(i, 1) + "</shape>";
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<overlays><overlay version=\"1.0\"><shapes>" + shapes
            + "</shapes></overlay></overlays>\n";
    }

    // How many objects the key index counted again during an import of the file.
    std::uint64_t recountedByImport(int type, const QString& path)
    {
        manager->clear();
        const std::uint64_t before = ObjectKeyIndex::instance().objectsRecounted();
        EXPECT_TRUE(importer->importFile(type, path)) << path.toStdString();
        return ObjectKeyIndex::instance().objectsRecounted() - before;
    }
};

// A KML of n placemarks with a five-point line each, imported through the factory; the best of the
// tries' times in seconds.
double kmlLineImportSeconds(FormatFixture& fixture, const QString& file, int n, int tries)
{
    QByteArray kml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document>\n";
    for (int i = 0; i < n; ++i) {
        kml += "<Placemark><name>Etappe</name><LineString><coordinates>";
        for (int k = 0; k < 5; ++k)
            kml += QByteArray::number(9.0 + 0.001 * k + 0.00001 * i, 'f', 6) + ","
                + QByteArray::number(48.0 + 0.001 * (k % 2), 'f', 6) + ",0 ";
        kml += "</coordinates></LineString></Placemark>\n";
    }
    kml += "</Document></kml>\n";
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(kml);
    out.close();
    double best = 1e9;
    for (int t = 0; t < tries; ++t) {
        GeoObjectManager::instance()->clear();
        QElapsedTimer timer;
        timer.start();
        EXPECT_TRUE(FormatFactory::importInstance()->importFile(2, file));
        best = std::min(best, timer.nsecsElapsed() / 1e9);
        EXPECT_EQ(GeoObjectManager::instance()->topLevelCount(), n);
    }
    return best;
}

TEST_F(ImportGrowthTest, NoImporterCountsTheTreeAgainPerObject)
{
    // Export index, import index, file: what each format writes of lines, areas and points (-1: the
    // program writes no such files, the case writes them).
    struct Case {
        int exportType;
        int importType;
        const char* file;
    };
    const Case cases[] = {
        { 0, 0, "objects.gpx" },
        { 1, 1, "objects.ovl" },
        { 2, 2, "objects.kml" },
        { 9, 10, "objects.kmz" },
        { -1, 6, "objects.xol" },
        { 7, 9, "objects.crs" },
        { 10, 11, "objects.tcx" },
    };
    const int n = 150;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        manager->clear();
        buildObjects(n);
        if (c.exportType < 0)
            put(c.file, overlayShapes(n));
        else
            ASSERT_TRUE(exporter->exportObjects(c.exportType, file(c.file))) << exporter->status();
        const std::uint64_t recounted = recountedByImport(c.importType, file(c.file));
        const int imported = manager->objectCount();
        EXPECT_GE(imported, n);
        // Counting the tree once per object added gives about imported^2 / 2.
        EXPECT_LE(recounted, static_cast<std::uint64_t>(imported)) << imported << " objects imported";
        EXPECT_TRUE(ObjectKeyIndex::instance().agreesWith(manager->topLevelObjects()));
    }
}

TEST_F(ImportGrowthTest, FourTimesTheKmlLinesTakeAtMostEightTimesTheTime)
{
    // Sizes at which a count of the tree per line is unmistakable (it took x28 for x4 here), the
    // larger tried again before it counts as too slow on a loaded machine.
    const int n = 2000;
    const double small = kmlLineImportSeconds(*this, file("lines-small.kml"), n, 3);
    double large = kmlLineImportSeconds(*this, file("lines-large.kml"), 4 * n, 1);
    if (large > 8 * small)
        large = std::min(large, kmlLineImportSeconds(*this, file("lines-large.kml"), 4 * n, 2));
    EXPECT_LE(large, 8 * small) << n << " lines: " << small << " s, " << 4 * n << " lines: " << large << " s";
    // The names numbered as the rule gives, the last one included.
    EXPECT_EQ(manager->topLevelAt(4 * n - 1)->name(), QStringLiteral("Etappe (%1)").arg(4 * n - 1));
}

// The peak resident growth of an import of many point placemarks, in a process of its own: an
// element tree of an object and two strings per element peaked at 3.6 KB a placemark where the
// point objects keep 2.2 KB.
TEST_F(ImportGrowthTest, AKmlOfManyPlacemarksPeaksBelowThreeKilobytesEach)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's own bookkeeping adds to every allocation";
#endif
    const int n = 20000;
    QByteArray kml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml><Document>\n";
    for (int i = 0; i < n; ++i)
        kml += "<Placemark>\n <name>Hütte " + QByteArray::number(i)
            + "</name>\n <description>Rast- und Aussichtspunkt am Weg</description>\n <Point><coordinates>"
            + QByteArray::number(9.0 + (i % 1000) * 0.0004, 'f', 6) + ","
            + QByteArray::number(48.0 + (i / 1000) * 0.0004, 'f', 6) + ",512</coordinates></Point>\n</Placemark>\n";
    put("many.kml", kml + "</Document></kml>\n");
    put("one.kml",
        "<kml><Placemark><name>Erste</name><Point><coordinates>9,48</coordinates></Point></Placemark></kml>");
    kml.clear();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // The sign font is loaded once, with the first point object.
            const bool first = importer->importFile(2, file("one.kml"));
            manager->clear();
            // "5" sets the peak back to what is resident now.
            std::ofstream("/proc/self/clear_refs") << "5";
            const double before = static_cast<double>(peakresident::bytes());
            const bool imported = importer->importFile(2, file("many.kml")) && manager->topLevelCount() == n;
            const double perPlacemark = (static_cast<double>(peakresident::bytes()) - before) / n;
            std::fprintf(stderr, "imported %d, peak %.0f B a placemark\n", imported ? 1 : 0, perPlacemark);
            std::exit(first && imported && before > 0 && perPlacemark < 3000 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "B a placemark");
}

} // namespace import_growth_test
