// The managers that own and find the country objects, the map release and the language codes.
#include "RegionalSettingsTestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"

#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDNT/RegionalSettingsManagerFDNT.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/RegionalSettingsManagerFDTA.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/LanguageCodeConverter.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/MapRelease.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <typeinfo>

namespace regional_settings_manager_test {

namespace {

// A country object that counts its destruction.
class CountedSettings : public RegionalSettingsFI {
public:
    // Keeps the address of the counter, which must outlive the object, because the destructor
    // still writes to it.
    explicit CountedSettings(int* destroyed)
        : m_destroyed(destroyed)
    {
    }
    // Also runs when a manager deletes the object through a RegionalSettingsFI pointer, since the
    // base destructor is virtual.
    ~CountedSettings() override { ++*m_destroyed; }

private:
    // Shared by all counted objects of a test and not owned.
    int* m_destroyed;
};

// A manager built by hand, through the registration operations the family managers use.
class HandBuiltManager : public RegionalSettingsManagerFI {
public:
    // Counts places, not objects: place 0 belongs to the default and counts even while it is
    // empty.
    int32_t Size() const { return m_countrySettings.GetSize(); }
    // Reads a place directly, without the id lookup and its fallback, so an empty default place
    // shows as null.
    RegionalSettingsFI* At(int32_t i) const { return m_countrySettings.GetAt(i); }
};

// The ids with an object of their own in the FDTA family. An id must not appear twice, because the
// test compares the number of distinct objects with the length of this list; the order is free. Id
// 0 is missing since it stands for the default.
const uint8_t kTeleAtlasIds[] = { 55, 62, 210, 43, 18, 32, 87, 23, 59, 200, 219, 85, 1, 45, 11, 58, 33, 49, 50, 44, 30,
    36, 53, 39, 13, 75, 14, 52, 89, 60, 56, 201, 15, 93, 83, 31, 47, 48, 51, 10, 40, 16, 7, 214, 82, 65, 2, 86, 34, 46,
    41, 66, 90, 17, 217, 100, 96, 102, 202, 112, 109, 113, 103, 105, 209, 110, 106, 111, 104, 91 };
// The same for the FDNT family. Ids 8 and 101 exist only here, while 50, among others, exists only
// in the list above.
const uint8_t kNavteqIds[] = { 55, 210, 43, 18, 32, 87, 59, 200, 219, 85, 1, 45, 11, 58, 33, 49, 44, 30, 36, 53, 39, 13,
    14, 52, 89, 15, 93, 83, 31, 47, 48, 51, 10, 40, 16, 82, 2, 86, 34, 46, 41, 90, 17, 100, 102, 8, 101, 202, 112, 109,
    113, 103, 105, 209, 110, 106, 111, 104, 91 };

} // namespace

// Checks the lists in both directions: listed ids have distinct objects other than the default,
// and the remaining ids give the default. A country added to a manager must therefore be added to
// its list as well.
TEST(RegionalSettingsManager, EachFamilyHasOneObjectPerCountryId)
{
    struct Family {
        RegionalSettingsManagerFI* manager;
        const uint8_t* ids;
        size_t count;
    };
    const Family families[] = { { RegionalSettingsManagerFDTA::GetInstance(), kTeleAtlasIds, std::size(kTeleAtlasIds) },
        { RegionalSettingsManagerFDNT::GetInstance(), kNavteqIds, std::size(kNavteqIds) } };
    // The fixed numbers catch an id lost from or added to a list by mistake.
    EXPECT_EQ(std::size(kTeleAtlasIds), 70u);
    EXPECT_EQ(std::size(kNavteqIds), 59u);
    for (const Family& family : families) {
        RegionalSettingsFI* defaults = family.manager->GetSettings(0);
        ASSERT_NE(defaults, nullptr);
        std::set<RegionalSettingsFI*> objects;
        std::set<uint8_t> registered(family.ids, family.ids + family.count);
        for (size_t i = 0; i < family.count; i++) {
            RegionalSettingsFI* settings = family.manager->GetSettings(family.ids[i]);
            EXPECT_NE(settings, defaults) << int(family.ids[i]);
            objects.insert(settings);
        }
        // The set holds each pointer once, so two ids sharing one object would make it smaller
        // than the list.
        EXPECT_EQ(objects.size(), family.count) << "one object per id";
        // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would
        // never end.
        for (int id = 1; id < 256; id++) {
            if (registered.count(static_cast<uint8_t>(id)) == 0) {
                EXPECT_EQ(family.manager->GetSettings(static_cast<uint8_t>(id)), defaults) << id;
            }
        }
    }
    // Gibraltar and Singapore are two objects of one class.
    RegionalSettingsManagerFDTA* teleAtlas = RegionalSettingsManagerFDTA::GetInstance();
    EXPECT_NE(teleAtlas->GetSettings(50), teleAtlas->GetSettings(65));
    // typeid of the dereferenced pointer gives the class of the object itself, not that of the
    // declared pointer type.
    EXPECT_EQ(typeid(*teleAtlas->GetSettings(50)), typeid(*teleAtlas->GetSettings(65)));
    // Both interfaces of a TeleAtlas object designate the same object.
    for (uint8_t id : { 49, 100, 0 }) {
        // The two lookups return different pointer types, so the cast brings both to
        // RegionalSettingsFI before they are compared.
        EXPECT_EQ(dynamic_cast<RegionalSettingsFI*>(teleAtlas->GetCountrySettings(id)), teleAtlas->GetSettings(id));
        EXPECT_EQ(dynamic_cast<RegionalSettingsFI*>(RegionalSettingsManagerFDNT::GetInstance()->GetCountrySettings(id)),
            RegionalSettingsManagerFDNT::GetInstance()->GetSettings(id));
    }
}

TEST(RegionalSettingsManager, UnknownIdsGetTheDefaultAndOnlyTheTeleAtlasFamilyWarns)
{
    struct Case {
        uint8_t id;
        bool warned;
    };
    // Id 12 has an object in neither family and id 8 only in the FDNT family, so both warn in the
    // FDTA lookup. Id 0 asks for the default itself and gives no warning.
    const Case cases[] = { { 0, false }, { 12, true }, { 8, true }, { 49, false } };
    RegionalSettingsManagerFDTA* teleAtlas = RegionalSettingsManagerFDTA::GetInstance();
    RegionalSettingsManagerFDNT* navteq = RegionalSettingsManagerFDNT::GetInstance();
    for (const Case& c : cases) {
        // Fresh for each case, so the line counts below start at zero.
        LogCapture log;
        AssertionRecorder recorder;
        RegionalSettingsFDTA* settings = teleAtlas->GetCountrySettings(c.id);
        // Ids 0, 12 and 8 give the default object; only 49 has its own. The second lookup, with id
        // 0, adds no line to the log.
        EXPECT_EQ(settings == teleAtlas->GetCountrySettings(0), c.id != 49) << int(c.id);
        const std::string warning
            = "WARNING: For country code " + std::to_string(c.id) + " the default regional settings were taken!";
        EXPECT_EQ(log.Has(warning), c.warned) << int(c.id);
        EXPECT_EQ(log.Lines().size(), c.warned ? 1u : 0u) << int(c.id);
        // The results of these three lookups do not matter, only that the number of log lines
        // stays as it was.
        teleAtlas->GetSettings(c.id);
        navteq->GetCountrySettings(c.id);
        navteq->GetSettings(c.id);
        EXPECT_EQ(log.Lines().size(), c.warned ? 1u : 0u) << "only the TeleAtlas supplier lookup warns";
        EXPECT_EQ(recorder.Count(), 0u);
    }
    // The reverse of the other family: 50 falls back to the default and 8 has an object.
    EXPECT_EQ(navteq->GetCountrySettings(50), navteq->GetCountrySettings(0));
    EXPECT_NE(navteq->GetCountrySettings(8), navteq->GetCountrySettings(0));
}

// The manager owns what is registered. Replacing an object destroys the old one at once, and the
// rest go with the manager.
TEST(RegionalSettingsManager, RegistrationReplacesAnEarlierObjectInItsPlace)
{
    // Declared outside the block, because the manager's destructor still raises it at the end of
    // the block.
    int destroyed = 0;
    {
        HandBuiltManager manager;
        AssertionRecorder recorder;
        // Without even a default there is nothing to fall back to: the lookup returns null and
        // reports it.
        EXPECT_EQ(manager.GetSettings(5), nullptr) << "a manager without objects";
        EXPECT_EQ(recorder.Count(), 1u);
        recorder.Clear();

        // Registering first keeps the default's place free.
        CountedSettings* germany = new CountedSettings(&destroyed);
        // The first country goes to place 1 although no default exists yet, so the size is 2 and
        // place 0 is null.
        manager.RegisterSettings(germany, 49);
        EXPECT_EQ(manager.Size(), 2);
        EXPECT_EQ(manager.At(0), nullptr);
        CountedSettings* defaults = new CountedSettings(&destroyed);
        // Fills the free place 0; from now on an unregistered id such as 7 gets this object and no
        // report.
        manager.SetDefaultSettings(defaults);
        EXPECT_EQ(manager.At(0), defaults);
        EXPECT_EQ(manager.GetSettings(7), defaults);

        CountedSettings* france = new CountedSettings(&destroyed);
        manager.RegisterSettings(france, 33);
        CountedSettings* germany2 = new CountedSettings(&destroyed);
        // The second object for id 49 takes over place 1, so the size stays 3 and France keeps
        // place 2. The pointer germany is invalid from here on.
        manager.RegisterSettings(germany2, 49);
        EXPECT_EQ(destroyed, 1) << "the earlier object of the id";
        EXPECT_EQ(manager.Size(), 3);
        EXPECT_EQ(manager.At(1), germany2) << "in the earlier object's place";
        EXPECT_EQ(manager.At(2), france);
        EXPECT_EQ(manager.GetSettings(49), germany2);

        manager.SetDefaultSettings(new CountedSettings(&destroyed));
        EXPECT_EQ(destroyed, 2) << "the earlier default";

        // A null object is reported and not registered: id 1 still falls back to the default and
        // no place is added.
        manager.RegisterSettings(nullptr, 1);
        EXPECT_EQ(recorder.Count(), 1u);
        EXPECT_EQ(recorder.LastFileName(), "RegionalSettingsManagerFI");
        EXPECT_EQ(manager.GetSettings(1), manager.At(0));
        EXPECT_EQ(manager.Size(), 3);
    }
    // Five objects were created: two were destroyed when they were replaced, and the remaining
    // three with the manager.
    EXPECT_EQ(destroyed, 5) << "the manager destroys what it holds";
}

// The code as a string and as the stored text of a record (the road import's form, compared with
// the last code without a string made of it), each form from a database of its own.
TEST(RegionalSettingsManager, ObjectsOfISOCodesFollowTheCountryTable)
{
    for (const bool stored : { false, true }) {
        SCOPED_TRACE(stored ? "stored text" : "string");
        // Asks in the form under test. Widening character by character is enough because the codes
        // are plain ASCII. The pointer form is valid only during the call, since the text is local
        // to this lambda.
        const auto ask = [stored](RegionalSettingsManagerFI* manager, const char* code) {
            const std::u16string text(code, code + std::strlen(code));
            return stored ? manager->GetSettingsByISO3(text.c_str()) : manager->GetSettingsByISO3(Text(code));
        };
        ClusterDatabase database;
        for (const auto& row : { std::make_tuple(49, u"DE", u"DEU"), std::make_tuple(33, u"FR", u"FRA") }) {
            DbCountryCode country;
            country.m_id = static_cast<uint8_t>(std::get<0>(row));
            country.m_iso2 = std::get<1>(row);
            country.m_iso3 = std::get<2>(row);
            insert(country);
        }
        for (RegionalSettingsManagerFI* manager :
            { static_cast<RegionalSettingsManagerFI*>(RegionalSettingsManagerFDNT::GetInstance()),
                static_cast<RegionalSettingsManagerFI*>(RegionalSettingsManagerFDTA::GetInstance()) }) {
            // The expected objects are fetched by id, a way that does not use the country table.
            RegionalSettingsFI* const germany = manager->GetSettings(49);
            RegionalSettingsFI* const france = manager->GetSettings(33);
            RegionalSettingsFI* const fallback = manager->GetSettings(0);
            ASSERT_NE(germany, france);
            // Each unknown code is reported at every call, also right after a known one.
            const struct {
                const char* code;
                RegionalSettingsFI* expected;
                // An empty code counts as no code and gives the default without a report; a code
                // that is not found is reported.
                size_t reports;
            } cases[] = { { "DEU", germany, 0 }, { "DEU", germany, 0 }, { "FRA", france, 0 }, { "XYZ", fallback, 1 },
                { "XYZ", fallback, 1 }, { "DEU", germany, 0 }, { "", fallback, 0 }, { "ODE", germany, 0 },
                { "DEU", germany, 0 }, { "DE", fallback, 1 }, { "DEUX", fallback, 1 } };
            // The order of the rows matters, because each code is asked right after the one before
            // it. "DE" and "DEUX" follow "DEU", so a comparison that looked only at the common
            // beginning would wrongly answer with Germany.
            for (const auto& c : cases) {
                AssertionRecorder recorder;
                EXPECT_EQ(ask(manager, c.code), c.expected) << c.code;
                EXPECT_EQ(recorder.Count(), c.reports) << c.code;
            }
            // Only the pointer form can be null; the cast selects that overload.
            if (stored) {
                AssertionRecorder recorder;
                EXPECT_EQ(manager->GetSettingsByISO3(static_cast<const char16_t*>(nullptr)), fallback);
                EXPECT_EQ(recorder.Count(), 0u) << "no code";
            }
        }
        RegionalSettingsManagerFI* navteq = RegionalSettingsManagerFDNT::GetInstance();
        // Makes "DEU" the code asked last, which the two table changes below depend on.
        EXPECT_EQ(ask(navteq, "DEU"), navteq->GetSettings(49));
        // A changed country record changes the answer for the code asked last.
        {
            dbCursor<DbCountryCode> countries(dbCursorForUpdate);
            ASSERT_EQ(countries.selectByKey("m_id", static_cast<int64_t>(49)), 1);
            // The record of "DEU" now carries the id 33, so the same code must lead to the French
            // object. An answer remembered from the previous call would still give 49.
            countries->m_id = 33;
            countries.update();
        }
        EXPECT_EQ(ask(navteq, "DEU"), navteq->GetSettings(33));
        {
            dbCursor<DbCountryCode> countries(dbCursorForUpdate);
            countries.removeAll();
        }
        AssertionRecorder recorder;
        // With the table empty, the code that was found a moment ago is unknown: default object
        // and one report.
        EXPECT_EQ(ask(navteq, "DEU"), navteq->GetSettings(0));
        EXPECT_EQ(recorder.Count(), 1u) << "no country record any more";
    }
}

// Supplier 1 selects the FDTA family, and the other numbers tried here select the FDNT family.
TEST(RegionalSettingsManager, TheSupplierOfTheClusterDatabaseChoosesTheFamily)
{
    EXPECT_EQ(RegionalSettingsManagerFI::GetInstanceForSupplier(1), RegionalSettingsManagerFDTA::GetInstance());
    for (uint32_t supplier : { 0u, 2u, 8u, 255u })
        EXPECT_EQ(
            RegionalSettingsManagerFI::GetInstanceForSupplier(supplier), RegionalSettingsManagerFDNT::GetInstance());

    // The only test that reads the supplier: it is kept for the rest of the process once read.
    ClusterDatabase database;
    // Must come before the first GetInstance(), so that the case without a configuration record is
    // met before a supplier has been kept.
    database.RemoveConfig();
    {
        AssertionRecorder recorder;
        // The fallback without a record is not kept; otherwise the records added next would have
        // no effect.
        EXPECT_EQ(RegionalSettingsManagerFI::GetInstance(), RegionalSettingsManagerFDNT::GetInstance());
        EXPECT_EQ(recorder.Count(), 1u) << "no configuration record";
        EXPECT_EQ(recorder.LastFileName(), "RegionalSettingsManagerFI");
    }
    // Two records with the suppliers 1 and 0. The first one counts, but having more than one is
    // reported.
    database.AddConfig(2009, 1, 1);
    database.AddConfig(2009, 1, 0);
    {
        AssertionRecorder recorder;
        EXPECT_EQ(RegionalSettingsManagerFI::GetInstance(), RegionalSettingsManagerFDTA::GetInstance())
            << "read again, the first of two records";
        EXPECT_EQ(recorder.Count(), 1u);
    }
    // Supplier 0 would now select the FDNT family. The answer stays the same and nothing is
    // reported, because the configuration is no longer read.
    database.SetConfig(2009, 1, 0);
    AssertionRecorder recorder;
    EXPECT_EQ(RegionalSettingsManagerFI::GetInstance(), RegionalSettingsManagerFDTA::GetInstance()) << "kept";
    EXPECT_EQ(recorder.Count(), 0u);
}

// The major version fills the upper 16 bits and the minor version the lower 16, so that releases
// can be compared with a plain >=.
TEST(MapRelease, ContentVersionsCompareAsOneNumber)
{
    ClusterDatabase database;
    struct Case {
        uint16_t major;
        uint16_t minor;
        uint32_t release;
        bool newerCoding;
    };
    // 2008 is 0x7D8 and 10 is 0xA, which gives 0x07D8000A, the first release with the newer
    // coding. 2008.9 is one below it, while 2009.1 lies above it despite the smaller minor
    // version.
    const Case cases[] = { { 2008, 10, 0x07D8000A, true }, { 2008, 9, 0x07D80009, false },
        { 2009, 1, 0x07D90001, true }, { 2007, 12, 0x07D7000C, false }, { 2010, 3, 0x07DA0003, true },
        { 0, 0, 0, false }, { 65535, 65535, 0xFFFFFFFF, true } };
    for (const Case& c : cases) {
        database.SetConfig(c.major, c.minor, 8);
        AssertionRecorder recorder;
        // The constructor reads the configuration record, so the record must be set and the
        // recorder running before this line.
        const MapRelease release;
        EXPECT_EQ(release.m_release, c.release);
        EXPECT_EQ(release.m_release >= MapRelease::kRelease2008_10, c.newerCoding);
        EXPECT_EQ(release.m_supplier, 8u);
        EXPECT_EQ(recorder.Count(), 0u);
    }

    database.RemoveConfig();
    AssertionRecorder recorder;
    // Without a record the release is 0, which compares as older than any other release, and the
    // supplier is 255. The missing record is reported.
    const MapRelease none;
    EXPECT_EQ(none.m_release, 0u);
    EXPECT_EQ(none.m_supplier, 255u);
    EXPECT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.LastFileName(), "MapRelease");
    database.AddConfig(2008, 10, 1);
    database.AddConfig(2009, 2, 0);
    // The same recorder goes on counting, so the second report is the one for having two records.
    const MapRelease two;
    EXPECT_EQ(two.m_release, 0x07D8000Au) << "the first record";
    EXPECT_EQ(recorder.Count(), 2u);
}

