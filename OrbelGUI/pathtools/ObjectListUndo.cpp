/*
 * Puts a snapshot of the list as it is at the call into a command and hands that to the undo
 * stack.
 */
#include "OrbelGUI/pathtools/ObjectListUndo.h"

#include "geoobjects/CmdGomChanged.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/QtUndoStack.h"

void pushObjectListStep(const QString& text)
{
    QtUndoStack* stack = QtUndoStack::instance();
    if (!stack)
        return;
    auto* command = new CmdGomChanged(text);
    command->setObjectList(GeoObjectManager::instance()->snapshot());
    stack->push(command);
}
