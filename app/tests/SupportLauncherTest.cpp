/*
 * Checks how the support tool's folder is read from the registry, how a library in that folder
 * decides whether an update is offered, and how a program there is started. The tests register a
 * folder or leave it out, set environment variables that steer the launcher, and judge by return
 * values or by a file that the library or program wrote. The registry key and the variables are
 * shared by the tests, so TearDown clears both.
 */
#include "ProductTestSupport.h"

#include "app/SupportLauncher.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <thread>

using namespace producttest;

namespace {

const char* const kToolKey = "SOFTWARE\\Kartello\\Support und Update";

class SupportLauncherTest : public ProductTest {
protected:
    void TearDown() override
    {
        testRegistry().deleteKey(platform::RegistryHive::LocalMachine, kToolKey);
        // Environment variables belong to the process, so one left set would steer later tests in
        // the same run.
        for (const char* v : { "VENTORA_UPDATER_STANDIN_RESULT", "VENTORA_UPDATER_STANDIN_LOG",
                 "VENTORA_UPDATER_LIBRARY", "VENTORA_SUPPORT_PROGRAM" })
            ::unsetenv(v);
        ProductTest::TearDown();
    }

    // The defaults are the value type and name the launcher accepts; a case changes one of them to
    // show that the folder is then not found.
    void registerTool(const std::string& folder, platform::RegistryValueType type = platform::RegistryValueType::String,
        const std::string& name = "INSTDIR")
    {
        registerFolder(kToolKey, folder, type, name);
    }

    static std::string readAll(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(SupportLauncherTest, TheToolFolderIsItsInstdirStringValue)
{
    const struct {
        std::string what;
        std::function<void()> make;
        QString folder;
    } cases[] = {
        { "not registered", [] {}, "" },
        { "registered", [&] { registerTool("/opt/kartello/support"); }, "/opt/kartello/support" },
        { "kept as stored", [&] { registerTool("C:\\Kartello\\Support\\"); }, "C:\\Kartello\\Support\\" },
        { "another type", [&] { registerTool("/opt/x", platform::RegistryValueType::ExpandString); }, "" },
        { "a name in lower case", [&] { registerTool("/opt/x", platform::RegistryValueType::String, "instdir"); }, "" },
        { "too long", [&] { registerTool(std::string(200, 'x')); }, "" },
    };
    for (const auto& c : cases) {
        testRegistry().deleteKey(platform::RegistryHive::LocalMachine, kToolKey);
        c.make();
        EXPECT_EQ(supportToolFolder(), c.folder) << c.what;
    }
}

TEST_F(SupportLauncherTest, OnlyAnAnswerOfOneOffersAnUpdate)
{
    const std::string log = tmp.file("updater.log");
    ::setenv("VENTORA_UPDATER_STANDIN_LOG", log.c_str(), 1);
    // The log is already set, so a call that reached the library here would add a fifth line to
    // the four expected below.
    EXPECT_FALSE(offerUpdate("Kartello\\Ventora\\Ventora\\2.0")) << "no tool registered";

    registerTool(VENTORA_UPDATER_STANDIN_DIR);
    // The answers 2 and -1 are nonzero and still refuse, so the answer has to be compared with 1.
    const struct {
        const char* answer;
        bool offered;
    } cases[] = { { "1", true }, { "2", false }, { "-1", false }, { "0", false } };
    for (const auto& c : cases) {
        ::setenv("VENTORA_UPDATER_STANDIN_RESULT", c.answer, 1);
        EXPECT_EQ(offerUpdate("Kartello\\Ventora\\Ventora\\2.0"), c.offered) << c.answer;
    }
    std::string asked;
    for (int i = 0; i < 4; ++i)
        asked += "Kartello\\Ventora\\Ventora\\2.0\n";
    EXPECT_EQ(readAll(log), asked) << "the product key path reaches the library as it is";

    // A library that is missing, or that lacks the function, offers nothing.
    ::setenv("VENTORA_UPDATER_STANDIN_RESULT", "1", 1);
    ::setenv("VENTORA_UPDATER_LIBRARY", "libMissing.so", 1);
    EXPECT_FALSE(offerUpdate("x"));
    Dl_info info {};
    // dladdr finds the file of the library that holds printf; linked into the tool folder, it is a
    // real library without the updater's function.
    ASSERT_NE(::dladdr(reinterpret_cast<void*>(&std::printf), &info), 0);
    std::filesystem::create_directories(tmp.file("tool"));
    std::filesystem::create_symlink(info.dli_fname, tmp.file("tool/libKtUpdater.so"));
    ::unsetenv("VENTORA_UPDATER_LIBRARY");
    registerTool(tmp.file("tool"));
    EXPECT_FALSE(offerUpdate("x"));
}

TEST_F(SupportLauncherTest, TheSupportProgramStartsFromTheToolFolder)
{
    startSupportTool(); // not registered: nothing happens

    const std::string folder = tmp.file("tool");
    const std::string marker = tmp.file("started");
    // The script writes its argument count under another name and then renames it, so the wait
    // below cannot see a marker that is still empty.
    writeText(folder + "/Systeminfo",
        "#!/bin/sh\necho \"$#\" > '" + marker + ".part'\nmv '" + marker + ".part' '" + marker + "'\n");
    ::chmod((folder + "/Systeminfo").c_str(), 0755);
    registerTool(folder);
    startSupportTool(); // the default program name is not in the folder
    ::setenv("VENTORA_SUPPORT_PROGRAM", "Systeminfo", 1);
    startSupportTool();
    bool started = false;
    // The program runs on its own, so the test polls for it, at most 500 times 10 ms, about 5 s.
    for (int i = 0; i < 500 && !started; ++i) {
        started = std::filesystem::exists(marker);
        if (!started)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(started);
    EXPECT_EQ(readAll(marker), "0\n") << "started without arguments";
}

} // namespace
