// Snapshots of the object list and of containers, and the undoable container edits.
#include "geoobjects/CmdObjectContainerChanged.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/ObjectContainer.h"
#include "geoobjects/ObjectKeyIndex.h"
#include "geoobjects/ObjectMapIndex.h"
#include "geoobjects/ObjectStates.h"
#include "geoobjects/QtUndoStack.h"
#include "geoobjects/RestoreObjects.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/poi/POI.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>
#include <vector>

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

// How a list becomes equal to the states again: the objects no state carries leave it; the others
// are taken in state order, the longest run of them that is in state order already stays in place
// (an undo of a move of k objects moves those k back, not the others), the rest move; a state whose
// object is gone gets a new one. With hashed identifiers: an undo over n objects costs O(n log n),
// not a search of the list and of the states per object.
struct RestorePlan {
    struct Step {
        KtGeoObject* object = nullptr; // null: a new object is made for the state
        bool moved = false;
        bool taken = false; // from another list (RestoreObjects): out of the scene already
        const KtGeoObjectState* state = nullptr;
    };
    QList<KtGeoObject*> removed; // in list order
    QList<KtGeoObject*> kept; // in list order
    std::vector<Step> steps;
    QList<KtGeoObject*> left; // kept but carried by no step (a state carried twice), in list order
    bool reorders() const
    {
        for (const Step& step : steps)
            if (!step.object || step.moved)
                return true;
        return false;
    }
};

// Identifiers to a number, in one table of cells (linear probing): an undo over 10^5 objects makes
// no node per identifier, and the look-ups stay near each other in memory.
class IdTable {
public:
    explicit IdTable(std::size_t entries)
    {
        std::size_t size = 16;
        while (size < 2 * entries)
            size *= 2;
        cells.resize(size);
        mask = size - 1;
    }
    // The number of the identifier; null when it has none.
    int* find(quint64 id)
    {
        Slot& slot = slotOf(id);
        return slot.used ? &slot.value : nullptr;
    }
    void insert(quint64 id, int value)
    {
        Slot& slot = slotOf(id);
        slot.used = true;
        slot.value = value;
    }

private:
    struct Slot {
        quint64 id = 0;
        int value = 0;
        bool used = false;
    };
    Slot& slotOf(quint64 id)
    {
        // The identifiers' bits mixed (a 64-bit finaliser): those drawn in a run differ in few bits.
        quint64 h = id;
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        for (std::size_t i = static_cast<std::size_t>(h) & mask;; i = (i + 1) & mask) {
            Slot& slot = cells[i];
            if (!slot.used || slot.id == id) {
                slot.id = id;
                return slot;
            }
        }
    }
    std::vector<Slot> cells;
    std::size_t mask = 0;
};

RestorePlan planRestore(const QList<KtGeoObject*>& list, const StateList& states)
{
    RestorePlan plan;
    // Per identifier: -1 when a state carries it, else the index in kept of the last object that
    // bears it.
    IdTable keptAt(std::max(states.size(), static_cast<std::size_t>(list.size())));
    for (const std::unique_ptr<KtGeoObjectState>& state : states)
        if (state)
            keptAt.insert(state->id.toUInt64(), -1);
    plan.kept.reserve(list.size());
    for (KtGeoObject* object : list) {
        int* at = keptAt.find(object->id.toUInt64());
        if (!at) {
            plan.removed.append(object);
            continue;
        }
        *at = plan.kept.size();
        plan.kept.append(object);
    }
    // Each object goes with the first state that carries it.
    std::vector<bool> taken(static_cast<std::size_t>(plan.kept.size()), false);
    std::vector<int> stepOf(static_cast<std::size_t>(plan.kept.size()), -1);
    for (const std::unique_ptr<KtGeoObjectState>& state : states) {
        if (!state)
            continue;
        RestorePlan::Step step;
        step.state = state.get();
        const int* found = keptAt.find(state->id.toUInt64());
        const int at = found ? *found : -1;
        if (at >= 0 && !taken[static_cast<std::size_t>(at)]) {
            step.object = plan.kept.at(at);
            taken[static_cast<std::size_t>(at)] = true;
            stepOf[static_cast<std::size_t>(at)] = static_cast<int>(plan.steps.size());
        }
        plan.steps.push_back(step);
    }
    // The longest run of objects already in state order stays in place; the others move.
    std::vector<int> order; // the steps of the taken objects, in list order
    for (int i = 0; i < plan.kept.size(); ++i)
        if (stepOf[static_cast<std::size_t>(i)] >= 0)
            order.push_back(stepOf[static_cast<std::size_t>(i)]);
    std::vector<int> tails; // index into order of the smallest tail per length
    std::vector<int> before(order.size(), -1); // the previous element of the run ending there
    for (int k = 0; k < static_cast<int>(order.size()); ++k) {
        const auto place = std::lower_bound(tails.begin(), tails.end(), order[static_cast<std::size_t>(k)],
            [&order](int index, int value) { return order[static_cast<std::size_t>(index)] < value; });
        if (place != tails.begin())
            before[static_cast<std::size_t>(k)] = *(place - 1);
        if (place == tails.end())
            tails.push_back(k);
        else
            *place = k;
    }
    std::vector<bool> stays(order.size(), false);
    for (int k = tails.empty() ? -1 : tails.back(); k >= 0; k = before[static_cast<std::size_t>(k)])
        stays[static_cast<std::size_t>(k)] = true;
    for (std::size_t k = 0; k < order.size(); ++k)
        plan.steps[static_cast<std::size_t>(order[k])].moved = !stays[k];
    for (int i = 0; i < plan.kept.size(); ++i)
        if (!taken[static_cast<std::size_t>(i)])
            plan.left.append(plan.kept.at(i));
    return plan;
}

