#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/MergingManagerFD.h"

// The area-merging rules of NAVTEQ-family data.
class MergingManagerFDNT : public MergingManagerFD {
public:
    MergingManagerFDNT() = default;
};
