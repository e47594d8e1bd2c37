/*
 * Fills a checkable tree with the POI categories and turns the user's ticks into category ids and
 * back. The constructor builds the frame and tree and calls fillCategories, which must run before
 * setCheckedCategories, since ticks live in the rows and a rebuild discards them.
 * addCheckedCategories reads the ticks into a search filter. Losing focus and pressing the close
 * button both end in uncheckToggles; the search window hides the panel when its toggle button
 * reports the change.
 */
#include "searchrouting/windows/WinExtSearchWidget.h"

#include "OrbelGUI/printing/rows/TreeWidgetItemVectorElement.h"
#include "mapdata/manager/FeatureManager.h"
#include "mapdata/search/POICategoryTree.h"
#include "searchrouting/engines/SearchFilter.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {

// Fills column 0 of a row already attached to its parent. With tristate set, Qt derives the row's
// check state from its children, so a group turns partly checked when one of two categories is
// ticked.
TreeWidgetItemVectorElement* categoryPanelRow(
    TreeWidgetItemVectorElement* row, const QString& text, const QString& icon, bool tristate)
{
    row->setText(0, text);
    row->setIcon(0, QIcon(icon));
    if (tristate)
        row->setFlags(row->flags() | Qt::ItemIsAutoTristate);
    return row;
}

} // namespace

WinExtSearchWidget::WinExtSearchWidget(QWidget* searchWindow)
    : QWidget(searchWindow)
{
    setObjectName(QStringLiteral("GUI_ExtSearchWidget"));
    setWindowTitle(QStringLiteral("Erweiterte Sucheinstellungen"));
    resize(234, 232);
    QVBoxLayout* layout = buildSearchPanelFrame(this, QStringLiteral(" POI Kategorien für Suche eingrenzen:"), tbClose);
    QWidget* frame = layout->parentWidget();
    twPOI = new QTreeWidget(frame);
    twPOI->setObjectName(QStringLiteral("twPOI"));
    twPOI->setColumnCount(1);
    twPOI->setHeaderLabels({ QStringLiteral("Kategorie") });
    layout->addWidget(twPOI);

    // focusChanged belongs to the whole application, so the slot runs for focus moves outside this
    // panel too and has to test where the focus went.
    connect(qApp, &QApplication::focusChanged, this, &WinExtSearchWidget::slotFocusChanged);
    connect(tbClose, &QToolButton::clicked, this, &WinExtSearchWidget::slotCloseClicked);
    setFocusPolicy(Qt::StrongFocus);
    fillCategories();
}

void WinExtSearchWidget::fillCategories()
{
    twPOI->clear();
    const POICategoryTree* tree = FeatureManager::instance()->getPOICategories();
    if (!tree)
        return;
    auto* root = categoryPanelRow(new TreeWidgetItemVectorElement(twPOI, true),
        QCoreApplication::translate("WinExtSearchWidget", "POI"), QStringLiteral("Features/Icons/poi.png"), true);
    for (int g = 0; g < tree->count(); ++g) {
        const POICategoryGroup* group = tree->group(g);
        auto* groupRow = categoryPanelRow(new TreeWidgetItemVectorElement(root, true),
            QString::fromLatin1(group->group.name.c_str()),
            QStringLiteral("Features/Icons/") + QString::fromLatin1(group->group.image.c_str()), true);
        for (const POICategory& category : group->categories) {
            auto* row = categoryPanelRow(new TreeWidgetItemVectorElement(groupRow, true),
                QString::fromLatin1(category.name.c_str()),
                QStringLiteral("Features/Icons/") + QString::fromLatin1(category.image.c_str()), false);
            row->setKind(TreeWidgetItemVectorElement::POICategoryKind);
            // POIs carry the sub-type: it is what the search filters by.
            row->setId(category.subType);
        }
    }
    root->setExpanded(true);
}

void WinExtSearchWidget::setCheckedCategories(const QString& text)
{
    // Whole parts are compared, so "12,40" ticks ids 12 and 40 but not 1 or 112. An empty text
    // splits into one empty part that equals no id, which unticks every category.
    const QStringList parts = text.split(QLatin1Char(','));
    for (QTreeWidgetItemIterator it(twPOI); *it; ++it) {
        auto* row = static_cast<TreeWidgetItemVectorElement*>(*it);
        if (row->getKind() != TreeWidgetItemVectorElement::POICategoryKind)
            continue;
        row->setCheckState(0, parts.contains(QString::number(row->getId())) ? Qt::Checked : Qt::Unchecked);
    }
}

void WinExtSearchWidget::addCheckedCategories(SearchFilter& filter) const
{
    // The iterator also stops at fully checked group rows; the kind test keeps them from adding an
    // id of their own.
    for (QTreeWidgetItemIterator it(twPOI, QTreeWidgetItemIterator::Checked); *it; ++it) {
        const auto* row = static_cast<const TreeWidgetItemVectorElement*>(*it);
        if (row->getKind() == TreeWidgetItemVectorElement::POICategoryKind)
            filter.poiSubTypes.push_back(row->getId());
    }
}

void WinExtSearchWidget::slotFocusChanged(QWidget*, QWidget* now)
{
    if (focusLeft(this, now))
        uncheckToggles();
}

void WinExtSearchWidget::slotCloseClicked()
{
    uncheckToggles();
}
