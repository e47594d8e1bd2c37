/*
 * Remembers the kind together with the id, since area 7 and complex feature 7 are different
 * features; a repeat of the same pair ends the walk.
 */
#include "Projects/QVXCreator/DbAccess/DbGeneral/HierarchyWalk.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

bool VisitedFeatures::Visit(Kind kind, oid_t oid)
{
    if (m_seen.insert(std::make_pair(static_cast<int32_t>(kind), oid)).second)
        return true;
    GetLogger()->Print(
        0x10000001, "Error: Administrative hierarchy returns to feature %d; walk stopped.", static_cast<int>(oid));
    WK_ASSERTION_FAILED();
    return false;
}
