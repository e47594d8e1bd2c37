// The object manager's commands that build an object from a measurement: a point at a bearing, an
// area around a point and a distance marker on a track.
#include "OrbelGUI/objectmanager/WinObject.h"
#include "OrbelGUI/pathtools/WinBearing.h"
#include "OrbelGUI/pathtools/WinCircle.h"
#include "app/Prompt.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

const Qt::WindowFlags toolDialogFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;

// The first object of the selection when it is a point object.
POI* selectedStartPoint()
{
    const QList<KtGeoObject*> selected = GeoObjectManager::instance()->selectedObjects();
    if (selected.isEmpty() || selected.first()->type() != GEO_POI)
        return nullptr;
    return static_cast<POI*>(selected.first());
}

} // namespace

// The map position at bearing (degrees clockwise from geographic north) and distance (map units)
// from start. The map's grid north is measured one degree of latitude further north.
P2D WinObject::bearingTarget(const P2D& start, int bearing, int distance)
{
    const double a = bearing / 180.0 * 3.141592653589793;
    CoordManager* coords = CoordManager::instance();
    const P2D geo = coords->mapToGeo(start);
    P2D north;
    coords->geoToMap(P2D(geo.x, geo.y + 1.0), north);
    const V2D v = north - start;
    const V2D u = v.getNormalized();
    const double c = std::acos(std::max(-1.0, std::min(1.0, u.x * 0.0 + u.y)));
    const double theta = v.x >= 0 ? a + c : a - c;
    return P2D(start.x + std::sin(theta) * distance, start.y + std::cos(theta) * distance);
}

// n = trunc(r / 300 * s + 25 * s) + 5 points on the circle, the first east of the centre, running
// counter-clockwise; computed in 32-bit floats as the stored areas always were.
Path* WinObject::circleArea(const P2D& centre, float radius, float detail)
{
    const int n = static_cast<int>(radius / 300.0f * detail + detail * 25.0f) + 5;
    auto* area = new Path(6);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i * 6.283185307179586 / n);
        const float s = std::sin(t);
        const float c = std::cos(t);
        PathPoint point;
        point.setPosition(centre.x + radius * c, centre.y + radius * s);
        area->appendPoint(point, false);
    }
    return area;
}

void WinObject::slotAddBearing()
{
    WinBearing dialog(this, toolDialogFlags);
    if (promptExecDialog(&dialog) != QDialog::Accepted)
        return;
    POI* start = selectedStartPoint();
    if (!start)
        return;
    int bearing = 0;
    int distance = 0;
    dialog.getValues(bearing, distance);
    auto* point = new POI(1, 1);
    const QString sign = QString::asprintf(tr("%d°,%dm").toUtf8().constData(), bearing, distance);
    point->setMapPosition(bearingTarget(start->mapPosition(), bearing, distance));
    point->setName(tr("Peilung"));
    point->setText(2, sign);
    editOnShow = true;
    insertNewObject(point);
}

void WinObject::slotCircle()
{
    WinCircle dialog(this, toolDialogFlags);
    if (promptExecDialog(&dialog) != QDialog::Accepted)
        return;
    POI* start = selectedStartPoint();
    if (!start)
        return;
    Path* area = circleArea(start->mapPosition(), static_cast<float>(dialog.radius()), dialog.detail());
    area->setAlpha(2, 0.4);
    area->setName(tr("Umkreisfläche"));
    editOnShow = true;
    insertNewObject(area);
}

void WinObject::slotMarkDistPos(P2D position, float distance)
{
    auto* point = new POI(1, 1);
    const float kilometres = static_cast<float>(distance / 1000.0);
    const QString sign = QLocale().toString(kilometres, 'f', 2) + tr(" km");
    point->setMapPosition(position);
    point->setName(tr("Markierung"));
    point->setText(2, sign);
    editOnShow = true;
    insertNewObject(point);
}
