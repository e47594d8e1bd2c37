#pragma once

/* The C interface of the Garmin access library. The library is not part of this system: the program
   loads it at run time from the path that $VENTORA_GARMIN_LIBRARY names and hands every transfer to
   it as one text buffer of NUL-ended fields (the first field the format number, a list ended by an
   empty field). Device address: a port number, -1, or the drive code that grm_find_drive gives. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The drive code of an attached device as an 8-bit character, 0 when there is none. */
typedef char (*GrmFindDriveFunction)(void);
/* A waypoint, route or track buffer read from the device, or null on failure. The buffer belongs to
   the library until it is handed back through grm_free. */
typedef char* (*GrmReadFunction)(int32_t deviceAddress);
/* Writes a buffer to the device; nonzero on success. */
typedef int32_t (*GrmWriteFunction)(int32_t deviceAddress, const char* buffer);
typedef void (*GrmFreeFunction)(char* buffer);

#define GRM_FIND_DRIVE_SYMBOL "grm_find_drive"
#define GRM_READ_WP_SYMBOL "grm_read_wp"
#define GRM_READ_RTE_SYMBOL "grm_read_rte"
#define GRM_READ_TR3_SYMBOL "grm_read_tr3"
#define GRM_WRITE_WP_SYMBOL "grm_write_wp"
#define GRM_WRITE_RTE_SYMBOL "grm_write_rte"
#define GRM_WRITE_TR_SYMBOL "grm_write_tr"
#define GRM_FREE_SYMBOL "grm_free"

#ifdef __cplusplus
}
#endif
