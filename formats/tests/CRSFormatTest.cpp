/*
 * Exports courses with type 7 and compares the text with a fixed layout, then imports with type 9
 * to see which instants, positions, heights and names survive. A table of small documents pins
 * down how forgiving the tag scanner is, and a last test exchanges files with gpsbabel where that
 * program is installed. Both directions work on the shared manager, so it is cleared between
 * writing a file and reading it back; otherwise paths() would also return the tracks that were
 * exported.
 */
#include "formats/crs/CRSFormat.h"

#include "formats/tests/FormatTestSupport.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

class CRSFormatTest : public FormatFixture {
protected:
    // Keeps the manager's order, so read[0] is the first path there. The type test has to come
    // before the cast, since the manager can also hold text points such as the one made by
    // point().
    QList<Path*> paths() const
    {
        QList<Path*> result;
        for (KtGeoObject* object : manager->allObjects())
            if (object->type() == 1)
                result << static_cast<Path*>(object);
        return result;
    }
    // A course document holding the body inside its Courses element.
    static QByteArray courses(const QByteArray& body)
    {
        // The body goes in unescaped, which lets the cases pass broken markup. The root carries no
        // namespace, so the import is also shown to work without one.
        return "<?xml version=\"1.0\"?>\n<TrainingCenterDatabase>\n<Courses><CourseFolder Name=\"x\">\n" + body
            + "\n</CourseFolder></Courses></TrainingCenterDatabase>\n";
    }
};

TEST_F(CRSFormatTest, WritesTheFixedLayoutWithAWalkWhereTimesAreMissing)
{
    auto* path = new Path(Path::lineType);
    manager->addObject(path);
    path->setName("Rund um & <den> See");
    for (double dx : { 0.0, 100.0 }) {
        PathPoint p;
        p.setPosition(at(dx, 0));
        // Only the first point gets a height; the second shows what is written when there is none.
        if (dx == 0)
            p.setHeight(420.5);
        path->appendPoint(p, true);
    }
    path->updateGeometry(false);
    path->setSelected(true);
    // A selected text point must not become a course; the count of one at the end depends on this.
    point("Gipfel", 9, 49)->setSelected(true);
    ASSERT_TRUE(exporter->exportObjects(7, file("a.crs")));
    EXPECT_EQ(exporter->status(), 0);
    const QByteArray text = get("a.crs");
    // The name is cut to 15 characters before it is escaped: "Rund um & <den>" is exactly 15,
    // although its escaped form is longer. Without point times the total comes from a walk at 10
    // km/h: 100 m at 2.78 m/s takes 36 s.
    EXPECT_TRUE(text.startsWith(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
        "<TrainingCenterDatabase xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v1\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:schemaLocation=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v1 "
        "http://www.garmin.com/xmlschemas/TrainingCenterDatabasev1.xsd\">\n"
        "  <Courses>\n    <CourseFolder Name=\"Strecken\">\n      <Course>\n"
        "        <Name>Rund um &amp; &lt;den&gt;</Name>\n        <Lap>\n"
        "          <TotalTimeSeconds>36</TotalTimeSeconds>\n          <DistanceMeters>100</DistanceMeters>\n"))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("        </Track>\n      </Course>\n    </CourseFolder>\n  </Courses>\n"
                              "</TrainingCenterDatabase>\n"));
    // The made-up times start at 10 ms past midnight, not at zero, while the last point falls on
    // the full 36 s. A missing height goes out as 0, so it cannot be told from a real height of 0
    // when the file is read back.
    for (const char* piece :
        { "            <Time>2000-01-01T00:00:00.010Z</Time>\n", "            <Time>2000-01-01T00:00:36.000Z</Time>\n",
            "            <AltitudeMeters>420.5</AltitudeMeters>\n"
            "            <DistanceMeters>0</DistanceMeters>\n"
            "            <SensorState>Absent</SensorState>\n",
            "            <AltitudeMeters>0</AltitudeMeters>\n"
            "            <DistanceMeters>100</DistanceMeters>\n",
            "          <Intensity>Active</Intensity>\n          <Cadence>0</Cadence>\n        </Lap>\n" })
        EXPECT_TRUE(text.contains(piece)) << piece;
    EXPECT_EQ(text.count("<Course>"), 1);
}

