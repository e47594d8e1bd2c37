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
    if (drawable->needsCompile())
        compileList.push_back(drawable);
    return groups.groupFor(priority)->add(drawable);
}

void DispManager::removeDrawable(DrawableObject* drawable)
{
    compileList.erase(std::remove(compileList.begin(), compileList.end(), drawable), compileList.end());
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
