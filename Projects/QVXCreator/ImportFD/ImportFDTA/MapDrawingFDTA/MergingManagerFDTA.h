#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/MergingManagerFD.h"

// The area-merging rules of TeleAtlas-family data.
class MergingManagerFDTA : public MergingManagerFD {
public:
    MergingManagerFDTA() = default;
};
