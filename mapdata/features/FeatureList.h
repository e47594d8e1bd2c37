#pragma once

#include "mapdata/features/Feature.h"

#include <memory>
#include <vector>

class FeatureSet;

// The features of one kind (and, for street lines, one road class) of a feature set, which gives
// their tile. The list draws them with the GL state of its first feature, so it holds one kind.
class FeatureList {
public:
    explicit FeatureList(FeatureSet* owner = nullptr)
        : owner(owner)
    {
    }
    virtual ~FeatureList() = default;
    FeatureList(const FeatureList&) = delete;
    FeatureList& operator=(const FeatureList&) = delete;

    void setOwner(FeatureSet* set) { owner = set; }
    FeatureSet* getOwner() const { return owner; }

    // True when every feature is valid (and for an empty list).
    virtual bool allValid() const;
    int count() const { return static_cast<int>(features.size()); }
    // The feature, or null outside 0..count-1.
    Feature* at(int index) const;
    // Adds without checks; the list owns the feature.
    void append(Feature* feature);
    // Refuses (false) a feature of another kind than the first, or a street line of another road
    // class; otherwise appends it.
    bool insert(Feature* feature);
    Feature* findById(std::int32_t id) const;

    // Draws the visible features: a list whose first feature is filtered out draws nothing, except
    // POI lists, which filter each POI. The first feature gets the tile's level and sets and resets
    // the GL state. True when every drawn feature answered true (all are drawn in any case).
    bool draw(bool in3D);
    // Writes every feature into the cache under the owner's tile; true when every write succeeded.
    bool storeAll();

private:
    std::vector<std::unique_ptr<Feature>> features;
    FeatureSet* owner; // not owned
};
