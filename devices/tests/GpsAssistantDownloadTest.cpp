// The track download of the GPS assistant from a Navibe logger played on a pty, driven through the
// assistant's pages as a user clicks them: a logger that is silent, one that answers garbage and one
// unplugged in the middle of the log each end on a message; a partial log is kept only when the
// user says so, and then under a name that tells it is partial.
#include "devices/NavibePort.h"
#include "devices/WinGPS_Assistent.h"

#include "app/Prompt.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/tests/GeoTestSupport.h"

#include "ScriptedLogger.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace gps_assistant_download_test {

// Records every box and answers the questions with the scripted button.
class DownloadPrompter : public Prompter {
public:
    QMessageBox::StandardButton message(PromptIcon, QWidget*, const QString& title, const QString& text,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton) override
    {
        messages << title + ": " + text;
        return buttons == QMessageBox::Ok ? QMessageBox::Ok : answer;
    }
    QStringList messages;
    QMessageBox::StandardButton answer = QMessageBox::No;
};

constexpr int kLoggedPoints = 60;
constexpr int kPointsBeforeUnplugging = 20;

// The logger's behaviour: its answer to a command, given the answer of a sound logger and the pty
// (which an unplugged logger closes).
using Behaviour = std::function<std::string(const std::string& command, const std::string& answer, PtyPair& pty)>;

std::string sound(const std::string&, const std::string& answer, PtyPair&)
{
    return answer;
}

std::string silent(const std::string&, const std::string&, PtyPair&)
{
    return {};
}

// Sentences and bytes that hold no reply: broken fields, no number where one belongs, binary noise.
std::string garbage(const std::string&, const std::string&, PtyPair&)
{
    return std::string("\xff\xfe\x01noise\r$BG728,0,16,zw\xf6lf*00\r\n$,,*\r\n", 30);
}

// Answers up to the point before kPointsBeforeUnplugging, then the cable is pulled.
std::string unplugged(const std::string& command, const std::string& answer, PtyPair& pty)
{
    if (command.rfind("$BG728,0,17," + std::to_string(kPointsBeforeUnplugging) + "*", 0) == 0) {
        pty.closeMaster();
        return {};
    }
    return answer;
}

const QString kPartialQuestion = QString::fromUtf8("Übertragung unvollständig: Das GPS hat nicht geantwortet.\n"
                                                   "Es wurden nur 20 von 60 Trackpunkten übertragen.\n"
                                                   "Soll der unvollständige Track trotzdem übernommen werden?");

struct Case {
    const char* name;
    Behaviour behaviour;
    QMessageBox::StandardButton answer; // to a question
    QStringList messages;
    int page; // where the assistant stands afterwards
    QStringList tracks; // "name:points" of the objects imported
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class GpsAssistantDownloadTest : public GeoFixture, public testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        GeoFixture::SetUp();
        ASSERT_TRUE(pty.isOpen());
        before = setPrompter(&prompter);
        ::setenv("VENTORA_COM7", pty.slaveName().c_str(), 1);
        NavibePort::setReadTimeout(30);
        std::lock_guard<std::mutex> guard(logger.lock);
        for (int i = 0; i < kLoggedPoints; ++i) {
            char point[160];
            std::snprintf(point, sizeof point, "10:%02d:00,062108,%f,9.25,%d,x,8.0,70,x,%d", i % 60, 49.5 + i * 0.001,
                300 + i, i == 0 ? 1 : 0);
            logger.log.push_back(point);
        }
    }
    void TearDown() override
    {
        ::unsetenv("VENTORA_COM7");
        NavibePort::setReadTimeout(1000);
        setPrompter(before);
        GeoFixture::TearDown();
    }

    static void click(QAbstractButton* button)
    {
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << button->objectName().toStdString();
        // On the radio button's circle and at a push button's middle.
        const QPoint at
            = qobject_cast<QRadioButton*>(button) ? QPoint(8, button->height() / 2) : button->rect().center();
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
    }
    // Picks the port with the keyboard, as a user steps through the list.
    static void choosePort(QComboBox* ports, int number)
    {
        ports->setFocus();
        for (int steps = 0; steps < 2 * ports->count() && ports->currentData() != number; ++steps)
            QTest::keyClick(ports, ports->currentIndex() < ports->findData(number) ? Qt::Key_Down : Qt::Key_Up);
    }

    // The mobile device choice opens the assistant on the Navibe model; the user picks the logger's
    // port and steps to the track page.
    static void openTrackPage(WinGPS_Assistent& assistant)
    {
        assistant.selectModel("Navibe GPS");
        assistant.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&assistant));
        Ui::GUI_GPS_Assistent& ui = assistant.ui;
        choosePort(ui.combo_SerialPort, 7);
        ASSERT_EQ(assistant.currentModel()->getPort(), 7);
        click(ui.button_Continue);
        click(ui.radio_ImportTrack);
        click(ui.button_Continue_2);
        ASSERT_EQ(assistant.pageStack()->currentIndex(), 2);
    }
    // "name:points" of the objects imported.
    std::string importedTracks() const
    {
        QStringList tracks;
        for (KtGeoObject* object : manager->allObjects())
            tracks << object->name() + ":" + QString::number(static_cast<Path*>(object)->pointCount());
        return tracks.join(", ").toStdString();
    }

    PtyPair pty;
    ScriptedLogger logger { pty };
    DownloadPrompter prompter;
    Prompter* before = nullptr;
};

