#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>
#include <set>
#include <utility>

// The features a walk up an administrative hierarchy has passed. Source data whose parent links run
// in a circle would otherwise make the walk go on for ever: the walk asks Visit before it takes a
// feature as a level and stops when it answers false.
class VisitedFeatures {
public:
    enum Kind { kArea = 1, kComplex = 2 };

    // True the first time a feature is seen. A feature seen before is logged ("Error: Administrative
    // hierarchy returns to feature %d; walk stopped.", code 0x10000001) and reported to the assertion
    // handler, and the answer is false.
    bool Visit(Kind kind, oid_t oid);

private:
    std::set<std::pair<int32_t, oid_t>> m_seen;
};
