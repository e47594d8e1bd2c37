/*
 * Checks how pictures are placed on a timed line by the time they were taken, first with
 * PathMapper alone, then through the dialog and the line page that opens it. The fixture puts a
 * ScriptedPrompter in the place of the message boxes, so a test queues its answers beforehand and
 * reads afterwards which boxes appeared. The pictures are real files in a temporary folder, with
 * times given in seconds after start; the line's three points lie 100 s and 0.01 degrees apart,
 * eastwards from 9 E. A picture's segment is the index of the point it begins at, and -1 means not
 * placed.
 */
#include "OrbelGUI/objectmanager/tests/ObjectManagerTestSupport.h"
#include "OrbelGUI/pathtools/PathMapperDialog.h"
#include "OrbelGUI/pathtools/WinPathProperties.h"
#include "OrbelGUI/pathtools/YesAllDialog.h"
#include "OrbelGUI/pathtools/tests/TimedPictures.h"
#include "app/Prompt.h"
#include "photos/ExifReader.h"
#include "photos/ExifWriter.h"
#include "testsupport/TempFolder.h"

#include <QFile>
#include <QImage>
#include <QStandardItemModel>
#include <QTableView>

#include <QPointer>

#include <deque>

namespace {

// Answers from queues and records every box as "title: text".
class ScriptedPrompter : public Prompter {
public:
    // Without a queued answer the box returns Ok, so an unexpected box does not stop the test but
    // shows up in boxes.
    QMessageBox::StandardButton message(PromptIcon, QWidget*, const QString& title, const QString& text,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        boxes << title + ": " + text;
        if (yesNo.empty())
            return QMessageBox::Ok;
        const QMessageBox::StandardButton answer = yesNo.front();
        yesNo.pop_front();
        return answer;
    }
    // Returns the index of the chosen button, or the caller's escape value when nothing is queued,
    // as if the box had been closed.
    int choice(
        PromptIcon, QWidget*, const QString& title, const QString& text, const QStringList&, int, int escape) override
    {
        boxes << title + ": " + text;
        if (choices.empty())
            return escape;
        const int answer = choices.front();
        choices.pop_front();
        return answer;
    }
    // Does not run the dialog, it just notes it and returns the queued result; 0, which is
    // QDialog::Rejected, stands for no answer. A mapper dialog is kept track of, so a test can go
    // on working with it after the call that opened it.
    int execDialog(QDialog* dialog) override
    {
        if (qobject_cast<YesAllDialog*>(dialog))
            boxes << "YesAll";
        if (auto* mapper = qobject_cast<PathMapperDialog*>(dialog))
            mappers << mapper;
        if (dialogs.empty())
            return 0;
        const int answer = dialogs.front();
        dialogs.pop_front();
        return answer;
    }
    QStringList openFileNames(QWidget*, const QString&, const QString&, const QString&) override { return files; }

    QStringList boxes;
    // The three queues are used up from the front, one answer per box, separately for each kind of
    // box.
    std::deque<QMessageBox::StandardButton> yesNo;
    std::deque<int> choices;
    std::deque<int> dialogs;
    QStringList files;
    // A QPointer turns null when its dialog is deleted, which the last test uses to see that
    // happen.
    QList<QPointer<PathMapperDialog>> mappers;
};

const QDateTime start(QDate(2008, 7, 14), QTime(10, 0, 0), Qt::UTC);

class PhotoMapperTest : public ObjectManagerFixture {
protected:
    void SetUp() override
    {
        ObjectManagerFixture::SetUp();
        // The former prompter is kept so that TearDown can put it back; this one is a member and
        // goes away with the fixture.
        before = setPrompter(&prompter);
        PicPositionMessages::setSink([this](const QString& text) { errors << text; });
    }
    void TearDown() override
    {
        // The sink captures this, so it has to be taken out before the fixture is destroyed.
        PicPositionMessages::setSink({});
        setPrompter(before);
        ObjectManagerFixture::TearDown();
    }
    // A picture taken at start + seconds (its EXIF original date), optionally with a GPS position.
    QString picture(const char* name, int seconds, bool withGps = false)
    {
        return phototest::timedPicture(folder, name, start.addSecs(seconds), withGps);
    }
    Path* timedLine() { return phototest::timedLine(manager, start); }

