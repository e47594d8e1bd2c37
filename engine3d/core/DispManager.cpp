#include "engine3d/core/DispManager.h"

#include "engine3d/core/DrawableObject.h"

#include <algorithm>

DispManager::DispManager() = default;

DispManager::~DispManager()
{
    // Drawables that outlive the manager must not call back into it.
    for (auto& entry : groups) {
        for (DrawableObject* d : entry.second.ordered)
            if (d->displayManager() == this)
                d->setDisplayManager(nullptr);
        for (DrawableObject* d : entry.second.depthSorted)
            if (d->displayManager() == this)
                d->setDisplayManager(nullptr);
    }
}

void DispManager::addDrawable(DrawableObject* drawable)
{
    addDrawableWithPriority(drawable, defaultGroup);
}

void DispManager::addDrawableWithPriority(DrawableObject* drawable, int priority)
{
    if (!drawable)
        return;
    drawable->setDisplayManager(this);
    Group& group = groups[priority];
    if (drawable->isDepthSorted()) {
        group.depthSorted.push_back(drawable);
        return;
    }
    if (std::find(group.ordered.begin(), group.ordered.end(), drawable) == group.ordered.end())
        group.ordered.push_back(drawable);
}

void DispManager::removeDrawable(DrawableObject* drawable)
{
    for (auto& entry : groups) {
        auto& ordered = entry.second.ordered;
        ordered.erase(std::remove(ordered.begin(), ordered.end(), drawable), ordered.end());
        auto& sorted = entry.second.depthSorted;
        sorted.erase(std::remove(sorted.begin(), sorted.end(), drawable), sorted.end());
    }
}

bool DispManager::holds(const DrawableObject* drawable) const
{
    for (const auto& entry : groups) {
        const auto& g = entry.second;
        if (std::find(g.ordered.begin(), g.ordered.end(), drawable) != g.ordered.end())
            return true;
        if (std::find(g.depthSorted.begin(), g.depthSorted.end(), drawable) != g.depthSorted.end())
            return true;
    }
    return false;
}

int DispManager::drawableCount() const
{
    size_t n = 0;
    for (const auto& entry : groups)
        n += entry.second.ordered.size() + entry.second.depthSorted.size();
    return static_cast<int>(n);
}