// Times go out in UTC and come back as the same instants; positions west and south of 0 keep
// their place; names are cut to 15 characters.
TEST_F(CRSFormatTest, RoundTripKeepsInstantsAndPositionsEverywhere)
{
    Path* path = track("Sehr lange Runde um den Kap", { P2D(-18.42, -33.868), P2D(-18.5, -33.9), P2D(-18.6, -33.95) });
    // The offset of two hours makes a local time written as UTC visible: 12:00 has to appear as
    // 10:00 in the file.
    const QDateTime start(QDate(2008, 6, 1), QTime(12, 0, 0), Qt::OffsetFromUTC, 2 * 3600);
    path->pointAt(0)->setDateTime(start);
    // Times on the first and last point are enough to keep the real ones: the total is their
    // difference of 125 s, not a walk over the distance. The middle point is left untimed on
    // purpose.
    path->pointAt(2)->setDateTime(start.addSecs(125));
    track("Kurz", { P2D(8.5, 47.25) }); // one point: no course
    manager->setAllSelected(true);
    ASSERT_TRUE(exporter->exportObjects(7, file("b.crs")));
    const QByteArray text = get("b.crs");
    EXPECT_TRUE(text.contains("<Time>2008-06-01T10:00:00.000Z</Time>"));
    EXPECT_TRUE(text.contains("<Time>2008-06-01T10:02:05.000Z</Time>"));
    EXPECT_TRUE(text.contains("<TotalTimeSeconds>125</TotalTimeSeconds>"));

    manager->clear();
    ASSERT_TRUE(importer->importFile(9, file("b.crs")));
    const QList<Path*> read = paths();
    ASSERT_EQ(read.size(), 1);
    // The first 15 characters, counting blanks; the cut falls inside the word "Runde".
    EXPECT_EQ(read[0]->name(), QString("Sehr lange Rund"));
    ASSERT_EQ(read[0]->pointCount(), 3);
    EXPECT_DOUBLE_EQ(read[0]->pointAt(0)->geoPosition().x, -18.42);
    EXPECT_DOUBLE_EQ(read[0]->pointAt(0)->geoPosition().y, -33.868);
    EXPECT_DOUBLE_EQ(read[0]->pointAt(2)->geoPosition().x, -18.6);
    // QDateTime compares instants, so a time read as UTC equals the start given with its offset.
    EXPECT_EQ(read[0]->pointAt(0)->dateTime(), start);
    EXPECT_EQ(read[0]->pointAt(1)->dateTime(), start); // no time of its own: the one before
    EXPECT_EQ(read[0]->pointAt(2)->dateTime(), start.addSecs(125));
    EXPECT_TRUE(read[0]->pointAt(1)->hasHeight());
    EXPECT_DOUBLE_EQ(read[0]->pointAt(1)->height(), 100.25);
}

