#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/MapMergingManagerFD.h"

// The area-merging rules of NAVTEQ-family data.
class MapMergingManagerFDNT : public MapMergingManagerFD {
public:
    MapMergingManagerFDNT() = default;
};
