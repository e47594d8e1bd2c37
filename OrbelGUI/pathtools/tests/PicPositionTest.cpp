/*
 * Checks that a geographic position can be written into a JPEG's EXIF data in place, and that the
 * Yes/All question dialog returns a fixed code for each answer. The fixture gives each test its
 * own temporary folder and swaps in two recorders, one for error messages and one for questions,
 * so a test can assert on what the user would have seen. Written positions are read back from disk
 * through the EXIF reader, not taken from the writer's return value. The recorders are installed
 * globally, so tear-down has to put back what was there before.
 */
#include "OrbelGUI/pathtools/PicPositionWriter.h"
#include "OrbelGUI/pathtools/YesAllDialog.h"
#include "app/Prompt.h"
#include "photos/ExifData.h"
#include "photos/ExifReader.h"
#include "photos/ExifWriter.h"
#include "testsupport/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Stands in for the message box: it returns the preset answer at once, so no test blocks on a
// window, and it keeps the text of each question.
class QuestionPrompter : public Prompter {
public:
    QMessageBox::StandardButton message(PromptIcon, QWidget*, const QString& title, const QString& text,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        // Title and text are joined as "Frage: Die Datei ...", the form the expected strings below
        // use.
        questions << title + ": " + text;
        return answer;
    }
    QStringList questions;
    QMessageBox::StandardButton answer = QMessageBox::Yes;
};

class PicPositionTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The sink captures this fixture, so it must not outlive it; TearDown replaces it with an
        // empty one.
        PicPositionMessages::setSink([this](const QString& text) { errors << text; });
        before = setPrompter(&prompter);
    }
    void TearDown() override
    {
        PicPositionMessages::setSink({});
        setPrompter(before);
    }
    QString file(const char* name) const { return QString::fromStdString(folder.file(name)); }
    QString picture(const char* name)
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::blue);
        image.save(file(name), "JPEG");
        return file(name);
    }
    // Reads the file afresh and looks up GPS tag 2, the latitude. The result of the read itself is
    // not checked; a file without a latitude shows up as a false return.
    static bool latitudeOf(const QString& path, GpsCoordinate& lat)
    {
        ExifData data;
        ExifReader reader;
        reader.read(QFile::encodeName(path).toStdString(), data);
        return data.gpsCoordinate(ExifData::Gps, 2, lat);
    }
    QStringList files() const
    {
        return QDir(QString::fromStdString(folder.path().string())).entryList(QDir::Files, QDir::Name);
    }

    TempFolder folder;
    QStringList errors;
    QuestionPrompter prompter;
    Prompter* before = nullptr;
};

