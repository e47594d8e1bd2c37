#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/HouseNumberTypes/OnBExtendedHouseNumberBaseWriter.h"

// Kind 4: a range given by its first text and the replacement of length characters from position
// that turns it into the last one.
class OnBAlphaNumericHouseNumberWriter : public OnBExtendedHouseNumberBaseWriter {
public:
    using OnBExtendedHouseNumberBaseWriter::OnBExtendedHouseNumberBaseWriter;

    // The one-byte form (flag 2) when both values fit four bits, else a byte each; values above
    // 255 are reported. Before the texts.
    void SetPair(uint32_t position, uint32_t length);
    // After the pair.
    void SetTexts(const ZtString& first, const ZtString& replacement);
};
