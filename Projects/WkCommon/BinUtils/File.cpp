/*
 * Wraps a file descriptor as a stream with reading, writing, seeking and truncation. The
 * constructor only stores the parameters; Open or Attach supplies the descriptor, and Close or the
 * destructor gives it up. Buffered mode relies on the position the system keeps for the
 * descriptor. Unbuffered mode uses pread and pwrite, which do not move that position, and
 * therefore tracks its own in m_logicalPosition, which reads, writes and seeks must keep up to
 * date.
 */
#include "Projects/WkCommon/BinUtils/File.h"

#include "Projects/WkCommon/BinUtils/FileSystem.h"
#include "Projects/WkCommon/BinUtils/PathNames.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const uint32_t kSectorSize = 2048;
// Room for four sectors, the largest single read of ReadUnbuffered. It must stay a multiple of the
// 4096-byte alignment that aligned_alloc is given for it.
const uint32_t kSectorBufferSize = 8192;

// Open flags for the access and creation disposition; -1 for an unknown disposition.
int OpenFlags(uint32_t access, uint32_t disposition)
{
    bool read = (access & GENERIC_READ) != 0;
    bool write = (access & GENERIC_WRITE) != 0;
    int flags = write ? (read ? O_RDWR : O_WRONLY) : O_RDONLY;
    switch (disposition) {
    case CREATE_NEW:
        return flags | O_CREAT | O_EXCL;
    case CREATE_ALWAYS:
        return flags | O_CREAT | O_TRUNC;
    case OPEN_EXISTING:
        return flags;
    case OPEN_ALWAYS:
        return flags | O_CREAT;
    case TRUNCATE_EXISTING:
        return flags | O_TRUNC;
    default:
        return -1;
    }
}

} // namespace

File::File() = default;

File::File(const ZtString& name, uint32_t desiredAccess, uint32_t shareMode, uint32_t creationDisposition,
    uint32_t flagsAndAttributes, bool unbuffered)
    : m_desiredAccess(desiredAccess)
    , m_shareMode(shareMode)
    , m_creationDisposition(creationDisposition)
    , m_flagsAndAttributes(flagsAndAttributes)
    , m_unbuffered(unbuffered)
{
    m_name = name;
}

File::~File()
{
    Close();
    free(m_sectorBuffer);
}

int32_t File::Open()
{
    if (IsOpen())
        return WK_STREAM_ALREADY_OPEN;
    if (m_name.IsEmpty())
        return WK_STREAM_ERROR;
    int flags = OpenFlags(m_desiredAccess, m_creationDisposition);
    if (flags < 0)
        return WK_STREAM_OPEN_FAILED;
    // A FIFO, device or socket is never opened as a file: its open or its reads may wait for ever.
    const int handle = OpenRegularFile(m_name, flags);
    if (handle < 0)
        return WK_STREAM_OPEN_FAILED;
    m_handle = handle;
    m_logicalPosition = 0;
    return WK_STREAM_OK;
}

// Takes the descriptor over: Close and the destructor will close it. In unbuffered mode work
// starts at position 0, wherever the descriptor stood before; in buffered mode it goes on from
// there.
int32_t File::Attach(int handle)
{
    if (IsOpen())
        return WK_STREAM_ALREADY_OPEN;
    if (handle < 0)
        return WK_STREAM_ERROR;
    m_handle = handle;
    m_logicalPosition = 0;
    return WK_STREAM_OK;
}

void File::Close()
{
    if (m_handle >= 0) {
        close(m_handle);
        m_handle = -1;
    }
}

