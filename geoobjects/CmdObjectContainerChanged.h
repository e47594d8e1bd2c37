#pragma once

#include "geoobjects/KtGUID.h"
#include "geoobjects/ObjectContainerState.h"
#include "geoobjects/QtCommand.h"

#include <optional>

// The undo step of a rename or relink of a container: the container's state with its subtree before
// the edit, bound to the container by its identifier after the push. Undo applies it to the
// container of that identifier, if there still is one, and announces the undo either way; redo
// applies a stored after state and announces nothing.
class CmdObjectContainerChanged : public QtCommand {
public:
    explicit CmdObjectContainerChanged(const QString& text);

    void setStateBefore(const ObjectContainerState& state) { before = state; }
    void setStateAfter(const ObjectContainerState& state) { after = state; }
    const ObjectContainerState& stateBefore() const { return before; }
    KtGUID objectId() const { return id; }
    void setObjectId(const KtGUID& objectId) { id = objectId; }

    void undo() override;
    void redo() override;

private:
    ObjectContainerState before;
    std::optional<ObjectContainerState> after;
    KtGUID id;
};
