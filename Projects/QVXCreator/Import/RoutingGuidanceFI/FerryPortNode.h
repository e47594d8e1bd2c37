#pragma once

#include "Projects/WkCommon/UtilProcs/WkObject.h"

#include <cstdint>

// What the ferry port search keeps of one arc (a routing edge driven from one of its nodes to the
// other): its distance from the port (4294967295 until the search comes to it), whether it was
// expanded, the cost of entering it (its length in metres; the smallest offered is kept) and the
// routing edge that goes with that cost.
class FerryPortNode : public WkObject {
public:
    static constexpr uint32_t kUnreached = 0xFFFFFFFF;

    uint32_t m_distance = kUnreached;
    uint8_t m_settled = 0;
    uint32_t m_cost = 0;
    uint32_t m_identifier = 0; // the routing edge
};
