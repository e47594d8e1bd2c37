/*
 * Connects map clicks, buttons, menu actions and planner events to calls on the one RoutingEngine,
 * then redraws from it through slotRefreshView. A pick takes two steps: slotAddPoint stores the
 * row and mode in insertIndex, continuous and picking, and slotProcess2DPickPoint uses them when
 * the map position arrives. Deleting, picking and moving a point share one order: change the
 * planner, refresh, end the wait cursor, then let checkNoRoute warn. Progress arrives as events in
 * customEvent, which drives the progress dialog. The host may be null, so calls to it are guarded.
 */
#include "OrbelGUI/mainwindow/WinRouting.h"

#include "OrbelGUI/mainwindow/RoutingPanelHost.h"
#include "OrbelGUI/mainwindow/WinRoutingItem.h"
#include "OrbelGUI/mainwindow/WinRoutingItems.h"
#include "OrbelGUI/mainwindow/WinRoutingOptions.h"
#include "app/Prompt.h"
#include "app/ShellUtilities.h"
#include "app/VersionControl.h"
#include "geometry/base/BBox2D.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"
#include "platform/debug/DebugOutput.h"
#include "searchrouting/engines/RoutingEngine.h"
#include "searchrouting/engines/RoutingEngineEvent.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFrame>
#include <QGridLayout>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

WinRouting::WinRouting(QWidget* page, RoutingPanelHost* host)
    : QWidget(page)
    , panelHost(host)
{
    setupUi(this);
    connect(tbEndRouting, &QToolButton::clicked, this, &WinRouting::slotClickedEndRouting);
    connect(tbClearRouting, &QToolButton::clicked, this, &WinRouting::slotClickedClearRouting);
    connect(tbParameter, &QToolButton::toggled, this, &WinRouting::slotShowRoutingOptions);
    GeoObjectManager* objects = GeoObjectManager::instance();
    connect(objects, &GeoObjectManager::sigDeletingPath, this, &WinRouting::slotDeletingPath);
    connect(objects, &GeoObjectManager::sigUndoOccured, this, &WinRouting::slotUndoOccured);

    auto* grid = new QGridLayout(frRoutingItems);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    scroll = new QScrollArea(frRoutingItems);
    grid->addWidget(scroll, 0, 0);
    items = new WinRoutingItems(scroll, this);
    scroll->setWidget(items);
    // The list sets its own height in setPointCount and gets its width from fitPointList, so the
    // scroll area must not resize it.
    scroll->setWidgetResizable(false);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(items, &WinRoutingItems::sigRefreshView, this, &WinRouting::slotRefreshView);
    connect(items, &WinRoutingItems::sigNameSelected, this, &WinRouting::slotNameSelected);

    optionsPane = new WinRoutingOptions(this);
    optionsPane->hide();
    verticalLayout->insertWidget(1, optionsPane);
    tbParameter->setVisible(VersionControl::instance()->routingOptions());
    enabled = true;
    slotSetRoutingEnabled(true);

    progress = new QProgressDialog(this);
    progress->setModal(true);
    // With auto-close on, reset() would hide the dialog, and with auto-reset on, reaching 100
    // would reset it. Both are off so that it stays open from one segment to the next until
    // Finished closes it.
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->cancel(); // no automatic showing: the planner's events open it
    progress->hide();
    connect(progress, &QProgressDialog::canceled, this, &WinRouting::slotProgressCanceled);
    // customEvent uses the progress dialog, so the dialog must exist before the planner gets this
    // panel as its receiver.
    RoutingEngine::instance()->setReceiver(this);

    menu = new QMenu(this);
    menu->addAction(actionZoomOnPoint);
    menu->addAction(actionZoomOnPath);
    menu->addSeparator();
    menu->addAction(actionDelRoutingPoint);
    menu->addAction(actionDelAllRoutingPoints);
    menu->addSeparator();
    menu->addAction(actionMoveRoutingPointOneUp);
    menu->addAction(actionMoveRoutingPointOneDown);
    menu->addSeparator();
    menu->addAction(actionRoutingOptions);
    menu->addSeparator();
    menu->addAction(actionEndRouting);
    // The actions for a single point (zoom, delete, move up and down) get no connection here. The
    // row whose menu opens binds them to itself in bindRowActions.
    connect(actionDelAllRoutingPoints, &QAction::triggered, this, &WinRouting::slotClickedClearRouting);
    connect(actionRoutingOptions, &QAction::triggered, this, &WinRouting::slotShowRoutingOptions_Menu);
    connect(actionEndRouting, &QAction::triggered, this, &WinRouting::slotClickedEndRouting);
    connect(actionZoomOnPath, &QAction::triggered, this, &WinRouting::slotZoomOnPath);
}

