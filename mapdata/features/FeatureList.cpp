/*
 * Keeps owned features in insertion order and runs drawing and cache writing over them. The front
 * feature stands for the whole list: insert compares newcomers with it alone, and draw lets it set
 * up and reset the GL state for the others.
 */
#include "mapdata/features/FeatureList.h"

#include "mapdata/features/FeatureHighway.h"
#include "mapdata/manager/FeatureManager.h"
#include "mapdata/manager/FeatureSet.h"

bool FeatureList::allValid() const
{
    for (const auto& f : features)
        if (!f->isValid())
            return false;
    return true;
}

Feature* FeatureList::at(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return features[static_cast<size_t>(index)].get();
}

void FeatureList::append(Feature* feature)
{
    features.emplace_back(feature);
}

// Ownership passes only with the answer true; a refused feature still belongs to the caller.
bool FeatureList::insert(Feature* feature)
{
    if (!feature)
        return false;
    if (!features.empty()) {
        const Feature& first = *features.front();
        if (first.type() != feature->type())
            return false;
        // The types are equal here, so a 4 on the first feature makes both casts to FeatureHighway
        // valid.
        if (first.type() == 4
            && static_cast<const FeatureHighway&>(first).getRoadType()
                != static_cast<const FeatureHighway*>(feature)->getRoadType())
            return false;
    }
    append(feature);
    return true;
}

Feature* FeatureList::findById(std::int32_t id) const
{
    for (const auto& f : features)
        if (f->getId() == id)
            return f.get();
    return nullptr;
}

bool FeatureList::draw(bool in3D)
{
    if (features.empty())
        return true;
    FeatureManager* manager = FeatureManager::instance();
    Feature& first = *features.front();
    const bool perFeature = first.type() == 1;
    if (!perFeature && !manager->isVisible(first))
        return true;
    // The level has to be set before beginDraw, which may hand it on or replace it, as a highway
    // does with its design's level.
    first.setLevel(owner ? owner->getTreeId().level() : -1);
    first.beginDraw(in3D);
    bool result = true;
    for (const auto& f : features) {
        if (perFeature && !manager->isVisible(*f))
            continue;
        // The call stands left of && so that an earlier false cannot skip drawing the remaining
        // features.
        result = f->draw(in3D) && result;
    }
    first.endDraw(in3D);
    return result;
}

bool FeatureList::storeAll()
{
    const TreeId tile = owner ? owner->getTreeId() : TreeId();
    bool result = true;
    for (const auto& f : features)
        result = f->storeToCache(tile) && result;
    return result;
}
