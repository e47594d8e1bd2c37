// The page-series print windows: page laying, the print helpers, and path and poster prints into a
// PDF printer (page count, copyright lines, grey pages, cancelling).
#include "OrbelGUI/printing/PageLayout.h"
#include "OrbelGUI/printing/PrintHelpers.h"
#include "OrbelGUI/printing/WPrintPath.h"
#include "OrbelGUI/printing/WPrintPoster.h"
#include "OrbelGUI/printing/tests/PrintTestSupport.h"
#include "app/ShellState.h"
#include "app/VersionControl.h"
#include "app/config/ConfigManager.h"
#include "engine3d/gl/RenderTexture.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "testsupport/TempFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <utility>
#include <vector>

#include <gtest/gtest.h>

using namespace printtest;

namespace {

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pdfPages(const QString& file)
{
    const QString info = run(QStringLiteral("pdfinfo"), { file });
    for (const QString& line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

TEST(PageLayout, GroundSizesAndPosterGrid)
{
    EXPECT_DOUBLE_EQ(PageLayout::pageGround(200, 4), 10000);
    EXPECT_DOUBLE_EQ(PageLayout::pageGround(287, 4), 14350);
    EXPECT_DOUBLE_EQ(PageLayout::pageGround(200, 0), 100000);
    EXPECT_DOUBLE_EQ(PageLayout::pageGround(287, 0), 143500);
    EXPECT_STREQ(PageLayout::scaleText(7), "1:   10 000");
    struct Case {
        double width, height;
        int columns, rows;
    };
    // Pages of 20 x 28.7 km (1:100 000 on 200 x 287 mm); an area exactly one page wide is one column.
    for (const Case c :
        { Case { 30000, 20000, 2, 1 }, Case { 20000, 28700, 1, 1 }, Case { 20001, 1, 2, 1 }, Case { 0, 0, 1, 1 } }) {
        int columns = 0, rows = 0;
        const auto pages = PageLayout::posterPages(
            BBox2D(P2D(100, 200), P2D(100 + c.width, 200 + c.height)), 20000, 28700, columns, rows);
        EXPECT_EQ(columns, c.columns) << c.width;
        EXPECT_EQ(rows, c.rows) << c.height;
        ASSERT_EQ(pages.size(), static_cast<std::size_t>(c.columns * c.rows));
        EXPECT_EQ(pages.front().min.x, 100);
        EXPECT_EQ(pages.front().min.y, 200);
        EXPECT_EQ(pages.back().max.x, 100 + 20000.0 * c.columns);
    }
}

TEST(PageLayout, PathPagesFollowTheLine)
{
    // At 1:500 000 on 200 x 287 mm a page covers 100 x 143.5 km: a short line is one centred page.
    auto pages = PageLayout::pathPages({ P2D(0, 0), P2D(120, 0) }, 90000, 129150, 100000, 143500);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_DOUBLE_EQ((pages[0].min.x + pages[0].max.x) / 2, 60);
    EXPECT_DOUBLE_EQ(pages[0].max.x - pages[0].min.x, 100000);
    // Two identical points: one page centred on them.
    pages = PageLayout::pathPages({ P2D(5, 7), P2D(5, 7) }, 900, 900, 1000, 1000);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_DOUBLE_EQ(pages[0].min.x, -495);
    EXPECT_DOUBLE_EQ(pages[0].max.y, 507);
    // A long straight line on small pages: a chain in the line's order, each within the limit.
    pages = PageLayout::pathPages({ P2D(0, 0), P2D(1000, 0) }, 180, 180, 200, 200);
    ASSERT_GE(pages.size(), 5u);
    for (std::size_t i = 1; i < pages.size(); ++i)
        EXPECT_LT(pages[i - 1].min.x, pages[i].min.x);
    EXPECT_LE(pages.front().min.x, 0);
    EXPECT_GE(pages.back().max.x, 1000);
}

TEST(PrintHelpers, GreyWeightsAndCopyrightThatDoesNotFit)
{
    struct Case {
        QRgb colour;
        int grey;
    };
    QImage image(4, 1, QImage::Format_ARGB32);
    const Case cases[]
        = { { qRgb(255, 0, 0), 87 }, { qRgb(0, 255, 0), 127 }, { qRgb(0, 0, 255), 39 }, { qRgb(255, 255, 255), 255 } };
    for (int i = 0; i < 4; ++i)
        image.setPixel(i, 0, cases[i].colour);
    toGrey(image);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(image.pixel(i, 0), qRgba(cases[i].grey, cases[i].grey, cases[i].grey, 255)) << i;

    VersionControl::instance()->setValue(QStringLiteral("CLVA"), QStringLiteral("Demodaten WWWW"));
    QImage page(300, 100, QImage::Format_RGB32);
    page.fill(Qt::blue);
    const QImage blank = page.copy();
    QPainter painter(&page);
    QFont font = painter.font();
    font.setPointSize(10);
    painter.setFont(font);
    // Too narrow at any size: nothing drawn, the painter keeps the shrunk font.
    drawCopyright(&painter, 10, 100, 20, 0, CopyrightKind::Product);
    EXPECT_EQ(painter.font().pointSize(), 4);
    painter.setFont(font);
    EXPECT_EQ(page, blank);
    // Wide enough: white lettering with a black outline, the font size restored.
    drawCopyright(&painter, 10, 100, 300, 3, CopyrightKind::Product);
    EXPECT_EQ(painter.font().pointSize(), 10);
    painter.end();
    bool white = false, black = false;
    for (int y = 50; y < 85; ++y)
        for (int x = 15; x < 200; ++x) {
            white = white || page.pixel(x, y) == qRgb(255, 255, 255);
            black = black || page.pixel(x, y) == qRgb(0, 0, 0);
        }
    EXPECT_TRUE(white);
    EXPECT_TRUE(black);
    VersionControl::instance()->setValue(QStringLiteral("CLVA"), QString());
}

// The windows print from a fake view over a 30 x 20 km area; a PDF printer at 40 dots per inch.
class PageSeriesPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run the GL tests under xvfb-run";
        // The view's own GL context, with which the render targets share.
        ASSERT_TRUE(viewContext.Initialize(false, true, true, 8, 8, 8, 8));
        ASSERT_TRUE(viewContext.BeginCapture());
        VersionControl::instance()->setValue(QStringLiteral("CLVA"), QStringLiteral("Demodaten WWWW"));
        view = std::make_unique<FakeMapView>(15000, 10000, 15000, 120, 80);
        view->addQuad(0, 0, 15000, 20000, Colour { 220, 30, 30 });
        view->addQuad(15000, 0, 30000, 20000, Colour { 30, 60, 230 });
        setPrintMapView(view.get());
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(40);
        printer.setPageSize(QPageSize(QPageSize::A4));
        pdf = QString::fromStdString((folder.path() / "print.pdf").string());
        printer.setOutputFileName(pdf);
    }
    void TearDown() override
    {
        setPrintMapView(nullptr);
        viewContext.EndCapture();
        GeoObjectManager::instance()->clear();
        VersionControl::instance()->setValue(QStringLiteral("CLVA"), QString());
    }
    void expectViewRestored(const Camera& before)
    {
        EXPECT_TRUE(view->allOn());
        EXPECT_FALSE(printJobRunning);
        const Camera& after = view->display.camera();
        EXPECT_EQ(after.eye.x, before.eye.x);
        EXPECT_EQ(after.eye.z, before.eye.z);
        EXPECT_EQ(view->display.viewportWidth, 120);
        EXPECT_EQ(view->display.viewportHeight, 80);
        EXPECT_TRUE(view->display.extraContexts().empty());
    }

    RenderTexture viewContext { 16, 16 };
    TempFolder folder { "printing" };
    std::unique_ptr<FakeMapView> view;
    QPrinter printer { QPrinter::PrinterResolution };
    QString pdf;
    RecordingPrompter prompts;
};

TEST_F(PageSeriesPrint, APosterPrintsItsGridWithNumberedCopyrightLinesAndGreyPages)
{
    WPrintPoster poster(nullptr, "PrintPosterDialog", Qt::Dialog);
    poster.setup(&printer, nullptr, nullptr);
    const Camera before = view->display.camera();
    poster.printPoster();
    ASSERT_TRUE(poster.isVisible());
    EXPECT_EQ(poster.previewImage().size(), QSize(490, 326));
    // 1:100 000: pages of about 20 x 28 km, two columns for 30 km.
    auto* scales = poster.findChild<QComboBox*>(QStringLiteral("read-only combo"));
    ASSERT_NE(scales, nullptr);
    scales->setCurrentIndex(3);
    poster.slotSetScale(3);
    EXPECT_EQ(poster.columns(), 2);
    EXPECT_EQ(poster.rows(), 1);
    EXPECT_EQ(poster.pageCountText(), QStringLiteral("2 Seiten"));
    auto* grey = poster.findChild<QCheckBox*>();
    ASSERT_NE(grey, nullptr);
    grey->setChecked(true);
    poster.slotGray();
    ConfigManager::instance()->map2DMassstab = 1;

    poster.slotPrint();
    expectViewRestored(before);
    EXPECT_FALSE(poster.isVisible());
    EXPECT_EQ(ConfigManager::instance()->map2DMassstab, 1);
    EXPECT_EQ(pdfPages(pdf), 2);
    const QString text = run(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
    EXPECT_TRUE(text.contains(QStringLiteral("Demodaten"))) << text.left(300).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("(1)")));
    EXPECT_TRUE(text.contains(QStringLiteral("(2)")));
    const QString prefix = QString::fromStdString((folder.path() / "page").string());
    run(QStringLiteral("pdftoppm"),
        { QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("20"), pdf, prefix });
    const QImage first(prefix + QStringLiteral("-1.png"));
    ASSERT_FALSE(first.isNull());
    int coloured = 0, dark = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x) {
            const QRgb p = first.pixel(x, y);
            if (qAbs(qRed(p) - qGreen(p)) > 8 || qAbs(qGreen(p) - qBlue(p)) > 8)
                ++coloured;
            if (qGray(p) < 200)
                ++dark;
        }
    EXPECT_EQ(coloured, 0) << "grey pages";
    EXPECT_GT(dark, first.width() * first.height() / 4) << "the map is printed";
}

