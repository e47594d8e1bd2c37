#pragma once

#include "geoobjects/KtGUID.h"
#include "geoobjects/QtCommand.h"
#include "geoobjects/path/PathState.h"

#include <optional>

// The undo step of a path edit: the path's state before the edit (and, for the colour edits, after
// it), bound to the path by its identifier after the push. Undo applies the before state to the
// path of that identifier, if there still is one, and announces the undo either way. Redo does
// nothing: the program offers undo only.
class CmdPathChanged : public QtCommand {
public:
    explicit CmdPathChanged(const QString& text);

    void setStateBefore(const PathState& state) { before = state; }
    void setStateAfter(const PathState& state) { after = state; }
    const PathState& stateBefore() const { return before; }
    bool hasStateAfter() const { return after.has_value(); }
    KtGUID objectId() const { return id; }
    void setObjectId(const KtGUID& objectId) { id = objectId; }

    void undo() override;
    void redo() override { }

private:
    PathState before;
    std::optional<PathState> after;
    KtGUID id;
};
