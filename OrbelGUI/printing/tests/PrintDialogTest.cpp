// The print dialog: scale list, mouse editing of the printed rectangle, centring, extension, and the
// map and image prints into a PDF printer.
#include "OrbelGUI/printing/PrintHelpers.h"
#include "OrbelGUI/printing/PrintedRectDrag.h"
#include "OrbelGUI/printing/WNPic.h"
#include "OrbelGUI/printing/WPic.h"
#include "OrbelGUI/printing/WPrinter.h"
#include "OrbelGUI/printing/WinPrintDialog.h"
#include "OrbelGUI/printing/capture/OffscreenTarget.h"
#include "OrbelGUI/printing/tests/PrintTestSupport.h"
#include "app/ShellState.h"
#include "app/VersionControl.h"
#include "engine3d/gl/RenderTexture.h"
#include "testsupport/FileBytes.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/SmallDisk.h"
#include "testsupport/TempFolder.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sys/stat.h>

using namespace printtest;

namespace {

int pdfPageCount(const QString& file)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), { file });
    process.waitForFinished(60000);
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// While the timer runs, the progress window's "Abbrechen" is pressed as soon as it shows.
void cancelWhenTheProgressShows(QTimer& timer)
{
    QObject::connect(&timer, &QTimer::timeout, [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<QProgressDialog*>(widget))
                if (progress->isVisible())
                    progress->cancel();
    });
}

// A GL context, a 2D view over two coloured quads (30 x 20 km) and an A4 PDF printer at 100 dpi.
class PrintOnMap : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run the GL tests under xvfb-run";
        ASSERT_TRUE(viewContext.Initialize(false, true, true, 8, 8, 8, 8));
        ASSERT_TRUE(viewContext.BeginCapture());
        VersionControl::instance()->setValue(QStringLiteral("CLVA"), QStringLiteral("Demodaten WWWW"));
        view = std::make_unique<FakeMapView>(15000, 10000, 15000, 150, 100);
        view->addQuad(0, 0, 15000, 20000, Colour { 220, 30, 30 });
        view->addQuad(15000, 0, 30000, 20000, Colour { 30, 60, 230 });
        setPrintMapView(view.get());
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(100);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        pdf = QString::fromStdString((folder.path() / "dialog.pdf").string());
        printer.setOutputFileName(pdf);
    }
    void TearDown() override
    {
        setPrintMapView(nullptr);
        viewContext.EndCapture();
        VersionControl::instance()->setValue(QStringLiteral("CLVA"), QString());
    }
    // A mouse event at a point of the preview pixmap (the windows take positions relative to (4, 4)).
    template<typename Window> static void mouse(Window* window, QEvent::Type type, QPoint at)
    {
        QMouseEvent event(type, QPointF(at + QPoint(4, 4)), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        window->slotMouseMove(&event);
    }
    QImage mapPicture() const
    {
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(QColor(40, 90, 160));
        return image;
    }

    RenderTexture viewContext { 16, 16 };
    TempFolder folder { "printdialog" };
    std::unique_ptr<FakeMapView> view;
    QPrinter printer { QPrinter::PrinterResolution };
    QString pdf;
    RecordingPrompter prompts;
};

class PrintDialog : public PrintOnMap {
protected:
    void SetUp() override
    {
        PrintOnMap::SetUp();
        dialog = WinPrintDialog::instance();
        dialog->attachPrinter(&printer);
        dialog->resize(420, 620);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    }
    void TearDown() override
    {
        dialog->hide();
        PrintOnMap::TearDown();
    }
    void mouse(QEvent::Type type, QPoint at) { PrintOnMap::mouse(dialog, type, at); }

    WinPrintDialog* dialog = nullptr;
};

