// The 2D map window's interaction: the dispatcher of the view's mouse events, the hover, the left
// press, the answer of an object query and the keys.
#include "views/Win2D.h"

#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/KtGeoObject.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/poi/POI.h"
#include "mapdata/manager/FeatureManager.h"
#include "searchrouting/engines/RoutingEngine.h"
#include "views/Diashow.h"
#include "views/MainWindowServices.h"
#include "views/Map2DViewer.h"
#include "views/MapToolTip.h"
#include "views/SearchMarkers.h"
#include "views/Viewer2D.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

// The hover switched the view's cursor to the pointing hand and must switch it back.
bool hoverCursorSet = false;

// Reduced to Shift, Ctrl and Alt so that callers can compare with ==. With the keypad bit left in,
// Ctrl alone would not equal Qt::ControlModifier.
Qt::KeyboardModifiers currentModifiers()
{
    return QApplication::keyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

POI* asPoi(KtGeoObject* object)
{
    return object && object->type() == GEO_POI ? static_cast<POI*>(object) : nullptr;
}

Path* asPath(KtGeoObject* object)
{
    return object && object->type() == GEO_PATH ? static_cast<Path*>(object) : nullptr;
}

// The one selected object when it is a line, else null.
Path* singleSelectedLine()
{
    const QList<KtGeoObject*> selected = GeoObjectManager::instance()->selectedObjects();
    return selected.size() == 1 ? asPath(selected.first()) : nullptr;
}

} // namespace

QPoint Win2D::lastPixel() const
{
    return viewer->lastMousePosition();
}

void Win2D::setViewCursor(Qt::CursorShape shape)
{
    viewer->setCursor(shape);
}

Qt::CursorShape Win2D::viewCursor() const
{
    return viewer->cursor().shape();
}

// The codes in type as treated here: 0 is the left press, 1 ends a gesture, 2 is a move, 3 opens
// the object's link. Codes 4 and 5 collapse spread objects and otherwise reach only gestureStep(),
// 5 with Shift after showing feature information.
void Win2D::slotMapMouseEvent(int x, int y, int type)
{
    GeoObjectManager* manager = GeoObjectManager::instance();
    // While objects are spread the event is used up by collapsing them, before the position, the
    // modifier flags or a gesture can change.
    if ((type == 4 || type == 5) && manager->displayOffsetsActive()) {
        spreadObjects(x, y, false);
        return;
    }
    lastMapPos[0] = x;
    lastMapPos[1] = y;
    if (type == 2) {
        readout.x = x;
        readout.y = y;
    }
    updatePositionReadout();
    const Qt::KeyboardModifiers modifiers = currentModifiers();
    // Each flag means that key and no other of the three: Ctrl+Shift leaves all three false.
    // selectPathPoint() reads them later in the same event.
    ctrlOnly = modifiers == Qt::ControlModifier;
    shiftOnly = modifiers == Qt::ShiftModifier;
    altOnly = modifiers == Qt::AltModifier;

    switch (type) {
    case 2:
        // hover() picks anew and so resets activeObject, which would lose the object in the middle
        // of a drag. A grabbed line point still has dragState 0 here; gestureStep() turns it into
        // a drag after this hover.
        if (dragState == 0)
            hover(x, y);
        gestureStep(x, y, type);
        break;
    case 3:
        openObjectLink();
        return;
    case 5:
        if (shiftOnly)
            showFeatureInfo(x, y);
        gestureStep(x, y, type);
        break;
    case 0:
        leftPress(x, y);
        break;
    default:
        gestureStep(x, y, type);
        break;
    }
    updateToolChecks();
}

