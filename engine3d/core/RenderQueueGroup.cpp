#include "engine3d/core/RenderQueueGroup.h"

#include "engine3d/core/DrawableObject.h"
#include "engine3d/core/GLStateManagement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

RenderQueueGroup::RenderQueueGroup(GLStateManagement* stateObject)
    : state(stateObject)
{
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
        if (kind && kind->runBegins)
            kind->runBegins();
    }
    drawable->beginDraw();
    drawable->draw();
    drawable->endDraw();
    if (!kind)
        endRun();
}

void RenderQueueGroup::endRun()
{
    if (runSaved) {
        if (runKind && runKind->runEnds)
            runKind->runEnds();
        state->popState();
    }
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
        if (drawable->placeGroup == this)
            drawable->groupPlace = static_cast<std::uint32_t>(kept);
        else
            others[drawable] = kept;
        list[kept++] = drawable;
    }
    list.resize(kept);
    holes = 0;
}

// The drawable's own record answers unless it serves another group; a record left by a group that
// went without clearing its list is recognised by the entry it names not being the drawable.
bool RenderQueueGroup::keepsItsOwnPlace(const DrawableObject* drawable) const
{
    return drawable->placeGroup == this && drawable->groupPlace < list.size() && list[drawable->groupPlace] == drawable;
}

std::size_t RenderQueueGroup::placeOf(const DrawableObject* drawable) const
{
    if (keepsItsOwnPlace(drawable))
        return drawable->groupPlace;
    if (!others.empty())
        if (const auto found = others.find(drawable); found != others.end())
            return found->second;
    return none;
}

const std::vector<DrawableObject*>& RenderQueueGroup::drawables() const
{
    closeHoles();
    return list;
}

void RenderQueueGroup::prepare()
{
    closeHoles();
    opaque.clear();
    depths.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
        DrawableObject* drawable = list[i];
        if (!drawable->isDepthSorted()) {
            opaque.push_back(drawable);
            continue;
        }
        // A depth that is no number is drawn first, as the farthest.
        const double key = -drawable->viewDepth();
        depths.push_back({ std::isnan(key) ? -std::numeric_limits<double>::infinity() : key, i });
    }
    // One sort a frame: inserting each in its place moved the array's tail for each, and 10^5
    // signs in the 3D view took seconds a frame. Of equal keys the later in the list goes first.
    std::sort(depths.begin(), depths.end(),
        [](const DepthKey& a, const DepthKey& b) { return a.key < b.key || (a.key == b.key && a.place > b.place); });
    sorted.clear();
    sorted.reserve(depths.size());
    for (const DepthKey& d : depths)
        sorted.push_back(list[d.place]);
}

void RenderQueueGroup::draw()
{
    prepare();
    for (DrawableObject* drawable : opaque)
        drawOne(drawable);
    for (DrawableObject* drawable : sorted)
        drawOne(drawable);
    endRun();
}

bool RenderQueueGroup::add(DrawableObject* drawable)
{
    if (!drawable || placeOf(drawable) != none)
        return false;
    const std::size_t place = list.size();
    // A record naming this group here is one left over (placeOf did not find the drawable).
    if (!drawable->placeGroup || drawable->placeGroup == this) {
        drawable->placeGroup = this;
        drawable->groupPlace = static_cast<std::uint32_t>(place);
    } else {
        others.emplace(drawable, place);
    }
    drawable->setQueueIndex(static_cast<std::int32_t>(place - holes));
    list.push_back(drawable);
    ++listChanges;
    return true;
}

DrawableObject* RenderQueueGroup::remove(DrawableObject* drawable)
{
    if (!drawable)
        return nullptr;
    std::size_t place = drawable->groupPlace;
    if (keepsItsOwnPlace(drawable)) {
        drawable->placeGroup = nullptr;
    } else {
        const auto found = others.empty() ? others.end() : others.find(drawable);
        if (found == others.end())
            return nullptr;
        place = found->second;
        others.erase(found);
    }
    list[place] = nullptr;
    ++holes;
    ++listChanges;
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
    for (DrawableObject* drawable : list)
        if (drawable && drawable->placeGroup == this)
            drawable->placeGroup = nullptr;
    list.clear();
    others.clear();
    holes = 0;
    ++listChanges;
    opaque.clear();
    sorted.clear();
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
    if (orderedFrom == listChanges && orderStillHolds())
        return;
    // Ascending priority; of equal priorities the later added first.
    const std::size_t n = list.size();
    orderedRanks.resize(n);
    std::iota(orderedRanks.begin(), orderedRanks.end(), std::uint32_t { 0 });
    const auto reversed = [this, n](std::uint32_t rank) { return list[n - 1 - rank]; };
    std::stable_sort(orderedRanks.begin(), orderedRanks.end(),
        [&reversed](std::uint32_t a, std::uint32_t b) { return reversed(a)->priority() < reversed(b)->priority(); });
    ordered.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        ordered[i] = reversed(orderedRanks[i]);
    orderedFrom = listChanges;
}

// The drawables of an unchanged list in the last order: it is the sort's order exactly when the
// priorities ascend along it and equal priorities keep their reversed-list places ascending.
bool RenderQueueGroupPrio::orderStillHolds() const
{
    for (std::size_t i = 1; i < ordered.size(); ++i) {
        const std::int32_t before = ordered[i - 1]->priority();
        const std::int32_t here = ordered[i]->priority();
        if (before > here || (before == here && orderedRanks[i - 1] > orderedRanks[i]))
            return false;
    }
    return true;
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