TEST_F(PrintDialog, ScalesCentringAndMouseEditingOfThePrintedRectangle)
{
    dialog->printMap(mapPicture(), true, BBox2D(P2D(0, 0), P2D(30000, 20000)));
    dialog->slotWidgetResize(dialog->size());
    // 30 x 20 km fits a page of about 200 x 287 mm at 1:500 000, 1:250 000 and 1:200 000 only.
    ASSERT_EQ(dialog->comboScale->count(), 4);
    EXPECT_EQ(dialog->comboScale->itemText(0), QStringLiteral("- Keine Auswahl -"));
    EXPECT_EQ(dialog->comboScale->itemText(3), QStringLiteral("1:  200 000"));
    EXPECT_FALSE(dialog->checkRatio->isEnabled());
    dialog->slotSetScale(1);
    EXPECT_DOUBLE_EQ(dialog->printedRect().width(), 60);
    EXPECT_DOUBLE_EQ(dialog->printedRect().height(), 40);
    dialog->slotCenter();
    const QRectF centred = dialog->printedRect();
    EXPECT_NEAR(centred.x() * 2 + 60, printer.widthMM(), 1e-9);

    // A drag inside moves the rectangle; only a press starts it, the release ends it.
    QRect r = dialog->previewRect();
    mouse(QEvent::MouseMove, r.center());
    EXPECT_EQ(dialog->dragMode(), 0);
    mouse(QEvent::MouseButtonPress, r.center());
    EXPECT_EQ(dialog->dragMode(), 1);
    mouse(QEvent::MouseMove, r.center() + QPoint(10, 5));
    mouse(QEvent::MouseButtonRelease, r.center() + QPoint(10, 5));
    EXPECT_EQ(dialog->dragMode(), 0);
    EXPECT_GT(dialog->printedRect().x(), centred.x());
    EXPECT_GT(dialog->printedRect().y(), centred.y());
    EXPECT_DOUBLE_EQ(dialog->printedRect().width(), 60);

    // The right edge widens it; the fixed ratio of the map area makes the height follow.
    r = dialog->previewRect();
    const QPoint edge(r.right() + 1, r.center().y());
    mouse(QEvent::MouseButtonPress, edge);
    EXPECT_EQ(dialog->dragMode(), 5);
    mouse(QEvent::MouseMove, edge + QPoint(20, 0));
    mouse(QEvent::MouseButtonRelease, edge + QPoint(20, 0));
    EXPECT_GT(dialog->printedRect().width(), 60);
    EXPECT_NEAR(dialog->printedRect().width() / dialog->printedRect().height(), 1.5, 1e-9);
    EXPECT_EQ(dialog->comboScale->currentIndex(), 0);

    // Never off the printable area, never below 4 x 4 mm.
    dialog->setPrintedRect(QRectF(-10, -10, 1, 1));
    EXPECT_EQ(dialog->printedRect().topLeft(), QPointF(0, 0));
    EXPECT_GE(dialog->printedRect().width(), 4) << "the fixed ratio then shrinks the height";
    dialog->slotCancel();
}

TEST_F(PrintDialog, TheExtensionFillsThePageAndAScaleUndoesIt)
{
    const BBox2D area(P2D(0, 0), P2D(30000, 20000));
    dialog->printMap(mapPicture(), true, area);
    dialog->slotWidgetResize(dialog->size());
    dialog->slotSetScale(1);
    dialog->slotCenter();
    const Camera before = view->display.camera();
    dialog->slotExtend();
    ASSERT_TRUE(dialog->isExtended());
    EXPECT_TRUE(prompts.texts.isEmpty());
    EXPECT_EQ(dialog->printedRect().topLeft(), QPointF(0, 0));
    EXPECT_GT(dialog->mapArea().max.x - dialog->mapArea().min.x, 30000 * 3);
    EXPECT_EQ(dialog->sourceImage().width(), 3 * printer.widthMM());
    EXPECT_EQ(view->display.camera().eye.x, before.eye.x) << "the view keeps its camera";
    EXPECT_EQ(view->display.viewportWidth, 150);
    EXPECT_TRUE(view->allOn());

    // A map print of the extended page: one page with the copyright line; the view as before.
    QFile::remove(pdf);
    dialog->slotPrint();
    EXPECT_EQ(pdfPageCount(pdf), 1);
    EXPECT_TRUE(view->allOn());
    EXPECT_FALSE(printJobRunning);
    EXPECT_EQ(view->display.camera().fovX, before.fovX);
    EXPECT_EQ(view->display.viewportWidth, 150);

    dialog->slotSetScale(0);
    EXPECT_FALSE(dialog->isExtended());
    EXPECT_EQ(dialog->mapArea().max.x, 30000);
    EXPECT_EQ(dialog->sourceImage().width(), 300);
    dialog->slotCancel();
}

