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

    // The value of a house number text: its base-10 integer. A text that is not one whole integer
    // (empty, "12a") is reported and gives the parse's result, 0.
    static int32_t ParseNumber(const char16_t* text);

    // Stores copies of the two texts in the members that are not stored and points m_firstNumber and
    // m_lastNumber at them.
    void SetNumbers(const ZtString& first, const ZtString& last);
    // m_type when it is a kind of range (0 to 6), else 0. Only kind 1 overlaps and merges.
    int32_t GetType() const;
    // 1 when the first number's value is below the last one's, -1 when above, 0 when equal.
    int32_t GetDirection() const;
    // Whether the two ranges share a number: the same side, both of kind 1, value intervals that meet
    // (touching ends count), and parities that fit (a mixed range fits any; otherwise the first
    // numbers have the same parity).
    bool Overlaps(const DbHouseNumberRange& other) const;
    // Copies every field into out and gives out its own copies of the two number texts.
    void Clone(DbHouseNumberRange& out) const;
    // Tries to join q and p into one range. Returns true, with merged false, when they lie on
    // different sides; otherwise returns false, and merged tells whether out now holds the joined
    // range: same mixed flag, both of kind 1, not running opposite ways, first numbers of one parity
    // (unless mixed), and no gap wider than one step (1 mixed, 2 otherwise) between them. The joined
    // range spans both, runs as q runs (as p when q is a single number; upwards for two single
    // numbers unless q's is the higher), has kind 1 and q's side and mixed flag, and gets its numbers
    // as decimal texts; out's other fields keep what they held. A joined range that does not overlap
    // q and p is reported.
    static bool TryMerge(
        const DbHouseNumberRange& q, const DbHouseNumberRange& p, DbHouseNumberRange& out, bool& merged);

    // The values of the two numbers (ParseNumber of each).
    struct Numbers {
        int32_t first = 0;
        int32_t last = 0;
    };
    Numbers GetNumbers() const;
    // TryMerge with the values of q's and p's numbers (GetNumbers) given, for a caller that tries
    // one range against many: nothing is parsed again.
    static bool TryMerge(const DbHouseNumberRange& q, const Numbers& qNumbers, const DbHouseNumberRange& p,
        const Numbers& pNumbers, DbHouseNumberRange& out, bool& merged);
    // Whether TryMerge joins q and p of one side, whose numbers' values are given: for a caller that
    // tries many pairs and makes the joined range only for a pair that joins.
    static bool Joins(
        const DbHouseNumberRange& q, const Numbers& qNumbers, const DbHouseNumberRange& p, const Numbers& pNumbers);

    DB_RECORD_CLASS();
};