// Tests two separate directions: from a two-letter code to an id, and from an id to a name.
TEST(LanguageCodeConverter, TwoLetterCodesAndNames)
{
    struct Case {
        const char* code;
        int32_t id;
        bool reported;
    };
    // Upper and lower case give the same id. A code that is too long, too short, empty or unknown
    // gives 0 and one report, so 0 means that no language was found.
    const Case cases[] = { { "de", 3, false }, { "DE", 3, false }, { "En", 1, false }, { "ca", 44, false },
        { "ar", 38, false }, { "id", 53, false }, { "me", 48, false }, { "th", 52, false }, { "is", 50, false },
        { "deu", 0, true }, { "xx", 0, true }, { "", 0, true }, { "d", 0, true } };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        EXPECT_EQ(LanguageCodeConverter::GetInstance().GetLanguageId(Text(c.code)), c.id) << c.code;
        EXPECT_EQ(recorder.Count(), c.reported ? 1u : 0u) << c.code;
        if (c.reported) {
            EXPECT_EQ(recorder.LastFileName(), "LanguageCodeConverter");
        }
    }

    struct Name {
        uint8_t id;
        const char* name;
    };
    // An id without a name gets a fixed text and not an empty one. Id 53 is among them although
    // the code "id" leads to it, so having a code does not mean having a name.
    const Name names[] = { { 1, "English" }, { 21, "Catalan" }, { 44, "Valencian" }, { 50, "Islandic" },
        { 48, "Montenegrin Language" }, { 52, "Thai" }, { 17, "no known language" }, { 0, "no known language" },
        { 53, "no known language" }, { 45, "no known language" }, { 51, "no known language" },
        { 200, "no known language" } };
    for (const Name& n : names)
        EXPECT_EQ(Utf8(GetLanguageName(n.id)), n.name) << int(n.id);
}

} // namespace regional_settings_manager_test
