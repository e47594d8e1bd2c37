/*
 * Paints stippled colour bands, each from the value at its top row, and then lets QwtPlotGrid draw
 * its lines over them.
 */
#include "OrbelGUI/profile/KtPlotGrid.h"

#include <QPainter>

#include <qwt_scale_map.h>

#include <cmath>

void KtPlotGrid::draw(
    QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap, const QRectF& canvasRect) const
{
    const QRect r = canvasRect.toRect();
    const double vBottom = yMap.invTransform(r.bottom());
    const double vTop = yMap.invTransform(r.top());
    // An empty rectangle never enters the loop, so the division by its height is sound.
    for (int y = r.top(); y < r.bottom(); y += 4) {
        const double fraction = static_cast<double>(y - r.top()) / r.height();
        const double v = vTop + fraction * (vBottom - vTop);
        painter->fillRect(QRect(r.left(), y, r.width(), 4), QBrush(gradientColor(v), Qt::Dense6Pattern));
    }
    QwtPlotGrid::draw(painter, xMap, yMap, canvasRect);
}

QColor KtPlotGrid::gradientColor(double value)
{
    const double a = std::fabs(value);
    // The ramps meet at their limits: 2.5 gives (127, 255, 0), 12.5 gives (255, 127, 0), 35 gives
    // (127, 0, 0).
    if (a < 5)
        return QColor(static_cast<int>(255 * a / 5), 255, 0);
    if (a < 20)
        return QColor(255, static_cast<int>(255 * (1 - (a - 5) / 15)), 0);
    if (a <= 50)
        return QColor(static_cast<int>(255 * (1 - (a - 20) / 30)), 0, 0);
    return QColor(0, 0, 0);
}
