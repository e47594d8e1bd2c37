#include "geoobjects/ObjectContainerState.h"

StateList copyStates(const StateList& states)
{
    StateList copy;
    copy.reserve(states.size());
    for (const std::unique_ptr<KtGeoObjectState>& state : states)
        copy.push_back(state ? state->clone() : nullptr);
    return copy;
}

ObjectContainerState::ObjectContainerState(const ObjectContainerState& other)
    : KtGeoObjectState(other)
    , containerFlag(other.containerFlag)
    , children(copyStates(other.children))
{
}

ObjectContainerState& ObjectContainerState::operator=(const ObjectContainerState& other)
{
    if (this != &other) {
        KtGeoObjectState::operator=(other);
        containerFlag = other.containerFlag;
        children = copyStates(other.children);
    }
    return *this;
}
