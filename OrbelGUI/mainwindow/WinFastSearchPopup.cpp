#include "OrbelGUI/mainwindow/WinFastSearchPopup.h"

#include "OrbelGUI/mainwindow/WinFastSearchLabel.h"
#include "OrbelGUI/mainwindow/WinFastSearchPopupList.h"
#include "app/EightBitText.h"
#include "searchrouting/engines/QueryParsers.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int entryHeight = 20;
constexpr int fullHeight = 300;
// Entries whose labels are made as they are added: more than the tallest popup shows, so that a
// short list is whole at once and the top of a long one needs no placeholder.
// bench/fast_search_popup, a one-letter query listing 2000 of 10^4 names (2 of 8 shared cores, load
// about 20): a label for every entry took 1.37 s, 67 times a list view over a filter proxy; with
// placeholders 16 ms, 0.83 times.
constexpr int fastSearchPopupLabelsAtOnce = 20;

QString bold(const QString& text)
{
    return QStringLiteral("<b>") + text.toHtmlEscaped() + QStringLiteral("</b>");
}

} // namespace

// The place of an entry in listLayout while it has no label: one row high, and spaced like a label
// (a box layout puts no spacing beside an empty item, which a spacer is by default).
class WinFastSearchPopup::RowPlaceholder : public QSpacerItem {
public:
    RowPlaceholder(int index, int height)
        : QSpacerItem(0, height, QSizePolicy::Minimum, QSizePolicy::Fixed)
        , row(index)
    {
    }
    bool isEmpty() const override { return false; }
    const int row;
};

WinFastSearchPopup::WinFastSearchPopup()
    : QWidget(nullptr, Qt::ToolTip)
{
    setupUi(this);
    list = new WinFastSearchPopupList(saResults);
    saResults->setWidget(list); // deletes the form's own content widget
    scrollAreaWidgetContents = nullptr;
    gridLayout_2 = nullptr;
    listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(4, 4, 4, 4);
    listLayout->setSpacing(3);
    list->installEventFilter(this);
    // fitToEntries shrinks the popup to its few entries; the scroll area's own minimum would keep
    // it taller, over the fields that follow the one it lists for.
    if (layout())
        layout()->setSizeConstraint(QLayout::SetNoConstraint);
    setMinimumSize(0, 0);
}

WinFastSearchPopup::~WinFastSearchPopup() = default;

void WinFastSearchPopup::setSearchText(const QString& text)
{
    searchText = text.toLower();
}

void WinFastSearchPopup::clearEntries()
{
    // No label is made for a row while the rows go.
    realising = true;
    for (int k = listLayout->count() - 1; k >= 0; --k) {
        QLayoutItem* item = listLayout->takeAt(k);
        delete item->widget();
        delete item;
    }
    labels.clear();
    rows.clear();
    placeholderHeight = 0;
    realising = false;
}

void WinFastSearchPopup::addEntry(int data, const char* text, int number)
{
    add(data, fromEightBit(QByteArray(text ? text : "")), number, nullptr);
}

void WinFastSearchPopup::addEntry(int data, const char* text, int number, const char* secondText)
{
    const QString second = fromEightBit(QByteArray(secondText ? secondText : ""));
    add(data, fromEightBit(QByteArray(text ? text : "")), number, &second);
}

void WinFastSearchPopup::add(int data, const QString& text, int number, const QString* secondText)
{
    PostalCodeAndName place;
    StreetAndHouseNumber street;
    bool hasSecondPart = false;
    if (secondText)
        hasSecondPart = parseAddressQuery(searchText, place, street);
    else
        parsePostalCodeAndName(searchText, place);

    const bool listAll = place.isPostal && place.name.isEmpty();
    if (!listAll && !text.toLower().startsWith(place.name))
        return;

    const QString numberText = number > 0 ? QString::asprintf("%05i ", number) : QString();
    // Names may hold "&" or "<": every piece is escaped before the markup goes round it.
    QString fragment;
    if (place.isPostal)
        fragment = bold(numberText.left(place.digits.size())) + numberText.mid(place.digits.size()).toHtmlEscaped();
    else
        fragment = numberText.toHtmlEscaped();
    const int typed = place.name.size();
    if (!place.name.isEmpty())
        fragment += bold(text.left(typed)) + text.mid(typed).toHtmlEscaped();
    else
        fragment += text.toHtmlEscaped();
    QString plain = numberText + text;
    if (secondText && hasSecondPart) {
        const int streetTyped = street.street.size();
        fragment += QStringLiteral(", ") + bold(secondText->left(streetTyped))
            + secondText->mid(streetTyped).toHtmlEscaped();
        plain += QStringLiteral(", ") + *secondText;
        if (street.hasHouseNumber) {
            fragment += QLatin1Char(' ') + QString::number(street.houseNumber);
            plain += QLatin1Char(' ') + QString::number(street.houseNumber);
        }
    }

    const int index = static_cast<int>(rows.size());
    rows.push_back({ data, fragment, plain, nullptr });
    labels.push_back(nullptr);
    if (index < fastSearchPopupLabelsAtOnce) {
        realise(index);
        return;
    }
    if (placeholderHeight == 0) {
        labels[0]->ensurePolished();
        placeholderHeight = labels[0]->sizeHint().height();
    }
    rows.back().placeholder = new RowPlaceholder(index, placeholderHeight);
    listLayout->insertItem(insertAtTop ? 0 : -1, rows.back().placeholder);
}

