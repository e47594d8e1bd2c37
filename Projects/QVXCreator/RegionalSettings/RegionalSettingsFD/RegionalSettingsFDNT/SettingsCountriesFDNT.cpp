#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDNT/SettingsCountriesFDNT.h"

bool SettingsCanadaFDNT::AcceptsGCAreas() const
{
    return false;
}

bool SettingsChinaFDNT::GetFlag4() const
{
    return false;
}

int32_t SettingsChinaFDNT::GetPopulation(int32_t populationClass) const
{
    return populationClass == 1 ? 2000 : 0;
}
