// Snapshots of the object list and of containers, and the undoable container edits.
#include "geoobjects/CmdObjectContainerChanged.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/ObjectContainer.h"
#include "geoobjects/ObjectStates.h"
#include "geoobjects/QtUndoStack.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/poi/POI.h"

#include <QCoreApplication>

namespace objectstates {

std::unique_ptr<KtGeoObjectState> capture(const KtGeoObject& object)
{
    switch (object.type()) {
    case GEO_POI:
        return std::make_unique<POIState>(static_cast<const POI&>(object).captureState());
    case GEO_PATH:
        return std::make_unique<PathState>(static_cast<const Path&>(object).captureState());
    case GEO_CONTAINER:
        return std::make_unique<ObjectContainerState>(static_cast<const ObjectContainer&>(object).captureState());
    default:
        return nullptr;
    }
}

KtGeoObject* create(int type)
{
    switch (type) {
    case GEO_POI:
        return new POI;
    case GEO_PATH:
        return new Path;
    case GEO_CONTAINER:
        return new ObjectContainer(ObjectContainer::openingMarker);
    default:
        return nullptr;
    }
}

bool apply(KtGeoObject& object, const KtGeoObjectState& state)
{
    switch (object.type()) {
    case GEO_POI:
        if (const auto* s = dynamic_cast<const POIState*>(&state))
            return static_cast<POI&>(object).applyState(*s);
        return false;
    case GEO_PATH:
        if (const auto* s = dynamic_cast<const PathState*>(&state)) {
            // A path that becomes another kind (a conversion undone: area and line) is a change the
            // list shows by its icon and the map by its drawing, as a point's change of kind is.
            auto& path = static_cast<Path&>(object);
            const bool otherKind = path.drawType() != s->drawType;
            path.applyState(*s);
            return otherKind;
        }
        return false;
    case GEO_CONTAINER:
        if (const auto* s = dynamic_cast<const ObjectContainerState*>(&state))
            return static_cast<ObjectContainer&>(object).applyState(*s);
        return false;
    default:
        return false;
    }
}

} // namespace objectstates

StateList GeoObjectManager::snapshot() const
{
    StateList states;
    for (int i = 0; i < objects.size(); ++i) {
        std::unique_ptr<KtGeoObjectState> state = objectstates::capture(*objects.at(i));
        if (!state)
            continue;
        state->listIndex = i;
        states.push_back(std::move(state));
    }
    return states;
}

namespace {

bool carriesId(const StateList& states, const KtGUID& id)
{
    for (const std::unique_ptr<KtGeoObjectState>& state : states)
        if (state && state->id == id)
            return true;
    return false;
}

} // namespace

void GeoObjectManager::restoreSnapshot(const StateList& states)
{
    bool changed = false;
    const QList<KtGeoObject*> current = objects;
    for (KtGeoObject* object : current) {
        if (carriesId(states, object->id))
            continue;
        delete takeObject(object);
        changed = true;
    }
    for (int i = 0; i < static_cast<int>(states.size()); ++i) {
        const KtGeoObjectState* state = states[static_cast<std::size_t>(i)].get();
        if (!state)
            continue;
        if (i >= objects.size() || objects.at(i)->id != state->id) {
            KtGeoObject* found = nullptr;
            for (int k = 0; k < objects.size() && !found; ++k)
                if (objects.at(k)->id == state->id)
                    found = objects.at(k);
            if (found) {
                takeObject(found);
                insertObject(found, i);
            } else {
                KtGeoObject* made = objectstates::create(state->type);
                if (!made)
                    continue;
                insertObject(made, i);
            }
            changed = true;
        }
        if (objectstates::apply(*objects.at(i), *state))
            changed = true;
    }
    if (changed)
        emit sigObjectListChanged();
}

ObjectContainerState ObjectContainer::captureState() const
{
    ObjectContainerState state;
    state.id = id;
    state.link = objLink;
    state.name = objName;
    state.priority = priority();
    state.type = type();
    state.remark = objRemark;
    state.locked = isLocked();
    state.containerFlag = flag;
    for (int i = 0; i < childList.size(); ++i) {
        std::unique_ptr<KtGeoObjectState> child = objectstates::capture(*childList.at(i));
        if (!child)
            continue;
        child->listIndex = i;
        state.children.push_back(std::move(child));
    }
    return state;
}

bool ObjectContainer::applyState(const ObjectContainerState& state)
{
    bool changed = false;
    flag = state.containerFlag;
    setPriority(state.priority);
    id = state.id;
    setType(state.type);
    setName(state.name);
    setLink(state.link);
    setRemark(state.remark);
    setLocked(state.locked);

    const QList<KtGeoObject*> current = childList;
    for (KtGeoObject* child : current) {
        if (carriesId(state.children, child->id))
            continue;
        delete takeChild(child);
        changed = true;
    }
    for (int i = 0; i < static_cast<int>(state.children.size()); ++i) {
        const KtGeoObjectState* record = state.children[static_cast<std::size_t>(i)].get();
        if (!record)
            continue;
        if (i >= childList.size() || childList.at(i)->id != record->id) {
            KtGeoObject* found = nullptr;
            for (KtGeoObject* child : childList)
                if (child->id == record->id) {
                    found = child;
                    break;
                }
            if (found) {
                takeChild(found);
                insertChild(i, found);
            } else {
                KtGeoObject* made = objectstates::create(record->type);
                if (!made)
                    continue;
                insertChild(i, made);
            }
            changed = true;
        }
        if (objectstates::apply(*childList.at(i), *record))
            changed = true;
    }
    return changed;
}

namespace {

// The first edit of a run of renames or relinks of a container records the container's state.
void beginContainerEdit(ObjectContainer& container, int kind, const char* suffix)
{
    if (container.editKind() == kind)
        return;
    container.setEditKind(kind);
    QtUndoStack* stack = QtUndoStack::instance();
    if (!stack)
        return;
    auto* command =
        new CmdObjectContainerChanged(container.name() + QCoreApplication::translate("ObjectContainer", suffix));
    command->setStateBefore(container.captureState());
    stack->push(command);
    command->setObjectId(container.id);
}

} // namespace

void ObjectContainer::changeLink(const QString& link)
{
    beginContainerEdit(*this, 7, ": Link geändert");
    setLink(link);
}

void ObjectContainer::changeName(const QString& name)
{
    beginContainerEdit(*this, 6, ": Name geändert");
    setName(name);
}
