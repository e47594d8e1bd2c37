/*
 * Drives the waypoint, track and route transfers through scripted file dialogs and checks the
 * result on disk and in the object manager. Each test sets an answer in the prompter, calls an
 * export or import, then looks at the boxes that were recorded, at the name the transfer
 * remembered and at the objects or files it made. Exported files are read back with the same codec
 * that the transfer's files come from, and import files are first written with it. Everything
 * happens in a temporary folder that both remembered folders point to.
 */
#include "devices/MagellanTransfer.h"
#include "devices/files/MagellanFileCodec.h"

#include "app/Prompt.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/tests/GeoTestSupport.h"
#include "testsupport/TempFolder.h"

#include <QFile>

namespace {

// Answers the file dialogs with scripted names and records every box.
class ScriptedPrompter : public Prompter {
public:
    QMessageBox::StandardButton message(PromptIcon, QWidget*, const QString& title, const QString& text,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        // Title and text are joined with ": ", so an expected entry reads "Fehler: ..." in the
        // checks. The answer is Ok whatever buttons were offered.
        messages << title + ": " + text;
        return QMessageBox::Ok;
    }
    QStringList openFileNames(QWidget*, const QString& caption, const QString& folder, const QString&) override
    {
        asked << caption + " " + folder;
        return openAnswer;
    }
    QString saveFileName(QWidget*, const QString& caption, const QString& path, const QString&) override
    {
        asked << caption + " " + path;
        return saveAnswer;
    }
    QStringList messages, asked, openAnswer;
    QString saveAnswer;
};

class MagellanTransferFixture : public GeoFixture {
protected:
    void SetUp() override
    {
        GeoFixture::SetUp();
        // The previous prompter is kept because the scripted one is a member of the fixture and
        // dies with it; TearDown must put the old one back before that.
        before = setPrompter(&prompter);
        transfer->waypointFolder = dir();
        transfer->trackFolder = dir();
    }
    void TearDown() override
    {
        setPrompter(before);
        GeoFixture::TearDown();
    }
    QString dir() const { return QString::fromStdString(folder.path()); }
    POI* point(const QString& name, double lon, double lat)
    {
        auto* poi = new POI(1, 1);
        poi->setName(name);
        poi->setGeoPosition(P2D(lon, lat));
        manager->addObject(poi);
        return poi;
    }
    Path* path(const QString& name, int points)
    {
        auto* line = new Path(Path::lineType);
        line->setName(name);
        manager->addObject(line);
        for (int i = 0; i < points; ++i) {
            PathPoint p;
            // Three points are built from (0, 0), (10, 5) and (20, 10), so no two coincide.
            p.setPosition(at(10 * i, 5 * i));
            line->appendPoint(p, true);
        }
        return line;
    }

    ScriptedPrompter prompter;
    Prompter* before = nullptr;
    MagellanTransfer* transfer = MagellanTransfer::instance();
    TempFolder folder { "magellan-transfer" };
};

} // namespace

TEST(MagellanTransferNames, ExtensionsAreAppendedUnlessPresentInAnyCase)
{
    // Only the end of the name counts: "a.gs.txt" holds ".gs" in the middle and still gets it
    // appended, while "TOUR.RTE" keeps its own capitals.
    struct Case {
        const char* name;
        const char* extension;
        const char* expected;
    } cases[] = { { "tour", ".log", "tour.log" }, { "TOUR.RTE", ".rte", "TOUR.RTE" }, { "a.Upt", ".upt", "a.Upt" },
        { "a.gs.txt", ".gs", "a.gs.txt.gs" } };
    for (const Case& c : cases) {
        QString name = c.name;
        MagellanTransfer::ensureExtension(name, c.extension);
        EXPECT_EQ(name, c.expected);
    }
}

