// The file dialogs of the main window's commands on the demo installation, whose product names its
// folders in the stored form ("Ventora Demo\Projekte\" below the documents folder): every dialog
// starts in this system's form of the folder, never with a backslash in the name it proposes.
#include "OrbelGUI/WinPyrel.h"
#include "OrbelGUI/mainwindow/KtButton.h"
#include "OrbelGUI/mainwindow/KtRibbon.h"
#include "app/Prompt.h"
#include "formats/project/ProjectManager.h"
#include "testsupport/FileDialogUser.h"
#include "testsupport/TempFolder.h"
#include "views/WVentora.h"
#include "views/Win2D.h"
#include "views/Win3D.h"
#include "views/tests/ViewTestSupport.h"

#include "MainWindowOnInstallation.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QImageReader>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>

#include <gtest/gtest.h>

namespace file_dialogs_test {

using namespace mainwindowtest;

// Cancels every dialog and keeps where each one started.
class StartRecorder : public CancellingPrompter {
public:
    // Each override notes the caption and start path first and then returns an empty result, which
    // is what a cancelled QFileDialog gives. The multi-file form returns an empty list for the
    // same reason.
    QString openFileName(QWidget*, const QString& caption, const QString& folder, const QString&) override
    {
        starts << Start { caption, folder };
        return QString();
    }
    QStringList openFileNames(QWidget*, const QString& caption, const QString& folder, const QString&) override
    {
        starts << Start { caption, folder };
        return QStringList();
    }
    QString saveFileName(QWidget*, const QString& caption, const QString& path, const QString&) override
    {
        starts << Start { caption, path };
        return QString();
    }
    // The pointer for the chosen filter is left unwritten, as nothing is chosen in a cancelled
    // dialog.
    QString saveFileNameAndFilter(
        QWidget*, const QString& caption, const QString& path, const QString&, QString*) override
    {
        starts << Start { caption, path };
        return QString();
    }
    QString existingDirectory(QWidget*, const QString& caption, const QString& folder) override
    {
        starts << Start { caption, folder };
        return QString();
    }
    struct Start {
        QString caption;
        // For the save dialogs this can be a folder with a proposed file name behind it, for the
        // others it is the folder handed over.
        QString path;
    };
    QList<Start> starts;
};

// Calls each command's slot directly under the recorder and compares the one start path it leaves
// with the folder expected below the user's documents.
TEST(FileDialogsTest, TheCommandsDialogsStartInTheProductsFoldersInThisSystemsForm)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the program test under xvfb-run";
    // Static, so that the folder object lives until the process ends and not just until the test
    // body returns; the main window is started on it.
    static TempFolder user("filedialogs");
    WinPyrel* w = mainWindowOnTheDemo(user);
    // A null window fails the test here and does not skip it, so a main window left by another
    // case in the same process counts as an error.
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w, 60000));
    const QString documents = QString::fromStdString(user.file("user")) + QStringLiteral("/documents");

    StartRecorder recorder;
    Prompter* before = setPrompter(&recorder);
    const struct {
        const char* command;
        void (WinPyrel::*slot)();
        const char* folder; // below the documents folder; null: any folder
    } commands[] = {
        { "Laden", &WinPyrel::slot_file_project_open, "Ventora Demo/Projekte" },
        { "Speichern unter", &WinPyrel::slot_file_project_saveas, "Ventora Demo/Projekte" },
        { "Hinzuladen", &WinPyrel::slot_file_project_add, "Ventora Demo/Projekte" },
        { "Import", &WinPyrel::slot_file_formats_import, "Ventora Demo/Import" },
        { "Entpacken", &WinPyrel::slot_file_container_unpack, "Ventora Demo/Import" },
        { "Screenshot speichern", &WinPyrel::slot_look_export_screenshot, "" },
    };
    for (const auto& c : commands) {
        // Emptied for each command, so that the count below covers the dialogs of this command
        // alone.
        recorder.starts.clear();
        (w->*c.slot)();
        // Lets work the slot has queued run before the dialogs are counted.
        QCoreApplication::processEvents();
        // Exactly one dialog is expected. The check has to end the test on failure, because
        // front() on an empty list is undefined.
        ASSERT_EQ(recorder.starts.size(), 1) << c.command;
        const QString path = recorder.starts.front().path;
        // Outside Windows a backslash is an ordinary character of a file name, so a folder in the
        // stored form would not be split into its parts and would end up in the name.
        EXPECT_FALSE(path.contains(QLatin1Char('\\'))) << c.command << ": " << path.toStdString();
        EXPECT_TRUE(QDir::isAbsolutePath(path)) << c.command << ": " << path.toStdString();
        // cleanPath drops the trailing slash, so the empty folder of the screenshot entry gives
        // the documents folder itself, and any path below it passes for that command.
        const QString folder = QDir::cleanPath(documents + QLatin1Char('/') + QLatin1String(c.folder));
        // Either the folder itself or something below it, such as a proposed file name. The slash
        // added to the prefix keeps a sibling out: "Projekte2/a" does not pass for "Projekte".
        EXPECT_TRUE(path == folder || path.startsWith(folder + QLatin1Char('/')))
            << c.command << ": " << path.toStdString() << " not in " << folder.toStdString();
    }
    setPrompter(before);
}