WinRouting::~WinRouting()
{
    // Undoes the registration of the constructor, so that the planner does not keep a pointer to a
    // destroyed panel.
    RoutingEngine* engine = RoutingEngine::instance();
    engine->setReceiver(nullptr);
}

void WinRouting::checkNoRoute(QWidget* parent)
{
    if (RoutingEngine::instance()->noRouteFound())
        promptMessage(PromptIcon::Warning, parent, QStringLiteral("Routing"),
            QStringLiteral("Es wurde keine passende Route gefunden!"), QMessageBox::Ok);
}

void WinRouting::uncheckAllAdd()
{
    items->uncheckAllAddContinuous();
    items->uncheckAllAddPoint();
}

// Only the width follows the viewport, which keeps the rows as wide as the visible area without a
// horizontal scroll bar. The height stays as setPointCount computed it.
void WinRouting::fitPointList()
{
    items->resize(scroll->viewport()->width(), items->height());
}

// Brings rows, buttons and host in line with the planner. setPointCount comes first because it
// creates the rows that the loop fills; it makes one more than there are stops and empties that
// last one.
void WinRouting::slotRefreshView()
{
    RoutingEngine* engine = RoutingEngine::instance();
    const int n = engine->stopCount();
    items->setPointCount(n);
    fitPointList();
    double distance = 0.0;
    for (int i = 0; i < n; ++i) {
        const RouteStop* point = engine->stopAt(i);
        if (!point)
            continue;
        items->row(i)->showPoint(*point, i, distance);
        // Added after the row is shown, so a row gets the sum of the legs before it: legs of 1200
        // and 800 metres give 0, 1200 and 2000 for three stops.
        distance += point->legLength;
    }
    slotSetRoutingEnabled(true);
    if (panelHost)
        panelHost->routeChanged();
}

// The commands are active only if both the argument and the member enabled are true, so the
// constructor sets enabled before its first call. The host also gets the stop count.
void WinRouting::slotSetRoutingEnabled(bool on)
{
    const int n = RoutingEngine::instance()->stopCount();
    const bool active = on && enabled;
    tbParameter->setEnabled(active);
    tbEndRouting->setEnabled(active);
    if (panelHost)
        panelHost->setRoutingCommandsEnabled(active, n);
}

// Leaves the host's modes and its current page alone, whereas slotClickedEndRouting resets the
// modes and switches to the object page.
void WinRouting::slotEndRouting()
{
    picking = false;
    continuous = false;
    uncheckAllAdd();
    RoutingEngine::instance()->finishEditing();
    slotRefreshView();
}

void WinRouting::slotClickedEndRouting()
{
    beginWaitCursor();
    if (panelHost) {
        panelHost->resetPathEditModes();
        panelHost->resetToolModes();
    }
    picking = false;
    uncheckAllAdd();
    RoutingEngine::instance()->finishEditing();
    slotRefreshView();
    if (panelHost)
        panelHost->showObjectPage();
    endWaitCursor();
}

void WinRouting::slotClickedClearRouting()
{
    if (panelHost)
        panelHost->resetPathEditModes();
    RoutingEngine::instance()->clearRoute();
    slotRefreshView();
}

void WinRouting::slotSwitchProduct()
{
    optionsPane->buildParameters();
    slotRefreshView();
}

// Does nothing without a routing path or while no flag is selected.
void WinRouting::slotDeleteSelectedPoint()
{
    RoutingEngine* engine = RoutingEngine::instance();
    if (!engine->routingPath() || engine->selectedFlags().empty())
        return;
    beginWaitCursor();
    engine->removeSelectedStop();
    slotRefreshView();
    endWaitCursor();
    // Runs after endWaitCursor, so that the message box does not open under the wait cursor.
    checkNoRoute(this);
}