TEST_F(PrintDialog, AnImagePrintsInPiecesWithoutSeams)
{
    printer.setResolution(300);
    QImage picture(1200, 800, QImage::Format_RGB32);
    picture.fill(QColor(40, 90, 160));
    dialog->printImage(picture, false);
    EXPECT_FALSE(dialog->comboScale->isVisible());
    dialog->slotWidgetResize(dialog->size());
    dialog->setPrintedRect(QRectF(0, 0, 150, 100));
    QFile::remove(pdf);
    dialog->slotPrint();
    ASSERT_EQ(pdfPageCount(pdf), 1);
    const QString prefix = QString::fromStdString((folder.path() / "piece").string());
    QProcess::execute(QStringLiteral("pdftoppm"),
        { QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"), pdf, prefix });
    const QImage page(prefix + QStringLiteral("-1.png"));
    ASSERT_FALSE(page.isNull());
    // The printed rectangle's inside (2 pixels in from its edges) is the picture's colour throughout.
    QRect printed;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qBlue(page.pixel(x, y)) > 120 && qRed(page.pixel(x, y)) < 80)
                printed |= QRect(x, y, 1, 1);
    ASSERT_GT(printed.width(), 500);
    int seams = 0;
    for (int y = printed.top() + 2; y < printed.bottom() - 2; ++y)
        for (int x = printed.left() + 2; x < printed.right() - 2; ++x) {
            const QRgb p = page.pixel(x, y);
            if (qAbs(qRed(p) - 40) > 12 || qAbs(qGreen(p) - 90) > 12 || qAbs(qBlue(p) - 160) > 12)
                ++seams;
        }
    EXPECT_EQ(seams, 0);
}

// A print that cannot start says why, and leaves the printer as it was: the next print, into a
// PDF file, goes through (a failed start used to leave the printer active, refusing every setting).
TEST_F(PrintDialog, AFailedPrintSaysWhyAndTheNextOneReachesThePdf)
{
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(QColor(40, 90, 160));
    const QString missingFolder = QString::fromStdString((folder.path() / "missing" / "x.pdf").string());
    struct Case {
        const char* what;
        QString file; // the PDF file of the failing print
        const char* reason;
    };
    const Case cases[] = {
        // The toolkit's printer where no printer is set up: a PDF printer without a file.
        { "no printer", QString(), "Es ist kein Drucker eingerichtet." },
        { "unwritable file", missingFolder, "Die Datei" },
    };
    for (const Case& c : cases) {
        QPrinter other(QPrinter::PrinterResolution);
        other.setOutputFormat(QPrinter::PdfFormat);
        other.setOutputFileName(c.file);
        dialog->attachPrinter(&other);
        dialog->printImage(picture, false);
        prompts.texts.clear();
        dialog->slotPrint();
        EXPECT_EQ(prompts.texts.size(), 1) << c.what;
        EXPECT_TRUE(prompts.texts.value(0).startsWith(
            QStringLiteral("Der Druck konnte nicht begonnen werden. ") + QLatin1String(c.reason)))
            << c.what << ": " << prompts.texts.value(0).toStdString();
        EXPECT_NE(other.printerState(), QPrinter::Active) << c.what;

        const QString next = QString::fromStdString((folder.path() / (std::string(c.what) + ".pdf")).string());
        other.setOutputFormat(QPrinter::PdfFormat);
        other.setOutputFileName(next);
        EXPECT_EQ(other.outputFileName(), next) << c.what;
        prompts.texts.clear();
        dialog->printImage(picture, false);
        dialog->slotPrint();
        EXPECT_TRUE(prompts.texts.isEmpty()) << c.what << ": " << prompts.texts.join('\n').toStdString();
        EXPECT_EQ(pdfPageCount(next), 1) << c.what;
    }
    dialog->attachPrinter(&printer);
}

// A cancelled print leaves no document behind in the file it was printing into.
TEST_F(PrintDialog, ACancelledPrintLeavesNoFile)
{
    QImage picture(1200, 800, QImage::Format_RGB32);
    picture.fill(QColor(40, 90, 160));
    printer.setResolution(300);
    dialog->printImage(picture, false);
    dialog->setPrintedRect(QRectF(0, 0, 150, 100));
    QFile::remove(pdf);
    QTimer cancel;
    cancelWhenTheProgressShows(cancel);
    cancel.start(0);
    dialog->slotPrint();
    cancel.stop();
    EXPECT_FALSE(QFile::exists(pdf));
}

// The user prints again into the PDF file of an earlier print, chosen under "Einstellungen" and
// "Drucken" pressed: only a whole new document replaces the old one, with its mode; a cancelled
// print, a full disk and a name that is no file (any longer) keep what was there, and the printer
// names the user's file again.
TEST_F(PrintDialog, APrintIntoTheFileOfAnEarlierOneReplacesItOnlyWithAWholeDocument)
{
    // Noise, so that the document is far larger than the small disk.
    QImage picture(600, 400, QImage::Format_RGB32);
    quint32 seed = 93;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            picture.setPixel(x, y, 0xff000000u | (seed >> 8));
        }
    const QByteArray old("%PDF-1.4\n% die Karte vom letzten Mal\n%%EOF\n");
    enum class There { None, OldPdf, Fifo, Folder };
    enum class Run { Whole, Cancelled, FullDisk };
    struct Case {
        const char* what;
        There there;
        Run run;
        const char* box; // the box's text before the file's name; empty: no box
        const char* after; // the box's text after it
    };
    const char* const cannotWrite = "\" kann nicht geschrieben werden.";
    const Case cases[] = {
        { "ends well", There::OldPdf, Run::Whole, "", "" },
        { "cancelled", There::OldPdf, Run::Cancelled, "", "" },
        { "full disk", There::OldPdf, Run::FullDisk, "Der Druck konnte nicht beendet werden. Die Datei \"",
            " Die bisherige Datei bleibt unverändert." },
        { "fifo", There::Fifo, Run::Whole, "Der Druck konnte nicht begonnen werden. Die Datei \"", "" },
        { "folder", There::Folder, Run::Whole, "Der Druck konnte nicht begonnen werden. Die Datei \"", "" },
    };
    for (const Case& c : cases) {
        const std::filesystem::path place = folder.path() / c.what;
        std::filesystem::create_directory(place);
        std::unique_ptr<SmallDisk> disk;
        if (c.run == Run::FullDisk)
            disk = std::make_unique<SmallDisk>(place.string(), 64 * 1024);
        const QString target = QString::fromStdString((place / "Karte.pdf").string());
        const QByteArray targetName = QFile::encodeName(target);

        dialog->printImage(picture, false);
        dialog->show();
        dialog->setPrintedRect(QRectF(0, 0, 150, 100));
        PdfChoosingPrompter user(target);
        QTest::mouseClick(dialog->buttonSettings, Qt::LeftButton);
        ASSERT_TRUE(user.chosen) << c.what << ": the set-up offers printing into a PDF file";
        ASSERT_EQ(printer.outputFileName(), target) << c.what;
        // What stands under the name when the user prints.
        switch (c.there) {
        case There::OldPdf:
            filebytes::writeAll(target, old);
            ASSERT_EQ(::chmod(targetName.constData(), 0640), 0);
            break;
        case There::Fifo:
            ASSERT_EQ(::mkfifo(targetName.constData(), 0640), 0);
            break;
        case There::Folder:
            ASSERT_TRUE(QDir().mkdir(target));
            break;
        case There::None:
            break;
        }

        QTimer cancel;
        cancelWhenTheProgressShows(cancel);
        if (c.run == Run::Cancelled)
            cancel.start(0);
        {
            // Without the rights to mount, files of the process may not grow past the disk's size.
            std::unique_ptr<FileSizeLimit> limit;
            if (disk && !disk->active())
                limit = std::make_unique<FileSizeLimit>(64 * 1024);
            QTest::mouseClick(dialog->buttonPrint, Qt::LeftButton);
        }
        cancel.stop();

        const QString box = *c.box ? c.box + target + cannotWrite + QString::fromUtf8(c.after) : QString();
        EXPECT_EQ(user.texts.join('\n').toStdString(), box.toStdString()) << c.what;
        struct stat seen { };
        const bool there = ::lstat(targetName.constData(), &seen) == 0;
        EXPECT_TRUE(there) << c.what << ": what stood under the name is gone";
        switch (there ? c.there : There::None) {
        case There::None:
            break;
        case There::OldPdf:
            EXPECT_TRUE(S_ISREG(seen.st_mode)) << c.what;
            EXPECT_EQ(seen.st_mode & 07777, 0640u) << c.what;
            if (c.run == Run::Whole) {
                EXPECT_NE(filebytes::readAll(target), old) << c.what;
                EXPECT_EQ(pdfPageCount(target), 1) << c.what;
            } else {
                EXPECT_EQ(filebytes::readAll(target), old) << c.what;
            }
            break;
        case There::Fifo:
            EXPECT_TRUE(S_ISFIFO(seen.st_mode)) << c.what;
            break;
        case There::Folder:
            EXPECT_TRUE(S_ISDIR(seen.st_mode)) << c.what;
            EXPECT_TRUE(QDir(target).isEmpty()) << c.what;
            break;
        }
        // Nothing beside it: no temporary is left.
        const QDir beside(QString::fromStdString(place.string()));
        EXPECT_EQ(beside.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                      .join(' ')
                      .toStdString(),
            "Karte.pdf")
            << c.what;
        // The printer names the user's file again, for the next print and in the printer box.
        EXPECT_EQ(printer.outputFileName(), target) << c.what;
        EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat) << c.what;
        dialog->printImage(picture, false);
        EXPECT_EQ(dialog->textPrinterName->text(), printerDisplayName(&printer)) << c.what;
        EXPECT_TRUE(dialog->textPrinterName->text().endsWith(QStringLiteral(": Karte.pdf"))) << c.what;
        std::filesystem::remove_all(place / "Karte.pdf");
    }
}

} // namespace

