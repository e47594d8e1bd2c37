/*
 * Runs the portal dialog and its upload against a stub server on this machine, with no box or
 * dialog waiting for a user. The fixture puts in a prompter that records and answers every box,
 * and saves the settings the dialog overwrites. A test adds selected points to the shared
 * GeoObjectManager, starts a server with scripted answers, builds the dialog and calls accept(),
 * which ties in the client and starts the run. The outcome is then read in three places: the
 * requests at the server, the recorded boxes and the signalled positions.
 */
#include "LocrStubServer.h"

#include "app/Prompt.h"
#include "app/config/ConfigManager.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/poi/POI.h"
#include "photos/Locr.h"
#include "photos/WinLocr.h"
#include "testsupport/TempFolder.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Answers the boxes (Yes or the given answer) and the dialog, and keeps what they said.
class LocrDialogPrompter : public Prompter {
public:
    QMessageBox::StandardButton message(PromptIcon icon, QWidget*, const QString& title, const QString& text,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton) override
    {
        // One line per box, as icon number, title, text and button mask. Tests compare whole
        // lines, so a changed icon or button set fails as well as a changed text.
        boxes << QStringLiteral("%1|%2|%3|%4").arg(int(icon)).arg(title, text).arg(int(buttons));
        return answer;
    }
    // Returns at once without showing the dialog, so nothing waits for input.
    int execDialog(QDialog*) override { return dialogResult; }

    QStringList boxes;
    // Given to every box until a test changes it, so a run with several boxes gets the same answer
    // each time.
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    // Rejected stands for Cancel, which is why showSettings() stores nothing in these tests.
    int dialogResult = QDialog::Rejected;
};

class WinLocrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The previous prompter is kept because this one is a member of the fixture and is gone
        // after the test; TearDown() must put the old one back.
        previous = setPrompter(&prompter);
        ConfigManager* settings = ConfigManager::instance();
        // The settings object is shared by the whole process, and accepting the dialog writes to
        // it.
        savedUser = settings->locrData1();
        savedPassword = settings->locrData2();
        savedPrivacy = settings->locrData3;
        // Objects left by another test would otherwise be part of the upload run.
        GeoObjectManager::instance()->clear();
    }
    void TearDown() override
    {
        // Done while the prompter and the picture folder still exist: members are destroyed only
        // after TearDown().
        GeoObjectManager::instance()->deleteAll();
        ConfigManager* settings = ConfigManager::instance();
        settings->setLocrData1(savedUser);
        settings->setLocrData2(savedPassword);
        settings->locrData3 = savedPrivacy;
        setPrompter(previous);
    }

    // A selected picture point at the position, with a picture file when the name is given.
    POI* addPicturePoint(const QString& name, double lon, double lat, const char* file)
    {
        auto* point = new POI(0, 0);
        // Longitude comes first, as x; the upload address names latitude first.
        point->setGeoPosition(P2D(lon, lat));
        point->setName(name);
        if (file) {
            const QString path = QString::fromStdString(folder.file(file));
            QFile picture(path);
            EXPECT_TRUE(picture.open(QIODevice::WriteOnly));
            picture.write("\xff\xd8 picture bytes \xff\xd9");
            // Closed before the path is set, so that the whole content is on disk by then.
            picture.close();
            // Must succeed, or the point would have no picture and the upload counts of the tests
            // would be off.
            EXPECT_TRUE(point->setPicFileName(2, path));
        } else {
            // Stores an empty name explicitly, so the point is selected but has nothing to upload.
            point->setPicFileNameUnchecked(QString());
        }
        GeoObjectManager::instance()->addObject(point);
        // The upload run takes selected objects only.
        point->setSelected(true);
        return point;
    }

    // The portal's answer to an upload by its caption: a failure with the code, or success.
    static LocrStubServer::Handler portalAnswering(std::map<QByteArray, int> failures)
    {
        // Captures the map by value because the server keeps the handler after this function has
        // returned.
        return [failures](const LocrStubServer::Request& request) {
            // The signature is asked for in a request of its own and always granted, so failures
            // come from the upload alone.
            if (request.target.startsWith("/api/get_api_signature.php"))
                return LocrStubServer::Answer { 200, "signature" };
            // The closing "&" makes the whole caption count: "Bild1" does not match
            // "caption=Bild10&". Keys are compared with the encoded address, so a caption with an
            // umlaut would have to be given in its percent form.
            for (const auto& failure : failures)
                if (request.target.contains("caption=" + failure.first + "&"))
                    return LocrStubServer::Answer { 200,
                        "<rsp status=\"fail\"><info><error code=\"" + QByteArray::number(failure.second)
                            + "\"/></info></rsp>" };
            // Captions that are not in the map succeed.
            return LocrStubServer::Answer { 200, "<rsp status=\"ok\"/>" };
        };
    }

    static std::vector<QByteArray> uploads(const LocrStubServer& server)
    {
        std::vector<QByteArray> targets;
        // Signature requests are left out by their verb. Failed uploads are included, since the
        // server received them too, and the order is that of arrival.
        for (const auto& request : server.requests())
            if (request.verb == "POST")
                targets.push_back(request.target);
        return targets;
    }

    // Accepts the dialog with the form as it is and collects the signalled positions.
    std::vector<P2D> accept(WinLocr& dialog, Locr& client)
    {
        // Must come before accept(), which already starts the upload.
        dialog.setPortalClient(&client);
        std::vector<P2D> positions;
        int signalCount = 0;
        // The connection stays after this function returns, while the lambda refers to its local
        // variables. Use this helper once per dialog.
        QObject::connect(&dialog, &WinLocr::sigUpdatePhotolayerRequestCache, [&](std::vector<P2D> p) {
            positions = p;
            ++signalCount;
        });
        dialog.accept();
        // No signal is allowed too and leaves the result empty; that is the case when nothing was
        // uploaded.
        EXPECT_LE(signalCount, 1);
        return positions;
    }

    LocrDialogPrompter prompter;
    // Set in SetUp() and put back in TearDown(); not owned.
    Prompter* previous = nullptr;
    TempFolder folder { "winlocr" };
    QString savedUser;
    QString savedPassword;
    int savedPrivacy = 0;
};

