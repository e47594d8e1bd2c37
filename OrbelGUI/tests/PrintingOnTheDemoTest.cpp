// Printing and the device export on the demo as a user meets them, in this process under an X
// server: a poster's sheets and a print along a line (their grid labels, data notice and copyright
// line), a quiet console while the print dialog opens, a print fails and device exports run, and the
// German program's figures, notices and reasons.
#include "OrbelGUI/WinPyrel.h"
#include "OrbelGUI/mainwindow/KtButton.h"
#include "OrbelGUI/printing/PrintHelpers.h"
#include "OrbelGUI/printing/WPrintPath.h"
#include "OrbelGUI/printing/WPrintPoster.h"
#include "OrbelGUI/printing/WinPrintDialog.h"
#include "OrbelGUI/printing/tests/PdfPrinterChoice.h"
#include "app/SpecialFolders.h"
#include "app/UserLanguage.h"
#include "engine3d/core/DispManager.h"
#include "engine3d/core/DrawableObject.h"
#include "engine3d/gl/DispOpenGL.h"
#include "engine3d/gl/Simple2DDraw.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "mobileexport/MobileDeviceExport.h"
#include "mobileexport/WinMobileDeviceExportDialog.h"
#include "mobileexport/WinMobileExportDirectoryTrees.h"
#include "mobileexport/WinMobileSelect.h"
#include "testsupport/ConsoleCapture.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/SmallDisk.h"
#include "testsupport/TempFolder.h"
#include "views/CoordGrid.h"
#include "views/Viewer2D.h"
#include "views/Win2D.h"

#include "MainWindowOnInstallation.h"
#include "XUserInput.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace printing_on_the_demo_test {

using namespace mainwindowtest;

QStringList& demoPrintMessages()
{
    static QStringList messages;
    return messages;
}

void collectDemoPrintMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    // The X platform plugin's note on a window whose state changed while the server mapped it is a race
    // inside the plugin on a loaded machine, not a message of the program.
    if (message.contains(QLatin1String("setNetWmStateOnUnmappedWindow")))
        return;
    demoPrintMessages() << message;
}

// The main window on the demo with the user's folders in a scratch folder; the product's values may be
// changed before it is made (each case runs in a process of its own).
WinPyrel* demoWindow(const ProductValues& values = {})
{
    static TempFolder user("demo-printing");
    return mainWindowOnTheDemo(user, values);
}

// Answers as the user would: the printer set-up with printing into `pdf`, a dialog of the program
// through `onDialog` (rejected without it), file questions with `openFile`; boxes are kept.
class UserPrompter : public CancellingPrompter {
public:
    // In place of the prompter the window was made with.
    void install() { before = setPrompter(this); }
    ~UserPrompter() override
    {
        if (before)
            setPrompter(before);
    }
    int execDialog(QDialog* dialog) override
    {
        if (qobject_cast<QPrintDialog*>(dialog)) {
            pdfChosen = printtest::choosePdfFile(dialog, pdf);
            return dialog->result();
        }
        dialog->setResult(QDialog::Rejected);
        if (onDialog)
            onDialog(dialog);
        return dialog->result();
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return openFile; }

    QString pdf;
    QString openFile;
    bool pdfChosen = false;
    std::function<void(QDialog*)> onDialog;

private:
    Prompter* before = nullptr;
};

// What one printed page showed, seen from a drawable drawn after the view's overlays.
struct PageSeen {
    P3D eye;
    MapOverlay::Frame frame;
    std::vector<BBox2D> labels; // the grid's labels shown
    bool noticeShown = false;
    BBox2D notice;
};

