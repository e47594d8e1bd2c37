/*
 * Sets up Canada's rules: the constructor fills the route number and province tables, and the
 * overrides return fixed answers or pass the work to helpers shared with other countries.
 */
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/SettingsCanadaFI.h"

#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/EnglishStreetNameTexts.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBRegionalStringSettings.h"

SettingsCanadaFI::SettingsCanadaFI()
{
    // The province table has 14 entries for 13 abbreviations, because Nunavut is listed under two
    // names that both give "NU".
    AddRouteNumbers({ "HWY-1", "HWY-401", "AUT-20", "AUT-10" });
    // The Québec key is compared without regard to case with the province name of the geocoding
    // stage, which reads names as Unicode text.
    AddAbbreviations({ { u"ALBERTA", u"AB" }, { u"BRITISH COLUMBIA", u"BC" }, { u"MANITOBA", u"MB" },
        { u"NEW BRUNSWICK", u"NB" }, { u"NEWFOUNDLAND AND LABRADOR", u"NL" }, { u"NORTHWEST TERRITORIES", u"NT" },
        { u"NOVA SCOTIA", u"NS" }, { u"NUNAVUT", u"NU" }, { u"NUNAVUT TERRITORY", u"NU" }, { u"ONTARIO", u"ON" },
        { u"PRINCE EDWARD ISLAND", u"PE" }, { u"QUÉBEC", u"QC" }, { u"SASKATCHEWAN", u"SK" },
        { u"YUKON TERRITORY", u"YT" } });
}

// The kind is ignored: numbers of every kind lose their network.
void SettingsCanadaFI::NormalizeRouteNumber(ZtString& text, uint8_t) const
{
    KeepNumberAfterNetwork(text);
}

int32_t SettingsCanadaFI::GetLanguageCode() const
{
    return 1;
}

bool SettingsCanadaFI::UsesStreetFirstIndex() const
{
    return true;
}

bool SettingsCanadaFI::HasAbbreviations() const
{
    return true;
}

// Returns true although it adds no words, so the result does not say whether the list has entries.
bool SettingsCanadaFI::FillWordListA(ZtStringArray&) const
{
    return true;
}

bool SettingsCanadaFI::FillStreetTypeWords(ZtStringArray& list) const
{
    return OnBRegionalStringSettings::FillStreetTypeWordsFrench(list);
}

bool SettingsCanadaFI::FillWordListB(ZtStringArray&) const
{
    return true;
}

bool SettingsCanadaFI::UsesRouteNumbersAsStreetNames() const
{
    return true;
}

// The pair stays untouched, which goes with the result false; the texts are appended all the same.
bool SettingsCanadaFI::AddStreetNameTexts(dbReference<DbString> string, ZtStringArray& texts, StringPair&) const
{
    AddEnglishStreetNameTexts(string, texts);
    return false;
}
