#pragma once

#include "geometry/containers/C_StrDescriptor.h"

#include <cstddef>
#include <cstdio>

// The library's string: a handle to a shared, reference-counted text buffer. Copies share the
// buffer; every change gives the changed string a buffer of its own (copy on write). Besides the
// usual operations it offers the parsing steps with which keyword text files are read. Failures
// are reported with the operation's where-text and the message "expr".
class C_Str {
public:
    C_Str();
    // A copy of s (null counts as empty).
    C_Str(const char* s);
    // The first n characters of s, fewer when s is shorter.
    C_Str(const char* s, size_t n);
    C_Str(const C_Str& s);
    virtual ~C_Str();

    C_Str& operator=(const C_Str& s);
    // s may point into this string's own text.
    C_Str& operator=(const char* s);

    // The character at i < length; otherwise reported, and 0.
    char operator[](size_t i) const;
    C_Str operator+(const char* str) const;
    int operator==(const C_Str& s) const;
    int operator==(const char* str) const;
    int operator!=(const C_Str& s) const;
    int operator!=(const char* str) const;

    // A new copy of the text; the caller releases it with delete[].
    char* getValue() const;
    // Read-only view of the text, valid until this string changes or is destroyed.
    const char* c_str() const;
    size_t getLength() const;

    // Editing; each gives this string a new buffer unless it changes nothing.
    void del(size_t pos, size_t num);
    // Index of the first occurrence, or (size_t)-1.
    size_t pos(const char* substr) const;
    void ins(const char* substr, size_t pos);
    void toUpper();
    void rmAll(char c);
    // Removes the leading run of spaces, tabs, line feeds and carriage returns.
    void rmLeadingBlank();
    // Removes the leading run of characters that are neither letters, digits, '_' nor '/'.
    void rmLeadingSeparator();

    // Parsing. A word is a run of letters, digits and '_'.
    // The first word after any non-word characters; the text is unchanged.
    C_Str getWord() const;
    // The first word; deletes the text up to its end (all of it when there is no word).
    C_Str extractWord();
    // After rmLeadingSeparator, takes off the leading run of letters, digits and _ . / \ + - :
    C_Str extractFilename();
    // After the leading blanks, an optionally signed run of digits; no_error tells whether there
    // was one. Without a number the text is left as it is (less its blanks) and 0 returned.
    int extractInt(bool& no_error);
    // As extractInt over a run of digits, '.' and ',' (a comma is a decimal point); no exponent.
    double extractDouble(bool& no_error);

    // Releases this string's share of its descriptor (deleting it with the last share).
    void unlinkdp();

protected:
    // Checks for a descriptor; a string without one is reported at level 4.
    bool hasDescriptor(const char* where) const;
    // Takes a new descriptor of the given text, releasing the old one.
    void replaceText(const char* text, size_t len, const char* where);

    C_StrDescriptor* dp = nullptr;
};

// Reads the next meaningful line of a keyword text file into line: pieces of at most 499
// characters, leading blanks removed (the line feed stays), empty lines and lines starting with
// '#' skipped. 1 when a line was found, 0 at the end of the file (line unchanged).
int readNextLine(FILE* file, C_Str& line);
