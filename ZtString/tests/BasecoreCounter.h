#pragma once

#include <cstddef>

// Counts the calls the string library makes to the Basecore heap. The test program defines
// BcHeapAlloc and BcHeapFree itself; the dynamic linker finds the program's definitions before
// those of libBasecore.so, so the library's calls arrive here and are passed on to Basecore.
struct BasecoreCalls {
    size_t allocations;
    size_t frees; // of blocks; operator delete also passes null pointers on, which are not counted
    size_t lastSize;
    const void* lastBlock;
    const void* lastFreed;
};

// The counts so far.
BasecoreCalls BasecoreCallsNow();

// Counts taken between construction and Delta().
class BasecoreWatch {
public:
    BasecoreWatch();
    BasecoreCalls Delta() const;

private:
    BasecoreCalls m_start;
};
