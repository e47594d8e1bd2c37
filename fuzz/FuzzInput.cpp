#include "fuzz/FuzzInput.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace fuzz {

Bytes bytesOf(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

Bytes readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint8_t Input::byte()
{
    return position < size ? data[position++] : 0;
}

std::uint16_t Input::u16()
{
    const std::uint16_t low = byte();
    const std::uint16_t high = byte();
    return static_cast<std::uint16_t>(low | high << 8);
}

Bytes Input::part()
{
    // The length is read before what is left is measured: in one expression the compiler may take
    // either first (GCC measured first, and the part ran two bytes past the end).
    const std::size_t asked = u16();
    const std::size_t length = std::min(asked, size - position);
    Bytes out(data + position, data + position + length);
    position += length;
    return out;
}

Bytes Input::rest()
{
    Bytes out(data + position, data + size);
    position = size;
    return out;
}

InputWriter& InputWriter::byte(std::uint8_t value)
{
    bytes.push_back(value);
    return *this;
}

InputWriter& InputWriter::u16(std::uint16_t value)
{
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    return *this;
}

InputWriter& InputWriter::part(const Bytes& part)
{
    const std::size_t length = std::min<std::size_t>(part.size(), 65535);
    u16(static_cast<std::uint16_t>(length));
    bytes.insert(bytes.end(), part.begin(), part.begin() + static_cast<long>(length));
    return *this;
}

InputWriter& InputWriter::rest(const Bytes& rest)
{
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    return *this;
}

} // namespace fuzz