// At printer resolution the page takes several tiles of the display's size: every page of the poster
// is the map from edge to edge, as the grid lays it out (north up, the south-west page first).
TEST_F(PageSeriesPrint, EveryPosterPageIsFilledWithItsPartOfTheMap)
{
    // A display of a program window's size, a map of two halves (west red, east blue) far beyond it.
    view = std::make_unique<FakeMapView>(15000, 10000, 15000, 1222, 796);
    view->addQuad(-1e6, -1e6, 15000, 1e6, Colour { 220, 30, 30 });
    view->addQuad(15000, -1e6, 1e6, 1e6, Colour { 30, 60, 230 });
    setPrintMapView(view.get());
    printer.setResolution(300);
    WPrintPoster poster(nullptr, "PrintPosterDialog", Qt::Dialog);
    poster.setup(&printer, nullptr, nullptr);
    poster.printPoster();
    ASSERT_TRUE(poster.isVisible());
    auto* scales = poster.findChild<QComboBox*>(QStringLiteral("read-only combo"));
    ASSERT_NE(scales, nullptr);
    scales->setCurrentIndex(3);
    poster.slotSetScale(3);
    ASSERT_EQ(poster.columns(), 2);
    ASSERT_EQ(poster.pages().size(), 2u);
    poster.slotPrint();
    ASSERT_EQ(pdfPages(pdf), 2);
    const QString prefix = QString::fromStdString((folder.path() / "fill").string());
    run(QStringLiteral("pdftoppm"),
        { QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("20"), pdf, prefix });
    for (int page = 1; page <= 2; ++page) {
        const QImage image(prefix + QStringLiteral("-%1.png").arg(page));
        ASSERT_FALSE(image.isNull()) << page;
        // The printable area (margins aside): the page's map colour over all of it but the copyright line.
        const QRect printable = printer.pageLayout().paintRectPixels(20);
        const QRect map = printable.adjusted(2, 2, -2, -printable.height() / 8);
        int red = 0, blue = 0, other = 0;
        for (int y = map.top(); y <= map.bottom(); ++y)
            for (int x = map.left(); x <= map.right(); ++x) {
                const QRgb p = image.pixel(x, y);
                if (qRed(p) > 150 && qBlue(p) < 100)
                    ++red;
                else if (qBlue(p) > 150 && qRed(p) < 100)
                    ++blue;
                else
                    ++other;
            }
        // Page 1 (x 0 to 20 km) is red up to 15 km and blue beyond, page 2 (20 to 40 km) blue.
        const int all = red + blue + other;
        EXPECT_LT(other, all / 50) << "page " << page << ": " << red << " red, " << blue << " blue, " << other
                                   << " neither";
        if (page == 1)
            EXPECT_NEAR(double(red) / all, 15000.0 / poster.pageGroundWidth(), 0.05) << "page 1";
        else
            EXPECT_EQ(red, 0) << "page 2";
    }
}

