// The 2D map window's mouse tool handlers: zoom and selection rectangles, area and distance,
// picking, moving point objects and line points, joining lines, linking a line point with a point
// object and opening an object's link.
#include "views/Win2D.h"

#include "app/Prompt.h"
#include "app/ShellUtilities.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/KtGeoObject.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "searchrouting/engines/RoutingEngine.h"
#include "views/MainWindowServices.h"
#include "views/MapObjects.h"
#include "views/Viewer2D.h"

#include <QStatusBar>

namespace {

POI* asPoi(KtGeoObject* object)
{
    return object && object->type() == GEO_POI ? static_cast<POI*>(object) : nullptr;
}

Path* asPath(KtGeoObject* object)
{
    return object && object->type() == GEO_PATH ? static_cast<Path*>(object) : nullptr;
}

} // namespace

// --- Rectangles ---

bool Win2D::trackDrag()
{
    // dragState runs from 0, no drag, over 1, pressed, to 2, moved. The first tracked move sets 2
    // and the hand once; with 0 the callers stop and draw nothing.
    if (dragState == 1) {
        dragState = 2;
        setViewCursor(Qt::PointingHandCursor);
    }
    return dragState > 0;
}

void Win2D::trackZoomRect()
{
    if (!trackDrag())
        return;
    zoomRectEnd = lastPixel();
    viewer->setSolidRect(zoomRectStart.x(), zoomRectStart.y(), zoomRectEnd.x(), zoomRectEnd.y());
    viewer->setSolidRectVisible(true);
    viewer->refresh();
}

void Win2D::trackSelectRect()
{
    if (!trackDrag())
        return;
    selectRectEnd = lastPixel();
    viewer->setDashedRect(selectRectStart.x(), selectRectStart.y(), selectRectEnd.x(), selectRectEnd.y());
    viewer->setDashedRectVisible(true);
    viewer->refresh();
}

void Win2D::finishZoomIn()
{
    if (dragState > 0) {
        P2D low, high;
        if (zoomRectEnd == zoomRectStart) {
            // A click: a rectangle a quarter of the visible extent around it.
            const P2D p = viewer->pixelToMap(zoomRectStart.x(), zoomRectStart.y());
            const BBox2D extent = viewer->visibleArea();
            // An eighth to each side: an extent 800 wide gives half.x 100 and a new width of 200.
            const V2D half(extent.getWidth() * 0.125, extent.getHeight() * 0.125);
            low = P2D(p.x - half.x, p.y - half.y);
            high = P2D(p.x + half.x, p.y + half.y);
        } else {
            low = viewer->pixelToMap(zoomRectStart.x(), zoomRectStart.y());
            high = viewer->pixelToMap(zoomRectEnd.x(), zoomRectEnd.y());
        }
        viewer->zoomToArea(low.x, low.y, high.x, high.y, false);
        viewer->setSolidRectVisible(false);
        viewer->emitClippingArea();
        viewer->refresh();
    }
    // gesture keeps its value after the release. It is dragState 0 that makes trackDrag() refuse
    // further moves.
    dragState = 0;
}

void Win2D::finishZoomOut()
{
    if (dragState > 0) {
        if (zoomRectEnd == zoomRectStart) {
            // A click: twice the visible extent around it.
            const P2D p = viewer->pixelToMap(zoomRectStart.x(), zoomRectStart.y());
            const BBox2D extent = viewer->visibleArea();
            viewer->zoomToArea(p.x - extent.getWidth(), p.y - extent.getHeight(), p.x + extent.getWidth(),
                p.y + extent.getHeight(), false);
        } else {
            viewer->zoomOutToRect(zoomRectStart.x(), zoomRectStart.y(), zoomRectEnd.x(), zoomRectEnd.y());
        }
        viewer->setSolidRectVisible(false);
        viewer->emitClippingArea();
        viewer->refresh();
    }
    dragState = 0;
}

void Win2D::finishSelectionRect()
{
    if (dragState > 0) {
        // Equal corners mean a click. The dashed rectangle is only hidden; leftPress() has already
        // cleared the selection if Ctrl was not held.
        if (selectRectStart == selectRectEnd) {
            viewer->setDashedRectVisible(false);
            viewer->refresh();
        } else {
            const P2D a = viewer->pixelToMap(selectRectStart.x(), selectRectStart.y());
            const P2D b = viewer->pixelToMap(selectRectEnd.x(), selectRectEnd.y());
            MainWindowServices* services = mainWindowServices();
            ObjectWindowLink* objects = services ? services->objectWindow() : nullptr;
            // Switched on around selectObjectsInRect() so that the list is in multiple selection
            // when the selection signal goes out.
            if (objects)
                objects->setListMultiSelection(true);
            selectObjectsInRect(a, b);
            viewer->setDashedRectVisible(false);
            viewer->refresh();
            if (objects)
                objects->setListMultiSelection(false);
        }
    }
    dragState = 0;
}

