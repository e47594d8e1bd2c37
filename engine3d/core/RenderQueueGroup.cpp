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
    const GLStateKind* kind = drawable->glStateKind();
    if (runSaved && (!kind || kind != runKind))
        endRun();
    if (state && !runSaved) {
        state->pushState();
        runSaved = true;
        runKind = kind;
    }
    drawable->beginDraw();
    drawable->draw();
    drawable->endDraw();
    if (!kind)
        endRun();
}

void RenderQueueGroup::endRun()
{
    if (runSaved)
        state->popState();
    runSaved = false;
    runKind = nullptr;
}

void RenderQueueGroup::closeHoles() const
{
    if (holes == 0)
        return;
    std::size_t kept = 0;
    for (DrawableObject* drawable : list) {
        if (!drawable)
            continue;
        positions[drawable] = kept;
        list[kept++] = drawable;
    }
    list.resize(kept);
    holes = 0;
}

const std::vector<DrawableObject*>& RenderQueueGroup::drawables() const
{
    closeHoles();
    return list;
}

void RenderQueueGroup::prepare()
{
    closeHoles();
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
    endRun();
}

bool RenderQueueGroup::add(DrawableObject* drawable)
{
    if (!drawable || !positions.emplace(drawable, list.size()).second)
        return false;
    drawable->setQueueIndex(static_cast<std::int32_t>(list.size() - holes));
    list.push_back(drawable);
    return true;
}

DrawableObject* RenderQueueGroup::remove(DrawableObject* drawable)
{
    if (!drawable)
        return nullptr;
    const auto found = positions.find(drawable);
    if (found == positions.end())
        return nullptr;
    list[found->second] = nullptr;
    positions.erase(found);
    ++holes;
    if (holes > list.size() - holes)
        closeHoles();
    drawable->setQueueIndex(-1);
    return drawable;
}

void RenderQueueGroup::setRenderStates(const RenderState& renderState)
{
    closeHoles();
    for (DrawableObject* drawable : list)
        drawable->setRenderState(renderState);
}

void RenderQueueGroup::restoreRenderStates()
{
    closeHoles();
    for (DrawableObject* drawable : list)
        drawable->setRenderState(drawable->savedRenderState());
}

void RenderQueueGroup::setDrawModes(bool mode)
{
    closeHoles();
    for (DrawableObject* drawable : list)
        drawable->setDrawMode(mode);
}

void RenderQueueGroup::clear()
{
    list.clear();
    positions.clear();
    holes = 0;
    opaque.clear();
    sorted.count = 0;
}

void RenderQueueGroup::collectHits(std::vector<DrawableObject*>& hits, const P3D& point)
{
    closeHoles();
    for (DrawableObject* drawable : list)
        if (drawable->intersects(point))
            hits.push_back(drawable);
}

void RenderQueueGroupPrio::prepare()
{
    closeHoles();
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
    endRun();
}

void RenderQueueGroupPrio::collectHits(std::vector<DrawableObject*>& hits, const P3D& point)
{
    prepare();
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it)
        if ((*it)->isVisible() && (*it)->intersects(point))
            hits.push_back(*it);
}
