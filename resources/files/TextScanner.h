#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// Reads numbers and words from a line of a text file the way scanf does, but always in the C locale
// (a program whose numeric locale uses decimal commas reads the same files): each read skips white
// space first; a read that fails leaves its output unchanged and stops the scanner, so that every
// later read fails too, as the rest of a scanf format would.
class TextScanner {
public:
    explicit TextScanner(const char* text)
        : next(text ? text : "")
    {
    }

    // "%d" (base 10) or "%i" (base 0: a 0x prefix reads hexadecimal, a leading 0 octal).
    bool readInt(int& out, int base = 10);
    // "%lf" and "%f".
    bool readDouble(double& out);
    bool readFloat(float& out);
    // "%s" of at most maxLength characters.
    bool readWord(std::string& out, std::size_t maxLength);

    // The number of successful reads.
    int count() const { return reads; }
    // The text after the last successful read.
    const char* rest() const { return next; }

private:
    void skipBlanks();

    const char* next;
    bool failed = false;
    int reads = 0;
};

// One line of at most 199 characters, as a file opened in text mode gives it: a carriage return
// before the line feed is dropped. False at the end of the file.
bool readTextLine(std::FILE* file, char (&line)[200]);
