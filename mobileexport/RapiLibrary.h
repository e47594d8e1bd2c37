#pragma once

#include "platform/runtime/CeRemoteApi.h"
#include "platform/runtime/SharedLibrary.h"

#include <QString>

#include <memory>
#include <vector>

// The Windows CE remote API, loaded on first use from $VENTORA_CE_LIBRARY (else librapi.so beside
// the program); without the library or one of its functions every operation behaves as without a
// device. Connections are counted: the first user connects, the last one to let go disconnects.
// Process-wide, GUI thread only.
class RapiLibrary {
public:
    static RapiLibrary* instance();

    // How long connect waits for the library's initialisation.
    static constexpr int connectTimeoutMs = 2000;

    // True when a connection is open (counted). The library's initialisation runs on a thread of
    // its own, and connect waits for its answer at most connectTimeoutMs: a device that does not
    // answer gives false then, not a frozen window. An initialisation still running is not started
    // again: the next connect waits for the same one, and takes its answer when it came late.
    bool connect();
    void disconnect();
    // Whether a device answers now (connecting and letting go again when needed).
    bool isConnected();

    // The entries of the device folder that pattern names ("\Folder\*"): their count and a buffer of
    // records, to be released with freeBuffer. False when the function is missing or the call fails.
    bool findAllFiles(const QString& pattern, uint32_t flags, uint32_t* count, CeFindData** data);

    // A device path as the API takes it: UTF-16, NUL-ended.
    static std::vector<uint16_t> devicePath(const QString& path);

    CeGetFileAttributesFunction fileAttributes = nullptr;
    CeCreateDirectoryFunction createDirectory = nullptr;
    CeDeleteFileFunction deleteFile = nullptr;
    CeCreateFileFunction createFile = nullptr;
    CeReadFileFunction readFile = nullptr;
    CeWriteFileFunction writeFile = nullptr;
    CeGetFileSizeFunction fileSize = nullptr;
    CeCloseHandleFunction closeHandle = nullptr;
    CeStorageFolderFunction storageFolder = nullptr;
    CeListFilesFunction listFiles = nullptr;
    CeRapiInvokeFunction invoke = nullptr;
    CeRapiFreeBufferFunction freeBuffer = nullptr;
    CeStorageFoldersFunction storageFolders = nullptr;
    CeFindAllFilesFunction findAllFilesFunction = nullptr;
    // Both may be missing from an older library: copies then write over the device file in place,
    // and a failure cannot be told apart from a cut link.
    CeMoveFileFunction moveFile = nullptr;
    CeRapiGetErrorFunction rapiError = nullptr;

private:
    RapiLibrary();

    platform::SharedLibrary library;
    struct InitCall;

    CeRapiInitFunction init = nullptr;
    CeRapiUninitFunction uninit = nullptr;
    bool connected = false;
    int useCount = 0;
    // The initialisation whose answer has not been taken yet; shared with its thread.
    std::shared_ptr<InitCall> pendingInit;
};

// A connection for one scope: let go when the scope ends.
class RapiConnection {
public:
    RapiConnection()
        : open(RapiLibrary::instance()->connect())
    {
    }
    ~RapiConnection()
    {
        if (open)
            RapiLibrary::instance()->disconnect();
    }
    RapiConnection(const RapiConnection&) = delete;
    RapiConnection& operator=(const RapiConnection&) = delete;

    bool open;
};
