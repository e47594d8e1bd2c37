/*
 * Binds the device library's functions once per process and shares one counted connection among
 * its users. The constructor fills the function pointers and clears init when the file functions
 * are incomplete, which makes connect answer false from then on. connect runs the initialisation
 * on a detached thread and takes the answer through a shared InitCall; disconnect counts down and
 * calls uninit for the last user. Each connect that answered true needs exactly one disconnect.
 */
#include "mobileexport/RapiLibrary.h"

#include <QCoreApplication>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// The cast takes whatever pointer type the member has, so a member paired with the wrong symbol
// name still compiles and goes wrong only when called.
template<typename Function> void lookUp(platform::SharedLibrary& library, Function& function, const char* name)
{
    function = reinterpret_cast<Function>(library.symbol(name));
}

QString libraryPath()
{
    const QByteArray named = qgetenv("VENTORA_CE_LIBRARY");
    if (!named.isEmpty())
        return QString::fromLocal8Bit(named);
    return QCoreApplication::applicationDirPath() + "/librapi.so";
}

} // namespace

RapiLibrary* RapiLibrary::instance()
{
    // Never deleted: no destructor runs at exit, when a detached initialisation may still be
    // inside the library.
    static RapiLibrary* library = new RapiLibrary;
    return library;
}

RapiLibrary::RapiLibrary()
{
    if (!library.load(libraryPath().toStdString()))
        return;
    lookUp(library, init, CE_RAPI_INIT_SYMBOL);
    lookUp(library, uninit, CE_RAPI_UNINIT_SYMBOL);
    lookUp(library, fileAttributes, CE_GET_FILE_ATTRIBUTES_SYMBOL);
    lookUp(library, createDirectory, CE_CREATE_DIRECTORY_SYMBOL);
    lookUp(library, deleteFile, CE_DELETE_FILE_SYMBOL);
    lookUp(library, createFile, CE_CREATE_FILE_SYMBOL);
    lookUp(library, readFile, CE_READ_FILE_SYMBOL);
    lookUp(library, writeFile, CE_WRITE_FILE_SYMBOL);
    lookUp(library, fileSize, CE_GET_FILE_SIZE_SYMBOL);
    lookUp(library, closeHandle, CE_CLOSE_HANDLE_SYMBOL);
    lookUp(library, storageFolder, CE_STORAGE_FOLDER_SYMBOL);
    lookUp(library, listFiles, CE_LIST_FILES_SYMBOL);
    lookUp(library, invoke, CE_RAPI_INVOKE_SYMBOL);
    lookUp(library, freeBuffer, CE_RAPI_FREE_BUFFER_SYMBOL);
    lookUp(library, storageFolders, CE_STORAGE_FOLDERS_SYMBOL);
    lookUp(library, findAllFilesFunction, CE_FIND_ALL_FILES_SYMBOL);
    lookUp(library, moveFile, CE_MOVE_FILE_SYMBOL);
    lookUp(library, rapiError, CE_RAPI_GET_ERROR_SYMBOL);
    // The file operations come as a set: a library without one of them serves none.
    if (!fileAttributes || !createDirectory || !deleteFile || !createFile || !readFile || !writeFile || !fileSize
        || !closeHandle)
        init = nullptr;
}

// One call of the library's initialisation and its answer. Guards done and result.
struct RapiLibrary::InitCall {
    std::mutex lock;
    std::condition_variable answered;
    bool done = false;
    std::int32_t result = -1;
};

bool RapiLibrary::connect()
{
    if (connected || useCount > 0) {
        ++useCount;
        return true;
    }
    if (!init)
        return false;
    // After a wait that timed out pendingInit is still set, so this block is skipped and the same
    // call gets another full wait.
    if (!pendingInit) {
        // The thread holds the call, not the library object: it may outlive a wait that gave up.
        auto call = std::make_shared<InitCall>();
        std::thread([call, function = init] {
            const std::int32_t result = function();
            std::lock_guard<std::mutex> guard(call->lock);
            call->result = result;
            call->done = true;
            call->answered.notify_all();
        }).detach();
        pendingInit = std::move(call);
    }
    std::int32_t result = -1;
    {
        InitCall& call = *pendingInit;
        std::unique_lock<std::mutex> guard(call.lock);
        // The predicate covers an answer that came before the wait began, as well as spurious
        // wake-ups.
        if (!call.answered.wait_for(guard, std::chrono::milliseconds(connectTimeoutMs), [&] { return call.done; }))
            return false;
        result = call.result;
    }
    // The inner block has released the lock by now, as this may destroy the mutex. A failed answer
    // is used up too: the next connect starts a new initialisation.
    pendingInit.reset();
    if (result < 0)
        return false;
    useCount = 1;
    connected = true;
    return true;
}

void RapiLibrary::disconnect()
{
    if (useCount == 1) {
        if (uninit)
            uninit();
        connected = false;
    }
    if (useCount > 0)
        --useCount;
}

bool RapiLibrary::isConnected()
{
    if (connected)
        return true;
    // Without an open connection this probe is a full initialisation and release, and can block
    // for the whole connect timeout.
    if (!connect())
        return false;
    disconnect();
    return true;
}

bool RapiLibrary::findAllFiles(const QString& pattern, uint32_t flags, uint32_t* count, CeFindData** data)
{
    *count = 0;
    *data = nullptr;
    if (!findAllFilesFunction || !freeBuffer)
        return false;
    // Non-zero means success here. On failure both outputs are cleared again, whatever the call
    // left in them.
    if (findAllFilesFunction(devicePath(pattern).data(), flags, count, data) != 0)
        return true;
    *count = 0;
    *data = nullptr;
    return false;
}

std::vector<uint16_t> RapiLibrary::devicePath(const QString& path)
{
    std::vector<uint16_t> wide(path.utf16(), path.utf16() + path.size());
    wide.push_back(0);
    return wide;
}
