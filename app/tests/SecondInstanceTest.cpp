// A second instance of the program on the same user folder: the lock of the folder, held by every
// running instance and dropped by the kernel when one dies; and the start-up's question, answered in
// a process of its own while this test's process runs as the first instance.
#include "ProductTestSupport.h"
#include "ShellTestSupport.h"

#include "app/InstanceLock.h"
#include "app/ShellState.h"
#include "app/Startup.h"
#include "app/config/ConfigManager.h"
#include "app/demo/DemoInstallation.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace second_instance_test {

using namespace producttest;
using shelltest::FakeShell;
using testing::AllOf;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

// Another process that takes the folder's lock, says what it found (A alone, O others run) and
// waits until told to leave ('r': release and end; closing the pipe kills nothing, SIGKILL does).
class OtherInstance {
public:
    OtherInstance(const QString& folder, bool join)
    {
        if (::pipe(toChild) != 0 || ::pipe(toParent) != 0)
            return;
        pid = ::fork();
        if (pid == 0) {
            InstanceLock lock;
            const InstanceLock::State state = lock.acquire(folder);
            if (join)
                lock.join();
            char c = state == InstanceLock::State::Alone ? 'A' : 'O';
            if (::write(toParent[1], &c, 1) != 1)
                ::_exit(2);
            if (::read(toChild[0], &c, 1) == 1 && c == 'r')
                lock.release();
            ::_exit(0);
        }
        char c = 0;
        if (pid > 0 && ::read(toParent[0], &c, 1) == 1)
            found = c;
    }
    ~OtherInstance() { end(); }
    void end()
    {
        if (pid <= 0)
            return;
        const char c = 'r';
        if (::write(toChild[1], &c, 1) == 1) {
            int status = 0;
            ::waitpid(pid, &status, 0);
        }
        pid = -1;
        for (int fd : { toChild[0], toChild[1], toParent[0], toParent[1] })
            ::close(fd);
    }
    void crash()
    {
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
        for (int fd : { toChild[0], toChild[1], toParent[0], toParent[1] })
            ::close(fd);
    }
    char found = 0;

private:
    pid_t pid = -1;
    int toChild[2] { -1, -1 };
    int toParent[2] { -1, -1 };
};

TEST(InstanceLockTest, EveryRunningInstanceHoldsTheLockAndTheLastRemovesIt)
{
    TempFolder folder("instancelock");
    const QString user = QString::fromStdString(folder.path().string());
    const QString lockFile = user + QStringLiteral("/Ventora.lock");

    // The first instance is alone; the second finds it, joins, and so does a third.
    OtherInstance first(user, false);
    ASSERT_EQ(first.found, 'A');
    EXPECT_TRUE(QFile::exists(lockFile));
    InstanceLock second;
    EXPECT_EQ(second.acquire(user), InstanceLock::State::OthersRun);
    EXPECT_FALSE(second.holds());
    second.join();
    EXPECT_TRUE(second.holds());
    // The first ends: the second still runs, so a third is not alone, and the file stays.
    first.end();
    EXPECT_TRUE(QFile::exists(lockFile));
    OtherInstance third(user, false);
    EXPECT_EQ(third.found, 'O');
    third.end();
    // The last one out removes the file; the next start is alone again.
    second.release();
    EXPECT_FALSE(QFile::exists(lockFile));
    OtherInstance next(user, false);
    EXPECT_EQ(next.found, 'A');
}

TEST(InstanceLockTest, ACrashedInstanceLeavesTheFileButNotTheLock)
{
    TempFolder folder("instancelock");
    const QString user = QString::fromStdString(folder.path().string());
    OtherInstance crashing(user, false);
    ASSERT_EQ(crashing.found, 'A');
    crashing.crash();
    EXPECT_TRUE(QFile::exists(user + QStringLiteral("/Ventora.lock")));
    InstanceLock after;
    EXPECT_EQ(after.acquire(user), InstanceLock::State::Alone);
    EXPECT_TRUE(after.holds());
    // A folder that cannot hold the lock lets the program start as if alone.
    InstanceLock nowhere;
    EXPECT_EQ(nowhere.acquire(user + QStringLiteral("/missing")), InstanceLock::State::Alone);
    EXPECT_FALSE(nowhere.holds());
}