class PageRecorder : public DrawableObject {
public:
    explicit PageRecorder(Viewer2D* view)
        : view(view)
    {
    }
    void draw() override
    {
        const DispManager* display = displayManager();
        CoordGrid* grid = CoordGrid::instance();
        if (!display || !display->referenceCamera || !grid)
            return;
        const P3D eye = display->referenceCamera->eye;
        if (pages.empty() || !(pages.back().eye.x == eye.x && pages.back().eye.y == eye.y))
            pages.push_back(PageSeen { eye, grid->pixelFrame(), {}, false, BBox2D() });
        PageSeen& page = pages.back();
        page.frame = grid->pixelFrame();
        page.labels = grid->shownLabelBoxes();
        Simple2DDraw* notice = view->noticeLabel();
        Simple2D* image = notice ? notice->image(0) : nullptr;
        page.noticeShown = notice && notice->isVisible() && image && image->visible;
        if (image) {
            const double hw = image->halfWidth * image->scaleX, hh = image->halfHeight * image->scaleY;
            page.notice = BBox2D(P2D(image->x - hw, image->y - hh), P2D(image->x + hw, image->y + hh));
        }
    }
    Viewer2D* view;
    std::vector<PageSeen> pages;
};

// Where the device export keeps the log of its last run: in the user's maker folder.
QString exportLog()
{
    return localFilePath(makerDataPath() + QStringLiteral("Kartenexport.log"));
}

bool overlapping(const BBox2D& a, const BBox2D& b)
{
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Northing labels are written across, easting labels up the page.
bool isNorthingLabel(const BBox2D& box)
{
    return box.max.x - box.min.x > box.max.y - box.min.y;
}

// The copyright line that the print draws on page `number` of a printer's page, in the page's
// pixels with the origin at the bottom left.
BBox2D copyrightLineOnPage(const QPrinter& printer, int number, CopyrightKind kind)
{
    const int w = printer.width(), h = printer.height();
    QImage page(w, h, QImage::Format_RGB32);
    page.setDotsPerMeterX(qRound(printer.logicalDpiX() / 0.0254));
    page.setDotsPerMeterY(qRound(printer.logicalDpiY() / 0.0254));
    QPainter painter(&page);
    const QRect line = copyrightLineBox(&painter, 10, h, w, number, kind);
    if (line.isEmpty())
        return BBox2D();
    return BBox2D(P2D(line.left(), h - (line.bottom() + 1)), P2D(line.right() + 1, h - line.top()));
}

int pdfPageCount(const QString& file)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), { file });
    info.waitForFinished(60000);
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

