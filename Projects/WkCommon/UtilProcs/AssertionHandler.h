#pragma once

#include <cstdint>

// Failed checks of the map compiler and its common library are reported here, with the source file
// and line of the check. The handler only receives the report: the code that made the check goes on
// (and, where the check guards a buffer or a pointer, leaves the operation without touching them).
//
// The default handler ignores every report. The map compiler keeps it; tests install their own to
// see which checks fired.
//
// The container templates of WkContainer/ report through AssertionFailed as well. A binary that
// instantiates them without linking wk_common (the string library) defines its own AssertionFailed,
// kept inside that binary, so its checks go to its own handler.

class AssertionHandler {
public:
    virtual ~AssertionHandler() { }
    // Receives one failed check; the default does nothing.
    virtual void Report(const char* file, int32_t line) { }
};

// Hands a failed check to the current process-wide handler (the default one unless another is set).
void AssertionFailed(const char* file, int32_t line);

// The current handler; the default handler is created on first use.
AssertionHandler* GetAssertionHandler();

// Makes handler the current one (null restores the default) and returns the one it replaces.
// The caller keeps ownership and must restore the previous handler before destroying its own.
AssertionHandler* SetAssertionHandler(AssertionHandler* handler);

// Reports the current source position when cond is false.
#define WK_ASSERT(cond) ((cond) ? (void)0 : AssertionFailed(__FILE__, __LINE__))
// Reports the current source position unconditionally.
#define WK_ASSERTION_FAILED() AssertionFailed(__FILE__, __LINE__)