// Answers the second instance's question with the button given, the GLEW warning with Ok, and
// writes every box to the error stream, which the death tests read.
class InstancePrompter : public Prompter {
public:
    InstancePrompter() { before = setPrompter(this); }
    ~InstancePrompter() override { setPrompter(before); }
    QMessageBox::StandardButton message(PromptIcon, QWidget*, const QString& title, const QString& text,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        std::fprintf(stderr, "BOX %s|%s\n", title.toUtf8().constData(), text.toUtf8().constData());
        return QMessageBox::Ok;
    }
    int choice(PromptIcon, QWidget*, const QString& title, const QString& text, const QStringList& buttons,
        int defaultIndex, int escapeIndex) override
    {
        std::fprintf(stderr, "CHOICE %s|%s|%s default %d escape %d -> %d\n", title.toUtf8().constData(),
            text.toUtf8().constData(), buttons.join(QLatin1Char(',')).toUtf8().constData(), defaultIndex, escapeIndex,
            answer);
        return answer;
    }
    int answer = 1;

private:
    Prompter* before = nullptr;
};

// Set in the test's process for the death tests' children, which run the test again.
const char* const kChildMarker = "SECOND_INSTANCE_TEST_PARENT";

// The start-up on the demo installation in a child process (as the start-up's own tests run it),
// with this test's process holding the user folder's lock as a running first instance.
class SecondInstanceDeathTest : public ProductTest {
protected:
    void SetUp() override
    {
        ProductTest::SetUp();
        // The child runs the test again: the user's folders must have the same names there, and
        // the child finds them (with the lock this process holds) as this process left them. The
        // installation, with its registry entries (a registry per process), is each process's own.
        root = caseFolder("second-instance-");
        owner = !std::getenv(kChildMarker);
        if (owner) {
            std::filesystem::remove_all(root);
            ::setenv(kChildMarker, "1", 1);
        }
        std::filesystem::create_directories(root);
        redirectKnownFolders(root);
        options.folder = QString::fromStdString(installation.file("Ventora"));
        options.registryKey = QString::fromStdString(registryBase) + "\\Demo";
        shell.echo = true;
        std::string error;
        ASSERT_TRUE(demo::writeInstallation(options, testRegistry(), error)) << error;
        ASSERT_TRUE(QDir::setCurrent(options.folder));
        std::filesystem::create_directories(userFolder());
    }
    void TearDown() override
    {
        setShellServices(nullptr);
        ProductTest::TearDown();
        if (owner) {
            std::filesystem::remove_all(root);
            ::unsetenv(kChildMarker);
        }
    }

    std::string file(const std::string& name) const { return (root / name).string(); }
    std::string userFolder() const { return file("appdata") + "/Kartello/Ventora Demo"; }
    std::string userFile() const { return userFolder() + "/Ventora.xml"; }
    std::string lockFile() const { return userFolder() + "/Ventora.lock"; }

    // The start-up; once it is over, afterStart runs and the event loop ends.
    void run(const std::function<void()>& afterStart = {})
    {
        setShellServices(&shell);
        auto* quitter = new QTimer;
        QObject::connect(quitter, &QTimer::timeout, [afterStart] {
            if (!startupFinished)
                return;
            if (afterStart)
                afterStart();
            // The sequence ends the process with _exit once its event loop is over.
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { LiveTempFolders::instance().removeOwn(); });
            QCoreApplication::quit();
        });
        quitter->start(5);
        static char program[] = "Ventora";
        static char* argv[] = { program, nullptr };
        runVentora(1, argv);
    }

    void writeSettings(const std::string& global, const std::string& window) const
    {
        writeText(userFile(),
            "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<Root FileFormat=\"Ventora-Config-File\"><GLOBAL_SETTINGS>"
                + global + "</GLOBAL_SETTINGS><WINDOW_SETTINGS>" + window + "</WINDOW_SETTINGS></Root>\n");
    }

    std::filesystem::path root;
    bool owner = false;
    TempFolder installation { "second-instance-installation" };
    demo::InstallationOptions options;
    FakeShell shell;
    InstancePrompter prompts;
};

const char* const kQuestion = "CHOICE Programm läuft bereits\\|Das Programm läuft für diesen Benutzer bereits\\.";

