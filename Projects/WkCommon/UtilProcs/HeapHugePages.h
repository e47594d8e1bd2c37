#pragma once

#include <string>

// The compiler's stages walk large heaps at random: row caches, SQLite's page caches, the edge and
// node tables of the routing and geocoding stages. On 4 KiB pages most of those reads miss the TLB.
// Where the kernel gives transparent huge pages only on request ("madvise" in
// /sys/kernel/mm/transparent_hugepage/enabled), glibc's malloc asks for them when its tunable
// glibc.malloc.hugetlb is 1, and that tunable is read only when a process starts.
namespace HeapHugePages {

// Called first thing in main(), before a thread, a file or a handler exists: runs the program again
// in this process (the same id, arguments and open files) with glibc.malloc.hugetlb=1 added to
// GLIBC_TUNABLES. The program run again finds its environment as it was given, so that what it
// starts does not inherit the tunable. Nothing is done where the kernel gives huge pages to every
// heap already or to none, where GLIBC_TUNABLES names the tunable already, or under valgrind (which
// would run the program started again untraced). Returns when nothing was done or the restart
// failed; the program then runs on as it is.
void RestartWithHugePages(char** argv);

// Whether this process was started again by RestartWithHugePages.
bool Restarted();

// The kernel's choice of transparent huge pages, the bracketed word of
// /sys/kernel/mm/transparent_hugepage/enabled ("always", "madvise" or "never"); empty without one.
std::string KernelMode();

} // namespace HeapHugePages
