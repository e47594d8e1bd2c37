#pragma once

#include "geoobjects/KtGUID.h"
#include "geoobjects/QtCommand.h"
#include "geoobjects/poi/POIState.h"

#include <optional>

// The undo step of a point object edit: the point's state before the edit (and, for the colour
// edits, after it), bound to the point by its identifier after the push. Undo applies the before
// state to the object of that identifier, if there still is one, and announces the undo either way.
class CmdPoiChanged : public QtCommand {
public:
    explicit CmdPoiChanged(const QString& text);

    void setStateBefore(const POIState& state) { before = state; }
    void setStateAfter(const POIState& state) { after = state; }
    const POIState& stateBefore() const { return before; }
    bool hasStateAfter() const { return after.has_value(); }
    KtGUID objectId() const { return id; }
    void setObjectId(const KtGUID& objectId) { id = objectId; }

    void undo() override;
    void redo() override;

private:
    POIState before;
    std::optional<POIState> after;
    KtGUID id;
};
