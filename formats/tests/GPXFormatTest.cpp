#include "formats/gpx/GPXFormat.h"
#include "formats/gpx/GPXStreamReader.h"
#include "geoobjects/xml/XmlSource.h"

#include "formats/tests/FormatTestSupport.h"
#include "testsupport/FileSizeLimit.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <random>

namespace {

class GPXFormatTest : public FormatFixture { };

const char* const kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                            "<gpx version=\"1.1\" creator=\"Kartello Trailboard\"\n"
                            "     xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                            "     xmlns=\"http://www.topografix.com/GPX/1/1\">\n";

} // namespace

TEST_F(GPXFormatTest, WritesTheLayoutLineForLine)
{
    POI* poi = point("A&B<C", 9.5, 49.25);
    poi->setText(2, QString::fromUtf8("Gipfel Ω"));
    Path* path = track("Runde", { P2D(9.5, 49.25), P2D(-0.5, -33.75) });
    path->pointAt(1)->setSpeed(3.5);
    poi->setSelected(true);
    path->setSelected(true);
    ASSERT_TRUE(exporter->exportObjects(0, file("a.gpx")));
    EXPECT_EQ(exporter->status(), 0);
    const QByteArray expected = QByteArray(kHeader)
        + "  <wpt\n    lat=\"49.25\"\n    lon=\"9.5\">\n    <name>A&amp;B&lt;C</name>\n    <cmt>"
        + QString::fromUtf8("Gipfel Ω").toUtf8() + "</cmt>\n  </wpt>\n"
        + "  <trk>\n    <name>Runde</name>\n    <trkseg>\n"
          "      <trkpt lat=\"49.250000000\" lon=\"9.500000000\">\n        <ele>100.2</ele>\n      </trkpt>\n"
          "      <trkpt lat=\"-33.750000000\" lon=\"-0.500000000\">\n        <ele>100.2</ele>\n"
          "        <extensions><speed>3.50</speed></extensions>\n      </trkpt>\n"
          "    </trkseg>\n  </trk>\n</gpx>\n";
    EXPECT_EQ(get("a.gpx"), expected);

    // Read back: the same names, texts in full Unicode, positions west and south of 0.
    manager->clear();
    ASSERT_TRUE(importer->importFile(0, file("a.gpx")));
    EXPECT_EQ(names(), QStringList({ "A&B<C", "Runde" }));
    bool ok = false;
    EXPECT_EQ(static_cast<POI*>(manager->allObjects().at(0))->text(0, ok), QString::fromUtf8("Gipfel Ω"));
    const Path* read = static_cast<Path*>(manager->allObjects().at(1));
    ASSERT_EQ(read->pointCount(), 2);
    EXPECT_NEAR(read->pointAt(1)->geoPosition().x, -0.5, 1e-9);
    EXPECT_DOUBLE_EQ(read->pointAt(1)->speed(), 3.5);

    // Single objects, and what is refused.
    EXPECT_TRUE(exporter->exportObject(0, file("one.gpx"), manager->allObjects().at(1))); // the path read back
    EXPECT_FALSE(exporter->exportObject(0, file("none.gpx"), nullptr));
    EXPECT_EQ(exporter->status(), 10);
    manager->setAllSelected(false);
    EXPECT_FALSE(exporter->exportObjects(0, file("none.gpx")));
    EXPECT_EQ(exporter->status(), 10);
    EXPECT_FALSE(QFile::exists(file("none.gpx")));
    EXPECT_FALSE(exporter->exportObject(10, file("x"), path));
}

