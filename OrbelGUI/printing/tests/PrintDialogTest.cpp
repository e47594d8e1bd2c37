// The print dialog: scale list, mouse editing of the printed rectangle, centring, extension, and the
// map and image prints into a PDF printer.
#include "OrbelGUI/printing/WNPic.h"
#include "OrbelGUI/printing/WPrinter.h"
#include "OrbelGUI/printing/WinPrintDialog.h"
#include "OrbelGUI/printing/tests/PrintTestSupport.h"
#include "app/ShellState.h"
#include "app/VersionControl.h"
#include "engine3d/gl/RenderTexture.h"
#include "testsupport/TempFolder.h"

#include <QPrinter>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

using namespace printtest;

namespace {

int pdfPageCount(const QString& file)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {file});
    process.waitForFinished(60000);
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

class PrintDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run the GL tests under xvfb-run";
        ASSERT_TRUE(viewContext.Initialize(false, true, true, 8, 8, 8, 8));
        ASSERT_TRUE(viewContext.BeginCapture());
        VersionControl::instance()->setValue(QStringLiteral("CLVA"), QStringLiteral("Demodaten WWWW"));
        view = std::make_unique<FakeMapView>(15000, 10000, 15000, 150, 100);
        view->addQuad(0, 0, 15000, 20000, Colour{220, 30, 30});
        view->addQuad(15000, 0, 30000, 20000, Colour{30, 60, 230});
        setPrintMapView(view.get());
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(100);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        pdf = QString::fromStdString((folder.path() / "dialog.pdf").string());
        printer.setOutputFileName(pdf);
        dialog = WinPrintDialog::instance();
        dialog->attachPrinter(&printer);
        dialog->resize(420, 620);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    }
    void TearDown() override
    {
        dialog->hide();
        setPrintMapView(nullptr);
        viewContext.EndCapture();
        VersionControl::instance()->setValue(QStringLiteral("CLVA"), QString());
    }
    void mouse(QEvent::Type type, QPoint at)
    {
        QMouseEvent event(type, QPointF(at + QPoint(4, 4)), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        dialog->slotMouseMove(&event);
    }
    QImage mapPicture() const
    {
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(QColor(40, 90, 160));
        return image;
    }

    RenderTexture viewContext{16, 16};
    TempFolder folder{"printdialog"};
    std::unique_ptr<FakeMapView> view;
    QPrinter printer{QPrinter::PrinterResolution};
    QString pdf;
    RecordingPrompter prompts;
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
                      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"), pdf, prefix});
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

}  // namespace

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

}  // namespace