void Win2D::selectObjectsInRect(const P2D& corner1, const P2D& corner2)
{
    if (selectObjectsInBox(BBox2D(corner1, corner2)))
        GeoObjectManager::instance()->sendSigSelectionChanged();
}

// --- Area and distance ---

void Win2D::addAreaPoint()
{
    if (dragState == 1) {
        dragState = 2;
        viewer->setPolygonVisible(true);
    }
    const QPoint at = lastPixel();
    const P2D p = pixelToMapLinear(at.x(), at.y());
    viewer->addPolygonPoint(p.x, p.y);
    viewer->refresh();
    statusBar()->showMessage(tr("Fläche:") + QString::asprintf(" %.2f km²", viewer->polygon().area()));
}

void Win2D::finishDistance()
{
    if (dragState > 0) {
        viewer->setCircleVisible(false);
        viewer->refresh();
    }
    dragState = 0;
}

// --- Picking and selection ---

void Win2D::requestPick(int x, int y)
{
    if (!selectionActive)
        if (MainWindowServices* services = mainWindowServices())
            services->slotActivateSelection(true);
    // Cleared before the query, so that slotGetSelectedDrawables2D() may take the first candidate
    // and a query that finds nothing leaves null.
    activeObject = nullptr;
    emit sigGetSelectedDrawables2D(P2D(x, y), pickRadius);
}

// Sends no signal and does not refresh the view; that is left to the callers. Routing flags are
// deselected through their own engine.
void Win2D::clearSelection()
{
    GeoObjectManager::instance()->setAllSelected(false);
    RoutingEngine::instance()->deselectFlags();
}

// Returns true only if the point hit was already the current one, which leftPress() takes as a
// grab. With current 2, a press on 5 selects 5 and returns false; a press on 2 returns true. On a
// line without a current point the press only selects one.
bool Win2D::selectPathPoint(Path* line, int x, int y)
{
    const P2D at(x, y);
    const int i = line->pointNear(at, pickRadius);
    const int current = line->currentPointIndex();
    if (current < 0) {
        if (i == -1)
            return false;
        line->selectPoint(i, true);
        viewer->refresh();
        return false;
    }
    insertIndex = current;
    if (shiftOnly) {
        line->selectPointRange(i, current);
        viewer->refresh();
        return false;
    }
    if (ctrlOnly) {
        line->togglePointSelection(i);
        viewer->refresh();
        return false;
    }
    line->selectPoint(i, true);
    viewer->refresh();
    return i == current;
}

// Puts lines before point objects and small point objects before large ones. Two lines, or two
// point objects of one size, give false both ways and count as equal.
bool Win2D::pickOrderLess(const KtGeoObject* a, const KtGeoObject* b)
{
    if (a->type() == GEO_PATH && b->type() == GEO_POI)
        return true;
    if (a->type() == GEO_POI && b->type() == GEO_POI)
        return pointObjectSize(a) < pointObjectSize(b);
    return false;
}

void Win2D::clearPoiHighlights()
{
    clearCoveringMarks();
    fadeActive = false;
}

// --- Moving point objects and line points ---

void Win2D::grabPoi(int x, int y)
{
    POI* point = asPoi(activeObject);
    if (!point)
        return;
    // The distance between the object's own position and the mouse is added again in
    // dragCurrentPoint() and dropActiveObject(). Without it the object would jump to the mouse:
    // own x 105 and mouse 103 give 2, so a mouse at 110 puts the object at 112.
    const P3D mouse = sceneOfMapPosition(P2D(x, y));
    const P3D own = point->localPosition();
    grabOffset[0] = own.x - mouse.x;
    grabOffset[1] = own.y - mouse.y;
    grabOffset[2] = own.z - mouse.z;
}

