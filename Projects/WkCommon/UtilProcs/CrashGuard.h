#pragma once

#include <cstdint>

// While a guard lives in a thread, a fault of that thread (SIGSEGV, SIGBUS, SIGILL, SIGFPE) is
// reported with the guard's thread text and ends the process with exit code -1. Faults of
// unguarded code take their usual course. Guards nest.
class CrashGuard {
public:
    explicit CrashGuard(const char* threadText);
    ~CrashGuard();
    CrashGuard(const CrashGuard&) = delete;
    CrashGuard& operator=(const CrashGuard&) = delete;

    // The thread text of the innermost guard of the calling thread, or null.
    static const char* CurrentThreadText();

private:
    const char* m_previousText;
};

// The exception code of a hardware fault signal with its signal code; stackOverflow marks a fault
// on the guard page of a stack.
uint32_t ExceptionCodeOfSignal(int signalNumber, int signalCode, bool stackOverflow);
