/*
 * Supplies the answers in which Australia, Canada and China differ from the defaults; the
 * Australian one lets the rule class fill the entries and then trims their texts in place.
 */
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDNT/SettingsCountriesFDNT.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"

bool SettingsAustraliaFDNT::GetNameEntries(const DbAdministrative& record, WkArrayExtL<NameTextEntry>* entries) const
{
    const bool result = CountrySettingsFDNT<SettingsAustraliaFI>::GetNameEntries(record, entries);
    if (entries == nullptr)
        return result;
    if (record.IsAlternativeAdministrative()) {
        for (int32_t i = 0; i < entries->GetSize(); i++) {
            ZtString& text = (*entries)[i].m_text;
            // At least 9 characters leave one after the cut: "GREATER SYDNEY" becomes "SYDNEY",
            // while "GREATER " alone stays.
            if (text.GetLength() >= 9 && text.StartsWith("GREATER "))
                text.Remove(0, 8);
        }
    } else if (record.HasOrder8Parent() && !record.HasNegativeOfficialCode()) {
        for (int32_t i = 0; i < entries->GetSize(); i++) {
            ZtString& text = (*entries)[i].m_text;
            // "PERTH CBD" becomes "PERTH"; a text of only " CBD" is kept, so the cut never leaves
            // an empty name.
            if (text.GetLength() >= 5 && text.EndsWith(" CBD"))
                text.Chop(4);
        }
    }
    return result;
}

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
