#pragma once

#include "Projects/WkCommon/BinUtils/FileAccess.h"
#include "Projects/WkCommon/BinUtils/FileSystemEntry.h"
#include "Projects/WkCommon/BinUtils/InputStream.h"
#include "Projects/WkCommon/BinUtils/OutputStream.h"
#include "Projects/WkCommon/BinUtils/StreamControl.h"

#include <cstdint>

// A file of the file system as a stream; its entry name is the file's path (either separator).
//
// Access, share mode, creation disposition and attributes take the values of FileAccess.h. Share
// modes are not enforced: the system has no mandatory sharing. In unbuffered mode reads go through
// a sector buffer at aligned positions (2048-byte sectors) and the stream keeps its own position.
class File : public InputStream, public StreamControl, public OutputStream, public FileSystemEntry {
public:
    // Read and write access, no sharing, create-always, normal attributes, no name, buffered.
    File();
    File(const ZtString& name, uint32_t desiredAccess, uint32_t shareMode, uint32_t creationDisposition,
        uint32_t flagsAndAttributes, bool unbuffered = false);
    ~File() override;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    void SetName(const ZtString& name) { m_name = name; }

    // 5 when already open, 4 without a name, 1 when the system refuses or the name is no regular
    // file (a folder, FIFO, device or socket: OpenRegularFile), else 0.
    int32_t Open() override;
    // Takes an open descriptor (a file made elsewhere, a temporary of ReplacementFile) as its handle,
    // owned from now on and closed by Close: 5 when already open, 4 for an invalid one, else 0.
    int32_t Attach(int handle);
    void Close() override;
    bool IsOpen() const override { return m_handle >= 0; }
    InputStream* AsInputStream() override { return this; }
    OutputStream* AsOutputStream() override { return this; }

    // 7 with 0 bytes at the end of the file, 4 on a system error, else 0 (with the bytes read).
    int32_t Read(void* buffer, uint32_t count, uint32_t* bytesRead) override;
    // 0; 1 when the system lacks memory or the buffer is unusable; else 4 on failure.
    int32_t Write(const void* buffer, uint32_t count, uint32_t* bytesWritten) override;
    // Flushes the system buffers; 4 on failure.
    int32_t Flush() override;
    void SetTimeout(uint32_t) override { }
    uint32_t GetTimeout() const override { return 0; }

    int32_t GetSize(uint64_t& size) const;
    // The position of the stream (the stream's own one in unbuffered mode).
    int32_t GetPosition(uint64_t& position) const;
    // Moves by distance from the origin (FILE_BEGIN, FILE_CURRENT, FILE_END; any other value counts
    // as FILE_BEGIN); 4 on failure, also for a position before the start.
    int32_t Seek(int64_t distance, uint32_t origin);
    // Cuts the file at the current position; 4 on failure.
    int32_t SetEndOfFile();

private:
    int32_t ReadUnbuffered(uint8_t* buffer, uint32_t count, uint32_t* bytesRead);

    int m_handle = -1;
    uint32_t m_desiredAccess = GENERIC_READ | GENERIC_WRITE;
    uint32_t m_shareMode = 0;
    uint32_t m_creationDisposition = CREATE_ALWAYS;
    uint32_t m_flagsAndAttributes = FILE_ATTRIBUTE_NORMAL;
    uint64_t m_logicalPosition = 0; // unbuffered mode
    uint8_t* m_sectorBuffer = nullptr;
    bool m_unbuffered = false;
};