QPushButton* buttonNamed(QWidget* window, const QString& text)
{
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

class PrintingOnTheDemo : public testing::Test {
protected:
    void SetUp() override { open({}); }
    void open(const ProductValues& values)
    {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the program test under xvfb-run";
        const bool another = !mainWindowInstallation().empty();
        w = demoWindow(values);
        if (!w && another)
            GTEST_SKIP() << "another main window lives in this process: CTest runs each case alone";
        ASSERT_NE(w, nullptr);
        prompter.install();
        ASSERT_TRUE(showActive(w));
        w->slot2D(true);
        GeoObjectManager::instance()->setAllSelected(false);
        w->updateCommandStates();
        view = w->win2D()->view();
        recorder = std::make_unique<PageRecorder>(view);
        recorder->setDisplayManager(view->displayOpenGL());
        view->displayOpenGL()->addDrawableWithPriority(recorder.get(), 130);
        prompter.pdf = QString::fromStdString(scratch.file("Karte.pdf"));
    }
    void TearDown() override
    {
        if (recorder && view)
            view->displayOpenGL()->removeDrawable(recorder.get());
    }
    // The window's printer box and its "Einstellungen": printing into the PDF file.
    void choosePdfPrinter(QWidget* window)
    {
        QPushButton* settings = buttonNamed(window, QStringLiteral("Einstellungen"));
        ASSERT_NE(settings, nullptr);
        QTest::mouseClick(settings, Qt::LeftButton);
        ASSERT_TRUE(prompter.pdfChosen) << "the printer set-up offers printing into a PDF file";
    }
    // The scale list down to 1:50 000, key by key.
    void chooseScale(QWidget* window, int index)
    {
        auto* scales = window->findChild<QComboBox*>(QStringLiteral("read-only combo"));
        ASSERT_NE(scales, nullptr);
        scales->setFocus();
        while (scales->currentIndex() < index)
            QTest::keyClick(scales, Qt::Key_Down);
        ASSERT_EQ(scales->currentIndex(), index);
    }
    // Every page of the print: the grid in the page's pixels, its labels inside the page and clear of
    // the copyright line and of the notice, which stands clear of the line.
    void expectFeetApart(const QPrinter& printer, std::size_t pageCount, CopyrightKind kind)
    {
        ASSERT_EQ(recorder->pages.size(), pageCount);
        const BBox2D sheet(P2D(0, 0), P2D(printer.width(), printer.height()));
        for (std::size_t k = 0; k < pageCount; ++k) {
            const PageSeen& page = recorder->pages[k];
            EXPECT_EQ(page.frame.width, printer.width()) << "page " << k + 1 << " laid out in the page's pixels";
            EXPECT_EQ(page.frame.height, printer.height()) << "page " << k + 1;
            const BBox2D line = copyrightLineOnPage(printer, static_cast<int>(k) + 1, kind);
            ASSERT_LT(line.min.x, line.max.x) << "page " << k + 1 << " has its copyright line";
            for (const BBox2D& label : page.labels) {
                EXPECT_TRUE(sheet.contains(label)) << "page " << k + 1;
                EXPECT_FALSE(overlapping(label, line)) << "page " << k + 1 << ": a label at " << label.min.x << ","
                                                       << label.min.y << " on the copyright line";
                if (page.noticeShown) {
                    EXPECT_FALSE(overlapping(label, page.notice))
                        << "page " << k + 1 << ": a label at " << label.min.x << "," << label.min.y << " on the notice";
                }
            }
            if (page.noticeShown) {
                EXPECT_FALSE(overlapping(page.notice, line))
                    << "page " << k + 1 << ": the notice on the copyright line";
            }
        }
    }

    // The window's "Drucken" into the PDF file: one PDF page for each of the window's pages, each with
    // its foot apart.
    void printEveryPage(WPrintPages* window, CopyrightKind kind)
    {
        const std::size_t pages = window->pages().size();
        recorder->pages.clear(); // the preview's capture aside
        QTest::mouseClick(buttonNamed(window, QStringLiteral("Drucken")), Qt::LeftButton);
        EXPECT_EQ(pdfPageCount(prompter.pdf), static_cast<int>(pages));
        expectFeetApart(*window->sharedPrinter(), pages, kind);
    }

    WinPyrel* w = nullptr;
    Viewer2D* view = nullptr;
    std::unique_ptr<PageRecorder> recorder;
    TempFolder scratch { "demo-print-out" };
    UserPrompter prompter;
};

// A poster at 1:50 000 on a printer of 150 dpi (its pages take several tiles each): the west sheets
// carry the northing labels and only the south sheets easting labels, and on every sheet the data
// notice, the copyright line and the labels stand apart.
// Escape through the X server closes "Einstellungen für den Ausdruck", as "Abbrechen" does: the
// print dialog of the view's "Drucken" (run modally, as the program runs it) and the poster and
// line print windows.
TEST_F(PrintingOnTheDemo, EscapeClosesThePrintSettingsWindows)
{
    const QString title = QStringLiteral("Einstellungen f\u00fcr den Ausdruck");
    bool dialogShown = false, dialogClosedByEscape = false;
    prompter.onDialog = [&](QDialog* dialog) {
        if (dialog->windowTitle() != title)
            return;
        QTimer::singleShot(0, dialog, [&, dialog] {
            dialogShown = viewtest::within(
                [&] { return dialog->isVisible() && QApplication::activeWindow() == dialog; }, 10000);
            xinput::focusWindow(dialog->winId());
            xinput::press("Escape");
            dialogClosedByEscape = viewtest::within([&] { return !dialog->isVisible(); }, 5000);
            if (!dialogClosedByEscape)
                dialog->reject();
        });
        dialog->setResult(dialog->exec());
    };
    QTest::mouseClick(w->tb_look_print_this, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogShown) << "the print dialog did not come up";
    EXPECT_TRUE(dialogClosedByEscape) << "Escape left the print dialog open";
    prompter.onDialog = nullptr;

    for (KtButton* button : { w->tb_look_print_poster, w->tb_look_print_line }) {
        SCOPED_TRACE(button->objectName().toStdString());
        QTest::mouseClick(button, Qt::LeftButton);
        QWidget* window = QApplication::activeWindow();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->windowTitle() == title)
                window = top;
        if (button == w->tb_look_print_line && (!window || window->windowTitle() != title))
            continue; // without a selected line the line print asks for one first
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->windowTitle(), title);
        window->activateWindow();
        ASSERT_TRUE(viewtest::within([&] { return QApplication::activeWindow() == window; }, 10000));
        xinput::focusWindow(window->winId());
        xinput::press("Escape");
        EXPECT_TRUE(viewtest::within([&] { return !window->isVisible(); }, 5000)) << "Escape left the window open";
        window->hide();
    }
}

