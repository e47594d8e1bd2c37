#pragma once

#include "engine3d/core/GLStateManagement.h"
#include "engine3d/core/RenderQueueGroup.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class DrawableObject;

// The render queue groups of a display manager by priority, ascending, with the state object they
// share. It owns the groups and the state object.
class RenderQueueGroupMap {
public:
    RenderQueueGroupMap() = default;
    RenderQueueGroupMap(const RenderQueueGroupMap&) = delete;
    RenderQueueGroupMap& operator=(const RenderQueueGroupMap&) = delete;

    // The group of the priority; a plain group with the state object is made when there is none.
    RenderQueueGroup* groupFor(std::int32_t priority);
    // Without a group for the priority: makes a prioritised one when the flag is set, nothing
    // otherwise. With one of the other kind: a new group of the asked kind takes over its drawables
    // in order and its place.
    void setPrioritized(std::int32_t priority, bool prioritized);
    // draw on every group in ascending priority.
    void drawAll();
    // Every group's list, groups in ascending priority: the positions are the pick names.
    const std::vector<DrawableObject*>& collectAll();
    // How many drawables the groups hold, without collecting them.
    std::size_t drawableCount() const;
    // Asks the groups in ascending priority to remove the drawable and stops at the first that had it.
    void removeFromGroups(DrawableObject* drawable);
    // The hits of every group for the point, groups from the highest priority down.
    const std::vector<DrawableObject*>& collectHits(const P3D& point);

    // Shared by every group, present and future (the GL display manager sets it at construction).
    void setStateObject(std::unique_ptr<GLStateManagement> stateObject);
    GLStateManagement* stateObject() const { return state.get(); }

    const std::map<std::int32_t, std::unique_ptr<RenderQueueGroup>>& groups() const { return byPriority; }

    std::int32_t defaultPriority = 100;

private:
    std::map<std::int32_t, std::unique_ptr<RenderQueueGroup>> byPriority;
    std::vector<DrawableObject*> all;
    std::vector<DrawableObject*> hits;
    std::unique_ptr<GLStateManagement> state;
};