// The steps that found no object in their list take one from another list, where the restore
// finds one there (it moves, not made anew).
void takeFromOtherLists(RestorePlan& plan, RestoreObjects& others, bool intoCountedList)
{
    std::vector<quint64> missing;
    for (const RestorePlan::Step& step : plan.steps)
        if (!step.object)
            missing.push_back(step.state->id.toUInt64());
    if (missing.empty())
        return;
    const QList<KtGeoObject*> found = others.take(missing, intoCountedList);
    int k = 0;
    for (RestorePlan::Step& step : plan.steps) {
        if (step.object)
            continue;
        if (KtGeoObject* object = found.at(k)) {
            step.object = object;
            step.moved = true;
            step.taken = true;
        }
        ++k;
    }
}

// Whether a restore may move objects between lists: the tree or the states hold containers.
bool holdsContainers(const QList<KtGeoObject*>& list, const StateList& states)
{
    for (const KtGeoObject* object : list)
        if (object->type() == GEO_CONTAINER)
            return true;
    for (const std::unique_ptr<KtGeoObjectState>& state : states)
        if (state && state->type == GEO_CONTAINER)
            return true;
    return false;
}

// An object of a restored list with the state it is made equal to; fresh: made for the state, in
// the tree but not yet counted by the key index.
struct AppliedState {
    KtGeoObject* object;
    const KtGeoObjectState* state;
    bool fresh;
};

// Makes each object equal to its state; a fresh one is counted with its subtree once it has it, so
// that the keys stay those of the tree. True when any changed.
bool applyStates(const std::vector<AppliedState>& applied)
{
    ObjectKeyIndex& keys = ObjectKeyIndex::instance();
    bool changed = false;
    for (const AppliedState& a : applied) {
        if (objectstates::apply(*a.object, *a.state))
            changed = true;
        if (a.fresh)
            keys.noteAdded(a.object, keys.isCurrent());
    }
    return changed;
}

} // namespace

