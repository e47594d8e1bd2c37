/*
 * Keeps the rows of the route list and runs the name search behind their fields. Typing in a row
 * makes slotNameChanged start a search; its answer comes back as an event to customEvent, which
 * fills the one popup shared by the rows, and slotSelectName turns the chosen entry into a stop.
 * searchRequest identifies the search whose answer is still wanted, activeRow the row that asked,
 * and results holds the candidates to which the popup's entries refer by index. These three must
 * fit together for a selection to be correct.
 */
#include "OrbelGUI/mainwindow/WinRoutingItems.h"

#include "OrbelGUI/mainwindow/RoutingPanelHost.h"
#include "OrbelGUI/mainwindow/WinFastSearchLineEdit.h"
#include "OrbelGUI/mainwindow/WinFastSearchPopup.h"
#include "OrbelGUI/mainwindow/WinRouting.h"
#include "OrbelGUI/mainwindow/WinRoutingItem.h"
#include "app/ShellUtilities.h"
#include "geoobjects/coords/CoordManager.h"
#include "platform/debug/DebugOutput.h"
#include "searchrouting/engines/RoutingEngine.h"
#include "searchrouting/engines/SearchEngineEventV5.h"
#include "searchrouting/engines/SearchEngineV5.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int rowHeight = 64;
// Also the limit for placing the popup: with less room than this below the field, it opens above.
constexpr int popupHeight = 300;

// A null widget counts as outside, which lets slotFocusChanged pass its arguments on unchecked.
bool inside(const QWidget* widget, const QWidget* container)
{
    return widget && (widget == container || container->isAncestorOf(widget));
}

} // namespace

WinRoutingItems::WinRoutingItems(QWidget* parent, WinRouting* routingPanel)
    : QWidget(parent)
    , panel(routingPanel)
    , popup(std::make_unique<WinFastSearchPopup>())
{
    layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(1);
    connect(popup.get(), &WinFastSearchPopup::onSelect, this, &WinRoutingItems::slotSelectName);
    // Watches the focus of the whole application, because the popup has to react when the focus
    // moves between widgets outside this list.
    connect(qApp, &QApplication::focusChanged, this, &WinRoutingItems::slotFocusChanged);
}

WinRoutingItems::~WinRoutingItems()
{
    // The search was given the address of searchRequest and this object as receiver, and neither
    // may be used once the list is gone.
    SearchEngineV5::instance()->cancel(searchRequest);
}

// Keeps n + 1 rows, adding and deleting at the end, and clears only the last; the caller fills the
// others. Two stops give three rows and a height of 192.
void WinRoutingItems::setPointCount(int n)
{
    while (rowCount() < n + 1) {
        auto* added = new WinRoutingItem(this, panel);
        layout->addWidget(added);
        // The popup belongs to this list, and the fields only borrow it.
        added->leName->popup = popup.get();
        if (panel) {
            connect(added, &WinRoutingItem::sigNeedRefreshRoutingItems, panel, &WinRouting::slotRefreshView);
            connect(added, &WinRoutingItem::sigAddPoint, panel, &WinRouting::slotAddPoint);
        }
        connect(added, &WinRoutingItem::sigNameChanged, this, &WinRoutingItems::slotNameChanged);
        connect(added->leName, &QLineEdit::returnPressed, this, &WinRoutingItems::slotSelectName);
        added->show();
        rows.push_back(added);
    }
    while (rowCount() > n + 1) {
        WinRoutingItem* last = rows.back();
        // Removed from rows before the delete, so that code running during it, such as
        // slotFocusChanged, no longer finds the row.
        rows.pop_back();
        layout->removeWidget(last);
        delete last;
    }
    rows[n]->clearPoint(n);
    // The row that asked for a search may have been deleted; -1 makes customEvent and
    // slotSelectName ignore its answer.
    if (activeRow >= rowCount())
        activeRow = -1;
    resize(width(), rowHeight * rowCount());
}

void WinRoutingItems::uncheckAllAddPoint()
{
    for (WinRoutingItem* r : rows)
        r->pbAddPoint->setChecked(false);
}

void WinRoutingItems::checkAddPointOnly(int index)
{
    for (int i = 0; i < rowCount(); ++i)
        rows[i]->pbAddPoint->setChecked(i == index);
}

void WinRoutingItems::uncheckAllAddContinuous()
{
    for (WinRoutingItem* r : rows)
        r->pbAddContinuesPoints->setChecked(false);
}

void WinRoutingItems::checkAddContinuousOnly(int index)
{
    for (int i = 0; i < rowCount(); ++i)
        rows[i]->pbAddContinuesPoints->setChecked(i == index);
}

// Each change of the text replaces the running search. Setting searchRequest to 0 makes a late
// answer to the old one fail the comparison in customEvent, and text of blanks alone starts no new
// search.
void WinRoutingItems::slotNameChanged(int index, const QString& text)
{
    SearchEngineV5* engine = SearchEngineV5::instance();
    engine->cancel(searchRequest);
    activeRow = index;
    searchRequest = 0;
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty())
        engine->fastSearchCityAndStreet(&searchRequest, trimmed.toUtf8(), nullptr, this);
}

