/*
 * Makes a uniquely named folder and removes it again with the object.
 */
#include "Projects/Database/tests/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

TemporaryFolder::TemporaryFolder()
{
    const char* root = std::getenv("VENTORA_TEST_TMP");
    // An empty variable counts as unset.
    std::filesystem::path base = root && *root ? std::filesystem::path(root) : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(base);
    std::string pattern = (base / "qvxdb-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    // mkdtemp replaces the X characters in place, so it needs a writable, terminated buffer.
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
        throw std::runtime_error("cannot create a temporary folder under " + base.string());
    m_path = buffer.data();
}

TemporaryFolder::~TemporaryFolder()
{
    // Takes the error that would otherwise be thrown from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}
