/*
 * Checks writing tracks and points as courses, and reading courses, laps and multi-sport sessions
 * from files of two schema versions. The writing tests fill the manager, select what is to go out,
 * export and search the text; the reading tests put a hand-made file in place and look at the
 * objects it leaves in the manager. Where a written file is read back, the manager is cleared in
 * between, so that what it holds afterwards came from the file. Damaged input and an exchange with
 * gpsbabel complete the picture.
 */
#include "formats/tcx/TCXFormat.h"

#include "formats/tests/FormatTestSupport.h"

#include <QProcess>
#include <QStandardPaths>

#include <random>

namespace {

class TCXFormatTest : public FormatFixture {
protected:
    // Returns the first track of that name, or nullptr. The type test comes before the cast and
    // also passes over a point that has the same name.
    const Path* pathNamed(const QString& name) const
    {
        for (KtGeoObject* object : manager->allObjects())
            if (object->type() == 1 && object->name() == name)
                return static_cast<const Path*>(object);
        return nullptr;
    }
};

// Wraps a body in the version 2 root. The default namespace set there applies to the elements in
// the body too, so they need no prefix.
QByteArray v2(const QByteArray& body)
{
    return "<?xml version=\"1.0\"?>\n<TrainingCenterDatabase xmlns=\"" + QByteArray(TCXFormat::namespaceV2) + "\">"
        + body + "</TrainingCenterDatabase>";
}

} // namespace

TEST_F(TCXFormatTest, WritesCoursesWithSyntheticTimesAndClampedValues)
{
    Path* path = track("Runde & Co", { P2D(9.5, 49.25), P2D(9.51, 49.25), P2D(9.52, 49.26) });
    // Values are forced into the range the file can hold: pulse 300 becomes 255 and cadence 400
    // becomes 254. A cadence of 0 is a real value and is written, whereas a pulse that truncates
    // to 0 is left out.
    path->pointAt(0)->setPulse(300);
    path->pointAt(0)->setRpm(0);
    path->pointAt(1)->setPulse(0.7);
    path->pointAt(2)->setRpm(400);
    path->pointAt(2)->setDateTime(QDateTime(QDate(2008, 5, 1), QTime(8, 0, 0))); // not all timed
    POI* poi = point("Hütte am See", 9.52, 49.26);
    // The link ties the point to the third track point. It is then written inside the course and
    // makes no course of its own, hence the single <Course> counted below.
    path->pointAt(2)->setLinkID(poi->id.toUInt64());
    path->setSelected(true);
    poi->setSelected(true);
    ASSERT_TRUE(exporter->exportObjects(10, file("out.tcx")));
    EXPECT_EQ(exporter->status(), 0);
    const QString text = QString::fromUtf8(get("out.tcx"));
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"  standalone=\"no\"?>\n"));
    const double d1 = distance(path->pointAt(0)->position(), path->pointAt(1)->position());
    const double d2 = d1 + distance(path->pointAt(1)->position(), path->pointAt(2)->position());
    // Without a time on each point the exporter invents a clock that starts at 2000-01-01 and runs
    // at 10 km/h along the track. 1000 m take 1000 / (10 / 3.6) = 360 s, giving 00:06:00. ISODate
    // prints whole seconds, so fractions are cut off.
    auto at = [](double metres) {
        return QDateTime(QDate(2000, 1, 1), QTime(0, 0))
            .addMSecs(static_cast<qint64>(metres / (10 / 3.6) * 1000))
            .toString(Qt::ISODate);
    };
    // The point's name is cut to ten characters, counted as characters and not as bytes: "Hütte am
    // S" takes 11 bytes in UTF-8.
    for (const QString& piece : { QString("<Name>Runde &amp; Co</Name>"), QString("<Time>2000-01-01T00:00:00</Time>"),
             "<Time>" + at(d1) + "</Time>", "<Time>" + at(d2) + "</Time>",
             QString("<LatitudeDegrees>49.25</LatitudeDegrees>"), QString("<LongitudeDegrees>9.51</LongitudeDegrees>"),
             QString("<AltitudeMeters>100.25</AltitudeMeters>"), QString("<Value>255</Value>"),
             QString("<Cadence>0</Cadence>"), QString("<Cadence>254</Cadence>"),
             QString::fromUtf8("<Name>Hütte am S</Name>"), QString("<PointType>Generic</PointType>") })
        EXPECT_TRUE(text.contains(piece)) << piece.toStdString() << "\n" << text.toStdString();
    EXPECT_EQ(text.count("<HeartRateBpm"), 1); // 0.7 truncates to 0: not written
    EXPECT_EQ(text.count("<Course>"), 1);

    // A selected point without its track still counts as a success, but the file has an empty
    // course list.
    manager->setAllSelected(false);
    poi->setSelected(true);
    ASSERT_TRUE(exporter->exportObjects(10, file("points.tcx")));
    EXPECT_TRUE(get("points.tcx").contains(" <Courses>\n </Courses>\n"));
    manager->setAllSelected(false);
    // With nothing selected the export stops before a file is created.
    EXPECT_FALSE(exporter->exportObjects(10, file("none.tcx")));
    EXPECT_EQ(exporter->status(), 10);
    EXPECT_FALSE(QFile::exists(file("none.tcx")));
    // Writing a single object is refused for this format, even for a track that the selection
    // export accepts.
    EXPECT_FALSE(exporter->exportObject(10, file("one.tcx"), path));
}

