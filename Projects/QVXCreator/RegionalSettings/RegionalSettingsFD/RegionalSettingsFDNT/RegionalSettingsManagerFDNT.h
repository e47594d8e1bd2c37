#pragma once

#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDNT/RegionalSettingsFDNT.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsManagerFI.h"

// The regional settings of the NAVTEQ family (every supplier but TeleAtlas): a default object and
// one object for each of 59 country ids, built when the manager is first used.
class RegionalSettingsManagerFDNT : public RegionalSettingsManagerFI {
public:
    // The process-wide manager of the family, built on first use and destroyed at program exit.
    static RegionalSettingsManagerFDNT* GetInstance();

    // The NAVTEQ part of the object of a country id, else (silently) that of the default object.
    RegionalSettingsFDNT* GetCountrySettings(uint8_t countryId) const;
    // GetCountrySettings of the id of an ISO 3166 alpha-3 code in the country table of the cluster
    // database.
    RegionalSettingsFDNT* GetCountrySettingsByISO3(const ZtString& iso3Code) const;

    // Registers an object under an id with both of its interfaces; the manager takes ownership.
    template<class Country> void RegisterCountrySettings(Country* settings, uint8_t countryId)
    {
        RegisterSettings(settings, countryId);
        m_supplierSettings.Add(settings);
        m_supplierSettingsById[countryId] = settings;
    }

private:
    RegionalSettingsManagerFDNT();
    ~RegionalSettingsManagerFDNT() override;

    // Not owned: the NAVTEQ parts of the objects of m_countrySettings, in the same order.
    WkArrayExtL<RegionalSettingsFDNT*> m_supplierSettings;
    WkMapExtL<uint32_t, uint32_t, RegionalSettingsFDNT*, RegionalSettingsFDNT*> m_supplierSettingsById;
};
