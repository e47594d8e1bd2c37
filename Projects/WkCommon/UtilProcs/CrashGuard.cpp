/*
 * Turns hardware faults of guarded threads into a crash report. The first guard of the process
 * installs one handler for the four fault signals, and the first guard of a thread sees to an
 * alternate signal stack for it; both outlive the guard. From then on the thread-local text
 * decides what a fault does: with a text, FaultHandler fills a CrashInfo, calls CrashReport and
 * ends the process; without one it passes the signal on to the action that was set before.
 */
#include "Projects/WkCommon/UtilProcs/CrashGuard.h"

#include "Projects/WkCommon/UtilProcs/CrashReport.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <execinfo.h>
#include <mutex>
#include <ucontext.h>
#include <unistd.h>

namespace {

// Null means that the thread is unguarded; an empty text still counts as guarded.
thread_local const char* t_threadText = nullptr;

const int kSignals[] = { SIGSEGV, SIGBUS, SIGILL, SIGFPE };
// Parallel to kSignals: entry i holds the action that signal i had before InstallHandlers.
struct sigaction g_previous[sizeof kSignals / sizeof kSignals[0]];
std::once_flag g_installed;

// An alternate signal stack per guarded thread, so that a stack overflow can still be reported.
struct AltStack {
    static const size_t kSize = 256 * 1024;
    // Stays null when this object installed no stack; the destructor then has nothing to undo.
    void* memory = nullptr;
    AltStack()
    {
        stack_t current;
        if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE))
            return; // the thread has one already
        memory = malloc(kSize);
        if (memory == nullptr)
            return;
        stack_t stack {};
        stack.ss_sp = memory;
        stack.ss_size = kSize;
        if (sigaltstack(&stack, nullptr) != 0) {
            free(memory);
            memory = nullptr;
        }
    }
    ~AltStack()
    {
        if (memory == nullptr)
            return;
        // The stack is switched off before its memory is freed, so that no later signal of this
        // thread runs on freed memory.
        stack_t off {};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
        free(memory);
    }
};

void ForwardToPrevious(int index, int signalNumber, siginfo_t* info, void* context)
{
    const struct sigaction& previous = g_previous[index];
    if ((previous.sa_flags & SA_SIGINFO) && previous.sa_sigaction != nullptr) {
        previous.sa_sigaction(signalNumber, info, context);
        return;
    }
    if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN && previous.sa_handler != nullptr) {
        previous.sa_handler(signalNumber);
        return;
    }
    // Default action: restore it; the failing instruction runs again and ends the process.
    signal(signalNumber, SIG_DFL);
    // A code of 0 or less marks a signal that was sent (kill, raise): no failing instruction will
    // repeat it, so it is raised again. It is blocked while its handler runs and takes effect on
    // return.
    if (info == nullptr || info->si_code <= 0)
        raise(signalNumber);
}

// An overflowing stack faults close to the stack pointer, on either side of it: a fault at
// 0x7FFC0FF8 with the pointer at 0x7FFC1000 is 8 bytes away and counts. An address of 0 is a null
// access, and a stack pointer of 0 means that it is unknown; neither counts.
bool IsStackOverflow(uintptr_t faultAddress, uintptr_t stackPointer)
{
    if (faultAddress == 0 || stackPointer == 0)
        return false;
    uintptr_t distance = faultAddress > stackPointer ? faultAddress - stackPointer : stackPointer - faultAddress;
    return distance < 64 * 1024;
}

