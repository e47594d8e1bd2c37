#pragma once

#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/RegionalSettingsFDTA.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsManagerFI.h"

// The regional settings of the TeleAtlas family: a default object and one object for each of 70
// country ids, built when the manager is first used. Hands out either interface of an object.
class RegionalSettingsManagerFDTA : public RegionalSettingsManagerFI {
public:
    // The process-wide manager of the family, built on first use and destroyed at program exit.
    static RegionalSettingsManagerFDTA* GetInstance();

    // The TeleAtlas part of the object of a country id, else that of the default object; a non-zero
    // id without an object is logged as a warning.
    RegionalSettingsFDTA* GetCountrySettings(uint8_t countryId) const;
    // GetCountrySettings of the id of an ISO 3166 alpha-3 code in the country table of the cluster
    // database.
    RegionalSettingsFDTA* GetCountrySettingsByISO3(const ZtString& iso3Code) const;

    // Loads the signpost pictogram names of every object (the default first) from the folder.
    void LoadSignpostPictograms(const ZtString& folder);

    // Registers an object under an id with both of its interfaces; the manager takes ownership.
    template<class Country> void RegisterCountrySettings(Country* settings, uint8_t countryId)
    {
        RegisterSettings(settings, countryId);
        m_supplierSettings.Add(settings);
        m_supplierSettingsById[countryId] = settings;
    }

private:
    RegionalSettingsManagerFDTA();
    ~RegionalSettingsManagerFDTA() override;

    // Not owned: the TeleAtlas parts of the objects of m_countrySettings, in the same order.
    WkArrayExtL<RegionalSettingsFDTA*> m_supplierSettings;
    WkMapExtL<uint32_t, uint32_t, RegionalSettingsFDTA*, RegionalSettingsFDTA*> m_supplierSettingsById;
};
