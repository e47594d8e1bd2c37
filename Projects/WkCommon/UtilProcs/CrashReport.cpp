/*
 * Writes one failure report per process, in three parts: a text appended to a file, a message on
 * standard error and a core dump. CrashReport claims the report through an atomic state, loads the
 * module table, takes one time stamp and then runs the three writers in turn. The text is built
 * section by section straight on a file descriptor, and each section is synced, so what is done
 * survives a failure in a later one. The report folder is shared state that should be chosen
 * before a fault, since choosing it takes a lock and builds strings.
 */
#include "Projects/WkCommon/UtilProcs/CrashReport.h"

#include "Projects/WkCommon/UtilProcs/ProcessModules.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

#ifndef WK_PROGRAM_VERSION
// Builds that define no version report an empty one; CrashReport hands it to the module table.
#define WK_PROGRAM_VERSION ""
#endif

// The report is written from a signal handler: it uses fixed buffers, system calls and snprintf
// with plain integer and string formats only, and reads foreign memory through a pipe so that an
// unreadable address gives an error instead of a second fault.

namespace {

const char kReportFileName[] = "Exception.txt";
const char kDumpFileName[] = "minidump.dmp";
// Callers listed after the failing address; the compact list of WriteCallStack holds that address
// as well, so up to 13 entries.
const int kMaxFrames = 12;
const size_t kStackCopySize = 2048;
const size_t kMessageSize = 512;

// What a report consists of: the message (to standard error: the compiler is a console program),
// the text report and the dump. All three.
enum : uint32_t { kReportMessage = 1, kReportText = 2, kReportDump = 4 };
// CrashReport tests these bits one by one, so a part can be left out here without touching its
// writer.
const uint32_t kCrashReportFlags = kReportMessage | kReportText | kReportDump;

// Written under g_folderMutex. g_folderSet is raised after the first path is in place, so that a
// thread which sees it true also finds a path.
char g_folder[PATH_MAX];
std::atomic<bool> g_folderSet { false };
std::mutex g_folderMutex;

// 0 no report yet, 1 a report is being written, 2 written.
std::atomic<int> g_reportState { 0 };
// Kernel id of the thread that claimed the report, 0 before that. It lets CrashReport tell a
// second failure in the reporting thread from one in another thread.
std::atomic<long> g_reportingThread { 0 };

long CurrentThreadId()
{
    return static_cast<long>(syscall(SYS_gettid));
}

// size counts the terminating zero, and a longer source is cut: "abcdef" into 4 bytes gives "abc".
// At most size - 1 characters of source are read.
void CopyText(char* target, size_t size, const char* source)
{
    if (size == 0)
        return;
    size_t length = strnlen(source, size - 1);
    memcpy(target, source, length);
    target[length] = 0;
}

// The first variable that is set and not empty wins. The crash folder variable is taken as it
// stands, while the others name a base to which a subfolder is added.
std::string DefaultFolder()
{
    if (const char* dir = getenv("VENTORA_CRASH_DIR"); dir && *dir)
        return dir;
    if (const char* state = getenv("XDG_STATE_HOME"); state && *state)
        return std::string(state) + "/ventora/crash";
    if (const char* home = getenv("HOME"); home && *home)
        return std::string(home) + "/.local/state/ventora/crash";
    const char* tmp = getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/ventora-crash";
}

void EnsureFolderChosen()
{
    if (g_folderSet.load(std::memory_order_acquire))
        return;
    std::lock_guard<std::mutex> lock(g_folderMutex);
    // Tested again under the lock: another thread may have chosen the folder, or
    // SetCrashReportFolder set one, while this one waited. The mutex already orders the two, so a
    // relaxed load is enough.
    if (!g_folderSet.load(std::memory_order_relaxed)) {
        CopyText(g_folder, sizeof g_folder, DefaultFolder().c_str());
        g_folderSet.store(true, std::memory_order_release);
    }
}

// Creates the folder and its parents (system calls only).
void MakeFolders(const char* path)
{
    char partial[PATH_MAX];
    CopyText(partial, sizeof partial, path);
    // Starting at the second character skips the leading slash of an absolute path. "/a/b" makes
    // "/a" in the loop and "/a/b" in the call after it.
    for (char* p = partial + 1; *p; p++) {
        if (*p == '/') {
            *p = 0;
            // The result is ignored because the folder usually exists already; a folder that could
            // not be made shows when the report file is opened.
            mkdir(partial, 0755);
            *p = '/';
        }
    }
    mkdir(partial, 0755);
}

// Formatted output straight to a file descriptor.
void Out(int fd, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Out(int fd, const char* format, ...)
{
    char line[1024];
    va_list args;
    va_start(args, format);
    int length = vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (length <= 0)
        return;
    // vsnprintf returns the length the whole text would need, so a cut text must be limited to
    // what is in the buffer: 1500 becomes 1023.
    size_t size = static_cast<size_t>(length) < sizeof line ? static_cast<size_t>(length) : sizeof line - 1;
    const char* p = line;
    while (size > 0) {
        // write may take only part of the text, so the loop goes on with the rest. An interrupted
        // call is repeated; after another error the rest of the text is dropped.
        ssize_t written = write(fd, p, size);
        if (written <= 0) {
            if (written < 0 && errno == EINTR)
                continue;
            return;
        }
        p += written;
        size -= static_cast<size_t>(written);
    }
}

// Ends a section with an empty line and forces it to the disk, so that it is kept if writing the
// next section fails.
void EndSection(int fd)
{
    Out(fd, "\n");
    fsync(fd);
}

// Reads size bytes at address without faulting: false when any of them is unreadable.

// Static storage for the report: it may be written on a small alternate signal stack.
ModuleTable g_modules;
// One buffer is enough, since g_reportState lets a single report run.
unsigned char g_stackCopy[kStackCopySize];

const char* ModuleName(const ProcessModule* module)
{
    return module ? module->name : "(not found)";
}

// index is one of the REG_ constants of ucontext.h. A failure reported without a signal has no
// machine context and gives 0, which WriteStackData takes as "no stack to show".
uintptr_t Register(const CrashInfo& info, int index)
{
#if defined(__x86_64__)
    if (info.machineContext == nullptr)
        return 0;
    const auto* context = static_cast<const ucontext_t*>(info.machineContext);
    return static_cast<uintptr_t>(context->uc_mcontext.gregs[index]);
#else
    (void)info;
    (void)index;
    return 0;
#endif
}

// When the failure was reported: the local time and the milliseconds since the system started.
struct ReportTime {
    struct tm local;
    unsigned tickCount;
};

// Called once per report, so that the text and the message carry the same time.
ReportTime Now()
{
    ReportTime moment;
    time_t now = time(nullptr);
    localtime_r(&now, &moment.local);
    struct timespec tick;
    clock_gettime(CLOCK_MONOTONIC, &tick);
    // 5 s and 250000000 ns give 5250. The cast keeps the low 32 bits, so the count starts again at
    // 0 after about 49.7 days.
    moment.tickCount = static_cast<unsigned>(tick.tv_sec * 1000 + tick.tv_nsec / 1000000);
    return moment;
}

void WriteHeader(int fd, const ReportTime& moment)
{
    char dashes[81];
    memset(dashes, '-', 80);
    dashes[80] = 0;
    const struct tm& local = moment.local;
    Out(fd, "%s\n", dashes);
    // struct tm counts years from 1900 and months from 0, hence the two additions.
    Out(fd, "%4d-%02d-%02d %02d:%02d:%02d  (tickcount: %u)\n", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
        local.tm_hour, local.tm_min, local.tm_sec, moment.tickCount);
    EndSection(fd);
}

void WriteException(int fd, const CrashInfo& info, const char* threadText)
{
    char text[64];
    char second[64];
    GetExceptionText(info, text, sizeof text, second, sizeof second);
    // The second line is either empty or ends with its own line break, so the format adds none
    // after it.
    Out(fd, "%s\n%s", text, second);
    const ProcessModule* module = g_modules.FindModule(info.exceptionAddress);
    // A library is loaded at a varying address, so its offset is also shown as if it were loaded
    // at 0x10000000: address 0x7F0000001234 in a module based at 0x7F0000000000 gives 0x10001234.
    // The program itself gets the plain address only.
    if (module == nullptr || module->isProgram)
        Out(fd, "except. addr.\t: 0x%08lX\n", static_cast<unsigned long>(info.exceptionAddress));
    else
        Out(fd, "except. addr.\t: 0x%08lX (rel. + 0x10000000: 0x%08lX)\n",
            static_cast<unsigned long>(info.exceptionAddress),
            static_cast<unsigned long>(info.exceptionAddress - module->base + 0x10000000));
    if (module != nullptr)
        Out(fd, "module: %s version: %s\n", module->name, module->version);
    else
        Out(fd, "module information not available\n");
    Out(fd, "\nthread: %s\n", threadText ? threadText : "");
    EndSection(fd);
}

void WriteCodeBytes(int fd, const CrashInfo& info, SafeReader& reader)
{
    unsigned char code[16];
    // Shows 12 bytes before the failing instruction and 4 from its start. A smaller address would
    // wrap below zero. When the bytes cannot be read, as after a jump to a bad address, the
    // section is left out.
    if (info.exceptionAddress < 12 || !reader.Read(code, info.exceptionAddress - 12, sizeof code))
        return;
    Out(fd, "Codebytes:\n");
    for (unsigned char byte : code)
        Out(fd, " %02X", byte);
    Out(fd, "\n");
    EndSection(fd);
}

void WriteRegisters(int fd, const CrashInfo& info)
{
#if defined(__x86_64__)
    // Failures reported without a signal have no registers to show, so the section is left out.
    if (info.machineContext == nullptr)
        return;
    auto reg = [&](int index) { return static_cast<unsigned long>(Register(info, index)); };
    Out(fd, "Registers:\n");
    Out(fd, "  Rax 0x%016lX Rbx 0x%016lX Rcx 0x%016lX Rdx 0x%016lX\n", reg(REG_RAX), reg(REG_RBX), reg(REG_RCX),
        reg(REG_RDX));
    Out(fd, "  Rsi 0x%016lX Rdi 0x%016lX Rip 0x%016lX Rsp 0x%016lX\n", reg(REG_RSI), reg(REG_RDI), reg(REG_RIP),
        reg(REG_RSP));
    Out(fd, "  Rbp 0x%016lX Efl 0x%08lX\n", reg(REG_RBP), reg(REG_EFL));
    Out(fd, "  R8  0x%016lX R9  0x%016lX R10 0x%016lX R11 0x%016lX\n", reg(REG_R8), reg(REG_R9), reg(REG_R10),
        reg(REG_R11));
    Out(fd, "  R12 0x%016lX R13 0x%016lX R14 0x%016lX R15 0x%016lX\n", reg(REG_R12), reg(REG_R13), reg(REG_R14),
        reg(REG_R15));
    EndSection(fd);
#else
    (void)fd;
    (void)info;
#endif
}

void WriteModules(int fd)
{
    Out(fd, "Modules:\n");
    for (int i = 0; i < g_modules.Count(); i++) {
        const ProcessModule& module = g_modules.At(i);
        Out(fd, "  %-24s 0x%08lX-0x%08lX  version: %s\n", module.name, static_cast<unsigned long>(module.base),
            static_cast<unsigned long>(module.end), module.version);
    }
    EndSection(fd);
}

void WriteMemoryAndSystem(int fd)
{
    struct sysinfo info;
    if (sysinfo(&info) == 0) {
        // sysinfo counts in blocks of mem_unit bytes, and 0 is taken as 1. Dividing by 1024 before
        // multiplying keeps the product small.
        unsigned long unit = info.mem_unit ? info.mem_unit : 1;
        unsigned long totalK = info.totalram / 1024 * unit;
        unsigned long availK = (info.freeram + info.bufferram) / 1024 * unit;
        unsigned long swapTotalK = info.totalswap / 1024 * unit;
        unsigned long swapFreeK = info.freeswap / 1024 * unit;
        // With 8000k in total and 2000k available the load is 75. The test avoids a division by
        // zero when the total is 0.
        int load = totalK ? static_cast<int>((totalK - availK) * 100 / totalK) : 0;
        // The swap space stands in for the virtual memory figures.
        Out(fd, "Memory load: %d%% physical: %lu/%luk virtual: %lu/%luk\n", load, availK, totalK, swapFreeK,
            swapTotalK);
        EndSection(fd);
    }
    struct utsname name;
    if (uname(&name) == 0) {
        int major = 0, minor = 0, build = 0;
        // Reads the leading numbers of the release and stops at the first text that does not fit:
        // "1.2.3-abc" gives 1, 2 and 3. Numbers that are not found stay 0.
        sscanf(name.release, "%d.%d.%d", &major, &minor, &build);
        Out(fd, "OS-version: %d.%d build: %d platform id: %s\n", major, minor, build, name.sysname);
        EndSection(fd);
    }
}

// Looks up the mapping that holds the accessed address and describes it in the terms of
// VirtualQuery. Other exceptions write nothing here.
void WriteAccessViolationRegion(int fd, const CrashInfo& info)
{
    if (info.exceptionCode != WK_EXCEPTION_ACCESS_VIOLATION || !info.hasAccessAddress)
        return;
    Out(fd, "Information about address of access violation (0x%08lx): \n",
        static_cast<unsigned long>(info.accessAddress));
    uintptr_t base = 0;
    uintptr_t size = 0;
    // Base 0, size 0 and FREE remain when no mapping holds the address, as with a null pointer.
    const char* type = "FREE";
    MapsReader maps;
    while (const char* line = maps.NextLine()) {
        ProcessRegion region;
        const char* path = nullptr;
        if (!ParseMapsLine(line, region, &path))
            continue;
        // The end address is exclusive: a mapping 1000-3000 holds 2FFF but not 3000.
        if (info.accessAddress < region.start || info.accessAddress >= region.end)
            continue;
        base = region.start;
        size = region.end - region.start;
        // A mapping without read, write or execute permission, such as a guard page, is shown as
        // reserved.
        bool noAccess = region.perms[0] == '-' && region.perms[1] == '-' && region.perms[2] == '-';
        // Mappings of files have an absolute path; names such as [heap] or [stack] and an empty
        // path count as private memory.
        bool image = path[0] == '/';
        if (noAccess)
            type = image ? "RESERVED IMAGE" : "RESERVED PRIVATE";
        else if (image)
            type = region.perms[1] == 'w' ? "COMMITTED IMAGE READWRITE" : "COMMITTED IMAGE READONLY";
        else if (region.perms[1] == 'w')
            type = "COMMITTED PRIVATE READWRITE";
        else
            type = "COMMITTED ???";
        break;
    }
    Out(fd, "  VirtualQuery: AllocationBase: %08lX RegionSize: %08lX Type: %s\n", static_cast<unsigned long>(base),
        static_cast<unsigned long>(size), type);
    EndSection(fd);
}

void WriteCharacters(int fd, const unsigned char* bytes, size_t count)
{
    char text[64];
    // Shows at most 63 bytes, so that the terminating zero fits. The callers pass one row of up to
    // 32 bytes.
    size_t n = count < sizeof text - 1 ? count : sizeof text - 1;
    // Bytes outside printable ASCII become dots, so the text stays one character per byte and
    // cannot break the line.
    for (size_t i = 0; i < n; i++)
        text[i] = bytes[i] < 32 || bytes[i] > 126 ? '.' : static_cast<char>(bytes[i]);
    text[n] = 0;
    Out(fd, "%s", text);
}

// Dumps the stack from the stack pointer upwards as 32-bit words with their characters. The bytes
// are first copied to g_stackCopy in pieces, so an unreadable piece shortens the dump without
// losing what came before it.
void WriteStackData(int fd, const CrashInfo& info, SafeReader& reader)
{
#if defined(__x86_64__)
    uintptr_t sp = Register(info, REG_RSP) & ~static_cast<uintptr_t>(15);
#else
    uintptr_t sp = 0;
#endif
    if (sp == 0)
        return;
    // The dump stops at the next 64 KB boundary or after 2048 bytes, whichever comes first. With
    // the pointer at 0x7FFCFF00 the boundary is 0x7FFD0000, which leaves 256 bytes.
    uintptr_t regionEnd = (sp & ~static_cast<uintptr_t>(0xFFFF)) + 0x10000;
    size_t size = regionEnd - sp < kStackCopySize ? regionEnd - sp : kStackCopySize;
    size_t copied = 0;
    while (copied < size) {
        size_t chunk = size - copied < 256 ? size - copied : 256;
        if (!reader.Read(g_stackCopy + copied, sp + copied, chunk))
            break;
        copied += chunk;
    }
    size_t words = copied / 4;
    if (words == 0)
        return;
    // A full copy of 512 words makes 64 rows of 8; a short one of 64 words makes 16 rows of 4.
    int columns = words > 128 ? 8 : 4;
    if (columns == 8)
        Out(fd, "Stack data:                  +4       +8       +C      +10      +14      +18      +1C\n");
    else
        Out(fd, "Stack data:                  +4       +8       +C\n");
    for (size_t row = 0; row < words; row += static_cast<size_t>(columns)) {
        Out(fd, "  0x%08lX ", static_cast<unsigned long>(sp + row * 4));
        for (int column = 0; column < columns; column++) {
            size_t word = row + static_cast<size_t>(column);
            if (word < words) {
                uint32_t value;
                memcpy(&value, g_stackCopy + word * 4, 4);
                Out(fd, " %08X", value);
            } else {
                // As wide as one printed word, so that the characters of a half-filled last row
                // stay in their column.
                Out(fd, "         ");
            }
        }
        Out(fd, "  ");
        size_t rowWords = words - row < static_cast<size_t>(columns) ? words - row : static_cast<size_t>(columns);
        WriteCharacters(fd, g_stackCopy + row * 4, rowWords * 4);
        Out(fd, "\n");
    }
    EndSection(fd);
}

// Shows the memory around each general register that points to something readable: three words
// before it, the word it points into and four words after it.
void WriteRegisterData(int fd, const CrashInfo& info, SafeReader& reader)
{
#if defined(__x86_64__)
    if (info.machineContext == nullptr)
        return;
    struct Named {
        const char* name;
        int index;
    };
    const Named registers[] = { { "Rax", REG_RAX }, { "Rbx", REG_RBX }, { "Rcx", REG_RCX }, { "Rdx", REG_RDX },
        { "Rsi", REG_RSI }, { "Rdi", REG_RDI } };
    Out(fd, "Data at addresses of registers\n");
    for (const Named& reg : registers) {
        uintptr_t value = Register(info, reg.index);
        // Subtracting 12 from a smaller value would wrap around; such a value is no useful pointer
        // anyway.
        if (value < 12)
            continue;
        // Rounded down to a whole word: 0x1007 starts at 0xFF8, and the column under the
        // register's name is then 0x1004.
        uintptr_t start = (value - 12) & ~static_cast<uintptr_t>(3);
        unsigned char bytes[32];
        // Registers that hold plain numbers usually end here, as the bytes at that address cannot
        // be read.
        if (!reader.Read(bytes, start, sizeof bytes))
            continue;
        Out(fd, "  %-3s         ", reg.name);
        for (int offset : { 12, 8, 4 })
            Out(fd, "-%2d      ", offset);
        Out(fd, "%-3s      ", reg.name);
        for (int offset : { 4, 8, 12, 16 })
            Out(fd, "+%2d      ", offset);
        Out(fd, "\n   %-10.10s", ModuleName(g_modules.FindModule(value)));
        for (int i = 0; i < 8; i++)
            Out(fd, " %08lx", static_cast<unsigned long>(start + static_cast<uintptr_t>(i) * 4));
        Out(fd, "\n              ");
        for (int i = 0; i < 8; i++) {
            uint32_t word;
            memcpy(&word, bytes + i * 4, 4);
            Out(fd, " %08X", word);
        }
        Out(fd, "  ");
        WriteCharacters(fd, bytes, sizeof bytes);
        Out(fd, "\n");
    }
    EndSection(fd);
#else
    (void)fd;
    (void)info;
    (void)reader;
#endif
}

// Leaves text empty when no dynamic symbol covers the address, so the callers can print it
// unconditionally. size must be at least 1.
void FrameSymbol(uintptr_t address, char* text, size_t size)
{
    text[0] = 0;
    Dl_info symbol;
    if (dladdr(reinterpret_cast<void*>(address), &symbol) != 0 && symbol.dli_sname != nullptr)
        snprintf(text, size, "%s+0x%lx", symbol.dli_sname,
            static_cast<unsigned long>(address - reinterpret_cast<uintptr_t>(symbol.dli_saddr)));
}

void WriteCallStack(int fd, const CrashInfo& info)
{
    void* frames[64];
    int count = backtrace(frames, 64);
    // Skip the frames of the handler itself: the call stack starts at the failing instruction.
    int first = 0;
    for (int i = 0; i < count; i++) {
        auto address = reinterpret_cast<uintptr_t>(frames[i]);
        // Unwinding through the signal frame yields the failing address itself as one of the
        // frames. If it is not found, first stays 0 and the list below starts at frame 1.
        if (info.exceptionAddress != 0 && (address == info.exceptionAddress || address == info.exceptionAddress + 1)) {
            first = i;
            break;
        }
    }

    char symbol[256];
    Out(fd, "Callstack:\n");
    Out(fd, "             ret addr.   module\n");
    FrameSymbol(info.exceptionAddress, symbol, sizeof symbol);
    Out(fd, "  ExcAddr.   0x%08lX  %s  %s\n", static_cast<unsigned long>(info.exceptionAddress),
        ModuleName(g_modules.FindModule(info.exceptionAddress)), symbol);
    // Collects the failing address and the frames shown, for the module-relative list at the end.
    uintptr_t compact[kMaxFrames + 1];
    int compactCount = 0;
    compact[compactCount++] = info.exceptionAddress;
    for (int i = first + 1, shown = 0; i < count && shown < kMaxFrames; i++, shown++) {
        auto address = reinterpret_cast<uintptr_t>(frames[i]);
        const ProcessModule* module = g_modules.FindModule(address);
        FrameSymbol(address, symbol, sizeof symbol);
        if (module != nullptr)
            Out(fd, "  stack %04X 0x%08lX  %s  %s\n", static_cast<unsigned>(shown), static_cast<unsigned long>(address),
                module->name, symbol);
        else
            Out(fd, "  stack %04X 0x%08lX  %s\n", static_cast<unsigned>(shown), static_cast<unsigned long>(address),
                symbol);
        compact[compactCount++] = address;
    }

    // The compact list: module-relative addresses, grouped by module.
    Out(fd, "\nCallstack (module-relative):");
    // An entry that opens a row takes 38 characters with an 8-digit offset, so even 13 rows need
    // 494 and fit.
    char line[547];
    size_t used = 0;
    const ProcessModule* current = nullptr;
    line[0] = 0;
    for (int i = 0; i < compactCount; i++) {
        const ProcessModule* module = g_modules.FindModule(compact[i]);
        // Addresses outside the known modules have no relative form and are left out here; the
        // list above still shows them.
        if (module == nullptr)
            continue;
        unsigned long relative = static_cast<unsigned long>(compact[i] - module->base);
        // A new row starts when the module changes from one entry to the next. Calls through A, A,
        // B, A therefore give three rows, which keeps the call order.
        int written = module != current
            ? snprintf(line + used, sizeof line - used, "\n    %-24.24s %08lX", module->name, relative)
            : snprintf(line + used, sizeof line - used, " %08lX", relative);
        // snprintf returns the length the entry needs, so this also catches a cut entry; the list
        // ends there.
        if (written < 0 || used + static_cast<size_t>(written) >= sizeof line - 1)
            break;
        used += static_cast<size_t>(written);
        current = module;
    }
    Out(fd, "%s\n", line);
    EndSection(fd);
}

int OpenReportFile()
{
    EnsureFolderChosen();
    MakeFolders(g_folder);
    char path[PATH_MAX + sizeof kReportFileName + 1];
    snprintf(path, sizeof path, "%s/%s", g_folder, kReportFileName);
    // Not waited on, and never written into, when something else than a file stands at the name
    // (only calls that are safe in a signal handler).
    const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    struct stat status = {};
    // Setting the flags to O_APPEND alone drops O_NONBLOCK, which was needed for opening only.
    // Appending keeps the reports of earlier runs.
    if (fd >= 0 && (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || fcntl(fd, F_SETFL, O_APPEND) != 0)) {
        close(fd);
        return -1;
    }
    return fd;
}

// lastError comes in as a parameter because the system calls made for the report overwrite errno.
// The call stack is written last: if unwinding a damaged stack fails, the sections before it are
// already on the disk.
void WriteReport(const CrashInfo& info, const char* threadText, int lastError, const ReportTime& moment)
{
    int fd = OpenReportFile();
    // Without a file the text is skipped, but CrashReport still goes on to the message and the
    // dump.
    if (fd < 0)
        return;
    SafeReader reader;
    WriteHeader(fd, moment);
    WriteException(fd, info, threadText);
    WriteCodeBytes(fd, info, reader);
    WriteRegisters(fd, info);
    Out(fd, "Last error: %d (0x%08X)\n", lastError, static_cast<unsigned>(lastError));
    EndSection(fd);
    WriteModules(fd);
    WriteMemoryAndSystem(fd);
    WriteAccessViolationRegion(fd, info);
    WriteStackData(fd, info, reader);
    WriteRegisterData(fd, info, reader);
    WriteCallStack(fd, info);
    close(fd);
}

// Appends formatted text to a fixed buffer, cutting it at the buffer's end.
void Append(char* buffer, size_t size, size_t& used, const char* format, ...) __attribute__((format(printf, 4, 5)));
void Append(char* buffer, size_t size, size_t& used, const char* format, ...)
{
    // Nothing more fits once only the terminating zero has room, so later calls leave a full
    // buffer as it is.
    if (used + 1 >= size)
        return;
    va_list args;
    va_start(args, format);
    int length = vsnprintf(buffer + used, size - used, format, args);
    va_end(args);
    // used counts what is in the buffer, not what was asked for: 20 characters at 500 in a buffer
    // of 513 bytes give 512, the place of the terminating zero.
    if (length > 0)
        used = used + static_cast<size_t>(length) < size ? used + static_cast<size_t>(length) : size - 1;
}

// The message: the exception text as its title, then the module with its version and range, the
// address, the thread and the time (the body at most 512 characters), on standard error.
void WriteMessage(const CrashInfo& info, const char* threadText, const ReportTime& moment)
{
    char title[64];
    char second[64];
    GetExceptionText(info, title, sizeof title, second, sizeof second);
    const ProcessModule* module = g_modules.FindModule(info.exceptionAddress);
    char version[40] = "";
    // The version line with its line break exists only when a version is known, so the message has
    // no empty line in its place.
    if (module != nullptr && module->version[0] != 0)
        snprintf(version, sizeof version, "version: %s\n", module->version);
    char addresses[96];
    int written = snprintf(
        addresses, sizeof addresses, "except. addr.\t: 0x%08lX\n", static_cast<unsigned long>(info.exceptionAddress));
    // The relative address is added under the same rule as in WriteException: for modules other
    // than the program.
    if (module != nullptr && !module->isProgram && written > 0 && static_cast<size_t>(written) < sizeof addresses)
        snprintf(addresses + written, sizeof addresses - static_cast<size_t>(written), "rel. addr.\t: 0x%08lX\n",
            static_cast<unsigned long>(info.exceptionAddress - module->base + 0x10000000));

    char body[kMessageSize + 1];
    size_t used = 0;
    body[0] = 0;
    // The time is appended after the thread text, so a very long thread text cuts the time and not
    // the address.
    Append(body, sizeof body, used, "%smodule: %s\n%s[0x%08lX-0x%08lX]\n%s\nthread: %s\n\n", second, ModuleName(module),
        version, static_cast<unsigned long>(module ? module->base : 0),
        static_cast<unsigned long>(module ? module->end : 0), addresses, threadText ? threadText : "");
    const struct tm& local = moment.local;
    Append(body, sizeof body, used, "%4d-%02d-%02d %02d:%02d:%02d\ntickcount: %u\n", local.tm_year + 1900,
        local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, moment.tickCount);
    Out(STDERR_FILENO, "%s\n", title);
    Out(STDERR_FILENO, "%s", body);
}

// The dump is the system's core dump of the process, taken of a copy of it so that the process
// itself still ends as the caller decides: the copy raises the core limit to what the system
// allows, works in a folder of its own below the report folder and dies of the fault's signal
// (SIGABRT for a failure without one). A core that the system writes into that folder (a core
// pattern without a folder) becomes "minidump.dmp" beside the text report, replacing an earlier one;
// a pattern with a folder of its own or a program (systemd-coredump, apport) keeps it where the
// system puts it, and a limit of 0 writes none.
void WriteDump(const CrashInfo& info)
{
    EnsureFolderChosen();
    MakeFolders(g_folder);
    char dumpPath[PATH_MAX + sizeof kDumpFileName + 1];
    snprintf(dumpPath, sizeof dumpPath, "%s/%s", g_folder, kDumpFileName);
    // An earlier dump is removed first; otherwise it could be taken for the dump of this failure
    // when the system writes no core.
    unlink(dumpPath);
    char workFolder[PATH_MAX + 32];
    // The process id keeps the work folders of programs that fail at the same time apart, and mode
    // 0700 keeps the core from other users.
    snprintf(workFolder, sizeof workFolder, "%s/dump.%ld", g_folder, static_cast<long>(getpid()));
    mkdir(workFolder, 0700);

    const int signalNumber = info.signalNumber != 0 ? info.signalNumber : SIGABRT;
    // Unlike fork, _Fork runs no atfork handlers, so it may be called from a signal handler.
    pid_t copy = _Fork();
    if (copy == 0) {
        struct rlimit limit;
        if (getrlimit(RLIMIT_CORE, &limit) == 0) {
            limit.rlim_cur = limit.rlim_max;
            setrlimit(RLIMIT_CORE, &limit);
        }
        // A core pattern without a folder writes to the current folder. If the copy cannot enter
        // its work folder it ends without dying of the signal, so that no core lands elsewhere.
        if (chdir(workFolder) != 0)
            _exit(127);
        struct sigaction action { };
        // The copy inherits the installed handler, which would catch the signal again; only the
        // default action makes a core.
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        sigaction(signalNumber, &action, nullptr);
        // The fault's signal is blocked while its handler runs, and the copy inherits that mask.
        // Without unblocking, raise would leave the signal pending and the copy would reach the
        // exit below.
        sigset_t unblock;
        sigemptyset(&unblock);
        sigaddset(&unblock, signalNumber);
        sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
        raise(signalNumber);
        _exit(127);
    }
    if (copy > 0) {
        int status = 0;
        // The system writes the core before the copy can be waited for, so the work folder is
        // complete after this. A wait that a signal interrupts is repeated.
        while (waitpid(copy, &status, 0) < 0 && errno == EINTR) { }
    }

    // Whatever name the system gave the core in the work folder: the first file there.
    int folder = open(workFolder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        alignas(8) char entries[4096];
        bool moved = false;
        long size;
        // The folder is read with the bare system call because opendir allocates memory, which a
        // signal handler must not do.
        while ((size = syscall(SYS_getdents64, folder, entries, sizeof entries)) > 0) {
            for (long offset = 0; offset < size;) {
                // Matches the record that getdents64 returns. Records vary in size, so length, not
                // the size of this struct, leads to the next one.
                struct Entry {
                    uint64_t inode;
                    int64_t next;
                    unsigned short length;
                    unsigned char type;
                    char name[1];
                };
                const auto* entry = reinterpret_cast<const Entry*>(entries + offset);
                offset += entry->length;
                if (strcmp(entry->name, ".") == 0 || strcmp(entry->name, "..") == 0)
                    continue;
                // The first file becomes the dump and the others are deleted, since rmdir below
                // removes an empty folder only.
                if (!moved && renameat(folder, entry->name, AT_FDCWD, dumpPath) == 0)
                    moved = true;
                else
                    unlinkat(folder, entry->name, 0);
            }
        }
        close(folder);
    }
    rmdir(workFolder);
}

} // namespace

// Both buffers are cut at their sizes. secondLine is filled only for an access violation with a
// known address, and then ends with a line break.
void GetExceptionText(const CrashInfo& info, char* text, size_t textSize, char* secondLine, size_t secondLineSize)
{
    if (secondLineSize > 0)
        secondLine[0] = 0;
    switch (info.exceptionCode) {
    case WK_EXCEPTION_DATATYPE_MISALIGNMENT:
        CopyText(text, textSize, "DATATYPE_MISALIGNMENT");
        break;
    case WK_EXCEPTION_ACCESS_VIOLATION:
        CopyText(text, textSize, "ACCESS_VIOLATION");
        if (info.hasAccessAddress)
            snprintf(secondLine, secondLineSize, "%s at 0x%08lX\n", info.accessIsWrite ? "writing" : "reading",
                static_cast<unsigned long>(info.accessAddress));
        break;
    case WK_EXCEPTION_ILLEGAL_INSTRUCTION:
        CopyText(text, textSize, "ILLEGAL_INSTRUCTION");
        break;
    case WK_EXCEPTION_INT_DIVIDE_BY_ZERO:
        CopyText(text, textSize, "INT_DIVIDE_BY_ZERO");
        break;
    case WK_EXCEPTION_STACK_OVERFLOW:
        CopyText(text, textSize, "STACK_OVERFLOW");
        break;
    default:
        // Codes without a name above are shown as a number, among them 0 and the floating-point
        // errors.
        snprintf(text, textSize, "Exception 0x%08X", info.exceptionCode);
        break;
    }
}

int CrashReport(uint32_t exceptionCode, const CrashInfo* info, const char* threadText)
{
    long self = CurrentThreadId();
    int expected = 0;
    // The exchange succeeds for one caller in the life of the process. The state does not return
    // to 0, so a failure after a finished report is not reported again.
    if (!g_reportState.compare_exchange_strong(expected, 1)) {
        // Reported already, or a report is being written. Another thread waits for it to be
        // complete, so that the process does not end in the middle of it.
        if (g_reportingThread.load() != self) {
            struct timespec pause = { 0, 10 * 1000 * 1000 };
            for (int i = 0; i < 1000 && g_reportState.load() == 1; i++)
                nanosleep(&pause, nullptr);
        }
        return 0;
    }
    g_reportingThread.store(self);
    // Saved before the report's own system calls can change it.
    int lastError = errno;
    CrashInfo copy;
    if (info != nullptr)
        copy = *info;
    // The parameter takes precedence over the code in info, which may be null; the copy then keeps
    // its default values.
    copy.exceptionCode = exceptionCode;
    // Must come before the writers, which look up their addresses in this table.
    g_modules.Load(WK_PROGRAM_VERSION);
    const ReportTime moment = Now();
    if (kCrashReportFlags & kReportText)
        WriteReport(copy, threadText, lastError, moment);
    if (kCrashReportFlags & kReportMessage)
        WriteMessage(copy, threadText, moment);
    if (kCrashReportFlags & kReportDump)
        WriteDump(copy);
    // Releases the threads that wait above.
    g_reportState.store(2);
    return 0;
}

// Null or an empty text restores the default folder. A path longer than the buffer is cut.
void SetCrashReportFolder(const char* folder)
{
    std::lock_guard<std::mutex> lock(g_folderMutex);
    if (folder == nullptr || *folder == 0)
        CopyText(g_folder, sizeof g_folder, DefaultFolder().c_str());
    else
        CopyText(g_folder, sizeof g_folder, folder);
    g_folderSet.store(true, std::memory_order_release);
}

std::string GetCrashReportFolder()
{
    // Called before the lock is taken, because it may lock the same mutex, which is not recursive.
    EnsureFolderChosen();
    std::lock_guard<std::mutex> lock(g_folderMutex);
    // The string is built while the lock is held, so the caller gets a copy that a later change of
    // folder does not touch.
    return g_folder;
}
