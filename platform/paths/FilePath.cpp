/*
 * Finds an existing path for a name whose letter case may be wrong. The slash form is tried as a
 * whole first. Only when that fails is it split and walked component by component, listing a
 * folder where the exact spelling is missing.
 */
#include "platform/paths/FilePath.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <vector>

namespace platform {

namespace {

bool exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// The entry of the folder whose name equals the component without regard to case, or "".
std::string findEntry(const std::string& folder, const std::string& component)
{
    // The folder is empty at the start of a relative name, which means the working folder.
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return std::string();
    std::string found;
    while (const dirent* entry = ::readdir(dir)) {
        if (::strcasecmp(entry->d_name, component.c_str()) == 0) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

} // namespace

std::string toSlashes(const std::string& name)
{
    std::string result = name;
    for (char& c : result)
        if (c == '\\')
            c = '/';
    return result;
}

std::string resolveFilePath(const std::string& name)
{
    const std::string path = toSlashes(name);
    if (path.empty() || exists(path))
        return path;

    std::vector<std::string> components;
    size_t start = 0;
    // With `<=` a trailing slash yields a last, empty component: "a/" gives "a" and "".
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        components.push_back(path.substr(start, end - start));
        start = end + 1;
    }

    // Walk down from the root (absolute names) or the working folder, keeping what exists as it is.
    std::string resolved;
    const bool absolute = path[0] == '/';
    for (size_t i = 0; i < components.size(); ++i) {
        const std::string& component = components[i];
        if (component.empty()) {
            // Only a leading empty component means the root; doubled and trailing slashes drop
            // out, so "/a//b/" walks as "/", "a", "b".
            if (i == 0 && absolute)
                resolved = "/";
            continue;
        }
        std::string candidate = resolved.empty() || resolved == "/" ? resolved + component : resolved + "/" + component;
        if (component == "." || component == ".." || exists(candidate)) {
            resolved = candidate;
            continue;
        }
        const std::string entry = findEntry(resolved, component);
        // One unmatched component ends the walk, and corrections already made to earlier
        // components are discarded.
        if (entry.empty())
            return path;
        resolved = resolved.empty() || resolved == "/" ? resolved + entry : resolved + "/" + entry;
    }
    return resolved;
}

} // namespace platform
