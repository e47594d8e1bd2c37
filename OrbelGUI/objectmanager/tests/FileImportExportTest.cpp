// The object manager's file import and export through fake formats installed in the format
// factory: the format chosen by suffix and file type, the failure boxes and the question to go on,
// the folders remembered, the undo history after an import.
#include "geoobjects/tests/GeoTestSupport.h"

#include "OrbelGUI/objectmanager/WinObject.h"
#include "OrbelGUI/pathtools/ObjectListUndo.h"
#include "app/Prompt.h"
#include "app/config/ConfigManager.h"
#include "formats/BaseFormat.h"
#include "formats/FormatFactory.h"
#include "formats/FormatTable.h"
#include "formats/project/ProjectManager.h"
#include "formats/pth/PTHFormat.h"
#include "formats/sgn/WinBundesland.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "mobileexport/WinMobileDeviceExportDialog.h"
#include "testsupport/FileDialogUser.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <map>
#include <set>

namespace {

struct FormatRun {
    int type;
    QString file;
    bool operator==(const FormatRun& o) const { return type == o.type && file == o.file; }
};

std::ostream& operator<<(std::ostream& out, const FormatRun& run)
{
    return out << run.type << ":" << run.file.toStdString();
}

// The runs of the fake formats and the status each file answers with (0, success, for files not
// named).
std::vector<FormatRun> runs;
std::map<QString, int> failing;
// The line each file leaves unread, with its reason.
std::map<QString, std::pair<int, QString>> unreadLines;

class FakeFormat : public BaseFormat {
public:
    explicit FakeFormat(int type)
        : type(type)
    {
    }
    bool importFile(const QString& file) override { return run(file); }
    bool exportObjects(const QString& file) override { return run(file); }

private:
    bool run(const QString& file)
    {
        runs.push_back({ type, file });
        const auto it = failing.find(QFileInfo(file).fileName());
        statusCode = it == failing.end() ? 0 : it->second;
        const auto unread = unreadLines.find(QFileInfo(file).fileName());
        if (unread != unreadLines.end()) {
            report.setRead(QStringLiteral("2 Symbole"));
            report.skipped(unread->second.first, unread->second.second);
        }
        return statusCode == 0;
    }
    int type;
};

std::unique_ptr<BaseFormat> makeFake(int type)
{
    return std::make_unique<FakeFormat>(type);
}

struct Box {
    PromptIcon icon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
};

// Answers the file dialogs and boxes from queues and records what it was asked.
class FilePrompter : public Prompter {
public:
    FilePrompter() { before = setPrompter(this); }
    ~FilePrompter() override { setPrompter(before); }

    QStringList openFileNames(QWidget*, const QString& caption, const QString& folder, const QString& filter) override
    {
        dialogs.push_back({ caption, folder, filter });
        return openAnswer;
    }
    QString saveFileNameAndFilter(
        QWidget*, const QString& caption, const QString& path, const QString& filter, QString* selected) override
    {
        dialogs.push_back({ caption, path, filter });
        *selected = saveFilter;
        return saveAnswer;
    }
    QMessageBox::StandardButton message(PromptIcon icon, QWidget*, const QString& title, const QString& text,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) override
    {
        boxes.push_back({ icon, title, text, buttons, defaultButton });
        if (answers.empty())
            return QMessageBox::Ok;
        const QMessageBox::StandardButton answer = answers.front();
        answers.pop_front();
        return answer;
    }

    // The modal dialogs of the formats (the sign file's region); rejected unless set.
    int execDialog(QDialog* dialog) override { return onDialog ? onDialog(dialog) : QDialog::Rejected; }

    struct Dialog {
        QString caption;
        QString start;
        QString filter;
    };
    std::vector<Dialog> dialogs;
    std::vector<Box> boxes;
    std::deque<QMessageBox::StandardButton> answers;
    QStringList openAnswer;
    QString saveAnswer;
    QString saveFilter;
    std::function<int(QDialog*)> onDialog;

private:
    Prompter* before = nullptr;
};

const char* const reason23
    = "Der Import der folgenden Datei konnte nicht beendet werden, da die Datei das falsche Format besitzt.";
const char* const goOn = "Wollen Sie mit dem Import der restlichen Dateien fortfahren?";

// Every import and export index gets the format of the creator; none: the program's own.
void installEveryFormat(const FormatFactory::Creator& creator)
{
    for (int type = 0; type < FormatFactory::importTypeCount; ++type)
        FormatFactory::installImportFormat(type, creator);
    for (int type = 0; type < FormatFactory::exportTypeCount; ++type)
        FormatFactory::installExportFormat(type, creator);
}

class FileImportExportTest : public GeoFixture {
protected:
    void SetUp() override
    {
        GeoFixture::SetUp();
        installEveryFormat(makeFake);
        runs.clear();
        failing.clear();
        unreadLines.clear();
        config->setImportDirectory(QStringLiteral("/start/import"));
        config->setExportDirectory(QStringLiteral("/start/export"));
    }
    void TearDown() override
    {
        installEveryFormat(nullptr);
        config->setImportDirectory(QString());
        config->setExportDirectory(QString());
        GeoFixture::TearDown();
    }

