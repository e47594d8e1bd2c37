#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BufferedInputStream;
class InputStream;

// Reads the lines of a text file, plain or gzip-compressed, through a buffer of 10 MiB: the phoneme
// files of both supplier families. A line ends at a line feed, which is removed with a carriage
// return before it; a line of fewer than two bytes stays as it was read.
class TextLineReader {
public:
    TextLineReader();
    ~TextLineReader();
    TextLineReader(const TextLineReader&) = delete;
    TextLineReader& operator=(const TextLineReader&) = delete;

    // False when the file cannot be opened.
    bool Open(const ZtString& path, bool gzip);
    // The bytes of the next line; false at the end of the input (or on a read error).
    bool ReadLine(std::string& line);

    // Splits a line at every separator; with skipEmpty the parts are trimmed and empty ones left
    // out, else every part is kept as it stands.
    static std::vector<ZtString> Split(const ZtString& line, char16_t separator, bool skipEmpty);

private:
    std::unique_ptr<InputStream> m_file;
    std::unique_ptr<BufferedInputStream> m_stream;
    std::vector<char> m_chunk;
    size_t m_position = 0;
    size_t m_filled = 0;
    bool m_end = false;
};
