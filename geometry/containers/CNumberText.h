#pragma once

#include <cstddef>

// Numbers in the library's text forms are written and read in the C locale, whatever numeric
// locale the program runs under (a decimal point, never a comma).

// Writes value as printf's "%.<decimals>f" does in the C locale, NUL-terminated. Returns the number
// of characters written, or -1 when the buffer is too small.
int formatCFixed(char* buffer, size_t size, double value, int decimals);

// strtod in the C locale: leading blanks skipped; *stop (when given) is set to the end of the
// number, or to text when there is none.
double strtodC(const char* text, char** stop);

// One conversion of sscanf's "%f": the position after the number, or null when there is none.
const char* scanCFloat(const char* text, float& value);
