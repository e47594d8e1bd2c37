/*
 * Gives the NAVTEQ defaults: flag 4 true, population 0 whatever the class, and "GC" areas
 * accepted.
 */
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDNT/RegionalSettingsFDNT.h"

RegionalSettingsFDNT::~RegionalSettingsFDNT() = default;

bool RegionalSettingsFDNT::GetFlag4() const
{
    return true;
}

int32_t RegionalSettingsFDNT::GetPopulation(int32_t) const
{
    return 0;
}

bool RegionalSettingsFDNT::AcceptsGCAreas() const
{
    return true;
}