void GeoObjectManager::restoreSnapshot(const StateList& states)
{
    ObjectKeyIndex& keys = ObjectKeyIndex::instance();
    // Objects that stand in another list than their state's now (in a folder, or out of one) move
    // there; what no state takes goes when the restore ends, before the list is announced.
    std::optional<RestoreObjects> others;
    if (holdsContainers(objects, states)) {
        // Counted from the start: objects between two lists are counted as in the tree.
        keys.sync(objects);
        others.emplace(objects, states, [this](KtGeoObject* object) { emit sigDeletingGeoObj(object); });
    }
    RestorePlan plan = planRestore(objects, states);
    if (others)
        takeFromOtherLists(plan, *others, true);
    bool changed = false;
    if (!plan.removed.isEmpty()) {
        if (!others)
            for (KtGeoObject* object : plan.removed)
                emit sigDeletingGeoObj(object);
        const bool keysCurrent = keys.isCurrent();
        objects = plan.kept;
        ObjectMapIndex::noteTreeChanged();
        for (KtGeoObject* object : plan.removed) {
            if (others) {
                others->leave(object, keysCurrent);
                continue;
            }
            keys.noteRemoved(object, keysCurrent);
            object->removeFromScene();
            delete object;
        }
        // Objects parked for another list are still counted.
        keys.noteReordered(keysCurrent);
        modified = true;
        changed = true;
    }
    // The objects with the state each is made equal to, in list order; the new ones are counted
    // when they have it (a container with its subtree).
    std::vector<AppliedState> applied;
    applied.reserve(plan.steps.size());
    if (plan.reorders()) {
        // A moved object leaves the scene and comes back at its place, keeping its name and
        // identifier (they stay in the tree); a new one comes in under the state's.
        keys.sync(objects);
        for (const RestorePlan::Step& step : plan.steps)
            if (step.moved && !step.taken) {
                emit sigDeletingGeoObj(step.object);
                step.object->removeFromScene();
            }
        QList<KtGeoObject*> order;
        order.reserve(static_cast<int>(plan.steps.size()) + plan.left.size());
        for (const RestorePlan::Step& step : plan.steps) {
            KtGeoObject* object = step.object ? step.object : objectstates::create(step.state->type);
            if (!object)
                continue;
            if (!step.object) {
                object->setName(step.state->name);
                object->id = step.state->id;
            }
            if (!step.object || step.moved) {
                object->addToScene(dispManager2DPtr, dispManager3DPtr);
                object->setParent(nullptr);
            }
            order.append(object);
            applied.push_back({ object, step.state, !step.object });
        }
        order.append(plan.left);
        objects = order;
        ObjectMapIndex::noteTreeChanged();
        keys.noteReordered(true);
        renumberPriorities();
        modified = true;
        changed = true;
    } else {
        for (const RestorePlan::Step& step : plan.steps)
            applied.push_back({ step.object, step.state, false });
    }
    if (applyStates(applied))
        changed = true;
    others.reset();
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
    // In the counted tree the keys follow: of the children that leave and of the new ones; those
    // that change places keep theirs.
    ObjectKeyIndex& keys = ObjectKeyIndex::instance();
    const bool inCountedTree = keys.isCurrent() && objName.isCountedNow();
    bool changed = false;
    flag = state.containerFlag;
    setPriority(state.priority);
    id = state.id;
    setType(state.type);
    setName(state.name);
    setLink(state.link);
    setRemark(state.remark);
    setLocked(state.locked);

    // Children found in other lists of the restore (or, for a restore of this container alone, in
    // its folders) move here rather than being made anew.
    std::optional<RestoreObjects> own;
    if (!RestoreObjects::current())
        own.emplace(childList, state.children);
    RestoreObjects& others = *RestoreObjects::current();
    RestorePlan plan = planRestore(childList, state.children);
    others.keep(plan.kept);
    takeFromOtherLists(plan, others, inCountedTree);
    if (!plan.removed.isEmpty()) {
        const bool keysCurrent = inCountedTree && keys.isCurrent();
        childList = plan.kept;
        noteChildrenChanged();
        for (KtGeoObject* child : plan.removed)
            others.leave(child, keysCurrent);
        keys.noteReordered(keysCurrent);
        changed = true;
    }
    std::vector<AppliedState> applied;
    applied.reserve(plan.steps.size());
    if (plan.reorders()) {
        GeoObjectManager* manager = GeoObjectManager::instance();
        QList<KtGeoObject*> order;
        order.reserve(static_cast<int>(plan.steps.size()) + plan.left.size());
        for (const RestorePlan::Step& step : plan.steps) {
            KtGeoObject* child = step.object ? step.object : objectstates::create(step.state->type);
            if (!child)
                continue;
            if (step.moved && !step.taken)
                child->removeFromScene();
            if (!step.object || step.moved) {
                child->setParent(this);
                child->addToScene(manager->dispManager2D(), manager->dispManager3D());
            }
            order.append(child);
            // A new child outside the counted tree is counted with it, if ever.
            applied.push_back({ child, step.state, !step.object && inCountedTree });
        }
        order.append(plan.left);
        const bool keysCurrent = inCountedTree && keys.isCurrent();
        childList = order;
        noteChildrenChanged();
        keys.noteReordered(keysCurrent);
        changed = true;
    } else {
        for (const RestorePlan::Step& step : plan.steps)
            applied.push_back({ step.object, step.state, false });
    }
    if (applyStates(applied))
        changed = true;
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
    auto* command
        = new CmdObjectContainerChanged(container.name() + QCoreApplication::translate("ObjectContainer", suffix));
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
