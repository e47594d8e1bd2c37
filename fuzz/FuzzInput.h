#pragma once

// The layout of the targets' inputs: a first byte that picks the reader (modulo the target's count
// of readers), then parts of the files that reader takes, each a two-byte little-endian length and
// its bytes, the last file the rest of the input.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const std::string& text);
Bytes readFile(const std::string& path);

// Takes an input apart; every read past the end gives zeros or nothing, and no read looks at a
// byte past the end.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size)
        : data(data)
        , size(size)
    {
    }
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
    InputWriter& part(const Bytes& part); // at most 65535 bytes
    InputWriter& rest(const Bytes& rest);
    Bytes take() { return std::move(bytes); }

private:
    Bytes bytes;
};

} // namespace fuzz