TEST_F(GPXFormatTest, ReadsWaypointsEverywhereAndRejectsWholeFiles)
{
    put("in.gpx",
        "<gpx><wpt lon=\"-3\" lat=\"-12.5\"><name>West</name><desc>D</desc><cmt>C</cmt><ele>0</ele></wpt>"
        "<wpt lon=\"1\" lat=\"1\"><name>X</name><cmt>C</cmt><ele>12</ele>"
        "<time>2008-03-17T10:15:30Z</time></wpt>"
        "<wpt lon=\"200\" lat=\"1\"><name>Outside</name></wpt>"
        "<rte><rtept lon=\"-3\" lat=\"5\"><name>R1</name></rtept></rte>"
        "<trk><name>T</name><trkseg><trkpt lon=\"1\" lat=\"2\"><ele>0</ele></trkpt></trkseg>"
        "<trkseg><trkpt lon=\"3\" lat=\"4\"/></trkseg></trk></gpx>");
    ASSERT_TRUE(importer->importFile(0, file("in.gpx")));
    EXPECT_EQ(names(), QStringList({ "West", "WPT", "R1", "T" }));
    auto* west = static_cast<POI*>(manager->allObjects().at(0));
    bool ok = false;
    EXPECT_EQ(west->text(0, ok), "D");
    EXPECT_FALSE(west->hasElevation());
    auto* x = static_cast<POI*>(manager->allObjects().at(1));
    EXPECT_EQ(x->text(0, ok), "C");
    EXPECT_EQ(x->dateTime(), QDateTime(QDate(2008, 3, 17), QTime(10, 15, 30), Qt::UTC));
    EXPECT_EQ(static_cast<Path*>(manager->allObjects().at(3))->pointCount(), 2);
    EXPECT_FALSE(static_cast<Path*>(manager->allObjects().at(3))->pointAt(0)->hasHeight());

    struct Case {
        const char* name;
        QByteArray bytes;
        int status;
    } cases[] = {
        { "prefixed.gpx", "<g:gpx xmlns:g=\"http://www.topografix.com/GPX/1/1\"><g:wpt lon=\"5\" lat=\"5\"/></g:gpx>",
            23 },
        { "other.gpx", "<kml><wpt lon=\"5\" lat=\"5\"/></kml>", 23 },
        { "broken.gpx", "<gpx><wpt lon=\"5\" lat=\"5\"></gpx>", 24 },
        // Nested deeper than the stack holds, with a bad byte at the end that the DOM parser reads past:
        // refused by a limit, as a file the program does not read.
        { "deep.gpx", "<gpx>" + QByteArray("<a>").repeated(200000) + "\xff", 21 },
        // The same with a DTD, which leaves the file to the DOM reading.
        { "deep-dtd.gpx", "<!DOCTYPE gpx []><gpx>" + QByteArray("<a>").repeated(200000) + "\xff", 21 },
        // Well-formed, a waypoint 100,000 levels down: refused as every reader refuses such depths.
        { "deep-wellformed.gpx",
            "<gpx>" + QByteArray("<a>").repeated(100000) + "<wpt lat=\"1\" lon=\"2\"><name>tief</name></wpt>"
                + QByteArray("</a>").repeated(100000) + "</gpx>",
            21 },
        { "missing.gpx", QByteArray(), 20 },
    };
    const int before = manager->objectCount();
    for (const Case& c : cases) {
        if (!c.bytes.isNull())
            put(c.name, c.bytes);
        EXPECT_FALSE(importer->importFile(0, file(c.name))) << c.name;
        EXPECT_EQ(importer->status(), c.status) << c.name;
        EXPECT_EQ(manager->objectCount(), before) << c.name;
    }
    EXPECT_FALSE(importer->importFile(FormatFactory::importTypeCount, file("in.gpx"))); // outside the table
    EXPECT_EQ(importer->status(), 20); // the run before stays readable
}

