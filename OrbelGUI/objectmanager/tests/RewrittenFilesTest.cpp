// Every file the program rewrites, by the writer the program uses for it: an existing file keeps its
// mode, a link stays a link and its target gets the new contents, a link planted at a name the
// program once used for its temporaries is never followed, and what killed writes of the same file
// left is removed by the next write without passing its mode on. The settings database is SQLite's
// own: it is updated in place, and SQLite keeps its journal for itself.
#include "OrbelGUI/objectmanager/tests/ObjectWindowTestSupport.h"
#include "OrbelGUI/pathtools/PicPositionWriter.h"
#include "app/Product.h"
#include "app/ShellUtilities.h"
#include "app/SpecialFolders.h"
#include "app/UserDatabase.h"
#include "app/VersionControl.h"
#include "app/config/ConfigManager.h"
#include "app/tests/ProductTestSupport.h"
#include "formats/FormatFactory.h"
#include "formats/project/ProjectManager.h"
#include "mapdata/blob/blobContainer.h"
#include "mobileexport/LocalFileCopy.h"
#include "photos/ExifData.h"
#include "photos/ExifReader.h"
#include "platform/files/FileReplacement.h"
#include "platform/spreadsheet/SpreadsheetSink.h"
#include "testsupport/FileBytes.h"
#include "testsupport/FolderFlushFault.h"
#include "testsupport/TempFolder.h"
#include "testsupport/UnprivilegedUser.h"
#include "views/ViewImageOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace rewritten_files_test {

namespace fs = std::filesystem;
using namespace producttest;

// A product whose version the project files name.
void installProduct()
{
    static TempFolder folder("rewrittenproduct");
    static const bool installed
        = installVersionedProduct(folder.path().string(), "SOFTWARE\\Kartello\\RewrittenFilesTest");
    ASSERT_TRUE(installed) << VersionControl::instance()->takeErrorMessage().toStdString();
}

using filebytes::readAll;
using filebytes::writeAll;

mode_t modeOf(const QString& path)
{
    struct stat st { };
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

mode_t defaultMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

int bookmarkCount(const QString& path, const char* name)
{
    sqlite3* db = nullptr;
    int count = -1;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM Bookmarks WHERE Name = ?", -1, &statement, nullptr)
            == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, name, -1, SQLITE_STATIC);
            if (sqlite3_step(statement) == SQLITE_ROW)
                count = sqlite3_column_int(statement, 0);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return count;
}

// Answers the save dialogs with the file the case writes and every question with Yes.
class WritingPrompter : public Prompter {
public:
    QMessageBox::StandardButton message(PromptIcon, QWidget*, const QString& title, const QString& text,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        boxes << title + ": " + text;
        return QMessageBox::Yes;
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return path; }
    QStringList boxes;
    QString path;
};

class RewrittenFilesTest : public ObjectWindowFixture {
protected:
    void SetUp() override
    {
        installProduct();
        ObjectWindowFixture::SetUp();
        ProjectManager::instance()->close();
        setPrompter(&answers);
        exportBefore = ConfigManager::instance()->exportDirectory();
        fieldOfViewBefore = ConfigManager::instance()->fieldOfView;
    }
    void TearDown() override
    {
        ProjectManager::instance()->close();
        ConfigManager::instance()->setExportDirectory(exportBefore);
        ConfigManager::instance()->fieldOfView = fieldOfViewBefore;
        ObjectWindowFixture::TearDown();
    }

    // One way the program writes a file: the file it writes in the case's folder, what an old file
    // of it holds, the write, and whether the file holds what the write gave.
    struct Writer {
        const char* name;
        std::function<QString(const QString& folder)> target;
        std::function<void(const QString& path)> old;
        std::function<bool(const QString& path)> write;
        std::function<bool(const QString& path)> written;
        bool replaced; // written through a temporary (false: updated in place)
    };