// Answers the picture's dialog with a name typed without an extension and one of the filters chosen
// (the dialog that tells no filter gets the same name).
class FilterChooser : public CancellingPrompter {
public:
    QString saveFileName(QWidget*, const QString&, const QString&, const QString& filters) override
    {
        offered = filters;
        return name;
    }
    QString saveFileNameAndFilter(
        QWidget*, const QString&, const QString&, const QString& filters, QString* selectedFilter) override
    {
        // The whole filter list of the latest dialog is kept, so that the test can check that its
        // choice was really on offer.
        offered = filters;
        if (selectedFilter)
            *selectedFilter = filter;
        return name;
    }
    QString name;
    QString filter;
    QString offered;
};

TEST(FileDialogsTest, F8WritesThePictureInTheFormatChosenInTheDialogWithItsExtension)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the program test under xvfb-run";
    static TempFolder user("screenshotformats");
    WinPyrel* w = mainWindowOnTheDemo(user);
    ASSERT_NE(w, nullptr);
    // The window must be active and not just exposed: QApplication::focusWidget() is null while no
    // window of the program has the focus.
    ASSERT_TRUE(showActive(w));
    TempFolder pictures("screenshots");
    FilterChooser chooser;
    Prompter* before = setPrompter(&chooser);
    // The order matters. The 2D cases share the base name "karte2d" and their files stay in the
    // folder, so the PNG case comes last of them; an earlier karte2d.png would fail the "written
    // as PNG" check of the bitmap and JPEG cases. The 3D case has a base name of its own.
    const struct {
        bool view3D;
        const char* filter;
        const char* written;
        const char* format;
    } cases[] = {
        { false, "Windows Bitmap (*.bmp)", "karte2d.bmp", "bmp" },
        { false, "JPEG-Image (*.jpg)", "karte2d.jpg", "jpeg" },
        { false, "PNG-Image (*.png)", "karte2d.png", "png" },
        { true, "JPEG-Image (*.jpg)", "karte3d.jpg", "jpeg" },
    };
    for (const auto& c : cases) {
        if (c.view3D)
            w->slot3D(true);
        else
            w->slot2D(true);
        QCoreApplication::processEvents();
        const QString written = QString::fromStdString(pictures.file(c.written));
        // Cut at the last dot, "karte2d.jpg" is typed as "karte2d", so the extension of the file
        // written has to come from the chosen filter.
        chooser.name = written.left(written.lastIndexOf(QLatin1Char('.')));
        chooser.filter = QString::fromLatin1(c.filter);
        chooser.offered.clear();
        // F8 where the user's click on the page's view leaves the focus.
        QWidget* view = c.view3D ? static_cast<QWidget*>(w->win3D()->view()) : w->win2D()->view();
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QWidget* focus = QApplication::focusWidget();
        // The key goes to the widget with the focus, where a real key press would arrive, and to
        // the view only if nothing has the focus.
        QTest::keyClick(focus ? focus : view, Qt::Key_F8);
        QCoreApplication::processEvents();
        EXPECT_TRUE(chooser.offered.contains(chooser.filter)) << c.written << ": " << chooser.offered.toStdString();
        QImageReader reader(written);
        // Judges the file by its bytes and not by its extension: PNG data in karte2d.jpg is
        // reported as "png" and fails. A file that was not written gives an empty format and fails
        // too.
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), QByteArray(c.format)) << c.written;
        EXPECT_FALSE(QFile::exists(chooser.name)) << c.written << ": written without its extension";
        EXPECT_FALSE(QFile::exists(chooser.name + QStringLiteral(".png")) && QByteArray(c.format) != "png")
            << c.written << ": written as PNG";
    }
    // Checked once after the loop, so a message box raised by any of the four saves fails the
    // test.
    EXPECT_TRUE(chooser.asked.isEmpty()) << chooser.asked.join(QStringLiteral("; ")).toStdString();
    setPrompter(before);
}

