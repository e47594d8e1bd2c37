#pragma once

#include "geoobjects/KtGeoObjectState.h"

#include <memory>
#include <vector>

// The states of a list of objects, in list order, owned.
using StateList = std::vector<std::unique_ptr<KtGeoObjectState>>;

// Copies every record of the list.
StateList copyStates(const StateList& states);

// The state of a container with its whole subtree: one record per child (point, path or container),
// each with its place in the container as list index. Besides name, link, priority, identifier and
// type the container's remark and lock flag are kept, so that a container deleted and restored has
// them again. A plain value: copies own copies of the child records.
struct ObjectContainerState : KtGeoObjectState {
    ObjectContainerState() = default;
    ObjectContainerState(const ObjectContainerState& other);
    ObjectContainerState& operator=(const ObjectContainerState& other);
    ObjectContainerState(ObjectContainerState&&) = default;
    ObjectContainerState& operator=(ObjectContainerState&&) = default;
    ~ObjectContainerState() override = default;

    std::unique_ptr<KtGeoObjectState> clone() const override { return std::make_unique<ObjectContainerState>(*this); }

    int containerFlag = 1;
    StateList children;
};
