/*
 * Drives the project chooser against a real folder tree that the fixture writes before each test.
 * The checks run while browse is active: a zero timer queued beforehand runs the test's lambda
 * inside it and then rejects the dialog if it is still showing. The loader callback records each
 * path it gets and returns a flag, so a test decides whether opening a project succeeds.
 */
#include "OrbelGUI/mainwindow/ProjectBrowser.h"
#include "OrbelGUI/mainwindow/TreeWidgetItemProject.h"
#include "OrbelGUI/mainwindow/WinSelectProjectFile.h"
#include "testsupport/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace project_chooser_test {

namespace {

class ProjectChooserTest : public testing::Test {
protected:
    void SetUp() override
    {
        data = QString::fromStdString(folder.file("Region"));
        // The link is resolved against the data folder, not the project file's own folder:
        // ./seite.htm in Alpen/Tour1.yqt is expected as seite.htm directly below the data folder.
        write("Projekte/Touren/Alpen/Tour1.yqt", "<Projekt><Link>./seite.htm</Link></Projekt>");
        write("Projekte/Touren/B.yqt", "<Projekt><Link>fehlt.htm</Link></Projekt>");
        // This file and d.x.yqt must stay out of the tree: one has the suffix in capitals, the
        // other has the complete suffix x.yqt.
        write("Projekte/Touren/C.YQT", "x");
        write("Projekte/Touren/d.x.yqt", "x");
        write("Projekte/Touren/notiz.txt", "x");
        QDir().mkpath(data + "/Projekte/Touren/Leer");
        write("seite.htm", "<html><body><p>Eine Tour</p><img src=\"bild.png\"></body></html>");
        chooser.setDataFolders(data, { QString::fromStdString(folder.file("Weitere")) });
        // The lambda reads the flag at each call, so a test can let one load fail and the next
        // succeed while the chooser stays open.
        chooser.setProjectLoader([this](const QString& file) {
            opened << file;
            return loads;
        });
    }
    // Names are relative to the data folder, so data must be set first. Missing parent folders are
    // created.
    void write(const char* name, const QByteArray& text)
    {
        const QString path = data + "/" + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text);
    }
    // Flattens the rows below a parent into one line, with children in brackets. An empty folder
    // looks like a file, as Leer does in "Alpen [Tour1.yqt] B.yqt Leer".
    static QString rows(QTreeWidgetItem* parent)
    {
        QStringList parts;
        for (int i = 0; i < parent->childCount(); ++i) {
            QTreeWidgetItem* row = parent->child(i);
            parts << row->text(0) + (row->childCount() ? " [" + rows(row) + "]" : QString());
        }
        return parts.join(' ');
    }
    // Runs browse and looks at the chooser while it is open.
    void whileOpen(const std::function<void()>& look)
    {
        // Must be queued before browse, which holds control until the dialog closes. A failed
        // ASSERT leaves only the lambda, so the reject below still runs and the test cannot hang.
        QTimer::singleShot(0, &chooser, [&] {
            look();
            if (chooser.isVisible())
                chooser.reject();
        });
        chooser.browse();
    }
    // Finds the first row at any depth whose text matches exactly, or null if there is none.
    TreeWidgetItemProject* row(const char* text)
    {
        auto found = chooser.twProjectTree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : static_cast<TreeWidgetItemProject*>(found.first());
    }

    // Declared first so that it is destroyed last, after the chooser that works on its files.
    TempFolder folder;
    QString data;
    WinSelectProjectFile chooser { nullptr };
    QStringList opened;
    bool loads = false;
};

TEST_F(ProjectChooserTest, TheTreeListsTourFoldersAndProjectFiles)
{
    whileOpen([&] {
        QTreeWidget* tree = chooser.twProjectTree;
        ASSERT_EQ(tree->topLevelItemCount(), 2);
        EXPECT_EQ(tree->topLevelItem(0)->text(0), "Region");
        EXPECT_EQ(rows(tree->topLevelItem(0)), "Alpen [Tour1.yqt] B.yqt Leer") << "only complete suffix yqt";
        EXPECT_EQ(tree->topLevelItem(1)->childCount(), 0) << "a data folder without tours";
        EXPECT_TRUE(tree->topLevelItem(0)->child(0)->isExpanded());
        EXPECT_FALSE(chooser.pbOpen->isEnabled());
        EXPECT_EQ(chooser.windowTitle(), "Projekt auswählen");
    });
}

TEST_F(ProjectChooserTest, SelectingShowsTheDescriptionAndOpenLoadsTheProject)
{
    whileOpen([&] {
        chooser.twProjectTree->setCurrentItem(row("Tour1.yqt"));
        EXPECT_TRUE(chooser.pbOpen->isEnabled());
        ProjectBrowser* browser = chooser.projectBrowser();
        EXPECT_EQ(browser->descriptionPath(), data + "/seite.htm");
        EXPECT_TRUE(browser->pageDocument()->toPlainText().contains("Eine Tour"));
        // The trailing slash matters: without it, a relative name such as bild.png would resolve
        // against the parent folder.
        EXPECT_EQ(browser->pageDocument()->baseUrl().toLocalFile(), data + "/");
        EXPECT_EQ(browser->height(), 1800);
        const QString before = QDir::currentPath();
        browser->grab();
        EXPECT_EQ(QDir::currentPath(), before) << "painting never changes the working folder";

        chooser.twProjectTree->setCurrentItem(row("B.yqt"));
        EXPECT_FALSE(chooser.pbOpen->isEnabled()) << "its page is missing";
        chooser.twProjectTree->setCurrentItem(row("Alpen"));
        EXPECT_FALSE(chooser.pbOpen->isEnabled());
        EXPECT_TRUE(browser->pageDocument()->toPlainText().isEmpty());
        chooser.slotOpen();
        EXPECT_TRUE(opened.isEmpty()) << "a folder row opens nothing";

        // The slot is called directly although the button is disabled for this row, so the loader
        // runs and returns false.
        chooser.twProjectTree->setCurrentItem(row("B.yqt"));
        chooser.slotOpen();
        EXPECT_TRUE(chooser.isEnabled()) << "a failed load leaves the chooser usable";
        EXPECT_TRUE(chooser.isVisible());
        loads = true;
        chooser.twProjectTree->setCurrentItem(row("Tour1.yqt"));
        chooser.slotOpen();
        EXPECT_FALSE(chooser.isVisible());
    });
    // The failed load is listed too, because the loader records a path before it answers.
    EXPECT_EQ(opened, QStringList({ data + "/Projekte/Touren/B.yqt", data + "/Projekte/Touren/Alpen/Tour1.yqt" }));
}

} // namespace

} // namespace project_chooser_test
