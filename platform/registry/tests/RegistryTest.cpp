#include "platform/registry/Registry.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using platform::Registry;
using platform::RegistryHive;
using platform::RegistryValue;
using platform::RegistryValueType;

namespace {

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(scratch.path().empty()); }

    TempFolder scratch { "registry-test" };
    const std::string folder = scratch.path().string();
};

TEST_F(RegistryTest, TypedValuesSurviveAReopen)
{
    const std::string key = "Software\\Norvane\\QVXCreator\\Export";
    const std::vector<std::pair<std::string, RegistryValue>> values = {
        { "ExportPOI", RegistryValue::fromDWord(1) },
        { "Max", RegistryValue::fromDWord(0xffffffffu) },
        { "Big", RegistryValue::fromQWord(0x0123456789abcdefULL) },
        { "Path", RegistryValue::fromString("C:\\Programme\\\"Ventora\"\nzweite Zeile, Größe") },
        { "", RegistryValue::fromString("default value") },
        { "Blob", RegistryValue::fromBinary({ 0x00, 0xff, 0x10 }) },
        { "Empty", RegistryValue::fromBinary({}) },
        { "List", RegistryValue::fromMultiString({ "a", "b,c", "" }) },
    };
    {
        Registry r(folder);
        for (const auto& [name, value] : values)
            ASSERT_TRUE(r.writeValue(RegistryHive::CurrentUser, key, name, value)) << name;
    }
    Registry reopened(folder);
    for (const auto& [name, value] : values) {
        auto read = reopened.readValue(RegistryHive::CurrentUser, key, name);
        ASSERT_TRUE(read.has_value()) << name;
        EXPECT_EQ(*read, value) << name;
    }
    EXPECT_EQ(reopened.valueNames(RegistryHive::CurrentUser, key).size(), values.size());
    // The hives are separate stores.
    EXPECT_FALSE(reopened.readValue(RegistryHive::LocalMachine, key, "ExportPOI").has_value());
}

TEST_F(RegistryTest, NamesCompareWithoutCaseAndKeepTheirCase)
{
    Registry r(folder);
    ASSERT_TRUE(r.writeValue(RegistryHive::LocalMachine, "SOFTWARE\\Kartello\\Ventora", "InstDir",
        RegistryValue::fromString("/opt/ventora")));
    EXPECT_EQ(r.readString(RegistryHive::LocalMachine, "software\\kartello\\ventora", "INSTDIR"), "/opt/ventora");
    ASSERT_TRUE(r.writeValue(
        RegistryHive::LocalMachine, "software\\KARTELLO\\Ventora", "instdir", RegistryValue::fromString("/srv/v")));
    EXPECT_EQ(r.valueNames(RegistryHive::LocalMachine, "SOFTWARE\\Kartello\\Ventora"),
        std::vector<std::string> { "InstDir" });
    EXPECT_EQ(r.readString(RegistryHive::LocalMachine, "SOFTWARE\\Kartello\\Ventora", "InstDir"), "/srv/v");
    EXPECT_EQ(r.subKeys(RegistryHive::LocalMachine, "Software"), std::vector<std::string> { "Kartello" });
}

TEST_F(RegistryTest, KeysAreEnumeratedAndDeletedWithTheirSubKeys)
{
    Registry r(folder);
    for (const char* sub : { "Region b", "region A", "Ventora" })
        ASSERT_TRUE(r.createKey(RegistryHive::LocalMachine, std::string("SOFTWARE\\Kartello\\") + sub));
    ASSERT_TRUE(r.writeValue(
        RegistryHive::LocalMachine, "SOFTWARE\\Kartello\\Ventora\\2.0", "INSTDIR", RegistryValue::fromString("/x")));
    EXPECT_EQ(r.subKeys(RegistryHive::LocalMachine, "SOFTWARE\\Kartello"),
        (std::vector<std::string> { "region A", "Region b", "Ventora" }));
    // A key without values still exists after a reopen.
    EXPECT_TRUE(Registry(folder).keyExists(RegistryHive::LocalMachine, "SOFTWARE\\Kartello\\Region b"));

    EXPECT_TRUE(r.deleteKey(RegistryHive::LocalMachine, "SOFTWARE\\Kartello\\Ventora"));
    EXPECT_FALSE(r.keyExists(RegistryHive::LocalMachine, "SOFTWARE\\Kartello\\Ventora\\2.0"));
    EXPECT_FALSE(r.deleteKey(RegistryHive::LocalMachine, "SOFTWARE\\Kartello\\Ventora"));
    EXPECT_FALSE(r.deleteValue(RegistryHive::LocalMachine, "SOFTWARE\\Kartello\\Region b", ""));
}

