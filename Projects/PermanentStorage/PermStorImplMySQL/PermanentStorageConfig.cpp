#include "Projects/PermanentStorage/PermStorImplMySQL/PermanentStorageConfig.h"

#include "Projects/WkCommon/BinUtils/FileSystem.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

const char* const kPermanentStoragePasswordVariable = "QVX_PST_PASSWORD";

namespace {

const uint32_t kStoreErrorCode = 0x30002000;

// The first line of the file, when it is a regular file of this user closed to everybody else.
bool ReadPasswordFile(const ZtString& name, ZtString& password)
{
    // Never waits on a FIFO in its place.
    const int file = OpenRegularFile(name, O_RDONLY);
    if (file < 0)
        return false;
    struct stat status;
    // Checked on the opened file itself, so the file cannot be swapped after the check.
    const bool safe = fstat(file, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == geteuid()
        && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
    std::string text;
    if (safe) {
        char buffer[1024];
        ssize_t count = 0;
        while (text.size() < 65536 && (count = read(file, buffer, sizeof(buffer))) > 0)
            text.append(buffer, static_cast<size_t>(count));
        if (count < 0)
            text.clear();
    }
    close(file);
    if (!safe)
        return false;
    const size_t end = text.find_first_of("\r\n");
    if (end != std::string::npos)
        text.resize(end);
    password = ZtString::FromUtf8(text.data(), static_cast<int32_t>(text.size()));
    return true;
}

} // namespace

bool ResolvePermanentStoragePassword(const PermanentStorageConfig& config, ZtString& password)
{
    const char* variable = std::getenv(kPermanentStoragePasswordVariable);
    if (variable != nullptr && *variable != '\0') {
        password = ZtString::FromUtf8(variable);
        return true;
    }
    if (!config.m_passwordFile.IsEmpty()) {
        if (ReadPasswordFile(config.m_passwordFile, password))
            return true;
        GetLogger()->PrintW(kStoreErrorCode,
            u"ERROR: The password file %s of the permanent store cannot be read or others may read or change it!",
            config.m_passwordFile.ToUtf16());
        return false;
    }
    password = config.m_password;
    return true;
}
