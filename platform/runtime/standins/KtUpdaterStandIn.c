/* Stand-in of the support tool's updater library for the tests. It answers what
   $VENTORA_UPDATER_STANDIN_RESULT says (0 when unset) and appends every product key path it is
   asked about, one per line, to the file $VENTORA_UPDATER_STANDIN_LOG when that is set. */

#include "platform/runtime/KtUpdater.h"

#include <stdio.h>
#include <stdlib.h>

__attribute__((visibility("default"))) int32_t ktUpdaterCheck(const char* productKeyPath)
{
    const char* log = getenv("VENTORA_UPDATER_STANDIN_LOG");
    if (log && *log) {
        FILE* f = fopen(log, "a");
        if (f) {
            fprintf(f, "%s\n", productKeyPath ? productKeyPath : "(null)");
            fclose(f);
        }
    }
    const char* result = getenv("VENTORA_UPDATER_STANDIN_RESULT");
    return result ? (int32_t)strtol(result, NULL, 10) : 0;
}