TEST_F(TCXFormatTest, PositionsComeBackWithinATenthOfAMetre)
{
    // The places cover both signs of each coordinate, a spot close to the date line and equator,
    // and up to eight decimals.
    const P2D places[] = { P2D(9.123457, 48.761083), P2D(-70.4999987, -12.2500013), P2D(179.98765432, 0.00012345) };
    Path* path = track("Genau", { places[0], places[1], places[2] });
    path->setSelected(true);
    ASSERT_TRUE(exporter->exportObjects(10, file("exact.tcx")));
    EXPECT_TRUE(get("exact.tcx").contains("<LatitudeDegrees>48.761083</LatitudeDegrees>"));
    manager->clear();
    ASSERT_TRUE(importer->importFile(11, file("exact.tcx"))) << importer->status();
    ASSERT_EQ(manager->objectCount(), 1);
    const Path* back = static_cast<Path*>(manager->allObjects().first());
    ASSERT_EQ(back->pointCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const P2D geo = back->pointAt(i)->geoPosition();
        // 0.1 m is about 9e-7 degrees of latitude. The same figure is used for longitude, where a
        // degree is shorter away from the equator, so the check there is stricter: about 0.066 m
        // at latitude 48.76.
        const double metresPerDegree = 111320.0;
        EXPECT_NEAR(geo.y, places[i].y, 0.1 / metresPerDegree) << i;
        EXPECT_NEAR(geo.x, places[i].x, 0.1 / metresPerDegree) << i;
    }
}