// Counts how often the display draws it: once for every tile of every page rendered.
class CountingQuad : public QuadDrawable {
public:
    CountingQuad()
        : QuadDrawable(0, 0, 0, 0, 0, Colour { 0, 0, 0 })
    {
    }
    void draw() override { ++drawn; }
    int drawn = 0;
};

// A poster of 60 pages at 1:10 000 into a PDF that exists already, each page a single tile (the
// display is larger than a page at the printer's resolution). "Abbrechen" in the progress window at
// page 3, pressed as a user does while the bar moves with the pages: no later page is rendered, the
// printer is aborted, and the earlier PDF stays as it was, byte for byte.
TEST_F(PageSeriesPrint, APosterCancelledInTheProgressWindowRendersNoMorePagesAndKeepsTheEarlierPdf)
{
    view = std::make_unique<FakeMapView>(15000, 10000, 9500, 1000, 800);
    view->addQuad(-1e6, -1e6, 1e6, 1e6, Colour { 30, 160, 60 });
    CountingQuad counter;
    view->display.addDrawable(&counter);
    setPrintMapView(view.get());
    const QByteArray earlier = "%PDF-1.4 the poster printed last week";
    {
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(earlier);
    }
    WPrintPoster poster(nullptr, "PrintPosterDialog", Qt::Dialog);
    poster.setup(&printer, nullptr, nullptr);
    const Camera before = view->display.camera();
    poster.printPoster();
    ASSERT_TRUE(poster.isVisible());
    auto* scales = poster.findChild<QComboBox*>(QStringLiteral("read-only combo"));
    ASSERT_NE(scales, nullptr);
    scales->setCurrentIndex(7);
    poster.slotSetScale(7);
    ASSERT_EQ(poster.pages().size(), 60u) << poster.columns() << " x " << poster.rows();
    QPushButton* print = nullptr;
    for (QPushButton* button : poster.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Drucken"))
            print = button;
    ASSERT_NE(print, nullptr);

    // The progress window as the user sees it while the pages print; at page 3 its button is pressed.
    std::vector<std::pair<QString, double>> seen; // label, share of the bar
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<QProgressDialog*>(w);
            if (!progress || progress->objectName() != QLatin1String("progress") || !progress->isVisible())
                continue;
            QLabel* label = progress->findChild<QLabel*>();
            const QString text = label ? label->text() : QString();
            if (seen.empty() || seen.back().first != text)
                seen.emplace_back(text, progress->maximum() > 0 ? double(progress->value()) / progress->maximum() : 0);
            if (text == QStringLiteral("Seite 3 von 60 wird gedruckt...") && !progress->wasCanceled())
                if (auto* cancel = progress->findChild<QPushButton*>())
                    QTest::mouseClick(cancel, Qt::LeftButton);
        }
    });
    watcher.start(0);
    const int drawnBefore = counter.drawn;
    QTest::mouseClick(print, Qt::LeftButton);
    watcher.stop();
    view->display.removeDrawable(&counter);

    EXPECT_TRUE(view->allOn());
    EXPECT_FALSE(printJobRunning);
    EXPECT_EQ(view->display.camera().eye.x, before.eye.x);
    EXPECT_EQ(view->display.viewportWidth, 1000);
    EXPECT_EQ(view->display.viewportHeight, 800);
    EXPECT_FALSE(poster.isVisible());
    EXPECT_EQ(counter.drawn - drawnBefore, 3) << "pages 1 to 3, one tile each";
    QFile kept(pdf);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), earlier);
    const QDir printFolder(QString::fromStdString(folder.path().string()));
    EXPECT_EQ(printFolder.entryList(QDir::Files), QStringList(QStringLiteral("print.pdf")));
    // The bar moves with the pages: past 0 by page 2, past 2 of 60 by page 3.
    std::vector<std::pair<QString, double>> pages;
    for (const auto& s : seen)
        if (s.first.startsWith(QStringLiteral("Seite ")))
            pages.push_back(s);
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(pages.back().first, QStringLiteral("Seite 3 von 60 wird gedruckt..."));
    EXPECT_GT(pages[pages.size() - 2].second, 0.0);
    EXPECT_GE(pages.back().second, 2.0 / 60);
}