TEST_F(WinLocrTest, FormAsDesigned)
{
    WinLocr dialog;
    EXPECT_EQ(dialog.objectName(), QStringLiteral("GUI_Locr"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Locr"));
    EXPECT_EQ(dialog.size(), QSize(398, 270));
    // The text is compared for labels and push buttons only; for the other widgets it is ignored.
    struct Case {
        const char* name;
        QRect geometry;
        const char* text;
    };
    for (const Case& c : { Case { "buttonBox", QRect(30, 240, 341, 32), "" },
             Case { "groupBox", QRect(10, 10, 381, 91), "" }, Case { "label", QRect(20, 30, 81, 16), "Benutzername:" },
             Case { "label_2", QRect(20, 60, 81, 14), "Passwort:" },
             Case { "lineEditLocrUsername", QRect(100, 30, 161, 20), "" },
             Case { "lineEditLocrPass", QRect(100, 60, 161, 20), "" },
             Case { "pushButtonLocrRegister", QRect(280, 30, 75, 23), "Registrieren" },
             Case { "pushButtonLocrOpen", QRect(280, 60, 75, 23), "Locr öffnen" },
             Case { "groupBox_2", QRect(10, 110, 381, 131), "" }, Case { "label_3", QRect(20, 20, 46, 14), "Status:" },
             Case { "layoutWidget", QRect(60, 20, 194, 92), "" } }) {
        // Looks the widgets up by object name, so renaming one in the form fails here even if it
        // looks the same.
        QWidget* widget = dialog.findChild<QWidget*>(QString::fromUtf8(c.name));
        ASSERT_NE(widget, nullptr) << c.name;
        // A geometry is relative to the parent widget, so moving a widget into another container
        // changes the expected numbers.
        EXPECT_EQ(widget->geometry(), c.geometry) << c.name;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            EXPECT_EQ(label->text(), QString::fromUtf8(c.text));
        }
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            EXPECT_EQ(button->text(), QString::fromUtf8(c.text));
        }
    }
    EXPECT_EQ(dialog.groupBox->title(), QStringLiteral("Benutzereinstellungen"));
    EXPECT_EQ(dialog.groupBox_2->title(), QStringLiteral("Bilder"));
    EXPECT_EQ(dialog.lineEditLocrPass->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.pushButtonLocrRegister->toolTip(), QStringLiteral("Bei Locr registrieren"));
    EXPECT_EQ(dialog.pushButtonLocrOpen->toolTip(), QString::fromUtf8("Homepage von Locr öffnen"));
    // The radio buttons top to bottom, "Privat" chosen.
    const QRadioButton* order[4] = { dialog.radioButtonLocrPublic, dialog.radioButtonLocrFriends,
        dialog.radioButtonLocrFamily, dialog.radioButtonLocrPrivat };
    const char* texts[4] = { "Öffentlich", "Freunde", "Familie", "Privat" };
    for (int i = 0; i < 4; ++i) {
        // The position in the layout is checked, which is the order the user sees.
        EXPECT_EQ(dialog.verticalLayout->itemAt(i)->widget(), order[i]);
        EXPECT_EQ(order[i]->text(), QString::fromUtf8(texts[i]));
    }
    EXPECT_TRUE(dialog.radioButtonLocrPrivat->isChecked());
    EXPECT_EQ(dialog.buttonBox->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
}

// The stored privacy picks the radio button; Cancel stores nothing, OK stores the form.
TEST_F(WinLocrTest, SettingsShownAndStoredOnlyOnOk)
{
    ConfigManager* settings = ConfigManager::instance();
    settings->setLocrData1(QStringLiteral("wanderer"));
    settings->setLocrData2(QStringLiteral("geheim"));
    struct Case {
        int stored;
        const char* button;
    };
    // The stored number runs from most private to most public: 0 private, 1 family, 2 friends, 3
    // public. Numbers outside that range, 7 and -1 here, select the private choice.
    for (const Case& c : { Case { 0, "radioButtonLocrPrivat" }, Case { 1, "radioButtonLocrFamily" },
             Case { 2, "radioButtonLocrFriends" }, Case { 3, "radioButtonLocrPublic" },
             Case { 7, "radioButtonLocrPrivat" }, Case { -1, "radioButtonLocrPrivat" } }) {
        settings->locrData3 = c.stored;
        WinLocr dialog;
        // The form starts with "Privat" chosen. Choosing another button first proves that the rows
        // expecting "Privat" really set it.
        dialog.radioButtonLocrFriends->setChecked(true);
        // The prompter answers Rejected, so this loads the form and returns as after Cancel.
        EXPECT_EQ(dialog.showSettings(), QDialog::Rejected);
        EXPECT_TRUE(dialog.findChild<QRadioButton*>(QString::fromUtf8(c.button))->isChecked()) << c.stored;
        EXPECT_EQ(dialog.lineEditLocrUsername->text(), QStringLiteral("wanderer"));
        EXPECT_EQ(dialog.lineEditLocrPass->text(), QStringLiteral("geheim"));
        // Even an unknown number stays as it was; Cancel does not write the corrected choice back.
        EXPECT_EQ(settings->locrData3, c.stored);
    }

    // OK with nothing selected: the settings are stored, nothing is uploaded, no box.
    LocrStubServer server(portalAnswering({}));
    Locr client("127.0.0.1", server.port());
    WinLocr dialog;
    dialog.lineEditLocrUsername->setText(QStringLiteral("neu"));
    dialog.lineEditLocrPass->setText(QStringLiteral("pw"));
    // The way back through the same table: family is stored as 1.
    dialog.radioButtonLocrFamily->setChecked(true);
    EXPECT_TRUE(accept(dialog, client).empty());
    EXPECT_EQ(settings->locrData1(), QStringLiteral("neu"));
    EXPECT_EQ(settings->locrData2(), QStringLiteral("pw"));
    EXPECT_EQ(settings->locrData3, 1);
    EXPECT_TRUE(uploads(server).empty());
    EXPECT_TRUE(prompter.boxes.isEmpty()) << prompter.boxes.join("\n").toStdString();
}

TEST_F(WinLocrTest, ErrorReasonsAndQuestions)
{
    struct Case {
        int code;
        const char* reason;
    };
    // 101 and 207 share one text. Codes without an entry, 0 and 42 here, get the general one.
    for (const Case& c :
        { Case { 1, "Konnte Bilddatei nicht lesen." }, Case { 2, "Probleme mit der Internetverbindung." },
            Case { 3, "Bilddatei konnte nicht übertragen werden." }, Case { 100, "Datenbankfehler." },
            Case { 101, "Zugriff verweigert." }, Case { 205, "Benutzername unbekannt." },
            Case { 206, "Fehler bei der Authentifizierung." }, Case { 207, "Zugriff verweigert." },
            Case { 209, "Falsches Dateiformat." }, Case { 210, "Uploadlimit erreicht." },
            Case { 0, "Sonstiger Fehler." }, Case { 42, "Sonstiger Fehler." } })
        EXPECT_EQ(WinLocr::errorReason(c.code), QString::fromUtf8(c.reason)) << c.code;

    WinLocr dialog;
    // With the last argument true there is no other object to go on with, so the box has only OK
    // and the result is false, although the prompter answers Yes.
    EXPECT_FALSE(dialog.askAfterUploadError(205, QStringLiteral("Turm"), true));
    EXPECT_EQ(prompter.boxes.last(),
        QString::fromUtf8("%1|Fehler beim Export zu Locr|Der POI Turm konnte nicht exportiert werden.\n"
                          "Ursache: Benutzername unbekannt.|%2")
            .arg(int(PromptIcon::Critical))
            .arg(int(QMessageBox::Ok)));
    struct Answer {
        QMessageBox::StandardButton answer;
        bool goesOn;
    };
    // Only Yes continues; No and Cancel both end the run.
    for (const Answer& a : { Answer { QMessageBox::Yes, true }, Answer { QMessageBox::No, false },
             Answer { QMessageBox::Cancel, false } }) {
        prompter.answer = a.answer;
        EXPECT_EQ(dialog.askAfterUploadError(1, QStringLiteral("Turm"), false), a.goesOn);
    }
    // The variant for several objects puts the name in quotes, adds the question and offers three
    // buttons.
    EXPECT_EQ(prompter.boxes.last(),
        QString::fromUtf8("%1|Fehler beim Export zu Locr|Der POI \"Turm\" konnte nicht exportiert werden.\n"
                          "Ursache: Konnte Bilddatei nicht lesen.\nSoll mit der Übertragung fortgefahren werden?|%2")
            .arg(int(PromptIcon::Critical))
            .arg(int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)));
}

