/*
 * Draws a path's curve in up to three layers: the gradient areas, the line over them and the
 * upright names on top. Before drawing, the samples are thinned to those that matter in each pixel
 * column, so the cost of painting follows the width of the canvas more than the length of the
 * path. The line and the areas share this thinning, the line with the extremes of a column and the
 * areas without; the names are placed on the full data.
 */
#include "OrbelGUI/profile/ProfileCurve.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>

#include <qwt_clipper.h>
#include <qwt_painter.h>
#include <qwt_scale_map.h>
#include <qwt_symbol.h>

#include <algorithm>
#include <cmath>
#include <limits>

ProfileCurve::ProfileCurve(const QString& title)
    : QwtPlotCurve(title)
{
}

// Takes percent: 1.5 gives (127, 255, 0) and 6.5 gives (255, 127, 0). Downhill values are raised
// to 0 first and so look flat.
QColor ProfileCurve::gradientColor(double g)
{
    if (g < 0)
        g = 0;
    if (g < 3)
        return QColor(static_cast<int>(255 * g / 3), 255, 0);
    if (g < 10)
        return QColor(255, static_cast<int>(255 * (1 - (g - 3) / 7)), 0);
    return QColor(255, 0, 0);
}

// One pass over the data: a run grows while the samples stay in one column and is written out when
// the column changes. A curve that comes back to an earlier column starts a new run there.
std::vector<int> profileDrawnSamples(
    const QwtSeriesData<QPointF>& data, const QwtScaleMap& xMap, const QRectF& canvasRect, bool withExtremes)
{
    const int n = static_cast<int>(data.size());
    std::vector<int> drawn;
    // Columns left and right of the canvas: one each, beyond any column on it.
    const double left = canvasRect.left() - 1, right = canvasRect.right() + 1;
    // The smallest and largest integers stand for the two sides of the canvas, so they can't meet
    // a real column, and far-off values never reach the rounding.
    const auto columnOf = [&](double x) {
        const double px = xMap.transform(x);
        if (!(px >= left)) // NaN too
            return std::numeric_limits<long long>::min();
        if (px > right)
            return std::numeric_limits<long long>::max();
        return static_cast<long long>(std::llround(px));
    };
    int first = 0, lowest = 0, highest = 0, last = 0;
    const auto endRun = [&] {
        int run[4] = { first, lowest, highest, last };
        const int count = withExtremes ? 4 : 2;
        if (!withExtremes)
            run[1] = last;
        // Sorting the indices restores the order of the data: first 10, lowest 14, highest 12 and
        // last 17 become 10, 12, 14, 17. Equal indices then lie side by side and are written once,
        // so a run of one sample gives one index.
        std::sort(run, run + count);
        for (int k = 0; k < count; ++k)
            if (drawn.empty() || drawn.back() != run[k])
                drawn.push_back(run[k]);
    };
    long long column = 0;
    for (int i = 0; i < n; ++i) {
        const QPointF p = data.sample(static_cast<size_t>(i));
        const long long c = columnOf(p.x());
        // The first sample must open a run by itself, as its column may happen to equal the
        // starting value 0.
        if (i == 0 || c != column) {
            if (i > 0)
                endRun();
            column = c;
            first = lowest = highest = last = i;
            continue;
        }
        last = i;
        if (p.y() < data.sample(static_cast<size_t>(lowest)).y())
            lowest = i;
        if (p.y() > data.sample(static_cast<size_t>(highest)).y())
            highest = i;
    }
    // No change of column follows the last run, so it is closed here.
    if (n > 0)
        endRun();
    return drawn;
}

void ProfileCurve::drawSeries(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
    const QRectF& canvasRect, int from, int to) const
{
    if (gradientFill)
        drawUnderlay(painter, xMap, yMap, canvasRect);
    // The curve's own drawing for what this class does not set: symbols, fills, other styles, parts.
    const bool plainLine = style() == Lines && (!symbol() || symbol()->style() == QwtSymbol::NoSymbol)
        && brush().style() == Qt::NoBrush && !testCurveAttribute(Fitted) && from == 0
        && (to < 0 || to == static_cast<int>(dataSize()) - 1);
    // The thinned line serves only whole, unfitted, unfilled curves without symbols; the base
    // class draws the others from all samples.
    if (plainLine)
        drawLine(painter, xMap, yMap, canvasRect);
    else
        QwtPlotCurve::drawSeries(painter, xMap, yMap, canvasRect, from, to);
    drawLabels(painter, xMap, yMap);
}