    POI* addPoint(const QString& name, bool selected)
    {
        auto* poi = new POI(1, 1);
        poi->setName(name);
        manager->addObject(poi);
        poi->setSelected(selected);
        return poi;
    }
    Path* addLine(const QString& name, bool selected)
    {
        auto* path = new Path(Path::lineType);
        path->setName(name);
        manager->addObject(path);
        path->setSelected(selected);
        return path;
    }

    ConfigManager* config = ConfigManager::instance();
    FilePrompter prompter;
    WinObject window;
};

TEST_F(FileImportExportTest, ImportChoosesTheFormatBySuffixAndAnnouncesTheNewObjects)
{
    struct Case {
        const char* path;
        int type;
    };
    const Case cases[] = {
        { "/data/TRACK.GPX", 0 },
        { "/data/Route.Kmz", 10 },
        { "/data/log.LOG", 12 },
        { "/data/a.kml", 2 },
        { "/data/a.ovl", 1 },
        { "/data/a.xol", 6 },
        { "/data/a.pth", 3 },
        { "/data/a.txt", 5 },
        { "/data/a.sgn", 4 },
        { "/data/a.crs", 9 },
        { "/data/a.tcx", 11 },
        { "/data/a.csv", 0 },
        { "/data/no suffix", 0 },
        { "/data/x.tar.gpx", 0 },
    };
    QSignalSpy listChanged(manager, &GeoObjectManager::sigObjectListChanged);
    QSignalSpy update2D(&window, &WinObject::sigUpdate2D);
    QSignalSpy update3D(&window, &WinObject::sigUpdate3D);
    for (const Case& c : cases) {
        runs.clear();
        const int views2D = update2D.count();
        const int views3D = update3D.count();
        window.importFile(QString::fromUtf8(c.path));
        EXPECT_EQ(runs, (std::vector<FormatRun> { { c.type, c.path } })) << c.path;
        // The window's own answer to the list change redraws too.
        EXPECT_GT(update2D.count(), views2D) << c.path;
        EXPECT_GT(update3D.count(), views3D) << c.path;
    }
    const int n = static_cast<int>(std::size(cases));
    EXPECT_EQ(listChanged.count(), n);
    EXPECT_EQ(config->importDirectory(), "/data");
    EXPECT_TRUE(prompter.boxes.empty());

    runs.clear();
    window.importFile(QString());
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(listChanged.count(), n);
}

TEST_F(FileImportExportTest, FailedFileAsksWhetherToGoOnWithTheRest)
{
    struct Case {
        const char* what;
        QMessageBox::StandardButton answer;
        std::vector<FormatRun> runs;
        const char* folder;
    };
    const Case cases[] = {
        { "No skips the third", QMessageBox::No, { { 0, "/a/one.gpx" }, { 10, "/b/two.kmz" } }, "/a" },
        { "Cancel skips the third", QMessageBox::Cancel, { { 0, "/a/one.gpx" }, { 10, "/b/two.kmz" } }, "/a" },
        { "Yes goes on", QMessageBox::Yes, { { 0, "/a/one.gpx" }, { 10, "/b/two.kmz" }, { 12, "/c/three.log" } },
            "/c" },
    };
    for (const Case& c : cases) {
        runs.clear();
        prompter.boxes.clear();
        failing = { { "two.kmz", 23 } };
        prompter.openAnswer = QStringList { "/a/one.gpx", "/b/two.kmz", "/c/three.log" };
        prompter.answers = { c.answer };
        QSignalSpy listChanged(manager, &GeoObjectManager::sigObjectListChanged);
        window.slotImport();
        EXPECT_EQ(runs, c.runs) << c.what;
        ASSERT_EQ(prompter.boxes.size(), 1u) << c.what;
        const Box& box = prompter.boxes[0];
        EXPECT_EQ(box.icon, PromptIcon::Critical);
        EXPECT_EQ(box.title, "Fehler beim Import");
        EXPECT_EQ(box.text, QString::fromUtf8(reason23) + " /b/two.kmz " + QString::fromUtf8(goOn));
        EXPECT_EQ(box.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        EXPECT_EQ(box.defaultButton, QMessageBox::Yes);
        EXPECT_EQ(config->importDirectory(), c.folder) << c.what;
        // The declined file is not announced; one it went on from is.
        EXPECT_EQ(listChanged.count(), c.answer == QMessageBox::Yes ? 3 : 1) << c.what;
    }
    const FilePrompter::Dialog& dialog = prompter.dialogs.front();
    EXPECT_EQ(dialog.caption, QString::fromUtf8("Dateiimport: Bitte wählen Sie eine oder mehrere Dateien aus."));
    EXPECT_EQ(dialog.start, "/start/import");
    EXPECT_TRUE(dialog.filter.startsWith(QString::fromUtf8("Unterstützte Formate (*.gpx *.pth *.ovl *.xol *.txt *.kml "
                                                           "*.kmz *.sgn *.crs *.tcx *.log);;GPX Datei (*.gpx);;")));
    EXPECT_TRUE(dialog.filter.endsWith("Garmin TCX Datei (*.tcx);;NMEA LOG Datei (*.log);;"));
}

TEST_F(FileImportExportTest, FailureOfTheLastOrOnlyFileIsReportedWithOkAndItsFolderKept)
{
    const std::map<int, const char*> reasons = {
        { 21, "Der Import der folgenden Datei konnte nicht beendet werden, da die Datei nicht gelesen werden konnte." },
        { 24,
            "Der Import der folgenden Datei konnte nicht beendet werden, da während des Imports ein Fehler auftrat." },
        { 50, "Der Import der folgenden Datei konnte nicht beendet werden, da irgendein Fehler auftrat." },
        { 7, "" },
    };
    for (const auto& [status, reason] : reasons) {
        prompter.boxes.clear();
        failing = { { "last.gpx", status } };
        window.importFile(QStringLiteral("/x/last.gpx"));
        prompter.openAnswer = QStringList { "/y/first.gpx", "/z/last.gpx" };
        window.slotImport();
        ASSERT_EQ(prompter.boxes.size(), 2u) << status;
        for (const Box& box : prompter.boxes) {
            EXPECT_EQ(box.buttons, QMessageBox::Ok) << status;
            EXPECT_EQ(box.title, "Fehler beim Import") << status;
        }
        EXPECT_EQ(prompter.boxes[0].text, QString::fromUtf8(reason) + " /x/last.gpx") << status;
        EXPECT_EQ(prompter.boxes[1].text, QString::fromUtf8(reason) + " /z/last.gpx") << status;
        EXPECT_EQ(config->importDirectory(), "/z") << status;
    }

    // A cancelled dialog imports nothing and keeps the folder.
    runs.clear();
    prompter.openAnswer.clear();
    config->setImportDirectory(QStringLiteral("/kept"));
    window.slotImport();
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(config->importDirectory(), "/kept");

    // The window's actions (and so the ribbon's commands) run the two commands.
    prompter.openAnswer = QStringList { "/k/a.gpx" };
    window.fileImportAction->trigger();
    EXPECT_EQ(runs, (std::vector<FormatRun> { { 0, "/k/a.gpx" } }));
    prompter.boxes.clear();
    window.fileExportAction->trigger();
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].title, "Keine Objekte selektiert");
}

