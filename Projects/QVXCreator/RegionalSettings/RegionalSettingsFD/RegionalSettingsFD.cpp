/*
 * Answers the three hierarchy flags with false, true and false for country objects that do not
 * override them.
 */
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFD.h"

RegionalSettingsFD::~RegionalSettingsFD() = default;

bool RegionalSettingsFD::GetAdminHierarchyFlag1() const
{
    return false;
}

bool RegionalSettingsFD::GetAdminHierarchyFlag2() const
{
    return true;
}

bool RegionalSettingsFD::GetAdminHierarchyFlag3() const
{
    return false;
}
