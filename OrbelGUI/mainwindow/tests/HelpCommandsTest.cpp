/*
 * Starts the viewer, update and helpdesk programs through small shell scripts that record their
 * arguments, and shows a legend window with pictures written for the test. The environment
 * variables name the script or its folder, the call under test starts it detached, and the test
 * then polls for the record beside the script. Those variables belong to the whole process, so a
 * test sets them just before the call and unsets them afterwards.
 */
#include "OrbelGUI/mainwindow/HelpPrograms.h"
#include "OrbelGUI/mainwindow/WLegend.h"

#include "testsupport/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QScrollArea>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace help_commands_test {

namespace {

// A stand-in program that writes its arguments, one bracketed per line, to "<its path>.args".
class StandIn {
public:
    explicit StandIn(const char* name)
        : path(QString::fromStdString(folder.file(name)))
    {
        std::ofstream script(path.toStdString());
        // The record is written under another name and then renamed, so a reader that waits for
        // "<path>.args" cannot see half of it. The quoted "$@" keeps blanks and empty arguments;
        // with no arguments the loop writes nothing and an empty record still appears.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"$0.args.part\"\n"
                  "mv \"$0.args.part\" \"$0.args\"\n";
        // Closing flushes the text, so the script is complete before it can be started.
        script.close();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The recorded arguments, waiting up to 5 s for the detached program.
    QStringList arguments() const
    {
        QFile file(path + QStringLiteral(".args"));
        for (int i = 0; i < 500 && !file.exists(); ++i)
            QThread::msleep(10);
        // This marker differs from an empty list, which means that the program ran and got no
        // arguments.
        if (!file.open(QIODevice::ReadOnly))
            return { QStringLiteral("<not started>") };
        // Only the empty rest after the last line break is dropped: "[a]\n[]\n" gives "[a]" and
        // "[]", so an empty argument stays visible.
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Must stay above path: members are initialised in the order of declaration, and path is built
    // from this folder.
    TempFolder folder { "standin" };
    QString path;
};

TEST(HelpPrograms, HelpFileNamesFollowTheProductLanguages)
{
    // With one language the key is the file name as it stands; with more, "_de.chm" is appended,
    // even to an empty key. For the legend, single keeps "ventora" without language or extension,
    // and an empty key gives "legend.hlp".
    const struct {
        const char* key;
        int languages;
        bool single;
        const char* help;
        const char* legend;
    } cases[] = {
        { "ventora.chm", 1, false, "ventora.chm", "ventora.chm" },
        { "ventora", 2, false, "ventora_de.chm", "ventora_de.chm" },
        { "ventora", 2, true, "ventora_de.chm", "ventora" },
        { "", 1, false, "", "legend.hlp" },
        { "", 3, true, "_de.chm", "legend.hlp" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const QString key = QString::fromLatin1(c.key);
        EXPECT_EQ(languageHelpFile(key, c.languages, QStringLiteral("de")), QString::fromLatin1(c.help));
        EXPECT_EQ(legendHelpFile(key, c.single, c.languages, QStringLiteral("de")), QString::fromLatin1(c.legend));
    }
}

TEST(HelpPrograms, ProgramsGetTheirArgumentsAsAListWithoutAShell)
{
    StandIn viewer("viewer");
    ::setenv("VENTORA_HELP_VIEWER", viewer.path.toLocal8Bit().constData(), 1);
    // A shell would split this name at the blanks and the semicolon and run the part in brackets;
    // as a list entry it arrives as one argument.
    const QString file = QStringLiteral("hilfe; touch x $(id).chm");
    ASSERT_TRUE(openHelpFile(file));
    EXPECT_EQ(viewer.arguments(), QStringList { QStringLiteral("[") + file + QStringLiteral("]") });
    ::unsetenv("VENTORA_HELP_VIEWER");

    StandIn update("Update");
    ::setenv("VENTORA_UPDATE_PROGRAM", update.path.toLocal8Bit().constData(), 1);
    EXPECT_EQ(updateProgram(), update.path);
    ASSERT_TRUE(startUpdateProgram());
    // An empty list proves the start as well, since a program that did not run would give "<not
    // started>".
    EXPECT_EQ(update.arguments(), QStringList());
    ::setenv("VENTORA_UPDATE_PROGRAM", "Update.exe", 1);
    // A bare file name is looked up beside the application, while the full path above came back
    // unchanged.
    EXPECT_EQ(updateProgram(), QCoreApplication::applicationDirPath() + QStringLiteral("/Update.exe"));
    ::unsetenv("VENTORA_UPDATE_PROGRAM");
}

TEST(HelpPrograms, TheHelpdeskLiesInTheCommonFilesAndReadsItsConfigurationFromTheCurrentFolder)
{
    // The empty values after "-v" and "-did" are arguments of their own. The folder may end in a
    // slash or not: the path gets exactly one.
    EXPECT_EQ(helpdeskArguments(QStringLiteral("/opt/karte/")),
        (QStringList { "-v", "", "-did", "", "-c", "/opt/karte/helpdesk.cfg" }));
    EXPECT_EQ(helpdeskArguments(QStringLiteral("/opt/karte")).last(), QStringLiteral("/opt/karte/helpdesk.cfg"));

    ::unsetenv("VENTORA_COMMON_FILES_DIR");
    EXPECT_FALSE(startHelpdesk()); // no common files folder: nothing starts

    TempFolder common("common");
    QDir().mkpath(QString::fromStdString(common.file("Tamsel Data Service")));
    StandIn helpdesk("Helpdesk.exe");
    const QString program = QString::fromStdString(common.file("Tamsel Data Service/Helpdesk.exe"));
    // The copy keeps the execute permission. It records beside itself, as $0 is now its own path,
    // so helpdesk.arguments() would look in the wrong folder and the wait is repeated below.
    ASSERT_TRUE(QFile::copy(helpdesk.path, program));
    ::setenv("VENTORA_COMMON_FILES_DIR", (common.file("") + "/").c_str(), 1); // no second separator
    ASSERT_TRUE(startHelpdesk());
    QFile recorded(program + QStringLiteral(".args"));
    for (int i = 0; i < 500 && !recorded.exists(); ++i)
        QThread::msleep(10);
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(recorded.readAll()),
        QStringLiteral("[-v]\n[]\n[-did]\n[]\n[-c]\n[") + QDir::currentPath() + QStringLiteral("/helpdesk.cfg]\n"));
    ::unsetenv("VENTORA_COMMON_FILES_DIR");
}

TEST(WLegend, TheWindowNeverGrowsBeyondThePicture)
{
    TempFolder folder("legend");
    const QString file = QString::fromStdString(folder.file("legende.bmp"));
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(file, "BMP"));

    WLegend legend(nullptr, QStringLiteral("Legende"), file);
    EXPECT_FALSE(legend.isVisible());
    EXPECT_EQ(legend.size(), QSize(770, 500));
    legend.showImage();
    EXPECT_TRUE(legend.isVisible());
    EXPECT_EQ(legend.picture().size(), QSize(300, 200));
    // The limit is the picture's height and its width plus 20: 300 + 20 = 320 here, 100 + 20 = 120
    // for the second picture.
    EXPECT_EQ(legend.maximumSize(), QSize(320, 200));
    EXPECT_LE(legend.width(), 320);
    EXPECT_LE(legend.height(), 200);
    EXPECT_EQ(legend.windowTitle(), QStringLiteral("Legende"));

    // Hidden, then shown again by the next command with the reloaded picture.
    legend.hide();
    // The new picture goes to the same file name, so the smaller limit below shows that
    // showImage() reads the file again.
    picture = QImage(100, 50, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(file, "BMP"));
    legend.showImage();
    EXPECT_TRUE(legend.isVisible());
    EXPECT_EQ(legend.maximumSize(), QSize(120, 50));

    // A legend file that is not there: an empty window, not a window of no height.
    WLegend missing(nullptr, QStringLiteral("Legende"), QString::fromStdString(folder.file("fehlt.bmp")));
    missing.showImage();
    EXPECT_TRUE(missing.picture().isNull());
    EXPECT_GT(missing.height(), 0);
}

} // namespace

} // namespace help_commands_test
