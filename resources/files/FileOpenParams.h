#pragma once

#include <climits>
#include <cstdint>
#include <string>

// How a file resource is opened (built by CFileManager::openFile, handed to setupFrom).
struct FileOpenParams {
    std::string fileName;
    // Header getters wait until the loader has read the header.
    bool waitForHeader = false;
    // Loader threads started for the resource.
    std::int32_t threadCount = 1;
    // A Windows thread priority for the loader threads; INT_MAX keeps the resource's own value.
    // Loader threads run at the normal priority here: Linux threads of a normal user have no other.
    std::int32_t threadPriority = INT_MAX;
    // The loader threads end whenever the queue runs empty; the next request starts them again.
    bool exitWhenIdle = false;
    // Stored by the resources and never read.
    bool extraFlag = false;
};
