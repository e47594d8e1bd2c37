#pragma once

#include <QLoggingCategory>

// The system's debug output: traces for the program's developers (query timings, counts of drawn
// tiles, events seen), which the user's console never shows by default. They go to Qt's message log
// as debug messages of the category "ventora.trace", which is off unless switched on, for example
// with QT_LOGGING_RULES="ventora.trace.debug=true" (they then reach Qt's message handler, by default
// the error stream). Messages meant for the user (errors, warnings) do not go here.
Q_DECLARE_LOGGING_CATEGORY(ventoraDebugOutput)

#if defined(__GNUC__)
#define VENTORA_DEBUG_OUTPUT_FORMAT(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define VENTORA_DEBUG_OUTPUT_FORMAT(fmt, args)
#endif

// Writes one trace (a printf format and its values; trailing line breaks and carriage returns are
// dropped, the message log ends each message itself). Nothing is formatted while the category is off.
void debugOutput(const char* format, ...) VENTORA_DEBUG_OUTPUT_FORMAT(1, 2);

// Whether traces are written now, for callers whose trace costs work of its own to prepare.
bool debugOutputEnabled();