TEST_F(PageSeriesPrint, APathPrintsAPagePerPieceAndACancelAbortsAndRestoresTheView)
{
    auto* path = new Path(5);
    for (const P2D& p : { P2D(2000, 2000), P2D(28000, 18000) }) {
        PathPoint point;
        point.setPosition(p);
        path->appendPoint(point, false);
    }
    GeoObjectManager::instance()->addObject(path);
    path->setSelected(true);

    WPrintPath window(nullptr, "PrintPathDialog", Qt::Dialog);
    window.setup(&printer, nullptr, nullptr);
    const Camera before = view->display.camera();
    window.printPath();
    ASSERT_TRUE(window.isVisible());
    EXPECT_DOUBLE_EQ(view->zoomed.min.x, 2000);
    auto* scales = window.findChild<QComboBox*>(QStringLiteral("read-only combo"));
    scales->setCurrentIndex(3);
    window.slotSetScale(3);
    const std::size_t pages = window.pages().size();
    ASSERT_GE(pages, 2u);
    EXPECT_EQ(window.pageCountText(), QStringLiteral("%1 Seiten").arg(pages));

    window.slotPrint();
    expectViewRestored(before);
    EXPECT_TRUE(path->isSelected()) << "the selection is back";
    EXPECT_EQ(pdfPages(pdf), static_cast<int>(pages));
    const QString text = run(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
    EXPECT_TRUE(text.contains(QStringLiteral("(%1)").arg(pages)));

    // Cancelled in the second page's first tile: the printer is aborted, the view as before.
    QFile::remove(pdf);
    CancellingQuad canceller(2);
    view->display.addDrawable(&canceller);
    window.slotPrint();
    view->display.removeDrawable(&canceller);
    expectViewRestored(before);
    // The aborted document is not a complete one.
    EXPECT_LT(pdfPages(pdf), static_cast<int>(pages));
}

TEST_F(PageSeriesPrint, NoLineSelectedIsToldAndTheWindowStaysHidden)
{
    WPrintPath window(nullptr, "PrintPathDialog", Qt::Dialog);
    window.setup(&printer, nullptr, nullptr);
    window.printPath();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(prompts.texts, QStringList { QStringLiteral("Bitte wählen Sie ein Linienobjekt aus.") });
}

} // namespace
