/*
 * Decides the importance half of a zoom grade rule; Matches asks for it only once the type has
 * matched.
 */
#include "Projects/QVXCreator/Import/POIFI/ZoomGradeRule.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

bool ZoomGradeRule::ImportanceMatches(bool nationalImportance) const
{
    switch (m_nationalImportance) {
    case -1:
        return true;
    case 1:
        return nationalImportance;
    case 0:
        return !nationalImportance;
    default:
        WK_ASSERTION_FAILED();
        return true;
    }
}
