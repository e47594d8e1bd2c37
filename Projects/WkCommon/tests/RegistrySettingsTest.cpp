/*
 * Checks how double-word settings are stored and read back, using a registry kept in a temporary
 * folder. Values go in through one side and are checked through the other: the settings object
 * writes and the registry is read directly, or the reverse. The last test adds the process timer,
 * with which a settings object registers on a write and which it must leave when destroyed.
 */
#include "testsupport/TempFolder.h"

#include "Projects/WkCommon/UtilProcs/OSTimer.h"
#include "Projects/WkCommon/UtilProcs/RegistrySettings.h"
#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

namespace registry_settings_test {

namespace {

// The order of the members matters: the registry is built from the folder's path and the settings
// from the registry's address, and destruction runs the other way round.
class RegistrySettingsTest : public ::testing::Test {
protected:
    TempFolder m_folder;
    platform::Registry m_registry { m_folder.path().string() };
    RegistrySettings m_settings { ZtString("QVXCreator"), &m_registry };
};

} // namespace

TEST_F(RegistrySettingsTest, MissingOrMistypedValuesGiveTheDefault)
{
    // 77 is neither a default nor a stored value, so it shows whether Read assigned the variable.
    // Read returns false in all three cases here, but only the empty key path leaves the variable
    // untouched.
    uint32_t value = 77;
    EXPECT_FALSE(m_settings.Read(ZtString("Export"), ZtString("ExportPOI"), value, 1));
    EXPECT_EQ(value, 1u);

    m_registry.writeValue(platform::RegistryHive::CurrentUser, "Software\\Norvane\\QVXCreator\\Export", "ExportPOI",
        platform::RegistryValue::fromString("1"));
    value = 77;
    EXPECT_FALSE(m_settings.Read(ZtString("Export"), ZtString("ExportPOI"), value, 5));
    EXPECT_EQ(value, 5u) << "a text value is not a double word";

    value = 77;
    EXPECT_FALSE(m_settings.Read(ZtString(""), ZtString("ExportPOI"), value, 5));
    EXPECT_EQ(value, 77u) << "an empty key path leaves the value alone";
    EXPECT_FALSE(m_settings.Write(ZtString(""), ZtString("ExportPOI"), 3));
}

TEST_F(RegistrySettingsTest, KeyPathsMapToHivesAndTheApplicationKey)
{
    struct Case {
        const char* keyPath;
        platform::RegistryHive hive;
        const char* subKey;
    };
    // A part before the comma that names a hive selects it, and the rest is the full subkey.
    // Otherwise that part, trimmed, becomes a key below the application's own and the rest is
    // dropped. Hive names are case-sensitive, so "hkcu" ends up as an ordinary key name.
    const Case cases[] = {
        { "Export", platform::RegistryHive::CurrentUser, "Software\\Norvane\\QVXCreator\\Export" },
        { " Export , ignored", platform::RegistryHive::CurrentUser, "Software\\Norvane\\QVXCreator\\Export" },
        { "HKLM,Software\\Vendor", platform::RegistryHive::LocalMachine, "Software\\Vendor" },
        { " HKCU ,Software\\Mine", platform::RegistryHive::CurrentUser, "Software\\Mine" },
        { "HKCR,.qvx", platform::RegistryHive::ClassesRoot, ".qvx" },
        { "hkcu,Software\\Lower", platform::RegistryHive::CurrentUser, "Software\\Norvane\\QVXCreator\\hkcu" },
    };
    // Each case stores a new number, 11 to 16. The first two cases share one key, so a repeated
    // number could hide a write that did nothing.
    uint32_t stored = 10;
    for (const Case& c : cases) {
        stored++;
        ASSERT_TRUE(m_settings.Write(ZtString(c.keyPath), ZtString("Value"), stored)) << c.keyPath;
        EXPECT_EQ(m_registry.readDWord(c.hive, c.subKey, "Value"), std::optional<uint32_t>(stored)) << c.keyPath;
        uint32_t read = 0;
        EXPECT_TRUE(m_settings.Read(ZtString(c.keyPath), ZtString("Value"), read, 0)) << c.keyPath;
        EXPECT_EQ(read, stored) << c.keyPath;
    }
}

TEST_F(RegistrySettingsTest, RegistersWithTheProcessTimerOnceAfterTheFirstWrite)
{
    // Holds only while no OSTimer exists in the process, since constructing one makes it the
    // process timer.
    ASSERT_EQ(OSTimer::GetProcessTimer(), nullptr);
    EXPECT_TRUE(m_settings.Write(ZtString("Export"), ZtString("A"), 1));
    EXPECT_FALSE(m_settings.IsRegistered()) << "no timer in the process: nothing to register with";

    OSTimer timer;
    // An inactive timer refuses clients, so it must be started before the write that is to
    // register.
    timer.Start(false);
    {
        RegistrySettings settings(ZtString("QVXCreator"), &m_registry);
        EXPECT_FALSE(settings.IsRegistered());
        uint32_t value = 0;
        settings.Read(ZtString("Export"), ZtString("A"), value, 0);
        EXPECT_FALSE(settings.IsRegistered()) << "reading does not register";
        EXPECT_TRUE(settings.Write(ZtString("Export"), ZtString("A"), 2));
        EXPECT_TRUE(settings.IsRegistered());
        EXPECT_TRUE(settings.Write(ZtString("Export"), ZtString("B"), 3));
        EXPECT_TRUE(timer.Remove(&settings)) << "registered exactly once";
        // Put back so that the destructor has a registration to undo. If it stayed behind, the
        // tick after this block would call a destroyed object.
        EXPECT_TRUE(timer.Add(&settings));
    }
    // The destroyed store took itself off the timer.
    timer.OnTimer(OSTimer::kCommonTickId);
    timer.Stop();
}

} // namespace registry_settings_test