void WinRouting::slotAddPoint(int row, bool continuousPicking, bool stop)
{
    picking = !stop;
    continuous = continuousPicking;
    // Holds the index of the stop before the new one: row 0 gives -1 and row 2 gives 1.
    // slotProcess2DPickPoint adds the 1 again.
    insertIndex = row - 1;
    if (panelHost) {
        panelHost->resetPathEditModes();
        panelHost->activatePicking(picking);
    }
    // Single and continuous picking exclude each other, so the buttons of the other mode are
    // cleared before this row's button is checked. Stopping clears both kinds.
    if (stop) {
        uncheckAllAdd();
    } else if (continuous) {
        items->uncheckAllAddPoint();
        items->checkAddContinuousOnly(row);
    } else {
        items->uncheckAllAddContinuous();
        items->checkAddPointOnly(row);
    }
}

void WinRouting::slotProcess2DPickPoint(P2D position)
{
    if (!picking)
        return;
    beginWaitCursor();
    RoutingEngine* engine = RoutingEngine::instance();
    if (!engine->routingPath() && panelHost)
        panelHost->createRoutingPath();
    // With three stops, k = 0 sets the start, k = 3 the destination, and 1 or 2 inserts a via
    // point at that place. On an empty route k = 0 also equals the stop count, so the start has to
    // be tested first.
    const int k = insertIndex + 1;
    if (k == 0)
        engine->setStart(position);
    else if (k == engine->stopCount())
        engine->setDestination(position);
    else
        engine->insertVia(k, position);
    slotRefreshView();
    if (continuous) {
        // Picking from an empty route begins at -1; once the start is the only stop, the index
        // becomes 0, so the next click has k = 1 and sets the destination. In front of a longer
        // route it stays at -1, and further clicks go to setStart again.
        if (insertIndex >= 0 || engine->stopCount() == 1)
            ++insertIndex;
        // The refresh above has already fitted the rows to the new stop count, so the row for the
        // next point exists.
        items->checkAddContinuousOnly(insertIndex + 1);
    } else {
        picking = false;
        if (panelHost)
            panelHost->resetToolModes();
        uncheckAllAdd();
    }
    endWaitCursor();
    checkNoRoute(this);
}

void WinRouting::slotPoiPositionChanged()
{
    beginWaitCursor();
    RoutingEngine::instance()->moveSelectedStopToFlag();
    slotRefreshView();
    endWaitCursor();
    checkNoRoute(this);
}

void WinRouting::slotShowRoutingOptions(bool show)
{
    if (show) {
        optionsPane->setVisible(true);
        optionsPane->setFocus();
        optionsPane->scrollArea()->viewport()->resize(optionsPane->frameContent->size());
        return;
    }
    // Takes the focus out of the options before the reroute, so that no field there is still being
    // edited.
    setFocus();
    if (optionsPane->isVisible())
        optionsPane->slotReroute();
    // Unchecking a button that is still checked emits toggled and enters this slot again; busy
    // marks that time for the pane. If the button's own toggle led here, it is already unchecked
    // and setChecked does nothing.
    optionsPane->busy = true;
    tbParameter->setChecked(false);
    optionsPane->busy = false;
    optionsPane->hide();
}

void WinRouting::slotShowRoutingOptions_Menu()
{
    // Goes through the button, whose toggled signal calls slotShowRoutingOptions, so that button
    // and pane change together.
    tbParameter->toggle();
}

void WinRouting::slotProgressCanceled()
{
    RoutingEngine::instance()->cancel();
}

void WinRouting::slotNameSelected()
{
    if (panelHost)
        panelHost->resetToolModes();
    picking = false;
    uncheckAllAdd();
}

void WinRouting::slotZoomOnPath()
{
    Path* path = RoutingEngine::instance()->routingPath();
    // A path with fewer than two points has no extent to zoom to.
    if (!path || path->pointCount() < 2 || !panelHost)
        return;
    const BBox2D box = path->boundingBox();
    // The corners are cut to whole numbers towards zero: 12.7 becomes 12 and -3.9 becomes -3.
    panelHost->zoomToRectangle(
        BBox2D(P2D(std::trunc(box.min.x), std::trunc(box.min.y)), P2D(std::trunc(box.max.x), std::trunc(box.max.y))));
}