void WinRoutingItems::customEvent(QEvent* event)
{
    if (event->type() != SearchEngineEventV5::eventType) {
        QWidget::customEvent(event);
        return;
    }
    endWaitCursor();
    const auto* answer = static_cast<SearchEngineEventV5*>(event);
    if (answer->requestKind != SearchEngineV5::FastCityAndStreet)
        return;
    results.reset();
    // A copy is passed, so that fetching an outdated answer does not overwrite the id of the
    // current search.
    std::int32_t id = answer->requestId;
    FastCityAndStreetResult* fetched = nullptr;
    const bool finished = SearchEngineV5::instance()->fastSearchCityAndStreet(&id, QByteArray(), &fetched, this);
    // Takes ownership before the checks below, so that a result which is then ignored is freed as
    // well.
    results.reset(fetched);
    if (!finished || answer->requestId != searchRequest || activeRow < 0 || activeRow >= rowCount())
        return;

    WinFastSearchLineEdit* field = rows[activeRow]->leName;
    // An answer that comes after the routing page went (Escape or "Bearbeitung beenden" ended the
    // editing, another page of the side bar was chosen) belongs to no field the user sees.
    if (!field->isVisible()) {
        searchRequest = 0;
        return;
    }
    const QWidget* holder = parentWidget() ? parentWidget() : this;
    // Room from the field's top edge to the bottom of the visible list: with a height of 500 and
    // the field at 260, 240 remain and the popup goes above; with the field at 100, 400 remain and
    // it goes below.
    const int space = holder->height() - field->mapTo(holder, QPoint(0, 0)).y();
    const bool above = space < popupHeight;
    popup->insertAtTop = above;
    popup->setSearchText(field->text());
    popup->clearEntries();
    // The popup shows the postal code in front of the place, not the candidate's running number.
    for (std::size_t i = 0; i < results->entries.size(); ++i) {
        // The index i is stored with the entry and comes back as selectedData, so the order of
        // results->entries must not change while the popup is in use.
        const FastCityAndStreetEntry& candidate = results->entries[i];
        if (candidate.hasSecondLine)
            popup->addEntry(static_cast<int>(i), candidate.name.constData(), candidate.postalCode,
                candidate.secondLine.constData());
        else
            popup->addEntry(static_cast<int>(i), candidate.name.constData(), candidate.postalCode);
    }
    const QPoint corner = field->mapToGlobal(QPoint(0, 0));
    // Above the field, the position depends on the final height, so the move comes after
    // fitToEntries: a field at 700 and a popup 180 high give 520. Below it, the top edge is known
    // at once.
    if (above) {
        popup->resize(field->width(), popupHeight);
        popup->show();
        popup->fitToEntries();
        popup->move(corner.x(), corner.y() - popup->height());
    } else {
        popup->move(corner.x(), corner.y() + field->height());
        popup->resize(field->width(), popupHeight);
        popup->show();
        popup->fitToEntries();
    }
    searchRequest = 0;
}

// Serves both a choice in the popup and the return key in a field. Without a visible list, a valid
// entry and an active row it only closes the popup, so return alone changes no stop.
void WinRoutingItems::slotSelectName()
{
    if (!popup->isVisible() || !results || results->entries.empty() || popup->selectedData() < 0
        || popup->selectedData() >= static_cast<int>(results->entries.size()) || activeRow < 0) {
        popup->close();
        return;
    }
    const QString chosen = popup->selectedText();
    const FastCityAndStreetEntry& candidate = results->entries[static_cast<std::size_t>(popup->selectedData())];
    RoutingEngine* engine = RoutingEngine::instance();
    RoutingPanelHost* host = panel ? panel->host() : nullptr;
    if (!engine->routingPath() && host)
        host->createRoutingPath();
    P2D position;
    // Candidates carry geographic coordinates with the longitude as x, while the planner takes map
    // positions.
    CoordManager::instance()->geoToMap(P2D(candidate.longitude, candidate.latitude), position);
    beginWaitCursor();
    // With two stops, rows 0 and 1 move an existing stop and the empty row 2 sets the destination.
    // On an empty route, row 0 sets the start.
    if (activeRow < engine->stopCount())
        engine->moveStopTo(activeRow, position);
    else if (activeRow == 0)
        engine->setStart(position);
    else
        engine->setDestination(position);
    // Follows the position change, because a name typed into the empty row has no stop before it.
    // The refresh comes next and shows the name.
    engine->setStopName(activeRow, chosen.toUtf8(), false);
    emit sigRefreshView();
    endWaitCursor();
    // Makes the panel leave map picking, since the typed name has already supplied the point.
    emit sigNameSelected();
    WinRouting::checkNoRoute(this);
    popup->close();
}

// The list stays open when the focus arrives at the active field, when it leaves from inside the
// popup, and when no widget had it before.
void WinRoutingItems::slotFocusChanged(QWidget* old, QWidget* now)
{
    const QWidget* field = activeRow >= 0 && activeRow < rowCount() ? rows[activeRow]->leName : nullptr;
    if (now && field && old == field && !inside(now, popup.get()))
        popup->hide();
    else if (old && now != field && !inside(old, popup.get()))
        popup->hide();
}

void WinRoutingItems::contextMenuEvent(QContextMenuEvent* event)
{
    debugOutput("WinRoutingItems::contextMenuEvent");
    // An accepted event does not travel on to the panel's contextMenuEvent.
    event->accept();
}