    std::vector<Writer> writers()
    {
        const auto inFolder = [](const char* name) {
            return [name](const QString& folder) { return folder + QLatin1Char('/') + QLatin1String(name); };
        };
        const auto plainOld = [](const QString& path) { writeAll(path, "old"); };
        const auto jpeg = [](const QString& path) {
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(Qt::darkGreen);
            image.save(path, "JPG");
        };
        return {
            { "project", inFolder("Tour.yqt"), plainOld,
                [this](const QString& path) { return ProjectManager::instance()->saveAs(path, 2.0); },
                [](const QString& path) { return readAll(path).contains("<Projectname>Gipfeltour</Projectname>"); },
                true },
            { "settings", inFolder("Ventora.xml"), plainOld,
                [](const QString& path) {
                    ConfigManager::instance()->fieldOfView = 77;
                    return ConfigManager::instance()->save(path, false);
                },
                [](const QString& path) { return readAll(path).contains("<FIELD_OF_VIEW>77</FIELD_OF_VIEW>"); }, true },
            { "bookmarks",
                [](const QString&) { return localFilePath(makerDataPath()) + QStringLiteral("bookmark.dbc"); },
                [](const QString& path) {
                    // Made where the program keeps it, then moved where the case wants it.
                    const QString made = localFilePath(makerDataPath()) + QStringLiteral("bookmark.dbc");
                    {
                        UserDatabase database;
                        BookmarkRecord old(1, P3D(1, 2, 3), P3D(4, 5, 6), QStringLiteral("alt"));
                        database.addBookmark(old);
                    }
                    if (path != made)
                        QFile::rename(made, path);
                },
                [](const QString&) {
                    UserDatabase database;
                    BookmarkRecord record(1, P3D(1, 2, 3), P3D(4, 5, 6), QStringLiteral("Gipfel"));
                    database.addBookmark(record);
                    return record.id > 0;
                },
                [](const QString& path) { return bookmarkCount(path, "Gipfel") == 1; }, false },
            { "exported GPX", inFolder("Tour.gpx"), plainOld,
                [](const QString& path) { return FormatFactory::exportInstance()->exportObjects(0, path); },
                [](const QString& path) { return readAll(path).contains("<name>Gipfel</name>"); }, true },
            { "exported KMZ", inFolder("Tour.kmz"), plainOld,
                [](const QString& path) { return FormatFactory::exportInstance()->exportObjects(2, path); },
                [](const QString& path) { return readAll(path).startsWith("PK\x03\x04"); }, true },
            { "picture", inFolder("Karte.png"), plainOld,
                [this](const QString& path) {
                    answers.path = path;
                    answers.boxes.clear();
                    QString folder, name;
                    saveViewImage(
                        nullptr, folder, name,
                        [] {
                            QImage image(7, 5, QImage::Format_RGB32);
                            image.fill(Qt::blue);
                            return image;
                        },
                        1);
                    // A failed save names the file all the same, and says so in a box.
                    return name == QFileInfo(path).fileName()
                        && answers.boxes.filter(QRegularExpression("^Fehler: ")).isEmpty();
                },
                [](const QString& path) { return QImage(path).size() == QSize(7, 5); }, true },
            { "spreadsheet", inFolder("Profil.xlsx"), plainOld,
                [](const QString& path) {
                    SpreadsheetSink sink;
                    return sink.open(path) && sink.execute("CREATE TABLE Profil ([Strecke] NUMBER)")
                        && sink.execute("INSERT INTO Profil ([Strecke]) VALUES (1.5)") && sink.close();
                },
                [](const QString& path) { return readAll(path).startsWith("PK\x03\x04"); }, true },
            { "project container", inFolder("Tour.yqz"), plainOld,
                [this](const QString& path) {
                    answers.path = path;
                    answers.boxes.clear();
                    window->slotPackContainer();
                    return answers.boxes.filter(QStringLiteral("YQZ-Datei kann nicht")).isEmpty();
                },
                [](const QString& path) {
                    blobContainer container(QFile::encodeName(path).constData(), 0, 0);
                    return container.isOpen() && container.selectEntry("///names.txt");
                },
                true },
            { "local copy", inFolder("Kopie.gpx"), plainOld,
                [this](const QString& path) {
                    const QString source = QString::fromStdString(sources.file("quelle.gpx"));
                    writeAll(source, "copied");
                    return LocalFileCopy::copy(source, path, nullptr, false);
                },
                [](const QString& path) { return readAll(path) == "copied"; }, true },
            { "photo position", inFolder("Foto.jpg"), jpeg,
                [](const QString& path) {
                    return writePicPosition(path, { 9.5, 'E' }, { 48.5, 'N' });
                },
                [](const QString& path) {
                    ExifData data;
                    GpsCoordinate latitude;
                    ExifReader().read(QFile::encodeName(path).toStdString(), data);
                    return data.gpsCoordinate(ExifData::Gps, 2, latitude) && latitude.ref == 'N';
                },
                true },
        };
    }