void WinRouting::editRoutingPath(Path* path)
{
    RoutingEngine::instance()->editPath(path);
    // Reset first, so that a parameter the new path does not store does not keep the value of the
    // previous path. With a null path the pane stays at its reset values.
    optionsPane->resetValues();
    if (path) {
        for (int i = 0; i < path->routingParameterCount(); ++i) {
            QString key;
            int value = 0;
            if (path->routingParameter(i, key, value))
                optionsPane->setValue(key.toLocal8Bit(), value);
        }
    }
    slotRefreshView();
}

void WinRouting::slotDeletingPath(Path* path)
{
    // Only the routing line's own deletion changes the route: refreshing for every line redrew the
    // map once per deleted line, and deleting or undoing thousands of lines took minutes.
    if (!path || path != RoutingEngine::instance()->routingPath())
        return;
    editRoutingPath(nullptr);
    slotRefreshView();
}

void WinRouting::slotUndoOccured(KtGUID id)
{
    Path* path = RoutingEngine::instance()->routingPath();
    // An undo is reported by id, and only the routing path's own id matters here. The path is then
    // handed to the planner again and its stored parameters are read anew.
    if (path && path->id == id) {
        editRoutingPath(path);
        slotRefreshView();
    }
}

void WinRouting::resetPointPicking(bool resetTools)
{
    if (resetTools && panelHost)
        panelHost->resetToolModes();
    picking = false;
    uncheckAllAdd();
}

void WinRouting::customEvent(QEvent* event)
{
    if (event->type() != RoutingEngineEvent::eventType) {
        QWidget::customEvent(event);
        return;
    }
    const auto* update = static_cast<RoutingEngineEvent*>(event);
    switch (update->kind) {
    case RoutingEngineEvent::Started:
        // The maximum and the dialog are cleared together, so a new calculation does not start at
        // the bar position of the last one.
        progressMaximum = 0;
        progress->reset();
        progress->show();
        break;
    case RoutingEngineEvent::Progress:
        // Segments count from 0, so segment 0 of 3 reads "Segment 1 von 3".
        progress->setWindowTitle(QString::asprintf("Segment %i von %i", update->segment + 1, update->segmentCount));
        // Without a total there is no percentage and no division; the bar stays where it is.
        if (update->total > 0) {
            const auto percent = static_cast<std::int32_t>((update->total - update->remaining) / update->total * 100);
            // The bar does not run backwards within a segment: after 55, a computed 40 leaves it
            // at 55.
            if (percent > progressMaximum)
                progressMaximum = percent;
            // setValue on a modal QProgressDialog processes pending events, so other slots of this
            // panel can run inside this call.
            progress->setValue(progressMaximum);
        }
        break;
    case RoutingEngineEvent::Finished: {
        // Closing the dialog emits canceled(), which would cancel the next calculation when this
        // event reaches the panel while that one runs.
        const QSignalBlocker quiet(progress);
        progress->close();
        break;
    }
    case RoutingEngineEvent::SegmentAfresh:
        // Without this the new segment's bar would stand still until it passed the previous
        // segment's maximum.
        progressMaximum = 0;
        progress->reset();
        break;
    default:
        break;
    }
}

void WinRouting::contextMenuEvent(QContextMenuEvent* event)
{
    debugOutput("WinRouting::contextMenuEvent");
    for (QWidget* w = childAt(event->pos()); w; w = w->parentWidget()) {
        if (w == items || w == scroll || w == scroll->viewport() || w == frRoutingItems) {
            // The menu is shared with the rows. A click beside them has no point to act on, so the
            // actions for one point are hidden; bindRowActions shows them again.
            for (QAction* rowAction : { actionDelRoutingPoint, actionMoveRoutingPointOneDown,
                     actionMoveRoutingPointOneUp, actionZoomOnPoint })
                rowAction->setVisible(false);
            menu->popup(event->globalPos());
            return;
        }
        if (w == this)
            break;
    }
}

void WinRouting::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    slotRefreshView();
    fitPointList();
}

// The route may have changed while the page was hidden, so the rows are filled again each time it
// appears.
void WinRouting::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    slotRefreshView();
    fitPointList();
}