TEST_F(SecondInstanceDeathTest, TheSecondInstanceAsksAndEndEndsBeforeAnythingElse)
{
    // (The child runs this again and finds the lock taken: it checks nothing before its start-up.)
    InstanceLock first;
    const InstanceLock::State state = first.acquire(QString::fromStdString(userFolder()));
    prompts.answer = 1;
    EXPECT_EXIT(run(), testing::ExitedWithCode(0),
        AllOf(ContainsRegex(std::string(kQuestion) + "(.|\n)*\\|&Trotzdem starten,&Beenden default 1 escape 1 -> 1\n"),
            Not(HasSubstr("CALL"))));
    ASSERT_EQ(state, InstanceLock::State::Alone);
    // The first instance's lock is as it was.
    EXPECT_TRUE(first.holds());
    EXPECT_TRUE(std::filesystem::exists(lockFile()));
}

// Started anyway, the second instance runs; the first writes its settings while the second runs,
// and the second's save at its end keeps them except the one the second changed.
TEST_F(SecondInstanceDeathTest, StartedAnywayItKeepsTheFirstInstancesSettingsExceptWhatItChanged)
{
    writeSettings("<FIELD_OF_VIEW>33</FIELD_OF_VIEW><SHOW_HEIGHT2D>0</SHOW_HEIGHT2D><SCALEZ>100</SCALEZ>"
                  "<CHECKUPDATES>False</CHECKUPDATES><LANGUAGE>1031</LANGUAGE>",
        "<GPS>first</GPS>");
    InstanceLock first;
    const InstanceLock::State state = first.acquire(QString::fromStdString(userFolder()));
    prompts.answer = 0;
    EXPECT_EXIT(run([this] {
        // The first instance ends meanwhile and writes what it changed.
        writeSettings("<FIELD_OF_VIEW>41</FIELD_OF_VIEW><SHOW_HEIGHT2D>0</SHOW_HEIGHT2D><SCALEZ>250</SCALEZ>"
                      "<CHECKUPDATES>False</CHECKUPDATES><LANGUAGE>1031</LANGUAGE>",
            "<GPS>first, later</GPS>");
        // The second's own change, and its save at the end.
        ConfigManager* config = ConfigManager::instance();
        config->showHeight2D = 1;
        config->modified = true;
        std::fprintf(stderr, "SAVED %d\n", config->saveUserSettings(true) ? 1 : 0);
    }),
        testing::ExitedWithCode(0),
        ContainsRegex(std::string(kQuestion) + "(.|\n)*-> 0\n(.|\n)*CALL mainWindow (.|\n)*SAVED 1\n"));

    ASSERT_EQ(state, InstanceLock::State::Alone);
    QFile saved(QString::fromStdString(userFile()));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    QDomDocument document;
    ASSERT_TRUE(document.setContent(saved.readAll()));
    const QDomElement global = document.documentElement().firstChildElement("GLOBAL_SETTINGS");
    EXPECT_EQ(global.firstChildElement("FIELD_OF_VIEW").text(), "41");
    EXPECT_EQ(global.firstChildElement("SCALEZ").text(), "250");
    EXPECT_EQ(global.firstChildElement("SHOW_HEIGHT2D").text(), "1");
    EXPECT_EQ(document.documentElement().firstChildElement("WINDOW_SETTINGS").firstChildElement("GPS").text(),
        "first, later");
    // The second was not the last: the lock is the first's still.
    EXPECT_TRUE(std::filesystem::exists(lockFile()));
    first.release();
    EXPECT_FALSE(std::filesystem::exists(lockFile()));
}

// Alone, nothing is asked; the lock file is there while the program runs and gone at its end. One
// that a crashed instance left is taken over without a question.
TEST_F(SecondInstanceDeathTest, AloneNothingIsAskedAndTheLockGoesWithTheProgram)
{
    for (bool crashedBefore : { false, true }) {
        if (crashedBefore) {
            OtherInstance crashed(QString::fromStdString(userFolder()), false);
            EXPECT_EQ(crashed.found, 'A');
            crashed.crash();
            EXPECT_TRUE(std::filesystem::exists(lockFile()));
        }
        EXPECT_EXIT(run([this] { std::fprintf(stderr, "LOCK %d\n", std::filesystem::exists(lockFile()) ? 1 : 0); }),
            testing::ExitedWithCode(0),
            AllOf(HasSubstr("CALL mainWindow"), HasSubstr("LOCK 1\n"), Not(HasSubstr("CHOICE"))))
            << (crashedBefore ? "after a crash" : "first start");
        EXPECT_FALSE(std::filesystem::exists(lockFile()));
    }
}

} // namespace second_instance_test
