// The main window's layout file: names, what is written, and the two reading passes.
#include "OrbelGUI/mainwindow/WindowLayout.h"

#include "geoobjects/xml/XML_File.h"
#include "testsupport/TempFolder.h"

#include <QAction>
#include <QDockWidget>
#include <QFile>
#include <QMainWindow>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

namespace window_layout_test {

namespace {

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

QByteArray contents(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& fileName, const QByteArray& data)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// A layout file with the given entry values and workspace text.
QByteArray layoutText(const char* visible, const char* maximized, const char* minimized, int x, int y, int w, int h,
    const QByteArray& workspace = QByteArray())
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Root FileFormat=\"WindowLayout\"><MainWin>")
        + "<Visible>" + visible + "</Visible><Maximized>" + maximized + "</Maximized><Minimized>" + minimized
        + "</Minimized><Pos X=\"" + QByteArray::number(x) + ".7000000000\" Y=\"" + QByteArray::number(y)
        + ".2000000000\"/><Size X=\"" + QByteArray::number(w) + ".0000000000\" Y=\"" + QByteArray::number(h)
        + ".9000000000\"/></MainWin><Workspace><![CDATA[" + workspace + "]]></Workspace></Root>\n";
}

// A main window with one docked part, so that its state says something.
struct DockedWindow {
    DockedWindow()
    {
        window.setCentralWidget(new QWidget);
        dock = new QDockWidget(QStringLiteral("Teil"), &window);
        dock->setObjectName(QStringLiteral("dock"));
        window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    }
    QMainWindow window;
    QDockWidget* dock = nullptr;
};

} // namespace

TEST(WindowLayout, FileNamesCarryTheLanguageOnlyWithTwoLanguages)
{
    struct Case {
        int languages;
        const char* user;
        const char* standard;
    } cases[] = {
        { 0, "/cfg/Layout.xml", "./NormLayout.xml" },
        { 1, "/cfg/Layout.xml", "./NormLayout.xml" },
        { 2, "/cfg/Layout_en.xml", "./NormLayout_en.xml" },
        { 3, "/cfg/Layout_en.xml", "./NormLayout_en.xml" },
    };
    for (const Case& c : cases) {
        const QString part = WindowLayout::languagePart(c.languages, QStringLiteral("en"));
        EXPECT_EQ(WindowLayout::userLayoutFileName(QStringLiteral("/cfg/"), QStringLiteral("Layout"), part), c.user);
        EXPECT_EQ(WindowLayout::standardLayoutFileName(part), c.standard);
    }
}

TEST(WindowLayout, WritesEntryAndHexWorkspaceThatReadBack)
{
    TempFolder tmp("layout");
    const QString fileName = qs(tmp.file("Layout.xml"));
    DockedWindow source;
    source.window.setGeometry(50, 60, 500, 400);
    source.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&source.window));
    ASSERT_TRUE(WindowLayout::writeLayout(source.window, fileName));

    const QByteArray text = contents(fileName);
    EXPECT_TRUE(text.startsWith("<?xml")) << text.constData();
    EXPECT_TRUE(text.contains("FileFormat=\"WindowLayout\""));
    EXPECT_TRUE(text.contains("<Visible>True</Visible>"));
    EXPECT_TRUE(text.contains("<Maximized>False</Maximized>"));
    const QRect g = source.window.geometry();
    // Ten decimals (the attributes' order is the XML writer's).
    for (const QString& value :
        { QString::asprintf("X=\"%.10f\"", double(g.width())), QString::asprintf("Y=\"%.10f\"", double(g.height())) })
        EXPECT_TRUE(text.contains(value.toUtf8())) << value.toStdString();
    const QByteArray hex = source.window.saveState(0).toHex();
    EXPECT_TRUE(text.contains("<![CDATA[" + hex + "]]>"));

    // The state restores the dock elsewhere: reading the file puts it back.
    DockedWindow target;
    target.window.removeDockWidget(target.dock);
    target.window.addDockWidget(Qt::RightDockWidgetArea, target.dock);
    target.dock->show();
    ASSERT_TRUE(WindowLayout::readLayout(target.window, fileName));
    EXPECT_EQ(target.window.dockWidgetArea(target.dock), Qt::LeftDockWidgetArea);
    EXPECT_TRUE(target.window.isVisible());
    EXPECT_EQ(target.window.geometry().size(), g.size());
}

