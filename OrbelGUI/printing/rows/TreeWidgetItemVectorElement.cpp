/*
 * Creates a row under an item or directly in a tree, with init shared by both constructors.
 */
#include "OrbelGUI/printing/rows/TreeWidgetItemVectorElement.h"

TreeWidgetItemVectorElement::TreeWidgetItemVectorElement(QTreeWidgetItem* parent, bool checkable)
    : QTreeWidgetItem(parent)
{
    init(checkable);
}

TreeWidgetItemVectorElement::TreeWidgetItemVectorElement(QTreeWidget* parent, bool checkable)
    : QTreeWidgetItem(parent)
{
    init(checkable);
}

void TreeWidgetItemVectorElement::init(bool checkable)
{
    if (!checkable)
        return;
    // Replaces Qt's default flags, so a checkable row can be neither dragged nor dropped on.
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    setCheckState(0, Qt::Unchecked);
}
