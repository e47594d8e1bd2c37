// The 2D map window takes a dropped file as a picture point and a dropped text as a text point.
#include "views/Win2D.h"

#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/poi/POI.h"
#include "views/Viewer2D.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

void Win2D::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (data->hasText() || data->hasImage() || data->hasUrls())
        event->acceptProposedAction();
}

void Win2D::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (data->hasImage())
        return;
    std::unique_ptr<POI> point;
    if (data->hasUrls()) {
        // Exactly one local file makes a picture point. Two files at once, or a link to a web
        // page, end the drop here with no point and the event not accepted.
        const QList<QUrl> urls = data->urls();
        if (urls.size() != 1 || !urls.first().isLocalFile())
            return;
        point = std::make_unique<POI>(0, 0);
        point->setPicFileName(2, urls.first().toLocalFile());
    } else if (data->hasText()) {
        point = std::make_unique<POI>(1, 1);
        point->setText(2, data->text().left(50));
    } else {
        return;
    }
    // The event position counts from the window's corner, while pixelToMap gets view pixels.
    // Without this step the point would be shifted by whatever lies above or left of the view.
    const QPoint at = viewer->mapFrom(this, event->pos());
    const P2D map = viewer->pixelToMap(at.x(), at.y());
    point->setGeoPosition(CoordManager::instance()->mapToGeo(map));
    GeoObjectManager* manager = GeoObjectManager::instance();
    if (manager->addObject(point.get())) {
        // Ownership leaves the unique_ptr only after a successful add; a refused point is deleted
        // on return and no list change is signalled.
        point.release();
        manager->sendSigObjectListChanged();
    }
    event->acceptProposedAction();
}