TEST_F(PrintingOnTheDemo, APostersWestSheetsAreLabelledAndNoSheetsFootCoversAnother)
{
    QTest::mouseClick(w->tb_look_print_poster, Qt::LeftButton);
    auto* poster = w->findChild<WPrintPoster*>(QStringLiteral("PrintPosterDialog"));
    ASSERT_NE(poster, nullptr);
    ASSERT_TRUE(poster->isVisible());
    choosePdfPrinter(poster);
    QPrinter& printer = *poster->sharedPrinter();
    printer.setResolution(150);
    chooseScale(poster, 4);
    const int columns = poster->columns();
    ASSERT_GE(columns, 2);
    const std::size_t pages = poster->pages().size();
    ASSERT_GE(pages, 2u);

    printEveryPage(poster, CopyrightKind::Product);
    for (std::size_t k = 0; k < recorder->pages.size(); ++k) {
        const PageSeen& page = recorder->pages[k];
        int northings = 0, eastings = 0;
        for (const BBox2D& label : page.labels)
            ++(isNorthingLabel(label) ? northings : eastings);
        const bool west = k % columns == 0, south = k / columns == 0;
        if (west) {
            EXPECT_GE(northings, 2) << "west sheet " << k + 1 << " carries its northing labels";
        } else {
            EXPECT_EQ(northings, 0) << "sheet " << k + 1;
        }
        // The grid ends a few lines past the terrain's east edge: sheets beyond have no lines to label.
        if (k == 0) {
            EXPECT_GE(eastings, 2) << "the south-west sheet carries its easting labels";
        } else if (!south) {
            EXPECT_EQ(eastings, 0) << "sheet " << k + 1;
        }
        EXPECT_TRUE(page.noticeShown) << "sheet " << k + 1 << " carries the data notice";
    }
    // The view shows the notice where it stood before.
    EXPECT_EQ(view->noticeBox().min.x, 5);
}