namespace {

TEST(MapPrintWindow, ItsSheetIsAnA4MiniatureAndThePrintedRectangleStaysOnThePage)
{
    QPrinter printer(QPrinter::PrinterResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    WPrinter window(nullptr, "PrintDialog", Qt::Dialog);
    window.setup(&printer, nullptr, nullptr);
    EXPECT_EQ(WPrinter::instance(), &window);
    EXPECT_EQ(WinPrintDialog::instance()->hasPrinter(), true);
    // The first drawing only hands the pixmap to the label.
    window.slotOrient(0);
    window.slotOrient(0);
    EXPECT_EQ(window.sheetRect(), QRect(46, 5, 197, 280));
    EXPECT_GE(window.printedRect().width(), 4);
    window.slotOrient(1);
    EXPECT_EQ(window.sheetRect().size(), QSize(280, 197));
    EXPECT_EQ(window.scaleEntries().first(), QStringLiteral("--"));
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
}

} // namespace

namespace {

// Zones of a pointer coordinate against an edge pair: edges within 5 pixels, or the outer thirds of
// a rectangle narrower than 15 pixels.
TEST(PrintedRectDrag, ZonesOfWideAndNarrowRectangles)
{
    struct Case {
        int low, high, m, zone;
    };
    const Case cases[] = {
        { 10, 100, 12, 0 },
        { 10, 100, 6, 0 },
        { 10, 100, 5, -1 },
        { 10, 100, 50, 1 },
        { 10, 100, 98, 2 },
        { 10, 100, 104, 2 },
        { 10, 100, 105, -1 },
        { 10, 19, 5, 0 },
        { 10, 19, 13, 0 },
        { 10, 19, 14, 1 },
        { 10, 19, 16, 2 },
        { 10, 19, 24, 2 },
        { 10, 19, 25, -1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrintedRectDrag::zone(c.low, c.high, c.m), c.zone) << c.low << ".." << c.high << " at " << c.m;
}

// With a fixed ratio the print dialog's side edges resize both sides; the map print window's change
// the width and the vertical position only and leave the height to its next redraw.
TEST(PrintedRectDrag, SideEdgesOfTheTwoWindows)
{
    struct Case {
        PrintedRectDrag::SideEdges edges;
        bool fixedRatio;
        int edgeX; // pointer column of the grabbed edge
        QRectF after;
    };
    using E = PrintedRectDrag::SideEdges;
    // A 40 x 20 mm rectangle at (10, 10) drawn at 1 pixel per millimetre; the edge moves 10 pixels right.
    const Case cases[] = {
        { E::ResizeBoth, true, 50, QRectF(10, 7.5, 50, 25) },
        { E::WidthOnly, true, 50, QRectF(10, 7.5, 50, 20) },
        { E::WidthOnly, false, 50, QRectF(10, 10, 50, 20) },
        { E::ResizeBoth, true, 10, QRectF(20, 12.5, 30, 15) },
        { E::WidthOnly, true, 10, QRectF(20, 12.5, 30, 20) },
        { E::ResizeBoth, false, 10, QRectF(20, 10, 30, 20) },
    };
    for (const Case& c : cases) {
        PrintedRectDrag drag(c.edges);
        double x = 10, y = 10, w = 40, h = 20;
        const PrintedRectDrag::Preview preview { 10, 50, 10, 30, 1.0 };
        auto send = [&](QEvent::Type type, int px) {
            QMouseEvent event(type, QPointF(px + 4, 20 + 4), Qt::LeftButton,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            return drag.handle(event, preview, c.fixedRatio, { x, y, w, h }, nullptr);
        };
        send(QEvent::MouseButtonPress, c.edgeX);
        EXPECT_EQ(drag.mode(), c.edgeX == 50 ? 5 : 9);
        const PrintedRectDrag::Outcome moved = send(QEvent::MouseMove, c.edgeX + 10);
        EXPECT_TRUE(moved.redraw);
        EXPECT_TRUE(moved.scaleCleared);
        send(QEvent::MouseButtonRelease, c.edgeX + 10);
        EXPECT_EQ(drag.mode(), 0);
        EXPECT_EQ(QRectF(x, y, w, h), c.after) << "edge at " << c.edgeX << (c.fixedRatio ? ", fixed" : "");
    }
}

class MapPrintWindowOnMap : public PrintOnMap {
protected:
    void SetUp() override
    {
        PrintOnMap::SetUp();
        window = std::make_unique<WPrinter>(nullptr, "PrintDialog", Qt::Dialog);
        window->setup(&printer, nullptr, nullptr);
        window->printMap(mapPicture(), true, BBox2D(P2D(0, 0), P2D(30000, 20000)));
        window->slotRatio(); // the first drawing only hands the pixmap over
    }
    void TearDown() override
    {
        window.reset();
        PrintOnMap::TearDown();
    }
    void mouse(QEvent::Type type, QPoint at) { PrintOnMap::mouse(window.get(), type, at); }
    double degrees(double ground) const { return std::atan(ground / 2 / 15000) * 180 / 3.1415926535; }

    std::unique_ptr<WPrinter> window;
};

TEST_F(MapPrintWindowOnMap, TheMouseMovesAndResizesThePrintedRectangle)
{
    window->slotSetScale(1);
    window->slotCenter();
    const QRectF centred = window->printedRect();
    EXPECT_EQ(centred.size(), QSizeF(60, 40));

    QRect r = window->previewRect();
    mouse(QEvent::MouseMove, r.center());
    EXPECT_EQ(window->dragMode(), 0);
    EXPECT_EQ(window->previewWidget()->cursor().shape(), Qt::SizeAllCursor);
    mouse(QEvent::MouseButtonPress, r.center());
    EXPECT_EQ(window->dragMode(), 1);
    mouse(QEvent::MouseMove, r.center() + QPoint(10, 5));
    mouse(QEvent::MouseButtonRelease, r.center() + QPoint(10, 5));
    EXPECT_EQ(window->dragMode(), 0);
    EXPECT_NEAR(window->printedRect().x(), centred.x() + 10 * 297.0 / 280, 1e-9);
    EXPECT_NEAR(window->printedRect().y(), centred.y() + 5 * 297.0 / 280, 1e-9);
    EXPECT_EQ(window->previewRect().topLeft(), r.topLeft() + QPoint(10, 5));

    // The right edge widens it; the map's ratio brings the height along at the redraw.
    r = window->previewRect();
    const QRectF moved = window->printedRect();
    const QPoint edge(r.right() + 1, r.center().y());
    mouse(QEvent::MouseMove, edge);
    EXPECT_EQ(window->previewWidget()->cursor().shape(), Qt::SizeHorCursor);
    mouse(QEvent::MouseButtonPress, edge);
    EXPECT_EQ(window->dragMode(), 5);
    mouse(QEvent::MouseMove, edge + QPoint(20, 0));
    mouse(QEvent::MouseButtonRelease, edge + QPoint(20, 0));
    const double wider = 20 * 297.0 / 280;
    EXPECT_NEAR(window->printedRect().width(), 60 + wider, 1e-9);
    EXPECT_NEAR(window->printedRect().height(), (60 + wider) * 2 / 3, 1e-9);
    EXPECT_NEAR(window->printedRect().y(), moved.y() - wider * 40 / 60 / 2, 1e-9);
    EXPECT_EQ(window->scaleEntries().at(0), QStringLiteral("--"));
    EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("read-only combo"))->currentIndex(), 0);

    // A press outside starts nothing.
    mouse(QEvent::MouseButtonPress, QPoint(1, 1));
    EXPECT_EQ(window->dragMode(), 0);
}

TEST_F(MapPrintWindowOnMap, TheExtensionWidensTheCameraToThePageAndASecondOneStartsFromTheSameSection)
{
    window->setPrintedRect(QRectF(20, 30, 90, 60));
    const Camera before = view->display.camera();
    window->slotExtend();
    ASSERT_TRUE(window->isExtended());
    EXPECT_TRUE(prompts.texts.isEmpty());
    const int pageWidth = printer.widthMM(), pageHeight = printer.heightMM();
    EXPECT_EQ(window->sourceImage().size(), QSize(pageWidth, pageHeight));
    // The whole printable area, in whole preview pixels.
    const double pixel = 297.0 / 280;
    EXPECT_EQ(window->printedRect().topLeft(), QPointF(0, 0));
    EXPECT_NEAR(window->printedRect().width(), pageWidth, pixel);
    EXPECT_NEAR(window->printedRect().height(), pageHeight, pixel);
    EXPECT_EQ(window->mapArea().max.x, view->area.max.x) << "the view's visible area";
    // The ground the page covers at 60 mm for 20 km, from the same eye point; the camera keeps
    // square pixels, so its horizontal angle follows at the display's proportions.
    const Camera& widened = view->display.camera();
    EXPECT_NEAR(widened.fovY, degrees(pageHeight / (60.0 / 20000)), 1e-3);
    EXPECT_GT(widened.fovX, before.fovX);
    EXPECT_EQ(widened.eye.x, before.eye.x);
    EXPECT_EQ(widened.eye.z, before.eye.z);
    EXPECT_TRUE(view->allOn());
    // The page shows the red and the blue half of the map.
    const QImage page = window->sourceImage();
    EXPECT_GT(qRed(page.pixel(pageWidth / 2 - 3, pageHeight / 2)), 180);
    EXPECT_GT(qBlue(page.pixel(pageWidth / 2 + 3, pageHeight / 2)), 180);

    // Again: the section before the first extension comes back and is widened the same way.
    const float fovX = widened.fovX;
    window->slotExtend();
    ASSERT_TRUE(window->isExtended());
    EXPECT_NEAR(view->display.camera().fovX, fovX, 1e-4);
    EXPECT_NEAR(window->printedRect().width(), pageWidth, pixel);

    // The cancel gives the view its camera back.
    window->slotCancel();
    EXPECT_EQ(view->display.camera().fovX, before.fovX);
    EXPECT_EQ(view->display.camera().fovY, before.fovY);
}

TEST_F(MapPrintWindowOnMap, WithoutARenderTargetTheExtensionSaysSoAndKeepsThePicture)
{
    struct FailingTarget : OffscreenTarget {
        bool initialize() override { return false; }
        bool beginCapture() override { return false; }
        bool endCapture() override { return false; }
    };
    window->setPrintedRect(QRectF(20, 30, 90, 60));
    const Camera before = view->display.camera();
    setOffscreenTargetFactory([](int, int) { return std::make_unique<FailingTarget>(); });
    window->slotExtend();
    setOffscreenTargetFactory(nullptr);
    EXPECT_EQ(prompts.titles, QStringList { QStringLiteral("Fehler") });
    EXPECT_EQ(window->printedRect(), QRectF(20, 30, 90, 60));
    EXPECT_EQ(window->sourceImage().size(), QSize(300, 200));
    EXPECT_TRUE(view->allOn());
    window->slotCancel();
    EXPECT_EQ(view->display.camera().fovY, before.fovY);
}

TEST_F(MapPrintWindowOnMap, AnExtendedMapPrintsOnePageAndTheViewGetsItsCameraBack)
{
    window->slotSetScale(1);
    const Camera before = view->display.camera();
    window->slotExtend();
    ASSERT_TRUE(window->isExtended());
    QFile::remove(pdf);
    window->slotPrint();
    EXPECT_EQ(pdfPageCount(pdf), 1);
    EXPECT_EQ(view->display.camera().fovX, before.fovX);
    EXPECT_TRUE(view->allOn());
    EXPECT_FALSE(printJobRunning);
    EXPECT_TRUE(prompts.texts.isEmpty());
}

} // namespace

namespace {

// The page's proportions differ clearly from the display's: the extended picture still shows a
// square of the ground as a square, whole, also where a camera-chosen layer draws it.
void expectWholeSquare(const QImage& page, int side)
{
    const GreenArea green = greenArea(page);
    ASSERT_FALSE(green.box.isEmpty());
    EXPECT_NEAR(green.box.width(), side, 2) << "the square's height is " << green.box.height();
    EXPECT_NEAR(green.box.height(), side, 2);
    EXPECT_GE(green.pixels, green.box.width() * green.box.height() * 98 / 100) << "parts left out";
}

TEST_F(MapPrintWindowOnMap, AnExtensionOnAPageOfOtherProportionsKeepsTheMapSquare)
{
    // A tall display, a wide page: a 60 km square at 1:500 000 is 120 mm, 120 pixels on the page.
    FakeMapView tall(15000, 10000, 15000, 100, 200);
    tall.addQuad(-60000, -60000, 90000, 80000, Colour { 220, 30, 30 });
    CameraClippedQuad square(-15000, -20000, 45000, 40000, 0.0, Colour { 30, 200, 30 });
    tall.display.addDrawable(&square);
    setPrintMapView(&tall);
    window->slotOrient(1);
    window->slotSetScale(1);
    window->slotCenter();
    const Camera before = tall.display.camera();
    window->slotExtend();
    ASSERT_TRUE(window->isExtended());
    const QImage page = window->sourceImage();
    ASSERT_GT(page.width(), page.height());
    expectWholeSquare(page, 120);
    window->slotCancel();
    EXPECT_EQ(tall.display.camera().fovX, before.fovX);
    EXPECT_EQ(tall.display.viewportWidth, 100);
    tall.display.removeDrawable(&square);
}

TEST_F(PrintDialog, AnExtensionInTilesOnAPageOfOtherProportionsKeepsTheMapSquare)
{
    // An A2 landscape page at 3 pixels per millimetre is 2 x 2 tiles of unequal sizes. A 50 km
    // square at 1:500 000 is 100 mm, 300 pixels, across the edges of the bottom left tile.
    printer.setPageSize(QPageSize(QPageSize::A2));
    printer.setPageOrientation(QPageLayout::Landscape);
    view->addQuad(-200000, -200000, 200000, 200000, Colour { 220, 30, 30 });
    CameraClippedQuad square(15000, 10000 - 25000, 15000 + 50000, 10000 + 25000, 0.0, Colour { 30, 200, 30 });
    view->display.addDrawable(&square);
    dialog->printMap(mapPicture(), true, BBox2D(P2D(0, 0), P2D(30000, 20000)));
    dialog->slotWidgetResize(dialog->size());
    dialog->slotSetScale(1);
    dialog->slotCenter();
    dialog->slotExtend();
    ASSERT_TRUE(dialog->isExtended());
    const QImage page = dialog->sourceImage();
    ASSERT_GT(page.height(), 1024);
    expectWholeSquare(page, 300);
    dialog->slotCancel();
    view->display.removeDrawable(&square);
}

} // namespace