// The lines a format could not read follow the reason of a failure; a file read in part is told
// in a warning, and the run goes on with the next file.
TEST_F(FileImportExportTest, LinesLeftUnreadAreToldAfterASuccessAndAfterAFailure)
{
    failing = { { "bad.ovl", 23 } };
    unreadLines = { { "cut.ovl", { 412, QStringLiteral("die Datei endet in Symbol 2") } },
        { "bad.ovl", { 1, QStringLiteral("kein Symbol") } } };
    prompter.openAnswer = QStringList { "/a/cut.ovl", "/a/whole.ovl", "/a/bad.ovl" };
    window.slotImport();
    EXPECT_EQ(runs.size(), 3u);
    ASSERT_EQ(prompter.boxes.size(), 2u);
    EXPECT_EQ(prompter.boxes[0].icon, PromptIcon::Warning);
    EXPECT_EQ(prompter.boxes[0].title, QString::fromUtf8("Import unvollständig"));
    EXPECT_EQ(prompter.boxes[0].text.toStdString(),
        "Die folgende Datei wurde nicht vollständig gelesen: /a/cut.ovl\n\n"
        "Gelesen: 2 Symbole.\nNicht gelesen:\nZeile 412: die Datei endet in Symbol 2");
    EXPECT_EQ(prompter.boxes[0].buttons, QMessageBox::Ok);
    EXPECT_EQ(prompter.boxes[1].icon, PromptIcon::Critical);
    EXPECT_EQ(prompter.boxes[1].text.toStdString(),
        std::string(reason23) + " /a/bad.ovl\n\nGelesen: 2 Symbole.\nNicht gelesen:\nZeile 1: kein Symbol");
}

