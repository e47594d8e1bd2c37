/*
 * Serves block reads from a file another user is positioned in, by noting the position, fetching
 * the block and seeking back.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBStreetFirst/SyncQVXCache.h"

#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

int32_t SyncQVXCache::Read(const BlockAddress& address, uint8_t* buffer)
{
    uint64_t position = 0;
    if (m_file == nullptr || m_file->GetPosition(position) != 0) {
        WK_ASSERTION_FAILED();
        return 4;
    }
    if (m_file->Seek(address.m_offset, FILE_BEGIN) != 0) {
        WK_ASSERTION_FAILED();
        return 4;
    }
    uint32_t read = 0;
    int32_t result = m_file->Read(buffer, address.m_size, &read);
    // A read can succeed with fewer bytes than asked for. The error is kept in result rather than
    // returned at once, because the position still has to be put back.
    if (result == 0 && read != address.m_size) {
        WK_ASSERTION_FAILED();
        result = 7;
    }
    if (m_file->Seek(static_cast<int64_t>(position), FILE_BEGIN) != 0) {
        WK_ASSERTION_FAILED();
        return 4;
    }
    return result;
}
