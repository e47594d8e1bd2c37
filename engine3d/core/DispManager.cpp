#include "engine3d/core/DispManager.h"

#include "engine3d/core/DrawableObject.h"

#include <algorithm>

DispManager::DispManager(const Camera& camera) : viewCamera(camera)
{
    std::fill(std::begin(pickedNames), std::end(pickedNames), -1);
    std::fill(std::begin(selectionBuffer), std::end(selectionBuffer), 0u);
}

DispManager::~DispManager()
{
    for (DrawableObject* drawable : groups.collectAll())
        if (drawable->displayManager() == this)
            drawable->setDisplayManager(nullptr);
    for (DrawableObject* drawable : compileList)
        if (drawable->displayManager() == this)
            drawable->setDisplayManager(nullptr);
}

void DispManager::setCamera(const Camera& camera)
{
    viewCamera = camera;
    setViewportSize(static_cast<int>(viewCamera.width), static_cast<int>(viewCamera.height));
    if (viewCamera.hasSubWindow) {
        regionX = static_cast<std::int32_t>(viewCamera.subWindowX0);
        regionY = static_cast<std::int32_t>(viewCamera.subWindowY0);
        regionWidth = static_cast<std::int32_t>(viewCamera.subWindowX1 - viewCamera.subWindowX0);
        regionHeight = static_cast<std::int32_t>(viewCamera.subWindowY1 - viewCamera.subWindowY0);
    }
}

void DispManager::setViewportSize(int width, int height)
{
    if (width != viewportWidth || height != viewportHeight)
        viewportChanged = true;
    viewportWidth = width;
    viewportHeight = height;
    regionX = 0;
    regionY = 0;
    regionWidth = width;
    regionHeight = height;
    viewCamera.setResolution(width, height);
}

bool DispManager::addDrawable(DrawableObject* drawable)
{
    return addDrawableWithPriority(drawable, groups.defaultPriority);
}

bool DispManager::addDrawableWithPriority(DrawableObject* drawable, std::int32_t priority)
{
    if (!drawable)
        return false;
    drawable->setDisplayManager(this);
    if (drawable->needsCompile()) {
        const std::size_t place = compileList.size();
        const auto [single, first] = compilePlaces.emplace(drawable, place);
        if (!first) {
            // Added again: its places go to the repeated ones.
            compileRepeats[drawable] = { single->second, place };
            compilePlaces.erase(single);
        } else if (const auto repeated = compileRepeats.find(drawable); repeated != compileRepeats.end()) {
            compilePlaces.erase(single);
            repeated->second.push_back(place);
        }
        compileList.push_back(drawable);
    }
    return groups.groupFor(priority)->add(drawable);
}

void DispManager::removeDrawable(DrawableObject* drawable)
{
    // The last one takes the place of the removed one: removing every drawable of a large project
    // costs O(n), not a move of the rest of the list for each.
    std::vector<std::size_t> places;
    if (const auto single = compilePlaces.find(drawable); single != compilePlaces.end()) {
        places.push_back(single->second);
        compilePlaces.erase(single);
    } else if (const auto repeated = compileRepeats.find(drawable); repeated != compileRepeats.end()) {
        places = std::move(repeated->second);
        compileRepeats.erase(repeated);
        // From the back: the places after the one filled hold no more of the removed drawable.
        std::sort(places.rbegin(), places.rend());
    }
    for (const std::size_t place : places) {
        const std::size_t lastPlace = compileList.size() - 1;
        DrawableObject* last = compileList[lastPlace];
        if (place != lastPlace) {
            compileList[place] = last;
            if (const auto single = compilePlaces.find(last); single != compilePlaces.end())
                single->second = place;
            else
                for (std::size_t& p : compileRepeats[last])
                    if (p == lastPlace)
                        p = place;
        }
        compileList.pop_back();
    }
    groups.removeFromGroups(drawable);
}

const std::vector<DrawableObject*>& DispManager::drawablesAt(double x, double y, int z)
{
    return groups.collectHits(P3D(x, y, static_cast<double>(z)));
}

void DispManager::setSunLight(Light* light)
{
    if (!light || light->kind != Light::omni)
        return;
    headlight = light;
    headlightOn = true;
}

void DispManager::addContext(std::intptr_t handle)
{
    if (std::find(contexts.begin(), contexts.end(), handle) == contexts.end())
        contexts.push_back(handle);
}

bool DispManager::removeContext(std::intptr_t handle)
{
    const auto found = std::find(contexts.begin(), contexts.end(), handle);
    if (found == contexts.end())
        return false;
    contexts.erase(found);
    return true;
}
