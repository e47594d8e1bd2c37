#pragma once

// The geometry library's one error reporter. Every failure the library detects becomes one report:
// a level, the place (class and method, such as "V2D::getNormalized()") and a printf-style message.
// The environment variables ERRORLEVEL (report threshold) and ERROUT (report file) are read once,
// at the first report.
//
// Levels: 0-2 warning, 3-5 error, 6-8 fatal error. Reports below the threshold (2 by default) are
// dropped; a level of 9 or more ends the process with exit status 1.

#if defined(__GNUC__)
#define VENTORA_PRINTF_FORMAT(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define VENTORA_PRINTF_FORMAT(fmt, args)
#endif

void reportError(int level, const char* where, const char* format, ...) VENTORA_PRINTF_FORMAT(3, 4);

// Reads ERRORLEVEL and ERROUT. Called by the first reportError; nothing else needs to call it.
void initErrorReporting();