// First settles what leftPress() left open, the pending pick and the grabbed point, then passes
// moves and releases to the handler of the running gesture.
void Win2D::gestureStep(int x, int y, int type)
{
    if (gesture == GestureDrag) {
        clearPoiHighlights();
        updateFading(true);
    }
    Path* line = asPath(activeObject);
    if (line && !line->isLocked() && type == 1) {
        // leftPress() only notes a press on a line with two or more selected points, as picking at
        // once could change the group before it is dragged. A release without a drag carries the
        // pick out here; -10000 means none is pending.
        if (gesture != GestureDrag && pendingPick[0] != -10000) {
            selectPathPoint(line, pendingPick[0], pendingPick[1]);
            pendingPick[0] = pendingPick[1] = -10000;
        }
        pointGrabbed = false;
    } else if (type == 2 && pointGrabbed) {
        // The switch below handles this same move as the first step of the drag:
        // dragCurrentPoint() finds dragState 1 and raises it to 2.
        gesture = GestureDrag;
        dragState = 1;
        pointGrabbed = false;
    }
    if (type != 1 && type != 2)
        return;
    const bool move = type == 2;
    switch (gesture) {
    case GestureZoomIn:
        move ? trackZoomRect() : finishZoomIn();
        break;
    case GestureZoomOut:
        move ? trackZoomRect() : finishZoomOut();
        break;
    case GestureDistance:
        move ? updateDistanceReadout() : finishDistance();
        break;
    case GestureDrag:
        move ? dragCurrentPoint(x, y) : dropActiveObject(x, y);
        break;
    case GestureSelect:
        move ? trackSelectRect() : finishSelectionRect();
        break;
    default:
        break;
    }
}

void Win2D::hover(int x, int y)
{
    if (GeoObjectManager::instance()->displayOffsetsActive() && !spreadArea.contains(P2D(x, y)))
        spreadObjects(x, y, false);
    // The answer must reach slotGetSelectedDrawables2D() before this call returns, because
    // activeObject is read right below. Over a queued connection it would still be null.
    requestPick(x, y);
    if (fadeActive)
        clearPoiHighlights();
    updateFading(false);

    if (!activeObject) {
        // With the flag unset the cursor was set elsewhere, such as the cross shown for Ctrl, and
        // stays.
        if (hoverCursorSet) {
            setViewCursor(Qt::ArrowCursor);
            hoverCursorSet = false;
        }
        if (FeatureManager::instance()->hitTest(x, y) != 0) {
            showFeatureTip(x, y);
            return;
        }
        const QPoint at = lastPixel();
        toolTip->showPoiTip(at.x(), at.y(), SearchMarkers::instance()->pick(P2D(x, y)), 1);
        return;
    }
    showObjectTip(activeObject, x, y);
}

void Win2D::showObjectTip(KtGeoObject* object, int x, int y)
{
    // Replaces the plain arrow only. Another cursor is kept and hoverCursorSet stays as it was, so
    // hover() does not take back what was not set here.
    const auto pointingHand = [this] {
        if (viewCursor() == Qt::ArrowCursor) {
            setViewCursor(Qt::PointingHandCursor);
            hoverCursorSet = true;
        }
    };
    QString text;
    if (POI* point = asPoi(object)) {
        pointingHand();
        bool ok = false;
        text = point->drawType2D() == 1 ? point->text(0, ok) : point->name();
    } else if (Path* line = asPath(object)) {
        // With one point selected, a press grabs the current point only, so the hand appears only
        // there. The tip itself does not depend on it.
        if (line->isNearPoint(line->currentPointIndex(), P2D(x, y)))
            pointingHand();
        MainWindowServices* services = mainWindowServices();
        PathEditing* editing = services ? services->pathEditing() : nullptr;
        if (editing && editing->isLineCurrent()) {
            // While points are added to this line its tip would stand in the way.
            if (editing->currentObject() == line && editing->isAddModeOn())
                return;
            text = line->name();
        } else if (line->drawType() == 7) {
            QString pointName;
            if (line->isCurrentRoute())
                text = line->name();
            else if (line->takeFlaggedRoutingPointName(pointName))
                text = pointName;
            else
                text = line->name();
        } else {
            text = line->name();
        }
    } else {
        text = object->name();
    }
    const QPoint at = lastPixel();
    toolTip->showPoiTip(at.x(), at.y(), text, 1);
}