// A print along a line: the data notice stays off the pages, the copyright line of the 2D data is
// clear of the grid's labels on every page.
TEST_F(PrintingOnTheDemo, APrintAlongALineKeepsItsCopyrightLineClearOfTheLabels)
{
    const BBox2D area = view->visibleArea();
    auto* line = new Path(5);
    line->setName("Runde");
    for (const P2D& at :
        { P2D(area.min.x + 0.2 * (area.max.x - area.min.x), area.min.y + 0.3 * (area.max.y - area.min.y)),
            P2D(area.min.x + 0.8 * (area.max.x - area.min.x), area.min.y + 0.7 * (area.max.y - area.min.y)) }) {
        PathPoint point;
        point.setPosition(at.x, at.y);
        line->appendPoint(point, true);
    }
    line->updateGeometry(false);
    GeoObjectManager::instance()->addObject(line);
    line->setSelected(true);
    w->updateCommandStates();
    ASSERT_TRUE(w->tb_look_print_line->isEnabled());
    QTest::mouseClick(w->tb_look_print_line, Qt::LeftButton);
    auto* window = w->findChild<WPrintPath*>(QStringLiteral("PrintPathDialog"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    choosePdfPrinter(window);
    chooseScale(window, 4);
    ASSERT_GE(window->pages().size(), 1u);

    printEveryPage(window, CopyrightKind::Data2D);
    for (const PageSeen& page : recorder->pages) {
        EXPECT_FALSE(page.noticeShown);
        EXPECT_FALSE(page.labels.empty());
    }
    EXPECT_TRUE(view->isNoticeShown()) << "the view shows its notice again";
    GeoObjectManager::instance()->deleteAll();
}

// The console hears nothing while "Ansicht drucken" opens, a print into a file that cannot be
// written fails (the box says why) and two device exports run their companion programs; the
// programs' output is in the export's log.
TEST_F(PrintingOnTheDemo, TheConsoleStaysQuietWhilePrintingFailsAndDevicesExport)
{
    const QString gone = QString::fromStdString(scratch.file("gone"));
    ASSERT_TRUE(QDir().mkpath(gone));
    prompter.pdf = gone + QStringLiteral("/Karte.pdf");
    const QString target = QString::fromStdString(scratch.file("Karten"));
    ASSERT_TRUE(QDir().mkpath(target));
    QString keptAfterIbex;
    prompter.onDialog = [&](QDialog* dialog) {
        if (auto* print = qobject_cast<WinPrintDialog*>(dialog)) {
            // The user picks a PDF file, whose folder is gone when he prints.
            QTest::mouseClick(print->buttonSettings, Qt::LeftButton);
            QDir(gone).removeRecursively();
            QTest::mouseClick(print->buttonPrint, Qt::LeftButton);
        } else if (dialog == w->mobileExportDialog) {
            w->mobileExportDialog->directoryTreeWidget->setPathLabel(target);
            w->mobileExportDialog->exportPushButton->click();
        }
    };

    demoPrintMessages().clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectDemoPrintMessage);
    ConsoleCapture console;
    QTest::mouseClick(w->tb_look_print_this, Qt::LeftButton);
    const QStringList afterPrint = prompter.asked;
    prompter.asked.clear();
    for (const char* device : { "buttonIBEX", "buttonMyNav" }) {
        w->slotMobile(true);
        w->mobileSelect->findChild<QAbstractButton*>(device)->click();
        w->mobileSelect
            ->findChild<QAbstractButton*>(device == std::string("buttonIBEX") ? "b_IBEX_Map2PC" : "b_MyNav_Map2PC")
            ->click();
        if (keptAfterIbex.isNull()) {
            QFile log(exportLog());
            keptAfterIbex = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString("");
        }
    }
    const std::string shown = console.text();
    console.restore();
    qInstallMessageHandler(previous);

    EXPECT_EQ(shown, "") << "the console";
    EXPECT_TRUE(demoPrintMessages().isEmpty()) << demoPrintMessages().join('\n').toStdString();
    ASSERT_TRUE(prompter.pdfChosen);
    EXPECT_TRUE(afterPrint.contains(QStringLiteral("Fehler|Der Druck konnte nicht begonnen werden. Die Datei \"")
        + prompter.pdf + QStringLiteral("\" kann nicht geschrieben werden.")))
        << afterPrint.join('\n').toStdString();
    EXPECT_EQ(prompter.asked,
        QStringList({ QStringLiteral("Information|Der Kartenexport war erfolgreich."),
            QStringLiteral("Information|Der Kartenexport war erfolgreich.") }))
        << prompter.asked.join('\n').toStdString();
    EXPECT_TRUE(QFileInfo(target + "/Kartello.qvx").size() > 0);
    // The map compiler's lines are in the export's log, not on the console.
    EXPECT_TRUE(keptAfterIbex.contains(QStringLiteral("QVXCreatorCustomerApp -i ")));
    EXPECT_GT(keptAfterIbex.count(QLatin1Char('\n')), 50) << keptAfterIbex.left(300).toStdString();
}

// "Ansicht drucken" and the poster into PDF files, each after a print that failed: into a full disk,
// onto a read-only disk, cancelled in its progress window (which stands over the print's window).
// The failed print says why and leaves no file; the next prints write their whole documents and say
// nothing.
TEST_F(PrintingOnTheDemo, APrintAfterAFailedOneWritesItsWholeDocument)
{
    enum class Failure { FullDisk, ReadOnly, Cancelled };
    enum class Window { View, Poster };
    // The print dialog of "Ansicht drucken": the PDF chosen in its printer set-up, then "Drucken".
    // The print windows stand where the user moved them, away from the screen's corner and from its
    // middle.
    const QPoint movedTo(700, 380);
    prompter.onDialog = [&](QDialog* dialog) {
        if (auto* print = qobject_cast<WinPrintDialog*>(dialog)) {
            print->move(movedTo);
            QTest::mouseClick(print->buttonSettings, Qt::LeftButton);
            QTest::mouseClick(print->buttonPrint, Qt::LeftButton);
        }
    };
    // One print through the window into the file; `whilePrinting` is asked again and again until it
    // answers that it did its part.
    QTimer watch;
    watch.setInterval(5);
    const auto print = [&](Window window, const QString& file, const std::function<bool()>& whilePrinting) {
        prompter.pdf = file;
        prompter.pdfChosen = false;
        watch.disconnect();
        if (whilePrinting) {
            QObject::connect(&watch, &QTimer::timeout, [&watch, whilePrinting] {
                if (whilePrinting())
                    watch.stop();
            });
            watch.start();
        }
        if (window == Window::View) {
            QTest::mouseClick(w->tb_look_print_this, Qt::LeftButton);
            return;
        }
        QTest::mouseClick(w->tb_look_print_poster, Qt::LeftButton);
        auto* poster = w->findChild<WPrintPoster*>(QStringLiteral("PrintPosterDialog"));
        ASSERT_NE(poster, nullptr);
        ASSERT_TRUE(poster->isVisible());
        poster->move(movedTo);
        choosePdfPrinter(poster);
        QTest::mouseClick(buttonNamed(poster, QStringLiteral("Drucken")), Qt::LeftButton);
    };
    // The user's click on "Abbrechen" of the print's progress window, once it is there; where it
    // stood.
    bool cancelClicked = false;
    QRect progressPlace;
    const auto cancelInProgressWindow = [&cancelClicked, &progressPlace] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("progress") && top->isVisible())
                if (QPushButton* cancel = buttonNamed(top, QStringLiteral("Abbrechen"))) {
                    progressPlace = top->frameGeometry();
                    QTest::mouseClick(cancel, Qt::LeftButton);
                    cancelClicked = true;
                }
        return cancelClicked;
    };
    const struct {
        Failure failure;
        Window window;
        const char* what;
    } cases[] = {
        { Failure::FullDisk, Window::View, "after a print into a full disk" },
        { Failure::ReadOnly, Window::Poster, "after a poster onto a read-only disk" },
        { Failure::Cancelled, Window::View, "after a print cancelled" },
        { Failure::Cancelled, Window::Poster, "after a poster cancelled" },
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ++run;
        TempFolder folder("demo-failed-print");
        const QString failing = QString::fromStdString(folder.file("Fehl.pdf"));
        prompter.asked.clear();
        if (c.failure == Failure::Cancelled) {
            cancelClicked = false;
            print(c.window, failing, cancelInProgressWindow);
            watch.stop();
            ASSERT_TRUE(cancelClicked) << "no progress window to cancel";
            EXPECT_TRUE(prompter.asked.isEmpty()) << prompter.asked.join('\n').toStdString();
            // The progress window stood over the window the print was started from.
            QWidget* started = c.window == Window::View
                ? static_cast<QWidget*>(WinPrintDialog::instance())
                : w->findChild<WPrintPoster*>(QStringLiteral("PrintPosterDialog"));
            ASSERT_NE(started, nullptr);
            EXPECT_TRUE(started->frameGeometry().contains(progressPlace.center()))
                << "progress at " << progressPlace.x() << "," << progressPlace.y() << ", its window at "
                << started->frameGeometry().x() << "," << started->frameGeometry().y();
        } else {
            // A disk of 32 KiB that the document does not fit, or one made read-only.
            SmallDisk disk(folder.path().string(), 32 * 1024);
            std::unique_ptr<FileSizeLimit> limit;
            if (!disk.active()) {
                if (c.failure == Failure::ReadOnly) {
                    std::cout << "The read-only disk is not tried: " << SmallDisk::reason() << "\n";
                    continue;
                }
                limit = std::make_unique<FileSizeLimit>(32 * 1024);
            }
            if (c.failure == Failure::ReadOnly) {
                ASSERT_TRUE(disk.makeReadOnly());
            }
            print(c.window, failing, nullptr);
            limit.reset();
            ASSERT_EQ(prompter.asked.size(), 1) << prompter.asked.join('\n').toStdString();
            EXPECT_TRUE(prompter.asked[0].startsWith(QStringLiteral("Fehler|Der Druck konnte nicht ")))
                << prompter.asked[0].toStdString();
            EXPECT_TRUE(prompter.asked[0].contains(
                QStringLiteral("Die Datei \"") + failing + QStringLiteral("\" kann nicht geschrieben werden.")))
                << prompter.asked[0].toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(failing));
        EXPECT_EQ(
            QDir(QString::fromStdString(folder.path().string())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList())
            << "nothing left of the failed print";

        for (const Window next : { Window::View, Window::Poster }) {
            const QString good = QString::fromStdString(
                scratch.file((next == Window::View ? "Ansicht-" : "Poster-") + std::to_string(run) + ".pdf"));
            prompter.asked.clear();
            print(next, good, nullptr);
            EXPECT_TRUE(prompter.asked.isEmpty())
                << (next == Window::View ? "view: " : "poster: ") << prompter.asked.join('\n').toStdString();
            EXPECT_GE(pdfPageCount(good), 1)
                << (next == Window::View ? "the view" : "the poster") << " printed into " << good.toStdString();
        }
    }
}

