/*
 * Asks the operating system for the host name, the effective user's name and the program's folder
 * and returns them as ZtString. The two names go through one helper that cuts them to 99 bytes.
 */
#include "Projects/WkCommon/UtilProcs/PlatformServices.h"

#include <climits>
#include <cstring>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {

const size_t kNameBufferSize = 100;

ZtString FromSystemText(const char* text)
{
    size_t length = strnlen(text, kNameBufferSize - 1);
    return ZtString::FromUtf8(text, static_cast<int32_t>(length));
}

} // namespace

ZtString GetComputerName()
{
    char name[256] = {};
    // The last byte of the zeroed array is never offered, so a name cut by the call still ends in
    // zero.
    if (gethostname(name, sizeof name - 1) != 0)
        return ZtString();
    return FromSystemText(name);
}

ZtString GetUserName()
{
    // sysconf gives -1 when it has no limit to suggest; 16384 bytes are used then.
    long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : 16384);
    struct passwd entry;
    struct passwd* result = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &result) != 0 || result == nullptr
        || result->pw_name == nullptr)
        return ZtString();
    return FromSystemText(result->pw_name);
}

ZtString GetProgramFolder()
{
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return ZtString("/");
    path[length] = 0;
    const char* slash = strrchr(path, '/');
    if (slash == nullptr)
        return ZtString("/");
    // The slash is kept: "/opt/app/tool" has its last slash at index 8, so 9 bytes give
    // "/opt/app/".
    return ZtString::FromUtf8(path, static_cast<int32_t>(slash - path + 1));
}
