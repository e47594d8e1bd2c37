// Opening links from the map windows: only web pages and existing documents and pictures reach the
// desktop's opener, as one argument; other targets are named in a message and not opened. The 3D
// placeholder opens the product's web page.
#include "Win2DTestSupport.h"

#include "views/Win3DDummy.h"

#include "testsupport/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QThread>

#include <fstream>
#include <sys/stat.h>

namespace links_test {

using namespace win2dtest;

namespace {

// A stand-in for the desktop's opener that writes its arguments, one a line, into a file.
class RecordingOpener {
public:
    RecordingOpener()
    {
        const std::string script = folder.file("opener.sh");
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " << log << ".part\nmv "
                              << log << ".part " << log << "\n";
        ::chmod(script.c_str(), 0755);
        ::setenv("VENTORA_OPEN_PROGRAM", script.c_str(), 1);
    }
    ~RecordingOpener() { ::unsetenv("VENTORA_OPEN_PROGRAM"); }

    // The arguments of the opener's run, once it has written them; empty after a while without.
    QStringList arguments(int milliseconds = 5000)
    {
        QFile file(QString::fromStdString(log));
        for (int waited = 0; waited < milliseconds && !file.exists(); waited += 10)
            QThread::msleep(10);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        file.close();
        file.remove();
        return lines;
    }

    TempFolder folder { "opener" };
    const std::string log = folder.file("opened.txt");
};

TEST_F(Win2DTest, ADoubleClickOpensTheLinkOfTheSelectedObjectOnlyWhenItIsAPageOrADocument)
{
    RecordingOpener opener;
    AnsweringPrompter prompts;
    const std::string script = opener.folder.file("tool.sh");
    std::ofstream(script) << "#!/bin/sh\n";
    const std::string document = opener.folder.file("info.pdf");
    std::ofstream(document) << "%PDF";
    const P2D c = centre();
    POI* point = marker(c);
    frame();
    const QPoint at = pixelOf(c);
    click(at);
    ASSERT_TRUE(point->isSelected());
    // Links that begin with a dot are relative to the working folder.
    const QString before = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(opener.folder.path().string()));
    struct Case {
        QString link;
        QString opened; // empty: not opened, a message instead
    };
    const Case cases[] = {
        { QStringLiteral("  http://example.org/tour?a=1  "), QStringLiteral("http://example.org/tour?a=1") },
        { QString::fromStdString(document), QString::fromStdString(document) },
        { QStringLiteral("./info.pdf"), QString::fromStdString(document) },
        { QString::fromStdString(script), QString() },
        { QStringLiteral("file:///bin/sh"), QString() },
        { QStringLiteral("javascript:alert(1)"), QString() },
    };
    for (const Case& c : cases) {
        point->setLink(c.link);
        prompts.texts.clear();
        QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, at);
        if (c.opened.isEmpty()) {
            ASSERT_EQ(prompts.texts.size(), 1) << c.link.toStdString();
            EXPECT_TRUE(prompts.texts[0].contains(c.link.trimmed())) << "the message names the link";
            EXPECT_TRUE(opener.arguments(300).isEmpty()) << c.link.toStdString();
        } else {
            EXPECT_TRUE(prompts.texts.isEmpty()) << prompts.texts.join(QLatin1Char(' ')).toStdString();
            EXPECT_EQ(opener.arguments(), QStringList { c.opened }) << c.link.toStdString();
        }
    }
    QDir::setCurrent(before);
    // An unselected object's link is not opened.
    point->setLink(QStringLiteral("http://example.org/"));
    manager->setAllSelected(false);
    window->openObjectLink();
    EXPECT_TRUE(opener.arguments(300).isEmpty());
}

TEST(Win3DDummyTest, ThePlaceholderReportsShowingAndClosingAndOpensTheProductsPage)
{
    RecordingOpener opener;
    VersionControl::instance()->setValue(QStringLiteral("URL_NAME"), QStringLiteral("https://example.org/ventora"));
    Win3DDummy placeholder(nullptr, "Win3DDummy", Qt::WindowFlags());
    EXPECT_EQ(placeholder.objectName(), QStringLiteral("GUI_3DDummy"));
    EXPECT_EQ(placeholder.windowTitle(), QStringLiteral("3D-Ansicht"));
    QSignalSpy visibility(&placeholder, &Win3DDummy::visibilityChanged);
    placeholder.show();
    ASSERT_EQ(visibility.count(), 1);
    EXPECT_TRUE(visibility[0][0].toBool());
    placeholder.pushButtonKartello->click();
    EXPECT_EQ(opener.arguments(), QStringList { QStringLiteral("https://example.org/ventora") });
    placeholder.pushButtonClose->click();
    ASSERT_EQ(visibility.count(), 3) << "hidden, then the button";
    EXPECT_FALSE(visibility[1][0].toBool());
    EXPECT_FALSE(visibility[2][0].toBool());
    EXPECT_FALSE(placeholder.isVisible());
    VersionControl::instance()->setValue(QStringLiteral("URL_NAME"), QString());
}

} // namespace

} // namespace links_test