TEST_P(GpsAssistantDownloadTest, TheTrackDownloadEndsOnWhatTheLoggerGave)
{
    const Case& c = GetParam();
    {
        std::lock_guard<std::mutex> guard(logger.lock);
        logger.reply = [this, behaviour = c.behaviour](const std::string& command, const std::string& answer) {
            return behaviour(command, answer, pty);
        };
    }
    prompter.answer = c.answer;

    WinGPS_Assistent assistant(nullptr, "", Qt::WindowFlags());
    openTrackPage(assistant);
    Ui::GUI_GPS_Assistent& ui = assistant.ui;
    click(ui.button_LoadAllTracks);

    EXPECT_EQ(prompter.messages.join(" | ").toStdString(), c.messages.join(" | ").toStdString());
    EXPECT_EQ(assistant.pageStack()->currentIndex(), c.page);
    EXPECT_EQ(importedTracks(), c.tracks.join(", ").toStdString());
    if (c.page == 11) {
        EXPECT_TRUE(ui.label_16->isVisible());
    }
}

const QString kNoAnswer = QString::fromUtf8("Fehler: Das GPS hat nicht geantwortet.");

// A logger that answered each command twice with garbage leaves its second lines on the port; the
// next download with the logger answering right reads every reply as the one of its own command.
TEST_F(GpsAssistantDownloadTest, ADownloadAfterOneOfGarbageReadsEachReplyForItsCommand)
{
    {
        std::lock_guard<std::mutex> guard(logger.lock);
        logger.reply
            = [](const std::string&, const std::string&) { return std::string("$BG728,0,16,zw\xf6lf*00\r\n$,,*\r\n"); };
    }
    WinGPS_Assistent assistant(nullptr, "", Qt::WindowFlags());
    openTrackPage(assistant);
    Ui::GUI_GPS_Assistent& ui = assistant.ui;
    click(ui.button_LoadAllTracks);
    EXPECT_EQ(prompter.messages.join(" | ").toStdString(), kNoAnswer.toStdString());
    ASSERT_EQ(assistant.pageStack()->currentIndex(), 2);

    {
        std::lock_guard<std::mutex> guard(logger.lock);
        logger.reply = nullptr;
        logger.received.clear();
    }
    prompter.messages.clear();
    click(ui.button_LoadAllTracks);
    EXPECT_EQ(prompter.messages.join(" | ").toStdString(), "");
    EXPECT_EQ(assistant.pageStack()->currentIndex(), 11);
    EXPECT_EQ(importedTracks(), "Track:60");
    // Each point asked for once: on, count, 60 points, off.
    std::lock_guard<std::mutex> guard(logger.lock);
    EXPECT_EQ(logger.received.size(), 63u);
}

INSTANTIATE_TEST_SUITE_P(Loggers, GpsAssistantDownloadTest,
    testing::Values(Case { "whole", sound, QMessageBox::No, {}, 11, { "Track:60" } },
        Case { "silent", silent, QMessageBox::Yes, { kNoAnswer }, 2, {} },
        Case { "garbage", garbage, QMessageBox::Yes, { kNoAnswer }, 2, {} },
        Case { "unpluggedAndDeclined", unplugged, QMessageBox::No, { kPartialQuestion }, 2, {} },
        Case { "unpluggedAndKept", unplugged, QMessageBox::Yes, { kPartialQuestion }, 11,
            { QString::fromUtf8("Track (unvollständig):20") } }),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace gps_assistant_download_test
