/*
 * Manages what a display draws: the camera and viewport, the drawables sorted into priority
 * groups, a list of drawables to be compiled, the headlight and the known contexts. Adding a
 * drawable puts it in a group and, if it needs compiling, in compileList together with a record of
 * its place there. Removal uses that record instead of searching, so every change to the list must
 * keep the records matching it.
 */
#include "engine3d/core/DispManager.h"

#include "engine3d/core/DrawableObject.h"

#include <algorithm>

DispManager::DispManager(const Camera& camera)
    : viewCamera(camera)
{
    std::fill(std::begin(pickedNames), std::end(pickedNames), -1);
    std::fill(std::begin(selectionBuffer), std::end(selectionBuffer), 0u);
}

DispManager::~DispManager()
{
    // A drawable may since have been given to another manager, so only links that still point here
    // are cleared.
    for (DrawableObject* drawable : groups.collectAll())
        if (drawable->displayManager() == this)
            drawable->setDisplayManager(nullptr);
    for (DrawableObject* drawable : compileList) {
        if (drawable->displayManager() == this)
            drawable->setDisplayManager(nullptr);
        if (drawable->placeManager == this)
            drawable->placeManager = nullptr;
    }
    // The groups go with this manager: their drawables forget their places in them.
    for (const auto& entry : groups.groups())
        entry.second->clear();
}

void DispManager::setCamera(const Camera& camera)
{
    viewCamera = camera;
    // This resets the region to the whole viewport, so the sub-window must be applied afterwards.
    // A sub-window from x 10 to 110 then gives regionX 10 and regionWidth 100.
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
    // The flag is only raised here, never lowered, so setting the same size again does not hide an
    // earlier change.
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

// A listed drawable has its places here in exactly one of three records: its own compilePlace
// while placeManager is this manager, compilePlaces when another manager held that field, or
// compileRepeats once it is listed more than once. Added at places 2, 5 and 9, it goes from 2 to
// {2, 5} to {2, 5, 9}. Both maps are searched before an empty placeManager is claimed, as a
// drawable recorded in a map can have that field empty.
bool DispManager::addDrawableWithPriority(DrawableObject* drawable, std::int32_t priority)
{
    if (!drawable)
        return false;
    drawable->setDisplayManager(this);
    if (drawable->needsCompile()) {
        const std::size_t place = compileList.size();
        if (drawable->placeManager == this) {
            // Added again: its places go to the repeated ones.
            compileRepeats[drawable] = { drawable->compilePlace, place };
            drawable->placeManager = nullptr;
        } else if (const auto repeated = compileRepeats.empty() ? compileRepeats.end() : compileRepeats.find(drawable);
                   repeated != compileRepeats.end()) {
            repeated->second.push_back(place);
        } else if (const auto single = compilePlaces.empty() ? compilePlaces.end() : compilePlaces.find(drawable);
                   single != compilePlaces.end()) {
            compileRepeats[drawable] = { single->second, place };
            compilePlaces.erase(single);
        } else if (!drawable->placeManager) {
            drawable->placeManager = this;
            drawable->compilePlace = static_cast<std::uint32_t>(place);
        } else {
            // Listed by another display manager as well: its record is that one's.
            compilePlaces.emplace(drawable, place);
        }
        compileList.push_back(drawable);
    }
    // The result is the group's alone; the compile entry above is made whatever it answers.
    return groups.groupFor(priority)->add(drawable);
}

// Removes one entry in constant time, without keeping the list's order. Taking place 1 from A B C
// D gives A D C, and D's record changes from 3 to 1. The caller must already have dropped the
// removed drawable's own record.
void DispManager::takeCompilePlace(std::size_t place)
{
    // The last one takes the place of the removed one: removing every drawable of a large project
    // costs O(n), not a move of the rest of the list for each.
    const std::size_t lastPlace = compileList.size() - 1;
    DrawableObject* last = compileList[lastPlace];
    if (place != lastPlace) {
        compileList[place] = last;
        // The moved drawable's record is looked up in the same three forms that
        // addDrawableWithPriority writes. One that is missed would later remove the wrong entry.
        if (last->placeManager == this)
            last->compilePlace = static_cast<std::uint32_t>(place);
        else if (const auto single = compilePlaces.find(last); single != compilePlaces.end())
            single->second = place;
        else
            for (std::size_t& p : compileRepeats[last])
                if (p == lastPlace)
                    p = place;
    }
    compileList.pop_back();
}

void DispManager::removeDrawable(DrawableObject* drawable)
{
    if (!drawable)
        return;
    // Only a record that belongs to this manager is cleared; one held by another manager stays
    // valid for its list.
    if (drawable->placeManager == this) {
        drawable->placeManager = nullptr;
        takeCompilePlace(drawable->compilePlace);
    } else if (const auto single = compilePlaces.empty() ? compilePlaces.end() : compilePlaces.find(drawable);
               single != compilePlaces.end()) {
        const std::size_t place = single->second;
        compilePlaces.erase(single);
        takeCompilePlace(place);
    } else if (const auto repeated = compileRepeats.empty() ? compileRepeats.end() : compileRepeats.find(drawable);
               repeated != compileRepeats.end()) {
        // Moved out first, because the erase destroys the stored vector.
        std::vector<std::size_t> places = std::move(repeated->second);
        compileRepeats.erase(repeated);
        // From the back: the places after the one filled hold no more of the removed drawable.
        std::sort(places.rbegin(), places.rend());
        // With places 1 and 3 in a list of four, 3 is simply popped and 1 is then filled by the
        // entry at 2. In rising order, the removed drawable itself would move to 1 and place 3
        // would no longer exist.
        for (const std::size_t place : places)
            takeCompilePlace(place);
    }
    groups.removeFromGroups(drawable);
}

const std::vector<DrawableObject*>& DispManager::drawablesAt(double x, double y, int z)
{
    return groups.collectHits(P3D(x, y, static_cast<double>(z)));
}

void DispManager::setSunLight(Light* light)
{
    // A null light or one of another kind changes nothing: the previous headlight and its switch
    // stay as they were.
    if (!light || light->kind != Light::omni)
        return;
    headlight = light;
    headlightOn = true;
}

void DispManager::addContext(std::intptr_t handle)
{
    // Each handle is held once, so a single removeContext is enough however often it was added.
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