// The German program: the export dialog's figures with a decimal comma, the 2D map's notice in
// German like the 3D view's, an XML file's reason in German, and a map compiler that writes no map
// named with what it did not write.
class GermanProgramOnTheDemo : public PrintingOnTheDemo {
protected:
    void SetUp() override
    {
        // A tool folder of the test's own: the map compiler writes nothing, Boxwright is the real one.
        const QString tools = QString::fromStdString(toolFolder.path().string());
        QFile compiler(tools + "/QVXCreatorCustomerApp");
        ASSERT_TRUE(compiler.open(QIODevice::WriteOnly));
        compiler.write("#!/bin/sh\necho 00:00:00 Karte wird nicht geschrieben\nexit 0\n");
        compiler.close();
        compiler.setPermissions(compiler.permissions() | QFileDevice::ExeOwner);
        ASSERT_TRUE(QFile::link(QStringLiteral(VENTORA_DEMO_DIR "/Ventora/Tools/Boxwright"), tools + "/Boxwright"));
        relativeTools = QDir(QStringLiteral(VENTORA_DEMO_DIR "/Ventora")).relativeFilePath(tools).toStdString();
        open({ { "TOOLDIRECTORY", relativeTools.c_str() } });
        // As the start-up does for the user's language.
        installUserLanguage(localeOfLanguageId(ConfigManager::instance()->language));
    }
    TempFolder toolFolder { "demo-german-tools" };
    std::string relativeTools;
};

