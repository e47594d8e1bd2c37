/*
 * Records the text, then shows it at the pixel's global position with a view-relative hot square.
 */
#include "views/MapToolTip.h"

#include <QRect>
#include <QToolTip>
#include <QWidget>

void MapToolTip::showPoiTip(int x, int y, const QString& text, int r)
{
    shownText = text;
    const QRect hot(x - r, y - r, 2 * r + 1, 2 * r + 1);
    QToolTip::showText(mapView->mapToGlobal(QPoint(x, y)), text, mapView, hot);
}