TEST_F(RegistryTest, TypedReadsRefuseOtherTypesAndMissingValues)
{
    Registry r(folder);
    ASSERT_TRUE(r.writeValue(RegistryHive::CurrentUser, "Export", "ExportPOI", RegistryValue::fromString("1")));
    EXPECT_FALSE(r.readDWord(RegistryHive::CurrentUser, "Export", "ExportPOI").has_value());
    EXPECT_FALSE(r.readDWord(RegistryHive::CurrentUser, "Export", "Other").has_value());
    EXPECT_FALSE(r.readString(RegistryHive::CurrentUser, "Nowhere", "ExportPOI").has_value());
    EXPECT_FALSE(r.writeValue(RegistryHive::CurrentUser, "", "x", RegistryValue::fromDWord(1)));
    EXPECT_FALSE(r.createKey(RegistryHive::CurrentUser, "\\\\"));
}

TEST_F(RegistryTest, ChangesOfAnotherProcessAreSeen)
{
    Registry r(folder);
    ASSERT_TRUE(r.writeValue(RegistryHive::CurrentUser, "App", "Count", RegistryValue::fromDWord(1)));
    EXPECT_EQ(r.readDWord(RegistryHive::CurrentUser, "App", "Count"), 1u);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Registry other(folder);
        bool ok = true;
        for (std::uint32_t i = 2; i <= 20; ++i)
            ok = ok && other.writeValue(RegistryHive::CurrentUser, "App", "Count", RegistryValue::fromDWord(i));
        ok = ok && other.writeValue(RegistryHive::CurrentUser, "App", "Child", RegistryValue::fromDWord(7));
        ::_exit(ok ? 0 : 1);
    }
    // Writes of this process interleave with the child's; none may be lost.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(r.writeValue(RegistryHive::CurrentUser, "App", "Parent" + std::to_string(i),
            RegistryValue::fromDWord(static_cast<std::uint32_t>(i))));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(r.readDWord(RegistryHive::CurrentUser, "App", "Count"), 20u);
    EXPECT_EQ(r.readDWord(RegistryHive::CurrentUser, "App", "Child"), 7u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(
            r.readDWord(RegistryHive::CurrentUser, "App", "Parent" + std::to_string(i)), static_cast<std::uint32_t>(i));
}

TEST_F(RegistryTest, DamagedFileReadsAsNothingAndIsNotOverwritten)
{
    {
        std::ofstream damaged(folder + "/HKEY_CURRENT_USER.reg");
        damaged << "REGEDIT4\n\n[App]\n\"Count\"=dword:zz\n";
    }
    Registry r(folder);
    EXPECT_FALSE(r.readDWord(RegistryHive::CurrentUser, "App", "Count").has_value());
    EXPECT_FALSE(r.writeValue(RegistryHive::CurrentUser, "App", "Other", RegistryValue::fromDWord(1)));
    std::ifstream in(folder + "/HKEY_CURRENT_USER.reg");
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(content.find("dword:zz"), std::string::npos) << "the user's file must be left as it was";
}

TEST(RegistryRootTest, RootFolderComesFromTheEnvironment)
{
    setenv("VENTORA_REGISTRY_DIR", "/tmp/reg-root", 1);
    EXPECT_EQ(Registry::defaultRoot(), "/tmp/reg-root");
    unsetenv("VENTORA_REGISTRY_DIR");
    setenv("XDG_CONFIG_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(Registry::defaultRoot(), "/tmp/xdg/ventora/registry");
    unsetenv("XDG_CONFIG_HOME");
}

} // namespace
