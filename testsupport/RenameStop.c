/* Preloaded into a program (LD_PRELOAD) to cut it at a rename, as a crash or a kill -9 there would:
   the renames whose old or new name lies in the folder $VENTORA_RENAME_STOP_IN are counted from 0,
   and before the one numbered $VENTORA_RENAME_STOP_AT ("each": before every one) the program is
   killed (SIGKILL), or, with $VENTORA_RENAME_STOP_SIGNAL=STOP, stopped (SIGSTOP), so that a person
   or a test can look at the folder there and kill it or let it go on. Every other rename, and every
   rename without the variables, is done as usual. */

#define _GNU_SOURCE

#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int renamesSeen = 0;

/* The absolute form of a path named relative to the folder `at` (AT_FDCWD: the working folder). */
static void absolutePath(int at, const char* path, char* out, size_t size)
{
    if (path[0] == '/' || size < 2) {
        snprintf(out, size, "%s", path);
        return;
    }
    char folder[PATH_MAX] = "";
    if (at == AT_FDCWD) {
        if (!getcwd(folder, sizeof folder))
            folder[0] = '\0';
    } else {
        char link[64];
        snprintf(link, sizeof link, "/proc/self/fd/%d", at);
        const ssize_t n = readlink(link, folder, sizeof folder - 1);
        folder[n > 0 ? n : 0] = '\0';
    }
    snprintf(out, size, "%s/%s", folder, path);
}

static int inFolder(int at, const char* path, const char* folder)
{
    char full[PATH_MAX * 2];
    absolutePath(at, path, full, sizeof full);
    const size_t n = strlen(folder);
    return n > 0 && strncmp(full, folder, n) == 0 && (full[n] == '/' || full[n] == '\0');
}

static void beforeRename(int fromAt, const char* from, int toAt, const char* to)
{
    const char* folder = getenv("VENTORA_RENAME_STOP_IN");
    const char* at = getenv("VENTORA_RENAME_STOP_AT");
    if (!folder || !at || !from || !to || (!inFolder(fromAt, from, folder) && !inFolder(toAt, to, folder)))
        return;
    if (renamesSeen++ != atoi(at) && strcmp(at, "each") != 0)
        return;
    const char* how = getenv("VENTORA_RENAME_STOP_SIGNAL");
    kill(getpid(), how && strcmp(how, "STOP") == 0 ? SIGSTOP : SIGKILL);
}

int rename(const char* from, const char* to)
{
    static int (*next)(const char*, const char*);
    if (!next)
        next = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
    beforeRename(AT_FDCWD, from, AT_FDCWD, to);
    return next(from, to);
}

int renameat(int fromAt, const char* from, int toAt, const char* to)
{
    static int (*next)(int, const char*, int, const char*);
    if (!next)
        next = (int (*)(int, const char*, int, const char*))dlsym(RTLD_NEXT, "renameat");
    beforeRename(fromAt, from, toAt, to);
    return next(fromAt, from, toAt, to);
}

int renameat2(int fromAt, const char* from, int toAt, const char* to, unsigned int flags)
{
    static int (*next)(int, const char*, int, const char*, unsigned int);
    if (!next)
        next = (int (*)(int, const char*, int, const char*, unsigned int))dlsym(RTLD_NEXT, "renameat2");
    beforeRename(fromAt, from, toAt, to);
    return next(fromAt, from, toAt, to, flags);
}
