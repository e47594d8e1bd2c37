/*
 * Builds the table from country id to NAVTEQ settings object once, in the private constructor, and
 * answers lookups from it afterwards. Registration enters each object in the base manager and in
 * the supplier list and id map of this class. A lookup by ISO code is reduced to one by id, and an
 * id without an object falls back to the first list entry, so the default object has to be added
 * before the countries.
 */
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDNT/RegionalSettingsManagerFDNT.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDNT/SettingsCountriesFDNT.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

RegionalSettingsManagerFDNT* RegionalSettingsManagerFDNT::GetInstance()
{
    // A function-local static is constructed once, at the first call, even if several threads
    // arrive together.
    static RegionalSettingsManagerFDNT instance;
    return &instance;
}

RegionalSettingsManagerFDNT::RegionalSettingsManagerFDNT()
    : m_supplierSettingsById(nullptr, 10, 17)
{
    SettingsDefaultFDNT* defaults = new SettingsDefaultFDNT();
    // The default object has no id, so it goes in through SetDefaultSettings instead of
    // RegisterCountrySettings. Adding it first puts it at index 0 of the supplier list, where
    // GetCountrySettings looks for it.
    SetDefaultSettings(defaults);
    m_supplierSettings.Add(defaults);

    // Each id should appear once: a second registration would replace the map entry, while the
    // earlier object would stay in the supplier list.
    RegisterCountrySettings(new SettingsAlbaniaFDNT(), 55);
    RegisterCountrySettings(new SettingsAustraliaFDNT(), 210);
    RegisterCountrySettings(new SettingsAustriaFDNT(), 43);
    RegisterCountrySettings(new SettingsBelarusFDNT(), 18);
    RegisterCountrySettings(new SettingsBelgiumFDNT(), 32);
    RegisterCountrySettings(new SettingsBosniaFDNT(), 87);
    RegisterCountrySettings(new SettingsBulgariaFDNT(), 59);
    RegisterCountrySettings(new SettingsCanadaFDNT(), 200);
    RegisterCountrySettings(new SettingsChinaFDNT(), 219);
    RegisterCountrySettings(new SettingsCroatiaFDNT(), 85);
    RegisterCountrySettings(new SettingsCzechRepublicFDNT(), 1);
    RegisterCountrySettings(new SettingsDenmarkFDNT(), 45);
    RegisterCountrySettings(new SettingsEstoniaFDNT(), 11);
    RegisterCountrySettings(new SettingsFinlandFDNT(), 58);
    RegisterCountrySettings(new SettingsFranceFDNT(), 33);
    RegisterCountrySettings(new SettingsGermanyFDNT(), 49);
    RegisterCountrySettings(new SettingsGreatBritainFDNT(), 44);
    RegisterCountrySettings(new SettingsGreeceFDNT(), 30);
    RegisterCountrySettings(new SettingsHungaryFDNT(), 36);
    RegisterCountrySettings(new SettingsIrelandFDNT(), 53);
    RegisterCountrySettings(new SettingsItalyFDNT(), 39);
    RegisterCountrySettings(new SettingsLatviaFDNT(), 13);
    RegisterCountrySettings(new SettingsLithuaniaFDNT(), 14);
    RegisterCountrySettings(new SettingsLuxembourgFDNT(), 52);
    RegisterCountrySettings(new SettingsMacedoniaFDNT(), 89);
    RegisterCountrySettings(new SettingsMoldovaFDNT(), 15);
    RegisterCountrySettings(new SettingsMonacoFDNT(), 93);
    RegisterCountrySettings(new SettingsMontenegroFDNT(), 83);
    RegisterCountrySettings(new SettingsNetherlandsFDNT(), 31);
    RegisterCountrySettings(new SettingsNorwayFDNT(), 47);
    RegisterCountrySettings(new SettingsPolandFDNT(), 48);
    RegisterCountrySettings(new SettingsPortugalFDNT(), 51);
    RegisterCountrySettings(new SettingsPuertoRicoFDNT(), 10);
    RegisterCountrySettings(new SettingsRomaniaFDNT(), 40);
    RegisterCountrySettings(new SettingsRussiaFDNT(), 16);
    RegisterCountrySettings(new SettingsSerbiaFDNT(), 82);
    RegisterCountrySettings(new SettingsSlovakiaFDNT(), 2);
    RegisterCountrySettings(new SettingsSloveniaFDNT(), 86);
    RegisterCountrySettings(new SettingsSpainFDNT(), 34);
    RegisterCountrySettings(new SettingsSwedenFDNT(), 46);
    RegisterCountrySettings(new SettingsSwitzerlandFDNT(), 41);
    RegisterCountrySettings(new SettingsTurkeyFDNT(), 90);
    RegisterCountrySettings(new SettingsUkraineFDNT(), 17);
    RegisterCountrySettings(new SettingsUSAFDNT(), 100);
    // The same class serves three ids, but each gets an object of its own, since the manager takes
    // ownership at every registration.
    RegisterCountrySettings(new SettingsCaribbeanFDNT(), 102);
    RegisterCountrySettings(new SettingsCaribbeanFDNT(), 8);
    RegisterCountrySettings(new SettingsCaribbeanFDNT(), 101);
    RegisterCountrySettings(new SettingsBrazilFDNT(), 202);
    // Ten more ids share one rule class, again with a separate object for each.
    for (uint8_t id : { 112, 109, 113, 103, 105, 209, 110, 106, 111, 104 })
        RegisterCountrySettings(new SettingsLatinAmericaFDNT(), id);
    RegisterCountrySettings(new SettingsIndiaFDNT(), 91);
}

RegionalSettingsManagerFDNT::~RegionalSettingsManagerFDNT() = default;

RegionalSettingsFDNT* RegionalSettingsManagerFDNT::GetCountrySettings(uint8_t countryId) const
{
    RegionalSettingsFDNT* settings = nullptr;
    // Lookup only reads the map, so asking for an unregistered id adds no entry: 200 finds the
    // Canadian object, 3 goes on to the default.
    if (m_supplierSettingsById.Lookup(countryId, settings))
        return settings;
    if (m_supplierSettings.GetSize() == 0) {
        WK_ASSERTION_FAILED();
        return nullptr;
    }
    return m_supplierSettings[0];
}

RegionalSettingsFDNT* RegionalSettingsManagerFDNT::GetCountrySettingsByISO3(const ZtString& iso3Code) const
{
    // The id is narrowed to uint8_t, the key type of the lookup; one without a registered object
    // gives the default settings.
    return GetCountrySettings(static_cast<uint8_t>(DbCountryCode::GetIdByISO3Code(iso3Code)));
}
