#pragma once

#include "geoobjects/ObjectContainerState.h"
#include "geoobjects/QtCommand.h"

// The undo step of a change of the object list as a whole (objects created, duplicated, deleted,
// imported, joined, moved): the states of all top-level objects before the change. Undo makes the
// object list equal to them again and lets the states go (the step stays on the stack, undone, until
// the next step replaces it: 35 MB for 10^5 points); redo does nothing, and an undo after it neither.
class CmdGomChanged : public QtCommand {
public:
    explicit CmdGomChanged(const QString& text);

    // Takes the list over (a GeoObjectManager::snapshot).
    void setObjectList(StateList states) { before = std::move(states); }
    const StateList& objectList() const { return before; }
    // Whether the list before the change held the object (at the top level or inside a container).
    bool heldObject(const KtGUID& id) const;

    void undo() override;
    void redo() override { }

private:
    StateList before;
    bool undone = false;
};
