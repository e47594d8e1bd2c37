#pragma once

#include <mutex>
#include <system_error>

// Holds a connection's mutex for the duration of one SQLite call. A mutex that cannot be taken fails
// the call: the caller checks held() and answers false or null without touching SQLite.
class ConnectionLock {
public:
    explicit ConnectionLock(std::recursive_mutex& m) noexcept
    {
        try {
            m.lock();
            mutex = &m;
        } catch (const std::system_error&) {
            mutex = nullptr;
        }
    }
    ~ConnectionLock()
    {
        if (mutex)
            mutex->unlock();
    }
    ConnectionLock(const ConnectionLock&) = delete;
    ConnectionLock& operator=(const ConnectionLock&) = delete;

    bool held() const { return mutex != nullptr; }

private:
    std::recursive_mutex* mutex = nullptr;
};
