#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/MapMergingManagerFD.h"

// The area-merging rules of TeleAtlas-family data.
class MapMergingManagerFDTA : public MapMergingManagerFD {
public:
    MapMergingManagerFDTA() = default;
};
