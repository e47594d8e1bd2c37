/* Stand-in of the training program's library for the tests. It answers the version in
   $VENTORA_PEDALIS_STANDIN_VERSION (2006 when unset), keeps the callbacks the program registers and
   writes a line for each call the program makes into a log that the tests read. Built a second time
   without PD_InitCoordManager and PD_Execute (PEDALIS_STANDIN_PARTIAL), as an older library would be.
   The tests drive the callbacks through PedalisStandIn_callback, or let the stand-in act as the
   training program does (PedalisStandIn_showNewCourse, PedalisStandIn_close). */

#include "platform/runtime/PedalisApi.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define EXPORTED __attribute__((visibility("default")))

static void* registeredCallbacks[PD_REGISTRATION_COUNT];
static char callLog[16384];

static void logCall(const char* format, ...)
{
    size_t used = strlen(callLog);
    if (used + 1 >= sizeof callLog)
        return;
    va_list args;
    va_start(args, format);
    vsnprintf(callLog + used, sizeof callLog - used, format, args);
    va_end(args);
}

EXPORTED int32_t PD_GetDLLVersion(void)
{
    const char* version = getenv("VENTORA_PEDALIS_STANDIN_VERSION");
    logCall("PD_GetDLLVersion\n");
    return version ? (int32_t)atoi(version) : PD_DLL_VERSION;
}

EXPORTED void PD_Initialize(void* application, void* window2D, void* window3D, int32_t edition)
{
    logCall("PD_Initialize %d %d %d %d\n", application != 0, window2D != 0, window3D != 0, edition);
}

#ifndef PEDALIS_STANDIN_PARTIAL
EXPORTED void PD_InitCoordManager(int32_t system, int32_t zone, PD_BBox2D area)
{
    logCall(
        "PD_InitCoordManager %d %d %.1f %.1f %.1f %.1f\n", system, zone, area.minX, area.minY, area.maxX, area.maxY);
}

EXPORTED uint8_t PD_Execute(void)
{
    logCall("PD_Execute\n");
    return 1;
}
#endif

/* Logs the headers' names (ASCII) and visibility flags. */
EXPORTED void PD_SetCourseHeaders(const PD_List* headers)
{
    logCall("PD_SetCourseHeaders");
    for (PD_CourseHeader** h = (PD_CourseHeader**)headers->first; h != (PD_CourseHeader**)headers->last; ++h) {
        char name[64];
        int32_t n = 0;
        for (; n < (*h)->name.length && n < 63; ++n)
            name[n] = (char)(*h)->name.chars[n];
        name[n] = 0;
        logCall(" %s:%d", name, (*h)->visible);
    }
    logCall("\n");
}

#define PEDALIS_STANDIN_REGISTER(name)                                                                                 \
    EXPORTED void name(void* callback)                                                                                 \
    {                                                                                                                  \
        registeredCallbacks[callbackIndex_##name] = callback;                                                          \
    }

enum {
#define PEDALIS_STANDIN_INDEX(name) callbackIndex_##name,
    PD_REGISTRATION_EXPORTS(PEDALIS_STANDIN_INDEX)
#undef PEDALIS_STANDIN_INDEX
};

PD_REGISTRATION_EXPORTS(PEDALIS_STANDIN_REGISTER)

/* The callback registered at the place of the registration table (0 to 34), null when none is. */
EXPORTED void* PedalisStandIn_callback(int32_t index)
{
    return index >= 0 && index < PD_REGISTRATION_COUNT ? registeredCallbacks[index] : 0;
}

/* The training program shows a course of its own, as it makes one: a new record (every field zero, so
   it names no project path and has no identifier) with `count` points (at most 64) eastwards from
   (x, y), named `name` (ASCII, at most 63 characters). Nothing happens before the program registered
   its show-path callback. */
EXPORTED void PedalisStandIn_showNewCourse(const char* name, int32_t count, double x, double y)
{
    static uint16_t nameChars[64];
    static PD_CoursePoint points[64];
    static PD_CourseData course;
    PD_ShowPathCallback show = (PD_ShowPathCallback)registeredCallbacks[callbackIndex_PD_SetShowPathCallback];
    if (!show)
        return;
    memset(&course, 0, sizeof course);
    memset(points, 0, sizeof points);
    int32_t length = 0;
    for (; name && name[length] && length < 63; ++length)
        nameChars[length] = (uint16_t)(unsigned char)name[length];
    course.name.chars = nameChars;
    course.name.length = length;
    if (count < 0)
        count = 0;
    if (count > 64)
        count = 64;
    for (int32_t i = 0; i < count; ++i) {
        points[i].geoX = x + 0.001 * i;
        points[i].geoY = y;
        points[i].time = PD_NO_TIME;
    }
    course.points.first = points;
    course.points.last = points + count;
    course.points.storageEnd = points + count;
    logCall("showNewCourse %s %d\n", name ? name : "", count);
    show(&course);
}

/* The user ends the training in the training program: its close callback. */
EXPORTED void PedalisStandIn_close(void)
{
    PD_CloseCallback close = (PD_CloseCallback)registeredCallbacks[callbackIndex_PD_SetCloseCallback];
    if (close)
        close();
}

/* The calls the program made since the last reset, one line each. */
EXPORTED const char* PedalisStandIn_log(void)
{
    return callLog;
}

EXPORTED void PedalisStandIn_reset(void)
{
    callLog[0] = 0;
    memset(registeredCallbacks, 0, sizeof registeredCallbacks);
}
