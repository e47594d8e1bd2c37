#include "Projects/QVXCreator/Import/POIFI/ZoomGradeRule.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

bool ZoomGradeRule::Matches(uint16_t type, bool nationalImportance) const
{
    const bool typeMatches = m_firstType == -1 || (m_lastType >= 0 && m_firstType <= type && type <= m_lastType)
        || (m_lastType < 0 && type == m_firstType);
    if (!typeMatches)
        return false;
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
