#pragma once

// The pieces every fuzz target shares. A target defines LLVMFuzzerTestOneInput, which libFuzzer
// calls (built with -DVENTORA_FUZZ=ON) or ReplayMain.cpp calls once per file given (the default
// build), and the seed and fault inputs that its "-write_inputs=<folder>" option writes. Inputs are
// taken apart with fuzz::Input (FuzzInput.h).

#include "fuzz/FuzzInput.h"

#include <string>
#include <vector>

namespace fuzz {

// A folder of this process for the files the readers are given: below $TMPDIR, emptied by
// clearScratch and removed when the process ends, however it ends (libFuzzer leaves through _Exit
// on a crash, a timeout or the memory limit). The current folder stays the one the run started in,
// so that libFuzzer's artifacts and the programs it starts (-minimize_crash) are found there.
const std::string& scratchFolder();
std::string scratchPath(const std::string& name);
// Writes the bytes as a file of the scratch folder (folders on the way are made) and answers its path.
std::string writeScratch(const std::string& name, const Bytes& bytes);
// Removes everything in the scratch folder but its ".keep" folder (for state of the process, such as a
// registry): each input starts without the files of the one before.
void clearScratch();

struct NamedInput {
    std::string name;
    Bytes bytes;
};

// Defined by each target: its seeds, made by the tree's own writers where it has them, and the
// inputs of the faults mended in its readers, made by code.
std::vector<NamedInput> seedInputs();
std::vector<NamedInput> faultInputs();

// Defined by a target that needs something of the machine to reach its readers (an X display):
// false, with the reason, ends the run with status 1 before any input, so that a run without it
// cannot pass for one that tried them. Targets without such a need leave it to the default (true).
bool targetCanRun(std::string& reason);

} // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Handles "-write_inputs=<folder>": writes <folder>/seeds/<name> and <folder>/faults/<name> and ends
// the process. Any other arguments are left to libFuzzer or the replay.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