TEST(WindowLayout, ReadingAppliesGeometryTruncatedAndTheShowState)
{
    TempFolder tmp("layout");
    const QString fileName = qs(tmp.file("Layout.xml"));
    struct Case {
        const char* visible;
        const char* maximized;
        bool shown;
        bool isMaximized;
    } cases[] = {
        { "True", "False", true, false },
        { "True", "True", true, true },
        { "False", "False", false, false },
    };
    for (const Case& c : cases) {
        writeFile(fileName, layoutText(c.visible, c.maximized, "False", 30, 40, 420, 310));
        QMainWindow window;
        QAction follower(nullptr);
        follower.setCheckable(true);
        follower.setChecked(!c.shown);
        ASSERT_TRUE(WindowLayout::readLayout(window, fileName));
        EXPECT_EQ(window.isVisible(), c.shown) << c.visible;
        EXPECT_EQ(window.isMaximized(), c.isMaximized) << c.maximized;
        if (!c.isMaximized)
            EXPECT_EQ(window.geometry(), QRect(30, 40, 420, 310));
        else
            EXPECT_EQ(window.normalGeometry(), QRect(30, 40, 420, 310));

        // The entry alone, with an action that follows the visibility.
        XML_File file;
        ASSERT_TRUE(file.openForLoading(fileName, QStringLiteral("WindowLayout")));
        XML_File entry = file.element(QStringLiteral("MainWin"));
        QWidget other;
        WindowLayout::readWindowEntry(entry, other, other, &follower, false);
        EXPECT_EQ(follower.isChecked(), c.shown);
        EXPECT_EQ(other.isVisible(), c.shown);
    }
}

TEST(WindowLayout, ADamagedOrForeignLayoutRestoresNothingAndStaysOnDisk)
{
    TempFolder tmp("layout");
    const QString fileName = qs(tmp.file("Layout.xml"));
    const QByteArray cases[] = {
        "<Root FileFormat=\"WindowLayout\"><MainWin><Pos X=\"1\"", // cut short
        "<Root FileFormat=\"WindowLayout\"><Other/></Root>", // no MainWin
        "", // empty
    };
    for (const QByteArray& text : cases) {
        writeFile(fileName, text);
        QMainWindow window;
        window.setGeometry(10, 20, 300, 200);
        EXPECT_FALSE(WindowLayout::readLayout(window, fileName));
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(window.geometry(), QRect(10, 20, 300, 200));
        EXPECT_EQ(contents(fileName), text);
    }
    EXPECT_FALSE(WindowLayout::readLayout(*std::make_unique<QMainWindow>(), qs(tmp.file("missing.xml"))));

    // A workspace that is no state of this program leaves the docked parts where they are.
    writeFile(fileName, layoutText("True", "False", "False", 0, 0, 300, 200, "00ff10"));
    DockedWindow docked;
    ASSERT_TRUE(WindowLayout::readLayout(docked.window, fileName));
    EXPECT_EQ(docked.window.dockWidgetArea(docked.dock), Qt::LeftDockWidgetArea);
}

TEST(WindowLayout, TheStandardLayoutBecomesTheUsersOnce)
{
    TempFolder tmp("layout");
    const QString standard = qs(tmp.file("NormLayout.xml"));
    const QString user = qs(tmp.file("config/sub/Layout.xml"));
    QMainWindow window;
    // Neither exists: nothing read, nothing made; the next start tries again.
    EXPECT_FALSE(WindowLayout::loadUserLayout(window, user, standard));
    EXPECT_FALSE(QFile::exists(user));

    writeFile(standard, layoutText("True", "False", "False", 5, 6, 320, 240));
    EXPECT_TRUE(WindowLayout::loadUserLayout(window, user, standard));
    EXPECT_EQ(contents(user), contents(standard));
    EXPECT_EQ(window.geometry(), QRect(5, 6, 320, 240));

    // From now on the user's own layout counts.
    window.setGeometry(15, 16, 330, 250);
    ASSERT_TRUE(WindowLayout::saveUserLayout(window, user));
    QMainWindow next;
    EXPECT_TRUE(WindowLayout::loadUserLayout(next, user, standard));
    EXPECT_EQ(next.geometry().size(), QSize(330, 250));
}

} // namespace window_layout_test
