#include "OrbelGUI/objectmanager/ObjectListViewItem.h"

#include "OrbelGUI/objectmanager/ObjectListView.h"
#include "geoobjects/KtGeoObject.h"

#include <QFont>

ObjectListViewItem::ObjectListViewItem(QTreeWidget* tree)
    : QTreeWidgetItem(tree)
{
    enlargeFont();
}

ObjectListViewItem::ObjectListViewItem(QTreeWidgetItem* parent)
    : QTreeWidgetItem(parent)
{
    enlargeFont();
}

ObjectListViewItem::ObjectListViewItem(QTreeWidget* tree, int index)
    : QTreeWidgetItem()
{
    enlargeFont();
    tree->insertTopLevelItem(index, this);
}

ObjectListViewItem::ObjectListViewItem(QTreeWidgetItem* parent, int index)
    : QTreeWidgetItem()
{
    enlargeFont();
    parent->insertChild(index, this);
}

ObjectListViewItem::ObjectListViewItem()
    : QTreeWidgetItem()
{
    enlargeFont();
}

void ObjectListViewItem::enlargeFont()
{
    QFont f = font(0);
    f.setPointSize(f.pointSize() + 2);
    setFont(0, f);
}

void ObjectListViewItem::setObject(KtGeoObject* object)
{
    fill(object, true);
}

void ObjectListViewItem::bindObject(KtGeoObject* object)
{
    fill(object, false);
}

void ObjectListViewItem::fill(KtGeoObject* object, bool withSelection)
{
    if (!object)
        return;
    // Only what differs is set: each change of a row in the tree is announced to the view, which
    // looks the row up by a search of its parent's list when its place is not the one it knew.
    setText(0, object->name());
    if (object->type() == GEO_CONTAINER) {
        // A tristate container row shows its children's check state and passes a change on to them.
        setFlagsIfChanged(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled
            | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsAutoTristate);
    } else {
        setFlagsIfChanged(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsUserCheckable
            | Qt::ItemIsEnabled);
        setCheckState(0, object->isVisible() ? Qt::Checked : Qt::Unchecked);
    }
    // A row that shows the flag already is left alone: each setSelected is a change of the tree's
    // whole selection.
    if (withSelection && isSelected() != object->isSelected())
        setSelected(object->isSelected());
    const QString file = ObjectListView::iconFileOf(object);
    if (!file.isEmpty()) {
        const QIcon wanted = ObjectListView::iconOf(file);
        if (icon(0).cacheKey() != wanted.cacheKey())
            setIcon(0, wanted);
    }
    boundObject = object;
}

void ObjectListViewItem::setFlagsIfChanged(Qt::ItemFlags wanted)
{
    if (flags() != wanted)
        setFlags(wanted);
}

void ObjectListViewItem::setData(int column, int role, const QVariant& value)
{
    if (role == Qt::CheckStateRole && childCount() > 0)
        if (auto* tree = qobject_cast<ObjectListView*>(treeWidget()))
            tree->layOutRowsOnceAfter();
    QTreeWidgetItem::setData(column, role, value);
}