    TempFolder folder;
    ScriptedPrompter prompter;
    Prompter* before = nullptr;
    QStringList errors;
};

TEST_F(PhotoMapperTest, PicturesArePlacedOnThePathByTime)
{
    Path* path = timedLine();
    PathMapper mapper;
    struct Case {
        const char* name;
        int seconds;
        int segment;
        double longitude;
    };
    // The line's times are 0, 100 and 200 s. At 50 s a picture is halfway along segment 0, at
    // 9.005; at 150 s halfway along segment 1, at 9.015. Both ends of the time range count as
    // inside.
    const Case cases[] = {
        { "a.jpg", 0, 0, 9.0 }, // T0 is within
        { "b.jpg", 50, 0, 9.005 }, { "c.jpg", 150, 1, 9.015 }, { "d.jpg", 150, 1, 9.015 }, // same time, same place
        { "e.jpg", 200, 1, 9.02 }, // T1 is within
    };
    for (const Case& c : cases)
        ASSERT_TRUE(mapper.addFile(picture(c.name, c.seconds)));
    // The same path a second time is refused and adds no entry, which the loop below relies on
    // when it matches entries with cases by index.
    EXPECT_FALSE(mapper.addFile(QString::fromStdString(folder.file("a.jpg")))) << "listed once";
    mapper.sortByTime();
    mapper.mapWholePath(path);
    // A box would appear if any picture lay outside the time range.
    EXPECT_TRUE(prompter.boxes.isEmpty()) << prompter.boxes.join('\n').toStdString();
    for (int i = 0; i < mapper.count(); ++i) {
        const PicFileEntry& e = mapper.entry(i);
        EXPECT_EQ(e.name, cases[i].name);
        EXPECT_EQ(e.segment, cases[i].segment) << e.name.toStdString();
        EXPECT_NEAR(e.longitude.value, cases[i].longitude, 1e-9) << e.name.toStdString();
        EXPECT_EQ(e.longitude.ref, 'E');
        EXPECT_NEAR(e.latitude.value, 49.6, 1e-9);
        EXPECT_EQ(e.latitude.ref, 'N');
    }
    // Entry 2 is c.jpg, taken 50 s after point 1, where segment 1 begins.
    EXPECT_EQ(mapper.entry(2).segmentOffset, 50.0f);
}

TEST_F(PhotoMapperTest, PicturesOutsideThePathAreSetSkippedOrAskedAbout)
{
    Path* path = timedLine();
    struct Case {
        // 0 places the pictures at the nearer end of the line, 1 leaves them out, 2 asks about
        // each one.
        int choice; // answer to the partial question
        std::deque<QMessageBox::StandardButton> ask; // answers to the single questions
        int segmentBefore;
        int segmentAfter;
        int boxes;
    };
    // In the last case the box with the choice is followed by one question per outside picture,
    // three boxes in all: No leaves the early picture at -1, Yes puts the late one on segment 1.
    const Case cases[] = {
        { 0, {}, 0, 1, 1 },
        { 1, {}, -1, -1, 1 },
        { 2, { QMessageBox::No, QMessageBox::Yes }, -1, 1, 3 },
    };
    for (const Case& c : cases) {
        PathMapper mapper;
        // One picture lies 30 s before the line, one inside it and one 300 s behind its end, so
        // after sorting the entries 0, 1 and 2 stand for before, inside and behind.
        mapper.addFile(picture("vor.jpg", -30, true));
        mapper.addFile(picture("mitte.jpg", 100));
        mapper.addFile(picture("nach.jpg", 500));
        mapper.sortByTime();
        prompter.boxes.clear();
        // Assigned anew in each round, so an answer left over from the round before cannot slip
        // in.
        prompter.choices = { c.choice };
        prompter.yesNo = c.ask;
        mapper.mapWholePath(path);
        EXPECT_EQ(prompter.boxes.size(), c.boxes) << prompter.boxes.join('\n').toStdString();
        EXPECT_EQ(prompter.boxes[0].toStdString(),
            "Zuordnung nur teilweise möglich!: 1 Bilder liegen vor und 1 Bilder hinter der Linie.\n"
            "Wie sollen diese behandelt werden?");
        EXPECT_EQ(mapper.entry(0).segment, c.segmentBefore) << c.choice;
        EXPECT_EQ(mapper.entry(2).segment, c.segmentAfter) << c.choice;
        EXPECT_EQ(mapper.entry(1).segment, 0) << "the time of point 1 ends segment 0";
        if (c.segmentBefore < 0) {
            EXPECT_EQ(mapper.entry(0).latitude.value, 10.0) << "a skipped picture keeps its EXIF position";
            EXPECT_EQ(mapper.entry(0).latitude.ref, 'N') << "its latitude letter was missing: N";
        } else {
            // A picture from before the start gets the position of the first point.
            EXPECT_NEAR(mapper.entry(0).longitude.value, 9.0, 1e-9);
        }
    }
    // All outside: a warning, nothing changes.
    PathMapper outside;
    outside.addFile(picture("spaet.jpg", 1000));
    prompter.boxes.clear();
    outside.mapWholePath(path);
    EXPECT_EQ(prompter.boxes, QStringList({ "Keine Zuordnung möglich!: Kein Punkt konnte zugeordnet werden!" }));
    // The picture brought no GPS position and was given none, so its letter is neither E nor W.
    EXPECT_EQ(outside.entry(0).longitude.ref, 'I');
}

TEST_F(PhotoMapperTest, TimesTextsAndRelativeMapping)
{
    // Without EXIF data the file's modification time counts.
    const QString plain = QString::fromStdString(folder.file("ohne.jpg"));
    // QImage writes a bare JPEG without a date taken.
    QImage(4, 4, QImage::Format_RGB32).save(plain, "JPEG");
    QFile file(plain);
    file.open(QIODevice::ReadWrite);
    // Qt sets a file time only through an open file, hence the open and close around it.
    ASSERT_TRUE(file.setFileTime(start.addSecs(77), QFileDevice::FileModificationTime));
    file.close();
    PathMapper mapper;
    mapper.addFile(plain);
    EXPECT_EQ(mapper.entry(0).time, start.addSecs(77));
    EXPECT_EQ(mapper.latitudeText(0), "-");

    const std::pair<GpsCoordValue, const char*> texts[] = {
        { { 48.5, 'N' }, "48° 30' 0\"  N" },
        { { 11.0 + 59.0 / 60 + 59.6 / 3600, 'W' }, "11° 59' 60\"  W" },
    };
    for (const auto& t : texts)
        EXPECT_EQ(PathMapper::formatDms(t.first), QString::fromUtf8(t.second));
    QString folderName, name;
    PathMapper::splitFilePath("/a/b/c.jpg", folderName, name);
    EXPECT_EQ(folderName + "|" + name, "/a/b|c.jpg");

    // The chosen picture gets the chosen point's time; the others move with it.
    Path* path = timedLine();
    // The pictures are 1000 and 1050 s after the start, far behind the line, so placing them by
    // their own times would fail.
    PathMapper relative;
    relative.addFile(picture("x.jpg", 1000));
    relative.addFile(picture("y.jpg", 1050));
    relative.sortByTime();
    // Ties picture 0 to point 1, whose time is 100 s. That moves both pictures by -900 s: the
    // first lands on 9.01, the second at 150 s on 9.015.
    relative.mapRelativeToPoint(path, 1, 0);
    EXPECT_EQ(relative.entry(0).segment, 0);
    EXPECT_NEAR(relative.entry(0).longitude.value, 9.01, 1e-9);
    EXPECT_NEAR(relative.entry(1).longitude.value, 9.015, 1e-9);
    // The line has the points 0 to 2, so 3 is not one of them.
    relative.mapRelativeToPoint(path, 3, 0);
    EXPECT_EQ(relative.entry(1).segment, 1) << "an invalid point changes nothing";
}

TEST_F(PhotoMapperTest, DialogCreatesLinkedPicturePointsAndSavesPositions)
{
    Path* path = timedLine();
    const QString a = picture("a.jpg", 50, true);
    const QString b = picture("b.jpg", 150, true);
    PathMapperDialog dialog(nullptr, nullptr);
    dialog.setPath(path);
    // Handed over in the wrong order on purpose: the list has to show a.jpg, the earlier picture,
    // first.
    prompter.files = QStringList({ b, a });
    dialog.addFiles();
    ASSERT_EQ(dialog.fileModel->rowCount(), 2);
    EXPECT_EQ(dialog.fileModel->item(0, 0)->text(), "a.jpg");
    EXPECT_FALSE(dialog.positionsComputed());
    dialog.picClicked(dialog.fileModel->index(0, 0));
    EXPECT_EQ(dialog.selectedPicture(), 0);
    EXPECT_EQ(dialog.tagModel->item(0, 0)->text(), "Exif") << "lists without tags have no row";
    QStringList tagNames;
    for (int r = 0; r < dialog.tagModel->rowCount(); ++r)
        tagNames << dialog.tagModel->item(r, 0)->text();
    EXPECT_TRUE(tagNames.contains("Datetime original")) << tagNames.join(',').toStdString();
    EXPECT_TRUE(tagNames.contains("Latitude"));

    // Not computed yet: answer "Bildpositionen berechnen".
    prompter.choices = { 0 };
    dialog.createPicPois();
    EXPECT_TRUE(dialog.positionsComputed());
    EXPECT_EQ(prompter.boxes.last(), "Erzeugung von Bild-POIs für die Schilder: 2 Bild-Schilder wurden erzeugt.");
    // Three points of the line and one for each picture, put in by time: the new ones come at
    // index 1 (50 s) and index 3 (150 s). Each is linked to its POI by id, and the POI in turn
    // holds the path of the picture file.
    ASSERT_EQ(path->pointCount(), 5);
    auto* poiA = dynamic_cast<POI*>(manager->findByName("a.jpg"));
    ASSERT_TRUE(poiA);
    EXPECT_EQ(path->pointAt(1)->linkID(), poiA->id.toUInt64());
    EXPECT_TRUE(path->pointAt(1)->isLinked());
    EXPECT_NEAR(path->pointAt(1)->geoPosition().x, 9.005, 1e-6);
    EXPECT_EQ(path->pointAt(3)->linkID(), manager->findByName("b.jpg")->id.toUInt64());
    EXPECT_EQ(poiA->link(), a);

    // Saving: both files hold GPS data; "Ja, alle" answers for the rest.
    prompter.boxes.clear();
    // A single answer is queued for two files. Had the dialog asked again for the second, another
    // "YesAll" would stand in boxes.
    prompter.dialogs = { 1 };
    dialog.saveFiles();
    EXPECT_EQ(prompter.boxes, QStringList({ "YesAll" }));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    for (const QString& file : { a, b }) {
        ExifData data;
        // Read back from the file itself, so this shows what was written to disk, not what the
        // dialog holds.
        ExifReader().read(QFile::encodeName(file).toStdString(), data);
        GpsCoordinate lon;
        ASSERT_TRUE(data.gpsCoordinate(ExifData::Gps, 4, lon));
        // EXIF stores degrees, minutes and seconds as fractions, so the value is checked less
        // strictly than the computed one above.
        EXPECT_NEAR(lon.degrees, file == a ? 9.005 : 9.015, 1e-5);
    }
    // "Nein, alle" writes nothing more.
    prompter.boxes.clear();
    prompter.dialogs = { 3 };
    dialog.saveFiles();
    EXPECT_EQ(prompter.boxes, QStringList({ "YesAll" }));

    // Removal goes by the rows selected in the view. Row 0 is a.jpg, which leaves b.jpg as the
    // single entry.
    dialog.fileView->selectRow(0);
    dialog.delFiles();
    EXPECT_EQ(dialog.mapper().count(), 1);
    EXPECT_EQ(dialog.mapper().entry(0).name, "b.jpg");
}

TEST_F(PhotoMapperTest, TheLinePageOpensTheMapperForItsLine)
{
    Path* path = timedLine();
    WinPathProperties panel;
    panel.setPath(path);
    // The prompter returns at once instead of running the dialog, and the panel keeps it alive
    // after that, so the test can use it below.
    panel.slotGeotagging();
    ASSERT_EQ(prompter.mappers.size(), 1);
    ASSERT_TRUE(prompter.mappers[0]);
    EXPECT_EQ(prompter.mappers[0]->windowTitle(), "Georeferenzieren von Bildern");
    // The mapper works on the panel's line: a picture at its start maps to the first segment.
    prompter.files = QStringList({ picture("p.jpg", 10) });
    prompter.mappers[0]->addFiles();
    prompter.mappers[0]->mapFiles();
    // 10 s after the start lies within the first 100 s. The mapper can place it only if it was
    // given the panel's line.
    EXPECT_EQ(prompter.mappers[0]->mapper().entry(0).segment, 0);
    // Opening the mapper again makes a new dialog and does away with the former, so a pointer to
    // it must not be kept across this call.
    panel.slotGeotagging();
    EXPECT_FALSE(prompter.mappers[0]) << "the mapper opened before is deleted";
    EXPECT_TRUE(prompter.mappers[1]);
}

} // namespace
