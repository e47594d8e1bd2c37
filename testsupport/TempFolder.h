#pragma once

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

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

// The scratch folders of this process that are still there. A process that ends through exit()
// without unwinding its test (a death test's child re-run of the case) removes them on its way out;
// one that ends through _exit, as the program does after its event loop, calls removeOwn() before.
// A process forked from this one leaves its parent's alone. Never destroyed: a TempFolder that a
// static made after the first one goes later still finds it.
class LiveTempFolders {
public:
    static LiveTempFolders& instance()
    {
        static LiveTempFolders* folders = [] {
            auto* made = new LiveTempFolders;
            std::atexit([] { instance().removeOwn(); });
            return made;
        }();
        return *folders;
    }
    void add(const std::filesystem::path& path)
    {
        const std::lock_guard<std::mutex> hold(guard);
        live.emplace_back(path, ::getpid());
    }
    void remove(const std::filesystem::path& path)
    {
        const std::lock_guard<std::mutex> hold(guard);
        for (auto it = live.begin(); it != live.end(); ++it)
            if (it->first == path) {
                live.erase(it);
                return;
            }
    }
    // Removes the folders this process made, with everything in them.
    void removeOwn()
    {
        const std::lock_guard<std::mutex> hold(guard);
        std::error_code ignored;
        for (const auto& [path, owner] : live)
            if (owner == ::getpid())
                std::filesystem::remove_all(path, ignored);
    }

private:
    LiveTempFolders() = default;
    std::mutex guard; // guards live
    std::vector<std::pair<std::filesystem::path, pid_t>> live;
};

// A fresh folder below $VENTORA_TEST_TMP (else the system's temporary folder), removed with
// everything in it when the object goes, or when the process ends through exit(). Run as root from
// below a folder that others may not pass (a checkout in /root), it goes below the system's
// temporary folder, so that the tests that run steps as another user (UnprivilegedUser.h) reach it.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "test")
    {
        const char* base = std::getenv("VENTORA_TEST_TMP");
        std::filesystem::path root
            = base && *base ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
        // Made before it is judged: a root that is not there yet cannot be reached by anyone, and
        // every folder of a fresh build went to the system's temporary folder.
        std::error_code ignored;
        std::filesystem::create_directories(root, ignored);
        if (::geteuid() == 0 && !othersMayReach(root / "x"))
            root = std::filesystem::temp_directory_path();
        std::string pattern = (root / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            m_path = pattern;
            LiveTempFolders::instance().add(m_path);
        }
    }
    ~TempFolder()
    {
        std::error_code ignored;
        if (!m_path.empty()) {
            std::filesystem::remove_all(m_path, ignored);
            LiveTempFolders::instance().remove(m_path);
        }
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // The path of a file (or folder) in the folder.
    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};