// A GPX or TCX file that does not read says where and why, as the logs and overlays do: the
// parser's line and reason, or the limit of the XML gate that the file passes.
TEST_F(FileImportExportTest, AGpxOrTcxThatDoesNotReadIsToldWithItsLineAndReason)
{
    for (int type : { 0, 11 })
        FormatFactory::installImportFormat(type, nullptr);
    QTemporaryDir folder;
    const auto put = [&folder](const char* name, const QByteArray& bytes) {
        QFile out(folder.filePath(QString::fromUtf8(name)));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return out.fileName();
    };
    const char* const reason24
        = "Der Import der folgenden Datei konnte nicht beendet werden, da während des Imports ein "
          "Fehler auftrat.";
    const char* const reason21
        = "Der Import der folgenden Datei konnte nicht beendet werden, da die Datei nicht gelesen "
          "werden konnte.";
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
        const char* unread; // the start of the report's line
    } cases[] = {
        { "garbage.gpx", "<?xml version=\"1.0\"?>\n<gpx>\n<wpt lat=\"1\" lon=\"2\"><name>A</nam></wpt>\n</gpx>\n",
            reason24, "Gelesen: nichts.\nNicht gelesen:\nZeile 3: " },
        { "noise.gpx", "PK\x03\x04 \x01\x02 kein XML", reason24, "Gelesen: nichts.\nNicht gelesen:\nZeile 1: " },
        { "garbage.tcx", "<TrainingCenterDatabase>\n<Courses>\n\n<Course></Courses>", reason24,
            "Gelesen: nichts.\nNicht gelesen:\nZeile 4: " },
        { "entity.gpx", "<?xml version=\"1.0\"?>\n<!DOCTYPE gpx [<!ENTITY e \"x\">]><gpx/>", reason21,
            "Gelesen: nichts.\nNicht gelesen:\nZeile 2: Deklaration einer Entität (<!ENTITY>): Dateien mit Entitäten "
            "werden "
            "nicht gelesen (Spalte 23)" },
    };
    QStringList paths;
    for (const auto& c : cases)
        paths << put(c.name, c.bytes);
    prompter.openAnswer = paths;
    prompter.answers = { QMessageBox::Yes, QMessageBox::Yes, QMessageBox::Yes, QMessageBox::Yes };
    window.slotImport();
    ASSERT_EQ(prompter.boxes.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string text = prompter.boxes[i].text.toStdString();
        const std::string start
            = std::string(cases[i].reason) + " " + paths[static_cast<int>(i)].toStdString() + "\n\n" + cases[i].unread;
        EXPECT_EQ(text.substr(0, start.size()), start) << cases[i].name;
        // The parser's reason and column follow the line.
        if (start.back() == ' ') {
            EXPECT_GT(text.size(), start.size() + 12) << cases[i].name;
        }
        EXPECT_NE(text.find("(Spalte "), std::string::npos) << text;
    }
    EXPECT_EQ(manager->objectCount(), 0);
}

TEST_F(FileImportExportTest, ImportEndsTheUndoHistorySoNoUndoTakesImportedObjectsOut)
{
    addPoint("before", false);
    pushObjectListStep(QStringLiteral("Objekt erstellt"));
    addPoint("made", false);
    ASSERT_TRUE(stack->canUndo());
    failing = { { "bad.gpx", 23 } };
    for (const char* file : { "/d/good.gpx", "/d/bad.gpx" }) {
        pushObjectListStep(QStringLiteral("Objekt erstellt"));
        window.importFile(QString::fromUtf8(file));
        EXPECT_EQ(stack->count(), 0) << file;
        EXPECT_FALSE(stack->canUndo()) << file;
    }
}

// A path file whose point labels are read before the file turns out short: the labels go again, and
// a project that had no changes has none after the failed import.
TEST_F(FileImportExportTest, AFailedImportThatAddedNothingLeavesTheProjectUnchanged)
{
    FormatFactory::installImportFormat(3, nullptr); // the path file reader itself
    QTemporaryDir folder;
    const QString broken = folder.filePath("kaputt.pth");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        QByteArray(PTHFormat::headerLine) + "\nPathsize: 2\nselectedPoint: 0\n3500000.00 \t 5400000.00\tGipfel\n");
    file.close();

    manager->clearModified();
    window.importFile(broken);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].title, "Fehler beim Import");
    EXPECT_EQ(manager->objectCount(), 0);
    EXPECT_FALSE(ProjectManager::instance()->isModified());

    // A change made before stays a change.
    addPoint("vorher", false);
    window.importFile(broken);
    EXPECT_EQ(manager->objectCount(), 1);
    EXPECT_TRUE(ProjectManager::instance()->isModified());
}

TEST_F(FileImportExportTest, ExportFiltersFollowTheSelectionAndTheCurrentObject)
{
    const QString any = QString::fromUtf8("GPX Datei (*.gpx);;Google Earth Datei (*.kml);;"
                                          "Komprimierte Google Earth Datei (*.kmz);;ASCII OVL Datei (*.ovl);;");
    const QString line = QString::fromUtf8("Kartello Pfad Datei (*.pth);;Kartello ASCII Datei (Geographisch) (*.txt);;"
                                           "Kartello ASCII Datei (Luref) (*.txt);;Garmin TCX Datei (*.tcx);;");
    const QString point = QString::fromUtf8("Kartello Schilder Datei (*.sgn);;");
    const QString course = QString::fromUtf8("Garmin Training Center Datei (*.crs);;");

    POI* poi = addPoint("Gipfel", false);
    Path* path = addLine("Tour", false);
    struct Case {
        const char* what;
        bool poiSelected;
        bool pathSelected;
        KtGeoObject* current;
        QString filters;
    };
    const Case cases[] = {
        { "nothing selected", false, false, path, QString() },
        { "a point", true, false, poi, any + point },
        { "a line", false, true, path, any + line + course },
        { "point current, a line selected too", true, true, poi, any + point + course },
        { "selection without current object", true, false, nullptr, any },
    };
    for (const Case& c : cases) {
        poi->setSelected(c.poiSelected);
        path->setSelected(c.pathSelected);
        window.currentObject = c.current;
        EXPECT_EQ(window.exportFilterList(), c.filters) << c.what;
    }
    window.currentObject = nullptr;
}

