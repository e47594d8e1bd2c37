#include "devices/GPSNavibe.h"
#include "devices/GarminGPS.h"
#include "devices/NavibePort.h"
#include "devices/WinGPS_Assistent.h"

#include "app/Prompt.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/tests/GeoTestSupport.h"
#include "geoobjects/xml/XML_File.h"
#include "testsupport/TempFolder.h"

#include "ScriptedLogger.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>

#include <cstdlib>

namespace {

// Answers every box with scripted choices and records it.
class AssistantPrompter : public Prompter {
public:
    // Takes the scripted answers in order. Once they run out, a box is confirmed with Ok, so a
    // test scripts only the answers that matter to it.
    QMessageBox::StandardButton message(PromptIcon, QWidget*, const QString& title, const QString& text,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        messages << title + ": " + text;
        return answers.isEmpty() ? QMessageBox::Ok : answers.takeFirst();
    }
    // The result is the position of the button in the offered list, counted from 0. With nothing
    // scripted it is -1, which is no position at all.
    int choice(PromptIcon, QWidget*, const QString& title, const QString& text, const QStringList&, int, int) override
    {
        messages << title + ": " + text;
        return choices.isEmpty() ? -1 : choices.takeFirst();
    }
    QStringList messages;
    QList<QMessageBox::StandardButton> answers;
    QList<int> choices;
};

// googletest builds a new fixture object for each test, so scripted answers, recorded messages and
// files in the folder do not carry over from one test to the next.
class GpsAssistantFixture : public GeoFixture {
protected:
    void SetUp() override
    {
        GeoFixture::SetUp();
        // The former prompter is kept for TearDown(). From here on a box returns at once instead
        // of waiting for a user.
        before = setPrompter(&prompter);
        ::setenv("VENTORA_GARMIN_LIBRARY", VENTORA_GARMIN_STANDIN, 1);
        ::setenv("VENTORA_GARMIN_STANDIN_DIR", folder.path().c_str(), 1);
        put("accept.1", "");
        // Built last, so that prompter, environment and folder are in place for whatever the
        // constructor looks up.
        assistant = std::make_unique<WinGPS_Assistent>(nullptr, "", Qt::WindowFlags());
    }
    void TearDown() override
    {
        // The assistant goes first, while the prompter and the variables it worked with are still
        // set.
        assistant.reset();
        setPrompter(before);
        ::unsetenv("VENTORA_GARMIN_LIBRARY");
        ::unsetenv("VENTORA_GARMIN_STANDIN_DIR");
        GeoFixture::TearDown();
    }
    QString file(const QString& name) const { return QString::fromStdString(folder.path()) + "/" + name; }
    void put(const QString& name, const QByteArray& bytes) const
    {
        QFile f(file(name));
        // A fatal assertion leaves only this helper, not the calling test, and it needs a function
        // that returns void.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Splits the file at its zero bytes, so that contains() compares whole fields: "Runde" is not
    // found merely because "Runde-B0" is there. A file that cannot be opened gives an empty list,
    // which makes such a check fail.
    QList<QByteArray> written(const QString& name) const
    {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll().split('\0') : QList<QByteArray>();
    }
    // Leaves the point selected, ready for export. All points share one position, so only their
    // names tell them apart.
    POI* point(const QString& name)
    {
        auto* poi = new POI(1, 1);
        poi->setGeoPosition(P2D(9.5, 49.5));
        manager->addObject(poi);
        poi->setName(name); // after adding: the manager would make it unique

        poi->setSelected(true);
        return poi;
    }
    // Lays the points on a straight line: three of them go to at(0, 0), at(10, 5) and at(20, 10).
    // The name is set after addObject() as in point(), which lets two paths share one name.
    Path* path(const QString& name, int points)
    {
        auto* line = new Path(Path::lineType);
        manager->addObject(line);
        line->setName(name);
        for (int i = 0; i < points; ++i) {
            PathPoint p;
            p.setPosition(at(10 * i, 5 * i));
            line->appendPoint(p, true);
        }
        line->setSelected(true);
        return line;
    }
    // Zero-based. The tests meet 0 as the start, 1 as the choice of transfer, 3 as the route
    // import and 11 as the page shown after a successful import.
    int page() const { return assistant->pageStack()->currentIndex(); }

    // Members are destroyed in reverse order, so prompter and folder, declared ahead of the
    // assistant, outlive it even if TearDown() has not reset it.
    AssistantPrompter prompter;
    Prompter* before = nullptr;
    TempFolder folder { "assistant" };
    std::unique_ptr<WinGPS_Assistent> assistant;
};

} // namespace

TEST_F(GpsAssistantFixture, FormAndPages)
{
    EXPECT_EQ(assistant->objectName(), "GUI_GPS_Assistent");
    EXPECT_EQ(assistant->minimumSize(), QSize(400, 300));
    EXPECT_EQ(assistant->maximumSize(), QSize(400, 300));
    EXPECT_EQ(assistant->pageStack()->count(), 12);
    EXPECT_EQ(assistant->ui.combo_SerialBaud->itemText(9), "115200");
    EXPECT_EQ(assistant->models().size(), 2);
    EXPECT_EQ(assistant->currentModel()->modelName(), "Garmin GPS");
    EXPECT_TRUE(assistant->ui.radio_SerialConnect->isChecked());
    EXPECT_FALSE(assistant->ui.radio_AutoConnect->isEnabled());

    // Nothing selected: only the imports can be chosen.
    assistant->ui.button_Continue->click();
    EXPECT_EQ(page(), 1);
    EXPECT_FALSE(assistant->ui.radio_ExportTrack->isEnabled());
    path("Weg", 3);
    // Going back and forward again enters page 1 anew, now with a selected path. That enables the
    // track export, while the point export stays off because no point is selected.
    assistant->ui.button_Back_1->click();
    assistant->ui.button_Continue->click();
    EXPECT_TRUE(assistant->ui.radio_ExportTrack->isEnabled());
    EXPECT_FALSE(assistant->ui.radio_ExportPoint->isEnabled());

    // An empty start text does not survive the step to page 3: the field is expected to hold "WP"
    // again.
    assistant->ui.line_WPstart->clear();
    assistant->ui.radio_ImportRoute->setChecked(true);
    assistant->ui.button_Continue_2->click();
    EXPECT_EQ(page(), 3);
    EXPECT_EQ(assistant->ui.line_WPstart->text(), "WP");
    EXPECT_FALSE(assistant->ui.button_Continue_4->isEnabled());
    // The spy has to be connected before the click, as it records only signals sent after its
    // construction.
    QSignalSpy closed(assistant.get(), &WinGPS_Assistent::sigClose);
    assistant->ui.button_Cancel_4->click();
    EXPECT_EQ(page(), 0);
    ASSERT_EQ(closed.count(), 1);

    // Settings of the device page reach the model; bad limits are 0. The port list names the
    // machine's ports by their device files, the model's port among them even when it is absent.
    ::setenv("VENTORA_COM3", "/dev/gps-logger", 1);
    // The variable is needed only while selectModel() fills the port list; the entry keeps its
    // text after the variable is gone.
    assistant->selectModel("Navibe GPS");
    ::unsetenv("VENTORA_COM3");
    // An entry carries the port number as its data, and its row can be a different number.
    // findData() turns port 3 into the row, and slotPortChanged() below takes that row and leaves
    // 3 in the model.
    const int loggerEntry = assistant->ui.combo_SerialPort->findData(3);
    ASSERT_GE(loggerEntry, 0);
    EXPECT_EQ(assistant->ui.combo_SerialPort->itemText(loggerEntry), "/dev/gps-logger");
    EXPECT_EQ(assistant->ui.combo_SerialPort->currentData(), assistant->currentModel()->getPort());
    for (int i = 0; i < assistant->ui.combo_SerialPort->count(); ++i)
        EXPECT_FALSE(assistant->ui.combo_SerialPort->itemText(i).startsWith("COM"));
    EXPECT_EQ(assistant->ui.lblDevice->text(), "Navibe GPS");
    EXPECT_EQ(assistant->ui.combo_SerialBaud->currentText(), "115200");
    EXPECT_FALSE(assistant->ui.radio_USBConnect->isEnabled());
    assistant->ui.edit_MaxTrackPoint->setText("abc");
    assistant->slotMaxTrackPointsChanged();
    EXPECT_EQ(assistant->currentModel()->getMaxTrackPoints(), 0);
    assistant->slotPortChanged(loggerEntry);
    EXPECT_EQ(assistant->currentModel()->getPort(), 3);
    // A name that is not in the model list changes nothing, so the Navibe model stays current.
    assistant->selectModel("Magellan GPS");
    EXPECT_EQ(assistant->currentModel()->modelName(), "Navibe GPS");
}

TEST_F(GpsAssistantFixture, TheModelListIsSavedAndRead)
{
    assistant->selectModel("Navibe GPS");
    // Port 4 is set so that the value read back below can be told from an untouched setting.
    assistant->currentModel()->setPort(4);
    XML_File out;
    ASSERT_TRUE(out.openStringForSaving("Settings"));
    XML_File gps = out.addElement("GPS");
    assistant->writeModelList(gps);
    const QString text = out.closeToString();
    EXPECT_TRUE(text.contains("<Selected_Model>Navibe GPS</Selected_Model>"));

    WinGPS_Assistent other(nullptr, "", Qt::WindowFlags());
    XML_File in;
    ASSERT_TRUE(in.openStringForLoading(text, "Settings"));
    XML_File element = in.element("GPS");
    EXPECT_TRUE(other.readModelList(element));
    EXPECT_EQ(other.currentModel()->modelName(), "Navibe GPS");
    EXPECT_EQ(other.currentModel()->getPort(), 4);
    EXPECT_EQ(other.ui.combo_SerialPort->currentData(), 4);
    // Ports count from 1 and the ttyS devices from 0, so port 4 is shown as /dev/ttyS3.
    // startsWith() leaves room for text after the device name.
    EXPECT_TRUE(other.ui.combo_SerialPort->currentText().startsWith("/dev/ttyS3"));

    // Only the type of one model is made unknown; the selected model still reads "Navibe GPS". The
    // failed read must not apply that selection, so the third assistant stays with its Garmin
    // model.
    QString unknown = text;
    unknown.replace("<Type>Garmin GPS</Type>", "<Type>Magellan GPS</Type>");
    XML_File bad;
    ASSERT_TRUE(bad.openStringForLoading(unknown, "Settings"));
    XML_File badElement = bad.element("GPS");
    WinGPS_Assistent third(nullptr, "", Qt::WindowFlags());
    EXPECT_FALSE(third.readModelList(badElement));
    EXPECT_EQ(third.currentModel()->modelName(), "Garmin GPS");
}

TEST_F(GpsAssistantFixture, NameRulesAndUniqueNamesOfTheGarminExports)
{
    struct Case {
        const char* name;
        bool invalid;
        const char* replaced;
    } cases[] = { { "Runde-1+", false, "Runde-1+" }, { "", false, "" }, { "Höhe 1", true, "H-he-1" },
        { "a_b", true, "a-b" } };
    // fromUtf8() makes the umlaut a single character, so it gives one hyphen and not two: in "Höhe
    // 1" the umlaut and the space are replaced, which gives "H-he-1". An empty name counts as
    // valid.
    for (const Case& c : cases) {
        EXPECT_EQ(assistant->hasInvalidNameCharacters(QString::fromUtf8(c.name)), c.invalid) << c.name;
        EXPECT_EQ(assistant->replaceInvalidNameCharacters(QString::fromUtf8(c.name)), QString::fromUtf8(c.replaced));
    }

    // Track names are cut to 13 characters: the first path becomes "BergtourOst20", and its double
    // gives up three more for the suffix, "BergtourOs" plus "-A0". The letter moves on with the
    // next double, hence "Runde-B0".
    path("BergtourOst2008", 3);
    path("BergtourOst2008", 3);
    path("Runde", 2);
    path("Runde", 2);
    assistant->slotExportTrack();
    EXPECT_EQ(prompter.messages.last(),
        "Übertragung erfolgreich: Die von Ihnen ausgewählten Tracks wurden erfolgreich zum GPS übertragen.");
    QList<QByteArray> fields = written("written_tr.1");
    EXPECT_TRUE(fields.contains("BergtourOst20"));
    EXPECT_TRUE(fields.contains("BergtourOs-A0"));
    EXPECT_TRUE(fields.contains("Runde"));
    EXPECT_TRUE(fields.contains("Runde-B0")); // a short duplicate gets its suffix too
    EXPECT_TRUE(assistant->ui.button_Continue_6->isEnabled());

    manager->clear();
    point("Gipfel");
    point("Gipfel");
    point("Aussichtspunkt");
    point("Aussichtspunkt");
    point(QString::fromUtf8("Höhe 1"));
    prompter.choices = { 2 }; // "Zeichen ersetzen"
    assistant->slotExportWaypoints();
    fields = written("written_wp.1");
    // Waypoint names end at 10 characters: "Aussichtsp", and for the double "Aussich" plus "-AB".
    // The suffix counts on over different names, as "-AA" already went to the second "Gipfel".
    for (const char* name : { "Gipfel", "Gipfel-AA", "Aussichtsp", "Aussich-AB", "H-he-1" })
        EXPECT_TRUE(fields.contains(name)) << name;

    // "Nein" ends the export before anything is sent.
    QFile::remove(file("written_wp.1"));
    // "Höhe 1" is still selected, so the question about invalid characters comes up again. The
    // file of the first export was removed, so finding none afterwards shows that nothing was
    // written.
    prompter.choices = { 1 };
    assistant->slotExportWaypoints();
    EXPECT_EQ(prompter.messages.last(),
        "Übertragung abgebrochen: Die Übertragung der ausgewählten Linien zum GPS wurde abgebrochen.");
    EXPECT_FALSE(QFile::exists(file("written_wp.1")));
}

TEST_F(GpsAssistantFixture, ImportsFromTheGarminStandIn)
{
    // The length is given because the data holds zero bytes, at the first of which a plain string
    // would end; 48 counts the terminating zero of the literal too. The literal is broken after a
    // zero that a digit follows, since "\0" and "2" written together would be read as one octal
    // escape.
    put("tr3.1",
        QByteArray("300\0Runde\0"
                   "20080317\0"
                   "101530\0"
                   "9.5\0"
                   "49.5\0"
                   "300\0"
                   "0\0"
                   "0\0\0\0\0\0",
            48));
    put("wp.1", QByteArray("100\0\0", 5));
    assistant->slotLoadAllTracks();
    EXPECT_EQ(page(), 11);
    ASSERT_EQ(manager->objectCount(), 1);
    // The manager was empty before the import, so the first object is the imported track.
    KtGeoObject* imported = manager->allObjects().first();
    EXPECT_EQ(imported->name(), "Runde");
    EXPECT_TRUE(imported->isLocked());

    // No routes on the device: the model's text; nothing added, the page stays.
    assistant->pageStack()->setCurrentIndex(3);
    // The track import left page 11 open; starting from page 3 instead shows that a failed import
    // does not move on.
    assistant->slotLoadAllRoutes();
    EXPECT_EQ(prompter.messages.last(), "Fehler: Es wurde kein Garmin-GPS gefunden.");
    EXPECT_EQ(page(), 3);

    // A model that cannot count: "0" and "Kein GPS gefunden.".
    assistant->slotUpdateWaypointInfo();
    EXPECT_EQ(assistant->ui.text_WaypointAnz->text(), "0");
    EXPECT_EQ(prompter.messages.last(), "Fehler: Kein GPS gefunden.");
    EXPECT_FALSE(assistant->ui.button_LoadTrack->isEnabled());
}

TEST_F(GpsAssistantFixture, RoutesImportWithTheirPointObjects)
{
    put("rte.1",
        QByteArray("100\0Tour\0WP001\0"
                   "9.5\0"
                   "49.5\0x\0"
                   "H\xfctte\0"
                   "9.6\0"
                   "49.6\0x\0\0\0\0",
            47));
    assistant->ui.radio_WPcustom->setChecked(true);
    // With "WP" as the custom start, the point WP001 gets no object of its own, while "Hütte"
    // does. The expected list therefore holds two names for a route of two points.
    assistant->ui.line_WPstart->setText("WP");
    assistant->slotLoadAllRoutes();
    EXPECT_EQ(page(), 11);
    QStringList names;
    for (KtGeoObject* object : manager->allObjects())
        names << object->name();
    EXPECT_EQ(names, QStringList({ "Tour", QString::fromUtf8("Hütte") }));
}

TEST_F(GpsAssistantFixture, TransfersThroughTheNavibeLogger)
{
    PtyPair pty;
    ASSERT_TRUE(pty.isOpen());
    ScriptedLogger logger(pty);
    ::setenv("VENTORA_COM6", pty.slaveName().c_str(), 1);
    // The timeout belongs to the class and not to one port object, so it outlasts the test and is
    // set back at the end.
    NavibePort::setReadTimeout(30);
    assistant->selectModel("Navibe GPS");
    assistant->slotPortChanged(assistant->ui.combo_SerialPort->findData(6));

    // Every name is taken as it is, and two waypoints replace the first two stored positions.
    point(QString::fromUtf8("Höhe 1"));
    point("Gipfel");
    assistant->slotExportWaypoints();
    EXPECT_EQ(prompter.messages.last(),
        "Übertragung erfolgreich: Die von Ihnen ausgewählten Wegpunkte wurden erfolgreich zum GPS übertragen.");
    assistant->slotLoadAllWaypoints();
    EXPECT_EQ(page(), 11);
    // The exported points are still in the manager, so the import is judged by the names "A" and
    // "B" that the logger gives its positions and not by the object count.
    int named = 0;
    for (KtGeoObject* object : manager->allObjects())
        named += object->name() == "A" || object->name() == "B";
    EXPECT_EQ(named, 2);
    EXPECT_TRUE(stack->canUndo()); // the waypoint import records its steps

    // The route goes into the slots and comes back.
    manager->clear();
    path("Tour", 3);
    assistant->slotExportRoute();
    EXPECT_EQ(prompter.messages.last(),
        "Übertragung erfolgreich: Die von Ihnen ausgewählten Routen wurden erfolgreich zum GPS übertragen.");
    manager->clear();
    // Without point objects the route is the only thing imported. The count of 1 is asserted
    // before first() is called and its result is cast to a path.
    assistant->ui.radio_WPnone->setChecked(true);
    assistant->slotLoadAllRoutes();
    ASSERT_EQ(manager->objectCount(), 1);
    EXPECT_EQ(static_cast<Path*>(manager->allObjects().first())->pointCount(), 3);
    ::unsetenv("VENTORA_COM6");
    NavibePort::setReadTimeout(1000);
}