// Repeats read until count bytes are there or the file ends, since one call may deliver less. A
// partly filled buffer still returns WK_STREAM_OK, so callers must check bytesRead; the end is
// reported when a request for at least one byte gets none. After an error bytesRead tells how much
// arrived before it.
int32_t File::Read(void* buffer, uint32_t count, uint32_t* bytesRead)
{
    if (bytesRead != nullptr)
        *bytesRead = 0;
    if (!IsOpen() || (buffer == nullptr && count > 0))
        return WK_STREAM_ERROR;
    if (m_unbuffered)
        return ReadUnbuffered(static_cast<uint8_t*>(buffer), count, bytesRead);

    uint32_t total = 0;
    while (total < count) {
        ssize_t got = read(m_handle, static_cast<uint8_t*>(buffer) + total, count - total);
        if (got < 0) {
            if (errno == EINTR)
                continue;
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
    return total == 0 && count > 0 ? WK_STREAM_END_OF_INPUT : WK_STREAM_OK;
}

// Reads whole aligned sectors into the sector buffer and copies the wanted part. A short read is
// the end of the file: the bytes up to it are delivered and the read ends there.
int32_t File::ReadUnbuffered(uint8_t* buffer, uint32_t count, uint32_t* bytesRead)
{
    if (m_sectorBuffer == nullptr) {
        m_sectorBuffer = static_cast<uint8_t*>(aligned_alloc(4096, kSectorBufferSize));
        if (m_sectorBuffer == nullptr)
            return WK_STREAM_ERROR;
    }
    uint32_t total = 0;
    uint32_t remaining = count;
    int32_t status = WK_STREAM_OK;
    while (remaining > 0) {
        // At position 3000 with 100 bytes wanted, offset is 952 and alignedStart 2048; 952 + 100
        // fits one sector, so length is 2048 and the copy starts 952 bytes into the buffer. With
        // 5000 wanted, 5952 exceeds two sectors and the full 8192 bytes are requested.
        uint64_t offset = m_logicalPosition % kSectorSize;
        uint64_t alignedStart = m_logicalPosition - offset;
        uint32_t length = offset + remaining < kSectorSize ? kSectorSize
            : offset + remaining < 2 * kSectorSize         ? 2 * kSectorSize
                                                           : kSectorBufferSize;
        ssize_t got = pread(m_handle, m_sectorBuffer, length, static_cast<off_t>(alignedStart));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            status = WK_STREAM_ERROR;
            break;
        }
        // When the file ends at or before the wanted position, got does not exceed offset; the
        // test avoids an unsigned wrap to a huge count and leaves 0 bytes to copy.
        uint64_t available = static_cast<uint64_t>(got) > offset ? static_cast<uint64_t>(got) - offset : 0;
        uint32_t n = static_cast<uint32_t>(available < remaining ? available : remaining);
        std::memcpy(buffer + total, m_sectorBuffer + offset, n);
        total += n;
        remaining -= n;
        m_logicalPosition += n;
        if (static_cast<uint32_t>(got) < length || n == 0)
            break; // end of the file
    }
    if (bytesRead != nullptr)
        *bytesRead = total;
    if (status == WK_STREAM_OK && total == 0 && count > 0)
        status = WK_STREAM_END_OF_INPUT;
    return status;
}

int32_t File::Write(const void* buffer, uint32_t count, uint32_t* bytesWritten)
{
    if (bytesWritten != nullptr)
        *bytesWritten = 0;
    if (!IsOpen())
        return WK_STREAM_ERROR;
    if (buffer == nullptr && count > 0)
        return WK_STREAM_OPEN_FAILED; // an unusable buffer
    uint32_t total = 0;
    int32_t status = WK_STREAM_OK;
    while (total < count) {
        const uint8_t* from = static_cast<const uint8_t*>(buffer) + total;
        // pwrite needs the place spelled out, so total is added for each further part; write moves
        // on by itself.
        ssize_t written = m_unbuffered
            ? pwrite(m_handle, from, count - total, static_cast<off_t>(m_logicalPosition + total))
            : write(m_handle, from, count - total);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            status = errno == ENOMEM || errno == EFAULT ? WK_STREAM_OPEN_FAILED : WK_STREAM_ERROR;
            break;
        }
        // Without this, a call that writes nothing would be repeated for ever.
        if (written == 0) {
            status = WK_STREAM_ERROR;
            break;
        }
        total += static_cast<uint32_t>(written);
    }
    // Done after errors as well, so the position moves past the bytes that did reach the file and
    // agrees with bytesWritten.
    if (m_unbuffered)
        m_logicalPosition += total;
    if (bytesWritten != nullptr)
        *bytesWritten = total;
    return status;
}

int32_t File::Flush()
{
    if (!IsOpen() || fsync(m_handle) != 0)
        return WK_STREAM_ERROR;
    return WK_STREAM_OK;
}

int32_t File::GetSize(uint64_t& size) const
{
    struct stat info;
    if (!IsOpen() || fstat(m_handle, &info) != 0)
        return WK_STREAM_ERROR;
    size = static_cast<uint64_t>(info.st_size);
    return WK_STREAM_OK;
}

int32_t File::GetPosition(uint64_t& position) const
{
    if (!IsOpen())
        return WK_STREAM_ERROR;
    if (m_unbuffered) {
        position = m_logicalPosition;
        return WK_STREAM_OK;
    }
    off_t current = lseek(m_handle, 0, SEEK_CUR);
    if (current < 0)
        return WK_STREAM_ERROR;
    position = static_cast<uint64_t>(current);
    return WK_STREAM_OK;
}

// An origin other than FILE_CURRENT or FILE_END counts from the start. In unbuffered mode the
// target is worked out here: FILE_END with distance -1000 in a file of 5000 bytes gives 4000.
// m_logicalPosition changes only after lseek accepts the target, so a failed seek leaves it as it
// was.
int32_t File::Seek(int64_t distance, uint32_t origin)
{
    if (!IsOpen())
        return WK_STREAM_ERROR;
    int whence = origin == FILE_CURRENT ? SEEK_CUR : origin == FILE_END ? SEEK_END : SEEK_SET;
    if (m_unbuffered) {
        int64_t base = 0;
        if (whence == SEEK_CUR) {
            base = static_cast<int64_t>(m_logicalPosition);
        } else if (whence == SEEK_END) {
            uint64_t size = 0;
            if (GetSize(size) != WK_STREAM_OK)
                return WK_STREAM_ERROR;
            base = static_cast<int64_t>(size);
        }
        int64_t target = base + distance;
        if (target < 0 || lseek(m_handle, static_cast<off_t>(target), SEEK_SET) < 0)
            return WK_STREAM_ERROR;
        m_logicalPosition = static_cast<uint64_t>(target);
        return WK_STREAM_OK;
    }
    return lseek(m_handle, static_cast<off_t>(distance), whence) < 0 ? WK_STREAM_ERROR : WK_STREAM_OK;
}

// Cuts the file at the current position, or extends it with zero bytes when the position lies
// beyond the end. GetPosition comes first because it also rejects a closed file and picks the
// position that fits the mode.
int32_t File::SetEndOfFile()
{
    uint64_t position = 0;
    if (GetPosition(position) != WK_STREAM_OK || ftruncate(m_handle, static_cast<off_t>(position)) != 0)
        return WK_STREAM_ERROR;
    return WK_STREAM_OK;
}