// Every selected picture point with a file goes up with its name, position and the privacy value
// of the choice; others are skipped; the positions reach the photo layer.
TEST_F(WinLocrTest, UploadRunSendsEveryPicturePoint)
{
    addPicturePoint(QStringLiteral("Turm"), 8.5, 48.25, "turm.jpg");
    GeoObjectManager::instance()->addObject(new Path(1));
    // Index 1 is the path, because "Turm" was added before it. It is selected so that the run has
    // to skip it for its kind, not for a missing selection.
    GeoObjectManager::instance()->topLevelAt(1)->setSelected(true);
    addPicturePoint(QStringLiteral("Ohne"), 1, 1, nullptr);
    addPicturePoint(QStringLiteral("Brücke"), 9.25, 47.5, "bruecke.jpg");
    LocrStubServer server(portalAnswering({}));
    Locr client("127.0.0.1", server.port());
    WinLocr dialog;
    // Friends is stored as 2 in the settings but sent to the portal as privacy=500, so the two
    // scales must not be mixed up.
    dialog.radioButtonLocrFriends->setChecked(true);
    const std::vector<P2D> positions = accept(dialog, client);
    const auto targets = uploads(server);
    // Stops the test here on a wrong count, as both entries are indexed below.
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_TRUE(targets[0].contains("&privacy=500&caption=Turm&latitude=48.25&longitude=8.5"))
        << targets[0].toStdString();
    // The caption is sent as percent-encoded UTF-8, where "ü" is the two bytes C3 BC.
    EXPECT_TRUE(targets[1].contains("&caption=Br%C3%BCcke&")) << targets[1].toStdString();
    // Positions follow the order of the uploads; the path and the point without a file leave no
    // gaps.
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_EQ(positions[0], P2D(8.5, 48.25));
    EXPECT_EQ(positions[1], P2D(9.25, 47.5));
    // Comparing the whole list also proves that the skipped objects caused no box.
    EXPECT_EQ(prompter.boxes,
        QStringList { QStringLiteral("%1|Locr Upload|Locr Upload war erfolgreich!|%2")
                          .arg(int(PromptIcon::Information))
                          .arg(int(QMessageBox::Ok)) });
}