// Adds to the selection; callers clear it first where that is wanted. The object is selected
// before the signal, so listeners already find the new state.
void Win2D::selectAndFocus(KtGeoObject* object)
{
    GeoObjectManager* manager = GeoObjectManager::instance();
    object->setSelected(true);
    manager->sendSigSelectionChanged();
    manager->slotFocusOnObject(object);
    if (MainWindowServices* services = mainWindowServices())
        services->slotUpdate3D();
    viewer->refresh();
}

// Works in two stages: with ToolSelect the press picks, selects, grabs or starts a rectangle, and
// the switch at the end only has work for the other tools.
void Win2D::leftPress(int x, int y)
{
    GeoObjectManager* manager = GeoObjectManager::instance();
    const Qt::KeyboardModifiers modifiers = currentModifiers();
    const QPoint press = lastPixel();
    // Uses the activeObject left by the last pick, since requestPick() below resets it.
    if (gesture == GestureIdle || gesture == GestureSelect)
        grabPoi(x, y);

    if (tool == ToolSelect) {
        requestPick(x, y);
        // Collapsing empties candidates and may replace activeObject, so startRectangle can only
        // be decided after it.
        if (manager->displayOffsetsActive())
            spreadObjects(x, y, false);
        bool startRectangle = !activeObject;
        if (activeObject && !activeObject->isSelected()) {
            if (!ctrlHeld)
                clearSelection();
            // One candidate is selected at once. With two or more under the mouse the choice is
            // open, so they are spread and none is selected yet.
            if (candidates.size() < 2)
                selectAndFocus(activeObject);
            else
                spreadObjects(x, y, true);
        } else if (activeObject) {
            Path* line = asPath(activeObject);
            if (ctrlHeld && !line) {
                activeObject->setSelected(false);
            } else if (line && !line->isLocked() && line->drawType() != 7) {
                // The number of selected points decides: with none, the press selects one; with
                // one, pressing the current point grabs it; with several, the pick waits in
                // pendingPick for the release.
                const int selectedPoints = line->selectedPointCount();
                if (selectedPoints == 0) {
                    selectPathPoint(line, x, y);
                } else if (selectedPoints == 1) {
                    pointGrabbed = selectPathPoint(line, x, y);
                } else {
                    pendingPick[0] = x;
                    pendingPick[1] = y;
                    const int i = line->pointNear(P2D(x, y), pickRadius);
                    // A press on a selected point of the group also grabs it. A move then drags
                    // the group, while a release without a move runs the pending pick.
                    if (i != -1 && line->isNearPoint(i, P2D(x, y)) && line->isPointSelected(i)) {
                        line->selectPoint(i, false);
                        viewer->refresh();
                        pointGrabbed = true;
                    }
                }
            } else if (POI* point = asPoi(activeObject)) {
                if (!point->isLocked()) {
                    // Nothing moves yet: dragState 1 is a press, and dragCurrentPoint() raises it
                    // to 2 with the first move.
                    gesture = GestureDrag;
                    dragState = 1;
                }
            }
        }
        if (startRectangle) {
            if (!ctrlHeld) {
                clearSelection();
                manager->sendSigSelectionChanged();
            }
            // Ctrl is allowed, so a rectangle can add to the selection, which was not cleared
            // above in that case.
            if (!(modifiers & (Qt::ShiftModifier | Qt::AltModifier))) {
                dragState = 1;
                gesture = GestureSelect;
                // Equal corners mark a click: finishSelectionRect() selects nothing if no move has
                // changed the end.
                selectRectStart = selectRectEnd = press;
            }
        }
    }

    const bool plain = !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    switch (tool) {
    case ToolZoomIn:
    case ToolZoomOut:
        if (plain) {
            dragState = 1;
            gesture = tool == ToolZoomIn ? GestureZoomIn : GestureZoomOut;
            zoomRectStart = zoomRectEnd = press;
        }
        break;
    case ToolDistance:
        // The start is kept in pixels and converted at each update. Its text is frozen here;
        // positionText is current, as slotMapMouseEvent() refreshed it before this call.
        dragState = 1;
        gesture = GestureDistance;
        distanceStart[0] = press.x();
        distanceStart[1] = press.y();
        viewer->setCircle(P2D(press.x(), press.y()), P2D(press.x(), press.y()));
        distanceStartText = positionText;
        break;
    case ToolArea:
        // Only the first press sets 1, on which addAreaPoint() shows the polygon and sets 2. Later
        // presses find 2 and just add points.
        if (dragState == 0)
            dragState = 1;
        gesture = GestureArea;
        addAreaPoint();
        break;
    case ToolPick:
        emit sig2DPointPicked(P2D(x, y));
        break;
    default:
        break;
    }
}