WinFastSearchLabel* WinFastSearchPopup::realise(int i)
{
    if (labels[i])
        return labels[i];
    Row& row = rows[i];
    auto* label = new WinFastSearchLabel(list);
    label->setRichText(row.fragment);
    label->setPlainText(row.plain);
    label->setData(row.data);
    label->setFocusPolicy(Qt::ClickFocus);
    connect(label, &WinFastSearchLabel::onSelected, this, &WinFastSearchPopup::slotLabelSelected);
    connect(label, &WinFastSearchLabel::onHardSelect, this, &WinFastSearchPopup::slotLabelHardSelected);
    connect(label, &WinFastSearchLabel::onSelectNext, this, &WinFastSearchPopup::selectNext);
    connect(label, &WinFastSearchLabel::onSelectPrevious, this, &WinFastSearchPopup::selectPrevious);
    connect(label, &WinFastSearchLabel::onEscape, this, &QWidget::hide);
    if (row.placeholder) {
        const int at = listLayout->indexOf(row.placeholder);
        delete listLayout->takeAt(at);
        row.placeholder = nullptr;
        listLayout->insertWidget(at, label);
    } else if (insertAtTop) {
        listLayout->insertWidget(0, label);
    } else {
        listLayout->addWidget(label);
    }
    labels[i] = label;
    // A label added to a shown list would only be shown by a queued call: show it now, so that it
    // takes its place before the next row is measured.
    if (list->isVisible())
        label->show();
    return label;
}

void WinFastSearchPopup::realiseVisibleRows()
{
    if (realising || !list->isVisible())
        return;
    realising = true;
    const QRect seen(-list->pos(), saResults->viewport()->size());
    for (int k = 0; k < listLayout->count(); ++k) {
        QLayoutItem* item = listLayout->itemAt(k);
        if (QSpacerItem* spacer = item->spacerItem(); spacer && item->geometry().intersects(seen))
            realise(static_cast<RowPlaceholder*>(spacer)->row);
    }
    realising = false;
}

bool WinFastSearchPopup::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick
        || type == QEvent::NonClientAreaMouseButtonPress) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() != this)
            hide();
        else if (widget && type == QEvent::MouseButtonPress && !onEntryOrScrollBar(widget))
            return passOnPress(static_cast<QMouseEvent*>(event));
        return false;
    }
    if (watched == list
        && (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show))
        realiseVisibleRows();
    return QWidget::eventFilter(watched, event);
}

bool WinFastSearchPopup::onEntryOrScrollBar(const QWidget* widget) const
{
    for (const QWidget* w = widget; w && w != this; w = w->parentWidget())
        if (qobject_cast<const WinFastSearchLabel*>(w) || qobject_cast<const QScrollBar*>(w))
            return true;
    return false;
}

bool WinFastSearchPopup::passOnPress(QMouseEvent* event)
{
    const QPoint global = event->globalPos();
    hide();
    QWidget* target = QApplication::widgetAt(global);
    if (!target || target->window() == this)
        return true;
    if (target->focusPolicy() & Qt::ClickFocus)
        target->setFocus(Qt::MouseFocusReason);
    const QPoint local = target->mapFromGlobal(global);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, event->button(), event->buttons(), event->modifiers());
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, event->button(), Qt::NoButton, event->modifiers());
    QApplication::sendEvent(target, &release);
    return true;
}

// The application's presses are watched only while the popup is shown.
void WinFastSearchPopup::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    qApp->installEventFilter(this);
}

void WinFastSearchPopup::hideEvent(QHideEvent* event)
{
    qApp->removeEventFilter(this);
    QWidget::hideEvent(event);
}

void WinFastSearchPopup::fitToEntries()
{
    const int n = static_cast<int>(labels.size());
    if (n == 0)
        return;
    if (entryHeight * n < fullHeight)
        resize(width(), entryHeight * n + entryHeight);
    list->resize(saResults->width() - 15, entryHeight * n);
    currentIndex = 0;
    WinFastSearchLabel* first = realise(0);
    first->setLit(true);
    first->setSelected(true);
}

QString WinFastSearchPopup::selectedText() const
{
    if (currentIndex < 0 || currentIndex >= static_cast<int>(rows.size()))
        return QString();
    return rows[currentIndex].plain;
}

int WinFastSearchPopup::selectedData() const
{
    if (currentIndex < 0 || currentIndex >= static_cast<int>(rows.size()))
        return -1;
    return rows[currentIndex].data;
}

void WinFastSearchPopup::moveCurrent(int step)
{
    const int n = static_cast<int>(labels.size());
    if (n == 0)
        return;
    if (currentIndex >= 0 && currentIndex < n && labels[currentIndex]) {
        labels[currentIndex]->setSelected(false);
        labels[currentIndex]->setLit(false);
    }
    currentIndex = std::clamp(currentIndex + step, 0, n - 1);
    WinFastSearchLabel* current = realise(currentIndex);
    current->setLit(true);
    current->setSelected(true);
    saResults->ensureWidgetVisible(current, 0, 150);
}

// Down moves one row down the screen, whichever way the entries were stacked.
void WinFastSearchPopup::selectNext()
{
    moveCurrent(insertAtTop ? -1 : 1);
}

void WinFastSearchPopup::selectPrevious()
{
    moveCurrent(insertAtTop ? 1 : -1);
}

void WinFastSearchPopup::markOnly(WinFastSearchLabel* label)
{
    const auto found = std::find(labels.begin(), labels.end(), label);
    if (found == labels.end())
        return;
    currentIndex = static_cast<int>(found - labels.begin());
    for (WinFastSearchLabel* other : labels) {
        if (other == label || !other)
            continue;
        other->setSelected(false);
        other->setLit(false);
    }
}

void WinFastSearchPopup::slotLabelSelected(WinFastSearchLabel* label)
{
    markOnly(label);
}

void WinFastSearchPopup::slotLabelHardSelected(WinFastSearchLabel* label)
{
    markOnly(label);
    emit onSelect();
}