// The project's objects as text: kind, name, sign text, positions and the optional values.
QString objectsText(GeoObjectManager* manager)
{
    QStringList lines;
    const auto point = [](const PathPoint& p) {
        return QString("(%1 %2 h%3 s%4 %5)")
            .arg(p.geoPosition().x, 0, 'g', 12)
            .arg(p.geoPosition().y, 0, 'g', 12)
            .arg(p.hasHeight() ? QString::number(p.height()) : "-")
            .arg(p.hasSpeed() ? QString::number(p.speed()) : "-")
            .arg(p.dateTime().toString(Qt::ISODateWithMs));
    };
    for (KtGeoObject* object : manager->allObjects()) {
        if (auto* poi = dynamic_cast<POI*>(object)) {
            bool ok = false;
            lines << QString("P %1|%2|%3 %4|%5|%6")
                         .arg(poi->name(), poi->text(0, ok))
                         .arg(poi->geoPosition().x, 0, 'g', 12)
                         .arg(poi->geoPosition().y, 0, 'g', 12)
                         .arg(poi->hasElevation() ? QString::number(poi->elevation()) : "-")
                         .arg(poi->dateTime().toString(Qt::ISODate));
        } else if (auto* path = dynamic_cast<Path*>(object)) {
            QString line = "L " + path->name() + ":";
            for (int i = 0; i < path->pointCount(); ++i)
                line += point(*path->pointAt(i));
            lines << line;
        }
    }
    return lines.join('\n');
}

TEST_F(GPXFormatTest, TheStreamingReaderGivesWhatTheDocumentReadingGives)
{
    // Each document is read as it is (streamed) and with a DOCTYPE, which hands it to the DOM reading.
    const char* const documents[] = {
        // Names of points before the track's own, values inside extensions, blank texts, CDATA.
        "<gpx><trk><trkseg><trkpt lat=\"48.5\" lon=\"9.25\"><name>Erster</name><extensions><speed>2.5</speed>"
        "<ele>310</ele></extensions><ele>999</ele><time> 2008-03-17T10:15:30Z </time></trkpt></trkseg>"
        "<name>Spät</name><trkseg><trkpt lat=\"48.6\" "
        "lon=\"9.3\"><ele><![CDATA[4]]>5.5</ele></trkpt></trkseg></trk></gpx>",
        // Waypoints inside a track and a route, a route inside a track, points outside segments.
        "<gpx><trk><name>T</name><trkpt lat=\"1\" lon=\"1\"/><trkseg><wpt lat=\"47\" lon=\"8\"><name>W</name>"
        "<cmt>c</cmt></wpt><rte><rtept lat=\"5\" lon=\"6\"/><trkpt lat=\"2\" lon=\"2\"/></rte></trkseg></trk>"
        "<rte><rtept lat=\"7\" lon=\"8\"><ele>0</ele></rtept><trkseg><trkpt lat=\"3\" lon=\"3\"/></trkseg></rte>"
        "<trkseg><trkpt lat=\"4\" lon=\"4\"/></trkseg></gpx>",
        // Unnamed paths, bad numbers, a waypoint out of range, entities and prefixed names that do not count.
        "<gpx xmlns:x=\"urn:x\"><rte><rtept lat=\"abc\" lon=\"\"><speed>x</speed></rtept></rte><trk><trkseg/></trk>"
        "<wpt lat=\"95\" lon=\"1\"><name>Aus</name></wpt><wpt lat=\"-1.5\" lon=\"-2.5\"><name>A &amp; B</name>"
        "<desc>d&lt;e</desc><x:ele>12</x:ele></wpt><x:trk><x:trkseg><x:trkpt lat=\"9\" "
        "lon=\"9\"/></x:trkseg></x:trk></gpx>",
    };
    for (const char* document : documents) {
        const QByteArray streamed(document);
        const QByteArray viaDocument = "<?xml version=\"1.0\"?><!DOCTYPE gpx>" + streamed;
        QString results[2];
        for (int i = 0; i < 2; ++i) {
            manager->clear();
            put("same.gpx", i == 0 ? streamed : viaDocument);
            ASSERT_TRUE(importer->importFile(0, file("same.gpx"))) << document;
            // What each reading left out is told alike, lines included.
            results[i] = objectsText(manager) + "\n" + importer->unreadText();
        }
        EXPECT_EQ(results[0].toStdString(), results[1].toStdString());
        EXPECT_FALSE(results[0].isEmpty());
    }

    // What the streaming reader leaves to the document reading, and what it refuses itself.
    const struct {
        const char* document;
        GPXStreamReader::Result result;
    } kinds[] = {
        { "<!DOCTYPE gpx><gpx/>", GPXStreamReader::LeftToDocument },
        { "<gpx><trk><trk/></trk></gpx>", GPXStreamReader::LeftToDocument },
        { "<gpx><rte><rtept><rtept/></rtept></rte></gpx>", GPXStreamReader::LeftToDocument },
        { "<gpx><trk><trkseg><trkseg/></trkseg></trk></gpx>", GPXStreamReader::LeftToDocument },
        { "<gpx><trk><trkseg><trkpt/></trkseg></trk></gpx>", GPXStreamReader::Read },
        { "<kml><gpx/></kml>", GPXStreamReader::NotGpx },
        { "<kml><gpx></kml>", GPXStreamReader::NotWellFormed },
        { "", GPXStreamReader::NotWellFormed },
    };
    for (const auto& k : kinds) {
        XmlSource source { QByteArray(k.document) };
        EXPECT_EQ(GPXStreamReader().read(source), k.result) << k.document;
    }

    // A byte that is not UTF-8 (a Latin-1 name in a UTF-8 file) stops the stream parser; the file is
    // read as the document reading always read it.
    manager->clear();
    put("latin1.gpx",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><gpx><trk><name>M\xFCnster</name><trkseg>"
        "<trkpt lat=\"51.9\" lon=\"7.6\"/><trkpt lat=\"52\" lon=\"7.7\"/></trkseg></trk></gpx>");
    ASSERT_TRUE(importer->importFile(0, file("latin1.gpx"))) << importer->status();
    ASSERT_EQ(manager->objectCount(), 1);
    EXPECT_EQ(static_cast<Path*>(manager->allObjects().first())->pointCount(), 2);

    // Points counted twice by the document reading (a segment inside a segment) are left to it.
    manager->clear();
    put("nested.gpx", "<gpx><trk><trkseg><trkseg><trkpt lat=\"1\" lon=\"2\"/></trkseg></trkseg></trk></gpx>");
    ASSERT_TRUE(importer->importFile(0, file("nested.gpx")));
    ASSERT_EQ(manager->objectCount(), 1);
    EXPECT_EQ(static_cast<Path*>(manager->allObjects().first())->pointCount(), 2);
}

