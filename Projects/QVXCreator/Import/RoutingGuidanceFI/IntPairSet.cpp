/*
 * Keeps pairs in insertion order, scanning the list for an equal pair before each append.
 */
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/IntPairSet.h"

IntPairSet::~IntPairSet() = default;

void IntPairSet::AddIfAbsent(int32_t first, int32_t second)
{
    const IntPair pair { first, second };
    if (m_pairs.Find(pair) < 0)
        m_pairs.SetAtGrow(m_pairs.GetSize(), pair);
}
