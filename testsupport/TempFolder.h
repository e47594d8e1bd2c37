#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>
#include <unistd.h>

// Whether users other than the owners may pass through every folder on the way to `path` (the
// search permission for others on each folder from the root down).
inline bool othersMayReach(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::path folder = std::filesystem::absolute(path, error).parent_path();
    for (; !error && !folder.empty(); folder = folder.parent_path()) {
        const std::filesystem::file_status status = std::filesystem::status(folder, error);
        if (!error && (status.permissions() & std::filesystem::perms::others_exec) == std::filesystem::perms::none)
            return false;
        if (folder == folder.root_path())
            break;
    }
    return !error;
}

// A fresh folder below $VENTORA_TEST_TMP (else the system's temporary folder), removed with
// everything in it when the object goes. Run as root from below a folder that others may not pass
// (a checkout in /root), it goes below the system's temporary folder, so that the tests that run
// steps as another user (UnprivilegedUser.h) reach it.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "test")
    {
        const char* base = std::getenv("VENTORA_TEST_TMP");
        std::filesystem::path root
            = base && *base ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
        if (::geteuid() == 0 && !othersMayReach(root / "x"))
            root = std::filesystem::temp_directory_path();
        std::error_code ignored;
        std::filesystem::create_directories(root, ignored);
        std::string pattern = (root / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // The path of a file (or folder) in the folder.
    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};
