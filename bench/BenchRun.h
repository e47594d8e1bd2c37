#pragma once

#include <string>

// The run folder of a benchmark program. Every program that links the benchmarks' main library
// makes one below $TMPDIR ($VENTORA_TEST_TMP when that is set) as it starts, named
// "bench-<program>-XXXXXX", and points TMPDIR and VENTORA_TEST_TMP at it, so that every scratch
// folder of the run (TempFolder, QTemporaryDir) and the temporaries of the programs it starts lie in
// it. The folder goes however the program ends, short of SIGKILL: at exit, and on SIGTERM, SIGINT
// and SIGHUP (Ctrl+C, `timeout`, a closed terminal), which first end every process the program
// started and their children (SIGTERM, then SIGKILL for one still there after two seconds), then
// remove the folder, then end the program as the signal does. A process forked from the program
// that has not started another program takes the default action of the signal.
//
// The folder's path, empty when it could not be made (the program then runs in $TMPDIR as it is).
const std::string& benchRunFolder();