void FaultHandler(int signalNumber, siginfo_t* signalInfo, void* context)
{
    int lastError = errno;
    int index = 0;
    // The search needs no bound because the handler is installed for the signals of kSignals
    // alone.
    while (kSignals[index] != signalNumber)
        index++;
    const char* threadText = t_threadText;
    if (threadText == nullptr) {
        ForwardToPrevious(index, signalNumber, signalInfo, context);
        return;
    }

    CrashInfo info;
    info.signalNumber = signalNumber;
    info.machineContext = context;
    uintptr_t stackPointer = 0;
#if defined(__x86_64__)
    const auto* uc = static_cast<const ucontext_t*>(context);
    info.exceptionAddress = static_cast<uintptr_t>(uc->uc_mcontext.gregs[REG_RIP]);
    stackPointer = static_cast<uintptr_t>(uc->uc_mcontext.gregs[REG_RSP]);
    // Bit 1 of the page-fault error code marks a write.
    info.accessIsWrite = signalNumber == SIGSEGV && (uc->uc_mcontext.gregs[REG_ERR] & 2) != 0;
#else
    info.exceptionAddress = reinterpret_cast<uintptr_t>(signalInfo->si_addr);
#endif
    auto faultAddress = reinterpret_cast<uintptr_t>(signalInfo->si_addr);
    bool overflow = signalNumber == SIGSEGV && IsStackOverflow(faultAddress, stackPointer);
    info.exceptionCode = ExceptionCodeOfSignal(signalNumber, signalInfo->si_code, overflow);
    if (signalNumber == SIGSEGV || signalNumber == SIGBUS) {
        info.hasAccessAddress = true;
        info.accessAddress = faultAddress;
    }
    // CrashReport reads errno as the "last error" of the failing code, so the value saved on entry
    // is put back first.
    errno = lastError;
    CrashReport(info.exceptionCode, &info, threadText);
    _exit(255); // exit code -1
}

void InstallHandlers()
{
    for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; i++) {
        struct sigaction action { };
        action.sa_sigaction = &FaultHandler;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        sigaction(kSignals[i], &action, &g_previous[i]);
    }
    // Load what the report needs now, not in the handler.
    void* frames[2];
    // The first call may load the unwinder library and allocate memory, which must not happen
    // inside the handler.
    backtrace(frames, 2);
    tzset();
}

} // namespace

uint32_t ExceptionCodeOfSignal(int signalNumber, int signalCode, bool stackOverflow)
{
    switch (signalNumber) {
    case SIGSEGV:
        return stackOverflow ? WK_EXCEPTION_STACK_OVERFLOW : WK_EXCEPTION_ACCESS_VIOLATION;
    case SIGBUS:
        return signalCode == BUS_ADRALN ? WK_EXCEPTION_DATATYPE_MISALIGNMENT : WK_EXCEPTION_IN_PAGE_ERROR;
    case SIGILL:
        return signalCode == ILL_PRVOPC || signalCode == ILL_PRVREG ? WK_EXCEPTION_PRIV_INSTRUCTION
                                                                    : WK_EXCEPTION_ILLEGAL_INSTRUCTION;
    case SIGFPE:
        switch (signalCode) {
        case FPE_INTDIV:
            return WK_EXCEPTION_INT_DIVIDE_BY_ZERO;
        case FPE_INTOVF:
            return WK_EXCEPTION_INT_OVERFLOW;
        case FPE_FLTDIV:
            return WK_EXCEPTION_FLT_DIVIDE_BY_ZERO;
        case FPE_FLTOVF:
            return WK_EXCEPTION_FLT_OVERFLOW;
        case FPE_FLTUND:
            return WK_EXCEPTION_FLT_UNDERFLOW;
        case FPE_FLTRES:
            return WK_EXCEPTION_FLT_INEXACT_RESULT;
        default:
            return WK_EXCEPTION_FLT_INVALID_OPERATION;
        }
    default:
        return 0;
    }
}

CrashGuard::CrashGuard(const char* threadText)
    : m_previousText(t_threadText)
{
    GetCrashReportFolder(); // chosen now, not in the signal handler
    std::call_once(g_installed, InstallHandlers);
    static thread_local AltStack altStack;
    (void)altStack;
    // The pointer is kept, not the text, so the text must outlive the guard. Null becomes ""
    // because null would mean unguarded.
    t_threadText = threadText ? threadText : "";
}

CrashGuard::~CrashGuard()
{
    // Restoring the outer text is right only if guards end in reverse order, on the thread that
    // made them.
    t_threadText = m_previousText;
}

const char* CrashGuard::CurrentThreadText()
{
    return t_threadText;
}