TEST_F(FileImportExportTest, ExportWritesTheFormatOfTheSuffixOrOfTheChosenFileType)
{
    Path* path = addLine("Tour: Alb/Süd?", true);
    addPoint("Gipfel", true);
    window.currentObject = path;
    const char* const geographic = "Kartello ASCII Datei (Geographisch) (*.txt)";
    const char* const luref = "Kartello ASCII Datei (Luref) (*.txt)";
    struct Case {
        const char* path;
        const char* filter;
        int type;
    };
    const Case cases[] = {
        { "/t/tour.gpx", "GPX Datei (*.gpx)", 0 },
        { "/t/tour.KMZ", "GPX Datei (*.gpx)", 9 },
        { "/t/tour.kml", "", 2 },
        { "/t/tour.ovl", "", 1 },
        { "/t/tour.pth", "", 3 },
        { "/t/tour.tcx", "", 10 },
        { "/t/tour.crs", "", 7 },
        { "/t/tour.sgn", "", 8 },
        { "/t/tour.xol", "", 6 },
        // ASCII: the chosen file type decides, wherever the file lies.
        { "/Touren/Luref/test.txt", luref, 5 },
        { "/Touren/test.txt", luref, 5 },
        { "/Touren/Luref/test.txt", geographic, 4 },
        { "/Touren/test.txt", geographic, 4 },
        { "/Touren/test.txt", "GPX Datei (*.gpx)", 4 },
        // No file type reported: the folder's name decides.
        { "/Touren/LUREF/test.txt", "", 5 },
        { "/Touren/test.txt", "", 4 },
        // A name without a known suffix takes the writer of the chosen file type.
        { "/t/tour", "Kartello Pfad Datei (*.pth)", 3 },
        { "/t/tour", luref, 5 },
        { "/t/tour.log", "GPX Datei (*.gpx)", 0 },
        { "/t/tour.log", "", 0 },
    };
    for (const Case& c : cases) {
        runs.clear();
        prompter.boxes.clear();
        prompter.saveAnswer = QString::fromUtf8(c.path);
        prompter.saveFilter = QString::fromUtf8(c.filter);
        window.slotExport();
        EXPECT_EQ(runs, (std::vector<FormatRun> { { c.type, c.path } })) << c.path << " " << c.filter;
        EXPECT_EQ(config->exportDirectory(), QFileInfo(c.path).absolutePath()) << c.path;
        EXPECT_TRUE(prompter.boxes.empty()) << c.path;
    }
    const FilePrompter::Dialog& dialog = prompter.dialogs.front();
    EXPECT_EQ(dialog.caption, "Dateiexport: Bitte geben Sie einen Dateinamen an.");
    EXPECT_EQ(dialog.start, QString::fromUtf8("/start/export/Tour_ Alb_Süd_"));
    EXPECT_EQ(dialog.filter, window.exportFilterList());
    window.currentObject = nullptr;
}

TEST_F(FileImportExportTest, ExportFailuresAndCancelsKeepTheFolder)
{
    // Nothing selected: a box and no dialog.
    window.slotExport();
    EXPECT_TRUE(prompter.dialogs.empty());
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].icon, PromptIcon::Information);
    EXPECT_EQ(prompter.boxes[0].title, "Keine Objekte selektiert");
    EXPECT_EQ(prompter.boxes[0].text, QString::fromUtf8("Sie haben keine Objekte in der Objektliste ausgewählt."));

    addPoint("Gipfel", true);
    prompter.boxes.clear();
    prompter.saveAnswer.clear();
    window.slotExport();
    EXPECT_TRUE(runs.empty());
    EXPECT_TRUE(prompter.boxes.empty());

    failing = { { "full.gpx", 22 } };
    prompter.saveAnswer = QStringLiteral("/disk/full.gpx");
    window.slotExport();
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].icon, PromptIcon::Critical);
    EXPECT_EQ(prompter.boxes[0].title, "Fehler beim Export");
    EXPECT_EQ(prompter.boxes[0].buttons, QMessageBox::Ok);
    EXPECT_EQ(prompter.boxes[0].text,
        QString::fromUtf8("Der Export der folgenden Datei konnte nicht beendet werden, da die Datei nicht "
                          "geschrieben werden konnte. /disk/full.gpx"));
    EXPECT_EQ(config->exportDirectory(), "/start/export");
}

TEST_F(FileImportExportTest, FactoryKeepsTheStatusOfItsOwnLastRun)
{
    FormatFactory* imports = FormatFactory::importInstance();
    FormatFactory* exports = FormatFactory::exportInstance();
    failing = { { "bad.gpx", 21 } };
    EXPECT_FALSE(imports->importFile(0, "/bad.gpx"));
    EXPECT_EQ(imports->status(), 21);
    // Outside the tables: nothing runs and the status stays.
    for (int type : { -1, FormatFactory::importTypeCount }) {
        EXPECT_FALSE(imports->importFile(type, "/good.gpx")) << type;
        EXPECT_EQ(imports->status(), 21) << type;
    }
    EXPECT_FALSE(exports->exportObjects(FormatFactory::exportTypeCount, "/good.gpx"));
    EXPECT_FALSE(exports->exportObject(10, "/good.tcx", nullptr));
    EXPECT_EQ(runs.size(), 1u);
    // The base single-object export writes nothing and keeps status 0.
    EXPECT_FALSE(exports->exportObject(1, "/good.ovl", nullptr));
    EXPECT_EQ(exports->status(), 0);
    EXPECT_TRUE(imports->importFile(12, "/good.log"));
    EXPECT_EQ(imports->status(), 0);
    // A format that is not installed (its creator makes none) fails with "other error".
    FormatFactory::installImportFormat(3, [](int) { return std::unique_ptr<BaseFormat>(); });
    EXPECT_FALSE(imports->importFile(3, "/good.pth"));
    EXPECT_EQ(imports->status(), 50);
}

