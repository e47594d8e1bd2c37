#pragma once

/* The C interface of the support tool's updater library. The tool and its library are not part of
   this system; the program loads the library at run time and asks it one question. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Whether an update is available for the product registered under the key path (8-bit text, zero
   terminated): 1 when one is, any other value when none is. */
typedef int32_t (*KtUpdaterCheckFunction)(const char* productKeyPath);

/* The name under which the library exports it. */
#define KT_UPDATER_CHECK_SYMBOL "ktUpdaterCheck"

#ifdef __cplusplus
}
#endif