TEST_F(MagellanTransferFixture, ExportsWriteTheSelectedObjectsOfTheirKind)
{
    // Nothing selected: the remembered name is proposed, and nothing can be written.
    prompter.saveAnswer = dir() + "/leer";
    EXPECT_FALSE(transfer->exportWaypoints());
    EXPECT_EQ(prompter.asked.last(), "Punkte als NMEA-Wegpunkt-Datei exportieren unter... " + dir() + "/Wegpunkte.upt");
    EXPECT_EQ(prompter.messages, QStringList("Fehler: Datei konnte nicht geschrieben werden."));
    EXPECT_EQ(transfer->waypointFileName, "leer.upt"); // remembered before writing

    // The line is added before the point, so it is the first selected object and gives the
    // proposed name, although the waypoint file then holds only the point.
    Path* line = path("Weg", 3);
    POI* poi = point("Gipfel", 9.5, -33.25);
    line->setSelected(true);
    poi->setSelected(true);
    prompter.saveAnswer = dir() + "/punkte.upt";
    EXPECT_TRUE(transfer->exportWaypoints());
    EXPECT_TRUE(prompter.asked.last().endsWith("/Weg")); // the first selected object names the proposal
    QVector<GpsWaypoint> waypoints;
    ASSERT_TRUE(MagellanFileCodec::instance()->readWaypointFile(dir() + "/punkte.upt", &waypoints));
    ASSERT_EQ(waypoints.size(), 1);
    EXPECT_EQ(waypoints[0].name, "Gipfel");
    // The southern latitude must come back with its sign; the tolerance leaves room for rounding
    // on the way through the file.
    EXPECT_NEAR(waypoints[0].position.latitude, -33.25, 1e-4);

    transfer->setMaxTrackPoints(500);
    // The name has no extension on purpose: the file is read back below as "linien.log".
    prompter.saveAnswer = dir() + "/linien";
    EXPECT_TRUE(transfer->exportTracks());
    QVector<GpsTrack> tracks;
    ASSERT_TRUE(MagellanFileCodec::instance()->readTrackFile(dir() + "/linien.log", &tracks));
    ASSERT_EQ(tracks.size(), 1);
    EXPECT_EQ(tracks[0].name(), "Weg");
    EXPECT_EQ(tracks[0].points.size(), 3);

    // An empty answer stands for a cancelled dialog. The export then returns true and shows no
    // box, so cancelling is not reported as a failure.
    prompter.saveAnswer = QString();
    prompter.messages.clear();
    EXPECT_TRUE(transfer->exportRoutes()); // cancelled
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(MagellanTransferFixture, ImportsGoOnPastAFileThatCannotBeRead)
{
    GpsTrack track;
    track.setName("Runde");
    track.points = { GpsTrackPoint(9, 49), GpsTrackPoint(9.1, 49.1) };
    const QVector<GpsTrack> one { track };
    ASSERT_TRUE(MagellanFileCodec::instance()->writeTrackFiles(dir() + "/a.log", &one));
    ASSERT_TRUE(MagellanFileCodec::instance()->writeTrackFiles(dir() + "/c.log", &one));
    // The three names cover an omitted extension ("a" must find a.log), a file that does not
    // exist, and an extension in capitals that must not be appended a second time. The bad one
    // stands in the middle, so the file after it shows that the import goes on.
    prompter.openAnswer = QStringList { dir() + "/a", dir() + "/b.log", dir() + "/c.LOG" };
    QFile::rename(dir() + "/c.log", dir() + "/c.LOG");
    EXPECT_TRUE(transfer->importTracks());
    EXPECT_EQ(prompter.messages,
        QStringList("Fehler: Die folgende Datei konnte nicht importiert werden: " + dir() + "/b.log"));
    // One object each from a.log and c.LOG; b.log adds none.
    EXPECT_EQ(manager->objectCount(), 2);
    // The remembered name is that of the last file in the list, in the spelling the dialog gave.
    EXPECT_EQ(transfer->trackFileName, "c.LOG");
    EXPECT_EQ(transfer->trackFolder, dir());

    prompter.openAnswer.clear();
    EXPECT_TRUE(transfer->importWaypoints()); // cancelled
    EXPECT_EQ(manager->objectCount(), 2);
}
