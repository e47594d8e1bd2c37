#pragma once

#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"
#include "ZtString/ZtString.h"

#include <cstdint>

class DbRoutingEdge;

// A house number range on one side of a routing edge; also the element of the house number lists of
// routing edges and of the street data of smallest units. A range built in memory keeps its two
// number texts in the two members that are not stored, and m_firstNumber and m_lastNumber point into
// them; copies share those texts, so the pointers stay valid in a copy.
class DbHouseNumberRange {
public:
    bool m_leftSide = false; // left side of the edge
    bool m_mixed = false; // odd and even numbers mixed
    const char16_t* m_firstNumber = nullptr; // first house number
    const char16_t* m_lastNumber = nullptr; // last house number
    int32_t m_type = 0; // kind of range
    ZtString m_firstNumberText; // not stored: the text m_firstNumber points into, when built in memory
    ZtString m_lastNumberText; // not stored: the text m_lastNumber points into, when built in memory
    int32_t m_offsetLengthFromPointA = -1; // distance of the range from end A
    dbReference<DbRoutingEdge> m_refRoutingEdge; // the routing edge

    DB_RECORD_CLASS();
};