// Answers the queries emitted by requestPick() and linkDroppedPoint(): refills candidates and
// chooses activeObject from them.
void Win2D::slotGetSelectedDrawables2D(std::vector<DrawableObject*> drawables)
{
    GeoObjectManager* manager = GeoObjectManager::instance();
    RoutingEngine* routing = RoutingEngine::instance();
    const bool spread = manager->displayOffsetsActive();
    candidates.clear();
    for (DrawableObject* drawable : drawables) {
        if (!drawable)
            continue;
        KtGeoObject* object = manager->findByDrawable(drawable);
        if (!object)
            object = routing->flagForDrawable(drawable);
        // While point objects are spread only the spread ones can be chosen.
        if (!object || (spread && !object->isDisplayOffsetShown()))
            continue;
        candidates.push_back(object);
    }
    // The last selected candidate wins: of A, B selected and C selected, it is C. Without one, the
    // first candidate is taken only if activeObject is null. requestPick() clears it beforehand;
    // linkDroppedPoint() does not, so the dropped object can stay active.
    KtGeoObject* selected = nullptr;
    for (KtGeoObject* candidate : candidates)
        if (candidate->isSelected())
            selected = candidate;
    if (selected)
        activeObject = selected;
    else if (!activeObject && !candidates.empty())
        activeObject = candidates.front();
}

