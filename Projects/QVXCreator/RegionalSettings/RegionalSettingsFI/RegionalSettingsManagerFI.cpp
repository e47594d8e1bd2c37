/*
 * Picks the settings manager for the run's supplier and answers country lookups from the objects
 * registered with it. The two setters fill an owning list and an id map that point at the same
 * objects; place 0 of the list belongs to the default. A lookup by ISO code goes from code to id
 * through the country table, then from id to object, and remembers the last hit. A follower of
 * that table, held by the database for each manager, marks the hit stale after a change, and both
 * setters drop it.
 */
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsManagerFI.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/Database/ObjectDb/dbTable.h"
#include "Projects/Database/ObjectDb/dbTableFollower.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDNT/RegionalSettingsManagerFDNT.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/RegionalSettingsManagerFDTA.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <memory>
#include <string_view>

namespace {

// 255: not read yet.
uint32_t g_supplier = 255;

// Whether the country table changed since the last code was kept.
class CountryTableWatch : public dbTableFollower {
public:
    // Which record changed is not noted: the kept code may now belong to another id, so it has to
    // be looked up again.
    void written(const dbTable&, oid_t, const void*) override { m_changed = true; }
    void removed(const dbTable&, oid_t) override { m_changed = true; }
    void removedAll(const dbTable&) override { m_changed = true; }

    bool m_changed = false;
};

// The watch kept under key on the open database of the country table, made when missing; null
// without the database or the table.
CountryTableWatch* WatchOfCountryTable(const void* key)
{
    dbDatabase* database = DbCountryCode::dbTable().getDatabase();
    if (database == nullptr || !database->isOpen())
        return nullptr;
    // The cast relies on what is kept under key being the CountryTableWatch made below.
    if (dbTableFollower* kept = database->findFollower(key))
        return static_cast<CountryTableWatch*>(kept);
    dbTable* countries = database->findTable(DbCountryCode::dbTable().getName());
    if (countries == nullptr)
        return nullptr;
    // The database takes ownership first and the table then gets a plain pointer, so the next call
    // finds the watch under key instead of adding a second one.
    dbTableFollower& kept = database->keepFollower(key, std::unique_ptr<dbTableFollower>(new CountryTableWatch()));
    countries->addFollower(&kept);
    CountryTableWatch* watch = static_cast<CountryTableWatch*>(&kept);
    // A new watch has seen nothing: what was kept before it is not trusted.
    watch->m_changed = true;
    return watch;
}

} // namespace

RegionalSettingsManagerFI::RegionalSettingsManagerFI()
    : m_countrySettingsById(nullptr, 10, 17)
{
}

RegionalSettingsManagerFI::~RegionalSettingsManagerFI()
{
    // The id map points at the same objects, so deleting through the list alone frees each one
    // once.
    for (int32_t i = 0; i < m_countrySettings.GetSize(); i++)
        delete m_countrySettings[i];
}

RegionalSettingsManagerFI* RegionalSettingsManagerFI::GetInstance()
{
    if (g_supplier == 255) {
        dbCursor<DbClusterConfig> cursor;
        if (cursor.select() != 1)
            AssertionFailed("RegionalSettingsManagerFI", 75);
        // Without a record the value stays 255, which makes the next call read again.
        g_supplier = cursor.hasCurrent() ? static_cast<uint32_t>(cursor->m_supplier) : 255;
    }
    return GetInstanceForSupplier(g_supplier);
}

RegionalSettingsManagerFI* RegionalSettingsManagerFI::GetInstanceForSupplier(uint32_t supplier)
{
    if (supplier == 1)
        return RegionalSettingsManagerFDTA::GetInstance();
    return RegionalSettingsManagerFDNT::GetInstance();
}

RegionalSettingsFI* RegionalSettingsManagerFI::GetSettings(uint8_t countryId) const
{
    RegionalSettingsFI* settings = nullptr;
    if (m_countrySettingsById.Lookup(countryId, settings))
        return settings;
    if (m_countrySettings.GetSize() == 0) {
        WK_ASSERTION_FAILED();
        return nullptr;
    }
    return m_countrySettings[0];
}

