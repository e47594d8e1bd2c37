#include "OrbelGUI/mainwindow/WinFastSearchPopup.h"

#include "OrbelGUI/mainwindow/WinFastSearchLabel.h"
#include "OrbelGUI/mainwindow/WinFastSearchPopupList.h"
#include "app/EightBitText.h"
#include "searchrouting/engines/QueryParsers.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int entryHeight = 20;
constexpr int fullHeight = 300;

QString bold(const QString& text)
{
    return QStringLiteral("<b>") + text.toHtmlEscaped() + QStringLiteral("</b>");
}

} // namespace

WinFastSearchPopup::WinFastSearchPopup() : QWidget(nullptr, Qt::ToolTip)
{
    setupUi(this);
    list = new WinFastSearchPopupList(saResults);
    saResults->setWidget(list);  // deletes the form's own content widget
    scrollAreaWidgetContents = nullptr;
    gridLayout_2 = nullptr;
    listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(4, 4, 4, 4);
    listLayout->setSpacing(3);
}

WinFastSearchPopup::~WinFastSearchPopup() = default;

void WinFastSearchPopup::setSearchText(const QString& text)
{
    searchText = text.toLower();
}

void WinFastSearchPopup::clearEntries()
{
    for (WinFastSearchLabel* label : labels) {
        listLayout->removeWidget(label);
        delete label;
    }
    labels.clear();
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
        fragment += QStringLiteral(", ") + bold(secondText->left(streetTyped)) + secondText->mid(streetTyped).toHtmlEscaped();
        plain += QStringLiteral(", ") + *secondText;
        if (street.hasHouseNumber) {
            fragment += QLatin1Char(' ') + QString::number(street.houseNumber);
            plain += QLatin1Char(' ') + QString::number(street.houseNumber);
        }
    }

    auto* label = new WinFastSearchLabel(list);
    label->setRichText(fragment);
    label->setPlainText(plain);
    label->setData(data);
    label->setFocusPolicy(Qt::ClickFocus);
    connect(label, &WinFastSearchLabel::onSelected, this, &WinFastSearchPopup::slotLabelSelected);
    connect(label, &WinFastSearchLabel::onHardSelect, this, &WinFastSearchPopup::slotLabelHardSelected);
    connect(label, &WinFastSearchLabel::onSelectNext, this, &WinFastSearchPopup::selectNext);
    connect(label, &WinFastSearchLabel::onSelectPrevious, this, &WinFastSearchPopup::selectPrevious);
    connect(label, &WinFastSearchLabel::onEscape, this, &QWidget::hide);
    if (insertAtTop)
        listLayout->insertWidget(0, label);
    else
        listLayout->addWidget(label);
    labels.push_back(label);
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
    labels[0]->setLit(true);
    labels[0]->setSelected(true);
}

QString WinFastSearchPopup::selectedText() const
{
    if (currentIndex < 0 || currentIndex >= static_cast<int>(labels.size()))
        return QString();
    return labels[currentIndex]->plainText();
}

int WinFastSearchPopup::selectedData() const
{
    if (currentIndex < 0 || currentIndex >= static_cast<int>(labels.size()))
        return -1;
    return labels[currentIndex]->data();
}

void WinFastSearchPopup::moveCurrent(int step)
{
    const int n = static_cast<int>(labels.size());
    if (n == 0)
        return;
    if (currentIndex >= 0 && currentIndex < n) {
        labels[currentIndex]->setSelected(false);
        labels[currentIndex]->setLit(false);
    }
    currentIndex = std::clamp(currentIndex + step, 0, n - 1);
    WinFastSearchLabel* current = labels[currentIndex];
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
        if (other == label)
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
