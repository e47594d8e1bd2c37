#pragma once

#include <cstdint>

// The compiler's entry point: checks the command line, runs the job and returns the process exit
// status of the run's result.
int RunQVXCreatorCustomerApp(int argc, char** argv);

// The exit status of a result code: the code itself, except that a non-zero code whose low byte is
// 0 (which the system would report as success) becomes 1.
int ExitStatusOf(int32_t result);