// Saves a project through the real dialog under an awkward name, starts a new project, then opens
// the saved file through the dialog's list and measures the columns while the dialog is shown.
TEST(FileDialogsTest, ANameWithQuotesIsSavedAndOpenedAsTypedAndTheColumnsShowWholeTexts)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the program test under xvfb-run";
    static TempFolder user("quotednames");
    WinPyrel* w = mainWindowOnTheDemo(user);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(showActive(w));
    const QString projects
        = QString::fromStdString(user.file("user")) + QStringLiteral("/documents/Ventora Demo/Projekte");
    QDir().mkpath(projects);
    // Qt's file dialog reads double quotes in the name field as marks around separate names, so
    // this text could be taken for just Zitat. The leading dash and "--help" look like command
    // line options.
    const QString typed = QStringLiteral("-\"Zitat\" 'x' --help.yqt");
    Prompter* before = setPrompter(nullptr); // the real dialogs and boxes

    {
        // Made before the click so that it is in place when the dialog appears, and gone at the
        // end of the block, so that the second dialog gets a user with counts of its own.
        FileDialogUser saving(typed);
        w->Ribbon->setCurrentIndex(0);
        w->tb_file_project_saveas->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(saving.dialogs, 1);
        EXPECT_TRUE(saving.boxes.isEmpty()) << saving.boxes.join('\n').toStdString();
    }
    EXPECT_TRUE(QFileInfo(projects + QLatin1Char('/') + typed).isFile()) << "saved under the name typed";
    // This would be the file if only the quoted part of the name had been used, with the extension
    // added.
    EXPECT_FALSE(QFileInfo::exists(projects + QStringLiteral("/Zitat.yqt"))) << "saved under a part of it";
    EXPECT_TRUE(w->windowTitle().contains(typed)) << w->windowTitle().toStdString();

    // Opened again through the dialog that lists it; its size, type and date stand whole.
    ProjectManager::instance()->newProject(QStringLiteral("Neues Projekt"));
    // Declared outside the block because the look callback fills it by reference and it is read
    // after the dialog's user is gone.
    QStringList cut;
    {
        FileDialogUser opening(typed);
        opening.listed = typed;
        opening.look = [&](QFileDialog* dialog) {
            // "treeView" is the object name of the detail list in Qt's own file dialog; a native
            // dialog has no such child.
            auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            // A cell's text and the style's margins on both sides of it.
            const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
            // The header's length is the sum of the column widths. If it exceeds the viewport, the
            // last columns can only be reached by scrolling.
            if (view->header()->length() > view->viewport()->width())
                cut << QStringLiteral("the columns reach beyond the list");
            // Starts at 1 because column 0 holds the file names, which may be of any length; only
            // the columns after it are measured.
            for (int column = 1; column < view->header()->count(); ++column)
                for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
                    // Rows are taken below the view's root index, the folder on show, and not from
                    // the top of the file system model.
                    const QString text = view->model()->index(row, column, view->rootIndex()).data().toString();
                    // With a style margin of 2, margins is 2 * (2 + 1) = 6, so a text 100 pixels
                    // wide needs a column of 106, and one of 105 is noted as cut.
                    if (view->fontMetrics().horizontalAdvance(text) + margins > view->columnWidth(column))
                        cut << view->model()->headerData(column, Qt::Horizontal).toString() + QStringLiteral(": ")
                                + text;
                }
        };
        w->tb_file_project_open->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(opening.dialogs, 1) << "the file was not listed";
        EXPECT_TRUE(opening.boxes.isEmpty()) << opening.boxes.join('\n').toStdString();
    }
    // The full path is compared, so a file of another folder or a name with its quotes lost does
    // not pass.
    EXPECT_EQ(ProjectManager::instance()->fileName(), projects + QLatin1Char('/') + typed);
    EXPECT_TRUE(cut.isEmpty()) << "cut columns: " << cut.join(QStringLiteral(", ")).toStdString();
    setPrompter(before);
}

} // namespace file_dialogs_test