// Success is reported only when something was uploaded: picture points without files attempt
// nothing, and the run says nothing and signals nothing.
TEST_F(WinLocrTest, NothingUploadedIsNoSuccess)
{
    // Two points, so the silence cannot come from the handling of a single object.
    addPicturePoint(QStringLiteral("Ohne"), 1, 1, nullptr);
    addPicturePoint(QStringLiteral("Auch ohne"), 2, 2, nullptr);
    LocrStubServer server(portalAnswering({}));
    Locr client("127.0.0.1", server.port());
    WinLocr dialog;
    EXPECT_TRUE(accept(dialog, client).empty());
    EXPECT_TRUE(uploads(server).empty());
    EXPECT_TRUE(prompter.boxes.isEmpty()) << prompter.boxes.join("\n").toUtf8().toStdString();
}

// Failures: with one object the short message ends the run; with several the user decides, the
// pictures uploaded before are still signalled, and a run that went past a failure has no final box.
TEST_F(WinLocrTest, FailedUploadsAreExplained)
{
    // uploadsSent counts every attempt, the failed one included; signalled counts only the
    // pictures that went up.
    struct Case {
        int points;
        QMessageBox::StandardButton answer;
        size_t uploadsSent;
        size_t signalled;
    };
    // With three points "Eins" goes up and "Zwei" fails. Yes sends "Drei" as well: 3 sent, 2
    // signalled. No and Cancel stop there: 2 sent, 1 signalled. A single point fails and ends the
    // run even though the answer is Yes.
    for (const Case& c : { Case { 1, QMessageBox::Yes, 1, 0 }, Case { 3, QMessageBox::Yes, 3, 2 },
             Case { 3, QMessageBox::No, 2, 1 }, Case { 3, QMessageBox::Cancel, 2, 1 } }) {
        // SetUp() runs once per test, not per row, so objects and boxes are cleared here.
        GeoObjectManager::instance()->deleteAll();
        prompter.boxes.clear();
        prompter.answer = c.answer;
        const char* names[3] = { "Eins", "Zwei", "Drei" };
        const char* files[3] = { "1.jpg", "2.jpg", "3.jpg" };
        // A single point takes the name at index 1, "Zwei", because that is the caption the server
        // refuses.
        for (int i = 0; i < c.points; ++i)
            addPicturePoint(QString::fromUtf8(names[c.points == 1 ? 1 : i]), i, i, files[i]);
        LocrStubServer server(portalAnswering({ { "Zwei", 209 } }));
        Locr client("127.0.0.1", server.port());
        WinLocr dialog;
        EXPECT_EQ(accept(dialog, client).size(), c.signalled) << c.points << " " << c.answer;
        EXPECT_EQ(uploads(server).size(), c.uploadsSent) << c.points << " " << c.answer;
        // Exactly one box: after a failure neither a success message nor a second report follows.
        ASSERT_EQ(prompter.boxes.size(), 1) << prompter.boxes.join("\n").toStdString();
        EXPECT_TRUE(prompter.boxes[0].contains(QString::fromUtf8("Ursache: Falsches Dateiformat.")));
        // The word occurs only in the question, which is asked when there is more than one point.
        EXPECT_EQ(prompter.boxes[0].contains(QStringLiteral("fortgefahren")), c.points > 1);
    }
}

