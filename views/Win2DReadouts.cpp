// The 2D map window's status bar: the position with its height, the distance and area measurements
// and the two data indicators.
#include "views/Win2D.h"

#include "app/VersionControl.h"
#include "app/config/ConfigManager.h"
#include "engine3d/core/ElevationModel.h"
#include "engine3d/terrain/QuadTreeMediator.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "views/DataIndicators.h"
#include "views/Viewer2D.h"

#include <QLabel>
#include <QPalette>
#include <QStatusBar>

#include <cmath>

QString Win2D::positionReadout() const
{
    const VersionControl* product = VersionControl::instance();
    const int x = lastMapPos[0], y = lastMapPos[1];
    // Only with coordSystem() 0 is x also limited to its zone: gkZone() 3 admits 3000000 to
    // 3999999.
    const bool inside = x >= product->mapMinX() && x <= product->mapMaxX() && y >= product->mapMinY()
        && y <= product->mapMaxY()
        && (product->coordSystem() != 0
            || (x >= product->gkZone() * 1000000 && x <= product->gkZone() * 1000000 + 999999));
    if (!inside)
        return QStringLiteral("-");
    CoordManager* coords = CoordManager::instance();
    const P2D geo = coords->mapToGeo(P2D(x, y));
    QString first, second;
    coords->formatPosition(geo.x, geo.y, first, second, false);
    QString text = QStringLiteral("(") + first + QStringLiteral(", ") + second + QStringLiteral(")");
    // ready is loaded first, with acquire, before lastX, lastY and height are looked at. A height
    // that belongs to an earlier position fails the comparison and is left out.
    if (readout.ready.load(std::memory_order_acquire) && readout.lastX == x && readout.lastY == y)
        text += QStringLiteral(", ") + QString::number(readout.height.load()) + QStringLiteral(" ") + tr("m ü.NN");
    return text;
}

void Win2D::updatePositionReadout()
{
    // Set first, because updateDistanceReadout() uses positionText as the end of its line. That
    // branch shows its own message, hence the return.
    positionText = positionReadout();
    if (viewer->leftButtonMode == 4) {
        message = areaText(viewer->polygon().area());
    } else if (dragState > 0 && viewer->leftButtonMode == 3) {
        updateDistanceReadout();
        return;
    } else {
        message = positionText;
    }
    showStatusMessage();
}

QString Win2D::areaText(double squareKilometres)
{
    // The limit of 0.05 km² is 50000 m²: 0.04 gives "40000.00 m²", 0.05 gives "0.05 km²".
    return tr("Fläche:")
        + (squareKilometres < 0.05 ? QString::asprintf(" %.2f m²", squareKilometres * 1000000)
                                   : QString::asprintf(" %.2f km²", squareKilometres));
}

QString Win2D::distanceText(
    double dx, double dy, double heightDifference, const QString& startText, const QString& currentText)
{
    // The small term makes a zero length 0.01, shown as 0 m. From 1000 on the text changes to
    // kilometres: 1500 gives "1.50 km".
    const float d = static_cast<float>(std::sqrt(dx * dx + dy * dy + 0.0001));
    // From north (+y) towards east (+x).
    float azimuth = static_cast<float>(std::atan2(dx, dy) * 180.0 / 3.14159265358979323846);
    // atan2 gives -180 to 180; due west is -90 and becomes 270.
    if (azimuth < 0)
        azimuth += 360;
    // A tiny negative angle plus 360 rounds to exactly 360 as a float, which is the same direction
    // as 0.
    if (azimuth == 360.0f)
        azimuth = 0;
    const QString length = d < 1000 ? QString::asprintf("%.0f", d) + QStringLiteral(" m ")
                                    : QString::asprintf("%.2f", d / 1000) + QStringLiteral(" km ");
    return tr("Entfernung Luftlinie ") + length + QStringLiteral(" ") + tr("Azimuth: ")
        + QString::asprintf("%.1f° ", azimuth) + tr("Höhenunterschied:")
        + QString::asprintf(" %.1f m.", heightDifference) + QStringLiteral("  ") + startText + QStringLiteral(" -> ")
        + currentText;
}

P2D Win2D::pixelToMapLinear(int px, int py) const
{
    // One scale, from the width, serves both axes, and pixel rows count down from area.max.y. For
    // 1000 units over 500 pixels, px 10 lies 20 units right of area.min.x. A width of 0 counts as
    // 1 to avoid dividing by zero.
    const BBox2D area = viewer->visibleArea();
    const double unitsPerPixel = (area.max.x - area.min.x) / std::max(1, viewer->width());
    return P2D(area.min.x + px * unitsPerPixel, area.max.y - py * unitsPerPixel);
}

void Win2D::updateDistanceReadout()
{
    if (!trackDrag())
        return;
    const QPoint now = lastPixel();
    viewer->setCircle(P2D(distanceStart[0], distanceStart[1]), P2D(now.x(), now.y()));
    viewer->setCircleVisible(true);
    viewer->refresh();

    // The start pixel is converted again on each update. The distance uses pixelToMap(), the
    // heights the linear conversion; h is end minus start, so it is positive uphill.
    const P2D start = viewer->pixelToMap(static_cast<int>(distanceStart[0]), static_cast<int>(distanceStart[1]));
    const P2D end = viewer->pixelToMap(now.x(), now.y());
    const ElevationModel* heights = ElevationModel::instance();
    const double h = heights->heightAt(pixelToMapLinear(now.x(), now.y()))
        - heights->heightAt(pixelToMapLinear(static_cast<int>(distanceStart[0]), static_cast<int>(distanceStart[1])));
    message = distanceText(end.x - start.x, end.y - start.y, h, distanceStartText, positionText);
    showStatusMessage();
}

void Win2D::showStatusMessage()
{
    // Without a mediator both indicator states are passed as false.
    const QuadTreeMediator* mediator = viewer->quadTreeMediator();
    indicators.update(this, statusBar(), VersionControl::instance()->missingDataControl2D(),
        mediator && mediator->isIncomplete(), mediator && !mediator->isDetailComplete());
    statusBar()->showMessage(message);
}

void Win2D::slotBlinkData()
{
    // Alternates while the missing data indicator is shown and falls to false otherwise, so the
    // next call puts back the default palette.
    blink = indicators.missingDataShown() && !blink;
    QLabel* missingDataLabel = indicators.missingDataLabel();
    if (!missingDataLabel)
        return;
    missingDataLabel->setAutoFillBackground(true);
    missingDataLabel->setBackgroundRole(QPalette::Window);
    if (blink) {
        QPalette palette;
        palette.setColor(QPalette::Button, Qt::black);
        palette.setColor(QPalette::Window, QColor(255, 100, 120));
        missingDataLabel->setPalette(palette);
    } else {
        missingDataLabel->setPalette(QPalette());
    }
}

void Win2D::updateStatusBar()
{
    statusBar()->setVisible(ConfigManager::instance()->map2DShowState);
}

void Win2D::hideStatusBar()
{
    statusBar()->hide();
}
