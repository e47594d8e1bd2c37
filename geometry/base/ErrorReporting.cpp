/*
 * Filters reports by level, formats them and appends them to a file or writes them to the standard
 * error stream. One shared state holds thresholds and target; the first report fills it from the
 * environment. Nothing here locks that state.
 */
#include "geometry/base/ErrorReporting.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct ReporterState {
    int reportThreshold = 2;
    int exitThreshold = 9;
    int pauseThreshold = 9;
    // Only a placeholder: the name is opened only when toFile is true.
    std::string errorFileName = "stderr";
    bool toFile = false;
    bool setUpDone = false;
};

// Built on first use, so reports made during static initialisation find a ready state.
ReporterState& state()
{
    static ReporterState s;
    return s;
}

// Null for negative levels and for 9 and above, which are then printed without a heading.
const char* headingFor(int level)
{
    if (level >= 0 && level <= 2)
        return "\nWarning";
    if (level >= 3 && level <= 5)
        return "\nError";
    if (level >= 6 && level <= 8)
        return "\nFatal Error";
    return nullptr;
}

} // namespace

void initErrorReporting()
{
    ReporterState& s = state();
    s.reportThreshold = 2;
    if (const char* level = std::getenv("ERRORLEVEL"))
        s.reportThreshold = std::atoi(level);

    s.toFile = false;
    s.errorFileName = "stderr";
    if (const char* out = std::getenv("ERROUT")) {
        // Creating the file empties it; every report is appended later.
        if (FILE* f = std::fopen(out, "w")) {
            std::fclose(f);
            s.errorFileName = out;
            s.toFile = true;
        }
    }
    s.setUpDone = true;
}

void reportError(int level, const char* where, const char* format, ...)
{
    ReporterState& s = state();
    if (!s.setUpDone)
        initErrorReporting();
    if (level < s.reportThreshold)
        return;

    FILE* out = stderr;
    if (s.toFile) {
        out = std::fopen(s.errorFileName.c_str(), "a");
        // The file was created at set-up; if it has gone or turned unwritable since, the report
        // still reaches the standard error stream rather than vanishing.
        if (!out)
            out = stderr;
    }

    if (const char* heading = headingFor(level))
        std::fputs(heading, out);
    if (level >= 0)
        std::fprintf(out, " in %s: ", where ? where : "");

    va_list args;
    va_start(args, format);
    std::vfprintf(out, format ? format : "", args);
    va_end(args);
    std::fputs("\n", out);

    // Opening and closing the file for each report gets the text written out before a possible
    // exit below. The standard error stream is shared and must stay open.
    if (out != stderr)
        std::fclose(out);
    else
        std::fflush(stderr);

    if (level >= s.exitThreshold)
        std::exit(1);
    if (level >= s.pauseThreshold) {
        std::fputs("press return-key to continue ...", stdout);
        std::fflush(stdout);
        std::getchar();
        std::fputs("continued.\n", stdout);
    }
}