void Win2D::dragCurrentPoint(int x, int y)
{
    if (dragState == 1)
        dragState = 2;
    if (dragState == 0 || !activeObject)
        return;
    setViewCursor(Qt::PointingHandCursor);
    MainWindowServices* services = mainWindowServices();
    if (Path* line = asPath(activeObject)) {
        const int current = line->currentPointIndex();
        if (current < 0)
            return;
        const P2D before = line->pointPosition(current);
        // Saved once per drag, before the first shift. connectPointToPoi() needs this place if the
        // line is to keep its position; dropActiveObject() clears the flag.
        if (!dragStartSaved) {
            dragStartPos[0] = before.x;
            dragStartPos[1] = before.y;
            dragStartSaved = true;
        }
        // Moves by the mouse's distance from the current point, so that point lands under the
        // mouse and the other selected points shift by the same amount.
        line->moveSelectedPointsUndoable(P2D(x, y) - before, current);
        // Listeners of picks follow the moved point.
        if (services)
            services->slotActivatePicking(true);
        emit sig2DPointPicked(line->pointPosition(current));
        if (services)
            services->slotActivatePicking(false);
    } else if (POI* point = asPoi(activeObject)) {
        const P3D mouse = sceneOfMapPosition(P2D(x, y));
        point->setLocalPositionUndoable(P3D(mouse.x + grabOffset[0], mouse.y + grabOffset[1], mouse.z + grabOffset[2]));
    }
    if (services)
        services->slotUpdate3D();
    viewer->refresh();
}

// Gives the object its final place, then offers links for a line point. gesture and dragState are
// reset even without an active object, so no drag outlives the release.
void Win2D::dropActiveObject(int x, int y)
{
    if (dragState > 0 && activeObject) {
        if (POI* point = asPoi(activeObject)) {
            const P3D mouse = sceneOfMapPosition(P2D(x, y));
            point->setLocalPosition(P3D(mouse.x + grabOffset[0], mouse.y + grabOffset[1], mouse.z + grabOffset[2]));
            emit sigPoiPositionChanged();
        } else if (Path* line = asPath(activeObject)) {
            const int current = line->currentPointIndex();
            PathPoint* dropped = line->pointAt(current);
            if (dropped) {
                GeoObjectManager* manager = GeoObjectManager::instance();
                // A link whose object is not found, or is no point object, gives no target.
                // Neither branch below then applies and the point stays where it was dropped.
                KtGeoObject* linked
                    = dropped->isLinked() ? manager->findObject(KtGUID::fromUInt64(dropped->linkID())) : nullptr;
                if (POI* target = asPoi(linked)) {
                    const QStringList buttons { tr("&Ja"), tr("&Nein") };
                    const int answer = promptChoice(PromptIcon::Question, this, tr("Verbindung zu POI trennen?"),
                        tr("Wollen Sie die Verbindung zwischen\ndem aktuell verschobenen Linienpunkt und\ndem "
                           "verknüpften POI ('%1') auftrennen?")
                            .arg(target->name()),
                        buttons, 1, 1);
                    if (answer == 0)
                        dropped->unlink();
                    line->movePoint(current, target->mapPosition());
                } else if (!dropped->isLinked()) {
                    // Read while dropped is still the line's point. noHeight stands for none; the
                    // value travels through linkDroppedPoint() to connectPointToPoi(), which may
                    // set it again.
                    const double height = dropped->hasHeight() ? dropped->height() : noHeight;
                    // The line is changed by exchanging the point, not by editing it in place.
                    // Nothing here deletes copy, so replacePoint() has to take it over.
                    auto* copy = new PathPoint(*dropped);
                    copy->setPosition(P2D(x, y));
                    line->replacePoint(current, copy);
                    linkDroppedPoint(x, y, height);
                }
            }
        }
        // The next drag is an undo step of its own.
        activeObject->setEditKind(KtGeoObject::noEditKind);
        dragStartSaved = false;
        if (MainWindowServices* services = mainWindowServices())
            services->slotUpdate3D();
        viewer->refresh();
    }
    gesture = GestureIdle;
    dragState = 0;
}

// Queries again at the drop position; fewer than two candidates mean there is no partner for the
// dropped line.
void Win2D::linkDroppedPoint(int x, int y, double height)
{
    emit sigGetSelectedDrawables2D(P2D(x, y), pickRadius);
    if (candidates.size() < 2)
        return;
    std::vector<KtGeoObject*> points;
    Path* line = nullptr;
    // A copy, because each query refills candidates and the loops must not depend on it while
    // joinLines() asks its question.
    const std::vector<KtGeoObject*> found = candidates;
    // Compares each pair once. A successful join ends the search, so joining lines has precedence
    // over links to point objects, which are only collected here.
    for (std::size_t i = 0; i < found.size(); ++i)
        for (std::size_t j = i + 1; j < found.size(); ++j) {
            KtGeoObject* a = found[i];
            KtGeoObject* b = found[j];
            if (asPoi(a) && asPath(b)) {
                points.push_back(a);
                line = asPath(b);
            } else if (asPath(a) && asPoi(b)) {
                points.push_back(b);
                line = asPath(a);
            } else if (asPath(a) && asPath(b)) {
                if (joinLines(this, x, y, asPath(a), asPath(b)))
                    return;
            }
        }
    if (line)
        connectPointToPoi(x, y, points, line, height);
}