TEST_F(GPXFormatTest, AFailedWriteKeepsTheOldFile)
{
    put("keep.gpx", "old");
    point("P", 5, 5)->setSelected(true);
    bool written = false;
    {
        // A full disk: files may not grow past 64 bytes while the export runs.
        FileSizeLimit full(64);
        ASSERT_TRUE(full.active());
        written = exporter->exportObjects(0, file("keep.gpx"));
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(exporter->status(), 22);
    EXPECT_EQ(get("keep.gpx"), "old");
}

TEST_F(GPXFormatTest, GpsbabelReadsAndWritesTheFiles)
{
    const QString gpsbabel = QStandardPaths::findExecutable("gpsbabel");
    if (gpsbabel.isEmpty())
        GTEST_SKIP() << "gpsbabel is not installed";
    POI* poi = point("Kap", -18.42, -33.868);
    poi->setElevation(12);
    poi->setDateTime(QDateTime(QDate(2008, 3, 17), QTime(10, 15, 30), Qt::UTC));
    Path* path = track("Runde", { P2D(9.5, 49.25), P2D(-70.5, -12.25) });
    path->pointAt(0)->setDateTime(QDateTime(QDate(2008, 3, 17), QTime(10, 0, 0), Qt::UTC));
    poi->setSelected(true);
    path->setSelected(true);
    ASSERT_TRUE(exporter->exportObjects(0, file("ours.gpx")));
    QProcess run;
    run.start(gpsbabel,
        { "-w", "-t", "-i", "gpx", "-f", file("ours.gpx"), "-o", "gpx,gpxver=1.1", "-F", file("theirs.gpx") });
    ASSERT_TRUE(run.waitForFinished(20000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    const QString theirs = QString::fromUtf8(get("theirs.gpx"));
    for (const char* piece : { "<name>Kap</name>", "lat=\"-33.868000000\" lon=\"-18.420000000\"", "<ele>12.000</ele>",
             "<time>2008-03-17T10:15:30Z</time>", "<name>Runde</name>", "lat=\"-12.250000000\" lon=\"-70.500000000\"",
             "<time>2008-03-17T10:00:00Z</time>" })
        EXPECT_TRUE(theirs.contains(piece)) << piece << "\n" << theirs.toStdString();

    manager->clear();
    ASSERT_TRUE(importer->importFile(0, file("theirs.gpx")));
    EXPECT_EQ(names(), QStringList({ "Kap", "Runde" }));
    auto* kap = static_cast<POI*>(manager->allObjects().at(0));
    EXPECT_NEAR(kap->geoPosition().x, -18.42, 1e-9);
    EXPECT_NEAR(kap->geoPosition().y, -33.868, 1e-9);
    EXPECT_DOUBLE_EQ(kap->elevation(), 12);
    EXPECT_EQ(kap->dateTime(), QDateTime(QDate(2008, 3, 17), QTime(10, 15, 30), Qt::UTC));
    const Path* runde = static_cast<Path*>(manager->allObjects().at(1));
    ASSERT_EQ(runde->pointCount(), 2);
    EXPECT_NEAR(runde->pointAt(1)->geoPosition().x, -70.5, 1e-9);
}

TEST_F(GPXFormatTest, TruncatedAndRandomFilesGiveAStatus)
{
    track("T", { P2D(1, 2), P2D(3, 4) })->setSelected(true);
    point("P", 5, 6)->setSelected(true);
    const QByteArray whole = GPXFormat::toText(manager->selectedObjects());
    std::mt19937 random(102);
    for (int round = 0; round < 200; ++round) {
        QByteArray bytes = whole.left(static_cast<int>(random() % (whole.size() + 1)));
        for (int k = 0; k < 3 && !bytes.isEmpty(); ++k)
            bytes[static_cast<int>(random() % bytes.size())] = static_cast<char>(random() % 256);
        put("f.gpx", bytes);
        if (!importer->importFile(0, file("f.gpx"))) {
            EXPECT_TRUE(importer->status() == 23 || importer->status() == 24) << importer->status();
        }
    }
}

// A file larger than a GPX may be is refused before it is read; one of more points than an import
// holds is refused at the first point past them, before any object joins the project.
TEST_F(GPXFormatTest, FilesPastTheSizeOrPointsBoundAreRefusedWithTheirReason)
{
    // Sparse: what a file of that size holds is never read.
    put("large.gpx", "<?xml version=\"1.0\"?>\n<gpx>\n");
    ASSERT_TRUE(QFile::resize(file("large.gpx"), GPXFormat::maxGpxStreamBytes + 1));
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(importer->importFile(0, file("large.gpx")));
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_EQ(importer->status(), 21);
    EXPECT_EQ(importer->unreadText().toStdString(),
        "Gelesen: nichts.\nNicht gelesen:\nZeile 1: Dokument größer als 268435456 Bytes");

    QByteArray points = "<gpx>\n<wpt lat=\"1\" lon=\"2\"/>\n<rte><rtept lat=\"1\" lon=\"2\"/>\n";
    for (const int limit : { 2, 3 }) {
        XmlSource source(points + "<trk><trkseg><trkpt lat=\"1\" lon=\"2\"/></trkseg></trk>\n</rte></gpx>");
        GPXStreamReader reader;
        reader.maxPoints = limit;
        EXPECT_EQ(reader.read(source), limit == 2 ? GPXStreamReader::TooManyPoints : GPXStreamReader::Read);
        EXPECT_EQ(reader.stoppedAtLine, limit == 2 ? 4 : 0);
    }
}