// Several tours go to files named after the chosen one with their number: a file that cannot be
// made is named in the box as it is on the disk, with the reason, for the PTH and the TXT writer.
TEST_F(FileImportExportTest, AFailedTourFileIsNamedAsWritten)
{
    WinObject window;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    addLine("A", true);
    addLine("B", true);
    const struct {
        int type;
        const char* chosen;
        const char* blocked; // made a folder, so that the writer cannot make this file
    } cases[] = { { 3, "t.pth", "t_0.pth" }, { 4, "t.txt", "t_0.txt" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        FormatFactory::installExportFormat(c.type, nullptr);
        ASSERT_TRUE(QDir().mkpath(folder.filePath(c.blocked)));
        prompter.boxes.clear();
        prompter.saveAnswer = folder.filePath(c.chosen);
        prompter.saveFilter.clear();
        window.slotExport();
        ASSERT_EQ(prompter.boxes.size(), 1u);
        EXPECT_EQ(prompter.boxes[0].text,
            QString::fromUtf8("Der Export der folgenden Datei konnte nicht beendet werden, da die Datei nicht "
                              "geöffnet werden konnte. ")
                + folder.filePath(c.blocked));
        FormatFactory::installExportFormat(c.type, makeFake);
    }
}

// A dialog's file types as the filter list gives them, each with the suffixes of its patterns.
struct ShownType {
    QString text;
    QStringList suffixes;
};

std::vector<ShownType> shownTypes(const QString& filters)
{
    std::vector<ShownType> types;
    for (const QString& entry : filters.split(QStringLiteral(";;"), Qt::SkipEmptyParts)) {
        ShownType type { entry, {} };
        const int open = entry.lastIndexOf(QLatin1Char('('));
        for (const QString& pattern : entry.mid(open + 1, entry.size() - open - 2).split(QLatin1Char(' ')))
            type.suffixes << (pattern.startsWith(QLatin1String("*.")) ? pattern.mid(2) : pattern);
        types.push_back(type);
    }
    return types;
}

// The kind of the format table whose file type reads as the text shown; null when none does.
const FileFormat* kindOfType(const QString& text)
{
    for (const FileFormat& kind : fileFormats())
        if (kind.filter != nullptr && WinObject::tr(kind.filter) == text + QLatin1String(";;"))
            return &kind;
    return nullptr;
}

QString typeOfKind(const FileFormat& kind)
{
    QString text = WinObject::tr(kind.filter);
    text.chop(2); // ";;"
    return text;
}

QByteArray kindFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the dialogs show is what runs: every file type names one kind of the format table by its
// text and its pattern, the open dialog lists every suffix it reads under "Unterstützte Formate",
// and a file type chosen in the save dialog writes its kind whether the typed name carries its
// suffix or none.
TEST_F(FileImportExportTest, EveryFileTypeOfTheDialogsRunsTheKindItNames)
{
    window.slotImport(); // cancelled: only the dialog's file types are looked at
    ASSERT_EQ(prompter.dialogs.size(), 1u);
    const std::vector<ShownType> opened = shownTypes(prompter.dialogs[0].filter);
    ASSERT_GE(opened.size(), 2u);
    EXPECT_TRUE(opened[0].text.startsWith(QString::fromUtf8("Unterstützte Formate (")));
    QStringList read;
    int ownTypes = 0;
    for (const FileFormat& kind : fileFormats()) {
        if (kind.suffix != nullptr && kind.importType >= 0 && !read.contains(QLatin1String(kind.suffix)))
            read << QLatin1String(kind.suffix);
        ownTypes += kind.inOpenDialog ? 1 : 0;
    }
    QStringList listed = opened[0].suffixes;
    listed.sort();
    read.sort();
    EXPECT_EQ(listed.join(QLatin1Char(' ')).toStdString(), read.join(QLatin1Char(' ')).toStdString());
    EXPECT_EQ(static_cast<int>(opened.size()) - 1, ownTypes);
    for (size_t i = 1; i < opened.size(); ++i) {
        const ShownType& type = opened[i];
        SCOPED_TRACE(type.text.toStdString());
        const FileFormat* kind = kindOfType(type.text);
        ASSERT_NE(kind, nullptr);
        EXPECT_TRUE(kind->inOpenDialog);
        ASSERT_EQ(type.suffixes, QStringList(QLatin1String(kind->suffix)));
        EXPECT_TRUE(opened[0].suffixes.contains(type.suffixes[0]));
        runs.clear();
        const QString path = QStringLiteral("/d/file.") + type.suffixes[0];
        window.importFile(path);
        EXPECT_EQ(runs, (std::vector<FormatRun> { { kind->importType, path } }));
    }

    POI* poi = addPoint("Gipfel", true);
    Path* path = addLine("Tour", true);
    std::set<const FileFormat*> offered;
    // A path current offers the kinds of lines and courses, a point current those of points.
    for (KtGeoObject* current : { static_cast<KtGeoObject*>(path), static_cast<KtGeoObject*>(poi) }) {
        window.currentObject = current;
        for (const ShownType& type : shownTypes(window.exportFilterList())) {
            SCOPED_TRACE(type.text.toStdString());
            const FileFormat* kind = kindOfType(type.text);
            ASSERT_NE(kind, nullptr);
            ASSERT_EQ(type.suffixes, QStringList(QLatin1String(kind->suffix)));
            offered.insert(kind);
            for (const QString& name : { QStringLiteral("/t/tour.") + type.suffixes[0], QStringLiteral("/t/tour") }) {
                runs.clear();
                prompter.saveAnswer = name;
                prompter.saveFilter = type.text;
                window.slotExport();
                EXPECT_EQ(runs, (std::vector<FormatRun> { { kind->exportType, name } }));
            }
        }
    }
    window.currentObject = nullptr;
    size_t writers = 0;
    for (const FileFormat& kind : fileFormats())
        writers += kind.offer != FileFormat::NotOffered ? 1 : 0;
    EXPECT_EQ(offered.size(), writers);
}

class FileKindsOnDiskTest : public FileImportExportTest {
protected:
    void SetUp() override
    {
        FileImportExportTest::SetUp();
        installEveryFormat(nullptr);
        // Sign files are written on the grid of the region the user picks: the first one.
        prompter.onDialog = [](QDialog* dialog) {
            dialog->findChild<QComboBox*>(QStringLiteral("combo_Land"))->setCurrentIndex(0);
            return int(QDialog::Accepted);
        };
        config->setImportDirectory(folder.path());
        config->setExportDirectory(folder.path());
    }

    Path* addTrack(const QString& name)
    {
        Path* path = addLine(name, true);
        for (const P2D& geo : { P2D(9, 49), P2D(9.01, 49.01), P2D(9.02, 49.0) }) {
            PathPoint point;
            point.setGeoPosition(geo);
            path->appendPoint(point, true);
        }
        path->updateGeometry(false);
        return path;
    }
    // A sign at a place of the first region's grid.
    POI* addSign(const QString& name, P2D& at)
    {
        WinBundesland region;
        region.combo_Land->setCurrentIndex(0);
        region.setPart(5, 5);
        EXPECT_TRUE(region.Sign2Geo(1234.5, 2345.25, at.x, at.y));
        POI* poi = addPoint(name, true);
        poi->setGeoPosition(at);
        poi->setText(2, name);
        return poi;
    }
    // The one object of the project that an import of the kind made, and where it starts; null
    // when there is not exactly one.
    KtGeoObject* readBack(bool sign, P2D& at) const
    {
        KtGeoObject* found = nullptr;
        int count = 0;
        for (KtGeoObject* object : manager->allObjects()) {
            if (sign && object->type() == GEO_POI) {
                at = static_cast<POI*>(object)->geoPosition();
            } else if (!sign && object->type() == GEO_PATH && static_cast<Path*>(object)->pointCount() == 3) {
                at = static_cast<Path*>(object)->pointAt(0)->geoPosition();
            } else {
                continue;
            }
            found = object;
            ++count;
        }
        return count == 1 ? found : nullptr;
    }

    QTemporaryDir folder;
};

// Each kind the save dialog offers, written with the program's formats through the save dialog and
// read back through the open dialog: the file holds what the kind's export index writes, and its
// object comes back where it was.
TEST_F(FileKindsOnDiskTest, EveryKindWrittenThroughTheSaveDialogReadsBackThroughTheOpenDialog)
{
    int tried = 0;
    for (const FileFormat& kind : fileFormats()) {
        if (kind.offer == FileFormat::NotOffered)
            continue;
        SCOPED_TRACE(kind.name);
        ++tried;
        manager->clear();
        const bool sign = kind.offer == FileFormat::CurrentPoint;
        P2D at(9, 49);
        window.currentObject = sign ? static_cast<KtGeoObject*>(addSign(QStringLiteral("Schild"), at))
                                    : addTrack(QStringLiteral("Runde"));
        const QString suffix = QLatin1String(kind.suffix);
        const QString name = folder.filePath(QStringLiteral("tour.") + suffix);
        prompter.boxes.clear();
        prompter.saveAnswer = name;
        prompter.saveFilter = typeOfKind(kind);
        window.slotExport();
        ASSERT_TRUE(prompter.boxes.empty()) << prompter.boxes[0].text.toStdString();
        ASSERT_EQ(prompter.dialogs.back().filter, window.exportFilterList());

        const QString direct = folder.filePath(QStringLiteral("direct.") + suffix);
        ASSERT_TRUE(FormatFactory::exportInstance()->exportObjects(kind.exportType, direct));
        // A KMZ archive stamps its entries with the time they were written.
        if (suffix == QLatin1String("kmz"))
            EXPECT_EQ(kindFileBytes(name).size(), kindFileBytes(direct).size());
        else
            EXPECT_EQ(kindFileBytes(name), kindFileBytes(direct));

        window.currentObject = nullptr;
        manager->clear();
        prompter.openAnswer = QStringList(name);
        window.slotImport();
        ASSERT_TRUE(prompter.boxes.empty()) << prompter.boxes[0].text.toStdString();
        P2D back;
        ASSERT_NE(readBack(sign, back), nullptr);
        // Every grid and number layout of these kinds keeps a place to within a metre.
        EXPECT_NEAR(back.x, at.x, 1e-5);
        EXPECT_NEAR(back.y, at.y, 1e-5);
    }
    // Every kind the save dialog offers, as the factory's export table has them.
    int offered = 0;
    for (int type = 0; type < FormatFactory::exportTypeCount; ++type)
        offered += FileFormats::ofExport(type)->offer != FileFormat::NotOffered ? 1 : 0;
    EXPECT_EQ(tried, offered);
    EXPECT_GE(tried, 10);
}

// The toolkit's own dialogs in place of the answering prompter, for a scope.
class RealDialogs {
public:
    RealDialogs()
        : before(setPrompter(nullptr))
    {
    }
    ~RealDialogs() { setPrompter(before); }

private:
    Prompter* before;
};

// In the toolkit's dialogs, as a user works them: the type list shows the kinds the table offers,
// the file type picked decides the grid of an ASCII file and the writer of a name without suffix,
// and a file picked under its type reads back.
TEST_F(FileKindsOnDiskTest, TheFileDialogsWriteAndReadTheKindTheUserPicks)
{
    const QString luref = QStringLiteral("Kartello ASCII Datei (Luref) (*.txt)");
    const QString pth = QStringLiteral("Kartello Pfad Datei (*.pth)");
    const struct {
        bool save;
        QString type; // empty: the one shown first
        const char* typed;
        int writtenAs; // export index whose file it must be
    } steps[] = {
        { true, luref, "alb.txt", 5 },
        { true, pth, "alb", 3 },
        { true, QString(), "alb.gpx", 0 },
        { false, luref, "alb.txt", -1 },
        { false, QString(), "alb.gpx", -1 },
    };
    Path* track = addTrack(QStringLiteral("Runde"));
    for (const auto& step : steps) {
        SCOPED_TRACE(step.typed);
        const QString file = folder.filePath(QString::fromUtf8(step.typed));
        FileDialogUser user(QString::fromUtf8(step.typed));
        // The type list as shown; the lists end in ";;", which the toolkit shows as a last type
        // without text.
        QStringList types;
        user.look = [&](QFileDialog* dialog) {
            auto* list = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            for (int i = 0; list != nullptr && i < list->count(); ++i)
                if (!list->itemText(i).isEmpty())
                    types << list->itemText(i);
            if (!step.type.isEmpty()) {
                EXPECT_TRUE(FileDialogUser::pickType(dialog, step.type));
            }
        };
        {
            RealDialogs real;
            if (step.save) {
                window.currentObject = track;
                window.slotExport();
            } else {
                window.currentObject = nullptr;
                manager->clear();
                window.slotImport();
            }
        }
        ASSERT_EQ(user.dialogs, 1);
        EXPECT_TRUE(user.boxes.empty()) << user.boxes.join(QLatin1Char('\n')).toStdString();
        if (step.save) {
            QStringList offered;
            for (const ShownType& type : shownTypes(window.exportFilterList()))
                offered << type.text;
            EXPECT_EQ(types.join(QLatin1Char('|')).toStdString(), offered.join(QLatin1Char('|')).toStdString());
            const QString direct = folder.filePath(QStringLiteral("direct"));
            ASSERT_TRUE(FormatFactory::exportInstance()->exportObjects(step.writtenAs, direct));
            EXPECT_EQ(kindFileBytes(file), kindFileBytes(direct));
            EXPECT_FALSE(kindFileBytes(file).isEmpty());
        } else {
            // The open dialog lists the kinds that are read, after all of them together.
            ASSERT_FALSE(types.isEmpty());
            EXPECT_TRUE(types[0].startsWith(QString::fromUtf8("Unterstützte Formate (")));
            QStringList own;
            for (const FileFormat& kind : fileFormats())
                if (kind.inOpenDialog)
                    own << typeOfKind(kind);
            EXPECT_EQ(types.mid(1).join(QLatin1Char('|')).toStdString(), own.join(QLatin1Char('|')).toStdString());
            P2D back;
            track = static_cast<Path*>(readBack(false, back));
            ASSERT_NE(track, nullptr);
            EXPECT_NEAR(back.x, 9, 1e-5);
            EXPECT_NEAR(back.y, 49, 1e-5);
        }
    }
    window.currentObject = nullptr;
}

// The device export names its two tour formats by their export index and gives their files its
// own suffixes (it lies below the formats): they are the table's.
TEST(FileKindsOfDevices, TourFilesCarryTheSuffixOfTheirExportIndex)
{
    for (int type : { 0, 3 }) {
        const FileFormat* kind = FileFormats::ofExport(type);
        ASSERT_NE(kind, nullptr) << type;
        EXPECT_EQ(WinMobileDeviceExportDialog::tourFileName(QStringLiteral("Runde"), type),
            QStringLiteral("Runde.") + QLatin1String(kind->suffix))
            << type;
    }
}

} // namespace