// --- Joining lines and linking a line point ---

bool Win2D::joinLines(QWidget* parent, int x, int y, Path* lineA, Path* lineB)
{
    // The selected line is the one being edited: it joins the other.
    Path* other = lineA->isSelected() ? lineB : lineA;
    Path* edited = lineA->isSelected() ? lineA : lineB;
    const int current = edited->currentPointIndex();
    // Lines join at their ends only: of 5 points, index 0 or 4 qualifies. The same holds for the
    // other line below.
    if (current != 0 && current != edited->pointCount() - 1)
        return false;
    const P2D at(x, y);
    const int i = other->pointNear(at, pickRadius);
    if (i == -1 || !other->isNearPoint(i, at))
        return false;
    if (i != 0 && i != other->pointCount() - 1)
        return false;
    const int answer = promptChoice(PromptIcon::Question, parent, tr("Linien verbinden?"),
        tr("Wollen Sie die Linien verbinden?"), { tr("&Ja"), tr("&Nein") }, 1, 1);
    if (answer != 0)
        return false;
    // joinUndoable() gets no index, so the end that was hit is selected on the other line first.
    other->selectPoint(i, true);
    edited->joinUndoable(other);
    return true;
}

bool Win2D::connectPointToPoi(int x, int y, const std::vector<KtGeoObject*>& points, Path* line, double height)
{
    const int current = line->currentPointIndex();
    if (!line->isSelected() || current < 0 || points.empty())
        return false;
    // The question is created once and reused, so its names have to be cleared on each way out
    // after it has run.
    if (!linkQuestion) {
        MainWindowServices* services = mainWindowServices();
        linkQuestion.reset(services ? services->createLinePoiConnectQuestion(this) : nullptr);
        if (!linkQuestion)
            return false;
    }
    // Offers only point objects near the line's current point; with no name collected the question
    // is not shown.
    for (KtGeoObject* object : points)
        if (POI* point = asPoi(object))
            if (line->isNearPoint(current, point->mapPosition()))
                linkQuestion->addName(point->name());
    if (linkQuestion->nameCount() == 0)
        return false;
    linkQuestion->selectFirst();
    if (!linkQuestion->run()) {
        linkQuestion->clearNames();
        return false;
    }
    POI* chosen = asPoi(GeoObjectManager::instance()->findByName(linkQuestion->chosenName()));
    const bool keepPosition = linkQuestion->keepLinePosition();
    linkQuestion->clearNames();
    if (!chosen)
        return false;
    PathPoint* point = line->pointAt(current);
    // Either the point object comes to the line or the reverse. When the line keeps its position,
    // the point returns to the start of the drag and the object is placed there; otherwise the
    // point moves onto the object.
    if (keepPosition) {
        if (!dragStartSaved)
            return true;
        if (height != noHeight)
            point->setHeight(height);
        point->setLinkID(chosen->id.toUInt64());
        const P2D start(dragStartPos[0], dragStartPos[1]);
        line->movePoint(current, start);
        chosen->setMapPosition(start);
    } else {
        point->setLinkID(chosen->id.toUInt64());
        line->movePoint(current, chosen->mapPosition());
    }
    // The link is kept on both sides: the line point holds the object's id, the object the line's
    // id.
    chosen->addLinkedId(line->id);
    line->updateLinkedPointList();
    return true;
}

// --- Links ---

void Win2D::openObjectLink()
{
    if (!activeObject || !activeObject->isSelected())
        return;
    beginWaitCursor();
    QString text = activeObject->link().trimmed();
    // Without a link, a point object with drawType2D() 0 falls back on its picture file name.
    if (text.isEmpty())
        if (POI* point = asPoi(activeObject))
            if (point->drawType2D() == 0) {
                bool ok = false;
                text = point->picFileName(0, ok);
            }
    text = linkAddress(text);
    QString target;
    if (!text.isEmpty() && !browserTarget(text, target)) {
        // The wait cursor ends before the message, which waits for the user; each way out after
        // beginWaitCursor() ends it once.
        endWaitCursor();
        promptMessage(PromptIcon::Information, this, tr("Information"),
            tr("Der Verweis \"%1\" wird nicht geöffnet: nur Webseiten, Dokumente und Bilder werden "
               "geöffnet.")
                .arg(text));
        return;
    }
    // The bytes from toLocal8Bit() live only until the call returns, so the callee cannot keep the
    // pointer. An empty text opens nothing and gives no message.
    if (!text.isEmpty())
        openInBrowser(text.toLocal8Bit().constData(), 1);
    endWaitCursor();
}
