#pragma once

#include "Projects/WkCommon/UtilProcs/Stopwatch.h"

#include "ZtString/ZtString.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <mutex>

#if defined(__GNUC__)
#define WK_LOGGER_PRINTF(formatIndex, firstArgument) __attribute__((format(printf, formatIndex, firstArgument)))
#else
#define WK_LOGGER_PRINTF(formatIndex, firstArgument)
#endif

// Receives the console lines of the logger instead of standard output.
class LogConsoleCallback {
public:
    virtual ~LogConsoleCallback() { }
    // One whole line (time prefix and message) as NUL-terminated UTF-16.
    virtual void WriteLine(const char16_t* line) = 0;
};

// The compiler's log. A message code holds the channel (0..15) in bits 28 to 31 and category bits
// below; a message is written to the console or to the log file when its code shares a bit with
// the channel's console mask or file mask. Each line starts with the time since Open,
// "hh:mm:ss ". The log file is UTF-8 with a byte-order mark, its lines end with CR LF and are
// flushed at once. Nothing is written before Open.
class Logger {
public:
    Logger() = default;
    virtual ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    // Sets the console mask of the console code's channel to its category bits, and the file mask
    // of the file code's channel to its category bits.
    void SetMasks(uint32_t consoleCode, uint32_t fileCode);
    uint32_t GetConsoleMask(uint32_t channel) const;
    uint32_t GetFileMask(uint32_t channel) const;

    // Keeps the callback (null: standard output), creates the log file when a name is given
    // (writing its byte-order mark), enables the logger and starts its clock.
    void Open(LogConsoleCallback* callback, const ZtString& logFileName);
    bool HasLogFile() const { return m_logFile != nullptr; }

    // printf-style 8-bit message; the text is taken as Latin-1.
    void Print(uint32_t code, const char* format, ...) WK_LOGGER_PRINTF(3, 4);
    void PrintV(uint32_t code, const char* format, va_list arguments);
    // The same with a UTF-16 format, in which "%s" takes a UTF-16 text (see LogFormat.h).
    void PrintW(uint32_t code, const char16_t* format, ...);
    void PrintWV(uint32_t code, const char16_t* format, va_list arguments);

    // Longest message text of a line.
    static constexpr int32_t kMaxMessageLength = 4086;

private:
    bool Wants(uint32_t code, bool& console, bool& file) const;
    // The time prefix in the line buffer: "hh:mm:ss " (one more digit from 100 hours on).
    void WritePrefix(char16_t* line) const;
    void Emit(const char16_t* line, size_t length, bool console, bool file);

    uint32_t m_consoleMasks[16] = {};
    uint32_t m_fileMasks[16] = {};
    FILE* m_logFile = nullptr;
    bool m_enabled = false;
    mutable std::recursive_mutex m_lock;
    LogConsoleCallback* m_callback = nullptr;
    Stopwatch m_stopwatch;
};

// The process-wide logger, created on first use and never destroyed.
Logger* GetLogger();

// Logs (wide, under code) a line of indent blanks and then width - indent - 1 fill characters.
void LogIndentedLine(uint32_t code, char16_t fill, int32_t indent, int32_t width);
// Logs (wide, under code) the text between two blanks, centred with fill characters in a line of
// width - 1 characters after indent blanks.
void LogCenteredText(uint32_t code, const ZtString& text, char16_t fill, int32_t indent, int32_t width);
