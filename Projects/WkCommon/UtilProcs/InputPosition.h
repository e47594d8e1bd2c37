#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>
#include <string>

// The input file and line being read, for the reports of failed checks: a check that fails while a
// reader works on a line can name that line. A reader makes one InputPosition for the file it reads
// and sets the line as it goes; the position ends with the object (an enclosing one is current again).
// Single-threaded, like the readers.
class InputPosition {
public:
    // The file as the reports name it.
    explicit InputPosition(const ZtString& file);
    ~InputPosition();
    InputPosition(const InputPosition&) = delete;
    InputPosition& operator=(const InputPosition&) = delete;

    // The line being read (counting from 1).
    void SetLine(int32_t line) { m_line = line; }
    // Sets the line of the current position, when there is one (for readers that do not hold it).
    static void SetCurrentLine(int32_t line);

    // The file and line being read now; false when no file is being read.
    static bool GetCurrent(std::string& file, int32_t& line);
    // Tells the user (the compiler's user-visible code 0x10001000) what is wrong with the input being
    // read, in words, with its line and file: "WARNING: line 3 of pois.csv: the country code 'XXX'
    // is not known". Without a current position the text alone follows "WARNING: ".
    static void Warn(const ZtString& what);

private:
    std::string m_file;
    int32_t m_line = 0;
    InputPosition* m_enclosing;
};