TEST_F(CRSFormatTest, ScannerCases)
{
    // Status 10 means that no course was found and 24 that the structure was broken; in both cases
    // no path is left. A Course tag with an attribute is not recognised, hence 10. A course needs
    // its name before the first track point: one that comes later is ignored, and the next Course
    // then fails with 24. A named course without points is still read, as a path of 0 points. Of
    // three track points with one position between them, one point results.
    const struct {
        const char* what;
        QByteArray body;
        int status; // 0 read
        int courseCount;
        const char* firstName;
        int firstPoints;
    } cases[] = {
        { "lower-case tags",
            "<course><name>a</name><track><trackpoint><position><latitudedegrees>1</latitudedegrees>"
            "<longitudedegrees>2</longitudedegrees></position></trackpoint></track></course>",
            0, 1, "a", 1 },
        { "course with attribute is none", "<Course Id=\"1\"><Name>a</Name></Course>", 10, 0, "", 0 },
        { "CDATA name", "<Course><Name><![CDATA[a<b>&c]]></Name></Course>", 0, 1, "a<b>&c", 0 },
        { "entities in a name", "<Course><Name>a &amp; b</Name></Course>", 0, 1, "a & b", 0 },
        { "second course before a name", "<Course><Course><Name>a</Name></Course>", 24, 0, "", 0 },
        { "name split over lines", "<Course><Name>Rund\n   um</Name></Course>", 0, 1, "Rundum", 0 },
        { "name after a track point ignored",
            "<Course><Trackpoint></Trackpoint><Name>x</Name></Course><Course><Name>b</Name></Course>", 24, 0, "", 0 },
        { "course point name ignored", "<Course><Name>a</Name><CoursePoint><Name>b</Name></CoursePoint></Course>", 0, 1,
            "a", 0 },
        { "empty tag", "<Course><></Course>", 24, 0, "", 0 },
        { "track point before any course",
            "<Trackpoint><Position><LatitudeDegrees>1</LatitudeDegrees><LongitudeDegrees>1</LongitudeDegrees>"
            "</Position></Trackpoint><Course><Name>a</Name></Course>",
            0, 1, "a", 0 },
        { "a point without position is filled again",
            "<Course><Name>a</Name><Trackpoint><Time>x</Time></Trackpoint><Trackpoint><Position>"
            "<LatitudeDegrees>-5</LatitudeDegrees><LongitudeDegrees>-6</LongitudeDegrees></Position></Trackpoint>"
            "<Trackpoint></Trackpoint></Course>",
            0, 1, "a", 1 },
        { "no course", "<Folder/>", 10, 0, "", 0 },
    };
    for (const auto& c : cases) {
        // Without this, paths of the previous row would be counted in this one.
        manager->clear();
        put("s.crs", courses(c.body));
        const bool ok = importer->importFile(9, file("s.crs"));
        EXPECT_EQ(ok, c.status == 0) << c.what;
        EXPECT_EQ(importer->status(), c.status) << c.what;
        const QList<Path*> read = paths();
        // The fatal form is needed because read[0] is used below; a wrong count ends the whole
        // test, not just this row.
        ASSERT_EQ(read.size(), c.courseCount) << c.what;
        if (c.courseCount > 0) {
            EXPECT_EQ(read[0]->name(), QString::fromUtf8(c.firstName)) << c.what;
            EXPECT_EQ(read[0]->pointCount(), c.firstPoints) << c.what;
        }
    }
    // Texts cut off at the end of the file.
    manager->clear();
    // The text ends inside the opening Name tag, before the course has a name, so the import
    // fails.
    put("s.crs", "<Course><Name");
    EXPECT_FALSE(importer->importFile(9, file("s.crs")));
    EXPECT_EQ(importer->status(), 24);
    // Here the name is complete and only the closing Course tag is cut, so the course is kept. The
    // manager is not cleared in between, so the count of one also shows that the failed import
    // added nothing.
    put("s.crs", "<Course><Name>a</Name></Cour");
    EXPECT_TRUE(importer->importFile(9, file("s.crs")));
    ASSERT_EQ(paths().size(), 1);
    EXPECT_EQ(paths()[0]->name(), QString("a"));

    manager->clear();
    // The first time has an offset: 03:04:05 at +01:30 is 01:34:05 UTC. The second has a fraction
    // of a second, and its point has no altitude element at all.
    put("s.crs",
        courses("<Course><Name>z</Name><Trackpoint><Time>2008-01-02T03:04:05+01:30</Time><Position>"
                "<LatitudeDegrees>-5</LatitudeDegrees><LongitudeDegrees>-6</LongitudeDegrees></Position>"
                "<AltitudeMeters>bad</AltitudeMeters></Trackpoint><Trackpoint><Time>2008-01-02T03:04:05.5Z"
                "</Time><Position><LatitudeDegrees>1</LatitudeDegrees><LongitudeDegrees>2</LongitudeDegrees>"
                "</Position></Trackpoint></Course>"));
    ASSERT_TRUE(importer->importFile(9, file("s.crs")));
    const QList<Path*> read = paths();
    ASSERT_EQ(read.size(), 1);
    ASSERT_EQ(read[0]->pointCount(), 2);
    EXPECT_EQ(read[0]->pointAt(0)->dateTime().toUTC(), QDateTime(QDate(2008, 1, 2), QTime(1, 34, 5), Qt::UTC));
    EXPECT_DOUBLE_EQ(read[0]->pointAt(0)->geoPosition().x, -6);
    // A height that is no number is none, told, rather than 0 metres.
    EXPECT_FALSE(read[0]->pointAt(0)->hasHeight());
    // The message counts points from 1, so its point 1 is pointAt(0), and it quotes the rejected
    // text as it stood in the file. The bad height costs only the height: the point keeps its time
    // and position.
    EXPECT_TRUE(importer->unreadText().contains(QString::fromUtf8(
        "Linie \u201ez\u201c: Punkt 1: H\u00f6he verworfen, unlesbar oder au\u00dferhalb des Wertebereichs: "
        "AltitudeMeters=\"bad\"")))
        << importer->unreadText().toStdString();
    // The fraction is dropped, not rounded: 05.5 is read as 05.
    EXPECT_EQ(read[0]->pointAt(1)->dateTime().toUTC(), QDateTime(QDate(2008, 1, 2), QTime(3, 4, 5), Qt::UTC));
    EXPECT_FALSE(read[0]->pointAt(1)->hasHeight());
}

