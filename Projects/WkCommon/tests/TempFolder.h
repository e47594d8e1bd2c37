/*
 * Ties a folder on disk to the lifetime of an object, so each test works on paths of its own and
 * leaves nothing behind.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

// A fresh folder below $VENTORA_TEST_TMP (else the system's temporary folder), removed at the end.
class TempFolder {
public:
    TempFolder()
    {
        const char* base = std::getenv("VENTORA_TEST_TMP");
        std::filesystem::path root = base && *base ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
        std::filesystem::create_directories(root);
        std::string pattern = (root / "wkcommon-XXXXXX").string();
        // mkdtemp writes the final name into the string it is given. If it fails, m_path stays
        // empty and the destructor removes nothing.
        if (mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    // A copy would delete the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // Only builds the path; nothing is created.
    std::string File(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};