RegionalSettingsFI* RegionalSettingsManagerFI::GetSettingsByISO3(const ZtString& iso3Code) const
{
    // The key is this manager's address, so one manager clearing its flag does not hide a change
    // from the other.
    CountryTableWatch* watch = WatchOfCountryTable(this);
    if (watch != nullptr && !watch->m_changed && m_lastSettings != nullptr && iso3Code == m_lastCode)
        return m_lastSettings;
    uint8_t id = 0;
    // An unknown code is not kept and leaves the last hit in place, so asking for it again goes
    // back to the table.
    if (DbCountryCode::FindIdByISO3Code(iso3Code, id) != DbCountryCode::Found)
        return GetSettings(static_cast<uint8_t>(DbCountryCode::GetIdByISO3Code(iso3Code)));
    RegionalSettingsFI* settings = GetSettings(id);
    // Without a watch nothing would report a later change, so the hit is not kept.
    if (watch != nullptr) {
        m_lastCode = iso3Code;
        const int32_t length = iso3Code.GetLength();
        m_lastText = length > 0 ? std::u16string(iso3Code.ToUtf16(), static_cast<size_t>(length)) : std::u16string();
        m_lastSettings = settings;
        watch->m_changed = false;
    }
    return settings;
}

RegionalSettingsFI* RegionalSettingsManagerFI::GetSettingsByISO3(const char16_t* iso3Code) const
{
    // The road import asks at every line and edge; a string made, compared and dropped for each
    // cost more than the rest of the call. At 10^5 road elements under callgrind the line speeds
    // 72.8 -> 34.6 M instructions, the edges' Finish 144.3 -> 126.6 M.
    const std::u16string_view code = iso3Code != nullptr ? std::u16string_view(iso3Code) : std::u16string_view();
    CountryTableWatch* watch = WatchOfCountryTable(this);
    if (watch != nullptr && !watch->m_changed && m_lastSettings != nullptr && code == m_lastText)
        return m_lastSettings;
    // On a miss the other overload does the table lookup and stores code, text and object for the
    // next call.
    return GetSettingsByISO3(iso3Code != nullptr ? ZtString::FromUtf16(iso3Code) : ZtString());
}

void RegionalSettingsManagerFI::SetDefaultSettings(RegionalSettingsFI* settings)
{
    // The kept object may be the default that is about to be deleted.
    m_lastSettings = nullptr;
    if (m_countrySettings.GetSize() == 0) {
        m_countrySettings.SetSize(1, 10);
        if (m_countrySettings.GetSize() != 1) {
            AssertionFailed("RegionalSettingsManagerFI", 229);
            return;
        }
    } else {
        delete m_countrySettings[0];
    }
    m_countrySettings[0] = settings;
}

void RegionalSettingsManagerFI::RegisterSettings(RegionalSettingsFI* settings, uint8_t countryId)
{
    // The kept object may be the one replaced here, or the default for a country that now gets its
    // own.
    m_lastSettings = nullptr;
    if (settings == nullptr) {
        AssertionFailed("RegionalSettingsManagerFI", 245);
        return;
    }
    RegionalSettingsFI* earlier = nullptr;
    const bool registered = m_countrySettingsById.Lookup(countryId, earlier);
    // In an empty manager the first registered object thus lands at 1 and the next at 2;
    // registering the first id again finds 1 and refills that place, so the list does not grow.
    if (!registered && m_countrySettings.GetSize() == 0) {
        // Keeps the default's place free.
        m_countrySettings.SetSize(1);
        if (m_countrySettings.GetSize() != 1)
            AssertionFailed("RegionalSettingsManagerFI", 280);
    }
    int32_t position = -1;
    if (registered) {
        position = m_countrySettings.Find(earlier);
        // Position 0 is the default's place, which must not be deleted or replaced from here.
        if (position > 0) {
            delete earlier;
            m_countrySettings[position] = nullptr;
        } else {
            AssertionFailed("RegionalSettingsManagerFI", 264);
        }
    }
    m_countrySettingsById[countryId] = settings;
    if (position > 0) {
        m_countrySettings[position] = settings;
        return;
    }
    const int32_t size = m_countrySettings.GetSize();
    m_countrySettings.Add(settings);
    if (m_countrySettings.GetSize() != size + 1)
        AssertionFailed("RegionalSettingsManagerFI", 291);
}
