/*
 * Builds one settings object for each supported country plus a default, and finds them by country
 * id. The constructor fills two views of the same objects: a list, used to load pictograms into
 * all of them, and a map from id to object, used by GetCountrySettings. The base class is given
 * each object too, through SetDefaultSettings and RegisterSettings. An id missing from the map
 * falls back to the first list element, so the default has to be added before any country.
 */
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/RegionalSettingsManagerFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/SettingsAustraliaFDTA.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/SettingsCanadaFDTA.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/SettingsCountriesFDTA.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/SettingsDefaultFDTA.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/SettingsUSAFDTA.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

RegionalSettingsManagerFDTA* RegionalSettingsManagerFDTA::GetInstance()
{
    // A function-local static is initialised once, even when several threads make the first call
    // together; later calls return the same address.
    static RegionalSettingsManagerFDTA instance;
    return &instance;
}

RegionalSettingsManagerFDTA::RegionalSettingsManagerFDTA()
    : m_supplierSettingsById(nullptr, 10, 17)
{
    // The default goes into slot 0 of the list and gets no map entry, so GetCountrySettings
    // reaches it only as the fallback.
    SettingsDefaultFDTA* defaults = new SettingsDefaultFDTA();
    SetDefaultSettings(defaults);
    m_supplierSettings.Add(defaults);

    // Ids have to differ: a second object under a used id would replace the first in the map,
    // while both would stay in the list. The 70 ids below are all distinct and fit into 8 bits.
    RegisterCountrySettings(new SettingsAlbaniaFDTA(), 55);
    RegisterCountrySettings(new SettingsAndorraFDTA(), 62);
    RegisterCountrySettings(new SettingsAustraliaFDTA(), 210);
    RegisterCountrySettings(new SettingsAustriaFDTA(), 43);
    RegisterCountrySettings(new SettingsBelarusFDTA(), 18);
    RegisterCountrySettings(new SettingsBelgiumFDTA(), 32);
    RegisterCountrySettings(new SettingsBosniaFDTA(), 87);
    RegisterCountrySettings(new SettingsBruneiFDTA(), 23);
    RegisterCountrySettings(new SettingsBulgariaFDTA(), 59);
    RegisterCountrySettings(new SettingsCanadaFDTA(), 200);
    RegisterCountrySettings(new SettingsChinaFDTA(), 219);
    RegisterCountrySettings(new SettingsCroatiaFDTA(), 85);
    RegisterCountrySettings(new SettingsCzechRepublicFDTA(), 1);
    RegisterCountrySettings(new SettingsDenmarkFDTA(), 45);
    RegisterCountrySettings(new SettingsEstoniaFDTA(), 11);
    RegisterCountrySettings(new SettingsFinlandFDTA(), 58);
    RegisterCountrySettings(new SettingsFranceFDTA(), 33);
    RegisterCountrySettings(new SettingsGermanyFDTA(), 49);
    RegisterCountrySettings(new SettingsGibraltarFDTA(), 50);
    RegisterCountrySettings(new SettingsGreatBritainFDTA(), 44);
    RegisterCountrySettings(new SettingsGreeceFDTA(), 30);
    RegisterCountrySettings(new SettingsHungaryFDTA(), 36);
    RegisterCountrySettings(new SettingsIrelandFDTA(), 53);
    RegisterCountrySettings(new SettingsItalyFDTA(), 39);
    RegisterCountrySettings(new SettingsLatviaFDTA(), 13);
    RegisterCountrySettings(new SettingsLiechtensteinFDTA(), 75);
    RegisterCountrySettings(new SettingsLithuaniaFDTA(), 14);
    RegisterCountrySettings(new SettingsLuxembourgFDTA(), 52);
    RegisterCountrySettings(new SettingsMacedoniaFDTA(), 89);
    RegisterCountrySettings(new SettingsMalaysiaFDTA(), 60);
    RegisterCountrySettings(new SettingsMaltaFDTA(), 56);
    RegisterCountrySettings(new SettingsMexicoFDTA(), 201);
    RegisterCountrySettings(new SettingsMoldovaFDTA(), 15);
    RegisterCountrySettings(new SettingsMonacoFDTA(), 93);
    RegisterCountrySettings(new SettingsMontenegroFDTA(), 83);
    RegisterCountrySettings(new SettingsNetherlandsFDTA(), 31);
    RegisterCountrySettings(new SettingsNorwayFDTA(), 47);
    RegisterCountrySettings(new SettingsPolandFDTA(), 48);
    RegisterCountrySettings(new SettingsPortugalFDTA(), 51);
    RegisterCountrySettings(new SettingsPuertoRicoFDTA(), 10);
    RegisterCountrySettings(new SettingsRomaniaFDTA(), 40);
    RegisterCountrySettings(new SettingsRussiaFDTA(), 16);
    RegisterCountrySettings(new SettingsSanMarinoFDTA(), 7);
    RegisterCountrySettings(new SettingsSaudiArabiaFDTA(), 214);
    RegisterCountrySettings(new SettingsSerbiaFDTA(), 82);
    // This is a second instance of the class also registered under 50; the two objects hold
    // separate pictogram lists.
    RegisterCountrySettings(new SettingsGibraltarFDTA(), 65); // Singapore
    RegisterCountrySettings(new SettingsSlovakiaFDTA(), 2);
    RegisterCountrySettings(new SettingsSloveniaFDTA(), 86);
    RegisterCountrySettings(new SettingsSpainFDTA(), 34);
    RegisterCountrySettings(new SettingsSwedenFDTA(), 46);
    RegisterCountrySettings(new SettingsSwitzerlandFDTA(), 41);
    RegisterCountrySettings(new SettingsThailandFDTA(), 66);
    RegisterCountrySettings(new SettingsTurkeyFDTA(), 90);
    RegisterCountrySettings(new SettingsUkraineFDTA(), 17);
    RegisterCountrySettings(new SettingsUAEFDTA(), 217);
    RegisterCountrySettings(new SettingsUSAFDTA(), 100);
    RegisterCountrySettings(new SettingsVaticanFDTA(), 96);
    RegisterCountrySettings(new SettingsVirginIslandsFDTA(), 102);
    // The order of the registrations has no effect on lookup, which goes by id; it only sets the
    // order in which pictograms are loaded.
    RegisterCountrySettings(new SettingsBrazilFDTA(), 202);
    RegisterCountrySettings(new SettingsArgentinaFDTA(), 112);
    RegisterCountrySettings(new SettingsBoliviaFDTA(), 109);
    RegisterCountrySettings(new SettingsChileFDTA(), 113);
    RegisterCountrySettings(new SettingsColombiaFDTA(), 103);
    RegisterCountrySettings(new SettingsEcuadorFDTA(), 105);
    RegisterCountrySettings(new SettingsPanamaFDTA(), 209);
    RegisterCountrySettings(new SettingsParaguayFDTA(), 110);
    RegisterCountrySettings(new SettingsPeruFDTA(), 106);
    RegisterCountrySettings(new SettingsUruguayFDTA(), 111);
    RegisterCountrySettings(new SettingsVenezuelaFDTA(), 104);
    RegisterCountrySettings(new SettingsIndiaFDTA(), 91);
}

