/*
 * Checks the Registry store against real hive files in a scratch folder. The cases write through
 * one Registry and often read through a second one on the same folder, so that what counts is the
 * file and not the memory of the first. Two cases write a hive file by hand, which ties them to
 * the file's name and text form, and one forks a second process that writes to the same hive. The
 * root folder lookup is tested apart, without a fixture, because it depends on the environment
 * alone.
 */
#include "platform/registry/Registry.h"
#include "testsupport/CpuTime.h"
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

// GoogleTest builds a new fixture object for every test, so the cases share no keys and can run in
// any order.
class RegistryTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running. With an empty path, the hive files
    // named by folder + "/HKEY_..." would land in the file system's root.
    void SetUp() override { ASSERT_FALSE(scratch.path().empty()); }

    TempFolder scratch { "registry-test" };
    // Initialised from scratch, so it must stay declared after it: members are built in the order
    // of declaration.
    const std::string folder = scratch.path().string();
};

TEST_F(RegistryTest, TypedValuesSurviveAReopen)
{
    const std::string key = "Software\\Norvane\\QVXCreator\\Export";
    // The values sit at the edges of each type: the largest 32-bit number, a text with
    // backslashes, quotes, a line break and non-ASCII letters, the empty value name, binary data
    // without bytes, and a list whose last text is empty and would be easy to lose in a text file.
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
        // The block ends this object's life before the second Registry opens the folder, so the
        // reads below can only be served from the file.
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
    // The loop would not notice surplus entries; the count does.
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
    // Both the key and the value are spelt in another case. The write has to replace the existing
    // value: one name remains, "InstDir" as first written, now holding "/srv/v".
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
    // The names tell the two orders apart: by bytes "Region b" would come before "region A",
    // because 'R' is smaller than 'r'; without regard to case it comes after.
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
    // The key exists here but has no default value, so the false result is about the value and not
    // about the key.
    EXPECT_FALSE(r.deleteValue(RegistryHive::LocalMachine, "SOFTWARE\\Kartello\\Region b", ""));
}

// Deleting a value or a key in the middle of its key leaves every other one found by its name and
// listed in its place.
TEST_F(RegistryTest, DeletingInTheMiddleLeavesTheOthersFoundInTheirOrder)
{
    Registry r(folder);
    const std::string key = "SOFTWARE\\Kartello\\Ventora";
    for (const char* name : { "A", "B", "C", "D" }) {
        ASSERT_TRUE(r.writeValue(RegistryHive::LocalMachine, key, name, RegistryValue::fromString(name)));
        ASSERT_TRUE(r.createKey(RegistryHive::LocalMachine, key + "\\Sub" + name));
    }
    ASSERT_TRUE(r.deleteValue(RegistryHive::LocalMachine, key, "b"));
    ASSERT_TRUE(r.deleteKey(RegistryHive::LocalMachine, key + "\\subB"));
    // Run on the object that did the deletes and on a reopened one, so both the lookup state left
    // in memory and the saved file are checked.
    const auto expectTheOthers = [&](Registry& view) {
        EXPECT_EQ(view.valueNames(RegistryHive::LocalMachine, key), (std::vector<std::string> { "A", "C", "D" }));
        for (const char* name : { "a", "C", "d" })
            EXPECT_TRUE(view.readString(RegistryHive::LocalMachine, key, name).has_value()) << name;
        EXPECT_FALSE(view.readString(RegistryHive::LocalMachine, key, "B").has_value());
        EXPECT_EQ(view.subKeys(RegistryHive::LocalMachine, key), (std::vector<std::string> { "SubA", "SubC", "SubD" }));
        EXPECT_TRUE(view.keyExists(RegistryHive::LocalMachine, key + "\\SUBD"));
    };
    expectTheOthers(r);
    Registry reopened(folder);
    expectTheOthers(reopened);
    // A value written again after a delete joins the end.
    ASSERT_TRUE(r.writeValue(RegistryHive::LocalMachine, key, "B", RegistryValue::fromDWord(2)));
    EXPECT_EQ(r.valueNames(RegistryHive::LocalMachine, key), (std::vector<std::string> { "A", "C", "D", "B" }));
    // The old "B" was a text; the number shows that nothing of the deleted value, its type
    // included, came back.
    EXPECT_EQ(r.readDWord(RegistryHive::LocalMachine, key, "b"), 2u);
}

