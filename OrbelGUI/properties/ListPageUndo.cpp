#include "OrbelGUI/properties/ListPageUndo.h"

#include "OrbelGUI/pathtools/ObjectListUndo.h"

#include <QCoreApplication>

void ListPageUndo::record(int property, const QString& name)
{
    if (property == last)
        return;
    pushObjectListStep(name + QCoreApplication::translate("ListPageUndo", suffix));
    last = property;
}