    // The case's folder, with the settings database below it; the tour to write is selected.
    QString caseFolder(const std::string& name)
    {
        const QString path = QString::fromStdString(folder.file(name));
        QDir().mkpath(path + QStringLiteral("/real"));
        ::setenv("VENTORA_APPDATA_DIR", (folder.file(name) + "/appdata").c_str(), 1);
        initSpecialFolders();
        QDir().mkpath(localFilePath(makerDataPath()));
        manager->clear();
        ProjectManager::instance()->newProject(QStringLiteral("Gipfeltour"));
        POI* point = addPoint(QStringLiteral("Gipfel"));
        select({ point });
        return path;
    }

    TempFolder folder { "rewritten" };
    TempFolder sources { "rewrittensources" };
    WritingPrompter answers;
    QString exportBefore;
    int fieldOfViewBefore = 0;
};

TEST_F(RewrittenFilesTest, AnExistingFileKeepsItsModeAndALinkItsTarget)
{
    int n = 0;
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        // A private file.
        const QString file = w.target(caseFolder("private" + std::to_string(n)));
        w.old(file);
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0600), 0);
        ASSERT_TRUE(w.write(file));
        EXPECT_TRUE(w.written(file));
        EXPECT_EQ(modeOf(file), 0600u);

        // A link to a file elsewhere: the link stays, the file it names is written.
        const QString folderOfLink = caseFolder("link" + std::to_string(n));
        const QString link = w.target(folderOfLink);
        const QString real = folderOfLink + QStringLiteral("/real/") + QFileInfo(link).fileName();
        w.old(real);
        ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
        const QByteArray before = readAll(real);
        fs::create_symlink(real.toStdString(), link.toStdString());
        ASSERT_TRUE(w.write(link));
        EXPECT_TRUE(fs::is_symlink(link.toStdString()));
        EXPECT_NE(readAll(real), before);
        EXPECT_TRUE(w.written(real));
        EXPECT_EQ(modeOf(real), 0640u);
        ++n;
    }
}

// Links planted at the names the writers once used for their temporaries (fixed names beside the
// file) lead to a victim: the victim and the links stay as they are.
TEST_F(RewrittenFilesTest, LinksPlantedAtTemporaryNamesAreNeverFollowed)
{
    int n = 0;
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        const QString path = caseFolder("planted" + std::to_string(n++));
        const QString file = w.target(path);
        w.old(file);
        const QString victim = path + QStringLiteral("/victim");
        writeAll(victim, "victim");
        QStringList planted;
        for (const char* suffix : { "_temp", ".part", ".tmp", "-journal", "_temp.Ab12Cd" }) {
            planted << file + QLatin1String(suffix);
            fs::create_symlink(victim.toStdString(), planted.last().toStdString());
        }
        // A write may fail on a planted link (SQLite will not take a linked journal); it never
        // writes through it.
        w.write(file);
        EXPECT_EQ(readAll(victim), "victim");
        for (const QString& link : planted)
            EXPECT_TRUE(fs::is_symlink(link.toStdString())) << link.toStdString();
    }
}

// A killed write left its temporaries, read-only: the next write removes them and gives the file its
// own mode, not theirs. What only looks like a temporary stays.
TEST_F(RewrittenFilesTest, WhatKilledWritesLeftIsRemovedAndPassesNoModeOn)
{
    int n = 0;
    for (const Writer& w : writers()) {
        if (!w.replaced)
            continue;
        SCOPED_TRACE(w.name);
        const QString path = caseFolder("leftovers" + std::to_string(n++));
        const QString file = w.target(path);
        w.old(file);
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0644), 0);
        QStringList leftovers { file + QStringLiteral("_temp.Kq81Zx"), file + QStringLiteral("_temp.a0b1c2") };
        if (QFileInfo(file).suffix() == QLatin1String("yqt"))
            leftovers << file + QStringLiteral("_temp"); // the project's temporary of earlier versions
        for (const QString& leftover : leftovers) {
            writeAll(leftover, "half");
            ::chmod(QFile::encodeName(leftover).constData(), 0444);
        }
        const QString lookAlike = file + QStringLiteral("_temp.backup1");
        writeAll(lookAlike, "the user's");
        ASSERT_TRUE(w.write(file));
        EXPECT_TRUE(w.written(file));
        EXPECT_EQ(modeOf(file), 0644u);
        for (const QString& leftover : leftovers)
            EXPECT_FALSE(QFileInfo::exists(leftover)) << leftover.toStdString();
        EXPECT_EQ(readAll(lookAlike), "the user's");

        // A new file gets the process's mode, not a leftover's.
        const QString fresh = QFileInfo(file).absolutePath() + QStringLiteral("/neu.") + QFileInfo(file).suffix();
        if (QFileInfo(file).suffix() == QLatin1String("jpg"))
            continue; // the photo writer only rewrites existing pictures
        writeAll(fresh + QStringLiteral("_temp.Zz9900"), "half");
        ::chmod(QFile::encodeName(fresh + QStringLiteral("_temp.Zz9900")).constData(), 0444);
        ASSERT_TRUE(w.write(fresh));
        EXPECT_EQ(modeOf(fresh), defaultMode());
        EXPECT_FALSE(QFileInfo::exists(fresh + QStringLiteral("_temp.Zz9900")));
    }
}

