/*
 * Shows one stop of the route and turns input on its row into planner calls or signals. The member
 * index ties the row to a stop and is set by showPoint and clearPoint at each refresh, so a row
 * can stand for another stop afterwards. Moves, removals and drops change the planner first and
 * then go through changed(), which asks the panel to refresh and warns if no route was found. The
 * panel's menu actions are shared by the rows and are bound to one row while its menu is in use.
 */
#include "OrbelGUI/mainwindow/WinRoutingItem.h"

#include "OrbelGUI/mainwindow/RoutingPanelHost.h"
#include "OrbelGUI/mainwindow/WinFastSearchLineEdit.h"
#include "OrbelGUI/mainwindow/WinRouting.h"
#include "app/EightBitText.h"
#include "platform/debug/DebugOutput.h"
#include "searchrouting/engines/RoutingEngine.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDrag>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>

WinRoutingItem::WinRoutingItem(QWidget* parent, WinRouting* routingPanel)
    : QWidget(parent)
    , panel(routingPanel)
{
    setupUi(this);
    setAcceptDrops(true);
    setBackgroundRole(QPalette::Window);
    // textEdited comes only from typing, while textChanged, connected below, also fires on
    // setText; slotNameChanged therefore needs the updating flag.
    connect(leName, &QLineEdit::textEdited, this, &WinRoutingItem::slotNameEdited);
    connect(pbAddPoint, &QPushButton::clicked, this, &WinRoutingItem::slotAddPoint);
    connect(pbAddContinuesPoints, &QPushButton::clicked, this, &WinRoutingItem::slotAddContinuesPoints);
    connect(leName, &QLineEdit::textChanged, this, &WinRoutingItem::slotNameChanged);
}

void WinRoutingItem::showPoint(const RouteStop& point, int i, double distance)
{
    QPixmap icon;
    switch (point.role) {
    case RouteStop::Start:
        icon = QPixmap(QStringLiteral(":/Orbel_Icons/Orbel_Icons/flag_start_item.png"));
        break;
    case RouteStop::Destination:
        icon = QPixmap(QStringLiteral(":/Orbel_Icons/Orbel_Icons/flag_destination_item.png"));
        break;
    case RouteStop::Via: {
        icon = QPixmap(QStringLiteral(":/Orbel_Icons/Orbel_Icons/flag_yellow_item.png"));
        QPainter painter(&icon);
        QFont font = painter.font();
        font.setPixelSize(12);
        painter.setFont(font);
        // The number is the stop's index. The start has index 0, so the first via point shows 1.
        painter.drawText(QRect(8, 4, 23, 16), Qt::AlignCenter, QString::asprintf("%i", i));
        break;
    }
    default:
        break;
    }
    lbIcon->setPixmap(icon);
    // Without the flag, setText would reach slotNameChanged and start a name search at each
    // refresh.
    updating = true;
    leName->setText(fromEightBit(point.name));
    updating = false;
    // Metres become kilometres with two decimals: 1500 gives " 1.50 km".
    lbInfo->setText(QString::asprintf(" %.2lf km", distance / 1000));
    index = i;
}

void WinRoutingItem::clearPoint(int i)
{
    lbIcon->setPixmap(QPixmap());
    updating = true;
    leName->clear();
    updating = false;
    lbInfo->clear();
    // For the empty row this index equals the stop count, so a pick from it goes to the end of the
    // route.
    index = i;
}

void WinRoutingItem::slotNameEdited(const QString& text)
{
    // Route point names are kept as UTF-8; older names in Windows-1252 still read (fromEightBit).
    RoutingEngine::instance()->setStopName(index, text.toUtf8(), true);
}

void WinRoutingItem::slotNameChanged(const QString& text)
{
    if (!updating)
        emit sigNameChanged(index, text);
}

// Sends stop as false even on a second click, so "+" arms picking again and the panel checks the
// button anew.
void WinRoutingItem::slotAddPoint()
{
    emit sigAddPoint(index, false, false);
}

void WinRoutingItem::slotAddContinuesPoints()
{
    // clicked arrives after the button has switched, so an unchecked state means that the user has
    // just turned continuous picking off.
    emit sigAddPoint(index, true, !pbAddContinuesPoints->isChecked());
}

