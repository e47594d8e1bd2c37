/*
 * Checks both sources of a known folder's path: the redirecting variables with their trailing
 * slashes trimmed, and the XDG settings that answer when no redirection is set. Both tests change
 * the environment through ScopedEnv before they ask for a folder.
 */
#include "platform/folders/KnownFolders.h"
#include "testsupport/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

using platform::KnownFolder;
using platform::knownFolder;

namespace {

TEST(KnownFoldersTest, RedirectionsWinAndLoseTheirTrailingSeparator)
{
    struct Case {
        KnownFolder folder;
        const char* variable;
        const char* value;
        std::string expected;
    };
    const Case cases[] = {
        { KnownFolder::AppData, "VENTORA_APPDATA_DIR", "/tmp/app/", "/tmp/app" },
        { KnownFolder::CommonAppData, "VENTORA_COMMON_APPDATA_DIR", "/srv/common//", "/srv/common" },
        { KnownFolder::Documents, "VENTORA_DOCUMENTS_DIR", "/home/u/Dokumente", "/home/u/Dokumente" },
        // Set but empty: the folder is unknown, so the caller's derived paths stay relative.
        { KnownFolder::AppData, "VENTORA_APPDATA_DIR", "", "" },
        { KnownFolder::Documents, "VENTORA_DOCUMENTS_DIR", "", "" },
        // The root folder keeps its only separator.
        { KnownFolder::CommonAppData, "VENTORA_COMMON_APPDATA_DIR", "/", "/" },
    };
    for (const Case& c : cases) {
        ScopedEnv env;
        env.set(c.variable, c.value);
        EXPECT_EQ(knownFolder(c.folder), c.expected) << c.variable << "=" << c.value;
        EXPECT_STREQ(platform::knownFolderVariable(c.folder), c.variable);
    }
}

TEST(KnownFoldersTest, WithoutRedirectionTheXdgFoldersAnswer)
{
    // The process number keeps test programs that run at the same time out of each other's
    // folders.
    const std::filesystem::path home
        = std::filesystem::temp_directory_path() / ("known-folders-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home / "config");
    std::filesystem::create_directories(home / "Dokumente");
    {
        std::ofstream dirs(home / "config" / "user-dirs.dirs");
        // The name differs from the usual ~/Documents, so a match shows that this file was read
        // and its $HOME replaced.
        dirs << "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
    }
    ScopedEnv env;
    // Null stands for no variable at all; an empty text would count as a redirection to an unknown
    // folder.
    env.set("VENTORA_APPDATA_DIR", nullptr);
    env.set("VENTORA_COMMON_APPDATA_DIR", nullptr);
    env.set("VENTORA_DOCUMENTS_DIR", nullptr);
    env.set("HOME", home.c_str());
    env.set("XDG_CONFIG_HOME", (home / "config").c_str());
    env.set("XDG_DATA_HOME", (home / "data").c_str());
    env.set("XDG_DATA_DIRS", "/opt/shared:/usr/share");

    EXPECT_EQ(knownFolder(KnownFolder::AppData), (home / "config").string());
    // The search list is home/data, /opt/shared, /usr/share. Its first entry is the user's own, so
    // the second is the answer.
    EXPECT_EQ(knownFolder(KnownFolder::CommonAppData), "/opt/shared");
    EXPECT_EQ(knownFolder(KnownFolder::Documents), (home / "Dokumente").string());
    std::filesystem::remove_all(home);
}

} // namespace
