/*
 * Adds the text setter for single alphanumeric numbers to the writer base shared with the other
 * extended kinds.
 */
#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/HouseNumberTypes/OnBExtendedHouseNumberBaseWriter.h"

// Kind 3: a single alphanumeric number.
class OnBSingleAlphaNumericHouseNumberWriter : public OnBExtendedHouseNumberBaseWriter {
public:
    using OnBExtendedHouseNumberBaseWriter::OnBExtendedHouseNumberBaseWriter;

    void SetNumber(const ZtString& text);
};
