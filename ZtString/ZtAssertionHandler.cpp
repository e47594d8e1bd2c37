// The string library's own assertion handler (see ZtAssert.h).

#include "ZtString/ZtAssert.h"

#include <atomic>

namespace {

AssertionHandler& DefaultHandler()
{
    // Built on first use, so reports made during static initialisation already find a handler.
    static AssertionHandler handler;
    return handler;
}

// Null stands for the default handler; both accessors below translate it, so callers never receive
// null.
std::atomic<AssertionHandler*> currentHandler { nullptr };

} // namespace

AssertionHandler* GetAssertionHandler()
{
    AssertionHandler* handler = currentHandler.load(std::memory_order_acquire);
    return handler ? handler : &DefaultHandler();
}

AssertionHandler* SetAssertionHandler(AssertionHandler* handler)
{
    // Passing null brings the default handler back.
    AssertionHandler* previous = currentHandler.exchange(handler, std::memory_order_acq_rel);
    return previous ? previous : &DefaultHandler();
}

void AssertionFailed(const char* file, int32_t line)
{
    GetAssertionHandler()->Report(file, line);
}