// The first chain handles single keys, the second part goes by modifiers, and a key can run
// through both: plain End sets the height limit view and then zooms by 2000.
void Win2D::keyPressEvent(QKeyEvent* event)
{
    if (!Diashow::instance()->stopped)
        QApplication::sendEvent(viewer, event);
    // Keys this window does not take go on to its parent.
    event->ignore();
    if (event->type() != QEvent::KeyPress || !interactive)
        return;
    viewer->setTileLoading(true);
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers
        = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    QWidget* mainWindow = mainWindowServices() ? mainWindowServices()->mainWindowWidget() : nullptr;

    if (key == Qt::Key_A && modifiers == Qt::ControlModifier) {
        for (KtGeoObject* object : GeoObjectManager::instance()->selectedObjects())
            if (Path* line = asPath(object))
                line->selectAllPoints();
        viewer->refresh();
        event->accept();
    } else if (key == Qt::Key_Escape) {
        if (tool == ToolArea) {
            viewer->setPolygonVisible(true);
            viewer->refresh();
        }
        event->accept();
        if (tool == ToolSelect)
            QApplication::sendEvent(viewer, event);
        else if (mainWindow)
            QApplication::sendEvent(mainWindow, event);
    } else if (key == Qt::Key_Delete) {
        if (mainWindow)
            QApplication::sendEvent(mainWindow, event);
    } else if (key == Qt::Key_Control) {
        if (tool == ToolSelect) {
            // ctrlHeld is read by leftPress() and cleared in keyReleaseEvent(), which also takes
            // back the cross.
            event->accept();
            setViewCursor(Qt::CrossCursor);
            ctrlHeld = true;
        }
    } else if (key == Qt::Key_Home || key == Qt::Key_End) {
        viewer->mapViewer()->setHeightLimitView(key == Qt::Key_End);
        viewer->refresh();
        event->accept();
    }

    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    if (!shift && !ctrl && !(modifiers & Qt::AltModifier)) {
        switch (key) {
        case Qt::Key_Up:
            viewer->panBy(0, 10);
            break;
        case Qt::Key_Down:
            viewer->panBy(0, -10);
            break;
        case Qt::Key_Right:
            viewer->panBy(-10, 0);
            break;
        case Qt::Key_Left:
            viewer->panBy(10, 0);
            break;
        case Qt::Key_PageUp:
            viewer->zoomBy(-20);
            break;
        case Qt::Key_PageDown:
            viewer->zoomBy(20);
            break;
        case Qt::Key_Home:
            viewer->zoomBy(-2000);
            break;
        case Qt::Key_End:
            viewer->zoomBy(2000);
            break;
        default:
            return;
        }
        event->accept();
    } else if (ctrl && shift) {
        if (key != Qt::Key_Right && key != Qt::Key_Left)
            return;
        if (Path* line = singleSelectedLine()) {
            const int current = line->currentPointIndex();
            const int target = key == Qt::Key_Right ? current + 1 : current - 1;
            // There is no wrap at the ends. Without the test of current, -1 with Right would give
            // target 0 and pass as a point.
            if (current >= 0 && target >= 0 && target < line->pointCount()) {
                // Stepping back onto a selected point shrinks the selection: from 4 to a selected
                // 3, point 4 is toggled first. If 3 is unselected, 4 stays and the selection
                // grows.
                if (line->isPointSelected(target))
                    line->togglePointSelection(current);
                line->selectPoint(target, false);
            }
        }
        viewer->refresh();
        event->accept();
    } else if (ctrl) {
        switch (key) {
        case Qt::Key_Insert: {
            Path* line = singleSelectedLine();
            if (line && line->selectedPointCount() == 1) {
                if (MainWindowServices* services = mainWindowServices())
                    services->quickLinkTextPoint();
                viewer->refresh();
            }
            event->accept();
            break;
        }
        case Qt::Key_Up:
            viewer->zoomBy(-20);
            break; // left unaccepted
        case Qt::Key_Down:
            viewer->zoomBy(20);
            break;
        case Qt::Key_Right:
        case Qt::Key_Left:
            if (Path* line = singleSelectedLine()) {
                const int current = line->currentPointIndex();
                const int target = key == Qt::Key_Right ? current + 1 : current - 1;
                if (current >= 0 && target >= 0 && target < line->pointCount())
                    line->selectPoint(target, true);
                viewer->refresh();
            }
            event->accept();
            break;
        default:
            break;
        }
    } else if (shift && !ctrl) {
        switch (key) {
        case Qt::Key_Up:
            viewer->panBy(0, 1);
            break;
        case Qt::Key_Down:
            viewer->panBy(0, -1);
            break;
        case Qt::Key_Right:
            viewer->panBy(-1, 0);
            break;
        case Qt::Key_Left:
            viewer->panBy(1, 0);
            break;
        case Qt::Key_PageUp:
            viewer->zoomBy(-1);
            break;
        case Qt::Key_PageDown:
            viewer->zoomBy(1);
            break;
        default:
            return;
        }
        event->accept();
    }
}

void Win2D::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Control || !interactive)
        return;
    event->accept();
    // A hand set by a drag in the meantime is kept.
    if (viewCursor() == Qt::CrossCursor)
        setViewCursor(Qt::ArrowCursor);
    ctrlHeld = false;
    ctrlOnly = false;
}
