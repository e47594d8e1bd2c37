/*
 * Walks one zero-terminated text with a single pointer that the read methods share. A read skips
 * blanks, parses at the pointer and, on success, moves it past what it used and raises the count.
 * The failed flag is tested first, so one bad token ends the scan.
 */
#include "resources/files/TextScanner.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

// Stops at the terminating zero too, as that is not a blank.
void TextScanner::skipBlanks()
{
    while (isBlank(*next))
        ++next;
}

bool TextScanner::readInt(int& out, int base)
{
    if (failed)
        return false;
    skipBlanks();
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(next, &end, base);
    if (end == next) {
        failed = true;
        return false;
    }
    // Where long is wider than int, strtol can answer values beyond int, so they are held to its
    // limits: "4294967296" reads as INT_MAX.
    out = value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
    next = end;
    ++reads;
    return true;
}

bool TextScanner::readDouble(double& out)
{
    if (failed)
        return false;
    skipBlanks();
    const char* start = next;
    bool negative = false;
    // The sign is taken off here because from_chars accepts no leading plus.
    if (*start == '+' || *start == '-') {
        negative = *start == '-';
        ++start;
    }
    // from_chars leaves this value untouched when the number is out of range, so "1e999" gives 0.
    double value = 0.0;
    const char* last = start + std::strlen(start);
    const auto result = std::from_chars(start, last, value, std::chars_format::general);
    // A number out of range is read (and skipped) as 0.
    if (result.ptr == start) {
        failed = true;
        return false;
    }
    out = negative ? -value : value;
    next = result.ptr;
    ++reads;
    return true;
}

bool TextScanner::readFloat(float& out)
{
    double value = 0.0;
    if (!readDouble(value))
        return false;
    out = static_cast<float>(value);
    return true;
}

bool TextScanner::readWord(std::string& out, std::size_t maxLength)
{
    if (failed)
        return false;
    skipBlanks();
    const char* start = next;
    // With maxLength 3, "abcdef" gives "abc" and the next read starts at "def".
    while (*next && !isBlank(*next) && static_cast<std::size_t>(next - start) < maxLength)
        ++next;
    if (next == start) {
        failed = true;
        return false;
    }
    out.assign(start, next);
    ++reads;
    return true;
}

bool readTextLine(std::FILE* file, char (&line)[200])
{
    if (!std::fgets(line, sizeof line, file))
        return false;
    const std::size_t n = std::strlen(line);
    if (n >= 2 && line[n - 2] == '\r' && line[n - 1] == '\n') {
        line[n - 2] = '\n';
        line[n - 1] = '\0';
    }
    return true;
}
