#pragma once

#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsFI.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"
#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

#include "ZtString/ZtString.h"

#include <cstdint>
#include <string>

// Owns the country settings objects of one supplier family and finds them by internal country id
// (the m_id of DbCountryCode) or by ISO 3166 alpha-3 code. Element 0 of the list is the default
// object, which answers for every id without an object of its own. The two family managers derive
// from it and build their objects when first used; they live until program exit and never change
// afterwards. Single-threaded like the whole compiler: the singletons take no lock.
class RegionalSettingsManagerFI {
public:
    virtual ~RegionalSettingsManagerFI();

    // The manager of the supplier family of the run: TeleAtlas (supplier 1 in the configuration
    // record of the cluster database) or NAVTEQ (any other value). The supplier is read at the first
    // call that finds the record and kept for the run; a missing or repeated record is reported to
    // the assertion handler, counts as supplier 255 (NAVTEQ family) and is read again next time.
    // Database errors raise dbException.
    static RegionalSettingsManagerFI* GetInstance();
    // The family manager of a supplier value.
    static RegionalSettingsManagerFI* GetInstanceForSupplier(uint32_t supplier);

    // The object of a country id, else the default object; null only for a manager without objects
    // (reported to the assertion handler).
    RegionalSettingsFI* GetSettings(uint8_t countryId) const;
    // GetSettings of the id of an ISO 3166 alpha-3 code in the country table of the cluster
    // database (an unknown code is logged there and gives the default object). The object of the
    // last code found is kept while the country table stays unchanged: the road import asks for
    // the country of every line feature it merges.
    RegionalSettingsFI* GetSettingsByISO3(const ZtString& iso3Code) const;
    // The same for the stored text of a record (null: no code), compared with the last code found
    // without making a string of it: most lines name the country of the line before.
    RegionalSettingsFI* GetSettingsByISO3(const char16_t* iso3Code) const;

    // Makes settings the default object (element 0), destroying an earlier default.
    void SetDefaultSettings(RegionalSettingsFI* settings);
    // Registers an object under a country id and takes ownership; an object registered earlier
    // under the id is destroyed and replaced in its place. Null is reported and changes nothing.
    void RegisterSettings(RegionalSettingsFI* settings, uint8_t countryId);

protected:
    RegionalSettingsManagerFI();
    RegionalSettingsManagerFI(const RegionalSettingsManagerFI&) = delete;
    RegionalSettingsManagerFI& operator=(const RegionalSettingsManagerFI&) = delete;

    // Owned: every element, destroyed with the manager (null elements are skipped).
    WkArrayExtL<RegionalSettingsFI*> m_countrySettings;
    // Not owned: the registered objects by country id; the default has no entry.
    WkMapExtL<uint32_t, uint32_t, RegionalSettingsFI*, RegionalSettingsFI*> m_countrySettingsById;

private:
    // The last code found by GetSettingsByISO3 and its object, valid while the follower kept under
    // this manager's address on the cluster database has seen no change of the country table.
    mutable ZtString m_lastCode;
    mutable std::u16string m_lastText; // m_lastCode's units
    mutable RegionalSettingsFI* m_lastSettings = nullptr;
};
