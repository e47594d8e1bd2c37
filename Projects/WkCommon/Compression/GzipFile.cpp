/*
 * Wraps a zlib gzFile behind the stream interfaces. The constructor only records name, access and
 * level; Open turns them into a mode text, opens the descriptor and hands it to zlib. Read, Write,
 * Flush, GetPosition and Seek then work on that one handle and fail while it is null, until
 * CloseStream releases it.
 */
#include "Projects/WkCommon/Compression/GzipFile.h"

#include "Projects/WkCommon/BinUtils/FileSystem.h"
#include "Projects/WkCommon/BinUtils/PathNames.h"

#include <climits>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <zlib.h>

namespace {

gzFile Handle(void* file)
{
    return static_cast<gzFile>(file);
}

} // namespace

GzipFile::GzipFile() = default;

GzipFile::GzipFile(const ZtString& name, uint32_t access, uint32_t creationDisposition, int32_t compressionLevel)
{
    m_name = name;
    if (compressionLevel >= -1 && compressionLevel <= 9)
        m_compressionLevel = compressionLevel;
    // Without either bit m_access keeps its default, GENERIC_READ, so Open still uses "rb".
    if ((access & (GENERIC_READ | GENERIC_WRITE)) == 0)
        return;
    m_access = access & (GENERIC_READ | GENERIC_WRITE);
    bool readOnly = m_access == GENERIC_READ;
    switch (creationDisposition) {
    case CREATE_NEW:
    case CREATE_ALWAYS:
    case OPEN_ALWAYS:
        m_openMode = readOnly ? 3 : 1;
        break;
    case TRUNCATE_EXISTING:
        m_openMode = readOnly ? 3 : 5;
        break;
    default:
        break;
    }
}

GzipFile::~GzipFile()
{
    // Closing a written file is what finishes its gzip data. The result is lost here, so a caller
    // that must know whether the end was written calls CloseStream itself.
    CloseStream();
}

const char* GzipFile::GetModeText() const
{
    switch (m_access) {
    case GENERIC_READ:
        return "rb";
    case GENERIC_WRITE:
        return "wb";
    case GENERIC_READ | GENERIC_WRITE:
        return m_openMode == 3 ? "r+b" : "w+b";
    default:
        return nullptr;
    }
}

int32_t GzipFile::Open()
{
    if (IsOpen())
        return WK_STREAM_ALREADY_OPEN;
    const char* mode = GetModeText();
    if (mode == nullptr || m_name.IsEmpty())
        return WK_STREAM_GZIP_NOT_OPEN;
    // Through the one gate of the files a user names: never a FIFO, device or socket.
    const std::string text(mode);
    const int flags = text == "rb" ? O_RDONLY
        : text == "wb"             ? O_WRONLY | O_CREAT | O_TRUNC
        : text == "r+b"            ? O_RDWR
                                   : O_RDWR | O_CREAT | O_TRUNC;
    const int handle = OpenRegularFile(m_name, flags);
    if (handle < 0)
        return WK_STREAM_GZIP_NOT_OPEN;
    // On success zlib owns the descriptor and gzclose closes it; on failure it is still ours and
    // has to be closed here.
    gzFile file = gzdopen(handle, mode);
    if (file == nullptr) {
        close(handle);
        return WK_STREAM_GZIP_NOT_OPEN;
    }
    if ((m_access & GENERIC_WRITE) && m_compressionLevel != -1)
        gzsetparams(file, m_compressionLevel, m_strategy);
    m_file = file;
    return WK_STREAM_OK;
}

int32_t GzipFile::CloseStream()
{
    if (!IsOpen())
        return 0;
    // gzclose frees the handle even when it reports an error, so m_file is cleared whatever the
    // result; a second call returns 0.
    int result = gzclose(Handle(m_file));
    m_file = nullptr;
    return result;
}

int32_t GzipFile::Read(void* buffer, uint32_t count, uint32_t* bytesRead)
{
    if (bytesRead != nullptr)
        *bytesRead = 0;
    if (!IsOpen())
        return WK_STREAM_GZIP_NOT_OPEN;
    if (buffer == nullptr && count > 0)
        return WK_STREAM_ERROR;
    uint32_t total = 0;
    while (total < count) {
        // zlib returns the count as an int, so larger requests are split: 3000000000 bytes are
        // asked for as 2147483647 and then 852516353.
        unsigned chunk = count - total < static_cast<uint32_t>(INT_MAX) ? count - total : INT_MAX;
        int got = gzread(Handle(m_file), static_cast<uint8_t*>(buffer) + total, chunk);
        if (got < 0) {
            if (bytesRead != nullptr)
                *bytesRead = total;
            return WK_STREAM_ERROR;
        }
        if (got == 0)
            break;
        total += static_cast<uint32_t>(got);
    }
    if (bytesRead != nullptr)
        *bytesRead = total;
    // A read cut short by the end is still a success with fewer bytes; only the next call, which
    // gets none, reports the end.
    return total == 0 && count > 0 ? WK_STREAM_END_OF_INPUT : WK_STREAM_OK;
}

int32_t GzipFile::Write(const void* buffer, uint32_t count, uint32_t* bytesWritten)
{
    if (bytesWritten != nullptr)
        *bytesWritten = 0;
    if (!IsOpen())
        return WK_STREAM_GZIP_NOT_OPEN;
    if (count == 0)
        return WK_STREAM_OK;
    if (buffer == nullptr)
        return WK_STREAM_ERROR;
    uint32_t total = 0;
    while (total < count) {
        unsigned chunk = count - total < static_cast<uint32_t>(INT_MAX) ? count - total : INT_MAX;
        int written = gzwrite(Handle(m_file), static_cast<const uint8_t*>(buffer) + total, chunk);
        if (written <= 0)
            break;
        total += static_cast<uint32_t>(written);
    }
    if (bytesWritten != nullptr)
        *bytesWritten = total;
    // A partial write is an error too, and bytesWritten then tells how much zlib accepted.
    return total == count ? WK_STREAM_OK : WK_STREAM_ERROR;
}

int32_t GzipFile::Flush()
{
    if (!IsOpen())
        return WK_STREAM_ERROR;
    if (!(m_access & GENERIC_WRITE))
        return WK_STREAM_OK;
    // Z_SYNC_FLUSH brings out all pending output but leaves the compressed stream open for more
    // writes; frequent flushes cost compression.
    return gzflush(Handle(m_file), Z_SYNC_FLUSH) == Z_OK ? WK_STREAM_OK : WK_STREAM_ERROR;
}

int32_t GzipFile::GetPosition(uint64_t& position) const
{
    if (!IsOpen())
        return WK_STREAM_ERROR;
    z_off_t current = gztell(Handle(m_file));
    if (current < 0)
        return WK_STREAM_ERROR;
    position = static_cast<uint64_t>(current);
    return WK_STREAM_OK;
}

int32_t GzipFile::Seek(int64_t distance, uint32_t origin)
{
    if (!IsOpen() || origin == FILE_END)
        return WK_STREAM_ERROR;
    // Every origin other than FILE_CURRENT counts from the start. When reading, zlib goes backward
    // by decompressing again from the beginning; when writing, it can only move forward and fills
    // the gap with zeros.
    int whence = origin == FILE_CURRENT ? SEEK_CUR : SEEK_SET;
    return gzseek(Handle(m_file), static_cast<z_off_t>(distance), whence) < 0 ? WK_STREAM_ERROR : WK_STREAM_OK;
}