// The signal is connected directly to slotRefreshView, so the rows are up to date before the
// warning opens. The refresh reuses rows and deletes surplus ones from the end; this row is still
// used afterwards as the warning's parent.
void WinRoutingItem::changed()
{
    emit sigNeedRefreshRoutingItems();
    WinRouting::checkNoRoute(this);
}

void WinRoutingItem::slotMoveUpClicked()
{
    // The binding serves one menu choice, since after the refresh this row may show another stop.
    dropRowActions();
    RoutingEngine::instance()->moveStop(index, -1);
    changed();
}

void WinRoutingItem::slotMoveDownClicked()
{
    dropRowActions();
    RoutingEngine::instance()->moveStop(index, 1);
    changed();
}

void WinRoutingItem::slotRemoveClicked()
{
    dropRowActions();
    RoutingEngine::instance()->removeStop(index);
    changed();
}

void WinRoutingItem::slotZoomOnPoint()
{
    dropRowActions();
    RoutingEngine* engine = RoutingEngine::instance();
    // The empty last row has no stop, so there is nothing to zoom to.
    if (index < engine->stopCount() && panel && panel->host())
        panel->host()->zoomAroundPosition(engine->stopAt(index)->position);
}

// The drag starts on the press itself, and only for a row with a stop. exec() returns after the
// drop, so the target row's dropEvent and its refresh run inside this call.
void WinRoutingItem::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || index < 0 || index >= RoutingEngine::instance()->stopCount())
        return;
    auto* mime = new QMimeData;
    // QDrag needs mime data to start, but the drop does not read this text; it takes the source
    // row from the event.
    mime->setText(QString::number(index));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(frame_2->grab());
    // The picture shows only frame_2, so the grab point is converted to that frame's coordinates
    // and stays under the cursor.
    drag->setHotSpot(frame_2->mapFrom(this, event->pos()));
    drag->exec(Qt::MoveAction);
}

bool WinRoutingItem::acceptsDragFrom(const QObject* source) const
{
    // A drag from another application has a null source, which the cast turns into a refusal.
    const auto* row = qobject_cast<const WinRoutingItem*>(source);
    return row && row != this && row->parentWidget() == parentWidget();
}

void WinRoutingItem::dragEnterEvent(QDragEnterEvent* event)
{
    if (acceptsDragFrom(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void WinRoutingItem::dropEvent(QDropEvent* event)
{
    // The check has to come first, because it proves the source to be a row and makes the
    // static_cast valid.
    if (acceptsDragFrom(event->source()))
        dropFrom(static_cast<const WinRoutingItem*>(event->source()));
}

void WinRoutingItem::dropFrom(const WinRoutingItem* source)
{
    const int from = source->getIndex();
    if (from == index)
        return;
    // The second argument is a signed offset: dropping row 3 on row 1 gives -2, dropping row 0 on
    // row 2 gives 2.
    RoutingEngine::instance()->moveStop(from, index - from);
    changed();
}

void WinRoutingItem::bindRowActions()
{
    if (!panel)
        return;
    const std::pair<QAction*, void (WinRoutingItem::*)()> bindings[] = {
        { panel->actionDelRoutingPoint, &WinRoutingItem::slotRemoveClicked },
        { panel->actionMoveRoutingPointOneDown, &WinRoutingItem::slotMoveDownClicked },
        { panel->actionMoveRoutingPointOneUp, &WinRoutingItem::slotMoveUpClicked },
        { panel->actionZoomOnPoint, &WinRoutingItem::slotZoomOnPoint },
    };
    for (const auto& [action, slot] : bindings) {
        // Drops every receiver of triggered, so that the row bound before does not react as well.
        // A lasting connection to one of these four actions would be lost here.
        action->disconnect(SIGNAL(triggered(bool)));
        action->setVisible(true);
        connect(action, &QAction::triggered, this, slot);
    }
}

void WinRoutingItem::dropRowActions()
{
    if (!panel)
        return;
    for (QAction* action : { panel->actionDelRoutingPoint, panel->actionMoveRoutingPointOneDown,
             panel->actionMoveRoutingPointOneUp, panel->actionZoomOnPoint })
        action->disconnect(SIGNAL(triggered(bool)));
}

void WinRoutingItem::contextMenuEvent(QContextMenuEvent* event)
{
    debugOutput("WinRoutingItem::contextMenuEvent");
    // Must precede popup(), which returns at once; the chosen action fires later and finds this
    // row connected.
    bindRowActions();
    if (panel)
        panel->contextMenu()->popup(event->globalPos());
}
