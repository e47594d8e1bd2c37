#pragma once

#include "Projects/WkCommon/BinUtils/FileAccess.h"
#include "Projects/WkCommon/BinUtils/FileSystemEntry.h"
#include "Projects/WkCommon/BinUtils/InputStream.h"
#include "Projects/WkCommon/BinUtils/OutputStream.h"
#include "Projects/WkCommon/BinUtils/StreamControl.h"

#include <cstdint>

// A gzip-compressed file as a stream, over zlib. Reading gives the uncompressed bytes, writing
// compresses them. The stream opens in one of the modes "rb", "wb", "r+b" and "w+b", made from the
// access and the open mode; zlib opens no file for reading and writing at once.
class GzipFile : public InputStream, public StreamControl, public OutputStream, public FileSystemEntry {
public:
    GzipFile();
    // The level is taken when it is -1 (zlib's default) or 0..9. An access with neither
    // GENERIC_READ nor GENERIC_WRITE leaves access and mode as they are; otherwise the creation
    // disposition chooses the mode (CREATE_NEW, CREATE_ALWAYS, OPEN_ALWAYS: 3 for read-only access,
    // else 1; TRUNCATE_EXISTING: 3 for read-only access, else 5).
    GzipFile(const ZtString& name, uint32_t access, uint32_t creationDisposition, int32_t compressionLevel = -1);
    ~GzipFile() override;
    GzipFile(const GzipFile&) = delete;
    GzipFile& operator=(const GzipFile&) = delete;

    void SetName(const ZtString& name) { m_name = name; }

    // 5 when already open; 3 when the mode is not valid or zlib cannot open the file; else 0.
    int32_t Open() override;
    void Close() override { CloseStream(); }
    // Closes the stream and returns zlib's result (0 when it was not open).
    int32_t CloseStream();
    bool IsOpen() const override { return m_file != nullptr; }
    InputStream* AsInputStream() override { return this; }
    OutputStream* AsOutputStream() override { return this; }

    // 3 when not open, 4 on a zlib error, 7 with 0 bytes at the end, else 0.
    int32_t Read(void* buffer, uint32_t count, uint32_t* bytesRead) override;
    // 3 when not open, 4 when zlib wrote nothing of a non-empty request, else 0.
    int32_t Write(const void* buffer, uint32_t count, uint32_t* bytesWritten) override;
    // Flushes the compressed output written so far; 4 on failure.
    int32_t Flush() override;
    void SetTimeout(uint32_t) override { }
    uint32_t GetTimeout() const override { return 0; }

    // The position in the uncompressed bytes.
    int32_t GetPosition(uint64_t& position) const;
    // Moves in the uncompressed bytes (FILE_END is not supported); 4 on failure.
    int32_t Seek(int64_t distance, uint32_t origin);

    // The zlib mode text, or null when access and mode make none.
    const char* GetModeText() const;

private:
    void* m_file = nullptr; // gzFile
    int32_t m_compressionLevel = -1;
    int32_t m_strategy = 0;
    uint32_t m_access = GENERIC_READ;
    int32_t m_openMode = 2;
};
