#include "OrbelGUI/profile/ProfileCurve.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>

#include <qwt_scale_map.h>

ProfileCurve::ProfileCurve(const QString& title) : QwtPlotCurve(title) {}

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

void ProfileCurve::drawSeries(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
                              const QRectF& canvasRect, int from, int to) const
{
    if (gradientFill)
        drawUnderlay(painter, xMap, yMap);
    QwtPlotCurve::drawSeries(painter, xMap, yMap, canvasRect, from, to);
    drawLabels(painter, xMap, yMap);
}

void ProfileCurve::drawUnderlay(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap) const
{
    const QPen kept = pen();
    const int n = static_cast<int>(dataSize());
    for (int i = 1; i < n; ++i) {
        const QPointF a = sample(i - 1), b = sample(i);
        if (!(a.x() < b.x()))
            continue;
        // Metres over kilometres: the gradient in percent (the same formula over time).
        const double gradient = (b.y() - a.y()) * 100 / ((b.x() - a.x()) * 1000);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QBrush(gradientColor(gradient), Qt::Dense4Pattern));
        const QPolygonF area({QPointF(xMap.transform(a.x()), yMap.transform(0)),
                              QPointF(xMap.transform(a.x()), yMap.transform(a.y())),
                              QPointF(xMap.transform(b.x()), yMap.transform(b.y())),
                              QPointF(xMap.transform(b.x()), yMap.transform(0))});
        painter->drawPolygon(area, Qt::OddEvenFill);
    }
    painter->setPen(kept);
}

void ProfileCurve::drawLabels(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap) const
{
    const int n = static_cast<int>(dataSize());
    for (const ProfileCurveLabel& label : labels) {
        const double px = xMap.transform(label.position);
        double py = 0;
        for (int k = 1; k < n; ++k) {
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
        const QPointF origin = py > painter->viewport().height() / 2 ? QPointF(px + h / 4, py - 10)
                                                                      : QPointF(px + h / 4, py + w + 10);
        painter->save();
        painter->translate(origin);
        painter->rotate(270);
        painter->drawText(QPointF(0, 0), label.text);
        painter->restore();
    }
}