// The names in a folder, hidden ones too.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// A file the user may not write (its folder would let a rename replace it) stays as it was, byte for
// byte, and nothing is made beside it; an export of it tells that the file could not be opened. As
// root the writes run as a user without root's rights.
TEST_F(RewrittenFilesTest, AFileTheUserMayNotWriteStaysAsItWas)
{
    ASSERT_TRUE(UnprivilegedUser::openToEveryone(sources.path().string()));
    ASSERT_TRUE(UnprivilegedUser::openToEveryone(folder.path().string()));
    int n = 0;
    for (const Writer& w : writers()) {
        if (!w.replaced)
            continue;
        SCOPED_TRACE(w.name);
        const QString path = caseFolder("readonly" + std::to_string(n++));
        const QString file = w.target(path);
        w.old(file);
        ASSERT_TRUE(UnprivilegedUser::openToEveryone(QFile::encodeName(path).toStdString()));
        ASSERT_TRUE(UnprivilegedUser::giveToUser(QFile::encodeName(file).toStdString()));
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0444), 0);
        const QByteArray before = readAll(file);
        const QStringList names = entriesOf(path);
        bool written = true;
        {
            UnprivilegedUser user;
            ASSERT_TRUE(user.active()) << "root could not give up its rights";
            // The user may write in the folder: only the file's permission stands in the way.
            ASSERT_TRUE(QFile(path + QStringLiteral("/probe")).open(QIODevice::WriteOnly));
            ASSERT_TRUE(QFile::remove(path + QStringLiteral("/probe")));
            written = w.write(file);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(readAll(file), before);
        EXPECT_EQ(modeOf(file), 0444u);
        EXPECT_EQ(entriesOf(path), names);
    }

    // Exported through the object window: the box names the reason of status 20.
    const QString path = caseFolder("readonlyexport");
    const QString file = path + QStringLiteral("/Tour.gpx");
    writeAll(file, "old tour");
    ASSERT_TRUE(UnprivilegedUser::openToEveryone(QFile::encodeName(path).toStdString()));
    ASSERT_TRUE(UnprivilegedUser::giveToUser(QFile::encodeName(file).toStdString()));
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0444), 0);
    answers.path = file;
    answers.boxes.clear();
    {
        UnprivilegedUser user;
        ASSERT_TRUE(user.active());
        window->slotExport();
    }
    EXPECT_EQ(FormatFactory::exportInstance()->status(), FormatFactory::NotOpened);
    const QString box = QStringLiteral("Fehler beim Export: Der Export der folgenden Datei konnte nicht beendet "
                                       "werden, da die Datei nicht geöffnet werden konnte. ");
    EXPECT_EQ(answers.boxes, QStringList(box + file));
    EXPECT_EQ(readAll(file), QByteArray("old tour"));
}

// A disk that takes the new file but fails to flush its folder: the write is done, the file holds the
// new contents, and a box says that it is written and what a power loss may bring back.
TEST_F(RewrittenFilesTest, AFileInPlaceWhoseFolderCouldNotBeFlushedIsToldAsWritten)
{
    installFolderNotFlushedNotice();
    int n = 0;
    for (const Writer& w : writers()) {
        if (!w.replaced)
            continue;
        SCOPED_TRACE(w.name);
        const QString file = w.target(caseFolder("unflushed" + std::to_string(n++)));
        w.old(file);
        answers.boxes.clear();
        bool written = false;
        {
            folderflushfault::FailingFolderFlushes brokenDisk;
            written = w.write(file);
        }
        EXPECT_TRUE(written);
        EXPECT_TRUE(w.written(file));
        EXPECT_TRUE(answers.boxes.contains(QStringLiteral("Achtung: ") + folderNotFlushedText(file, EIO)))
            << answers.boxes.join(QLatin1Char('\n')).toStdString();
    }
    platform::setFolderNotFlushedNotice(nullptr);
}

} // namespace rewritten_files_test