void ProfileCurve::drawLine(
    QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap, const QRectF& canvasRect) const
{
    // As the curve draws its lines, with the samples that make a difference on the screen only.
    const std::vector<int> drawn = profileDrawnSamples(*data(), xMap, canvasRect, true);
    if (drawn.size() < 2)
        return;
    // Rounds where Qwt itself would round for this paint device, so that the line lies as Qwt
    // would place it.
    const bool round = QwtPainter::roundingAlignment(painter);
    QPolygonF line;
    line.reserve(static_cast<int>(drawn.size()));
    for (int i : drawn) {
        const QPointF p = sample(i);
        const double x = xMap.transform(p.x()), y = yMap.transform(p.y());
        line += round ? QPointF(qRound(x), qRound(y)) : QPointF(x, y);
    }
    painter->save();
    painter->setPen(pen());
    painter->setBrush(Qt::NoBrush);
    // The clip area is wider than the canvas by the pen width, so the cut ends of the line stay
    // out of sight.
    if (testPaintAttribute(ClipPolygons)) {
        const qreal width = qMax(qreal(1.0), painter->pen().widthF());
        line = QwtClipper::clipPolygonF(canvasRect.adjusted(-width, -width, width, width), line, false);
    }
    QwtPainter::drawPolyline(painter, line);
    painter->restore();
}

void ProfileCurve::drawUnderlay(
    QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap, const QRectF& canvasRect) const
{
    const QPen kept = pen();
    // One area a pixel column at most: where a column holds several segments, the one from its first
    // sample to its last, with their mean gradient.
    const std::vector<int> corners = profileDrawnSamples(*data(), xMap, canvasRect, false);
    for (std::size_t k = 1; k < corners.size(); ++k) {
        const QPointF a = sample(corners[k - 1]), b = sample(corners[k]);
        // Leaves out segments without width, which would divide by zero below, and those where x
        // falls or is not a number.
        if (!(a.x() < b.x()))
            continue;
        // Metres over kilometres: the gradient in percent (the same formula over time).
        const double gradient = (b.y() - a.y()) * 100 / ((b.x() - a.x()) * 1000);
        // A rise of 50 m from x = 1.0 to 1.5 gives 5000 / 500 = 10 percent, which is red.
        painter->setPen(Qt::NoPen);
        painter->setBrush(QBrush(gradientColor(gradient), Qt::Dense4Pattern));
        const QPolygonF area({ QPointF(xMap.transform(a.x()), yMap.transform(0)),
            QPointF(xMap.transform(a.x()), yMap.transform(a.y())),
            QPointF(xMap.transform(b.x()), yMap.transform(b.y())), QPointF(xMap.transform(b.x()), yMap.transform(0)) });
        painter->drawPolygon(area, Qt::OddEvenFill);
    }
    painter->setPen(kept);
}

void ProfileCurve::drawLabels(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap) const
{
    const int n = static_cast<int>(dataSize());
    if (labels.isEmpty())
        return;
    // The x of a profile never falls (distance, time): each label's segment by halving, not by a
    // walk from the start (a path of 10^6 samples with many linked points).
    bool rising = true;
    // Halving needs sorted x values. At the first fall the check stops, and each label is then
    // searched from the start.
    for (int k = 1; k < n && rising; ++k)
        rising = sample(k - 1).x() <= sample(k).x();
    for (const ProfileCurveLabel& label : labels) {
        const double px = xMap.transform(label.position);
        double py = 0;
        int start = 1;
        if (rising && n > 1) {
            // Finds the first index from 1 on whose x reaches the label: with x = 0, 1, 2, 3 and
            // position 1.5 it ends on 2, the segment from 1 to 2. A label past the end stops at n
            // - 1, fails the test below and keeps py at 0.
            int low = 1, high = n - 1;
            while (low < high) {
                const int middle = low + (high - low) / 2;
                if (sample(middle).x() >= label.position)
                    high = middle;
                else
                    low = middle + 1;
            }
            start = low;
        }
        for (int k = start; k < n; ++k) {
            const QPointF a = sample(k - 1), b = sample(k);
            if (b.x() >= label.position) {
                // Two points at one x have no slope: the label stands at the first one's height.
                if (b.x() == a.x()) {
                    py = yMap.transform(a.y());
                } else {
                    const double slope = (b.y() - a.y()) / (b.x() - a.x());
                    py = yMap.transform(slope * label.position + (a.y() - slope * a.x()));
                }
                break;
            }
        }
        QFont font = painter->font();
        font.setPixelSize(15);
        painter->setFont(font);
        painter->setPen(pen());
        const QFontMetrics metrics(font);
        const int w = metrics.horizontalAdvance(label.text);
        const int h = metrics.height();
        // The rotated text runs upwards. In the lower half it begins 10 pixels above the curve; in
        // the upper half it begins its own width further down, so that it ends 10 pixels below the
        // curve.
        const QPointF origin
            = py > painter->viewport().height() / 2 ? QPointF(px + h / 4, py - 10) : QPointF(px + h / 4, py + w + 10);
        painter->save();
        painter->translate(origin);
        painter->rotate(270);
        painter->drawText(QPointF(0, 0), label.text);
        painter->restore();
    }
}
