#pragma once

#include <atomic>
#include <memory>
#include <shared_mutex>

#if defined(__GNUC__)
#define VENTORA_RESOURCE_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define VENTORA_RESOURCE_PRINTF(fmt, args)
#endif

// Root of the resources, their handle managers, the texture and file managers and the texture
// areas: it keeps the last error as a text of at most 255 characters. The error channel of the
// whole resource library: an operation that fails answers its failure value (false, null, the null
// handle) and leaves the reason here, where getError hands it out once.
class CBaseObject {
public:
    CBaseObject() = default;
    // A copy starts without an error.
    CBaseObject(const CBaseObject&) { }
    CBaseObject& operator=(const CBaseObject&) { return *this; }
    virtual ~CBaseObject() = default;

    // Marks the pending error as read.
    virtual void clearError();

    // printf-style; texts longer than 255 characters are cut. The text is written under the
    // object's lock, so loader threads may report while another thread reads.
    void setError(const char* format, ...) VENTORA_RESOURCE_PRINTF(2, 3);

    // The pending error text, once; "no error" when none is pending. The text belongs to the object
    // and stays valid until the next setError.
    const char* getError();

private:
    static constexpr int errorCapacity = 256;
    std::unique_ptr<char[]> errorText; // allocated on the first error
    std::atomic<bool> errorRead { true };
    mutable std::shared_mutex errorLock; // guards errorText
};
