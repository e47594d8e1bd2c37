#include "engine3d/core/RenderQueueGroup.h"

#include "engine3d/core/DrawableObject.h"
#include "engine3d/core/GLStateManagement.h"

#include <algorithm>

RenderQueueGroup::RenderQueueGroup(GLStateManagement* stateObject) : state(stateObject)
{
    sorted.growthStep = 100;
}

void RenderQueueGroup::drawOne(DrawableObject* drawable)
{
    if (state)
        state->pushState();
    drawable->beginDraw();
    drawable->draw();
    drawable->endDraw();
    if (state)
        state->popState();
}

void RenderQueueGroup::prepare()
{
    sorted.count = 0;
    opaque.clear();
    for (DrawableObject* drawable : list) {
        if (drawable->isDepthSorted())
            sorted.insertSorted(drawable, -drawable->viewDepth());
        else
            opaque.push_back(drawable);
    }
}

void RenderQueueGroup::draw()
{
    prepare();
    for (DrawableObject* drawable : opaque)
        drawOne(drawable);
    for (int i = 0; i < sorted.count; ++i)
        drawOne(static_cast<DrawableObject*>(sorted.items[i]));
}

bool RenderQueueGroup::add(DrawableObject* drawable)
{
    if (!drawable || std::find(list.begin(), list.end(), drawable) != list.end())
        return false;
    drawable->setQueueIndex(static_cast<std::int32_t>(list.size()));
    list.push_back(drawable);
    return true;
}

DrawableObject* RenderQueueGroup::remove(DrawableObject* drawable)
{
    if (!drawable)
        return nullptr;
    const auto found = std::find(list.begin(), list.end(), drawable);
    if (found == list.end())
        return nullptr;
    list.erase(found);
    drawable->setQueueIndex(-1);
    return drawable;
}

void RenderQueueGroup::setRenderStates(const RenderState& renderState)
{
    for (DrawableObject* drawable : list)
        drawable->setRenderState(renderState);
}

void RenderQueueGroup::restoreRenderStates()
{
    for (DrawableObject* drawable : list)
        drawable->setRenderState(drawable->savedRenderState());
}

void RenderQueueGroup::setDrawModes(bool mode)
{
    for (DrawableObject* drawable : list)
        drawable->setDrawMode(mode);
}

void RenderQueueGroup::clear()
{
    list.clear();
    opaque.clear();
    sorted.count = 0;
}

void RenderQueueGroup::collectHits(std::vector<DrawableObject*>& hits, const P3D& point)
{
    for (DrawableObject* drawable : list)
        if (drawable->intersects(point))
            hits.push_back(drawable);
}

void RenderQueueGroupPrio::prepare()
{
    // Ascending priority; of equal priorities the later added first.
    ordered.assign(list.rbegin(), list.rend());
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const DrawableObject* a, const DrawableObject* b) { return a->priority() < b->priority(); });
}

void RenderQueueGroupPrio::draw()
{
    prepare();
    for (DrawableObject* drawable : ordered)
        drawOne(drawable);
}

void RenderQueueGroupPrio::collectHits(std::vector<DrawableObject*>& hits, const P3D& point)
{
    prepare();
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it)
        if ((*it)->isVisible() && (*it)->intersects(point))
            hits.push_back(*it);
}
