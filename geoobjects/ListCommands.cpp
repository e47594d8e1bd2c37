// The undo steps of the object list and of containers.
#include "geoobjects/CmdGomChanged.h"
#include "geoobjects/CmdObjectContainerChanged.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/ObjectContainer.h"

namespace {

bool holdsObject(const StateList& states, const KtGUID& id)
{
    for (const auto& state : states) {
        if (!state)
            continue;
        if (state->id == id)
            return true;
        if (const auto* container = dynamic_cast<const ObjectContainerState*>(state.get()))
            if (holdsObject(container->children, id))
                return true;
    }
    return false;
}

ObjectContainer* findContainer(const KtGUID& id)
{
    KtGeoObject* object = GeoObjectManager::instance()->findObject(id);
    return object && object->type() == GEO_CONTAINER ? static_cast<ObjectContainer*>(object) : nullptr;
}

} // namespace

CmdObjectContainerChanged::CmdObjectContainerChanged(const QString& text)
    : QtCommand(text)
{
}

void CmdObjectContainerChanged::undo()
{
    if (id.isNull())
        return;
    if (ObjectContainer* container = findContainer(id))
        container->applyState(before);
    GeoObjectManager::instance()->sendSigUndoOccured(id);
}

void CmdObjectContainerChanged::redo()
{
    if (id.isNull() || !after)
        return;
    if (ObjectContainer* container = findContainer(id))
        container->applyState(*after);
}

CmdGomChanged::CmdGomChanged(const QString& text)
    : QtCommand(text)
{
}

bool CmdGomChanged::heldObject(const KtGUID& id) const
{
    return holdsObject(before, id);
}

void CmdGomChanged::undo()
{
    // The redo changes nothing, so a second undo finds the list as the first left it.
    if (undone)
        return;
    GeoObjectManager::instance()->restoreSnapshot(before);
    StateList().swap(before);
    undone = true;
}