TEST_F(PicPositionTest, ThePositionReplacesThePictureAndNothingElseStays)
{
    const QString jpg = picture("x.jpg");
    const QString jpeg = picture("y.jpeg");
    for (const QString& path : { jpg, jpeg }) {
        // Longitude comes first, latitude second. The two differ in value and letter, so swapped
        // arguments would fail the check below.
        ASSERT_TRUE(writePicPosition(path, { 11.5, 'W' }, { 48.1377777, 'S' })) << errors.join('\n').toStdString();
        GpsCoordinate lat;
        ASSERT_TRUE(latitudeOf(path, lat));
        // The hemisphere is held as a letter beside a positive number of degrees, so a southern
        // latitude does not come back negative.
        EXPECT_EQ(lat.ref, 'S');
        // 48 deg 8 min 15.9997 s: seconds are cut to hundredths, never rounded up.
        EXPECT_NEAR(lat.degrees, 48 + 8 / 60.0 + 15.99 / 3600.0, 1e-9);
        EXPECT_FALSE(QImage(path).isNull());
    }
    EXPECT_EQ(files(), QStringList({ "x.jpg", "y.jpeg" })) << "no intermediate or backup file stays";
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(PicPositionTest, TheReplacedPictureKeepsItsPermissions)
{
    const QFileDevice::Permissions modes[] = {
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther,
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup,
    };
    for (QFileDevice::Permissions mode : modes) {
        const QString path = picture("p.jpg");
        ASSERT_TRUE(QFile::setPermissions(path, mode));
        ASSERT_TRUE(writePicPosition(path, { 9.5, 'E' }, { 48.5, 'N' })) << errors.join('\n').toStdString();
        // Qt also reports a "user" group of bits, 0x0700, for whoever runs the program. The mask
        // leaves it out and compares owner, group and others only; the first mode, for instance,
        // is 0x6044 under it.
        EXPECT_EQ(QFile::permissions(path) & 0x7077, mode & 0x7077); // owner, group and others
        // Removing the file lets the next round create a new one, so no permissions carry over
        // from this mode to the next.
        QFile::remove(path);
    }
}

TEST_F(PicPositionTest, AnExistingBackupOrIntermediateNameIsNeverOverwritten)
{
    const QString path = picture("x.jpg");
    QFile mine(file("x.jpg.jpg"));
    mine.open(QIODevice::WriteOnly);
    mine.write("meine Datei");
    mine.close();
    // With the name the old program used as its intermediate file taken, writing still works.
    ASSERT_TRUE(writePicPosition(path, { 1, 'E' }, { 2, 'N' }));
    mine.open(QIODevice::ReadOnly);
    EXPECT_EQ(mine.readAll(), "meine Datei");
    mine.close();

    // A file of the old program's backup name is never renamed onto or removed: the picture is
    // replaced in one rename from its fresh temporary.
    QFile backup(file("x.jpg.tmp"));
    backup.open(QIODevice::WriteOnly);
    backup.write("Sicherung");
    backup.close();
    // From here on the local name hides the fixture's picture() helper.
    QFile picture(path);
    picture.open(QIODevice::ReadOnly);
    const QByteArray before = picture.readAll();
    picture.close();
    EXPECT_TRUE(writePicPosition(path, { 5, 'E' }, { 6, 'N' })) << errors.join('\n').toStdString();
    EXPECT_TRUE(errors.isEmpty());
    // Opening again by name reads the file that now stands at the path, which may be a different
    // one from that read before the rename.
    picture.open(QIODevice::ReadOnly);
    EXPECT_NE(picture.readAll(), before);
    backup.open(QIODevice::ReadOnly);
    EXPECT_EQ(backup.readAll(), "Sicherung");
    EXPECT_EQ(files(), QStringList({ "x.jpg", "x.jpg.jpg", "x.jpg.tmp" }));
}

TEST_F(PicPositionTest, InvalidCoordinatesAndUnreadableFiles)
{
    const QString path = picture("x.jpg");
    // The letter 'I' marks a coordinate as invalid. Either one alone is enough to refuse the
    // write, and this happens without a message.
    EXPECT_FALSE(writePicPosition(path, { 1, 'I' }, { 2, 'N' }));
    EXPECT_FALSE(writePicPosition(path, { 1, 'E' }, { 2, 'I' }));
    EXPECT_TRUE(errors.isEmpty()) << "an invalid coordinate is no error";

    QFile text(file("notiz.txt"));
    text.open(QIODevice::WriteOnly);
    text.write("kein Bild");
    text.close();
    EXPECT_FALSE(writePicPositionAsking(text.fileName(), { 1, 'E' }, { 2, 'N' }));
    EXPECT_FALSE(writePicPosition(file("fehlt.jpg"), { 1, 'E' }, { 2, 'N' }));
    // The list must match in order and number: the text file gives the first message, the missing
    // file the second, and the two invalid coordinates add none.
    EXPECT_EQ(errors, QStringList({ "Unbekanntes Dateiformat", "Fehler beim Öffnen zum Lesen der Datei" }));
    EXPECT_TRUE(prompter.questions.isEmpty());
    // The failed calls must not leave a file behind, not even an empty "fehlt.jpg".
    EXPECT_EQ(files(), QStringList({ "notiz.txt", "x.jpg" }));
    EXPECT_EQ(exifWriterErrorText(8), "Fehler beim Schreien der Datei");
}

TEST_F(PicPositionTest, AskingQuestionsOnlyAFileWithGpsData)
{
    // A camera picture: an EXIF directory with its date, no GPS data.
    const QString plain = picture("plain.jpg");
    const QString camera = file("kamera.jpg");
    ExifData data;
    // Type 2 is ASCII and 36867 (0x9003) the original date. The count of 20 is the 19 characters
    // of the date plus the closing zero byte, which is why the loop stops at 19.
    TiffTag* date = TiffTag::create(2, 20, 36867);
    const char* text = "2008:07:14 10:22:05";
    for (int i = 0; i < 19; ++i)
        date->setByte(i, static_cast<uint8_t>(text[i]));
    data.add(ExifData::Exif, date);
    ExifWriter writer;
    ASSERT_TRUE(writer.write(QFile::encodeName(plain).toStdString(), QFile::encodeName(camera).toStdString(), data));

    // With "No" preset, the first write can succeed only if no question is asked; the second one
    // finds the position just written, asks and is declined.
    prompter.answer = QMessageBox::No;
    ASSERT_TRUE(writePicPositionAsking(camera, { 1, 'E' }, { 2, 'N' }));
    EXPECT_TRUE(prompter.questions.isEmpty()) << "no GPS data yet: no question";
    EXPECT_FALSE(writePicPositionAsking(camera, { 3, 'E' }, { 4, 'N' }));
    ASSERT_EQ(prompter.questions.size(), 1);
    EXPECT_EQ(prompter.questions[0],
        "Frage: Die Datei " + camera + " besitzt GPS Koordinaten. Möchten Sie diese überschreiben?");
    GpsCoordinate lat;
    ASSERT_TRUE(latitudeOf(camera, lat));
    EXPECT_NEAR(lat.degrees, 2, 1e-9) << "declined: the old position stays";
    prompter.answer = QMessageBox::Yes;
    EXPECT_TRUE(writePicPositionAsking(camera, { 3, 'E' }, { 4, 'N' }));
    ASSERT_TRUE(latitudeOf(camera, lat));
    EXPECT_NEAR(lat.degrees, 4, 1e-9);
}

TEST(YesAllDialogTest, EachAnswerHasItsCodeAndEscapeIsYes)
{
    const char* texts[] = { "Ja", "Ja, alle", "Nein", "Nein, alle" };
    for (int code = 0; code < 4; ++code) {
        YesAllDialog dialog(QStringLiteral("Soll die Datei überschrieben werden?"));
        EXPECT_EQ(dialog.windowTitle(), "Information");
        EXPECT_EQ(dialog.parent(), nullptr);
        const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
        ASSERT_EQ(buttons.size(), 4);
        EXPECT_EQ(buttons[code]->text(), texts[code]);
        // The click is queued before the dialog runs and is delivered once exec() has started its
        // event loop; clicking directly here would come before exec().
        QTimer::singleShot(0, buttons[code], &QPushButton::click);
        EXPECT_EQ(dialog.exec(), code) << texts[code];
    }
    YesAllDialog dialog(QStringLiteral("Frage"));
    EXPECT_FALSE(dialog.findChild<QLabel*>()->wordWrap());
    // sendEvent delivers the key at once and does not take ownership, so the event may live on the
    // stack.
    QTimer::singleShot(0, &dialog, [&dialog] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&dialog, &escape);
    });
    // "Nein" has code 2. Choosing it before exec() must not carry over: the result has to be the 0
    // that Escape gives.
    dialog.clickedNo();
    EXPECT_EQ(dialog.exec(), 0);
}

} // namespace
