/*
 * Pushes one undo step per run of changes to one property: 3, 3, 5, 3 push three; 0 means none
 * yet.
 */
#include "OrbelGUI/properties/ListPageUndo.h"

#include "OrbelGUI/pathtools/ObjectListUndo.h"

#include <QCoreApplication>

bool ListPageUndo::begin(bool filling, bool mixed, int property, const QString& name)
{
    if (filling || mixed)
        return false;
    if (property != last) {
        pushObjectListStep(name + QCoreApplication::translate("ListPageUndo", suffix));
        last = property;
    }
    return true;
}
