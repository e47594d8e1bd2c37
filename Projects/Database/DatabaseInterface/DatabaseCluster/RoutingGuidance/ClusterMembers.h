#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/RoutingOutputId.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <cstddef>
#include <cstdint>

// The member lists of routing and supra routing clusters. A list holds at most 255 members, the most
// that the low byte of an output id can number (RoutingOutputId).
namespace ClusterMembers {

// Whether index is a position that the list may store at: a negative index is reported and refused;
// an index above 254 is reported and taken all the same.
inline bool AcceptIndex(int32_t index)
{
    if (index < 0) {
        WK_ASSERTION_FAILED();
        return false;
    }
    WK_ASSERT(index <= RoutingOutputId::kMaxPosition);
    return true;
}

// Appends member; a list that holds 255 members already is reported and grows all the same.
template<class R> void Append(dbArray<R>& list, const R& member)
{
    WK_ASSERT(list.length() <= static_cast<size_t>(RoutingOutputId::kMaxPosition));
    list.append(member);
}

// Stores member at an index that AcceptIndex took, growing the list to index + 1 when needed.
template<class R> void Store(dbArray<R>& list, const R& member, int32_t index)
{
    const size_t position = static_cast<size_t>(index);
    if (list.length() <= position)
        list.resize(position + 1);
    list[position] = member;
}

} // namespace ClusterMembers
