/*
 * Keeps drawables in groups by priority and runs drawing, collecting and hit tests over them. The
 * ordered map gives the sequence: drawing and collecting walk it forwards, hit tests backwards, so
 * the group drawn last is asked first. The groups hold a plain pointer to the state object owned
 * here, which setStateObject renews in each of them.
 */
#include "engine3d/core/RenderQueueGroupMap.h"

#include "engine3d/core/DrawableObject.h"
#include "engine3d/core/GLStateManagement.h"

RenderQueueGroup* RenderQueueGroupMap::groupFor(std::int32_t priority)
{
    std::unique_ptr<RenderQueueGroup>& group = byPriority[priority];
    // The lookup inserts a null entry for a new priority; it must be filled at once, since the
    // walks over the map use each group unchecked.
    if (!group)
        group = std::make_unique<RenderQueueGroup>(state.get());
    return group.get();
}

void RenderQueueGroupMap::setPrioritized(std::int32_t priority, bool prioritized)
{
    const auto found = byPriority.find(priority);
    if (found == byPriority.end()) {
        if (prioritized)
            byPriority[priority] = std::make_unique<RenderQueueGroupPrio>(state.get());
        return;
    }
    if (found->second->isPrioritized() == prioritized)
        return;
    std::unique_ptr<RenderQueueGroup> replacement;
    if (prioritized)
        replacement = std::make_unique<RenderQueueGroupPrio>(state.get());
    else
        replacement = std::make_unique<RenderQueueGroup>(state.get());
    // Emptied first, so that the new group takes over each drawable's own record of its place.
    const std::vector<DrawableObject*> drawables = found->second->drawables();
    // The drawables were copied because clear empties the list they came from; adding them then
    // numbers their queue indexes from 0 again.
    found->second->clear();
    for (DrawableObject* drawable : drawables)
        replacement->add(drawable);
    // Destroys the old group, so a pointer got earlier from groupFor for this priority is no
    // longer valid.
    found->second = std::move(replacement);
}

void RenderQueueGroupMap::drawAll()
{
    for (auto& entry : byPriority)
        entry.second->draw();
}

const std::vector<DrawableObject*>& RenderQueueGroupMap::collectAll()
{
    all.clear();
    for (auto& entry : byPriority) {
        const auto& list = entry.second->drawables();
        all.insert(all.end(), list.begin(), list.end());
    }
    return all;
}

std::size_t RenderQueueGroupMap::drawableCount() const
{
    std::size_t count = 0;
    for (const auto& entry : byPriority)
        count += entry.second->drawableCount();
    return count;
}

void RenderQueueGroupMap::removeFromGroups(DrawableObject* drawable)
{
    // A drawable held by two groups leaves only the one of lower priority.
    for (auto& entry : byPriority)
        if (entry.second->remove(drawable))
            return;
}

const std::vector<DrawableObject*>& RenderQueueGroupMap::collectHits(const P3D& point)
{
    hits.clear();
    for (auto it = byPriority.rbegin(); it != byPriority.rend(); ++it)
        it->second->collectHits(hits, point);
    return hits;
}

void RenderQueueGroupMap::setStateObject(std::unique_ptr<GLStateManagement> stateObject)
{
    state = std::move(stateObject);
    for (auto& entry : byPriority)
        entry.second->setStateObject(state.get());
}
