#pragma once

// Whether the texts a shown window holds stand whole on the screen. Each text of a label, push
// button, check box, radio button, group box title, combo box, tab bar and item view (header
// sections and the cells of tables) is measured in the font the widget draws it in and placed as
// the style places it; it must lie inside the area the style gives the text (a label's contents,
// a button's contents, a combo box's edit field) and inside the part of its widget that is seen,
// which is the widget's area clipped by its parents and less the siblings stacked over it (and,
// for a group box title, less the box's own children). So a text cut by its widget's width, by a parent's edge or
// by a neighbour that covers it is found alike. The sections and cells of item views are measured
// against their own sizes only, as the user scrolls to them. Only widgets shown in the window are
// looked at: a caller walks the pages of a stacked widget itself.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>

namespace wholetexts {

inline QString nameOf(const QWidget* widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

inline QString describe(const QWidget* widget, const QString& text, const QRect& need, const QRegion& seen)
{
    const QRect room = seen.boundingRect();
    return QStringLiteral("%1 \"%2\": needs %3x%4 at %5,%6, is seen in %7x%8 at %9,%10")
        .arg(nameOf(widget), text)
        .arg(need.width())
        .arg(need.height())
        .arg(need.x())
        .arg(need.y())
        .arg(room.width())
        .arg(room.height())
        .arg(room.x())
        .arg(room.y());
}

// The rectangle is inside the region.
inline bool inside(const QRect& rect, const QRegion& region)
{
    return (QRegion(rect) - region).isEmpty();
}

inline void check(QStringList& cuts, const QWidget* widget, const QString& text, const QRect& need, const QRegion& seen)
{
    if (!inside(need, seen))
        cuts << describe(widget, text, need, seen);
}

inline void checkLabel(QStringList& cuts, const QLabel* label, const QRegion& seen)
{
    const QString text = label->text();
    if (text.isEmpty() || !label->pixmap(Qt::ReturnByValue).isNull())
        return;
    const int m = label->margin();
    const QRect contents = label->contentsRect().adjusted(m, m, -m, -m);
    const bool rich
        = label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    QSize need;
    if (rich) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(text);
        if (label->wordWrap())
            document.setTextWidth(contents.width());
        need = QSize(
            static_cast<int>(document.idealWidth() + 0.999), static_cast<int>(document.size().height() + 0.999));
    } else {
        const int flags = label->buddy() ? Qt::TextShowMnemonic : 0;
        const QFontMetrics metrics(label->font());
        need = label->wordWrap()
            ? metrics.boundingRect(QRect(0, 0, contents.width(), 100000), flags | Qt::TextWordWrap, text).size()
            : metrics.size(flags, text);
    }
    check(cuts, label, text, QStyle::alignedRect(label->layoutDirection(), label->alignment(), need, contents),
        seen & contents);
}

inline QSize buttonTextSize(const QAbstractButton* button)
{
    QSize size = QFontMetrics(button->font()).size(Qt::TextShowMnemonic, button->text());
    if (!button->icon().isNull())
        size = QSize(
            size.width() + button->iconSize().width() + 4, std::max(size.height(), button->iconSize().height()));
    return size;
}

inline void checkButton(QStringList& cuts, const QAbstractButton* button, const QRegion& seen)
{
    if (button->text().isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle* style = button->style();
    const QSize need = buttonTextSize(button);
    QRect room; // where the style draws the text
    QRect place;
    if (const auto* push = qobject_cast<const QPushButton*>(button)) {
        if (push->autoDefault() || push->isDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
        room = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        place = QStyle::alignedRect(button->layoutDirection(), Qt::AlignCenter, need, room);
    } else {
        const bool radio = qobject_cast<const QRadioButton*>(button) != nullptr;
        if (!radio && !qobject_cast<const QCheckBox*>(button))
            return;
        room = style->subElementRect(
            radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, button);
        place = QStyle::alignedRect(button->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter, need, room);
    }
    check(cuts, button, button->text(), place, seen & room);
}

inline void checkGroupBox(QStringList& cuts, const QGroupBox* box, QRegion seen)
{
    if (box->title().isEmpty())
        return;
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (box->isFlat())
        option.features |= QStyleOptionFrame::Flat;
    const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    for (const QWidget* child : box->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child->isVisible())
            seen -= child->geometry();
    check(cuts, box, box->title(), title, seen);
}

inline void checkComboBox(QStringList& cuts, const QComboBox* combo, const QRegion& seen)
{
    if (combo->isEditable() || combo->currentText().isEmpty())
        return;
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.currentText = combo->currentText();
    option.currentIcon = combo->itemIcon(combo->currentIndex());
    option.iconSize = combo->iconSize();
    option.editable = false;
    option.frame = combo->hasFrame();
    const QRect field
        = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    QSize need = QFontMetrics(combo->font()).size(0, option.currentText);
    if (!option.currentIcon.isNull())
        need.rwidth() += option.iconSize.width() + 4;
    // The text is clipped to the edit field.
    check(cuts, combo, option.currentText,
        QStyle::alignedRect(combo->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter, need, field), seen & field);
}

// A tab bar shows every title whole when it gets the room it asks for (it elides once squeezed),
// and its tabs lie in the part of it that is seen.
inline void checkTabBar(QStringList& cuts, const QTabBar* bar, const QRegion& seen)
{
    if (bar->count() == 0)
        return;
    QStringList titles;
    QRect tabs;
    for (int i = 0; i < bar->count(); ++i) {
        titles << bar->tabText(i);
        tabs |= bar->tabRect(i);
    }
    const bool horizontal = bar->shape() == QTabBar::RoundedNorth || bar->shape() == QTabBar::RoundedSouth
        || bar->shape() == QTabBar::TriangularNorth || bar->shape() == QTabBar::TriangularSouth;
    const QSize hint = bar->sizeHint();
    const bool squeezed = horizontal ? hint.width() > bar->width() : hint.height() > bar->height();
    if (squeezed || !inside(tabs, seen))
        cuts << describe(bar, titles.join(QStringLiteral("|")), QRect(tabs.topLeft(), hint), seen);
}

inline void checkHeader(QStringList& cuts, const QHeaderView* header)
{
    if (!header->model())
        return;
    const QFontMetrics metrics(header->font());
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section) || header->sectionSize(section) == 0)
            continue;
        const QString text = header->model()->headerData(section, header->orientation(), Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        // A section scrolled out of the view is not cut: the user scrolls to it.
        const int need = metrics.horizontalAdvance(text) + 2 * margin;
        const int room = header->orientation() == Qt::Horizontal ? header->sectionSize(section) : header->width();
        if (need > room)
            cuts << QStringLiteral("%1 section %2 \"%3\": needs %4 px, has %5")
                        .arg(header->parentWidget() ? nameOf(header->parentWidget()) : nameOf(header))
                        .arg(section)
                        .arg(text)
                        .arg(need)
                        .arg(room);
    }
}

// The cells of a table: each column as wide as its widest cell asks for (scrolled out of the view or
// not, as with the header).
inline void checkTable(QStringList& cuts, const QTableView* table)
{
    const QAbstractItemView* view = table;
    if (!table->model())
        return;
    for (int column = 0; column < table->model()->columnCount(); ++column) {
        if (table->isColumnHidden(column) || table->model()->rowCount() == 0)
            continue;
        const int need = view->sizeHintForColumn(column);
        if (need > table->columnWidth(column))
            cuts << QStringLiteral("%1 column %2 \"%3\": the cells need %4 px, the column has %5")
                        .arg(nameOf(table))
                        .arg(column)
                        .arg(table->model()->headerData(column, Qt::Horizontal).toString())
                        .arg(need)
                        .arg(table->columnWidth(column));
    }
}

// The texts of the shown window that are not seen whole, one line each (empty when all are).
inline QStringList cutTexts(const QWidget* window)
{
    QStringList cuts;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        const QRegion seen = widget->visibleRegion();
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            checkLabel(cuts, label, seen);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            checkButton(cuts, button, seen);
        else if (const auto* box = qobject_cast<const QGroupBox*>(widget))
            checkGroupBox(cuts, box, seen);
        else if (const auto* combo = qobject_cast<const QComboBox*>(widget))
            checkComboBox(cuts, combo, seen);
        else if (const auto* bar = qobject_cast<const QTabBar*>(widget))
            checkTabBar(cuts, bar, seen);
        else if (const auto* header = qobject_cast<const QHeaderView*>(widget))
            checkHeader(cuts, header);
        if (const auto* table = qobject_cast<const QTableView*>(widget))
            checkTable(cuts, table);
    }
    return cuts;
}

} // namespace wholetexts