TEST_F(GermanProgramOnTheDemo, SpeaksGermanInItsFiguresNoticesReasonsAndFailures)
{
    ASSERT_EQ(ConfigManager::instance()->language, 1031);
    // The 2D map's notice and the 3D view's: the data's German copyright.
    EXPECT_STREQ(VersionControl::instance()->copyrightText2D(), "Demodaten");
    EXPECT_STREQ(VersionControl::instance()->copyrightText3D(), "Demodaten");
    EXPECT_TRUE(view->isNoticeShown());

    // The export dialog of a raster device shows the section's area and size with a decimal comma.
    const QRegularExpression germanFigure(QStringLiteral("^[0-9.]+,[0-9]$"));
    QString area, size;
    prompter.onDialog = [&](QDialog* dialog) {
        if (dialog == w->mobileExportDialog) {
            area = w->mobileExportDialog->areaValueLabel->text();
            size = w->mobileExportDialog->filesizeValueLabel->text();
        }
    };
    w->slotMobile(true);
    w->mobileSelect->findChild<QAbstractButton*>("buttonMyNav")->click();
    w->mobileSelect->findChild<QAbstractButton*>("b_MyNav_Map2PC")->click();
    EXPECT_TRUE(germanFigure.match(area).hasMatch()) << area.toStdString();
    EXPECT_EQ(area, QLocale().toString(MobileDeviceExport::areaKm2(view->visibleArea()), 'f', 1));
    EXPECT_TRUE(germanFigure.match(size).hasMatch()) << size.toStdString();

    // A map compiler that ends well but writes no map: the box names it and the file it did not write.
    const QString target = QString::fromStdString(scratch.file("Karten"));
    ASSERT_TRUE(QDir().mkpath(target));
    prompter.asked.clear();
    prompter.onDialog = [&](QDialog* dialog) {
        if (dialog == w->mobileExportDialog) {
            w->mobileExportDialog->directoryTreeWidget->setPathLabel(target);
            w->mobileExportDialog->exportPushButton->click();
        }
    };
    w->slotMobile(true);
    w->mobileSelect->findChild<QAbstractButton*>("buttonIBEX")->click();
    w->mobileSelect->findChild<QAbstractButton*>("b_IBEX_Map2PC")->click();
    ASSERT_EQ(prompter.asked.size(), 2) << prompter.asked.join('\n').toStdString();
    const QString failure = prompter.asked[0];
    EXPECT_TRUE(failure.startsWith("Fehler|Das Programm \"")) << failure.toStdString();
    EXPECT_TRUE(failure.contains("QVXCreatorCustomerApp\" ist fehlgeschlagen: Es hat die Datei \""))
        << failure.toStdString();
    EXPECT_TRUE(failure.contains("Kartello.qvx\" nicht geschrieben.")) << failure.toStdString();
    EXPECT_TRUE(failure.contains(exportLog())) << failure.toStdString();
    EXPECT_EQ(prompter.asked[1], QStringLiteral("Fehler|Der Kartenexport war nicht erfolgreich."));
    EXPECT_FALSE(QFileInfo::exists(target + "/Kartello.qvx"));

    // A project file cut short: the box gives the parser's reason in German.
    const QString broken = QString::fromStdString(scratch.file("Tour.yqt"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?>\n<Root>\n<Info>");
    file.close();
    prompter.asked.clear();
    prompter.openFile = broken;
    w->loadProject_Action->trigger();
    ASSERT_EQ(prompter.asked.size(), 1) << prompter.asked.join('\n').toStdString();
    EXPECT_TRUE(prompter.asked[0].contains(QStringLiteral("unerwartetes Ende der Datei")))
        << prompter.asked[0].toStdString();
}

} // namespace printing_on_the_demo_test
