#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/HouseNumberTypes/OnBHouseNumberRangeWriter.h"

// The head of kinds 3 to 6: the extended flags and the record length. FinishLength stores the
// array's size as the length once everything is written; a record longer than the length field
// holds is reported and FinishLength answers false (the caller drops the record).
class OnBExtendedHouseNumberBaseWriter : public OnBHouseNumberRangeWriter {
public:
    using OnBHouseNumberRangeWriter::OnBHouseNumberRangeWriter;

    void SetFlag(uint32_t flag, bool value);
    bool FinishLength();
};