TEST_F(TCXFormatTest, ReadsTrackPointsEachOnItsOwn)
{
    // Two of the four track points have no position. The first of them carries an altitude of 5
    // that must not leak into the next point, and the third point lacks time, altitude and cadence
    // to show that nothing is taken over from the second.
    put("in.tcx", v2(R"(<Courses><Course><Name>Kurs</Name><Track>
  <Trackpoint><Time>2008-01-01T10:00:00Z</Time><AltitudeMeters>5</AltitudeMeters></Trackpoint>
  <Trackpoint><Time>2008-01-01T10:00:01Z</Time><Position><LatitudeDegrees>-33.5</LatitudeDegrees>
    <LongitudeDegrees>-18.25</LongitudeDegrees></Position><AltitudeMeters>512.5</AltitudeMeters>
    <HeartRateBpm>140</HeartRateBpm><Cadence>80</Cadence></Trackpoint>
  <Trackpoint><Position><LatitudeDegrees>-33.6</LatitudeDegrees><LongitudeDegrees>-18.3</LongitudeDegrees></Position>
    <HeartRateBpm><Value>150</Value></HeartRateBpm></Trackpoint>
  <Trackpoint><Time>2008-01-01T10:00:03Z</Time></Trackpoint>
 </Track><CoursePoint><Name>Gipfel</Name><Time>2008-01-01T10:00:02Z</Time><Position><LatitudeDegrees>1</LatitudeDegrees>
  <LongitudeDegrees>2</LongitudeDegrees></Position></CoursePoint>
 <CoursePoint><Name>Ohne</Name></CoursePoint></Course>
 <Course><Name>Leer</Name><Track/></Course></Courses>)"));
    ASSERT_TRUE(importer->importFile(11, file("in.tcx")));
    EXPECT_EQ(importer->status(), 0);
    // The course point without a position and the course with an empty track leave no object.
    EXPECT_EQ(names(), QStringList({ "Kurs", "Gipfel" }));
    const Path* kurs = pathNamed("Kurs");
    ASSERT_NE(kurs, nullptr);
    // Points without a position are skipped; nothing is carried from one point to the next.
    ASSERT_EQ(kurs->pointCount(), 2);
    const PathPoint* a = kurs->pointAt(0);
    EXPECT_NEAR(a->geoPosition().x, -18.25, 1e-9);
    EXPECT_NEAR(a->geoPosition().y, -33.5, 1e-9);
    EXPECT_DOUBLE_EQ(a->height(), 512.5);
    EXPECT_FALSE(a->hasPulse()); // a version 1 heart rate in a version 2 file
    EXPECT_DOUBLE_EQ(a->rpm(), 80);
    EXPECT_EQ(a->dateTime(), QDateTime(QDate(2008, 1, 1), QTime(10, 0, 1), Qt::UTC));
    const PathPoint* b = kurs->pointAt(1);
    EXPECT_FALSE(b->hasHeight());
    EXPECT_FALSE(b->hasRpm());
    EXPECT_FALSE(b->dateTime().isValid());
    EXPECT_DOUBLE_EQ(b->pulse(), 150);
    // The cast relies on the order checked above, with the course's track first and its course
    // point second.
    auto* gipfel = static_cast<POI*>(manager->allObjects().at(1));
    EXPECT_NEAR(gipfel->geoPosition().x, 2, 1e-9);
    EXPECT_EQ(gipfel->dateTime(), QDateTime(QDate(2008, 1, 1), QTime(10, 0, 2), Qt::UTC));
}

TEST_F(TCXFormatTest, NamesLapsAfterSportsAndSessions)
{
    // Every lap uses the same one-point track, so the laps can be told apart by their names alone.
    const QByteArray lap = "<Track><Trackpoint><Position><LatitudeDegrees>1</LatitudeDegrees>"
                           "<LongitudeDegrees>2</LongitudeDegrees></Position></Trackpoint></Track>";
    // Four tracks give six paths. A lap inside a session is read once as a plain activity (B1_1,
    // B2_3) and again under the session's name, while the transition appears only there. The plain
    // ones come first, and the 0 in the later names goes with the one NextSport.
    put("in.tcx",
        v2("<Activities><Activity Sport=\"B\"><Lap StartTime=\"T\">" + lap
            + "</Lap></Activity>"
              "<MultiSportSession><Id>S</Id><FirstSport><Activity Sport=\"B1\"><Lap StartTime=\"1\">"
            + lap + "</Lap></Activity></FirstSport><NextSport><Transition StartTime=\"2\">" + lap
            + "</Transition><Activity Sport=\"B2\"><Lap StartTime=\"3\">" + lap
            + "</Lap></Activity></NextSport></MultiSportSession></Activities>"));
    ASSERT_TRUE(importer->importFile(11, file("in.tcx")));
    EXPECT_EQ(names(),
        QStringList({ "B_T", "B1_1", "B2_3", "MultiSport_S_FirstSport_B1_1", "MultiSport_S__0_Transition_2",
            "MultiSport_S__0_ActivityB2_3" }));
}

TEST_F(TCXFormatTest, ReadsVersionOneCoursesInFolders)
{
    const QByteArray track = "<Track><Trackpoint><Position><LatitudeDegrees>1</LatitudeDegrees>"
                             "<LongitudeDegrees>2</LongitudeDegrees></Position><HeartRateBpm>120</HeartRateBpm>"
                             "</Trackpoint></Track>";
    // Of the three courses only the one in a Folder inside a CourseFolder is read. The one
    // directly in the CourseFolder, whose name follows its track, and the one directly under
    // Courses give no object.
    put("v1.tcx",
        "<TrainingCenterDatabase xmlns=\"" + QByteArray(TCXFormat::namespaceV1)
            + "\"><Courses>"
              "<CourseFolder><Folder><Course><Name>Innen</Name>"
            + track
            + "</Course></Folder>"
              "<Course>"
            + track
            + "<Name>Spaet</Name></Course></CourseFolder>"
              "<Course><Name>Direkt</Name>"
            + track + "</Course></Courses></TrainingCenterDatabase>");
    ASSERT_TRUE(importer->importFile(11, file("v1.tcx")));
    EXPECT_EQ(names(), QStringList({ "Innen" }));
    // In version 1 the heart rate is the element's own text. The same form in a version 2 file is
    // ignored.
    EXPECT_DOUBLE_EQ(pathNamed("Innen")->pointAt(0)->pulse(), 120);
}

TEST_F(TCXFormatTest, BadFilesGiveAStatus)
{
    // 20 stands for a file that is not there, 24 for malformed XML, 23 for a wrong root or a
    // foreign namespace and 21 for nesting that is too deep. broken.tcx has no namespace either
    // and still gives 24, so being malformed counts first. The bad byte behind the deep nesting
    // must not turn its 21 into 24.
    const struct {
        const char* name;
        QByteArray bytes;
        int status;
    } cases[] = {
        { "missing.tcx", QByteArray(), 20 },
        { "broken.tcx", "<TrainingCenterDatabase>", 24 },
        { "root.tcx", "<gpx/>", 23 },
        { "ns.tcx", "<TrainingCenterDatabase xmlns=\"urn:other\"/>", 23 },
        { "deep.tcx", "<TrainingCenterDatabase>" + QByteArray("<a>").repeated(200000) + "\xff", 21 },
    };
    for (const auto& c : cases) {
        // A null array, as opposed to an empty one, marks the case whose file must not be created.
        if (!c.bytes.isNull())
            put(c.name, c.bytes);
        EXPECT_FALSE(importer->importFile(11, file(c.name))) << c.name;
        EXPECT_EQ(importer->status(), c.status) << c.name;
        EXPECT_EQ(manager->objectCount(), 0) << c.name;
    }

    Path* path = track("T", { P2D(1, 2), P2D(3, 4) });
    path->pointAt(0)->setPulse(120);
    // toText builds the file content straight from the path, without selection or exporter. The
    // text is taken while the path is still in the manager.
    const QByteArray whole = TCXFormat::toText({ path });
    manager->clear();
    // The fixed seed makes each run damage the files in the same way, so a failure can be
    // repeated.
    std::mt19937 random(109);
    for (int round = 0; round < 200; ++round) {
        // The + 1 lets the cut fall anywhere from an empty file to the whole text.
        QByteArray bytes = whole.left(static_cast<int>(random() % (whole.size() + 1)));
        // Up to three bytes are overwritten, possibly the same one twice. The isEmpty test also
        // avoids a division by zero in the remainder.
        for (int k = 0; k < 3 && !bytes.isEmpty(); ++k)
            bytes[static_cast<int>(random() % bytes.size())] = static_cast<char>(random() % 256);
        put("f.tcx", bytes);
        // Some damaged files are still readable, for instance when a digit turns into another
        // digit, so success is allowed. A refusal must carry one of the two content statuses.
        if (!importer->importFile(11, file("f.tcx"))) {
            EXPECT_TRUE(importer->status() == 23 || importer->status() == 24) << importer->status();
        }
    }
}

TEST_F(TCXFormatTest, GpsbabelReadsAndWritesTheFiles)
{
    const QString gpsbabel = QStandardPaths::findExecutable("gpsbabel");
    if (gpsbabel.isEmpty())
        GTEST_SKIP() << "gpsbabel is not installed";
    Path* path = track("Runde", { P2D(9.5, 49.25), P2D(-70.5, -12.25) });
    // Both points have a time, so the exporter writes these and not its invented clock; the time
    // looked for in gpsbabel's output depends on that.
    path->pointAt(0)->setDateTime(QDateTime(QDate(2008, 3, 17), QTime(10, 0, 0), Qt::UTC));
    path->pointAt(1)->setDateTime(QDateTime(QDate(2008, 3, 17), QTime(10, 0, 5), Qt::UTC));
    path->setSelected(true);
    ASSERT_TRUE(exporter->exportObjects(10, file("ours.tcx")));
    QProcess run;
    run.start(
        gpsbabel, { "-t", "-i", "gtrnctr", "-f", file("ours.tcx"), "-o", "gpx,gpxver=1.1", "-F", file("theirs.gpx") });
    // The exit code means something only once the process has ended, so the wait is asserted
    // first.
    ASSERT_TRUE(run.waitForFinished(20000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    const QString theirs = QString::fromUtf8(get("theirs.gpx"));
    for (const char* piece :
        { "lat=\"-12.250000000\" lon=\"-70.500000000\"", "<ele>100.250</ele>", "<time>2008-03-17T10:00:05Z</time>" })
        EXPECT_TRUE(theirs.contains(piece)) << piece << "\n" << theirs.toStdString();

    // The way back starts from gpsbabel's own GPX file and asks for a course, the kind of element
    // this importer turns into a track named after it.
    run.start(
        gpsbabel, { "-t", "-i", "gpx", "-f", file("theirs.gpx"), "-o", "gtrnctr,course", "-F", file("back.tcx") });
    ASSERT_TRUE(run.waitForFinished(20000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    manager->clear();
    ASSERT_TRUE(importer->importFile(11, file("back.tcx"))) << importer->status();
    ASSERT_EQ(manager->objectCount(), 1) << get("back.tcx").toStdString();
    const Path* back = static_cast<Path*>(manager->allObjects().first());
    EXPECT_EQ(back->name(), "Runde");
    ASSERT_EQ(back->pointCount(), 2);
    EXPECT_NEAR(back->pointAt(1)->geoPosition().x, -70.5, 1e-9);
    EXPECT_NEAR(back->pointAt(1)->height(), 100.25, 0.1); // gpsbabel keeps one decimal
    EXPECT_EQ(back->pointAt(1)->dateTime(), QDateTime(QDate(2008, 3, 17), QTime(10, 0, 5), Qt::UTC));
}
