#pragma once

// The pieces every fuzz target shares. A target defines LLVMFuzzerTestOneInput, which libFuzzer
// calls (built with -DVENTORA_FUZZ=ON) or ReplayMain.cpp calls once per file given (the default
// build), and the seed and fault inputs that its "-write_inputs=<folder>" option writes.
//
// Inputs of the targets: a first byte that picks the reader (modulo the target's count of readers),
// then parts of the files that reader takes, each a two-byte little-endian length and its bytes, the
// last file the rest of the input.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const std::string& text);
Bytes readFile(const std::string& path);

// Takes an input apart; every read past the end gives zeros or nothing.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}
    std::uint8_t byte();
    std::uint16_t u16();
    // A part: two bytes of length, then at most that many bytes.
    Bytes part();
    Bytes rest();

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position = 0;
};

// Builds an input in the same layout, for seeds and fault inputs.
class InputWriter {
public:
    explicit InputWriter(std::uint8_t selector) { bytes.push_back(selector); }
    InputWriter& byte(std::uint8_t value);
    InputWriter& u16(std::uint16_t value);
    InputWriter& part(const Bytes& part);  // at most 65535 bytes
    InputWriter& rest(const Bytes& rest);
    Bytes take() { return std::move(bytes); }

private:
    Bytes bytes;
};

// A folder of this process for the files the readers are given, which is also the current folder:
// below $TMPDIR, emptied by clearScratch and removed at exit.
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

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Handles "-write_inputs=<folder>": writes <folder>/seeds/<name> and <folder>/faults/<name> and ends
// the process. Any other arguments are left to libFuzzer or the replay.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