TEST_F(CRSFormatTest, FileFailures)
{
    // The content would pass under the right extension; the name alone leads to 23.
    put("a.tcx", courses("<Course><Name>a</Name></Course>"));
    EXPECT_FALSE(importer->importFile(9, file("a.tcx")));
    EXPECT_EQ(importer->status(), 23);
    // The upper-case extension is accepted, so the import gets as far as opening the file and
    // reports 20.
    EXPECT_FALSE(importer->importFile(9, file("missing.CRS")));
    EXPECT_EQ(importer->status(), 20);
    EXPECT_FALSE(exporter->exportObjects(7, file("no/such/a.crs")));
    EXPECT_EQ(exporter->status(), 20);
    // An empty selection still writes the frame of the document.
    ASSERT_TRUE(exporter->exportObjects(7, file("empty.crs")));
    // The folder closes right after it opens. Here an empty selection succeeds, whereas the plain
    // text export answers it with 10.
    EXPECT_TRUE(get("empty.crs")
                    .endsWith("<CourseFolder Name=\"Strecken\">\n    </CourseFolder>\n  </Courses>\n"
                              "</TrainingCenterDatabase>\n"));
    // A null object is refused by the return value alone; the status stays 0.
    EXPECT_FALSE(exporter->exportObject(7, file("one.crs"), nullptr));
    EXPECT_EQ(exporter->status(), 0);
}

TEST_F(CRSFormatTest, GpsbabelReadsAndWritesTheFiles)
{
    const QString gpsbabel = QStandardPaths::findExecutable("gpsbabel");
    // The skip comes before anything is written, so a machine without the program reports the test
    // as skipped, not failed.
    if (gpsbabel.isEmpty())
        GTEST_SKIP() << "gpsbabel is not installed";
    // One point lies north-east and the other south-west of 0, so a lost sign or swapped axes
    // would show. Both are timed, which keeps the walk times out of the file.
    Path* path = track("Runde", { P2D(9.5, 49.25), P2D(-70.5, -12.25) });
    path->pointAt(0)->setDateTime(QDateTime(QDate(2008, 3, 17), QTime(10, 15, 30), Qt::UTC));
    path->pointAt(1)->setDateTime(QDateTime(QDate(2008, 3, 17), QTime(11, 0, 0), Qt::UTC));
    manager->setAllSelected(true);
    ASSERT_TRUE(exporter->exportObjects(7, file("ours.crs")));
    QProcess run;
    // The arguments go as a list without a shell, so blanks in the file paths need no quoting. The
    // -t option makes gpsbabel handle tracks, the form in which it takes the course points.
    run.start(
        gpsbabel, { "-t", "-i", "gtrnctr", "-f", file("ours.crs"), "-o", "gpx,gpxver=1.1", "-F", file("theirs.gpx") });
    // This is also false when the program could not be started or needs more than 20 s; the exit
    // code below has a meaning only after a finished run.
    ASSERT_TRUE(run.waitForFinished(20000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    const QString theirs = QString::fromUtf8(get("theirs.gpx"));
    // An independent reader confirms position, height and time here, which reading back with the
    // own importer could not: an error shared by both directions would cancel out there.
    for (const char* piece : { "<name>Runde</name>", "lat=\"49.250000000\" lon=\"9.500000000\"",
             "lat=\"-12.250000000\" lon=\"-70.500000000\"", "<ele>100.250</ele>", "<time>2008-03-17T10:15:30Z</time>",
             "<time>2008-03-17T11:00:00Z</time>" })
        EXPECT_TRUE(theirs.contains(QString::fromUtf8(piece))) << piece << "\n" << theirs.toStdString();

    // The same QProcess can be started again because the first run has ended. The course option
    // asks for courses, the part of the format that this import looks for.
    run.start(
        gpsbabel, { "-t", "-i", "gpx", "-f", file("theirs.gpx"), "-o", "gtrnctr,course=1", "-F", file("back.crs") });
    ASSERT_TRUE(run.waitForFinished(20000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    // The exported track has the same name and points, so leaving it in place would spoil the
    // count of one below.
    manager->clear();
    ASSERT_TRUE(importer->importFile(9, file("back.crs"))) << importer->status();
    const QList<Path*> read = paths();
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0]->name(), QString("Runde"));
    ASSERT_EQ(read[0]->pointCount(), 2);
    // The positions have been through two conversions by the other program as decimal text, so
    // they are compared within a tolerance and not exactly.
    EXPECT_NEAR(read[0]->pointAt(1)->geoPosition().x, -70.5, 1e-6);
    EXPECT_NEAR(read[0]->pointAt(1)->geoPosition().y, -12.25, 1e-6);
    EXPECT_NEAR(read[0]->pointAt(1)->height(), 100.25, 0.1); // gpsbabel writes one decimal
    EXPECT_EQ(read[0]->pointAt(0)->dateTime().toUTC(), QDateTime(QDate(2008, 3, 17), QTime(10, 15, 30), Qt::UTC));
}

} // namespace