RegionalSettingsManagerFDTA::~RegionalSettingsManagerFDTA() = default;

// The returned object stays with the manager, so callers must not delete it or use it after the
// manager is gone at program exit.
RegionalSettingsFDTA* RegionalSettingsManagerFDTA::GetCountrySettings(uint8_t countryId) const
{
    RegionalSettingsFDTA* settings = nullptr;
    if (m_supplierSettingsById.Lookup(countryId, settings))
        return settings;
    // Id 0 takes the default silently, while an unregistered id such as 3 is logged on every call.
    if (countryId != 0)
        GetLogger()->Print(
            0x10000100, "WARNING: For country code %d the default regional settings were taken!", countryId);
    // The constructor adds the default, so this branch is only a guard.
    if (m_supplierSettings.GetSize() == 0) {
        WK_ASSERTION_FAILED();
        return nullptr;
    }
    return m_supplierSettings[0];
}

// Each object picks its own set. Those that use LoadPictogramFiles append, so a second call would
// repeat the names in their lists.
void RegionalSettingsManagerFDTA::LoadSignpostPictograms(const ZtString& folder)
{
    for (int32_t i = 0; i < m_supplierSettings.GetSize(); i++)
        m_supplierSettings[i]->LoadSignpostPictograms(folder);
}

RegionalSettingsFDTA* RegionalSettingsManagerFDTA::GetCountrySettingsByISO3(const ZtString& iso3Code) const
{
    // The id is narrowed to 8 bits before the lookup, and an id without an object ends at the
    // default as in any other lookup.
    return GetCountrySettings(static_cast<uint8_t>(DbCountryCode::GetIdByISO3Code(iso3Code)));
}
