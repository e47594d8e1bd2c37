#pragma once

#include <string>
#include <vector>

namespace platform {

// Starts the program at the path with the arguments, detached: it runs on when this process ends
// and nobody waits for it. The arguments reach it as a list, never through a shell, so no text in
// them can add a command. False when it could not be started (missing, not executable).
bool startDetached(const std::string& program, const std::vector<std::string>& arguments = {});

} // namespace platform

namespace platform {

// How a waited-for program ended.
struct ProgramRun {
    bool started = false; // the program could be started at all
    bool timedOut = false; // it ran past the time limit and was killed
    bool crashed = false; // it ended through a signal
    int exitCode = -1; // its exit code when it ended normally

    bool succeeded() const { return started && !timedOut && !crashed && exitCode == 0; }
};

// Starts the program with the arguments (a list, never through a shell) in the working folder
// (empty: this process's) and waits for it up to timeoutMs milliseconds; a program still running
// then is killed with every process it started (its process group). The GUI's events are not
// processed meanwhile. The program's standard output and error are appended to outputFile (made
// for the user alone when missing; a link is not followed), to nothing when that cannot be opened;
// with an empty outputFile it writes to this process's output.
ProgramRun runAndWait(const std::string& program, const std::vector<std::string>& arguments, int timeoutMs,
    const std::string& workingFolder = std::string(), const std::string& outputFile = std::string());

} // namespace platform