// The progress dialog counts the uploaded pictures; a cancel stops the run before the next one.
// Cancelled with every attempted picture up there is no final box; cancelled after a failure that
// the user went past, the run says that not all went up.
TEST_F(WinLocrTest, ProgressCountsAndCancelStopsBeforeTheNextPicture)
{
    struct Case {
        const char* failing;
        size_t uploadsSent;
        int boxes;
    };
    // The cancel comes at progress value 2. In the first row that is after two uploads. In the
    // second, Bild0 brings the value to 1, Bild1 fails and leaves it there, and Bild2 brings it to
    // 2, so three are sent. The two boxes are the question after Bild1 and the closing message.
    for (const Case& c : { Case { "", 2, 0 }, Case { "Bild1", 3, 2 } }) {
        GeoObjectManager::instance()->deleteAll();
        prompter.boxes.clear();
        prompter.answer = QMessageBox::Yes;
        // The temporary string with the file name lives until the call has returned, and the
        // pointer is not used after that.
        for (int i = 0; i < 4; ++i)
            addPicturePoint(QStringLiteral("Bild%1").arg(i), i, i, ("p" + std::to_string(i) + ".jpg").c_str());
        LocrStubServer server(portalAnswering({ { c.failing, 101 } }));
        Locr client("127.0.0.1", server.port());
        WinLocr dialog;
        std::vector<int> values;
        // -1 means that no progress dialog was ever seen.
        int range = -1;
        // Runs while the upload run processes events, after each successful upload.
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            // The upload run creates the progress dialog itself, so it has to be searched for
            // among the open windows.
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* progress = qobject_cast<QProgressDialog*>(widget)) {
                    range = progress->maximum();
                    // The timer may fire several times at one value; only changes are kept.
                    if (values.empty() || values.back() != progress->value())
                        values.push_back(progress->value());
                    // Cancelling from within the event handling is like a user pressing the button
                    // in the middle of the run.
                    if (progress->value() == 2) {
                        EXPECT_EQ(progress->labelText(),
                            QString::fromUtf8("Ausgewählte Bilder werden zu Locr hochgeladen..."));
                        progress->cancel();
                    }
                }
        });
        // An interval of 0 fires whenever events are processed, so the run has to process them
        // between pictures for the cancel to get through.
        watcher.start(0);
        const std::vector<P2D> positions = accept(dialog, client);
        watcher.stop();
        // The maximum is the number of pictures to send, not the number reached.
        EXPECT_EQ(range, 4);
        EXPECT_EQ(values, (std::vector<int> { 1, 2 }));
        EXPECT_EQ(uploads(server).size(), c.uploadsSent);
        // Both rows end with two successful uploads, and a cancel does not drop their positions.
        EXPECT_EQ(positions.size(), 2u);
        EXPECT_EQ(prompter.boxes.size(), c.boxes) << prompter.boxes.join("\n").toUtf8().toStdString();
        // Box 0 is the question about Bild1, so the closing message is at index 1.
        if (c.boxes == 2) {
            EXPECT_TRUE(prompter.boxes[1].contains(
                QString::fromUtf8("Locr Upload war nicht erfolgreich! Es wurden nicht alle Bilder übertragen!")));
        }
    }
}

} // namespace
