#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Crash reports. A failure inside a guarded piece of code (a CrashGuard, as the OS timer's procedure
// has one, see CrashGuard.h) is reported once per process: a text report appended to
// "Exception.txt" in the crash report folder, a short message on standard error (nothing is shown
// on screen, so batch runs never wait for a user), and the system's core dump of the process, as
// "minidump.dmp" beside the text report where the system's core pattern lets the program place it;
// the process then ends with exit code -1.
//
// The report folder is $VENTORA_CRASH_DIR, else $XDG_STATE_HOME/ventora/crash, else
// ~/.local/state/ventora/crash, else the temporary folder; SetCrashReportFolder replaces it.

// Exception codes of the reports. Hardware faults are mapped onto them.
enum : uint32_t {
    WK_EXCEPTION_DATATYPE_MISALIGNMENT = 0x80000002,
    WK_EXCEPTION_ACCESS_VIOLATION = 0xC0000005,
    WK_EXCEPTION_IN_PAGE_ERROR = 0xC0000006,
    WK_EXCEPTION_ILLEGAL_INSTRUCTION = 0xC000001D,
    WK_EXCEPTION_FLT_DIVIDE_BY_ZERO = 0xC000008E,
    WK_EXCEPTION_FLT_INEXACT_RESULT = 0xC000008F,
    WK_EXCEPTION_FLT_INVALID_OPERATION = 0xC0000090,
    WK_EXCEPTION_FLT_OVERFLOW = 0xC0000091,
    WK_EXCEPTION_FLT_UNDERFLOW = 0xC0000093,
    WK_EXCEPTION_INT_DIVIDE_BY_ZERO = 0xC0000094,
    WK_EXCEPTION_INT_OVERFLOW = 0xC0000095,
    WK_EXCEPTION_PRIV_INSTRUCTION = 0xC0000096,
    WK_EXCEPTION_STACK_OVERFLOW = 0xC00000FD,
    WK_EXCEPTION_CPP = 0xE06D7363, // a C++ exception that nothing caught
};

// What is known about one failure.
struct CrashInfo {
    uint32_t exceptionCode = 0;
    uintptr_t exceptionAddress = 0; // the failing instruction, 0 when unknown
    bool hasAccessAddress = false; // for access violations
    bool accessIsWrite = false;
    uintptr_t accessAddress = 0;
    int signalNumber = 0; // the signal that reported the fault, 0 for none
    const void* machineContext = nullptr; // the ucontext_t of the fault, or null
};

// The exception filter: writes the report of the failure (only the first call of the process
// writes; later calls return at once) and returns 0. threadText names the failing thread. Safe in a
// signal handler: the dump is taken of a copy of the process, which dies of info's signal.
int CrashReport(uint32_t exceptionCode, const CrashInfo* info, const char* threadText);

// Names the exception ("ACCESS_VIOLATION", ..., else "Exception 0x%08X") and gives its second line
// ("reading at 0x%08X\n" or "writing at 0x%08X\n" for an access violation with an address, else
// empty).
void GetExceptionText(const CrashInfo& info, char* text, size_t textSize, char* secondLine, size_t secondLineSize);

// The folder of "Exception.txt"; null or empty restores the default.
void SetCrashReportFolder(const char* folder);
std::string GetCrashReportFolder();
