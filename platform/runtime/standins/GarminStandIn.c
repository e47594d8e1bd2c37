/* Stand-in of the Garmin access library for the tests, playing a device from files in the folder
   $VENTORA_GARMIN_STANDIN_DIR:
   - grm_read_wp/rte/tr3(a) return the bytes of "wp.<a>", "rte.<a>" or "tr3.<a>" (null without the
     file), followed by four NULs;
   - grm_write_wp/rte/tr(a, buffer) succeed for the addresses that have a file "accept.<a>" and
     store the buffer, up to and including its first three NULs in a row, in "written_wp.<a>",
     "written_rte.<a>" or "written_tr.<a>";
   - grm_find_drive returns the first character of $VENTORA_GARMIN_STANDIN_DRIVE (0 when unset);
   - every call is appended to "calls" as one line ("read_wp 1", "write_tr -1", "find_drive",
     "free"). */

#include "platform/runtime/GarminLibrary.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define EXPORTED __attribute__((visibility("default")))

static void path(char* out, size_t size, const char* name, int32_t address)
{
    const char* dir = getenv("VENTORA_GARMIN_STANDIN_DIR");
    snprintf(out, size, "%s/%s.%d", dir ? dir : ".", name, (int)address);
}

static void logCall(const char* call, int32_t address, int withAddress)
{
    const char* dir = getenv("VENTORA_GARMIN_STANDIN_DIR");
    char file[4096];
    snprintf(file, sizeof file, "%s/calls", dir ? dir : ".");
    FILE* f = fopen(file, "a");
    if (!f)
        return;
    if (withAddress)
        fprintf(f, "%s %d\n", call, (int)address);
    else
        fprintf(f, "%s\n", call);
    fclose(f);
}

static char* readFile(const char* name, int32_t address)
{
    char file[4096];
    path(file, sizeof file, name, address);
    FILE* f = fopen(file, "rb");
    if (!f)
        return NULL;
    fseek(f, 0, SEEK_END);
    long size = ftell(f);
    fseek(f, 0, SEEK_SET);
    char* buffer = size >= 0 ? (char*)malloc((size_t)size + 4) : NULL;
    if (buffer && fread(buffer, 1, (size_t)size, f) != (size_t)size) {
        free(buffer);
        buffer = NULL;
    }
    if (buffer)
        memset(buffer + size, 0, 4);
    fclose(f);
    return buffer;
}

static int32_t writeFile(const char* name, int32_t address, const char* buffer)
{
    char file[4096];
    path(file, sizeof file, "accept", address);
    FILE* accept = fopen(file, "rb");
    if (!accept || !buffer)
        return 0;
    fclose(accept);
    size_t n = 0;
    while (!(n >= 2 && buffer[n] == 0 && buffer[n - 1] == 0 && buffer[n - 2] == 0))
        ++n;
    path(file, sizeof file, name, address);
    FILE* f = fopen(file, "wb");
    if (!f)
        return 0;
    fwrite(buffer, 1, n + 1, f);
    fclose(f);
    return 1;
}

EXPORTED char grm_find_drive(void)
{
    logCall("find_drive", 0, 0);
    const char* drive = getenv("VENTORA_GARMIN_STANDIN_DRIVE");
    return drive ? drive[0] : 0;
}

EXPORTED char* grm_read_wp(int32_t address)
{
    logCall("read_wp", address, 1);
    return readFile("wp", address);
}

EXPORTED char* grm_read_rte(int32_t address)
{
    logCall("read_rte", address, 1);
    return readFile("rte", address);
}

EXPORTED char* grm_read_tr3(int32_t address)
{
    logCall("read_tr3", address, 1);
    return readFile("tr3", address);
}

EXPORTED int32_t grm_write_wp(int32_t address, const char* buffer)
{
    logCall("write_wp", address, 1);
    return writeFile("written_wp", address, buffer);
}

EXPORTED int32_t grm_write_rte(int32_t address, const char* buffer)
{
    logCall("write_rte", address, 1);
    return writeFile("written_rte", address, buffer);
}

EXPORTED int32_t grm_write_tr(int32_t address, const char* buffer)
{
    logCall("write_tr", address, 1);
    return writeFile("written_tr", address, buffer);
}

EXPORTED void grm_free(char* buffer)
{
    logCall("free", 0, 0);
    free(buffer);
}