// A hive of 10^5 values in one key (1.3 MB, as an installation's key may grow) and 10^4 sub-keys of
// another loads, and each of its values is read by its name, in well under a second: looking up
// each value among those before it took 27 s for the values.
TEST_F(RegistryTest, AHiveOfManyValuesInOneKeyLoadsInLinearTime)
{
    constexpr int values = 100000;
    constexpr int subKeys = 10000;
    {
        // Written directly because each writeValue saves the hive at once, which would mean 100000
        // saves. The block closes the stream, and so flushes it, before the Registry reads the
        // file.
        std::ofstream hive(folder + "/HKEY_LOCAL_MACHINE.reg");
        hive << "REGEDIT4\n\n[SOFTWARE\\Kartello\\Ventora]\n";
        for (int i = 0; i < values; ++i)
            hive << "\"Value" << i << "\"=\"" << i << "\"\n";
        // A dword is written in hexadecimal, so number 9999 appears as 270f, while the key name
        // stays decimal; std::dec restores that for the next round. "@" stands for the default
        // value, read below with an empty name.
        for (int i = 0; i < subKeys; ++i)
            hive << "\n[SOFTWARE\\Kartello\\Regions\\Region" << i << "]\n@=dword:" << std::hex << i << std::dec << "\n";
    }
    Registry r(folder);
    const double start = cputime::threadSeconds();
    const std::vector<std::string> names = r.valueNames(RegistryHive::LocalMachine, "SOFTWARE\\Kartello\\Ventora");
    ASSERT_EQ(names.size(), std::size_t(values));
    int found = 0;
    // "Value42" holds the text "42", the name without its first five characters. A missing value
    // compares unequal and adds 0, so a single check of the sum covers all lookups.
    for (const std::string& name : names)
        found += r.readString(RegistryHive::LocalMachine, "software\\kartello\\ventora", name)
            == name.substr(std::string("Value").size());
    EXPECT_EQ(found, values);
    EXPECT_EQ(r.subKeys(RegistryHive::LocalMachine, "SOFTWARE\\Kartello\\Regions").size(), std::size_t(subKeys));
    EXPECT_EQ(r.readDWord(RegistryHive::LocalMachine, "SOFTWARE\\Kartello\\Regions\\Region9999", ""), 9999u);
    EXPECT_LT(cputime::threadSeconds() - start, 1.5);
}

TEST_F(RegistryTest, TypedReadsRefuseOtherTypesAndMissingValues)
{
    Registry r(folder);
    // The text "1" looks like a number, yet readDWord must not convert it.
    ASSERT_TRUE(r.writeValue(RegistryHive::CurrentUser, "Export", "ExportPOI", RegistryValue::fromString("1")));
    EXPECT_FALSE(r.readDWord(RegistryHive::CurrentUser, "Export", "ExportPOI").has_value());
    EXPECT_FALSE(r.readDWord(RegistryHive::CurrentUser, "Export", "Other").has_value());
    EXPECT_FALSE(r.readString(RegistryHive::CurrentUser, "Nowhere", "ExportPOI").has_value());
    // An empty path, or one made of separators alone as in the next check, names no key, so the
    // change is refused.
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
    // The child opens its own Registry and reports through its exit status, since assertion
    // results recorded in its copy of the test would not reach the parent. Leaving by _exit skips
    // destructors and exit handlers, so the fixture copied by fork is not torn down here.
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
    // Waiting first guarantees that the child's last writes are done: Count ends at 20, the last
    // value of its loop.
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
        // "zz" has no hexadecimal digit, so the value can't be parsed.
        damaged << "REGEDIT4\n\n[App]\n\"Count\"=dword:zz\n";
    }
    Registry r(folder);
    EXPECT_FALSE(r.readDWord(RegistryHive::CurrentUser, "App", "Count").has_value());
    // The refused write concerns another value, "Other": saving it would replace the whole file,
    // including the part that could not be read.
    EXPECT_FALSE(r.writeValue(RegistryHive::CurrentUser, "App", "Other", RegistryValue::fromDWord(1)));
    // Reads the raw text past the Registry, which would show nothing of it.
    std::ifstream in(folder + "/HKEY_CURRENT_USER.reg");
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(content.find("dword:zz"), std::string::npos) << "the user's file must be left as it was";
}

TEST(RegistryRootTest, RootFolderComesFromTheEnvironment)
{
    // This variable gives the folder as it stands, while XDG_CONFIG_HOME gets "/ventora/registry"
    // appended. It takes precedence and so must be unset before the second check, which also
    // requires defaultRoot to look at the environment on each call.
    setenv("VENTORA_REGISTRY_DIR", "/tmp/reg-root", 1);
    EXPECT_EQ(Registry::defaultRoot(), "/tmp/reg-root");
    unsetenv("VENTORA_REGISTRY_DIR");
    setenv("XDG_CONFIG_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(Registry::defaultRoot(), "/tmp/xdg/ventora/registry");
    unsetenv("XDG_CONFIG_HOME");
}

} // namespace
