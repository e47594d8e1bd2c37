#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/HouseNumberTypes/OnBExtendedHouseNumberBaseWriter.h"

// Kinds 5 and 6: a point address.
class OnBPointAddressWriter : public OnBExtendedHouseNumberBaseWriter {
public:
    using OnBExtendedHouseNumberBaseWriter::OnBExtendedHouseNumberBaseWriter;

    // The low 16 bits of the offset (-1 gives 0xFFFF).
    void SetOffsetFromPointA(int32_t offset);
    // Sets flag 2 and inserts the output id; before the texts.
    void SetRoutingEdge(uint32_t outputId);
    // The first text, and the second one with flag 1 when it is not empty.
    void SetTexts(const ZtString& first, const ZtString& second);
};
