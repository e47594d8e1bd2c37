#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/HouseNumberTypes/OnBHouseNumberRangeWriter.h"

// Kinds 1 and 2: the first number and the difference (|last - first|, halved for a range that is
// not mixed). Kind 1 holds 8 bits of each, kind 2 20 bits.
class OnBNumberOnlyHouseNumberWriter : public OnBHouseNumberRangeWriter {
public:
    using OnBHouseNumberRangeWriter::OnBHouseNumberRangeWriter;

    void SetFirstNumber(uint32_t number);
    void SetDifference(uint32_t difference);
};
