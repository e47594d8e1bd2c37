/*
 * Tests the chart widgets at two levels. Labels, precision, colour scales and scroll bar ticks are
 * compared as plain values, while curves, grids and gradient fills are rendered into an image
 * whose pixels of an exact colour are counted. The zoomer test joins chart, zoomer and scroll bar
 * and follows a scroll from the bar back to the zoom rectangle. The charts are never shown on
 * screen, so visibility is asked relative to the canvas.
 */
#include "OrbelGUI/profile/KtPlotGrid.h"
#include "OrbelGUI/profile/NQwtPlot.h"
#include "OrbelGUI/profile/NTimeScaleDraw.h"
#include "OrbelGUI/profile/ProfileCurve.h"
#include "OrbelGUI/profile/scrollbar.h"
#include "OrbelGUI/profile/scrollzoomer.h"

#include <QImage>
#include <QLocale>
#include <QMouseEvent>
#include <QSignalSpy>

#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_layout.h>
#include <qwt_plot_renderer.h>
#include <qwt_scale_map.h>

#include <gtest/gtest.h>

namespace {

// Label texts depend on the default locale, so each test starts from the C locale whatever the
// machine uses. The teardown also undoes a locale that a test sets for itself.
class CLocale : public testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

using ChartWidgetsTest = CLocale;

TEST_F(ChartWidgetsTest, AxisLabelsAsNumbersOrTimesOfDay)
{
    // Values are minutes and the label is a time of day: 1.5 gives one minute and thirty seconds.
    // The clock wraps both ways, so -0.5 is half a minute before midnight and 1440, a whole day,
    // is midnight again.
    NTimeScaleDraw time(true, 2, QString());
    const struct {
        double minutes;
        const char* text;
    } times[]
        = { { 0, "00:00:00" }, { 1.5, "00:01:30" }, { 90.99, "01:30:59" }, { -0.5, "23:59:30" }, { 1440, "00:00:00" } };
    for (const auto& c : times)
        EXPECT_EQ(time.label(c.minutes).text(), QString::fromLatin1(c.text)) << c.minutes;

    // The unit is appended as given, so a space before it has to be part of the string. The value
    // is rounded to the decimals set: 12.6 with none becomes 13.
    NTimeScaleDraw km(false, 0, QStringLiteral(" km"));
    EXPECT_EQ(km.label(12.6).text(), QStringLiteral("13 km"));
    NTimeScaleDraw metres(false, 1, QStringLiteral("m"));
    EXPECT_EQ(metres.label(512.24).text(), QStringLiteral("512.2m"));
    QLocale::setDefault(QLocale(QLocale::German));
    // This object was built under the C locale, so the German separators show that the locale is
    // looked up when the label is made.
    EXPECT_EQ(metres.label(1512.24).text(), QStringLiteral("1.512,2m"));
}

TEST_F(ChartWidgetsTest, PrecisionFollowsTheVisibleRange)
{
    // One object serves all the cases, so each call has to replace the earlier precision: after
    // 0.007 has set four decimals, 0.5 must bring it back to two.
    NTimeScaleDraw draw(false, 2, QString());
    const struct {
        double range;
        int decimals;
    } cases[] = { { 7, 1 }, { 7.0001, 0 }, { 0.7, 1 }, { 0.07, 3 }, { 0.007, 4 }, { 0.5, 2 }, { 100, 0 } };
    for (const auto& c : cases) {
        draw.adaptPrecision(c.range);
        EXPECT_EQ(draw.decimals(), c.decimals) << c.range;
    }
}

TEST_F(ChartWidgetsTest, GradientColourScales)
{
    // The grid's scale is in percent: green at 0, yellow at 5, red at 20 and black from 50 on.
    // Halfway values cut 127.5 down to 127, as at 2.5 and 35. The sign does not matter, so a
    // descent is coloured like the climb of the same size.
    const struct {
        double v;
        QColor background;
    } grid[] = { { 0, QColor(0, 255, 0) }, { 2.5, QColor(127, 255, 0) }, { 5, QColor(255, 255, 0) },
        { 20, QColor(255, 0, 0) }, { 35, QColor(127, 0, 0) }, { 50, QColor(0, 0, 0) }, { 60, QColor(0, 0, 0) },
        { -12.5, KtPlotGrid::gradientColor(12.5) } };
    for (const auto& c : grid)
        EXPECT_EQ(KtPlotGrid::gradientColor(c.v), c.background) << c.v;
    // The curve's scale differs from the grid's: yellow is reached at 3 and red at 10, it stays
    // red above that, and descents remain green. 6.5 lies midway between 3 and 10 and so has half
    // the green.
    const struct {
        double g;
        QColor underlay;
    } curve[] = { { -4, QColor(0, 255, 0) }, { 0, QColor(0, 255, 0) }, { 1.5, QColor(127, 255, 0) },
        { 3, QColor(255, 255, 0) }, { 6.5, QColor(255, 127, 0) }, { 10, QColor(255, 0, 0) },
        { 25, QColor(255, 0, 0) } };
    for (const auto& c : curve)
        EXPECT_EQ(ProfileCurve::gradientColor(c.g), c.underlay) << c.g;
}

// Renders a chart into a 1024 x 768 picture and counts the pixels of a colour.
int countColour(NQwtPlot& plot, QRgb colour)
{
    QImage image(1024, 768, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QwtPlotRenderer().renderTo(&plot, image);
    int n = 0;
    // Only exact matches count, so pixels blended at the edges of a shape are left out; the
    // callers therefore use lower limits for what must appear and zero for what must not.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

TEST_F(ChartWidgetsTest, RenderedChartsShowGradientBandsAndUnderlay)
{
    NQwtPlot plot(QwtText(QStringLiteral("Steigungsprofil")), nullptr);
    plot.setCanvasBackground(Qt::white);
    plot.setAxisScale(QwtPlot::yLeft, 30, 40); // every band red-dark: 30..40 %
    auto* grid = new KtPlotGrid;
    grid->attach(&plot);
    plot.replot();
    // The sum accepts the band's colour taken at 35 or just below it, two neighbouring dark reds.
    EXPECT_GT(countColour(plot, KtPlotGrid::gradientColor(35).rgb())
            + countColour(plot, KtPlotGrid::gradientColor(34.9).rgb()),
        1000);
    // Pure green belongs to a gradient of 0, which lies outside the axis range of 30 to 40.
    EXPECT_EQ(countColour(plot, qRgb(0, 255, 0)), 0);

    NQwtPlot heights(QwtText(QStringLiteral("Höhenprofil")), nullptr);
    auto* curve = new ProfileCurve(QStringLiteral("Runde"));
    // x is in kilometres and y in metres: 150 m over the second kilometre is 15 %, past the 10 %
    // where the colour becomes pure red.
    curve->setSamples(QVector<double> { 0, 1, 2 }, QVector<double> { 100, 100, 250 }); // flat, then 15 %
    curve->setGradientFill(true);
    curve->attach(&heights);
    heights.setAxisScale(QwtPlot::yLeft, 0, 300);
    heights.replot();
    EXPECT_GT(countColour(heights, qRgb(0, 255, 0)), 500); // the flat kilometre
    EXPECT_GT(countColour(heights, qRgb(255, 0, 0)), 500); // the steep one
    // With the fill off no green may remain, which shows that the green counted before came from
    // the fill.
    curve->setGradientFill(false);
    EXPECT_EQ(countColour(heights, qRgb(0, 255, 0)), 0);
}

// A chart of a path of 10^5 samples draws at most four a pixel column and paints the pixels the
// line through all of them paints; a path sparser than the pixels draws every sample.
TEST_F(ChartWidgetsTest, LongCurvesDrawOnlyWhatTheScreenShows)
{
    struct Case {
        const char* what;
        int samples;
        double step; // x between samples
        bool everySample; // drawn
    };
    const Case cases[] = {
        { "10^5 samples, a random walk", 100000, 0.001, false },
        { "200 samples, farther apart than the pixels", 200, 1, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QVector<double> x, y;
        double h = 500;
        // A fixed seed gives the same walk on every run, so the pixel limits below cannot fail by
        // chance.
        unsigned state = 92;
        for (int i = 0; i < c.samples; ++i) {
            state = state * 214013u + 2531011u;
            // Takes 15 bits of the state and scales them to a step between -0.5 and 0.5; the
            // unsigned product above wraps around by design of such a generator.
            h += ((state >> 16) & 0x7fff) / 32767.0 - 0.5;
            x << i * c.step;
            y << h;
        }
        QImage pictures[2];
        int drawn = 0;
        int width = 0;
        // The first round draws with ProfileCurve, the second with a plain QwtPlotCurve as the
        // reference. Everything else is the same in both, so differing pixels come from the way
        // the curve is drawn.
        for (int plain = 0; plain < 2; ++plain) {
            NQwtPlot plot(QwtText(QStringLiteral("Höhenprofil")), nullptr);
            plot.setCanvasBackground(Qt::white);
            QwtPlotCurve* curve
                = plain ? new QwtPlotCurve(QStringLiteral("Runde")) : new ProfileCurve(QStringLiteral("Runde"));
            curve->setPen(QPen(QColor(0, 0, 255), 1));
            curve->setSamples(x, y);
            // The chart deletes its attached curves, so both are gone at the end of the round;
            // only the pictures and counts outlive it.
            curve->attach(&plot);
            plot.resize(800, 400);
            plot.replot();
            pictures[plain] = QImage(800, 400, QImage::Format_RGB32);
            pictures[plain].fill(Qt::white);
            QwtPlotRenderer().renderTo(&plot, pictures[plain]);
            if (!plain) {
                // A canvas 700 pixels wide over the curve's x.
                width = 700;
                // The map is built by hand to fix the number of columns. In the long case about
                // 143 samples fall on each of the 700 columns; in the sparse case neighbours are
                // about 3.5 pixels apart.
                QwtScaleMap xMap;
                xMap.setPaintInterval(0, width);
                xMap.setScaleInterval(x.first(), x.last());
                const QRectF canvas(0, 0, width, 300);
                drawn = static_cast<int>(profileDrawnSamples(*curve->data(), xMap, canvas, true).size());
                EXPECT_LE(
                    static_cast<int>(profileDrawnSamples(*curve->data(), xMap, canvas, false).size()), 2 * (width + 3))
                    << "the underlay's corners";
            }
        }
        // For the long walk the limit is 4 * 703 = 2812 of the 100000 samples. The sparse curve
        // has nothing to leave out and must keep all 200.
        if (c.everySample)
            EXPECT_EQ(drawn, c.samples);
        else
            EXPECT_LE(drawn, 4 * (width + 3));
        // The same pixels but where the painter leaves out a segment's last one (it draws fewer
        // segments): a few a hundred columns.
        int differing = 0, line = 0;
        for (int row = 0; row < 400; ++row)
            for (int column = 0; column < 800; ++column) {
                differing += pictures[0].pixel(column, row) != pictures[1].pixel(column, row);
                line += pictures[1].pixel(column, row) == qRgb(0, 0, 255);
            }
        // Guards the next check: two pictures without a line would agree as well.
        EXPECT_GT(line, 600);
        // The tolerance grows with the line: 5000 blue pixels allow 50 differing ones.
        EXPECT_LE(differing, line / 100) << "of the " << line << " pixels of the line through every sample";
    }
}

// The underlay of a long height profile keeps its colours: a flat half green, a steep one red.
TEST_F(ChartWidgetsTest, TheUnderlayOfALongProfileShowsItsGradients)
{
    NQwtPlot heights(QwtText(QStringLiteral("Höhenprofil")), nullptr);
    auto* curve = new ProfileCurve(QStringLiteral("Runde"));
    QVector<double> x, y;
    for (int i = 0; i <= 100000; ++i) {
        // More than 90 samples share each pixel column, so the fill has to find the gradient from
        // samples far closer together than the screen can show. The steep half climbs 50000 *
        // 0.003 = 150 m to 250, still inside the axis range.
        x << i * 0.00002; // 2 km, a sample every 2 cm
        y << (i <= 50000 ? 100 : 100 + (i - 50000) * 0.003); // flat, then 15 %
    }
    curve->setSamples(x, y);
    curve->setGradientFill(true);
    curve->attach(&heights);
    heights.setAxisScale(QwtPlot::yLeft, 0, 300);
    heights.replot();
    EXPECT_GT(countColour(heights, qRgb(0, 255, 0)), 500);
    EXPECT_GT(countColour(heights, qRgb(255, 0, 0)), 500);
}

TEST_F(ChartWidgetsTest, LabelsStandBesideTheCurveEvenOnAVerticalStart)
{
    NQwtPlot plot(QwtText(QStringLiteral("Höhenprofil")), nullptr);
    auto* curve = new ProfileCurve(QStringLiteral("Runde"));
    curve->setPen(QPen(QColor(0, 0, 255), 1));
    // The first two points share x (mended: no division by zero for a label there).
    curve->setSamples(QVector<double> { 0, 0, 2 }, QVector<double> { 10, 20, 200 });
    // The label stands at x 0, exactly where the curve rises from 10 to 20 without moving
    // sideways.
    curve->addLabel({ 0, QStringLiteral("Gipfelkreuz") });
    curve->attach(&plot);
    plot.setAxisScale(QwtPlot::yLeft, 0, 300);
    plot.replot();
    // The blue pixels show that the curve is still drawn with a label at that spot.
    EXPECT_GT(countColour(plot, qRgb(0, 0, 255)), 50);
    curve->clearLabels();
    EXPECT_TRUE(curve->curveLabels().isEmpty());
}

TEST_F(ChartWidgetsTest, ChartForwardsMouseEventsAsCopies)
{
    NQwtPlot plot(QwtText(QStringLiteral("x")), nullptr);
    int pressed = 0, released = 0;
    QObject::connect(
        &plot, &NQwtPlot::mousePressed, [&](const QMouseEvent& e) { pressed += e.button() == Qt::LeftButton; });
    QObject::connect(&plot, &NQwtPlot::mouseReleased, [&](const QMouseEvent&) { ++released; });
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&plot, &press);
    // On a release the button is named as the cause but is no longer among those held down, hence
    // LeftButton together with NoButton.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&plot, &release);
    // sendEvent delivers at once, so both counters are final here without an event loop.
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(released, 1);
}

TEST_F(ChartWidgetsTest, ScrollBarMapsAxisValuesToTicks)
{
    // The whole base is 1000000 ticks and a bar's value is the middle of its slider. A fresh bar
    // shows everything: its page is the full range, and minimum and maximum meet at 500000,
    // leaving no room to move.
    ScrollBar fresh(Qt::Horizontal);
    EXPECT_EQ(fresh.minimum(), 500000);
    EXPECT_EQ(fresh.maximum(), 500000);
    EXPECT_EQ(fresh.singleStep(), 5000);
    EXPECT_EQ(fresh.pageStep(), 1000000);

    // QSignalSpy stores the arguments as variants and needs the type registered for that.
    qRegisterMetaType<Qt::Orientation>();
    ScrollBar bar(Qt::Horizontal);
    QSignalSpy changed(&bar, SIGNAL(valueChanged(Qt::Orientation, double, double)));
    bar.setBase(0, 100);
    bar.moveSlider(25, 50);
    // Setting the slider from code must stay silent; otherwise a zoomer that updates its bars
    // would be told to scroll by its own update.
    EXPECT_EQ(changed.count(), 0);
    // The slider covers a quarter of the base, so the page is 250000 ticks and the middle can go
    // no nearer to an end than half of that, 125000. The middle of 25 to 50 is 37.5 %, tick
    // 375000; a single step is a 200th of the page.
    EXPECT_EQ(bar.minimum(), 125000);
    EXPECT_EQ(bar.maximum(), 875000);
    EXPECT_EQ(bar.singleStep(), 1250);
    EXPECT_EQ(bar.pageStep(), 250000);
    EXPECT_EQ(bar.value(), 375000);
    EXPECT_DOUBLE_EQ(bar.visibleMinimum(), 25);
    EXPECT_DOUBLE_EQ(bar.visibleMaximum(), 50);
    bar.setBase(0, 100);
    EXPECT_EQ(changed.count(), 0);

    ScrollBar vertical(Qt::Vertical);
    vertical.setBase(0, 100);
    vertical.moveSlider(25, 50);
    // A vertical bar counts from the top while the axis grows upwards, so the tick is mirrored:
    // 1000000 - 375000.
    EXPECT_EQ(vertical.value(), 625000);

    ScrollBar tiny(Qt::Horizontal);
    tiny.setBase(0, 1);
    tiny.moveSlider(0.5, 0.5001);
    // A 200th of 100 ticks would be less than one, so the single step stops at 1 and the bar can
    // still be moved.
    EXPECT_EQ(tiny.pageStep(), 100);
    EXPECT_EQ(tiny.singleStep(), 1);
    // A slider without width has a page of nothing, so its middle may reach both ends of the
    // range.
    tiny.moveSlider(0.5, 0.5);
    EXPECT_EQ(tiny.minimum(), 0);
    EXPECT_EQ(tiny.maximum(), 1000000);
}

TEST_F(ChartWidgetsTest, ZoomerShowsBarsWhileZoomedAndScrolls)
{
    NQwtPlot plot(QwtText(QStringLiteral("x")), nullptr);
    plot.resize(600, 400);
    plot.setAxisScale(QwtPlot::xBottom, 0, 100);
    plot.setAxisScale(QwtPlot::yLeft, 0, 50);
    plot.replot();
    ScrollZoomer zoomer(plot.canvas(), false);
    // Puts the bar on the zoomed axis itself, so its thickness appears in the bottom margin read
    // below; the default side would use the top axis.
    zoomer.setHBarSide(ScrollZoomer::AxisSide);
    zoomer.setZoomBase(QRectF(0, 0, 100, 50));
    const int margin = plot.plotLayout()->canvasMargin(QwtPlot::xBottom);
    zoomer.zoom(QRectF(20, 0, 10, 50)); // along x only
    ASSERT_TRUE(zoomer.horizontalBar());
    EXPECT_TRUE(zoomer.horizontalBar()->isVisibleTo(plot.canvas()));
    // The zoom keeps the full height, so no vertical bar is needed. It is not even created, and
    // with one bar there is no corner to fill.
    EXPECT_FALSE(zoomer.verticalBar());
    EXPECT_FALSE(zoomer.cornerFiller());
    EXPECT_EQ(plot.plotLayout()->canvasMargin(QwtPlot::xBottom), margin + zoomer.horizontalBar()->thickness());

    QSignalSpy zoomed(&zoomer, SIGNAL(zoomed(const QRectF&)));
    // 100000 ticks are a tenth of the base, 10 units of x, which moves the left edge from 20 to
    // 30. The spy was created after the zoom, so it counts the scroll alone.
    zoomer.horizontalBar()->setValue(zoomer.horizontalBar()->value() + 100000);
    ASSERT_EQ(zoomed.count(), 1);
    const QRectF moved = zoomer.zoomRect();
    EXPECT_NEAR(moved.left(), 30, 1e-6);
    EXPECT_NEAR(moved.width(), 10, 1e-6);
    EXPECT_NEAR(moved.top(), 0, 1e-6);

    // Zero goes back to the zoom base, where the bar is hidden and its margin returned.
    zoomer.zoom(0);
    EXPECT_FALSE(zoomer.horizontalBar()->isVisibleTo(plot.canvas()));
    EXPECT_EQ(plot.plotLayout()->canvasMargin(QwtPlot::xBottom), margin);
    // A further rescale with the bar already hidden must not take the margin off a second time.
    zoomer.rescale();
    EXPECT_EQ(plot.plotLayout()->canvasMargin(QwtPlot::xBottom), margin);
}

} // namespace
